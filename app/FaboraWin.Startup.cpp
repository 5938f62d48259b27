#include "FaboraWin.Startup.h"

#include "Handlers.h"
#include "Nx.UpgraderClient.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.Dependencies.h"
#include "framework/Nx.RestClient.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/skin/Nx.Skin.h"

#include <QCoreApplication>
#include <QScopeGuard>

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
    FRestClientConfig->SetProtocol(TFrontendConsts::DefaultReleaseRestProtocol())
        .SetServer(TFrontendConsts::DefaultReleaseRestServerAddress())
        .SetPort(TFrontendConsts::DefaultReleaseRestServerPort());
}

bool TFaboraWinStartup::SetupAsync()
{
    TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
    return true;
}

bool TFaboraWinStartup::SetupSkin()
{
    // Listeners that exist already (the main data module) hear the first skin and palette here.
    TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
    return true;
}

bool TFaboraWinStartup::SetupDialogs()
{
    TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), [](const std::exception& E) {
        TExceptionHandler::OnHandleException(E);
    });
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
    TRestClient::SetUserAgent(TFrontendConsts::DefaultUserAgent());
    return true;
}

bool TFaboraWinStartup::ExecuteLogin()
{
    // Not built yet: there is no login window, so nobody can log in and the
    // main window never opens.
    return false;
}

bool TFaboraWinStartup::ExecuteUpgrade()
{
    bool upgradeExecuted = false;
    if (!FindCmdLineSwitch(CommandLineArguments(), TUpgraderClientConsts::NoUpgradeParamName()))
        upgradeExecuted =
            TUpgraderClient::Execute(TAppUtils::AppName, TAppUtils::VersionNo, UpgraderLauncher());
    return !upgradeExecuted;
}

QStringList TFaboraWinStartup::CommandLineArguments() const
{
    return QCoreApplication::arguments().mid(1);
}

std::shared_ptr<IUpgraderLauncher> TFaboraWinStartup::UpgraderLauncher() const
{
    return TUpgraderLauncherFactory::New();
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
