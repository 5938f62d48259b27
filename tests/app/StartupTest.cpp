#include "app/FaboraWin.Main.h"
#include "app/FaboraWin.Startup.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.Exception.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Msgs.h"
#include "ui/platform/Platform.Application.h"
#include "ui/skin/Nx.Skin.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

class EStepFailed : public Exception
{
public:
    using Exception::Exception;
};

namespace {

// A start-up whose steps are recorded, and one of which may fail.
class TRecordingStartup final : public TFaboraWinStartup
{
public:
    QStringList Steps;
    QString FailIn;

private:
    bool Step(const QString& AName)
    {
        Steps << AName;
        if (AName == FailIn)
            throw EStepFailed("Could not unpack the files");
        return true;
    }
    void LoadConfig() override { Step("LoadConfig"); }
    bool SetupAsync() override { return Step("SetupAsync"); }
    bool SetupSkin() override { return Step("SetupSkin"); }
    bool SetupDialogs() override { return Step("SetupDialogs"); }
    bool SetupDependencies() override { return Step("SetupDependencies"); }
    bool SetupRestClient() override { return Step("SetupRestClient"); }
    bool ExecuteLogin() override
    {
        return Step("ExecuteLogin") && TFaboraWinStartup::ExecuteLogin();
    }
    bool ExecuteUpgrade() override { return Step("ExecuteUpgrade"); }
};

} // namespace

TEST(Startup, FindCmdLineSwitch)
{
    struct TCase
    {
        QStringList Args;
        bool Found;
    } cases[] = {
        {{"-noupgrade"}, true},
        {{"/NoUpgrade"}, true},
        {{"x", "-NOUPGRADE"}, true},
        {{"--noupgrade"}, false},
        {{"noupgrade"}, false},
        {{"-noupgrades"}, false},
        {{}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindCmdLineSwitch(c.Args, "noupgrade"), c.Found)
            << c.Args.join(' ').toStdString();
}

TEST(Startup, StepsRunInOrderAndStopWhenLoginIsNotDone)
{
    TRecordingStartup startup;
    EXPECT_FALSE(startup.Start());
    EXPECT_EQ(startup.Steps, QStringList({"LoadConfig", "SetupAsync", "SetupSkin", "SetupDialogs",
                                          "SetupDependencies", "SetupRestClient", "ExecuteLogin"}));
}

TEST(Startup, MainRoutineSetsTheTitleAndEndsWithZero)
{
    TRecordingStartup startup;
    EXPECT_EQ(RunGuarded([&] { return RunMainRoutine(*TApplication::Instance(), startup); }), 0);
    EXPECT_EQ(TApplication::Instance()->Title(), "Fabora Hour");
}

TEST(Startup, ExceptionEscapingStartupIsFatal)
{
    TRecordingStartup startup;
    startup.FailIn = "SetupDependencies";
    testing::internal::CaptureStderr();
    const int exitCode =
        RunGuarded([&] { return RunMainRoutine(*TApplication::Instance(), startup); });
    const QString shown = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(startup.Steps.last(), "SetupDependencies");
    EXPECT_TRUE(shown.startsWith("Exception EStepFailed in module FaboraWin at "))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".\r\nCould not unpack the files.\r\n")) << shown.toStdString();
}

TEST(Startup, FatalErrorTextAddsAFullStopOnlyWhenMissing)
{
    const Exception withStop("Done.");
    const Exception empty("");
    EXPECT_EQ(FatalErrorText(withStop, "FaboraWin", nullptr),
              "Exception Exception in module FaboraWin at 0000000000000000.\r\nDone.\r\n");
    EXPECT_EQ(FatalErrorText(empty, "FaboraWin", nullptr),
              "Exception Exception in module FaboraWin at 0000000000000000.\r\n\r\n");
}

TEST(Application, ExceptionInAnEventHandlerReachesTheExceptionEvent)
{
    struct TThrower : QObject
    {
        bool event(QEvent*) override { throw EStepFailed("boom"); }
    } thrower;
    QString seen;
    TApplication::Instance()->SetOnException([&](QObject* ASender, const std::exception& E) {
        seen = ExceptionClassName(E) + ":" + ExceptionMessage(E);
        EXPECT_EQ(ASender, &thrower);
    });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    TApplication::Instance()->SetOnException(nullptr);
    EXPECT_EQ(seen, "EStepFailed:boom");
}

namespace {

// The real start-up, as far as it goes without a login window; every test
// leaves no service, exception event or settings file behind.
class StartupServices : public testing::Test
{
protected:
    void TearDown() override
    {
        TApplication::Instance()->SetOnException(nullptr);
        TAsyncContainerSingleton::ReleaseInstance();
        TDialogsContainerSingleton::ReleaseInstance();
        TRestClientContainerSingleton::ReleaseInstance();
        TSkinContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
    }
};

} // namespace

TEST_F(StartupServices, EveryServiceReportsToTheHandlers)
{
    EXPECT_EQ(RunMainRoutine(*TApplication::Instance(), *TFaboraWinStartup::New()), 0);

    const auto config = TRestClient::GetRestClientConfig();
    EXPECT_EQ(config->GetProtocol(), THttpProtocolEnum::Https);
    EXPECT_FALSE(config->GetServer().isEmpty());
    EXPECT_EQ(config->GetPort(), 443);
    EXPECT_TRUE(config->GetSubDomain().isEmpty());
    EXPECT_EQ(TSkin::GetCurrentSkin(), TSkinNameEnum::White);
    EXPECT_EQ(TSkinContainerSingleton::Instance()->GetCurrentPallete(), TSkinPaletteEnum::Forest);

    TFakeDialogsScope dialogs;
    const auto& shown = dialogs.Presenter().Shown();

    // A window's event handler.
    struct TThrower : QObject
    {
        bool event(QEvent*) override { throw std::logic_error("bad state"); }
    } thrower;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].Caption, "Fabora Hour");
    EXPECT_EQ(shown[0].Content, TFrontendMsgs::UnexpectedError());
    EXPECT_EQ(shown[0].Details, "bad state");

    // A task's work.
    TAsync::New()->SetOnExecute([] { throw EDialogException("Falhou."); }).Execute();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown[1].Content, "Falhou.");

    // The dialogs container's callback.
    TDialogsContainerSingleton::Instance()->GetOnExceptionHandle()(EDialogException("Outra."));
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2].Content, "Outra.");

    // Requests: the running configuration pointed at a fake server through a
    // settings file (no sub-domain).
    TFakeServer server;
    server.Answer("GET", "/employees/me",
                  TFakeAnswer::Error(409, {"EBusinessException", "Not allowed", {}, "r-9"}));
    QFile(TAppUtils::CfgFileName).open(QIODevice::WriteOnly);
    config->SetProtocol(THttpProtocolEnum::Http).SetServer("127.0.0.1").SetPort(server.Port());
    EXPECT_THROW(TRestClient::New()->Resource("/employees/me").Get(), ERestClientRequestException);
    EXPECT_EQ(server.LastRequest().Header("User-Agent"), TAppUtils::AppName);
}
