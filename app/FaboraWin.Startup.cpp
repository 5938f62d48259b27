#include "FaboraWin.Startup.h"

#include "Handlers.h"
#include "Nx.AppUtils.h"
#include "Nx.Async.h"
#include "Nx.Dependencies.h"
#include "Nx.Dialogs.h"
#include "Nx.RestClient.h"
#include "Platform.Application.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

// The server the terminal talks to while no connection-settings file exists;
// the tenant typed at login becomes its sub-domain.
constexpr THttpProtocolEnum DefaultReleaseRestProtocol = THttpProtocolEnum::Https;
const QString DefaultReleaseRestServerAddress = QStringLiteral("fabora.com.br");
constexpr int DefaultReleaseRestServerPort = 443;

// The caption and pictures of every message box.
TDialogsConfig ConfigDialogs()
{
    TDialogsConfig config;
    config.DefaultTitle = TApplication::Instance()->Title();
    config.ErrorIcon16ResourceName = QStringLiteral("IM_DLG_ERROR_16");
    config.ErrorIcon32ResourceName = QStringLiteral("IM_DLG_ERROR_32");
    config.WarnIcon16ResourceName = QStringLiteral("IM_DLG_WARN_16");
    config.WarnIcon32ResourceName = QStringLiteral("IM_DLG_WARN_32");
    config.InfoIcon16ResourceName = QStringLiteral("IM_DLG_INFO_16");
    config.InfoIcon32ResourceName = QStringLiteral("IM_DLG_INFO_32");
    config.QuestionIcon16ResourceName = QStringLiteral("IM_DLG_QUESTION_16");
    config.QuestionIcon32ResourceName = QStringLiteral("IM_DLG_QUESTION_32");
    config.SuccessIcon16ResourceName = QStringLiteral("IM_DLG_SUCCESS_16");
    config.SuccessIcon32ResourceName = QStringLiteral("IM_DLG_SUCCESS_32");
    config.ProgressIcon32ResourceName = QStringLiteral("IM_DLG_PROGRESS_32");
    config.WaitBackgroundResourceName = QStringLiteral("IM_DLG_WAIT_32");
    return config;
}

} // namespace

std::shared_ptr<IFaboraWinStartup> TFaboraWinStartup::New()
{
    return std::make_shared<TFaboraWinStartup>();
}

bool TFaboraWinStartup::Start()
{
    // The settings are needed only while the services are built.
    const auto releaseConfig = qScopeGuard([this] { FRestClientConfig.reset(); });
    LoadConfig();
    return SetupAsync() && SetupSkin() && SetupDialogs() && SetupDependencies() &&
           SetupRestClient() && ExecuteLogin() && ExecuteUpgrade();
}

void TFaboraWinStartup::LoadConfig()
{
    // The release defaults until the connection-settings file is read here.
    FRestClientConfig = TRestClientBuilder::NewConfig();
    FRestClientConfig->SetProtocol(DefaultReleaseRestProtocol)
        .SetServer(DefaultReleaseRestServerAddress)
        .SetPort(DefaultReleaseRestServerPort);
}

bool TFaboraWinStartup::SetupAsync()
{
    TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
    return true;
}

bool TFaboraWinStartup::SetupSkin()
{
    return true;
}

bool TFaboraWinStartup::SetupDialogs()
{
    TDialogsBuilder::Build(
        ConfigDialogs(), [](const std::exception& E) { TExceptionHandler::OnHandleException(E); });
    return true;
}

bool TFaboraWinStartup::SetupDependencies()
{
    TDependencies::New(); // unpacks while it is created; nothing to keep
    return true;
}

bool TFaboraWinStartup::SetupRestClient()
{
    TRestClientBuilder::Build(FRestClientConfig, &TRequestHandler::OnBeforeExecute,
                              &TRequestHandler::OnAfterExecute);
    TRestClient::SetUserAgent(TAppUtils::AppName);
    return true;
}

bool TFaboraWinStartup::ExecuteLogin()
{
    // No start-up window yet: nobody can log in, so the main window never opens.
    return false;
}

bool TFaboraWinStartup::ExecuteUpgrade()
{
    bool upgradeExecuted = false;
    if (!FindCmdLineSwitch(QCoreApplication::arguments().mid(1), QStringLiteral("noupgrade"))) {
        // The self-upgrade check joins here.
    }
    return !upgradeExecuted;
}

bool FindCmdLineSwitch(const QStringList& AArguments, const QString& ASwitch)
{
    for (const QString& argument : AArguments) {
        if (argument.size() < 2 || (argument[0] != u'-' && argument[0] != u'/'))
            continue;
        if (argument.mid(1).compare(ASwitch, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
