#include "app/Dialog.EmployeeJobResource.h"
#include "app/Dialog.JobDowntime.h"
#include "tests/app/MainFormFixture.h"
#include "tests/support/FakeServerDemo.h"
#include "tests/support/FixedClock.h"
#include "ui/base/Base.ProfileFrame.h"
#include "ui/dialogs/Nx.Dialogs.Snackbar.h"
#include "ui/platform/Platform.MessageBox.h"
#include "ui/platform/Platform.Popup.h"

#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <mutex>

namespace {

const QString Operations = "/timesheets/operations/7/12";

// The logged-in operator 7 records for themselves on job resource 12.
class MainFormActions : public MainForm
{
protected:
    void SetUp() override
    {
        MainForm::SetUp();
        FServer.Answer("GET", "/timesheets/jobresources/7",
                       List({JobResource(12, "Torno CNC 01", "Torneamento", "Idle")}));
        if (auto* notice = TDialogsSnackbarNotice::Existing())
            notice->Hide();
    }

    // Step 3 with the operations the server lists, the current one at ACurrentRow.
    void OpenOnOperations(const QJsonArray& AOperations, int ACurrentRow = 0)
    {
        SetOperations(AOperations);
        LogIn(7, false);
        Open();
        Action("acSelectProdOrdItemOperation").Execute();
        WaitIdle();
        ASSERT_EQ(CurrentStepGroup(), "LayoutGroupProdOrdItemOperation");
        DataSet("cdsProdOrdItemOperation").SetRecNo(ACurrentRow + 1);
    }

    // What the server lists from now on.
    void SetOperations(const QJsonArray& AOperations)
    {
        std::lock_guard lock(FOperationsLock);
        FOperations = AOperations;
        FServer.Answer("GET", Operations, [this](const TFakeRequest&) {
            std::lock_guard lock(FOperationsLock);
            return List(FOperations);
        });
    }

    // The captions of the action buttons shown, top to bottom.
    QStringList Offered() const
    {
        QStringList captions;
        for (const QPushButton* button :
             Find<QWidget>("LayoutGroupActions")->findChildren<QPushButton*>())
            if (!button->isHidden())
                captions << button->text();
        return captions;
    }

    static QString ShownSnackbar()
    {
        const TDialogsSnackbarNotice* notice = TDialogsSnackbarNotice::Existing();
        return notice && notice->IsShown() ? notice->Text() : QString();
    }

    QList<TFakeRequest> RequestsOtherThanLists() const
    {
        QList<TFakeRequest> found;
        for (const TFakeRequest& request : FServer.Requests())
            if (request.Method != "GET")
                found << request;
        return found;
    }

    std::mutex FOperationsLock;
    QJsonArray FOperations;
};

const QStringList IdleOffers = {"Iniciar setup", "Iniciar produção", "Iniciar motivo de parada",
                                "Finalizar operação"};
const QStringList SetupOffers = {"Parar setup", "Iniciar produção", "Iniciar motivo de parada",
                                 "Finalizar operação"};
const QStringList ProductionOffers = {"Parar produção", "Iniciar motivo de parada",
                                      "Finalizar operação"};
const QStringList DowntimeOffers = {"Iniciar setup", "Iniciar produção", "Parar motivo de parada",
                                    "Finalizar operação"};

} // namespace

TEST_F(MainFormActions, TheCurrentOperationsStatusDecidesWhatIsOffered)
{
    OpenOnOperations({Operation(1, "op-a", "Idle"), Operation(2, "op-b", "Setup"),
                      Operation(3, "op-c", "Production"), Operation(4, "op-d", "Downtime"),
                      Operation(5, "op-e", "Idle")});
    const QList<QStringList> expected = {IdleOffers, SetupOffers, ProductionOffers, DowntimeOffers,
                                         IdleOffers};
    TClientDataSet& operations = DataSet("cdsProdOrdItemOperation");
    for (int row = 0; row < expected.size(); ++row) {
        operations.SetRecNo(row + 1);
        EXPECT_EQ(Offered(), expected[row]) << "row " << row + 1;
    }
    // Hidden with their buttons, never only greyed; the actions follow.
    EXPECT_FALSE(Action("acStopSetup").isVisible());
    EXPECT_FALSE(Action("acStopSetup").isEnabled());

    // An empty list offers nothing, and so do the other steps.
    SetOperations({});
    Action("acRefreshProdOrdItemOperations").Execute();
    WaitIdle();
    EXPECT_EQ(Offered(), QStringList());
    SetOperations({Operation(1, "op-a", "Idle")});
    Action("acRefreshProdOrdItemOperations").Execute();
    WaitIdle();
    EXPECT_EQ(Offered(), IdleOffers);
    Action("acSelectJobResourcePrior").Execute();
    WaitIdle();
    EXPECT_TRUE(Find<QWidget>("LayoutGroupActions")->isHidden());
    EXPECT_FALSE(Action("acStartSetup").isVisible());
}

// Each action sends its request for the current operation, then the list
// reloads with the same operation current and offers what its new status
// allows, and the snackbar confirms.
TEST_F(MainFormActions, EachActionSendsItsRequestReloadsAndConfirms)
{
    const QByteArray started =
        R"({"Origin":"Eletronic","EmployeeId":7,"JobResourceId":12,"ProdOrdItemOperationId":502)";
    struct TCase
    {
        const char* Action;
        const char* StatusBefore;
        QString Method, Path;
        QByteArray Body;
        const char* StatusAfter;
        QStringList OfferedAfter;
        QString Snackbar;
    };
    const TCase cases[] = {
        {"acStartSetup", "Idle", "POST", "/timesheets/setups", started + "}", "Setup", SetupOffers,
         "Setup iniciado com sucesso!"},
        {"acStartProduction", "Setup", "POST", "/timesheets/productions", started + "}",
         "Production", ProductionOffers, "Produção iniciada com sucesso!"},
        {"acStartDowntime", "Production", "POST", "/timesheets/downtimes",
         started + R"(,"JobDowntimeId":4})", "Downtime", DowntimeOffers,
         "Motivo de parada iniciado com sucesso!"},
        {"acStopSetup", "Setup", "PUT", "/timesheets/setups/502", "", "Idle", IdleOffers,
         "Apontamento parado com sucesso!"},
        {"acStopProduction", "Production", "PUT", "/timesheets/productions/502", "", "Idle",
         IdleOffers, "Apontamento parado com sucesso!"},
        {"acStopDowntime", "Downtime", "PUT", "/timesheets/downtimes/502", "", "Idle", IdleOffers,
         "Apontamento parado com sucesso!"},
        {"acFinishProdOrdItemOperation", "Idle", "POST",
         "/productionorderoperations/finisheds/op-b", "", nullptr, IdleOffers,
         "Operação finalizada com sucesso!"},
    };
    FServer.Answer("GET", "/dtos/tjobdowntimedto",
                   TFakeAnswer::Json(R"([{"Id":4,"Slug":"inspecao","Title":"Inspeção"}])"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action);
        FServer.Answer(c.Method, c.Path, TFakeAnswer::Json("", 204));
        OpenOnOperations({Operation(1, "op-a", "Idle"), Operation(2, "op-b", c.StatusBefore),
                          Operation(3, "op-c", "Idle")},
                         1);
        EXPECT_TRUE(Offered().contains(Action(c.Action).text()));
        // Finishing takes the operation off the list.
        SetOperations(c.StatusAfter
                          ? QJsonArray{Operation(1, "op-a", "Idle"),
                                       Operation(2, "OP-B", c.StatusAfter),
                                       Operation(3, "op-c", "Idle")}
                          : QJsonArray{Operation(1, "op-a", "Idle"), Operation(3, "op-c", "Idle")});
        const qsizetype before = FServer.RequestCount();
        if (QString(c.Action) == "acStartDowntime")
            WhenModalShows<TJobDowntimeDialogForm>([](TJobDowntimeDialogForm& ADialog) {
                WaitFor([&ADialog] { return !ADialog.IsLocked(); });
                ADialog.acOk()->trigger();
            });
        EXPECT_TRUE(Action(c.Action).Execute());
        WaitIdle();

        QList<TFakeRequest> sent = FServer.Requests().mid(before);
        if (QString(c.Action) == "acStartDowntime")
            sent.removeFirst(); // the reasons
        ASSERT_EQ(sent.size(), 2);
        EXPECT_EQ(sent[0].Method, c.Method);
        EXPECT_EQ(sent[0].Path, c.Path);
        EXPECT_EQ(sent[0].Body, c.Body);
        EXPECT_EQ(sent[1].Path, Operations);
        if (c.StatusAfter) {
            EXPECT_EQ(DataSet("cdsProdOrdItemOperation")
                          .FieldByName("ProdOrdItemOperationSlug")
                          .AsString(),
                      "OP-B");
        }
        EXPECT_EQ(Offered(), c.OfferedAfter);
        EXPECT_EQ(ShownSnackbar(), c.Snackbar);
        EXPECT_EQ(TDialogsSnackbarNotice::Instance().Strip()->parentWidget(), FForm.get());
        EXPECT_TRUE(FDialogs->Presenter().Shown().isEmpty());
        FForm.reset();
    }
}

// The error dialog of a failed action comes while the list reloads, and no
// snackbar at all.
TEST_F(MainFormActions, AFailedActionShowsItsErrorAfterTheReloadStartedAndNoSnackbar)
{
    class TReloadWatchingPresenter final : public IDialogsPresenter
    {
    public:
        explicit TReloadWatchingPresenter(std::function<bool()> AReloadRunning)
            : FReloadRunning(std::move(AReloadRunning))
        {}
        int Present(TDialogsKindEnum AKind, TMessageBox& ABox) override
        {
            Kinds << AKind;
            Contents << ABox.Content();
            ReloadRunning << FReloadRunning();
            ABox.Buttons().first()->click();
            return ABox.result();
        }
        QList<TDialogsKindEnum> Kinds;
        QStringList Contents;
        QList<bool> ReloadRunning;

    private:
        std::function<bool()> FReloadRunning;
    };
    OpenOnOperations({Operation(1, "op-a", "Production")});
    const auto presenter = std::make_shared<TReloadWatchingPresenter>(
        [this] { return DataSet("cdsProdOrdItemOperation").ControlsDisabled(); });
    TDialogsContainerSingleton::Instance()->SetPresenter(presenter);
    FServer.Answer("PUT", "/timesheets/productions/501",
                   TFakeAnswer::Error(409, {"EBusinessException",
                                            "Rejected",
                                            {{"TS001", "A produção não está em andamento."}},
                                            "req-9"}));
    SetOperations({Operation(1, "op-a", "Idle")});

    Action("acStopProduction").Execute();
    ASSERT_TRUE(WaitFor([&] { return !presenter->Kinds.isEmpty(); }));
    WaitIdle();
    EXPECT_EQ(presenter->Kinds, QList<TDialogsKindEnum>({TDialogsKindEnum::Error}));
    EXPECT_TRUE(presenter->Contents[0].contains("A produção não está em andamento."));
    EXPECT_EQ(presenter->ReloadRunning, QList<bool>({true}));
    EXPECT_EQ(FServer.LastRequest().Path, Operations);
    EXPECT_EQ(Offered(), IdleOffers); // the list as the server has it now
    EXPECT_EQ(ShownSnackbar(), QString());
}

// Between the end of an action and the end of the reload that follows it the
// window stays locked: a second action starts nothing, and no list is acted
// on half loaded.
TEST_F(MainFormActions, TheWindowStaysLockedUntilTheReloadAfterAnActionHasEnded)
{
    OpenOnOperations({Operation(1, "op-a", "Idle")});
    FServer.Answer("POST", "/timesheets/setups", TFakeAnswer::Json("", 204));
    TFakeAnswer held = List({Operation(1, "op-a", "Setup")});
    held.Gate = std::make_shared<TFakeGate>();
    FServer.Answer("GET", Operations, held);

    const qsizetype before = FServer.RequestCount();
    Action("acStartSetup").Execute();
    // The action's request, then the reload's.
    ASSERT_TRUE(WaitFor([&] { return FServer.RequestCount() == before + 2; }));
    EXPECT_EQ(FServer.LastRequest().Path, Operations);
    EXPECT_TRUE(FForm->IsLocked());
    EXPECT_EQ(ShownSnackbar(), "Setup iniciado com sucesso!");
    EXPECT_FALSE(Action("acStartProduction").Execute());
    EXPECT_FALSE(Action("acSelectJobResourcePrior").Execute());
    // The buttons keep what they offered until the list is back.
    EXPECT_EQ(Offered(), IdleOffers);

    held.Gate->Release();
    WaitIdle();
    EXPECT_EQ(Offered(), SetupOffers);
    EXPECT_EQ(RequestsOtherThanLists().size(), 1);
}

namespace {

// How long the demo server takes to answer, as a server across a network does.
constexpr int AnswerDelayMs = 300;

// The window shown on the demo server, which answers after AnswerDelayMs
// once the window shows; the program's clock is set by hand.
class DemoServerWindow : public MainFormActions
{
protected:
    void SetUp() override
    {
        MainFormActions::SetUp();
        FClock = std::make_unique<TManualMonotonicClock>(0);
        AddDemoAnswers(FServer);
    }

    void TearDown() override
    {
        MainFormActions::TearDown();
        FClock.reset();
    }

    void ShowWindow()
    {
        FForm->resize(1366, 720);
        FForm->show();
        QApplication::setActiveWindow(FForm.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
        FServer.SetAnswerDelay(AnswerDelayMs);
        // The window system's clock runs with the program's, from well after
        // any event it has seen.
        FWindowClockMs = QTest::lastMouseTimestamp + 10 * QTest::mouseDoubleClickInterval;
    }

    // Where AWidget's centre is in the window.
    QPoint CentreOf(const QWidget* AWidget) const
    {
        return AWidget->mapTo(FForm.get(), AWidget->rect().center());
    }

    QStringList Sent() const
    {
        QStringList sent;
        for (const TFakeRequest& request : RequestsOtherThanLists())
            sent << request.Method + " " + request.Path;
        return sent;
    }

    // The left button goes down or up at APos of the window at AAtMs, as the
    // window system hands it over; the platform tells a double-click by that.
    void Mouse(QEvent::Type AType, QPoint APos, qint64 AAtMs)
    {
        FClock->SetMs(AAtMs);
        QWindow* window = FForm->windowHandle();
        const bool press = AType == QEvent::MouseButtonPress;
        const int at = int(FWindowClockMs + AAtMs);
        qt_handleMouseEvent(window, APos, window->mapToGlobal(QPointF(APos)),
                            press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, AType,
                            Qt::NoModifier, at);
        QTest::lastMouseTimestamp =
            std::max(QTest::lastMouseTimestamp, at + QTest::mouseDoubleClickInterval);
    }
    void Tap(QPoint APos, qint64 AAtMs)
    {
        Mouse(QEvent::MouseButtonPress, APos, AAtMs);
        Mouse(QEvent::MouseButtonRelease, APos, AAtMs + 60);
    }
    // Two taps at one place, close enough in time for the platform's double-click.
    void DoubleTap(QPoint APos, qint64 AAtMs)
    {
        Tap(APos, AAtMs);
        Tap(APos, AAtMs + 120);
    }
    void KeyReturn(QWidget* AWidget, qint64 AAtMs)
    {
        FClock->SetMs(AAtMs);
        QTest::keyClick(AWidget, Qt::Key_Return);
    }

    std::unique_ptr<TManualMonotonicClock> FClock;
    int FWindowClockMs = 0;
};

// Ana records for herself on an idle operation of her lathe.
class MainFormOnTheDemoServer : public DemoServerWindow
{
protected:
    void SetUp() override
    {
        DemoServerWindow::SetUp();
        LogIn(1, false);
        Open();
        ASSERT_TRUE(DataSet("cdsJobResource").Locate("Name", "Torno CNC 01", {}));
        Action("acSelectProdOrdItemOperation").Execute();
        WaitIdle();
        ASSERT_TRUE(DataSet("cdsProdOrdItemOperation")
                        .Locate("ProdOrdItemOperationSlug", "op-1004-001-10", {}));
        ASSERT_EQ(Offered(), IdleOffers);
        ShowWindow();
    }
};

// Ana, who manages timesheets, on the operators' step.
class AManagerOnTheDemoServer : public DemoServerWindow
{
protected:
    void SetUp() override
    {
        DemoServerWindow::SetUp();
        LogIn(1, true);
        Open();
        ASSERT_EQ(Step(), "Escolha o operador");
        ShowWindow();
    }

    // Sets the program's clock to AAtMs, when the window unlocks.
    void UnlockAt(qint64 AAtMs)
    {
        FClock->SetMs(AAtMs);
        WaitIdle();
    }
};

} // namespace

// The action buttons take each other's places: once the window unlocks after
// "Iniciar setup" and the reload that follows it, "Parar setup" stands where
// "Iniciar setup" stood, and the other way round after a stop. With a server
// answering in 300 ms that is some 600 ms after the tap. A press that begins
// within half a second after the unlock was aimed at the button before and
// starts nothing, however long it is held; a later one acts.
TEST_F(MainFormOnTheDemoServer, APressSoonAfterTheWindowUnlocksStartsNothing)
{
    const int interval = TActionList::PressIntervalMs();
    auto* start = Find<QPushButton>("btStartSetup");
    const QPoint at = start->mapTo(FForm.get(), start->rect().center());
    // Other fingers, far enough apart that the platform sees no double-click.
    const QPoint beside = at + QPoint(15, 0);
    const QPoint otherSide = at - QPoint(15, 0);
    const QStringList done[] = {{"POST /timesheets/setups"}, {"PUT /timesheets/setups/510"}};
    const QStringList offeredAfter[] = {SetupOffers, IdleOffers};

    qint64 now = 10 * interval; // long after the window showed
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(done[round].first().toStdString());
        const qsizetype before = Sent().size();
        Tap(at, now);
        ASSERT_TRUE(FForm->IsLocked());
        // While the request runs the window is locked: a tap starts nothing.
        Tap(otherSide, now + AnswerDelayMs / 2);
        // The answer, then the reload: the window unlocks with the new buttons.
        now += 2 * AnswerDelayMs;
        FClock->SetMs(now);
        WaitIdle();
        ASSERT_EQ(Offered(), offeredAfter[round]);
        ASSERT_TRUE(start->isVisible() || Find<QPushButton>("btStopSetup")->isVisible());

        // A worker checking that the first tap took, 150 ms after the unlock.
        Tap(beside, now + 150);
        // A press that begins inside the interval and ends after it.
        Mouse(QEvent::MouseButtonPress, at, now + interval - 50);
        Mouse(QEvent::MouseButtonRelease, at, now + interval + 300);
        EXPECT_FALSE(FForm->IsLocked()); // nothing started
        WaitIdle();
        EXPECT_EQ(Sent().mid(before), done[round]);
        EXPECT_EQ(Offered(), offeredAfter[round]);
        now += 3 * interval;
    }

    // A press after the interval acts.
    Tap(at, now);
    WaitIdle();
    EXPECT_EQ(Sent(), QStringList({"POST /timesheets/setups", "PUT /timesheets/setups/510",
                                   "POST /timesheets/setups"}));
    EXPECT_EQ(Offered(), SetupOffers);
}

// "Escolher recurso" on the operators' step and "Escolher operação" on the job
// resources' step stand at the same place. With a server answering in 300 ms,
// a second tap there up to half a second after the window unlocks was aimed
// at the first button and must not choose a job resource nobody chose; a
// worker who has read the new buttons and then taps moves on.
TEST_F(AManagerOnTheDemoServer, ASecondTapOnTheWayForwardLeavesTheNextStepAsItIs)
{
    const QPoint at = CentreOf(Find<QPushButton>("btSelectJobResourceNext"));
    qint64 now = 5000;
    Tap(at, now);
    ASSERT_TRUE(FForm->IsLocked());
    now += 2 * AnswerDelayMs;
    UnlockAt(now);
    ASSERT_EQ(Step(), "Escolha o recurso");
    auto* forward = Find<QPushButton>("btSelectProdOrdItemOperation");
    ASSERT_TRUE(forward->rect().contains(forward->mapFrom(FForm.get(), at)));
    const qsizetype requests = FServer.RequestCount();

    // Fingers a little apart, so the platform sees no double-click.
    for (const auto& [afterMs, aside] : {std::pair{150, -20}, {430, 0}, {499, 20}}) {
        SCOPED_TRACE(afterMs);
        Tap(at + QPoint(aside, 0), now + afterMs);
        EXPECT_FALSE(FForm->IsLocked());
        EXPECT_EQ(Step(), "Escolha o recurso");
    }
    EXPECT_EQ(FServer.RequestCount(), requests);

    Tap(at, now + 1200);
    EXPECT_TRUE(FForm->IsLocked());
    UnlockAt(now + 1200 + 2 * AnswerDelayMs);
    EXPECT_EQ(Step(), "Operações disponíveis");
    EXPECT_EQ(DataSet("cdsSelectedJobResource").FieldByName("Name").AsString(), "Torno CNC 01");
}

// The same holds for every control that the next step puts where the tapped
// one stood, however it is worked: a double tap or Return on a card, the
// list's refresh button, and the person button of the title bar.
TEST_F(AManagerOnTheDemoServer, NoControlActsOnATapSoonAfterTheWindowShowsTheNextStep)
{
    auto* employees = Find<QAbstractItemView>("grdEmployeeDBLayoutView");
    auto* jobResources = Find<QAbstractItemView>("grdJobResourceDBLayoutView");
    const QPoint forward = CentreOf(Find<QPushButton>("btSelectJobResourceNext"));
    const QPoint firstCard = employees->viewport()->mapTo(
        FForm.get(), employees->visualRect(employees->currentIndex()).center());
    struct TCase
    {
        const char* Name;
        // Moves on from the operators at AAtMs.
        std::function<void(qint64 AAtMs)> MoveOn;
        // The same gesture, or another, at AAtMs on the step it opened.
        std::function<void(qint64 AAtMs)> Again;
    } cases[] = {
        {"a double tap on a card, then on the card in its place",
         [&](qint64 A) { DoubleTap(firstCard, A); }, [&](qint64 A) { DoubleTap(firstCard, A); }},
        {"Return on the cards", [&](qint64 A) { KeyReturn(employees, A); },
         [&](qint64 A) { KeyReturn(jobResources, A); }},
        {"the list's refresh button, where the operators' stood",
         [&](qint64 A) { Tap(forward, A); },
         [&](qint64 A) {
             const QWidget* refresh =
                 Find<TDataSetGrid>("grdJobResource")->Navigator()->RefreshButton();
             Tap(CentreOf(refresh), A);
         }},
        {"the person button", [&](qint64 A) { Tap(forward, A); },
         [&](qint64 A) { Tap(CentreOf(Find<QWidget>("btCurrentEmployee")), A); }},
    };
    qint64 now = 5000;
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        test.MoveOn(now);
        now += 2 * AnswerDelayMs;
        UnlockAt(now);
        ASSERT_EQ(Step(), "Escolha o recurso");
        const qsizetype requests = FServer.RequestCount();

        test.Again(now + 300);
        EXPECT_FALSE(FForm->IsLocked());
        EXPECT_EQ(Step(), "Escolha o recurso");
        EXPECT_EQ(FServer.RequestCount(), requests);
        EXPECT_FALSE(Find<TCalloutPopup>("CurrentEmployeePopup")->IsShown());

        // Back to the operators, the first one current.
        now += 2000;
        FClock->SetMs(now);
        Action("acSelectEmployee").Execute();
        UnlockAt(now + 2 * AnswerDelayMs);
        ASSERT_EQ(Step(), "Escolha o operador");
        now += 2000;
    }
}

TEST_F(MainFormActions, CancellingTheDowntimeReasonStartsNothing)
{
    OpenOnOperations({Operation(1, "op-a", "Idle")});
    FServer.Answer("GET", "/dtos/tjobdowntimedto",
                   TFakeAnswer::Json(R"([{"Id":4,"Slug":"inspecao","Title":"Inspeção"}])"));
    const qsizetype before = FServer.RequestCount();
    WhenModalShows<TJobDowntimeDialogForm>([](TJobDowntimeDialogForm& ADialog) {
        WaitFor([&ADialog] { return !ADialog.IsLocked(); });
        ADialog.btCancel()->click();
    });
    Action("acStartDowntime").Execute();
    EXPECT_EQ(FServer.RequestCount() - before, 1); // the reasons only
    EXPECT_FALSE(FForm->IsLocked());
    EXPECT_EQ(ShownSnackbar(), QString());
}

// "Recursos..." links job resources to the chosen operator: OK reloads the
// list without asking to link again, cancel reloads nothing.
TEST_F(MainFormActions, TheLinkDialogReloadsTheJobResourcesOnlyAfterOk)
{
    const QString links = "/employees/jobresources/logged";
    FServer.Answer("GET", links,
                   TFakeAnswer::Json(R"([{"Id":12,"Name":"Torno CNC 01","MainJobTypeId":1,)"
                                     R"("MainJobTypeName":"Torneamento","Selected":true}])"));
    FServer.Answer("PUT", links, TFakeAnswer::Json("", 204));
    LogIn(7, false);
    Open();
    ASSERT_EQ(CurrentStepGroup(), "LayoutGroupJobResource");
    // The operator's links are gone meanwhile: no question after this reload.
    FServer.Answer("GET", "/timesheets/jobresources/7", List({}));

    const qsizetype before = FServer.RequestCount();
    WhenModalShows<TEmployeeJobResourceSelectDialog>([](TEmployeeJobResourceSelectDialog& A) {
        WaitFor([&A] { return !A.IsLocked(); });
        A.btCancel()->click();
    });
    Action("acJobResources").Execute();
    EXPECT_EQ(RequestedPaths().mid(before), QStringList({links}));

    WhenModalShows<TEmployeeJobResourceSelectDialog>([](TEmployeeJobResourceSelectDialog& A) {
        WaitFor([&A] { return !A.IsLocked(); });
        A.btOk()->click();
    });
    Action("acJobResources").Execute();
    WaitIdle();
    EXPECT_EQ(RequestedPaths().mid(before),
              QStringList({links, links, links, "/timesheets/jobresources/7"}));
    EXPECT_EQ(FServer.Requests()[before + 2].Method, "PUT");
    EXPECT_TRUE(FDialogs->Presenter().Shown().isEmpty());
}

// The person button opens the logged-in employee's card under it and closes
// it again; the card follows a new login by itself.
TEST_F(MainFormActions, ThePersonButtonTogglesTheLoggedInEmployeesCard)
{
    LogIn(7, false);
    Open();
    FForm->show();
    auto* popup = Find<TCalloutPopup>("CurrentEmployeePopup");
    EXPECT_FALSE(popup->IsShown());
    Action("acCurrentEmployee").Execute();
    ASSERT_TRUE(popup->IsShown());
    auto* card = popup->findChild<TBaseProfileFrame*>();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isVisible());
    const auto* name = popup->findChild<QLabel*>("lbFullName");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "Lia Costa");
    auto* button = Find<QWidget>("btCurrentEmployee");
    const QPoint buttonCorner = button->mapToGlobal(QPoint(button->width(), button->height()));
    // Right-aligned with the button, unless the screen ends first.
    const int screenEnd = button->screen()->availableGeometry().right() + 1;
    EXPECT_EQ(popup->geometry().right() + 1, std::min(buttonCorner.x(), screenEnd));
    EXPECT_GE(popup->geometry().top(), buttonCorner.y());

    Action("acCurrentEmployee").Execute();
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(MainFormActions, ALogoutAnsweredNoChangesNothing)
{
    OpenOnOperations({Operation(1, "op-a", "Idle")});
    FForm->show();
    FDialogs->Presenter().AnswerWith("&Não");
    Find<QAbstractButton>("btLogout")->click();
    ASSERT_EQ(FDialogs->Presenter().Shown().size(), 1);
    EXPECT_EQ(FDialogs->Presenter().Shown()[0].Content, "Deseja realmente realizar o logout?");
    EXPECT_EQ(FDialogs->Presenter().Shown()[0].Kind, TDialogsKindEnum::Question);
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(CurrentStepGroup(), "LayoutGroupProdOrdItemOperation");
}
