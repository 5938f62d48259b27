/*
 * Tests the application's start-up: the order of its steps and where they stop, how the main
 * routine reports an exception that escapes start-up (on stderr and with exit code 1), how the
 * exception event and each service's exception handler end in a dialog, how the settings file
 * picks the server, and how the login window's result decides whether the upgrade check runs.
 * TAnsweringStartupForm is a start-up window that closes itself with the answer a test sets
 * through TStartupFormAnswer, and TRecordingStartup overrides every step to record its name. The
 * StartupServices fixture releases each singleton container and deletes the settings and
 * credentials files after each test.
 */
#include "app/Business.System.StartupForm.h"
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
#include "ui/frontend/Frontend.Consts.h"
#include "ui/frontend/Frontend.Msgs.h"
#include "ui/platform/Platform.Application.h"
#include "ui/skin/Nx.Skin.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

// A distinct exception class lets the tests check that the reported class name is that of the
// thrown type.
class EStepFailed : public Exception
{
public:
    using Exception::Exception;
};

namespace {

// A start-up window that, once shown, closes with the result the test chose,
// as a user would; it remembers the last one shown.
class TAnsweringStartupForm final : public TBaseStartupForm
{
    Q_OBJECT

public:
    // Q_INVOKABLE lets the start-up create the form from its staticMetaObject, which is what
    // NewStartup and TRecordingStartup pass in.
    Q_INVOKABLE explicit TAnsweringStartupForm(QWidget* AParent = nullptr)
        : TBaseStartupForm(AParent)
    {}

    // Static so that an answer set before Start reaches the form the start-up creates;
    // TStartupFormAnswer's destructor resets it to Rejected.
    static inline int Answer = QDialog::Rejected;
    // QPointer becomes null when the form is deleted, which lets a test check that the start-up
    // freed the form once it closed.
    static inline QPointer<TAnsweringStartupForm> LastShown;

protected:
    // A successful login closes the form as accepted.
    void DoOnLoginSuccess() override { accept(); }
    void showEvent(QShowEvent* AEvent) override
    {
        TBaseStartupForm::showEvent(AEvent);
        LastShown = this;
        // Queued with zero delay, so the form closes from the event loop after showing has
        // finished rather than inside showEvent.
        QTimer::singleShot(0, this, [this] { done(Answer); });
    }
};

// The answer given for the duration of one test.
class TStartupFormAnswer final
{
public:
    // Sets the shared answer for its lifetime and restores Rejected on destruction, so one test's
    // answer cannot reach a later test's form.
    explicit TStartupFormAnswer(int AAnswer) { TAnsweringStartupForm::Answer = AAnswer; }
    ~TStartupFormAnswer() { TAnsweringStartupForm::Answer = QDialog::Rejected; }
};

// Builds the real start-up with the answering form and the Forest palette, which the skin check in
// EveryServiceReportsToTheHandlers expects.
std::shared_ptr<IFaboraWinStartup> NewStartup()
{
    return TFaboraWinStartup::New(&TAnsweringStartupForm::staticMetaObject,
                                  TSkinPaletteEnum::Forest);
}

// A start-up whose steps are recorded, and one of which may fail.
class TRecordingStartup final : public TFaboraWinStartup
{
public:
    TRecordingStartup()
        : TFaboraWinStartup(&TAnsweringStartupForm::staticMetaObject, TSkinPaletteEnum::Forest)
    {}

    QStringList Steps;
    QString FailIn;
    bool LoginDone = false;

private:
    // Records the name before deciding whether to throw, so the failing step is always the last
    // entry in Steps; otherwise it reports success and the sequence goes on.
    bool Step(const QString& AName)
    {
        Steps << AName;
        if (AName == FailIn)
            throw EStepFailed("Could not unpack the files");
        return true;
    }
    // LoadConfig returns nothing, so it can stop start-up only by throwing.
    void LoadConfig() override { Step("LoadConfig"); }
    bool SetupAsync() override { return Step("SetupAsync"); }
    bool SetupSkin() override { return Step("SetupSkin"); }
    bool SetupDialogs() override { return Step("SetupDialogs"); }
    bool SetupDependencies() override { return Step("SetupDependencies"); }
    bool SetupRestClient() override { return Step("SetupRestClient"); }
    // Login succeeds only when the test sets LoginDone, which decides whether ExecuteUpgrade is
    // reached.
    bool ExecuteLogin() override { return Step("ExecuteLogin") && LoginDone; }
    bool ExecuteUpgrade() override { return Step("ExecuteUpgrade"); }
};

} // namespace

TEST(Startup, FindCmdLineSwitch)
{
    // The switch counts only as a whole argument after a single '-' or '/', in any letter case: a
    // double dash, no prefix or extra trailing letters do not match, and an empty list finds
    // nothing.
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
    // Start returns false when login is not done, having run every step up to ExecuteLogin and
    // none after it.
    EXPECT_FALSE(startup.Start());
    EXPECT_EQ(startup.Steps, QStringList({"LoadConfig", "SetupAsync", "SetupSkin", "SetupDialogs",
                                          "SetupDependencies", "SetupRestClient", "ExecuteLogin"}));
}

TEST(Startup, StepsRunOnToTheUpgradeAfterALogin)
{
    TRecordingStartup startup;
    startup.LoginDone = true;
    EXPECT_TRUE(startup.Start());
    EXPECT_EQ(startup.Steps.last(), "ExecuteUpgrade");
}

TEST(Startup, MainRoutineSetsTheTitleAndEndsWithZero)
{
    TRecordingStartup startup;
    // Zero is expected even though login never succeeds here, so a declined login is not an error
    // for the main routine.
    EXPECT_EQ(RunGuarded([&] { return RunMainRoutine(*TApplication::Instance(), startup); }), 0);
    EXPECT_EQ(TApplication::Instance()->Title(), "Fabora Hour");
}

TEST(Startup, ExceptionEscapingStartupIsFatal)
{
    TRecordingStartup startup;
    startup.FailIn = "SetupDependencies";
    // stderr is captured because the fatal error text goes there: it starts with the thrown class
    // name and ends with the message, a full stop and CRLF.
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
    // With a null address the location prints as sixteen zeros; a message already ending in a full
    // stop gets no second one, and an empty message stays empty, leaving a blank line.
    EXPECT_EQ(FatalErrorText(withStop, "FaboraWin", nullptr),
              "Exception Exception in module FaboraWin at 0000000000000000.\r\nDone.\r\n");
    EXPECT_EQ(FatalErrorText(empty, "FaboraWin", nullptr),
              "Exception Exception in module FaboraWin at 0000000000000000.\r\n\r\n");
}

TEST(Application, ExceptionInAnEventHandlerReachesTheExceptionEvent)
{
    struct TThrower : QObject
    {
        // Throwing from event sends the exception out through sendEvent, and the handler receives
        // the object that threw it.
        bool event(QEvent*) override { throw EStepFailed("boom"); }
    } thrower;
    QString seen;
    TApplication::Instance()->SetOnException([&](QObject* ASender, const std::exception& E) {
        seen = ExceptionClassName(E) + ":" + ExceptionMessage(E);
        EXPECT_EQ(ASender, &thrower);
    });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    // Cleared because the lambda captures locals by reference and must not be called after the
    // test returns.
    TApplication::Instance()->SetOnException(nullptr);
    EXPECT_EQ(seen, "EStepFailed:boom");
}

namespace {

// The real start-up, as far as it goes without a login window; every test
// leaves no service, exception event or settings file behind.
class StartupServices : public testing::Test
{
protected:
    // Also called by hand at the end of each loop pass in the tests below, so every case starts
    // without services, an exception handler or settings files.
    void TearDown() override
    {
        TApplication::Instance()->SetOnException(nullptr);
        TAsyncContainerSingleton::ReleaseInstance();
        TDialogsContainerSingleton::ReleaseInstance();
        TRestClientContainerSingleton::ReleaseInstance();
        TSkinContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        QFile::remove(TAppUtils::CredentialsFileName);
    }
};

} // namespace

TEST_F(StartupServices, EveryServiceReportsToTheHandlers)
{
    // Returns 0 because the answering form rejects by default, so no login happens.
    EXPECT_EQ(RunMainRoutine(*TApplication::Instance(), *NewStartup()), 0);

    // With no settings file the defaults are HTTPS on port 443, with a non-empty server and no
    // sub-domain.
    const auto config = TRestClient::GetRestClientConfig();
    EXPECT_EQ(config->GetProtocol(), THttpProtocolEnum::Https);
    EXPECT_FALSE(config->GetServer().isEmpty());
    EXPECT_EQ(config->GetPort(), 443);
    EXPECT_TRUE(config->GetSubDomain().isEmpty());
    EXPECT_EQ(TSkin::GetCurrentSkin(), TSkinNameEnum::White);
    EXPECT_EQ(TSkinContainerSingleton::Instance()->GetCurrentPallete(), TSkinPaletteEnum::Forest);

    // From here, dialogs are recorded rather than displayed, in the order they were shown.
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
    // A plain std::exception is shown with the generic unexpected-error text and its message as
    // the details.
    EXPECT_EQ(shown[0].Content, TFrontendMsgs::UnexpectedError());
    EXPECT_EQ(shown[0].Details, "bad state");

    // A task's work.
    TAsync::New()->SetOnExecute([] { throw EDialogException("Falhou."); }).Execute();
    ASSERT_TRUE(WaitFor([&] { return shown.size() == 2; }));
    // An EDialogException's message becomes the content itself.
    EXPECT_EQ(shown[1].Content, "Falhou.");

    // The dialogs container's callback.
    TDialogsContainerSingleton::Instance()->GetOnExceptionHandle()(EDialogException("Outra."));
    // The container's callback reports at once, so the size is checked without waiting.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2].Content, "Outra.");

    // Requests: the running configuration pointed at a fake server through a
    // settings file (no sub-domain).
    TFakeServer server;
    server.Answer("GET", "/employees/me",
                  TFakeAnswer::Error(409, {"EBusinessException", "Not allowed", {}, "r-9"}));
    QFile(TAppUtils::CfgFileName).open(QIODevice::WriteOnly);
    // The configuration object is shared, so changing its fields in place sends later requests to
    // the fake server without another start-up.
    config->SetProtocol(THttpProtocolEnum::Http).SetServer("127.0.0.1").SetPort(server.Port());
    // The 409 reply with an error body is raised as a request exception, and the recorded header
    // shows that the application name is sent as the User-Agent.
    EXPECT_THROW(TRestClient::New()->Resource("/employees/me").Get(), ERestClientRequestException);
    EXPECT_EQ(server.LastRequest().Header("User-Agent"), TAppUtils::AppName);
}

// A per-user data folder that cannot be created ends the program before any
// step of start-up with the error box, never silently. Tests run as root,
// whom permissions do not stop: a file stands where a folder should be.
TEST_F(StartupServices, ADataFolderThatCannotBeCreatedIsShownAndEndsTheProgram)
{
    QTemporaryDir dir;
    // An empty file named share means share/data can never be created as a directory.
    QFile blocker(dir.filePath("share"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // On scope exit, restores the environment variable and re-initialises the application paths
    // from the saved executable path, even when an assertion returns early.
    struct TDataHomeScope
    {
        const QString ExePath = TAppUtils::ExePath;
        const QByteArray DataHome = qgetenv("XDG_DATA_HOME");
        ~TDataHomeScope()
        {
            qputenv("XDG_DATA_HOME", DataHome);
            TAppUtils::Initialize(ExePath);
        }
    } restore;
    qputenv("XDG_DATA_HOME", dir.filePath("share/data").toUtf8());
    // Built here because the failure comes before any start-up step, including SetupDialogs, runs.
    TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), nullptr);
    TFakeDialogsScope dialogs;
    TRecordingStartup startup;

    testing::internal::CaptureStderr();
    const int exitCode =
        RunGuarded([&] { return RunProgram(*TApplication::Instance(), restore.ExePath, startup); });
    const QString written = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_EQ(exitCode, 1);
    // No step ran, so the failure happens in RunProgram before Start is reached.
    EXPECT_TRUE(startup.Steps.isEmpty());
    const QString reason = "Unable to create directory " + dir.filePath("share/data/FaboraWin");
    ASSERT_EQ(dialogs.Presenter().Shown().size(), 1);
    const TShownDialog& box = dialogs.Presenter().Shown()[0];
    EXPECT_EQ(box.Kind, TDialogsKindEnum::Error);
    EXPECT_EQ(box.Caption, "Application Error");
    EXPECT_TRUE(box.Content.startsWith("Exception Exception in module FaboraWin at "))
        << box.Content.toStdString();
    // The box ends with a plain newline before the reason, while stderr keeps CRLF.
    EXPECT_TRUE(box.Content.endsWith("\n" + reason + ".")) << box.Content.toStdString();
    EXPECT_EQ(box.Buttons, QStringList({"&Ok"}));
    EXPECT_TRUE(written.endsWith("\r\n" + reason + ".\r\n")) << written.toStdString();
}

TEST_F(StartupServices, TheSettingsFileChoosesTheServerOrEndsTheProgram)
{
    struct TCase
    {
        const char* Name;
        std::optional<QByteArray> File; // none: no settings file
        int ExitCode = 0;
        QString Error{}; // how the error box ends; empty: a JSON reading error
        THttpProtocolEnum Protocol = THttpProtocolEnum::Http;
        QString Server{};
        int Port = 0;
    };
    // Port 0 becomes the protocol's default port; a blank server or a negative port is refused
    // with a rest-client configuration error, while malformed JSON or an unknown protocol name
    // fails as a JSON deserialisation error.
    const TCase cases[] = {
        {.Name = "none",
         .File = std::nullopt,
         .ExitCode = 0,
         .Protocol = THttpProtocolEnum::Https,
         .Server = "fabora.example",
         .Port = 443},
        {.Name = "valid",
         .File = R"({"RestProtocol":"Http","RestServer":"10.0.0.5","RestPort":8080})",
         .ExitCode = 0,
         .Protocol = THttpProtocolEnum::Http,
         .Server = "10.0.0.5",
         .Port = 8080},
        {.Name = "port 0 is the protocol's own",
         .File = R"({"RestProtocol":"Https","RestServer":"mes.acme.com.br","RestPort":0})",
         .ExitCode = 0,
         .Protocol = THttpProtocolEnum::Https,
         .Server = "mes.acme.com.br",
         .Port = 443},
        {.Name = "not JSON", .File = "abc", .ExitCode = 1},
        {.Name = "not a protocol",
         .File = R"({"RestProtocol":"Ftp","RestServer":"x","RestPort":1})",
         .ExitCode = 1},
        {.Name = "empty server",
         .File = R"({"RestProtocol":"Http","RestServer":"  ","RestPort":9010})",
         .ExitCode = 1,
         .Error = "Rest client error: no server address specified.\r\n"},
        {.Name = "port -1",
         .File = R"({"RestProtocol":"Http","RestServer":"10.0.0.5","RestPort":-1})",
         .ExitCode = 1,
         .Error = "Rest client error: no port specified.\r\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removed first so that a file from an earlier pass cannot leak into the "none" case.
        QFile::remove(TAppUtils::CfgFileName);
        if (c.File) {
            QFile file(TAppUtils::CfgFileName);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.File);
        }

        testing::internal::CaptureStderr();
        const int exitCode =
            RunGuarded([] { return RunMainRoutine(*TApplication::Instance(), *NewStartup()); });
        const QString shown = QString::fromStdString(testing::internal::GetCapturedStderr());

        EXPECT_EQ(exitCode, c.ExitCode);
        if (c.ExitCode == 0) {
            // No error box (the offscreen platform may still note what it cannot do).
            EXPECT_FALSE(shown.contains("Exception")) << shown.toStdString();
            const auto config = TRestClient::GetRestClientConfig();
            EXPECT_EQ(config->GetProtocol(), c.Protocol);
            EXPECT_EQ(config->GetServer(), c.Server);
            EXPECT_EQ(config->GetPort(), c.Port);
            EXPECT_EQ(config->GetSubDomain(), "");
            // Start-up only reads the file; it never writes one.
            EXPECT_EQ(QFile::exists(TAppUtils::CfgFileName), c.File.has_value());
        } else {
            EXPECT_TRUE(shown.startsWith(c.Error.isEmpty()
                                             ? "Exception EJsonExceptionInvalidDeserialization"
                                             : "Exception ERestClientInvalidConfigException"))
                << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(c.Error)) << shown.toStdString();
            // After a failed start-up no configuration is registered, so asking for one throws.
            EXPECT_THROW(TRestClient::GetRestClientConfig(), Exception);
        }
        // Resets state between cases; the fixture calls TearDown once more after the loop.
        TearDown();
    }
}

TEST_F(StartupServices, TheLoginWindowDecidesWhetherTheTerminalOpens)
{
    struct TCase
    {
        const char* Name;
        int Answer;
        bool Opens;
        qsizetype UpgradeChecks;
    } cases[] = {
        {"closed without a login: no upgrade check", QDialog::Rejected, false, 0},
        {"closed with OK: on to the upgrade check", QDialog::Accepted, true, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeServer server;
        // A 204 reply to the upgrade check lets start-up go on without upgrading.
        TFakeAnswer noNewerVersion;
        noNewerVersion.Status = 204;
        server.Answer("POST", "/upgrader", noNewerVersion);
        QFile settings(TAppUtils::CfgFileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        // Points the settings at the fake server's port so that the upgrade request is counted
        // there.
        settings.write(
            QStringLiteral(R"({"RestProtocol":"Http","RestServer":"127.0.0.1","RestPort":%1})")
                .arg(server.Port())
                .toUtf8());
        settings.close();

        const TStartupFormAnswer answer(c.Answer);
        EXPECT_EQ(NewStartup()->Start(), c.Opens);
        // Null in both cases, so the form is freed whether it was accepted or rejected.
        EXPECT_TRUE(TAnsweringStartupForm::LastShown.isNull()); // freed once closed
        // Only an accepted window leads to the upgrade check, which is a single request.
        EXPECT_EQ(server.RequestCount(), c.UpgradeChecks);
        TearDown();
    }
}

TEST(Startup, ALoginWindowClassThatIsNoStartupWindowIsRefused)
{
    // Makes the protected ExecuteLogin public and inherits the constructors, so the step can be
    // called directly with QObject's meta-object, which describes no start-up window.
    struct TLoginOnly : TFaboraWinStartup
    {
        using TFaboraWinStartup::ExecuteLogin;
        using TFaboraWinStartup::TFaboraWinStartup;
    } startup(&QObject::staticMetaObject, TSkinPaletteEnum::Forest);
    // The wrong class is refused by an exception, not by a false return.
    EXPECT_THROW(startup.ExecuteLogin(), Exception);
}

#include "StartupTest.moc"
