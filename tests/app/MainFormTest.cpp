/*
 * Tests that drive the main window through its three steps: choosing the operator, choosing the
 * job resource, and listing operations, all against answers from the fake server. Each test first
 * queues the server answers, logs in as a manager or a plain employee, opens the window, and then
 * triggers actions by name, waiting for the form to unlock after each one. The tests check the
 * datasets behind the cards and grids, the footer buttons, the requested paths, the dialogs shown,
 * the colours and texts used to draw rows, and what a screen reader is given. Other cases cover
 * empty lists, failed reloads, very large server numbers and the smallest screen.
 */
#include "tests/app/MainFormFixture.h"

#include <QAccessible>
#include <climits>
#include <limits>

TEST_F(MainForm, AManagerChoosesTheOperatorFromCardsColouredByStatus)
{
    // 300 characters, more than a display field holds, so the test can check where the text is
    // cut.
    const QString longNick(300, u'N');
    // Sent out of Id order, with markup in one nickname, one employee with no status, nickname or
    // picture, and one with 300-character names.
    FServer.Answer(
        "GET", "/timesheets/employees",
        List({Employee(3, "Carla", "Cacá", "Downtime"), Employee(1, "Ana", "A<b>&amp;", "Setup"),
              Employee(4, "Diego", "", "", false),
              Employee(2, QString(300, u'F'), longNick, "Production")}));
    // Ana, Id 1, is the current card after loading, so moving on asks for her job resources; the
    // empty list leads to the linking question, which is answered "&Não".
    FServer.Answer("GET", "/timesheets/jobresources/1", List({}));
    FDialogs->Presenter().AnswerWith("&Não");
    LogIn(9, true);
    Open();

    // At opening only the operator list is requested; job resources wait until an operator is
    // chosen.
    EXPECT_EQ(RequestedPaths(), QStringList({"/timesheets/employees"}));
    EXPECT_EQ(Step(), "Escolha o operador");
    EXPECT_EQ(CurrentStepGroup(), "LayoutGroupEmployee");
    EXPECT_EQ(FooterButtons(), QStringList({"btSelectJobResourceNext"}));
    EXPECT_TRUE(Find<QWidget>("LayoutGroupActions")->isHidden());
    EXPECT_EQ(FForm->windowTitle(), TApplication::Instance()->Title());
    EXPECT_EQ(Find<QLabel>("StatusBarPanelVersion")->text(), "Versão: " + TAppUtils::VersionNo);
    EXPECT_TRUE(Find<QLabel>("StatusBarPanelConnection")->text().startsWith("Conectado em: "));

    TClientDataSet& employees = DataSet("cdsEmployee");
    // The rows arrive as 3, 1, 4, 2 and are listed as 1, 2, 3, 4.
    EXPECT_EQ(Column(employees, "Id"), QStringList({"1", "2", "3", "4"}));
    const QStringList names = Column(employees, "DisplayName");
    EXPECT_EQ(names[0], "[B]A<b>&amp;[/B]\r\nAna Silva"); // markup is the label's to escape
    EXPECT_EQ(names[1].size(), 255);                      // cut to the field's size
    EXPECT_EQ(names[3], "[B][/B]\r\nDiego Silva");        // no nickname: an empty bold line
    // The base64 text from the server is held as the decoded bytes.
    EXPECT_EQ(employees.ValueAt(0, employees.FieldByName("Avatar").Index()).toByteArray(),
              "own picture");
    EXPECT_TRUE(employees.ValueAt(3, employees.FieldByName("Avatar").Index())
                    .toByteArray()
                    .startsWith("\x89PNG")); // the empty picture
    // RecNo counts from 1, so the first card is current.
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
    // Both an empty status and one the window does not know fall back to the idle style.
    for (const char* status : {"", "Paused"})
        EXPECT_EQ(FForm->GetTimesheetStatusStyle(status).Name, "styIdle");
    // A screen reader hears each card, with its status in words.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(cards);
    EXPECT_EQ(list->text(QAccessible::Name), "Escolha o operador");
    QStringList cardNames;
    QStringList statuses;
    for (int card = 0; card < list->childCount(); ++card) {
        cardNames << list->child(card)->text(QAccessible::Name);
        statuses << list->child(card)->text(QAccessible::Description);
    }
    // The card's accessible name is the full name without markup; value() yields an empty string
    // instead of failing if fewer cards exist.
    EXPECT_EQ(cardNames.value(3), "Diego Silva");
    EXPECT_EQ(statuses, QStringList({"Setup em andamento", "Produção em andamento",
                                     "Em motivo de parada", "Sem apontamento em andamento"}));

    // Moving on takes the current card; the window asks to link job resources.
    Action("acSelectJobResourceNext").Execute();
    WaitIdle();
    // The request carries the chosen card's Id, 1.
    EXPECT_EQ(RequestedPaths().last(), "/timesheets/jobresources/1");
    EXPECT_EQ(Step(), "Escolha o recurso");
    EXPECT_EQ(FooterButtons(),
              QStringList({"btSelectEmployee", "btJobResources", "btSelectProdOrdItemOperation"}));
    // The chosen-operator label reverses the card's order: the full name comes first in bold, and
    // the nickname goes on the second line.
    EXPECT_EQ(Find<TFormattedLabel>("lblSelectedEmployee")->FormattedText(),
              "[B]Ana Silva[/B]\r\nA<b>&amp;");

    Action("acSelectEmployee").Execute();
    WaitIdle();
    EXPECT_EQ(Step(), "Escolha o operador");
    // Going back to step 1 clears the chosen operator.
    EXPECT_FALSE(HasRecords(DataSet("cdsSelectedEmployee")));
}

TEST_F(MainForm, AnEmployeeWhoDoesNotManageRecordsForThemselves)
{
    // The job resources arrive as Id 2 and then Id 1, and are expected listed with Torno 01 first.
    FServer.Answer("GET", "/timesheets/jobresources/7",
                   List({JobResource(2, "Torno 02", "Torneamento", "Idle"),
                         JobResource(1, "Torno 01", "Torneamento", "Setup")}));
    LogIn(7, false);
    Open();

    // A non-manager causes no operator request: the window starts on step 2 with the logged-in Id,
    // 7.
    EXPECT_EQ(RequestedPaths(), QStringList({"/timesheets/jobresources/7"}));
    EXPECT_EQ(Step(), "Escolha o recurso");
    // There is no operator button, so this employee cannot go back to step 1.
    EXPECT_EQ(FooterButtons(), QStringList({"btJobResources", "btSelectProdOrdItemOperation"}));
    TClientDataSet& chosen = DataSet("cdsSelectedEmployee");
    ASSERT_EQ(chosen.RecordCount(), 1);
    EXPECT_EQ(chosen.FieldByName("Id").AsInteger(), 7);
    // The chosen-operator record is built from the logged-in employee: bold full name, then
    // nickname.
    EXPECT_EQ(chosen.FieldByName("Description").AsString(), "[B]Lia Costa[/B]\r\nLi");
    EXPECT_EQ(Column(DataSet("cdsJobResource"), "DisplayName"),
              QStringList({"[B]Torneamento[/B]\r\nTorno 01", "[B]Torneamento[/B]\r\nTorno 02"}));
    // The job resource list is not empty, so the linking question is never asked.
    EXPECT_TRUE(DialogKinds().isEmpty());
}

TEST_F(MainForm, OperationsShowTheirStatusCaptionsAndTheJobResourceSummary)
{
    // The operations path carries the employee Id and then the job resource Id: 7 and 3.
    FServer.Answer("GET", "/timesheets/jobresources/7",
                   List({JobResource(3, "Centro 01", "Fresagem", "Idle")}));
    // Ten hours a piece for 100000 pieces, twice: far past 32 bits of seconds.
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   List({Operation(3, "op-c", "Downtime"), Operation(1, "op-a", "Setup"),
                         Operation(4, "op-d", "Idle", 36000, 100000),
                         Operation(2, "op-b", "Production", 36000, 100000)}));
    LogIn(7, false);
    Open();
    // The test does not wait here, so the next check sees the summary before the operations answer
    // arrives.
    Action("acSelectProdOrdItemOperation").Execute();
    // Right after the choice the summary has no operations yet.
    EXPECT_EQ(DataSet("cdsSelectedJobResource").FieldByName("Description").AsString(),
              "[B]Fresagem[/B]\r\nCentro 01\r\n[B]Qtde. de operações:[/B] 0\r\n"
              "[B]Qtde. de horas:[/B] ");
    WaitIdle();

    EXPECT_EQ(RequestedPaths().last(), "/timesheets/operations/7/3");
    EXPECT_EQ(Step(), "Operações disponíveis");
    // On step 3 only the back button is shown.
    EXPECT_EQ(FooterButtons(), QStringList({"btSelectJobResourcePrior"}));
    EXPECT_FALSE(Find<QWidget>("LayoutGroupActions")->isHidden());

    TClientDataSet& operations = DataSet("cdsProdOrdItemOperation");
    // The operations arrive as 3, 1, 4, 2 and are listed by OrderIndex as op-a to op-d.
    EXPECT_EQ(Column(operations, "ProdOrdItemOperationSlug"),
              QStringList({"op-a", "op-b", "op-c", "op-d"}));
    // An idle operation has an empty status text.
    EXPECT_EQ(
        Column(operations, "TimesheetStatusDesc"),
        QStringList({"Setup em andamento", "Produção em andamento", "Em motivo de parada", ""}));
    // Every row carries the same caption text in its own field, so each field holds four equal
    // strings.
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
    // The status item is the first item of the first line in the last block of the row layout.
    const TGridRowItem& status = rows->Blocks().last().Lines.first().Items.first();
    EXPECT_EQ(status.FieldName, "TimesheetStatusDesc");
    EXPECT_TRUE(status.Font.bold());
    QList<QColor> colours;
    QStringList texts;
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        // The delegate's static helpers are called with each model index, as they would be when
        // painting.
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
    // Each operation's time is unit seconds × order quantity × item quantity 1: two give 36000 ×
    // 100000 = 3600000000 each, and two give 60 × 2 = 120 each, so the sum is 7200000240.
    EXPECT_EQ(chosen.FieldByName("HourQuantityInSeconds").AsLargeInt(),
              2 * 36000LL * 100000 + 2 * 60 * 2);
    // 7200000240 s is 2000000 hours plus 240 s, so the hours are not wrapped at 24 and show as
    // 2000000:04:00.
    EXPECT_EQ(chosen.FieldByName("Description").AsString(),
              "[B]Fresagem[/B]\r\nCentro 01\r\n[B]Qtde. de operações:[/B] 4\r\n"
              "[B]Qtde. de horas:[/B] 2000000:04:00");

    // Absurd server numbers: each operation's time stops at the end of 64
    // bits, and so does their sum; it never wraps to a negative count.
    const auto absurd = [](int AOrderIndex, const QString& ASlug) {
        // INT_MAX seconds × INT_MAX pieces × INT_MAX items is about 9.9e27, well beyond the
        // roughly 9.2e18 that a qint64 holds.
        QJsonObject operation = Operation(AOrderIndex, ASlug, "Idle", INT_MAX, INT_MAX);
        operation["ProdOrdItemQuantity"] = INT_MAX;
        return operation;
    };
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   List({absurd(1, "op-a"), absurd(2, "op-b"), Operation(3, "op-c", "Idle")}));
    Action("acRefreshProdOrdItemOperations").Execute();
    WaitIdle();
    // The operation count still counts every row, 3, whatever their times.
    EXPECT_EQ(chosen.FieldByName("ProdOrdItemOperationQuantity").AsInteger(), 3);
    EXPECT_EQ(chosen.FieldByName("HourQuantityInSeconds").AsLargeInt(),
              std::numeric_limits<qint64>::max());
    // 9223372036854775807 s is 2562047788015215 hours (9223372036854774000 s) plus 1807 s, which
    // is 30 minutes and 7 seconds.
    EXPECT_TRUE(chosen.FieldByName("Description")
                    .AsString()
                    .endsWith("[B]Qtde. de horas:[/B] 2562047788015215:30:07"));

    // A failed reload keeps the summary it had.
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   TFakeAnswer::Error(500, {"EBusinessException", "down", {}, "r-1"}));
    Action("acRefreshProdOrdItemOperations").Execute();
    WaitIdle();
    // The failed reload leaves the operations list empty, but the chosen job resource still shows
    // the count of 3 from the earlier load, and exactly one error dialog appears.
    EXPECT_EQ(operations.RecordCount(), 0);
    EXPECT_EQ(chosen.FieldByName("ProdOrdItemOperationQuantity").AsInteger(), 3);
    EXPECT_EQ(DialogKinds(), QList({TDialogsKindEnum::Error}));
}

// A screen reader gets each operation row whole, as drawn: code, operation,
// production order, status text (none when idle), quantity and expected
// time, in reading order; the table shows it no column it does not draw. The
// side bar's pictures are named after whom and what they show.
TEST_F(MainForm, AScreenReaderHearsEveryOperationRowWhole)
{
    FServer.Answer("GET", "/timesheets/jobresources/7",
                   List({JobResource(3, "Centro 01", "Fresagem", "Idle")}));
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   List({Operation(1, "op-a", "Setup"), Operation(2, "op-b", "Production", 90, 3),
                         Operation(3, "op-c", "Downtime"), Operation(4, "op-d", "Idle")}));
    LogIn(7, false);
    Open();
    Action("acSelectProdOrdItemOperation").Execute();
    WaitIdle();

    auto* view = Find<TGridTableView>("grdProdOrdItemOperationDBTableView");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), "Operações disponíveis");
    // The whole row is drawn as one cell, so the table reports a single column.
    EXPECT_EQ(table->tableInterface()->columnCount(), 1);
    const QStringList statusTexts = {"Setup em andamento", "Produção em andamento",
                                     "Em motivo de parada"};
    struct TCase
    {
        QString Code;
        QString Status;
        QString Quantity;
        QString ExpectedTime;
    } cases[] = {
        {"1001/001", "Setup em andamento", "2", "00:02:00"},
        {"1001/002", "Produção em andamento", "3", "00:04:30"},
        {"1001/003", "Em motivo de parada", "2", "00:02:00"},
        {"1001/004", "", "2", "00:02:00"},
    };
    ASSERT_EQ(table->tableInterface()->rowCount(), std::size(cases));
    for (int row = 0; row < int(std::size(cases)); ++row) {
        const TCase& c = cases[row];
        SCOPED_TRACE(c.Code.toStdString());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, 0);
        ASSERT_NE(cell, nullptr);
        const QStringList lines = cell->text(QAccessible::Name).split(u'\n');
        // The operation line is its sequence, 10 × OrderIndex, followed by its own line with the
        // job type name.
        QStringList expected = {"Nº da OP",    c.Code,
                                "Operação",    QString::number(10 * (row + 1)),
                                "Torneamento", "Ordem de produção",
                                "Pedido Alfa", "Eixo"};
        // The idle row has no status line at all, not an empty one.
        if (!c.Status.isEmpty())
            expected << c.Status;
        expected << "Quantidade " + c.Quantity << "Tempo previsto " + c.ExpectedTime;
        EXPECT_EQ(lines, expected);
        // Makes sure no other row's status text appears in this row.
        for (const QString& other : statusTexts) {
            if (other != c.Status) {
                EXPECT_FALSE(lines.contains(other)) << other.toStdString();
            }
        }
    }

    // Each side-bar picture is named after the chosen operator and the chosen job resource.
    for (const auto& [name, shows] :
         {std::pair{"imgSelectedEmployee", "Lia Costa"}, {"imgSelectedJobResource", "Centro 01"}}) {
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(Find<QLabel>(name));
        EXPECT_EQ(picture->role(), QAccessible::Graphic) << name;
        EXPECT_EQ(picture->text(QAccessible::Name), shows) << name;
    }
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
    // RecNo counts from 1, so 2 makes op-b current.
    operations.SetRecNo(2);

    // The server now lists it elsewhere, its slug in other letters.
    FServer.Answer("GET", "/timesheets/operations/7/3",
                   List({Operation(1, "op-c", "Idle"), Operation(2, "op-a", "Idle"),
                         Operation(3, "OP-B", "Setup")}));
    Action("acRefreshProdOrdItemOperations").Execute();
    WaitIdle();
    // The slug match ignores letter case, so the current record follows the operation to row 3.
    EXPECT_EQ(operations.RecNo(), 3);
    EXPECT_EQ(operations.FieldByName("TimesheetStatusDesc").AsString(), "Setup em andamento");

    // Back to step 2 and on again, also for another job resource: the same operation.
    Action("acSelectJobResourcePrior").Execute();
    WaitIdle();
    EXPECT_EQ(Step(), "Escolha o recurso");
    // Going back to step 2 clears the chosen job resource.
    EXPECT_FALSE(HasRecords(DataSet("cdsSelectedJobResource")));
    Action("acSelectProdOrdItemOperation").Execute();
    WaitIdle();
    // Moving on again reloads the operations, and OP-B is current again.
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
    // Pins the full length of the question, the two \r characters included.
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
    // The raised message leaves the window on step 2.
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
    // The search text "bru" leaves only Bruno visible among the cards.
    grid->FindBox()->setText("bru");
    EXPECT_EQ(grid->View()->model()->rowCount(), 1);
    // Moving on takes the filtered card, Id 2, which is why /timesheets/jobresources/2 is
    // answered.
    Action("acSelectJobResourceNext").Execute();
    WaitIdle();
    EXPECT_EQ(DataSet("cdsSelectedEmployee").FieldByName("Id").AsInteger(), 2);

    Action("acSelectEmployee").Execute();
    WaitIdle();
    // With "zzz" no card is visible, so nothing can be chosen even though the dataset still holds
    // three records.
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
    // The failed step sends nothing; the only request is the operator list from opening.
    EXPECT_EQ(FServer.RequestCount(), 1);
}

// The smallest screen a terminal has, in logical pixels, is 1920 x 1080 at
// scale 1.5 for its height and 1024 x 768 for its width; a window manager's
// title bar and borders come on top. Long lists must scroll inside the window
// on every step, not make it taller than that.
TEST_F(MainForm, FitsTheSmallestScreenByLettingItsListsScroll)
{
    const QMargins frame(4, 30, 4, 4);
    // 1080 / 1.5 gives a height of 720; taking off the 4 + 4 side borders and the 30 + 4 top and
    // bottom frame leaves 1016 × 686.
    const QSize smallest = QSize(1024, 720).shrunkBy(frame);
    QJsonArray employees, jobResources, operations;
    // Twelve operators, twelve job resources and thirty operations, many more than fit, so every
    // list would need to scroll.
    for (int id = 1; id <= 12; ++id) {
        employees << Employee(id, QStringLiteral("Pessoa %1").arg(id), "", "Idle");
        jobResources << JobResource(id, QStringLiteral("Centro %1").arg(id), "Fresagem", "Idle");
    }
    for (int index = 1; index <= 30; ++index)
        operations << Operation(index, QStringLiteral("op-%1").arg(index), "Idle");
    FServer.Answer("GET", "/timesheets/employees", List(employees));
    FServer.Answer("GET", "/timesheets/jobresources/1", List(jobResources));
    // The first operator and the first job resource, both Id 1, are the ones current when moving
    // on.
    FServer.Answer("GET", "/timesheets/operations/1/1", List(operations));
    LogIn(9, true);
    Open();
    // Shown, so the layouts actually compute their sizes.
    FForm->show();

    const auto fits = [&](const char* AStep) {
        SCOPED_TRACE(AStep);
        WaitIdle();
        // Lets pending layout events run before the sizes are read.
        QCoreApplication::processEvents();
        EXPECT_LE(FForm->minimumHeight(), smallest.height());
        EXPECT_LE(FForm->minimumSizeHint().width(), smallest.width());
    };
    fits("operators");
    Action("acSelectJobResourceNext").Execute();
    fits("job resources");
    Action("acSelectProdOrdItemOperation").Execute();
    fits("operations");
    EXPECT_EQ(Step(), "Operações disponíveis");
}
