#include "app/Business.System.StartupForm.h"
#include "app/FaboraWin.Startup.h"
#include "app/Handlers.h"
#include "app/Nx.UpgraderClient.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeServer.h"
#include "tests/support/RestClientFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/dialogs/Nx.Dialogs.Progress.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/skin/Nx.Skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray Installer = "#!/bin/sh\necho installing\n";
const QString InstallerName = QStringLiteral("FaboraWinSetup.sh");

// One start of an installer, with what the progress window said meanwhile.
struct TLaunch
{
    QString FileName;
    QStringList Arguments;
    QByteArray Contents;
    QFile::Permissions FilePermissions;
    QFile::Permissions FolderPermissions;
    QString ProgressText;
};

// Records the installers it is asked to start; runs on the progress
// dialog's worker, is read after the dialog has closed.
class TRecordingLauncher final : public IUpgraderLauncher
{
public:
    bool Starts = true;
    QList<TLaunch> Launches;

    bool Start(const QString& AFileName, const QStringList& AArguments) override
    {
        TLaunch launch;
        launch.FileName = AFileName;
        launch.Arguments = AArguments;
        QFile file(AFileName);
        if (file.open(QIODevice::ReadOnly))
            launch.Contents = file.readAll();
        launch.FilePermissions = QFileInfo(AFileName).permissions();
        launch.FolderPermissions = QFileInfo(QFileInfo(AFileName).path()).permissions();
        TMainThread::Synchronize([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TDialogsProgressForm*>(widget))
                    launch.ProgressText = form->findChild<QLabel*>("lbText")->text();
        });
        Launches << launch;
        return Starts;
    }
};

// Start-up after a successful login, with its command line and launcher given.
class TUpgradingStartup final : public TFaboraWinStartup
{
public:
    TUpgradingStartup(QStringList AArguments, std::shared_ptr<IUpgraderLauncher> ALauncher)
        : TFaboraWinStartup(&TSystemStartupForm::staticMetaObject, TSkinPaletteEnum::Forest),
          FArguments(std::move(AArguments)), FLauncher(std::move(ALauncher))
    {}

private:
    bool ExecuteLogin() override { return true; }
    QStringList CommandLineArguments() const override { return FArguments; }
    std::shared_ptr<IUpgraderLauncher> UpgraderLauncher() const override { return FLauncher; }

    QStringList FArguments;
    std::shared_ptr<IUpgraderLauncher> FLauncher;
};

TFakeAnswer Check(int AStatus)
{
    TFakeAnswer answer;
    answer.Status = AStatus;
    return answer;
}

TFakeAnswer Download(const QByteArray& ABody, const QString& ADisposition, int AStatus = 200)
{
    TFakeAnswer answer;
    answer.Status = AStatus;
    answer.Body = ABody;
    answer.ContentType = "application/octet-stream";
    if (!ADisposition.isNull())
        answer.Headers << qMakePair(QStringLiteral("Content-Disposition"), ADisposition);
    return answer;
}

QString Quoted(const QString& AName)
{
    return QStringLiteral("attachment; filename=\"%1\"").arg(AName);
}

// The services as start-up builds them, requests going to a fake server
// through a settings file, and a temporary folder of the test's own. The
// tasks' exception handler records what reaches it: nothing should.
class UpgraderClient : public testing::Test
{
protected:
    void SetUp() override
    {
        FOldTempDir = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir(FScratch.path()).mkpath("tmp"));
        qputenv("TMPDIR", QDir(FScratch.path()).filePath("tmp").toUtf8());

        TAsyncBuilder::Build([this](const Exception& E) { Handled << E.Message(); });
        TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), nullptr);
        ConnectRestClientTo(Server);
        TRestClient::SetUserAgent(TAppUtils::AppName);
        QFile settings(TAppUtils::CfgFileName);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral(R"({"RestProtocol":"Http","RestServer":"%1","RestPort":%2})")
                           .arg(Server.Host())
                           .arg(Server.Port())
                           .toUtf8());
    }
    void TearDown() override
    {
        TAsyncContainerSingleton::ReleaseInstance();
        TDialogsContainerSingleton::ReleaseInstance();
        TRestClientContainerSingleton::ReleaseInstance();
        QFile::remove(TAppUtils::CfgFileName);
        if (FOldTempDir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", FOldTempDir);
    }

    bool Execute() { return TUpgraderClient::Execute("FaboraWin", "2.0.0", Launcher); }
    QStringList TempEntries() const
    {
        return QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    TFakeServer Server;
    std::shared_ptr<TRecordingLauncher> Launcher = std::make_shared<TRecordingLauncher>();
    QStringList Handled;

private:
    QTemporaryDir FScratch;
    QByteArray FOldTempDir;
};

} // namespace

TEST_F(UpgraderClient, NoNewerVersionMeansNoDownload)
{
    Server.Answer("GET", "/upgrader", Download(Installer, Quoted(InstallerName)));
    for (const int status : {204, 200, 404}) {
        SCOPED_TRACE(status);
        Server.Answer("POST", "/upgrader", Check(status));
        const qsizetype before = Server.RequestCount();

        EXPECT_FALSE(Execute());

        ASSERT_EQ(Server.RequestCount(), before + 1);
        const TFakeRequest check = Server.LastRequest();
        EXPECT_EQ(check.Method, "POST");
        EXPECT_EQ(check.Path, "/upgrader");
        EXPECT_EQ(check.Params, (QList<QPair<QString, QString>>{{"version", "2.0.0"}}));
        EXPECT_EQ(check.Header("User-Agent"), TAppUtils::AppName);
        EXPECT_TRUE(check.Body.isEmpty());
    }
    EXPECT_TRUE(Launcher->Launches.isEmpty());
    EXPECT_TRUE(Handled.isEmpty());
}

TEST_F(UpgraderClient, NoServerMeansNoUpgrade)
{
    int closedPort = 0;
    {
        TFakeServer gone;
        closedPort = gone.Port();
    }
    TRestClient::GetRestClientConfig()->SetPort(closedPort);

    EXPECT_FALSE(Execute());
    EXPECT_TRUE(Launcher->Launches.isEmpty());
    EXPECT_TRUE(Handled.isEmpty());
}

TEST_F(UpgraderClient, NewerVersionIsDownloadedIntoAPrivateFolderAndStarted)
{
    const QString dispositions[] = {
        Quoted(InstallerName),
        InstallerName,
        QStringLiteral("attachment; filename=%1").arg(InstallerName),
    };
    Server.Answer("POST", "/upgrader", Check(409));
    for (const QString& disposition : dispositions) {
        SCOPED_TRACE(disposition.toStdString());
        Launcher->Launches.clear();
        Server.Answer("GET", "/upgrader", Download(Installer, disposition));

        EXPECT_TRUE(Execute());

        const TFakeRequest download = Server.LastRequest();
        EXPECT_EQ(download.Method, "GET");
        EXPECT_EQ(download.Path, "/upgrader");
        EXPECT_EQ(download.Params, (QList<QPair<QString, QString>>{{"appname", "FaboraWin"}}));
        ASSERT_EQ(Launcher->Launches.size(), 1);
        const TLaunch& launch = Launcher->Launches[0];
        const QFileInfo file(launch.FileName);
        EXPECT_EQ(file.fileName(), InstallerName);
        EXPECT_EQ(QFileInfo(file.path()).path(), QDir::tempPath());
        EXPECT_EQ(launch.Contents, Installer);
        EXPECT_TRUE(launch.FilePermissions & QFile::ExeOwner);
        EXPECT_FALSE(launch.FolderPermissions &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                      QFile::WriteOther | QFile::ExeOther));
        EXPECT_EQ(launch.Arguments,
                  QStringList({"/SP-", "/VERYSILENT", "/SUPPRESSMSGBOXES", "/NOICONS"}));
        EXPECT_EQ(launch.ProgressText, "Realizando download da nova versão...");
        QDir(file.path()).removeRecursively();
    }
    EXPECT_TRUE(Handled.isEmpty());
}

TEST_F(UpgraderClient, UnusableDownloadStartsNothing)
{
    struct TCase
    {
        const char* Name;
        TFakeAnswer Answer;
    } cases[] = {
        {"error status", Download(Installer, Quoted(InstallerName), 404)},
        {"empty body", Download({}, Quoted(InstallerName))},
        {"folder part", Download(Installer, Quoted("../" + InstallerName))},
        {"absolute path", Download(Installer, Quoted(QDir::tempPath() + "/" + InstallerName))},
        {"step up", Download(Installer, Quoted(".."))},
        {"empty name", Download(Installer, Quoted(""))},
        {"no Content-Disposition", Download(Installer, QString())},
    };
    Server.Answer("POST", "/upgrader", Check(409));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.Answer("GET", "/upgrader", c.Answer);

        EXPECT_FALSE(Execute());

        EXPECT_EQ(Server.LastRequest().Method, "GET");
        EXPECT_TRUE(Launcher->Launches.isEmpty());
        EXPECT_EQ(TempEntries(), QStringList()) << "nothing saved";
        EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath("../" + InstallerName)));
    }
    EXPECT_TRUE(Handled.isEmpty());
}

TEST_F(UpgraderClient, AnInstallerThatDoesNotStartIsNoUpgrade)
{
    Server.Answer("POST", "/upgrader", Check(409));
    Server.Answer("GET", "/upgrader", Download(Installer, Quoted(InstallerName)));
    Launcher->Starts = false;

    EXPECT_FALSE(Execute());
    EXPECT_EQ(Launcher->Launches.size(), 1);
}

TEST_F(UpgraderClient, StartUpEndsOnlyWhenAnInstallerStarted)
{
    struct TCase
    {
        QStringList Arguments;
        int CheckStatus;
        bool OpensMainWindow;
        qsizetype Requests;
    } cases[] = {
        {.Arguments = {}, .CheckStatus = 204, .OpensMainWindow = true, .Requests = 1},
        {.Arguments = {}, .CheckStatus = 409, .OpensMainWindow = false, .Requests = 2},
        {.Arguments = {"-noupgrade"}, .CheckStatus = 409, .OpensMainWindow = true, .Requests = 0},
    };
    Server.Answer("GET", "/upgrader", Download(Installer, Quoted(InstallerName)));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CheckStatus);
        Server.Answer("POST", "/upgrader", Check(c.CheckStatus));
        Launcher->Launches.clear();
        const qsizetype before = Server.RequestCount();

        TUpgradingStartup startup(c.Arguments, Launcher);
        EXPECT_EQ(startup.Start(), c.OpensMainWindow);

        EXPECT_EQ(Server.RequestCount() - before, c.Requests);
        EXPECT_EQ(Launcher->Launches.size(), c.OpensMainWindow ? 0 : 1);
        if (!Launcher->Launches.isEmpty()) {
            const QList<TFakeRequest> requests = Server.Requests();
            EXPECT_EQ(requests[before].Param("version"), TAppUtils::VersionNo);
            EXPECT_EQ(requests.last().Param("appname"), TAppUtils::AppName);
            QDir(QFileInfo(Launcher->Launches[0].FileName).path()).removeRecursively();
        }
    }
    EXPECT_TRUE(Handled.isEmpty());
}

TEST(UpgraderLauncher, StartsTheInstallerOnItsOwnWithItsArguments)
{
    QTemporaryDir folder;
    const QString installer = folder.filePath(InstallerName);
    const QString note = folder.filePath("ran");
    QFile script(installer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$*\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                     .arg(note)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto launcher = TUpgraderLauncherFactory::New();

    ASSERT_TRUE(launcher->Start(installer, TUpgraderClientConsts::InstallerArguments()));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(note); }));
    QFile ran(note);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll(), "/SP- /VERYSILENT /SUPPRESSMSGBOXES /NOICONS\n");

    EXPECT_FALSE(launcher->Start(folder.filePath("missing.sh"), {}));
}
