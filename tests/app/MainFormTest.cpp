#include "app/Business.GlobalData.Employee.h"
#include "app/Handlers.h"
#include "app/System.MainForm.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Helpers.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.FormattedLabel.h"
#include "ui/platform/Platform.GridKit.h"
#include "ui/platform/Platform.GridRowLayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString NoEmployeeChosen = "Necessário escolher um colaborador para realizar o apontamento.";
const QString NoJobResourceChosen = "Necessário escolher um recurso para realizar o apontamento.";
const QString LinkQuestion = "Parece que até o momento nenhum recurso de trabalho foi vinculado "
                             "ao operador selecionado.\r\rDeseja vincular agora?";

QJsonObject Employee(int AId, const QString& AFirst, const QString& ANick, const QString& AStatus,
                     bool AAvatar = true)
{
    QJsonObject row{{"Id", AId},
                    {"Slug", AFirst.toLower()},
                    {"FirstName", AFirst},
                    {"LastName", "Silva"},
                    {"NickName", ANick},
                    {"ManagesTimeSheet", false},
                    {"ExecutesTimeSheet", true}};
    if (!AStatus.isEmpty())
        row.insert("TimesheetStatus", AStatus);
    if (AAvatar)
        row.insert("Avatar", QString::fromLatin1(QByteArray("own picture").toBase64()));
    return row;
}

QJsonObject JobResource(int AId, const QString& AName, const QString& AJobType,
                        const QString& AStatus)
{
    return {{"Id", AId},
            {"Name", AName},
            {"MainJobTypeId", AId * 10},
            {"MainJobTypeName", AJobType},
            {"TimesheetStatus", AStatus}};
}

QJsonObject Operation(int AOrderIndex, const QString& ASlug, const QString& AStatus,
                      int AUnitSeconds = 60, int AQuantity = 2)
{
    return {{"OrderIndex", AOrderIndex},
            {"Id", AOrderIndex},
            {"ProdOrdId", 1001},
            {"ProdOrdTitle", "Pedido Alfa"},
            {"ProdOrdQuantity", AQuantity},
            {"ProdOrdItemCode", AOrderIndex},
            {"ProdOrdItemTitle", "Eixo"},
            {"ProdOrdItemQuantity", 1},
            {"ProdOrdItemOperationId", 500 + AOrderIndex},
            {"ProdOrdItemOperationSlug", ASlug},
            {"ProdOrdItemOperationSequence", 10 * AOrderIndex},
            {"ProdOrdItemOperationJobTypeName", "Torneamento"},
            {"ProdOrdItemOperationUnitaryTimeInSeconds", AUnitSeconds},
            {"TimesheetStatus", AStatus}};
}

TFakeAnswer List(const QJsonArray& AList)
{
    return TFakeAnswer::Json(QJsonDocument(AList).toJson(QJsonDocument::Compact));
}

QStringList Column(const TClientDataSet& ADataSet, const QString& AField)
{
    QStringList values;
    const int index = ADataSet.FieldByName(AField).Index();
    for (int row = 0; row < ADataSet.RecordCount(); ++row)
        values << ADataSet.TextAt(row, index);
    return values;
}

// The window against the fake server, with every service start-up builds and
// the logged-in employee held, as after a login.
class MainForm : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        TAsyncContainerSingleton::ReleaseInstance();
        TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
        QFile settings(TAppUtils::CfgFileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        const auto config = TRestClientBuilder::NewConfig();
        config->SetProtocol(THttpProtocolEnum::Http)
            .SetServer(FServer.Host())
            .SetPort(FServer.Port());
        TRestClientBuilder::Build(config, &TRequestHandler::OnBeforeExecute,
                                  &TRequestHandler::OnAfterExecute);
        FDialogs = std::make_unique<TFakeDialogsScope>();
    }

    void TearDown() override
    {
        FForm.reset();
        FDialogs.reset();
        TRestClientContainerSingleton::ReleaseInstance();
        TAsyncContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        ScreenFixture::TearDown();
    }

    void LogIn(int AId, bool AManagesTimeSheet)
    {
        TEmployeeDto employee;
        employee.SetId(AId);
        employee.SetSlug("logged");
        employee.SetFirstName("Lia");
        employee.SetLastName("Costa");
        employee.SetNickName("Li");
        employee.SetManagesTimeSheet(AManagesTimeSheet);
        employee.SetExecutesTimeSheet(true);
        EmployeeGlobalData()->SetData(&employee);
    }

    void Open()
    {
        FForm = TBaseForm::New<TSystemMainForm>();
        WaitIdle();
    }

    void WaitIdle()
    {
        ASSERT_TRUE(WaitFor([this] { return !FForm->IsLocked(); }));
    }

    template <typename T> T* Find(const QString& AName) const
    {
        T* found = FForm->findChild<T*>(AName);
        EXPECT_NE(found, nullptr) << AName.toStdString();
        return found;
    }
    TClientDataSet& DataSet(const QString& AName) const { return *Find<TClientDataSet>(AName); }
    TAction& Action(const QString& AName) const { return *Find<TAction>(AName); }

    QString Step() const { return Find<QLabel>("LayoutGroupStepsCaption")->text(); }
    QString CurrentStepGroup() const
    {
        return Find<QStackedWidget>("LayoutGroupStepPages")->currentWidget()->objectName();
    }
    // The footer buttons shown, left to right.
    QStringList FooterButtons() const
    {
        QStringList shown;
        for (const char* name : {"btSelectEmployee", "btSelectJobResourcePrior", "btJobResources",
                                 "btSelectJobResourceNext", "btSelectProdOrdItemOperation"})
            if (!Find<QPushButton>(name)->isHidden())
                shown << QString::fromLatin1(name);
        return shown;
    }
    QStringList RequestedPaths() const
    {
        QStringList paths;
        for (const TFakeRequest& request : FServer.Requests())
            paths << request.Path;
        return paths;
    }
    QList<TDialogsKindEnum> DialogKinds() const
    {
        QList<TDialogsKindEnum> kinds;
        for (const TShownDialog& dialog : FDialogs->Presenter().Shown())
            kinds << dialog.Kind;
        return kinds;
    }

    TFakeServer FServer;
    TEmployeeGlobalDataScope FEmployeeGlobalData;
    std::unique_ptr<TFakeDialogsScope> FDialogs;
    std::unique_ptr<TSystemMainForm> FForm;
};

} // namespace

TEST_F(MainForm, AManagerChoosesTheOperatorFromCardsColouredByStatus)
{
    const QString longNick(300, u'N');
    FServer.Answer(
        "GET", "/timesheets/employees",
        List({Employee(3, "Carla", "Cacá", "Downtime"), Employee(1, "Ana", "A<b>&amp;", "Setup"),
              Employee(4, "Diego", "", "", false),
              Employee(2, QString(300, u'F'), longNick, "Production")}));
    FServer.Answer("GET", "/timesheets/jobresources/1", List({}));
    FDialogs->Presenter().AnswerWith("&Não");
    LogIn(9, true);
    Open();

    EXPECT_EQ(RequestedPaths(), QStringList({"/timesheets/employees"}));
    EXPECT_EQ(Step(), "Escolha o operador");
    EXPECT_EQ(CurrentStepGroup(), "LayoutGroupEmployee");
    EXPECT_EQ(FooterButtons(), QStringList({"btSelectJobResourceNext"}));
    EXPECT_TRUE(Find<QWidget>("LayoutGroupActions")->isHidden());
    EXPECT_EQ(FForm->windowTitle(), TApplication::Instance()->Title());
    EXPECT_EQ(Find<QLabel>("StatusBarPanelVersion")->text(), "Versão: " + TAppUtils::VersionNo);
    EXPECT_TRUE(Find<QLabel>("StatusBarPanelConnection")->text().startsWith("Conectado em: "));

    TClientDataSet& employees = DataSet("cdsEmployee");
    EXPECT_EQ(Column(employees, "Id"), QStringList({"1", "2", "3", "4"}));
    const QStringList names = Column(employees, "DisplayName");
    EXPECT_EQ(names[0], "[B]A<b>&amp;[/B]\r\nAna Silva"); // markup is the label's to escape
    EXPECT_EQ(names[1].size(), 255);                      // cut to the field's size
    EXPECT_EQ(names[3], "[B][/B]\r\nDiego Silva");        // no nickname: an empty bold line
    EXPECT_EQ(employees.ValueAt(0, employees.FieldByName("Avatar").Index()).toByteArray(),
              "own picture");
    EXPECT_TRUE(employees.ValueAt(3, employees.FieldByName("Avatar").Index())
                    .toByteArray()
                    .startsWith("\x89PNG")); // the empty picture
    EXPECT_EQ(employees.RecNo(), 1);

    // Setup and production green, downtime orange, idle red; so is a status
    // the window does not know, or none (the operator who records for themselves).
    auto* cards = Find<TGridCardView>("grdEmployeeDBLayoutView");
    QList<QColor> colours;
    for (int row = 0; row < 4; ++row)
        colours << cards->ContentStyle(row).value_or(QColor());
    EXPECT_EQ(colours, QList<QColor>({ToQColor(TSkinMaterialColors::Green300()),
                                      ToQColor(TSkinMaterialColors::Green300()),
                                      ToQColor(TSkinMaterialColors::Orange300()),
                                      ToQColor(TSkinMaterialColors::Red300())}));
    for (const QString& status : {"", "Paused"})
        EXPECT_EQ(FForm->GetTimesheetStatusStyle(status).Name, "styIdle");

    // Moving on takes the current card; the window asks to link job resources.
    Action("acSelectJobResourceNext").Execute();
    WaitIdle();
    EXPECT_EQ(RequestedPaths().last(), "/timesheets/jobresources/1");
    EXPECT_EQ(Step(), "Escolha o recurso");
    EXPECT_EQ(FooterButtons(),
              QStringList({"btSelectEmployee", "btJobResources", "btSelectProdOrdItemOperation"}));
    EXPECT_EQ(Find<TFormattedLabel>("lblSelectedEmployee")->FormattedText(),
              "[B]Ana Silva[/B]\r\nA<b>&amp;");

    Action("acSelectEmployee").Execute();
    WaitIdle();
    EXPECT_EQ(Step(), "Escolha o operador");
    EXPECT_FALSE(HasRecords(DataSet("cdsSelectedEmployee")));
}

TEST_F(MainForm, AnEmployeeWhoDoesNotManageRecordsForThemselves)
{
    FServer.Answer("GET", "/timesheets/jobresources/7",
                   List({JobResource(2, "Torno 02", "Torneamento", "Idle"),
                         JobResource(1, "Torno 01", "Torneamento", "Setup")}));
    LogIn(7, false);
    Open();

    EXPECT_EQ(RequestedPaths(), QStringList({"/timesheets/jobresources/7"}));
    EXPECT_EQ(Step(), "Escolha o recurso");
    EXPECT_EQ(FooterButtons(), QStringList({"btJobResources", "btSelectProdOrdItemOperation"}));
    TClientDataSet& chosen = DataSet("cdsSelectedEmployee");
    ASSERT_EQ(chosen.RecordCount(), 1);
    EXPECT_EQ(chosen.FieldByName("Id").AsInteger(), 7);
    EXPECT_EQ(chosen.FieldByName("Description").AsString(), "[B]Lia Costa[/B]\r\nLi");
    EXPECT_EQ(Column(DataSet("cdsJobResource"), "DisplayName"),
              QStringList({"[B]Torneamento[/B]\r\nTorno 01", "[B]Torneamento[/B]\r\nTorno 02"}));
    EXPECT_TRUE(DialogKinds().isEmpty());
}

TEST_F(MainForm, OperationsShowTheirStatusCaptionsAndTheJobResourceSummary)
{
    FServer.Answer("GET", "/timesheets/jobresources/7",
                   List({JobResource(3, "Centro 01", "Fresagem", "Idle")}));
    // Ten hours a piece for 100000 pieces, twice: far past 32 bits of seconds.
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   List({Operation(3, "op-c", "Downtime"), Operation(1, "op-a", "Setup"),
                         Operation(4, "op-d", "Idle", 36000, 100000),
                         Operation(2, "op-b", "Production", 36000, 100000)}));
    LogIn(7, false);
    Open();
    Action("acSelectProdOrdItemOperation").Execute();
    // Right after the choice the summary has no operations yet.
    EXPECT_EQ(DataSet("cdsSelectedJobResource").FieldByName("Description").AsString(),
              "[B]Fresagem[/B]\r\nCentro 01\r\n[B]Qtde. de operações:[/B] 0\r\n"
              "[B]Qtde. de horas:[/B] ");
    WaitIdle();

    EXPECT_EQ(RequestedPaths().last(), "/timesheets/operations/7/3");
    EXPECT_EQ(Step(), "Operações disponíveis");
    EXPECT_EQ(FooterButtons(), QStringList({"btSelectJobResourcePrior"}));
    EXPECT_FALSE(Find<QWidget>("LayoutGroupActions")->isHidden());

    TClientDataSet& operations = DataSet("cdsProdOrdItemOperation");
    EXPECT_EQ(Column(operations, "ProdOrdItemOperationSlug"),
              QStringList({"op-a", "op-b", "op-c", "op-d"}));
    EXPECT_EQ(
        Column(operations, "TimesheetStatusDesc"),
        QStringList({"Setup em andamento", "Produção em andamento", "Em motivo de parada", ""}));
    for (const auto& [field, caption] : {std::pair{"CaptionQualifiedCode", "Nº da OP"},
                                         {"CaptionProdOrdItemOperation", "Operação"},
                                         {"CaptionProdOrd", "Ordem de produção"},
                                         {"CaptionQuantity", "Quantidade"},
                                         {"CaptionExpectedTime", "Tempo previsto"}})
        EXPECT_EQ(Column(operations, field), QStringList(4, caption)) << field;
    EXPECT_EQ(operations.RecNo(), 1);

    // The status text: bold, green for setup and production, orange for
    // downtime, red for idle.
    auto* view = Find<TGridTableView>("grdProdOrdItemOperationDBTableView");
    auto* rows = qobject_cast<TGridRowLayoutDelegate*>(view->itemDelegate());
    ASSERT_NE(rows, nullptr);
    const TGridRowItem& status = rows->Blocks().last().Lines.first().Items.first();
    EXPECT_EQ(status.FieldName, "TimesheetStatusDesc");
    EXPECT_TRUE(status.Font.bold());
    QList<QColor> colours;
    QStringList texts;
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        colours << TGridRowLayoutDelegate::ItemColor(index, status, view->palette());
        texts << TGridRowLayoutDelegate::ItemText(index, status);
    }
    EXPECT_EQ(colours, QList<QColor>({ToQColor(TSkinMaterialColors::Green800()),
                                      ToQColor(TSkinMaterialColors::Green800()),
                                      ToQColor(TSkinMaterialColors::Orange800()),
                                      ToQColor(TSkinMaterialColors::Red800())}));
    EXPECT_EQ(texts[1], "Produção em andamento");

    TClientDataSet& chosen = DataSet("cdsSelectedJobResource");
    EXPECT_EQ(chosen.FieldByName("ProdOrdItemOperationQuantity").AsInteger(), 4);
    EXPECT_EQ(chosen.FieldByName("HourQuantityInSeconds").AsLargeInt(),
              2 * 36000LL * 100000 + 2 * 60 * 2);
    EXPECT_EQ(chosen.FieldByName("Description").AsString(),
              "[B]Fresagem[/B]\r\nCentro 01\r\n[B]Qtde. de operações:[/B] 4\r\n"
              "[B]Qtde. de horas:[/B] 2000000:04:00");

    // A failed reload keeps the summary it had.
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   TFakeAnswer::Error(500, {"EBusinessException", "down", {}, "r-1"}));
    Action("acRefreshProdOrdItemOperations").Execute();
    WaitIdle();
    EXPECT_EQ(operations.RecordCount(), 0);
    EXPECT_EQ(chosen.FieldByName("ProdOrdItemOperationQuantity").AsInteger(), 4);
    EXPECT_EQ(DialogKinds(), QList({TDialogsKindEnum::Error}));
}

TEST_F(MainForm, TheCurrentOperationIsFoundAgainBySlugAfterAReload)
{
    FServer.Answer("GET", "/timesheets/jobresources/7",
                   List({JobResource(3, "Centro 01", "Fresagem", "Idle")}));
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   List({Operation(1, "op-a", "Idle"), Operation(2, "op-b", "Idle"),
                         Operation(3, "op-c", "Idle")}));
    LogIn(7, false);
    Open();
    Action("acSelectProdOrdItemOperation").Execute();
    WaitIdle();
    TClientDataSet& operations = DataSet("cdsProdOrdItemOperation");
    operations.SetRecNo(2);

    // The server now lists it elsewhere, its slug in other letters.
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   List({Operation(1, "op-c", "Idle"), Operation(2, "op-a", "Idle"),
                         Operation(3, "OP-B", "Setup")}));
    Action("acRefreshProdOrdItemOperations").Execute();
    WaitIdle();
    EXPECT_EQ(operations.RecNo(), 3);
    EXPECT_EQ(operations.FieldByName("TimesheetStatusDesc").AsString(), "Setup em andamento");

    // Back to step 2 and on again, also for another job resource: the same operation.
    Action("acSelectJobResourcePrior").Execute();
    WaitIdle();
    EXPECT_EQ(Step(), "Escolha o recurso");
    EXPECT_FALSE(HasRecords(DataSet("cdsSelectedJobResource")));
    Action("acSelectProdOrdItemOperation").Execute();
    WaitIdle();
    EXPECT_EQ(operations.FieldByName("ProdOrdItemOperationSlug").AsString(), "OP-B");
}

TEST_F(MainForm, TheLinkingQuestionFollowsOnlyAReloadThatCameBackEmpty)
{
    FServer.Answer("GET", "/timesheets/jobresources/7", List({}));
    FDialogs->Presenter().AnswerWith("&Não");
    LogIn(7, false);
    Open();

    ASSERT_EQ(FDialogs->Presenter().Shown().size(), 1);
    const TShownDialog& question = FDialogs->Presenter().Shown().first();
    EXPECT_EQ(question.Kind, TDialogsKindEnum::Question);
    EXPECT_EQ(question.Content, LinkQuestion);
    EXPECT_EQ(question.Content.size(), 114);

    // Asked again by the navigator's refresh while the list stays empty.
    Action("acRefreshJobResources").Execute();
    WaitIdle();
    EXPECT_EQ(DialogKinds(), QList({TDialogsKindEnum::Question, TDialogsKindEnum::Question}));

    // A failed reload shows its error and asks nothing.
    FServer.Answer("GET", "/timesheets/jobresources/7",
                   TFakeAnswer::Error(503, {"EBusinessException", "down", {}, "r-2"}));
    FDialogs->Presenter().AnswerWith("");
    Action("acRefreshJobResources").Execute();
    WaitIdle();
    EXPECT_EQ(DialogKinds(), QList({TDialogsKindEnum::Question, TDialogsKindEnum::Question,
                                    TDialogsKindEnum::Error}));

    // Nothing to choose: moving on says so and stays.
    try {
        Action("acSelectProdOrdItemOperation").Execute();
        ADD_FAILURE() << "nothing raised";
    } catch (const EDialogException& E) {
        EXPECT_EQ(E.Message(), NoJobResourceChosen);
    }
    EXPECT_EQ(Step(), "Escolha o recurso");
}

TEST_F(MainForm, SearchingNarrowsTheCardsAndWhatCanBeChosen)
{
    FServer.Answer(
        "GET", "/timesheets/employees",
        List({Employee(1, "Ana", "Aninha", "Setup"), Employee(2, "Bruno", "Bruninho", "Idle"),
              Employee(3, "Carla", "Cacá", "Idle")}));
    FServer.Answer("GET", "/timesheets/jobresources/2", List({}));
    FDialogs->Presenter().AnswerWith("&Não");
    LogIn(9, true);
    Open();

    auto* grid = Find<TDataSetGrid>("grdEmployee");
    grid->FindBox()->setText("bru");
    EXPECT_EQ(grid->View()->model()->rowCount(), 1);
    Action("acSelectJobResourceNext").Execute();
    WaitIdle();
    EXPECT_EQ(DataSet("cdsSelectedEmployee").FieldByName("Id").AsInteger(), 2);

    Action("acSelectEmployee").Execute();
    WaitIdle();
    grid->FindBox()->setText("zzz");
    EXPECT_EQ(grid->View()->model()->rowCount(), 0);
    try {
        Action("acSelectJobResourceNext").Execute();
        ADD_FAILURE() << "nothing raised";
    } catch (const EDialogException& E) {
        EXPECT_EQ(E.Message(), NoEmployeeChosen);
    }
    EXPECT_EQ(Step(), "Escolha o operador");
}

TEST_F(MainForm, AnEmptyOperatorListLeavesNobodyToChoose)
{
    FServer.Answer("GET", "/timesheets/employees", List({}));
    LogIn(9, true);
    Open();
    try {
        Action("acSelectJobResourceNext").Execute();
        ADD_FAILURE() << "nothing raised";
    } catch (const EDialogException& E) {
        EXPECT_EQ(E.Message(), NoEmployeeChosen);
    }
    EXPECT_EQ(CurrentStepGroup(), "LayoutGroupEmployee");
    EXPECT_EQ(FServer.RequestCount(), 1);
}
