/*
 * Checks for, downloads and starts a newer version of the program. IUpgraderClient::Execute runs
 * its work inside a progress dialog: Validate posts the running version and takes 409 as "newer
 * exists", Download fetches the installer and checks its status, body and file name, SaveInstaller
 * writes it into a fresh private folder and marks it executable, and the launcher starts it
 * detached. Any exception in that work is swallowed, so a failed step means Execute returns false.
 * Both requests are built without the request handler's hooks.
 */
#include "Nx.UpgraderClient.h"

#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Request.h"
#include "framework/Nx.RestClient.h"
#include "ui/dialogs/Nx.Dialogs.Progress.h"
#include "ui/dialogs/Nx.Dialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The one resource for both the check and the download.
const QString UpgraderResource = QStringLiteral("/upgrader");
const QString ContentDispositionHeader = QStringLiteral("Content-Disposition");
// 300 and above, redirects included, make the download fail.
constexpr int FirstUnsuccessfulStatus = 300;

std::shared_ptr<IRequest> NewRequestWithoutHooks()
{
    std::shared_ptr<IRequest> request = TRestClient::New();
    // Cleared so that no status raises here; the check's 409 must reach Validate as a plain
    // answer.
    request->OnBeforeExecute(nullptr).OnAfterExecute(nullptr);
    return request;
}

// The installer's name: from the first double quote on, every quote removed,
// so attachment; filename="setup.sh" gives setup.sh. Without quotes, what
// follows filename=, or the whole value when it names no such parameter.
QString FileNameFromDisposition(const QString& AValue)
{
    // attachment; filename="a.sh" becomes "a.sh" from the quote on, then a.sh once every quote is
    // removed.
    const qsizetype quote = AValue.indexOf(u'"');
    if (quote >= 0)
        return ReplaceAll(AValue.mid(quote), QStringLiteral("\""), QString());
    // Static, so it is built once; case-insensitive, so FILENAME= matches as well; the capture
    // stops at a semicolon.
    static const QRegularExpression parameter(QStringLiteral("filename\\s*=\\s*([^;]*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = parameter.match(AValue);
    // attachment; filename=a.sh; size=1 gives a.sh; a value without filename= such as " a.sh " is
    // used whole, trimmed.
    return (match.hasMatch() ? match.captured(1) : AValue).trimmed();
}

// The name is joined to a folder of ours: a folder part or a step up would
// put the installer somewhere else.
bool IsPlainFileName(const QString& AName)
{
    // An empty name, the result of a missing header, fails here.
    return !AName.isEmpty() && AName != QLatin1String(".") && AName != QLatin1String("..") &&
           !AName.contains(u'/') && !AName.contains(u'\\') && !AName.contains(QChar(0));
}

// Writes the installer into a new folder that only this user may enter, so
// nobody can put another file under its name before it starts, and makes it
// executable. Returns the file's path.
QString SaveInstaller(const TUpgraderDownload& ADownload)
{
    // QTemporaryDir replaces the XXXXXX with random characters and creates the folder for its
    // owner only.
    QTemporaryDir folder(
        QDir(QDir::tempPath()).filePath(TAppUtils::AppName + QStringLiteral("-upgrade-XXXXXX")));
    if (!folder.isValid())
        throw EUpgraderClientException(
            Format("Could not create a folder for the installer: %s", folder.errorString()));
    QFile file(folder.filePath(ADownload.FileName));
    // A short write or a failed flush raises just like a failed open.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(ADownload.Installer) != ADownload.Installer.size() || !file.flush())
        throw EUpgraderClientException(
            Format("Could not save the installer %s: %s", file.fileName(), file.errorString()));
    // Closed before the permissions change, so the written data is all on disk.
    file.close();
    if (!file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw EUpgraderClientException(
            Format("Could not make the installer %s executable", file.fileName()));
    // Otherwise the folder and the installer would be deleted when this function returns.
    folder.setAutoRemove(false); // the installer outlives the program
    return file.fileName();
}

class TSystemUpgraderLauncher final : public IUpgraderLauncher
{
public:
    bool Start(const QString& AFileName, const QStringList& AArguments) override
    {
        // The object only holds the settings; startDetached starts a process not tied to this one,
        // with every stream on the null device.
        QProcess process;
        process.setProgram(AFileName);
        process.setArguments(AArguments);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        return process.startDetached();
    }
};

class TUpgraderClientImpl final : public IUpgraderClient
{
public:
    TUpgraderClientImpl(const QString& AAppName, const QString& AAppVersion,
                        std::shared_ptr<IUpgraderLauncher> ALauncher)
        : FAppName(AAppName), FAppVersion(AAppVersion), FLauncher(std::move(ALauncher))
    {}

    bool Execute() override;

private:
    QString DownloadNewVersion(IDialogsProgressForm& AForm) const;
    bool RunInstaller(const QString& AFileName) const;

    const QString FAppName;
    const QString FAppVersion;
    const std::shared_ptr<IUpgraderLauncher> FLauncher;
};

bool TUpgraderClientImpl::Execute()
{
    // Written by the work before its task ends, read once the dialog has
    // closed; the task's hand-over to the main thread orders the two.
    bool upgradeExecuted = false;
    // ShowModal returns once the work has ended and the dialog has closed.
    TDialogs::NewProgress()->ShowModal([&](IDialogsProgressForm& AForm) {
        AForm.SetText(TUpgraderClientMsgs::Searching());
        // Failures from the check, the download, the save and the launch all end in the catch,
        // leaving the result false.
        try {
            // When there is no newer version, nothing is downloaded and the result stays false.
            if (TUpgraderClientController::Validate(FAppVersion))
                upgradeExecuted = RunInstaller(DownloadNewVersion(AForm));
        } catch (...) {
            // No upgrade this time: the program goes on as it is.
        }
    });
    return upgradeExecuted;
}

QString TUpgraderClientImpl::DownloadNewVersion(IDialogsProgressForm& AForm) const
{
    // The text changes before the download, which may take long.
    AForm.SetText(TUpgraderClientMsgs::Downloading());
    return SaveInstaller(TUpgraderClientController::Download(FAppName));
}

bool TUpgraderClientImpl::RunInstaller(const QString& AFileName) const
{
    // The same fixed arguments for every installer.
    return FLauncher->Start(AFileName, TUpgraderClientConsts::InstallerArguments());
}

} // namespace

std::shared_ptr<IUpgraderLauncher> TUpgraderLauncherFactory::New()
{
    return std::make_shared<TSystemUpgraderLauncher>();
}

std::shared_ptr<IUpgraderClient>
TUpgraderClientFactory::New(const QString& AAppName, const QString& AAppVersion,
                            std::shared_ptr<IUpgraderLauncher> ALauncher)
{
    // A null launcher falls back to the system's.
    return std::make_shared<TUpgraderClientImpl>(
        AAppName, AAppVersion, ALauncher ? std::move(ALauncher) : TUpgraderLauncherFactory::New());
}

bool TUpgraderClientController::Validate(const QString& AVersion)
{
    // A plain answer from the server never raises, since the hooks are off; only a failed request
    // does.
    const auto response = NewRequestWithoutHooks()
                              ->Resource(UpgraderResource)
                              .AddParam(QStringLiteral("version"), AVersion)
                              .Post();
    // Only exactly 409 counts: 200, 404 and 500 all mean no upgrade.
    return response->StatusCode() == TUpgraderClientConsts::FileConflictErrorCode();
}

TUpgraderDownload TUpgraderClientController::Download(const QString& AAppName)
{
    // The size limit bounds how large an installer the server can send.
    const auto response = NewRequestWithoutHooks()
                              ->Resource(UpgraderResource)
                              .AddParam(QStringLiteral("appname"), AAppName)
                              .MaxResponseSize(TRequestLimits::DownloadMaxResponseSize())
                              .Get();
    // Raises EUpgraderClientException and reports the status.
    if (response->StatusCode() >= FirstUnsuccessfulStatus)
        throw EUpgraderClientException(
            Format("The download was answered with status %d", response->StatusCode()));
    // A success with an empty body is no installer.
    if (response->RawBytes().isEmpty())
        throw EUpgraderClientException(QStringLiteral("The download is empty"));
    // A missing header gives an empty name, which the check below refuses.
    const QString fileName =
        response->HasHeader(ContentDispositionHeader)
            ? FileNameFromDisposition(response->Header(ContentDispositionHeader))
            : QString();
    if (!IsPlainFileName(fileName))
        throw EUpgraderClientException(
            Format("The installer's name \"%s\" is not a plain file name", fileName));
    // Bytes and name go out together; the name is known to be plain from here on.
    return {response->RawBytes(), fileName};
}

bool TUpgraderClient::Execute(const QString& AAppName, const QString& AVersion,
                              std::shared_ptr<IUpgraderLauncher> ALauncher)
{
    // Builds a client for this call and runs it once.
    return TUpgraderClientFactory::New(AAppName, AVersion, std::move(ALauncher))->Execute();
}
