/*
 * Tests the password recovery card, which sends the company and the user as parameters of a POST
 * to "/auth/recover" on a fake server and then returns to the login card. The fixture writes an
 * empty settings file, points the REST client at the fake server, builds the async runner with the
 * application's exception handler and captures message boxes in a fake dialog scope. Request fills
 * both fields, triggers the recover action and waits while the card is busy, so each test can tell
 * a sent request from a refused one. The tests cover the 180-second interval between requests, the
 * busy state, input checks, company names used as host names, failures and the link back to login.
 */
#include "app/Handlers.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/FixedClock.h"
#include "tests/support/RestClientFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/base/Base.LoginFrame.h"
#include "ui/base/Base.RecoverFrame.h"
#include "ui/platform/Platform.Edits.h"
#include "ui/platform/Platform.LinkLabel.h"
#include "ui/platform/Platform.Wait.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The information text expected after a successful request.
const QString Sent = QStringLiteral("Uma mensagem com as instruções para a redefinição de sua "
                                    "senha foi enviada para endereço informado");

// The recovery card on a window of its own, behind the application's request
// and exception handlers, talking to a fake server through a settings file.
class RecoverFrame : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Opening for writing creates an empty settings file; the host name test shows that with
        // the file present the company is not checked as a host name.
        QFile settings(TAppUtils::CfgFileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        ConnectRestClientTo(FServer);
        // Failures of async work reach the application's exception handler, which shows them
        // through the fake dialogs.
        TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
        FDialogs.emplace();
        // Default answer: an empty JSON success for every recover request.
        AnswerRecover(TFakeAnswer::Json({}));
        NewFrame();
    }

    void TearDown() override
    {
        // The frame goes first, then the dialog scope, then the async and REST singletons it used,
        // and last the settings file.
        FWindow.reset();
        FDialogs.reset();
        TAsyncContainerSingleton::ReleaseInstance();
        TRestClientContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        ScreenFixture::TearDown();
    }

    void NewFrame()
    {
        FWindow = std::make_unique<QWidget>();
        // The callback counts how often the card hands control back to the login card.
        FFrame = TBaseFrame::New<TBaseRecoverFrame>(FWindow.get(), [this] { ++FLoginActivations; });
        // Each new frame starts with a count of zero.
        FLoginActivations = 0;
    }

    void AnswerRecover(TFakeAnswer AAnswer)
    {
        FServer.Answer("POST", "/auth/recover", std::move(AAnswer));
    }

    // The recover action is hidden while a request runs, so its visibility tells whether the card
    // is busy.
    bool IsBusy() const { return !FFrame->acRecover()->isVisible(); }

    // Fills both fields and presses "Recuperar senha"; true when a request went
    // out, which is then waited for.
    bool Request(const QString& ATenantId = "acme", const QString& AUser = "ana@acme.com")
    {
        const qsizetype before = FServer.RequestCount();
        FFrame->edTenantId()->setText(ATenantId);
        FFrame->edEmailOrUsername()->setText(AUser);
        FFrame->acRecover()->trigger();
        // Not busy right after the trigger means the card refused the request before sending
        // anything.
        if (!IsBusy())
            return false;
        EXPECT_TRUE(WaitFor([this] { return !IsBusy(); }));
        // A request that went out must have reached the server exactly once.
        EXPECT_EQ(FServer.RequestCount(), before + 1);
        return true;
    }

    // Message boxes shown since the current FDialogs scope was created.
    const QList<TShownDialog>& Shown() { return FDialogs->Presenter().Shown(); }

    TFakeServer FServer;
    std::optional<TFakeDialogsScope> FDialogs;
    std::unique_ptr<QWidget> FWindow;
    TBaseRecoverFrame* FFrame = nullptr;
    int FLoginActivations = 0;
};

// Times are seconds after the first request: 180.5 is still refused and 181 is sent, and the next
// window counts from 181, so 361.9 is refused and 362 is sent, three sends in all.
TEST_F(RecoverFrame, OneRequestInAnyHundredAndEightySecondsWhetherItWorkedOrNot)
{
    struct TStep
    {
        double AtSeconds; // after the first request
        bool Sent;
    };
    const TStep steps[] = {
        {.AtSeconds = 0, .Sent = true},      {.AtSeconds = 60, .Sent = false},
        {.AtSeconds = 180, .Sent = false},   {.AtSeconds = 180.5, .Sent = false},
        {.AtSeconds = 181, .Sent = true},    {.AtSeconds = 200, .Sent = false},
        {.AtSeconds = 361.9, .Sent = false}, {.AtSeconds = 362, .Sent = true},
    };
    // Run once with successful answers and once with failing ones, so that a failure is shown to
    // start the interval too.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failing requests" : "successful requests");
        AnswerRecover(fails ? TFakeAnswer::Error(500, {"EBusinessException", "Mail is down"})
                            : TFakeAnswer::Json({}));
        // A new frame for each pass, so the first pass's interval does not carry over.
        NewFrame();
        constexpr qint64 Start = 7'654'321;
        // The manual clock replaces the monotonic clock while it lives; SetMs moves it to each
        // step's time.
        TManualMonotonicClock clock(Start);
        for (const TStep& step : steps) {
            SCOPED_TRACE(step.AtSeconds);
            clock.SetMs(Start + qint64(step.AtSeconds * 1000));
            EXPECT_EQ(Request(), step.Sent);
            // The wait notice shows only after a refused request and hides again when one is sent.
            EXPECT_EQ(FFrame->LayoutItemWait()->isHidden(), step.Sent);
        }
        EXPECT_EQ(FFrame->lbWait()->text(),
                  "Por favor aguarde 3 minutos para uma nova solicitação");
        // A refused request shows no message box: one message per request sent.
        EXPECT_EQ(Shown().size(), 3);
        for (const TShownDialog& shown : Shown())
            EXPECT_EQ(shown.Kind, fails ? TDialogsKindEnum::Error : TDialogsKindEnum::Information);
        // A new dialog scope forgets the boxes of the first pass before the second.
        FDialogs.emplace();
    }
}

TEST_F(RecoverFrame, SendsCompanyAndUserAsParametersThenReturnsToTheLoginCard)
{
    // An empty company is allowed and is sent just as it is.
    for (const QString tenantId : {"acme", ""}) {
        SCOPED_TRACE(tenantId.toStdString());
        NewFrame();
        FDialogs.emplace();
        // The gate holds the server's answer until it is released, so the busy state can be seen
        // while the request is in flight.
        auto gate = std::make_shared<TFakeGate>();
        TFakeAnswer held = TFakeAnswer::Json({});
        held.Gate = gate;
        AnswerRecover(held);
        const qsizetype before = FServer.RequestCount();

        FFrame->edTenantId()->setText(tenantId);
        FFrame->edEmailOrUsername()->setText("ana@acme.com");
        FFrame->acRecover()->trigger();

        // Busy until the answer arrives: only the spinner moves.
        ASSERT_TRUE(WaitFor([&] { return FServer.RequestCount() == before + 1; }));
        EXPECT_TRUE(FFrame->btRecover()->isHidden());
        EXPECT_FALSE(FFrame->ActivityIndicator()->isHidden());
        EXPECT_TRUE(FFrame->ActivityIndicator()->IsActive());
        EXPECT_FALSE(FFrame->edTenantId()->isEnabled());
        EXPECT_FALSE(FFrame->edEmailOrUsername()->isEnabled());
        EXPECT_FALSE(FFrame->lbLogin()->isEnabled());
        // While the request runs, the client's sub-domain is the company typed.
        EXPECT_EQ(TRestClient::GetRestClientConfig()->GetSubDomain(), tenantId);
        // Releasing the gate lets the answer arrive and the card leave its busy state.
        gate->Release();
        ASSERT_TRUE(WaitFor([this] { return !IsBusy(); }));

        const TFakeRequest request = FServer.LastRequest();
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Path, "/auth/recover");
        const QList<QPair<QString, QString>> params{{"TenantId", tenantId},
                                                    {"EmailOrUsername", "ana@acme.com"}};
        // Both values travel as request parameters in this order, with no body and no content
        // type.
        EXPECT_EQ(request.Params, params);
        EXPECT_TRUE(request.Body.isEmpty());
        EXPECT_FALSE(request.HasHeader("Content-Type"));

        // After success the fields are cleared, one information box is shown and the card hands
        // back to login once.
        EXPECT_EQ(FLoginActivations, 1);
        EXPECT_TRUE(FFrame->edTenantId()->text().isEmpty());
        EXPECT_TRUE(FFrame->edEmailOrUsername()->text().isEmpty());
        ASSERT_EQ(Shown().size(), 1);
        EXPECT_EQ(Shown()[0].Kind, TDialogsKindEnum::Information);
        EXPECT_EQ(Shown()[0].Content, Sent);
        EXPECT_FALSE(FFrame->btRecover()->isHidden());
        EXPECT_TRUE(FFrame->ActivityIndicator()->isHidden());
        EXPECT_FALSE(FFrame->ActivityIndicator()->IsActive());
        EXPECT_TRUE(FFrame->edTenantId()->isEnabled());
        EXPECT_TRUE(FFrame->lbLogin()->isEnabled());
    }
}

TEST_F(RecoverFrame, ABlankUserStopsTheRequestAndStartsNoInterval)
{
    // A fixed clock, so the final successful request shows that the refused ones started no
    // interval.
    const TManualMonotonicClock clock(1000);
    for (const QString user : {"", "   "}) {
        // Blank and all-space users are both refused before any request.
        EXPECT_FALSE(Request("", user));
        EXPECT_EQ(FFrame->edEmailOrUsername()->ErrorHint(),
                  "Necessário informar um email ou nome de usuário.");
        // The company is not required here.
        EXPECT_FALSE(FFrame->edTenantId()->HasError());
        EXPECT_TRUE(FFrame->LayoutItemWait()->isHidden());
    }
    EXPECT_EQ(FServer.RequestCount(), 0);
    // With a real user the request goes out although the company is still empty.
    EXPECT_TRUE(Request("", "ana"));
    EXPECT_FALSE(FFrame->edEmailOrUsername()->HasError());
}

TEST_F(RecoverFrame, AGivenCompanyMustDoAsAHostNameWhileNoSettingsFileExists)
{
    enum class TSettingsFile
    {
        Present,
        Absent
    };
    struct TCase
    {
        TSettingsFile Settings;
        QString TenantId;
        bool Sent;
    };
    // Without a settings file the company must be usable as a host name label: spaces inside or a
    // leading hyphen are refused, while surrounding spaces are trimmed; with a file the same "acme
    // corp" is sent.
    const TCase cases[] = {
        {.Settings = TSettingsFile::Absent, .TenantId = "acme", .Sent = true},
        {.Settings = TSettingsFile::Absent, .TenantId = " acme-2 ", .Sent = true},
        {.Settings = TSettingsFile::Absent, .TenantId = "acme corp", .Sent = false},
        {.Settings = TSettingsFile::Absent, .TenantId = "-acme", .Sent = false},
        {.Settings = TSettingsFile::Present, .TenantId = "acme corp", .Sent = true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.TenantId.toStdString());
        // Without a file the company is the sub-domain of "localhost", which
        // resolves to loopback.
        TRestClientContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        if (c.Settings == TSettingsFile::Present)
            QFile(TAppUtils::CfgFileName).open(QIODevice::WriteOnly);
        // With no file the client goes to "localhost", with the company as its sub-domain, as the
        // comment above says.
        ConnectRestClientTo(FServer,
                            c.Settings == TSettingsFile::Present ? FServer.Host() : "localhost");
        NewFrame();
        const qsizetype before = FServer.RequestCount();

        EXPECT_EQ(Request(c.TenantId), c.Sent);
        EXPECT_EQ(FServer.RequestCount(), before + (c.Sent ? 1 : 0));
        if (c.Sent) {
            // The parameter keeps the text as typed, while the sub-domain is the trimmed text.
            EXPECT_EQ(FServer.LastRequest().Param("TenantId"), c.TenantId);
            EXPECT_EQ(TRestClient::GetRestClientConfig()->GetSubDomain(), c.TenantId.trimmed());
        } else {
            // The check reuses the login card's message for an invalid company.
            EXPECT_EQ(FFrame->edTenantId()->ErrorHint(), TBaseLoginFrameMsgs::InvalidTenantId());
            // Refused by the check, not by the interval: nothing was counted.
            EXPECT_TRUE(FFrame->LayoutItemWait()->isHidden());
        }
    }
}

TEST_F(RecoverFrame, AFailedRequestIsShownAndKeepsTheCardAsItWas)
{
    // A 404 business error whose details carry a code and a readable message.
    AnswerRecover(TFakeAnswer::Error(
        404, {"EBusinessException", "No such user", {{"AU004", "Usuário não encontrado."}}}));
    EXPECT_TRUE(Request("acme", "ana"));
    // On failure the card stays as it was: no return to login and both fields unchanged.
    EXPECT_EQ(FLoginActivations, 0);
    EXPECT_EQ(FFrame->edTenantId()->text(), "acme");
    EXPECT_EQ(FFrame->edEmailOrUsername()->text(), "ana");
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_EQ(Shown()[0].Kind, TDialogsKindEnum::Error);
    // The error box must contain the readable message from the error's details.
    EXPECT_TRUE(Shown()[0].Content.contains("Usuário não encontrado."));
}

TEST_F(RecoverFrame, TheLinkReturnsToTheLoginCard)
{
    // Underlined while the mouse is over it.
    TLinkLabel* link = FFrame->lbLogin();
    // Local and window positions at (2, 2), with the matching global position, as a real mouse
    // entry would give.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->IsUnderlined());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->IsUnderlined());

    FFrame->lbLogin()->click();
    EXPECT_EQ(FLoginActivations, 1);
    EXPECT_EQ(FFrame->lbLogin()->text(), "Já possui uma senha? Clique aqui");
    // Following the link sends nothing to the server.
    EXPECT_EQ(FServer.RequestCount(), 0);
}

} // namespace
