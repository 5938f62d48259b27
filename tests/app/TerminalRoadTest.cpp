// The terminal's whole road through its real windows against the demo server:
// log in, choose operator, job resource and operation, record on it, log out.

#include "app/Business.System.StartupForm.h"
#include "app/Dialog.JobDowntime.h"
#include "tests/app/MainFormFixture.h"
#include "tests/support/FakeServerDemo.h"
#include "tests/support/FakeTerminate.h"
#include "tests/support/FixedClock.h"
#include "tests/support/RestClientFixture.h"
#include "ui/base/Base.LoginFrame.h"
#include "ui/dialogs/Nx.Dialogs.Snackbar.h"
#include "ui/platform/Platform.Popup.h"

#include <QLineEdit>

namespace {

class TerminalRoad : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        AddDemoAnswers(FServer);
        TAsyncContainerSingleton::ReleaseInstance();
        TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
        QFile settings(TAppUtils::CfgFileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        ConnectRestClientTo(FServer);
        FDialogs = std::make_unique<TFakeDialogsScope>();
    }

    void TearDown() override
    {
        FMain.reset();
        FDialogs.reset();
        TRestClientContainerSingleton::ReleaseInstance();
        TAsyncContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        QFile::remove(TAppUtils::CredentialsFileName);
        ScreenFixture::TearDown();
    }

    // Types a demo login into the start-up window and presses "Entrar".
    static void TypeLogin(TSystemStartupForm& AStartup, const QString& AUser)
    {
        // The login card's fields: the recovery card has a company field too.
        QWidget* card = AStartup.LoginFrame();
        card->findChild<QLineEdit*>("edTenantId")->setText("demo");
        card->findChild<QLineEdit*>("edEmailOrUsername")->setText(AUser);
        card->findChild<QLineEdit*>("edPassword")->setText("1234");
        card->findChild<QPushButton*>("btLogin")->click();
    }

    // Start-up: the login window, then the main window once it closed with OK.
    void StartAs(const QString& AUser)
    {
        auto startup = TBaseForm::New<TSystemStartupForm>();
        startup->show();
        TypeLogin(*startup, AUser);
        ASSERT_TRUE(WaitFor([&] { return startup->result() == QDialog::Accepted; }));
        FMain = TBaseForm::New<TSystemMainForm>();
        FMain->show();
        WaitIdle();
    }

    // Logs out through the employee's card; AUser logs in again, or nobody
    // when empty (the start-up window is closed).
    void LogOutAndBackInAs(const QString& AUser)
    {
        Click("btCurrentEmployee");
        auto* popup = Find<TCalloutPopup>("CurrentEmployeePopup");
        ASSERT_TRUE(popup->IsShown());
        WhenModalShows<TSystemStartupForm>([this, AUser](TSystemStartupForm& AStartup) {
            EXPECT_FALSE(FMain->isVisible());
            // Opened without the remembered login.
            EXPECT_EQ(AStartup.LoginFrame()->findChild<QLineEdit*>("edEmailOrUsername")->text(),
                      QString());
            if (AUser.isEmpty())
                AStartup.reject();
            else
                TypeLogin(AStartup, AUser);
        });
        popup->findChild<QAbstractButton*>("btLogout")->click();
        EXPECT_FALSE(popup->IsShown());
    }

    void WaitIdle()
    {
        ASSERT_TRUE(WaitFor([this] { return !FMain->IsLocked(); }));
    }

    template <typename T> T* Find(const QString& AName) const
    {
        T* found = FMain->findChild<T*>(AName);
        EXPECT_NE(found, nullptr) << AName.toStdString();
        return found;
    }
    // A press as a user makes it: not so soon after the last one that the
    // main window would take it for aimed at the button that stood there.
    void Click(const QString& AButton)
    {
        auto* button = Find<QAbstractButton>(AButton);
        ASSERT_TRUE(button->isVisible()) << AButton.toStdString();
        FClock.AdvanceMs(TActionList::PressIntervalMs());
        button->click();
    }
    QString Step() const { return Find<QLabel>("LayoutGroupStepsCaption")->text(); }
    TClientDataSet& DataSet(const QString& AName) const { return *Find<TClientDataSet>(AName); }
    QString Current(const QString& ADataSet, const QString& AField) const
    {
        return DataSet(ADataSet).FieldByName(AField).AsString();
    }

    QList<TFakeRequest> Sent(qsizetype AFrom) const
    {
        QList<TFakeRequest> sent;
        for (const TFakeRequest& request : FServer.Requests().mid(AFrom))
            if (request.Method != "GET")
                sent << request;
        return sent;
    }

    TManualMonotonicClock FClock;
    TFakeServer FServer;
    TEmployeeGlobalDataScope FEmployeeGlobalData;
    TFakeTerminateScope FTerminate;
    std::unique_ptr<TFakeDialogsScope> FDialogs;
    std::unique_ptr<TSystemMainForm> FMain;
};

} // namespace

TEST_F(TerminalRoad, FromLoginThroughEveryActionToLogout)
{
    // Ana manages timesheets: she chooses herself as the operator.
    StartAs("operador");
    EXPECT_EQ(Step(), "Escolha o operador");
    ASSERT_EQ(Current("cdsEmployee", "Slug"), "ana-souza");
    Click("btSelectJobResourceNext");
    WaitIdle();
    EXPECT_EQ(Step(), "Escolha o recurso");
    ASSERT_EQ(Current("cdsJobResource", "Name"), "Torno CNC 01");
    Click("btSelectProdOrdItemOperation");
    WaitIdle();
    EXPECT_EQ(Step(), "Operações disponíveis");
    // An idle operation of the lathe.
    ASSERT_TRUE(DataSet("cdsProdOrdItemOperation")
                    .Locate("ProdOrdItemOperationSlug", "op-1004-001-10", {}));

    const qsizetype before = FServer.RequestCount();
    struct TStep
    {
        const char* Button;
        const char* StatusAfter;
        const char* Snackbar;
    };
    const TStep steps[] = {
        {"btStartSetup", "Setup em andamento", "Setup iniciado com sucesso!"},
        {"btStartProduction", "Produção em andamento", "Produção iniciada com sucesso!"},
        {"btStartDowntime", "Em motivo de parada", "Motivo de parada iniciado com sucesso!"},
        {"btStopDowntime", "", "Apontamento parado com sucesso!"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Button);
        if (QString(step.Button) == "btStartDowntime")
            WhenModalShows<TJobDowntimeDialogForm>([](TJobDowntimeDialogForm& ADialog) {
                ASSERT_TRUE(WaitFor([&ADialog] { return !ADialog.IsLocked(); }));
                ADialog.btOk()->click(); // the first reason: "Ajuste de programa CNC"
            });
        Click(step.Button);
        WaitIdle();
        EXPECT_EQ(Current("cdsProdOrdItemOperation", "ProdOrdItemOperationSlug"), "op-1004-001-10");
        EXPECT_EQ(Current("cdsProdOrdItemOperation", "TimesheetStatusDesc"), step.StatusAfter);
        EXPECT_EQ(TDialogsSnackbarNotice::Instance().Text(), step.Snackbar);
        EXPECT_TRUE(TDialogsSnackbarNotice::Instance().IsShown());
    }
    Click("btFinishProdOrdItemOperation");
    WaitIdle();
    EXPECT_EQ(TDialogsSnackbarNotice::Instance().Text(), "Operação finalizada com sucesso!");
    EXPECT_FALSE(DataSet("cdsProdOrdItemOperation")
                     .Locate("ProdOrdItemOperationSlug", "op-1004-001-10", {}));

    const QByteArray onTheLathe =
        R"({"Origin":"Eletronic","EmployeeId":1,"JobResourceId":1,"ProdOrdItemOperationId":510)";
    QStringList sent;
    for (const TFakeRequest& request : Sent(before))
        sent << request.Method + " " + request.Path + " " + QString::fromUtf8(request.Body);
    EXPECT_EQ(sent,
              QStringList({"POST /timesheets/setups " + onTheLathe + "}",
                           "POST /timesheets/productions " + onTheLathe + "}",
                           "POST /timesheets/downtimes " + onTheLathe + R"(,"JobDowntimeId":7})",
                           "PUT /timesheets/downtimes/510 ",
                           "POST /productionorderoperations/finisheds/op-1004-001-10 "}));
    EXPECT_TRUE(FDialogs->Presenter().Shown().isEmpty());

    // Logging out and in again as Ana finds the window as she left it,
    // reloading nothing; the skin is back to its default.
    TSkin::SetCurrentSkin(TSkinNameEnum::Dark);
    const qsizetype beforeLogout = FServer.RequestCount();
    LogOutAndBackInAs("operador");
    EXPECT_TRUE(FMain->isVisible());
    EXPECT_EQ(TSkin::GetCurrentSkin(), TSkinNameEnum::White);
    EXPECT_EQ(Step(), "Operações disponíveis");
    EXPECT_EQ(Current("cdsSelectedJobResource", "Name"), "Torno CNC 01");
    QStringList paths;
    for (const TFakeRequest& request : FServer.Requests().mid(beforeLogout))
        paths << request.Path;
    EXPECT_EQ(paths, QStringList({"/auth/login", "/employees/me"})); // no logout request
    const QList<TShownDialog>& shown = FDialogs->Presenter().Shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Content, "Deseja realmente realizar o logout?");
}

// Someone else logging in after a logout starts from their own first step:
// Bruno records for himself and cannot act on Ana's choices.
TEST_F(TerminalRoad, AnotherEmployeeStartsFromTheirOwnFirstStep)
{
    StartAs("operador");
    ASSERT_TRUE(DataSet("cdsEmployee").Locate("Slug", "carla-mendes", {}));
    Click("btSelectJobResourceNext");
    WaitIdle();
    Click("btSelectProdOrdItemOperation");
    WaitIdle();
    ASSERT_EQ(Step(), "Operações disponíveis");

    LogOutAndBackInAs("bruno");
    WaitIdle();
    EXPECT_TRUE(FMain->isVisible());
    EXPECT_EQ(Step(), "Escolha o recurso");
    EXPECT_EQ(Current("cdsSelectedEmployee", "Slug"), "bruno-lima");
    EXPECT_FALSE(HasRecords(DataSet("cdsSelectedJobResource")));
    EXPECT_TRUE(Find<QWidget>("btSelectEmployee")->isHidden());
    EXPECT_EQ(FServer.LastRequest().Path, "/timesheets/jobresources/2");
    EXPECT_EQ(DataSet("cdsJobResource").RecordCount(), 2);
}

// A search left on the first step does not hide the next employee's own
// card: starting over clears every step's search and shows the window.
TEST_F(TerminalRoad, ASearchLeftBehindDoesNotKeepTheNextEmployeeOut)
{
    StartAs("operador");
    ASSERT_EQ(Step(), "Escolha o operador");
    auto* operators = Find<TDataSetGrid>("grdEmployee");
    operators->FindBox()->setText("carla");
    ASSERT_EQ(operators->FilterModel()->rowCount(), 1);

    LogOutAndBackInAs("bruno");
    WaitIdle();
    EXPECT_TRUE(FMain->isVisible());
    EXPECT_EQ(Step(), "Escolha o recurso");
    EXPECT_EQ(Current("cdsSelectedEmployee", "Slug"), "bruno-lima");
    EXPECT_EQ(DataSet("cdsJobResource").RecordCount(), 2);
    for (const char* grid : {"grdEmployee", "grdJobResource", "grdProdOrdItemOperation"})
        EXPECT_EQ(Find<TDataSetGrid>(grid)->FindBox()->text(), "") << grid;
    const QList<TShownDialog>& shown = FDialogs->Presenter().Shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Content, "Deseja realmente realizar o logout?");
}

TEST_F(TerminalRoad, ClosingTheLoginWindowAfterALogoutEndsTheProgram)
{
    StartAs("bruno");
    LogOutAndBackInAs(QString());
    EXPECT_EQ(FTerminate.Count(), 1);
    EXPECT_FALSE(FMain->isVisible());
}
