#pragma once

#include "framework/Nx.Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class TUpgraderClientConsts final
{
public:
    TUpgraderClientConsts() = delete;

    // The check's answer when the server has a newer version.
    static constexpr int FileConflictErrorCode() { return 409; }
    // The command-line switch that skips the check at start-up.
    static QString NoUpgradeParamName() { return QStringLiteral("noupgrade"); }
    // What the installer the server delivers needs to run unattended.
    static QStringList InstallerArguments()
    {
        return {QStringLiteral("/SP-"), QStringLiteral("/VERYSILENT"),
                QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NOICONS")};
    }
};

class TUpgraderClientMsgs final
{
public:
    TUpgraderClientMsgs() = delete;

    static QString Searching() { return QStringLiteral("Procurando por atualizações..."); }
    static QString Downloading() { return QStringLiteral("Realizando download da nova versão..."); }
};

// A download that cannot be used as an installer.
class EUpgraderClientException : public Exception
{
public:
    using Exception::Exception;
};

// Starts a downloaded installer as a process of its own, which goes on after
// the program has ended.
class IUpgraderLauncher
{
public:
    virtual ~IUpgraderLauncher() = default;
    // True once the installer runs.
    virtual bool Start(const QString& AFileName, const QStringList& AArguments) = 0;
};

class TUpgraderLauncherFactory final
{
public:
    TUpgraderLauncherFactory() = delete;

    // Starts the file detached, without a window and with its output discarded.
    static std::shared_ptr<IUpgraderLauncher> New();
};

class IUpgraderClient
{
public:
    virtual ~IUpgraderClient() = default;
    // Asks the server for a newer version and, when there is one, downloads
    // and starts its installer, all in a progress dialog. True exactly when an
    // installer was started; a failed check or download means no upgrade.
    virtual bool Execute() = 0;
};

class TUpgraderClientFactory final
{
public:
    TUpgraderClientFactory() = delete;

    // AAppName is the name the server knows the program by, AAppVersion the
    // running version. Without a launcher the system's starts the installer.
    static std::shared_ptr<IUpgraderClient>
    New(const QString& AAppName, const QString& AAppVersion,
        std::shared_ptr<IUpgraderLauncher> ALauncher = nullptr);
};

// An installer as the server delivered it.
struct TUpgraderDownload
{
    QByteArray Installer;
    QString FileName; // a plain file name, no folder part
};

// The server's upgrader resource. Both requests start from the preset but
// without the request handler's hooks: no answer raises by its status, the
// check's 409 included.
class TUpgraderClientController final
{
public:
    TUpgraderClientController() = delete;

    // Whether the server has a newer version than AVersion. Raises only when
    // the server cannot be asked.
    static bool Validate(const QString& AVersion);
    // The installer. Raises EUpgraderClientException unless the answer is a
    // success with a body and a plain file name in its Content-Disposition.
    static TUpgraderDownload Download(const QString& AAppName);
};

// Where the upgrade starts.
class TUpgraderClient final
{
public:
    TUpgraderClient() = delete;

    static bool Execute(const QString& AAppName, const QString& AVersion,
                        std::shared_ptr<IUpgraderLauncher> ALauncher = nullptr);
};
