#pragma once

#include "Nx.Types.h"

#include <QString>
#include <QStringList>

// Facts of the running program, filled once by Initialize before the main
// routine runs and only read afterwards (from any thread).
class TAppUtils final
{
public:
    // AExePath is the full path of the program file.
    static void Initialize(const QString& AExePath);
    // The full path of the running program file, as it was started (a link
    // keeps its own name): AArgument0 made absolute when it names a path.
    static QString RunningExePath(const char* AArgument0);

    // The value of AKey in the application-information text: the first line
    // holding the key, from column 38 on, without quotes and "\0", trimmed.
    static QString AppInfoValue(const QStringList& ALines, const QString& AKey);

    static QString GetAppTitle();
    static QString GetAppFullTitle();

    static inline TDateTime StartTime;
    static inline QString ExePath;
    static inline QString AppName;
    static inline QString ExeDir;
    static inline QString AppDataDir;
    static inline QString LogFileName;
    static inline QString CfgFileName;
    static inline QString CredentialsFileName;
    static inline QString PlatformName;
    static inline QString PlatformBits;
    static inline QString BuildConfig;
    static inline QString VersionNo;
    static inline QString CompanyName;
    static inline QString FileDescription;
    static inline QString LegalCopyright;
    static inline QString LegalTrademarks;
    static inline QString ProductName;
    static inline QString HomePage;
    static inline QString ComputerName;
    static inline QString LocalIP;
};
