/*
 * Tests how the logged-in employee is fetched and shown. UpdateGlobalData asks the fake server for
 * /employees/me with the login's bearer token, publishes the result through the employee observer,
 * and only then runs its callback. Refusals and failures end in an error dialog and leave the held
 * employee as it was. Profile cards built with TBaseFrame listen to that observer, follow each
 * change of employee and empty themselves when it is cleared. The fixture builds the services in
 * start-up order, and each test drives them through the fake server, the fake dialogs and Publish.
 */
#include "app/Business.EmployeeProfile.h"
#include "app/Handlers.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/RestClientFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/frontend/Frontend.Msgs.h"
#include "ui/platform/Platform.DataControls.h"
#include "ui/platform/Platform.ElidedLabel.h"
#include "ui/platform/Platform.LinkLabel.h"

#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The first six bytes of the PNG signature; an avatar that starts with them is the picture the
// observer puts in when the server sends none.
const QByteArray PngStart("\x89PNG\r\n", 6);

// One employee as /employees/me answers it.
QByteArray EmployeeJson(const QString& AUsername, bool AExecutesTimeSheet,
                        bool AManagesTimeSheet = false, const QString& AAvatar = QString())
{
    // %1 fills the slug, e-mail, username and first name, so EmployeeJson("ana", true) yields
    // FirstName "ana" and LastName "Souza", the "ana Souza" a card shows; the default empty
    // AAvatar sends "Avatar":"", meaning no picture.
    return QStringLiteral(R"({"Id":7,"Slug":"%1","Email":"%1@fabora.example","Username":"%1",)"
                          R"("FirstName":"%1","LastName":"Souza","Avatar":"%2",)"
                          R"("ManagesTimeSheet":%3,"ExecutesTimeSheet":%4})")
        .arg(AUsername, AAvatar, AManagesTimeSheet ? "true" : "false",
             AExecutesTimeSheet ? "true" : "false")
        .toUtf8();
}

class TRecordingListener final : public IEmployeeGlobalDataListener
{
public:
    void GlobalDataChanged(TEmployeeDto* AData) override
    {
        // A null employee is recorded as "none", as happens when the listener is added before
        // anyone has been published.
        Seen << (AData ? AData->Username() : QStringLiteral("none"));
    }
    QStringList Seen;
};

// The services as start-up builds them (the global exception handler for
// tasks), requests going to a fake server with a login's token, dialogs
// answered by a fake, and the employee observer of the run.
class EmployeeProfile : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Tasks hand their exceptions to TExceptionHandler, as at start-up; the error dialogs the
        // failure tests expect come from there.
        TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
        QFile settings(TAppUtils::CfgFileName);
        // Opening for writing creates the settings file, which TearDown removes.
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        ConnectRestClientTo(FServer);
        // Every request then carries this token; the first test checks that it arrives as "Bearer
        // tok-7".
        TRestClient::SetAuthToken("tok-7");
        // The fake dialogs and the observer come last, and TearDown drops them first, before tasks
        // and the REST client are released.
        FDialogs.emplace();
        FGlobalData.emplace();
    }
    void TearDown() override
    {
        FGlobalData.reset();
        FDialogs.reset();
        TAsyncContainerSingleton::ReleaseInstance();
        TRestClientContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        ScreenFixture::TearDown();
    }

    // Runs UpdateGlobalData to its end: the callback or a dialog.
    bool Update()
    {
        // Returns true only if the callback ran; a dialog beyond those already shown ends the wait
        // as a failure, e.g. with one dialog shown before the call, the wait stops at the second.
        bool succeeded = false;
        const qsizetype dialogs = Shown().size();
        TEmployeeProfileUtils::UpdateGlobalData([&] { succeeded = true; });
        EXPECT_TRUE(WaitFor([&] { return succeeded || Shown().size() > dialogs; }));
        return succeeded;
    }

    // Publishes an employee as a login would, without the server; only the username and first name
    // are set.
    void Publish(const QString& AUsername)
    {
        TEmployeeDto employee;
        employee.SetUsername(AUsername);
        employee.SetFirstName(AUsername);
        EmployeeGlobalData()->SetData(&employee);
    }

    const QList<TShownDialog>& Shown() { return FDialogs->Presenter().Shown(); }

    TFakeServer FServer;
    std::optional<TFakeDialogsScope> FDialogs;
    std::optional<TEmployeeGlobalDataScope> FGlobalData;
};

} // namespace

TEST_F(EmployeeProfile, AnEmployeeWhoRecordsTimeIsPublishedBeforeTheCallbackRuns)
{
    FServer.Answer("GET", "/employees/me", TFakeAnswer::Json(EmployeeJson("ana", true)));
    TRecordingListener listener;
    EmployeeGlobalData()->AddListener(listener);
    QString publishedWhenCalledBack;

    TEmployeeProfileUtils::UpdateGlobalData(
        [&] { publishedWhenCalledBack = EmployeeGlobalData()->Data()->Username(); });
    ASSERT_TRUE(WaitFor([&] { return !publishedWhenCalledBack.isEmpty(); }));

    EXPECT_EQ(publishedWhenCalledBack, "ana");
    EXPECT_EQ(listener.Seen, QStringList({"none", "ana"}));
    EXPECT_EQ(FServer.LastRequest().Path, "/employees/me");
    EXPECT_EQ(FServer.LastRequest().Header("Authorization"), "Bearer tok-7");
    // No picture on the server: the held copy has the empty employee's.
    EXPECT_TRUE(EmployeeGlobalData()->Data()->Avatar().startsWith(PngStart));
    EXPECT_TRUE(Shown().isEmpty());
    EmployeeGlobalData()->RemoveListener(listener);

    // Without a callback it publishes all the same.
    FServer.Answer("GET", "/employees/me", TFakeAnswer::Json(EmployeeJson("bruno", true)));
    TEmployeeProfileUtils::UpdateGlobalData();
    EXPECT_TRUE(WaitFor([] { return EmployeeGlobalData()->Data()->Username() == "bruno"; }));
}

TEST_F(EmployeeProfile, ARefusedOrFailedFetchShowsWhyAndKeepsWhatWasHeld)
{
    const struct
    {
        const char* Name;
        TFakeAnswer Answer;
        QString Content;
    } cases[] = {
        {.Name = "manages but does not record time",
         .Answer = TFakeAnswer::Json(EmployeeJson("elisa", false, true)),
         .Content = TEmployeeProfileUtils::NotAllowedToRecordTimeMessage()},
        {.Name = "server error",
         .Answer = TFakeAnswer::Error(409, {"EBusinessException",
                                            "Employee 7 is inactive",
                                            {{"EM003", "O colaborador está inativo."}},
                                            "req-1"}),
         .Content = "O colaborador está inativo."},
        {.Name = "answer that is no employee",
         .Answer = TFakeAnswer::Json("[1,2]"),
         .Content = TFrontendMsgs::UnexpectedError()},
    };
    // Held before the cases, so each can check that a failed update leaves "bruno" in place.
    Publish("bruno");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FServer.Answer("GET", "/employees/me", c.Answer);
        // Update returns false because a dialog, not the callback, ended the run.
        EXPECT_FALSE(Update());
        ASSERT_FALSE(Shown().isEmpty());
        EXPECT_EQ(Shown().last().Kind, TDialogsKindEnum::Error);
        EXPECT_TRUE(Shown().last().Content.contains(c.Content))
            << Shown().last().Content.toStdString();
        EXPECT_EQ(EmployeeGlobalData()->Data()->Username(), "bruno");
    }
    // Shown().first() belongs to the first case, the employee who manages but does not record
    // time.
    EXPECT_EQ(Shown().first().Details, ""); // the refusal carries no details
}

TEST_F(EmployeeProfile, TheCardFollowsTheLoggedInEmployee)
{
    QFrame panel;
    // Built before any login with an empty TProc, so the card starts from an observer that holds
    // nothing.
    auto* early = TBaseFrame::New<TEmployeeProfileMainFrame>(&panel, TProc());
    EXPECT_TRUE(early->cdsProfile()->IsEmpty()); // nobody has logged in yet
    EXPECT_FALSE(early->lbProfile()->isVisibleTo(&panel));
    EXPECT_FALSE(early->lbProfile()->isEnabled());

    FServer.Answer("GET", "/employees/me", TFakeAnswer::Json(EmployeeJson("ana", true)));
    ASSERT_TRUE(Update());
    EXPECT_EQ(early->lbFullName()->FullText(), "ana Souza");
    EXPECT_EQ(early->lbEmail()->FullText(), "ana@fabora.example");
    EXPECT_EQ(early->lbUsername()->FullText(), "ana");
    // The empty employee's picture, as the observer holds it.
    EXPECT_EQ(early->cdsProfileAvatar().AsBytes(), EmployeeGlobalData()->Data()->Avatar());
    EXPECT_FALSE(early->imAvatar()->Picture().isNull());

    // A card made after the login shows the employee at once.
    QFrame other;
    auto* late = TBaseFrame::New<TEmployeeProfileMainFrame>(&other, TProc());
    EXPECT_EQ(late->lbUsername()->FullText(), "ana");

    // Logout and a login as someone else: the same cards, the new employee, one row.
    Publish("carla");
    // RecordCount stays 1: each change replaces the card's row instead of adding one.
    for (TEmployeeProfileMainFrame* card : {early, late}) {
        EXPECT_EQ(card->lbUsername()->FullText(), "carla");
        EXPECT_EQ(card->cdsProfile()->RecordCount(), 1);
    }

    // A destroyed card is not told any more; clearing empties the others.
    delete late;
    EmployeeGlobalData()->SetData(nullptr);
    EXPECT_TRUE(early->cdsProfile()->IsEmpty());
    EXPECT_EQ(early->lbUsername()->text(), "");
}

TEST_F(EmployeeProfile, TheCardsLogoutRunsItsCallbackAndItMayOutliveTheObserver)
{
    int loggedOut = 0;
    auto panel = std::make_unique<QFrame>();
    // loggedOut is read right after click, so the button runs the callback at once, not through a
    // task.
    auto* card = TBaseFrame::New<TEmployeeProfileMainFrame>(panel.get(), [&] { ++loggedOut; });
    card->btLogout()->click();
    EXPECT_EQ(loggedOut, 1);

    // At the end of the run the observer goes before the windows.
    FGlobalData.reset();
    // Deleting the panel deletes the card with it, after the observer is gone; the test passes
    // only if that teardown needs no observer.
    panel.reset();
}
