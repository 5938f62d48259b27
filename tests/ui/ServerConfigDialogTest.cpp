/*
 * Tests the server connection dialog, which loads the protocol, address and port from the settings
 * file, tests a typed address against the server's health check, saves it and ends the program, or
 * removes the file and ends the program. The fixture rebuilds the dialog services and a REST
 * client already pointing at another server and holding a login's token, so the tests can show
 * that the dialog uses only what is typed and sends no token. Messages go to fake dialogs and the
 * program's end is only counted by a fake terminate scope. RunTest starts a test and waits until
 * the dialog unlocks and has shown a message, which each test then inspects.
 */
#include "app/Handlers.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeDialogs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/FakeTerminate.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/base/Base.ServerConfig.DialogForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The text shown before the program ends after a save or a reset.
const QString Restart = QStringLiteral("Para que as alterações sejam aplicadas é necessário "
                                       "reiniciar a aplicação.\r\n\r\nA aplicação será encerrada "
                                       "agora.");
// The message shown when the typed server cannot be used.
const QString ConnectionError =
    QStringLiteral("Erro ao estabelecer conexão com o servidor informado!");

QByteArray ReadFile(const QString& AFileName)
{
    QFile file(AFileName);
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one read
    // the same.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& AFileName, const QByteArray& AContent)
{
    QFile file(AFileName);
    // ASSERT_TRUE in a void helper ends only this helper on failure, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AContent);
}

// The dialog as the start-up window opens it: the running connection points
// somewhere else entirely and carries a login's token; the program's end is
// only counted.
class ServerConfigDialog : public ScreenFixture
{
protected:
    // The running connection's token; the test request must not carry it.
    static constexpr const char* Token = "tok-3f9a";

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Dialog services are rebuilt with the configuration dialogs' set, so message boxes come
        // from them.
        TDialogsContainerSingleton::ReleaseInstance();
        TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), [](const std::exception& E) {
            TExceptionHandler::OnHandleException(E);
        });
        QFile::remove(TAppUtils::CfgFileName);
        const auto config = TRestClientBuilder::NewConfig();
        // The running connection points at a different server on HTTPS, so a request that reached
        // the fake server used the typed address.
        config->SetProtocol(THttpProtocolEnum::Https).SetServer("running.invalid").SetPort(443);
        TRestClientBuilder::Build(config, &TRequestHandler::OnBeforeExecute,
                                  &TRequestHandler::OnAfterExecute);
        TRestClient::SetUserAgent(TAppUtils::AppName);
        TRestClient::SetAuthToken(QString::fromLatin1(Token));
        TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
        FDialogs.emplace();
        // By default the health check answers as this product, which counts as a working server.
        AnswerProduct(TAppUtils::ProductName);
    }

    void TearDown() override
    {
        FDialogs.reset();
        TAsyncContainerSingleton::ReleaseInstance();
        TRestClientContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        ScreenFixture::TearDown();
    }

    void AnswerProduct(const QString& AProductName)
    {
        FServer.Answer("GET", "/healthcheck",
                       TFakeAnswer::Json(QStringLiteral(R"({"ProductName":"%1","Version":"1.0"})")
                                             .arg(AProductName)
                                             .toUtf8()));
    }

    std::unique_ptr<TBaseServerConfigDialogForm> Open()
    {
        // A new dialog reads the settings file as it is created, so any file must be written
        // before Open.
        return TBaseForm::New<TBaseServerConfigDialogForm>();
    }

    // Types the fake server's address into the dialog.
    static void Type(TBaseServerConfigDialogForm& ADialog, const QString& AServer, int APort)
    {
        // Index 0 is the protocol saved as "Http", as the save test shows.
        ADialog.edRestProtocol()->setCurrentIndex(0);
        ADialog.edRestServer()->setText(AServer);
        ADialog.edRestPort()->setText(QString::number(APort));
    }

    // Runs AStart (which starts a test) and waits until the test has ended.
    void RunTest(TBaseServerConfigDialogForm& ADialog, const std::function<void()>& AStart)
    {
        AStart();
        // Starting a test locks the dialog at once.
        EXPECT_TRUE(ADialog.IsLocked());
        // Ends when the dialog is unlocked and has shown a message, allowing up to 15000 ms for
        // the connection error in the no-answer test.
        ASSERT_TRUE(WaitFor([&] { return !ADialog.IsLocked() && !Shown().isEmpty(); }, 15000));
    }

    // The endpoint text the client's error details are expected to contain for the given port.
    QString UrlOf(int APort) const { return QStringLiteral("http:\\\\127.0.0.1:%1").arg(APort); }

    const QList<TShownDialog>& Shown() { return FDialogs->Presenter().Shown(); }

    TFakeServer FServer;
    std::optional<TFakeDialogsScope> FDialogs;
    // Counts the program's ends instead of ending the test process.
    TFakeTerminateScope FTerminate;
};

TEST_F(ServerConfigDialog, OpensWithTheFileOrWithHttpNoAddressAndPortZero)
{
    struct TCase
    {
        std::optional<QByteArray> File;
        QString Protocol;
        QString Server;
        QString Port;
        int ErrorsShown;
    };
    // No file gives Http, an empty address and port 0; a file that cannot be read gives the same
    // with one error shown.
    const TCase cases[] = {
        {.File = std::nullopt, .Protocol = "Http", .Server = "", .Port = "0", .ErrorsShown = 0},
        {.File = R"({"RestProtocol":"Https","RestServer":"mes.acme.com","RestPort":8443})",
         .Protocol = "Https",
         .Server = "mes.acme.com",
         .Port = "8443",
         .ErrorsShown = 0},
        {.File = "not a settings file",
         .Protocol = "Http",
         .Server = "",
         .Port = "0",
         .ErrorsShown = 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.value_or("(no file)").toStdString());
        FDialogs.emplace();
        QFile::remove(TAppUtils::CfgFileName);
        if (c.File)
            WriteFile(TAppUtils::CfgFileName, *c.File);
        const auto dialog = Open();
        EXPECT_EQ(dialog->windowTitle(), "Configurações de conexão com servidor");
        EXPECT_EQ(dialog->edRestProtocol()->currentText(), c.Protocol);
        EXPECT_EQ(dialog->edRestServer()->text(), c.Server);
        EXPECT_EQ(dialog->edRestPort()->text(), c.Port);
        EXPECT_EQ(Shown().size(), c.ErrorsShown);
    }
}

TEST_F(ServerConfigDialog, InvalidInputsAreRefusedInOrderBeforeAnyRequest)
{
    struct TCase
    {
        QString Server;
        QString Port;
        int Protocol;
        QString Message;
    };
    const QString address = "Necessário informar o endereço do servidor!";
    const QString port = "Necessário informar a porta do servidor!";
    const QString protocol = "Necessário informar o protocolo de conexão com o servidor!";
    // Checks run in order: address, then port, then protocol; protocol -1 means none is selected
    // and is reported only after address and port pass.
    const TCase cases[] = {
        {.Server = "", .Port = "0", .Protocol = -1, .Message = address},
        {.Server = "   ", .Port = "9010", .Protocol = 0, .Message = address},
        {.Server = "127.0.0.1", .Port = "0", .Protocol = -1, .Message = port},
        {.Server = "127.0.0.1", .Port = "-8080", .Protocol = 0, .Message = port},
        {.Server = "127.0.0.1", .Port = "", .Protocol = 0, .Message = port},
        {.Server = "127.0.0.1", .Port = "9010", .Protocol = -1, .Message = protocol},
    };
    const auto dialog = Open();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        dialog->edRestServer()->setText(c.Server);
        dialog->edRestPort()->setText(c.Port);
        dialog->edRestProtocol()->setCurrentIndex(c.Protocol);
        // With and without a save callback, the same check fails the same way.
        for (const bool save : {false, true}) {
            try {
                // AcceptConfigs raises the check's exception to the caller rather than showing it.
                dialog->AcceptConfigs(save ? TProc([] {}) : TProc());
                ADD_FAILURE() << "nothing raised";
            } catch (const EDialogException& E) {
                EXPECT_EQ(E.Message(), c.Message);
            }
            // A refused input never leaves the dialog locked.
            EXPECT_FALSE(dialog->IsLocked());
        }
    }
    EXPECT_EQ(FServer.RequestCount(), 0);
    // No request and no settings file after any refusal.
    EXPECT_FALSE(QFile::exists(TAppUtils::CfgFileName));
}

TEST_F(ServerConfigDialog, TestAsksTheTypedAddressWithoutTheToken)
{
    struct TCase
    {
        QByteArray Body;
        TDialogsKindEnum Kind;
        bool Works;
    };
    const QString product = TAppUtils::ProductName;
    // The first body shows that the product name is compared ignoring case and surrounding spaces;
    // another name or a body that is not JSON fails.
    const TCase cases[] = {
        {.Body = QStringLiteral(R"({"ProductName":"  %1 "})").arg(product.toUpper()).toUtf8(),
         .Kind = TDialogsKindEnum::Information,
         .Works = true},
        {.Body = R"({"ProductName":"Other MES"})", .Kind = TDialogsKindEnum::Error, .Works = false},
        {.Body = "<html>It works!</html>", .Kind = TDialogsKindEnum::Error, .Works = false},
    };
    // A settings file names another server: only what is typed is tested.
    WriteFile(TAppUtils::CfgFileName,
              R"({"RestProtocol":"Https","RestServer":"stored.invalid","RestPort":443})");
    const auto dialog = Open();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body.toStdString());
        // A new scope per case, so each case sees its own single message.
        FDialogs.emplace();
        FServer.Answer("GET", "/healthcheck", TFakeAnswer::Json(c.Body));
        Type(*dialog, FServer.Host(), FServer.Port());
        RunTest(*dialog, [&] { dialog->acTest()->trigger(); });

        const TFakeRequest request = FServer.LastRequest();
        EXPECT_EQ(request.Method, "GET");
        EXPECT_EQ(request.Path, "/healthcheck");
        // The running connection's token is not sent, and the user agent is the application's
        // name.
        EXPECT_FALSE(request.HasHeader("Authorization"));
        EXPECT_EQ(request.Header("User-Agent"), TAppUtils::AppName);
        ASSERT_EQ(Shown().size(), 1);
        EXPECT_EQ(Shown()[0].Kind, c.Kind);
        if (c.Works) {
            EXPECT_EQ(Shown()[0].Content, "Conexão realizada com sucesso!");
        } else {
            EXPECT_EQ(Shown()[0].Content, ConnectionError);
            // A wrong answer is reported as the typed endpoint not being supported.
            EXPECT_EQ(Shown()[0].Details,
                      QStringLiteral("ENotSupportedException: Endpoint \"%1\" not supported!")
                          .arg(UrlOf(FServer.Port())));
        }
    }
    // One request per case, and testing never ends the program.
    EXPECT_EQ(FServer.RequestCount(), 3);
    EXPECT_EQ(FTerminate.Count(), 0);
}

TEST_F(ServerConfigDialog, AnAddressWithoutAnswerShowsTheClientsError)
{
    int closedPort = 0;
    {
        // The server is destroyed at the end of the block, so nothing listens on the port it had.
        const TFakeServer gone;
        closedPort = gone.Port();
    }
    const auto dialog = Open();
    Type(*dialog, "127.0.0.1", closedPort);
    RunTest(*dialog, [&] { dialog->acOk()->trigger(); });
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_EQ(Shown()[0].Kind, TDialogsKindEnum::Error);
    EXPECT_EQ(Shown()[0].Content, ConnectionError);
    EXPECT_TRUE(Shown()[0].Details.startsWith("ERequestConnectionException: "))
        << Shown()[0].Details.toStdString();
    // Ok with an unreachable server saves nothing and leaves the program running.
    EXPECT_FALSE(QFile::exists(TAppUtils::CfgFileName));
    EXPECT_EQ(FTerminate.Count(), 0);
}

TEST_F(ServerConfigDialog, OkSavesOnlyAfterASuccessfulTestAndEndsTheProgram)
{
    const QByteArray before =
        R"({"RestProtocol":"Https","RestServer":"old.acme.com","RestPort":443})";
    for (const bool works : {false, true}) {
        SCOPED_TRACE(works ? "server answers as this product" : "another product");
        FDialogs.emplace();
        // Each pass starts from the same stored file, so an unchanged file shows nothing was
        // written.
        WriteFile(TAppUtils::CfgFileName, before);
        AnswerProduct(works ? TAppUtils::ProductName : "Other MES");
        const auto dialog = Open();
        Type(*dialog, FServer.Host(), FServer.Port());
        RunTest(*dialog, [&] { dialog->acOk()->trigger(); });

        ASSERT_EQ(Shown().size(), 1);
        if (works) {
            // On success the file holds exactly the typed values, protocol as "Http" and address
            // as typed.
            EXPECT_EQ(
                ReadFile(TAppUtils::CfgFileName),
                QStringLiteral(R"({"RestProtocol":"Http","RestServer":"127.0.0.1","RestPort":%1})")
                    .arg(FServer.Port())
                    .toUtf8());
            EXPECT_EQ(Shown()[0].Kind, TDialogsKindEnum::Information);
            EXPECT_EQ(Shown()[0].Content, Restart);
            // The restart message is shown and the program ends once.
            EXPECT_EQ(FTerminate.Count(), 1);
        } else {
            // A server of another product leaves the old file untouched and the program running.
            EXPECT_EQ(ReadFile(TAppUtils::CfgFileName), before);
            EXPECT_EQ(Shown()[0].Content, ConnectionError);
            EXPECT_EQ(FTerminate.Count(), 0);
        }
    }
}

TEST_F(ServerConfigDialog, ResetRemovesTheFileAndEndsTheProgram)
{
    for (const bool fileBefore : {true, false}) {
        SCOPED_TRACE(fileBefore ? "with a settings file" : "without one");
        FDialogs.emplace();
        if (fileBefore)
            WriteFile(TAppUtils::CfgFileName,
                      R"({"RestProtocol":"Http","RestServer":"x","RestPort":1})");
        const auto dialog = Open();
        dialog->acReset()->trigger();
        // Reset removes the file, or finds it already absent, and shows the restart message either
        // way.
        EXPECT_FALSE(QFile::exists(TAppUtils::CfgFileName));
        ASSERT_EQ(Shown().size(), 1);
        EXPECT_EQ(Shown()[0].Content, Restart);
    }
    // The program's end is counted on both passes, and reset never contacts the server.
    EXPECT_EQ(FTerminate.Count(), 2);
    EXPECT_EQ(FServer.RequestCount(), 0);
}

TEST_F(ServerConfigDialog, AFileThatCannotBeRemovedIsReportedAndTheProgramGoesOn)
{
    // A folder in the file's place cannot be removed as a file.
    const auto removeFolder = qScopeGuard([] { QDir(TAppUtils::CfgFileName).removeRecursively(); });
    // Making a sub-folder creates the folder at the file's path and keeps it from being empty.
    ASSERT_TRUE(QDir().mkpath(QDir(TAppUtils::CfgFileName).filePath("inside")));
    const auto dialog = Open();
    FDialogs.emplace();
    // Called directly, the handler raises the failure instead of showing it, so no message box
    // appears and the program is not ended.
    EXPECT_THROW(dialog->acResetExecute(), EDialogException);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(FTerminate.Count(), 0);
}

} // namespace
