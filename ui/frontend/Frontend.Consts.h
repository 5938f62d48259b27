#pragma once

#include <QString>

struct TDialogsConfig;
enum class TSkinNameEnum;
namespace TRestClientEnums {
enum class THttpProtocolEnum;
}
using THttpProtocolEnum = TRestClientEnums::THttpProtocolEnum;

// Compiled-in settings of the terminal's screens and start-up.
class TFrontendConsts final
{
public:
    TFrontendConsts() = delete;

    // The caption (the application's title at the time of the call) and the
    // pictures of every dialog.
    static TDialogsConfig ConfigDialogs();

    // Brazilian Portuguese, and the resource with the screens' own texts in it.
    static constexpr int LocalesCode() { return 1046; }
    static QString LocaleResourceName() { return QStringLiteral("locales_pt"); }

    // The status bar's texts: the tenant of the last login or password
    // recovery, and the program's version.
    static QString GetConnectionInfo();
    static QString GetVersionInfo();

    static TSkinNameEnum DefaultSkin(); // White
    static QString DefaultUserAgent();

    // The server while no connection-settings file exists; the tenant typed at
    // login becomes its sub-domain. The host is one nobody can own, so a
    // terminal that was never configured sends a login nowhere.
    static THttpProtocolEnum DefaultReleaseRestProtocol();
    static QString DefaultReleaseRestServerAddress() { return QStringLiteral("fabora.example"); }
    static constexpr int DefaultReleaseRestServerPort() { return 443; }

    // "IM_CIRCLE_MASK_DARK_88" for the Dark skin and size 88; White otherwise.
    static QString CircleImageMaskResName(TSkinNameEnum ASkin, int ASize);
};
