#pragma once

#include <QString>

struct TDialogsConfig;
enum class THttpProtocolEnum;

// Compiled-in settings of the terminal's screens and start-up.
class TFrontendConsts final
{
public:
    // The caption (the application's title at the time of the call) and the
    // pictures of every dialog.
    static TDialogsConfig ConfigDialogs();
    static QString DefaultUserAgent();

    // The server while no connection-settings file exists; the tenant typed at
    // login becomes its sub-domain.
    static THttpProtocolEnum DefaultReleaseRestProtocol();
    static QString DefaultReleaseRestServerAddress() { return QStringLiteral("fabora.com.br"); }
    static constexpr int DefaultReleaseRestServerPort() { return 443; }
};
