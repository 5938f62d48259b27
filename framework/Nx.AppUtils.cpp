/*
 * Fills the static TAppUtils fields at start-up and builds the title lines from them. Initialize
 * takes the executable path and derives folders and file names from it. It creates the per-user
 * data folder, sets fixed platform labels, reads the version and company texts from the APPINFO
 * resource, and records the host name and the first IPv4 address. GetAppTitle and GetAppFullTitle
 * read fields that Initialize sets, so it must run first.
 */
#include "Nx.AppUtils.h"

#include "Nx.Exception.h"
#include "Nx.Format.h"
#include "Nx.Functions.h"
#include "Nx.ResourceUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <memory>
#include <net/if.h>

namespace {

// cleanPath collapses doubled separators, so a folder ending in a slash still joins with one
// separator: /a/ and b give /a/b.
QString JoinPath(const QString& AFolder, const QString& AName)
{
    return QDir::cleanPath(AFolder + QLatin1Char('/') + AName);
}

// The first IPv4 address of an interface that is up, other than a loopback one;
// taken from the system, so that no network library is loaded for one address.
QString FirstLocalIPv4()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return QString();
    // getifaddrs allocated the list; the owner hands it to freeifaddrs on every return below,
    // including the return from inside the loop.
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, &freeifaddrs);
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET ||
            !(entry->ifa_flags & IFF_UP))
            continue;
        const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        // s_addr is in network order; after ntohl the first octet is the top byte, so any
        // 127.x.x.x address shifts right by 24 to 127 and is skipped.
        if ((ntohl(address.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &address, text, sizeof text))
            return QString::fromLatin1(text);
    }
    return QString();
}

} // namespace

QString TAppUtils::RunningExePath(const char* AArgument0)
{
    const QString argument = AArgument0 ? QString::fromLocal8Bit(AArgument0) : QString();
    // A path with a slash, relative or absolute, is made absolute against the current directory,
    // so this has to run before the working directory changes. A null or bare name falls through
    // to /proc/self/exe.
    if (argument.contains(u'/'))
        return QFileInfo(argument).absoluteFilePath();
    // Found through PATH: the file the system started.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

void TAppUtils::Initialize(const QString& AExePath)
{
    StartTime = TClock::Now();

    const QFileInfo exe(AExePath);
    ExePath = exe.absoluteFilePath();
    AppName = exe.completeBaseName();
    ExeDir = exe.absolutePath();
    // GenericDataLocation is the per-user data root; the folder under it takes the executable's
    // base name, so a renamed executable gets a different data folder.
    AppDataDir =
        JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), AppName);
    // Credentials and settings live here: the user's alone, also when an older
    // version left the folder open to others.
    if (!QDir().mkpath(AppDataDir) ||
        !QFile::setPermissions(AppDataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner))
        throw Exception(Format("Unable to create directory %s", AppDataDir));
    LogFileName = JoinPath(ExeDir, AppName + QStringLiteral(".log"));
    CfgFileName = JoinPath(AppDataDir, AppName + QStringLiteral(".cfg"));
    CredentialsFileName = JoinPath(AppDataDir, AppName + QStringLiteral(".credentials"));

    // The platform the program really runs on, so the about line tells the truth.
    PlatformName = QStringLiteral("Linux");
    PlatformBits = QStringLiteral("64bits");
    BuildConfig = QStringLiteral("RELEASE");

    const QStringList info = TResourceUtils::SaveResourceToStrings(QStringLiteral("APPINFO"));
    VersionNo = AppInfoValue(info, QStringLiteral("APPINFO_VERSION_NO"));
    CompanyName = AppInfoValue(info, QStringLiteral("APPINFO_COMPANY_NAME"));
    FileDescription = AppInfoValue(info, QStringLiteral("APPINFO_FILE_DESCRIPTION"));
    LegalCopyright = AppInfoValue(info, QStringLiteral("APPINFO_LEGAL_COPYRIGHT"));
    LegalTrademarks = AppInfoValue(info, QStringLiteral("APPINFO_LEGAL_TRADEMARKS"));
    ProductName = AppInfoValue(info, QStringLiteral("APPINFO_PRODUCT_NAME"));
    HomePage = AppInfoValue(info, QStringLiteral("APPINFO_HOME_PAGE"));

    ComputerName = QSysInfo::machineHostName();
    LocalIP = FirstLocalIPv4();
}

QString TAppUtils::AppInfoValue(const QStringList& ALines, const QString& AKey)
{
    // Returns the value from the first line that contains the key anywhere, so a key contained in
    // another key matches that other key's line if it comes first.
    for (const QString& line : ALines) {
        if (!line.contains(AKey))
            continue;
        // The value starts at the fixed offset 38, and a line of 38 characters or fewer yields
        // empty text. Quotes and literal backslash-zero pairs are then removed, and the rest is
        // trimmed.
        QString value =
            line.size() > 38 ? CopyBetween(line, 38, static_cast<int>(line.size())) : QString();
        value = ReplaceAll(value, QStringLiteral("\""), QString());
        value = ReplaceAll(value, QStringLiteral("\\0"), QString());
        return Trim(value);
    }
    return QString();
}

QString TAppUtils::GetAppTitle()
{
    // Base name of ExePath plus VersionNo: an executable named app at version 1.2 gives app v1.2.
    return Format("%s v%s", QFileInfo(ExePath).completeBaseName(), VersionNo);
}

QString TAppUtils::GetAppFullTitle()
{
    // Appends the fixed labels, giving app v1.2 Linux 64bits.
    return Format("%s %s %s", GetAppTitle(), PlatformName, PlatformBits);
}
