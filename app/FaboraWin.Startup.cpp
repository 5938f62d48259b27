/*
 * Runs the terminal's start-up as a chain of steps that stops at the first one returning false,
 * and a step that raises leaves Start by exception. The settings are loaded before the chain, feed
 * only the REST client, and are released when Start returns by any path. The login step gives
 * false when the start-up window is not accepted. The upgrade step gives false when an upgrade was
 * launched, so the caller ends instead of opening the main window.
 */
#include "FaboraWin.Startup.h"

#include "Handlers.h"
#include "Nx.UpgraderClient.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.Dependencies.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.RestClient.h"
#include "ui/base/Base.StartupForm.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Config.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/skin/Nx.Skin.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

TFaboraWinStartup::TFaboraWinStartup(const QMetaObject* AAuthFormClass,
                                     TSkinPaletteEnum ASkinPalette)
    : FAuthFormClass(AAuthFormClass), FSkinPalette(ASkinPalette)
{}

TFaboraWinStartup::~TFaboraWinStartup() = default;

std::shared_ptr<IFaboraWinStartup> TFaboraWinStartup::New(const QMetaObject* AAuthFormClass,
                                                          TSkinPaletteEnum ASkinPalette)
{
    return std::make_shared<TFaboraWinStartup>(AAuthFormClass, ASkinPalette);
}

bool TFaboraWinStartup::Start()
{
    // The settings are needed only while the services are built.
    const auto releaseConfig = qScopeGuard([this] { FConfig.reset(); });
    // Loaded before the chain because SetupRestClient reads FConfig.
    LoadConfig();
    // The && operators run the steps in this order and skip the rest after the first false. The
    // async, skin and dialog services therefore exist before the login window opens.
    return SetupAsync() && SetupSkin() && SetupDialogs() && SetupDependencies() &&
           SetupRestClient() && ExecuteLogin() && ExecuteUpgrade();
}

void TFaboraWinStartup::LoadConfig()
{
    FConfig = std::make_unique<TFrontendConfig>();
    // When the settings file exists, its contents are used and none of the defaults below are set.
    if (QFile::exists(TAppUtils::CfgFileName)) {
        // A file that is not a settings object ends the start-up here.
        FConfig->LoadFromFile(TAppUtils::CfgFileName);
        return;
    }
    // No file is written: the defaults stay compiled in.
    FConfig->SetRestProtocol(TFrontendConsts::DefaultReleaseRestProtocol());
    FConfig->SetRestServer(TFrontendConsts::DefaultReleaseRestServerAddress());
    FConfig->SetRestPort(TFrontendConsts::DefaultReleaseRestServerPort());
}

bool TFaboraWinStartup::SetupAsync()
{
    // Errors raised in background tasks are shown through the common exception handler.
    TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
    return true;
}

bool TFaboraWinStartup::SetupSkin()
{
    // Listeners that exist already (the main data module) hear the first skin and palette here.
    TSkinBuilder::Build(TFrontendConsts::DefaultSkin(), FSkinPalette);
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
    // Building refuses an empty server or a negative port.
    TRestClientBuilder::Build(FConfig->ToRestClientConfig(), &TRequestHandler::OnBeforeExecute,
                              &TRequestHandler::OnAfterExecute);
    TRestClient::SetUserAgent(TFrontendConsts::DefaultUserAgent());
    return true;
}

bool TFaboraWinStartup::ExecuteLogin()
{
    // A parentless window, freed here also when showing it raises.
    std::unique_ptr<QObject> created(
        FAuthFormClass ? FAuthFormClass->newInstance(Q_ARG(QWidget*, nullptr)) : nullptr);
    // Rejects a class that is not a start-up window, and also a null result when no class was
    // given or creation failed.
    auto* form = qobject_cast<TBaseStartupForm*>(created.get());
    if (!form)
        throw Exception(
            Format("Cannot create the start-up window %s",
                   QString::fromLatin1(FAuthFormClass ? FAuthFormClass->className() : "(none)")));
    form->Initialize();
    // Any outcome other than accepted, such as closing or cancelling, ends start-up quietly with
    // false.
    return form->exec() == QDialog::Accepted;
}

bool TFaboraWinStartup::ExecuteUpgrade()
{
    bool upgradeExecuted = false;
    // The switch skips the upgrade check altogether.
    if (!FindCmdLineSwitch(CommandLineArguments(), TUpgraderClientConsts::NoUpgradeParamName()))
        upgradeExecuted =
            TUpgraderClient::Execute(TAppUtils::AppName, TAppUtils::VersionNo, UpgraderLauncher());
    // Inverted: a launched upgrade ends this run, and no upgrade lets start-up go on.
    return !upgradeExecuted;
}

QStringList TFaboraWinStartup::CommandLineArguments() const
{
    // Drops argument 0, which is the program path.
    return QCoreApplication::arguments().mid(1);
}

std::shared_ptr<IUpgraderLauncher> TFaboraWinStartup::UpgraderLauncher() const
{
    return TUpgraderLauncherFactory::New();
}

bool FindCmdLineSwitch(const QStringList& AArguments, const QString& ASwitch)
{
    for (const QString& argument : AArguments) {
        // Only arguments of at least two characters that start with - or / count. For example,
        // "/X" and "-x" both match a switch named x, while "x" and "-" do not.
        if (argument.size() < 2 || (argument[0] != u'-' && argument[0] != u'/'))
            continue;
        if (argument.mid(1).compare(ASwitch, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
