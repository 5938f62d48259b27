#include "FaboraWin.Startup.h"

#include "Nx.Async.h"
#include "Nx.Dependencies.h"

#include <QCoreApplication>
#include <QTextStream>

std::shared_ptr<IFaboraWinStartup> TFaboraWinStartup::New()
{
    return std::make_shared<TFaboraWinStartup>();
}

bool TFaboraWinStartup::Start()
{
    LoadConfig();
    return SetupAsync() && SetupSkin() && SetupDialogs() && SetupDependencies() &&
           SetupRestClient() && ExecuteLogin() && ExecuteUpgrade();
}

void TFaboraWinStartup::LoadConfig() {}

bool TFaboraWinStartup::SetupAsync()
{
    // Until the exception handler exists a task's failure is only reported.
    TAsyncBuilder::Build([](const Exception& E) {
        QTextStream(stderr) << ExceptionClassName(E) << ": " << E.Message() << Qt::endl;
    });
    return true;
}

bool TFaboraWinStartup::SetupSkin()
{
    return true;
}

bool TFaboraWinStartup::SetupDialogs()
{
    return true;
}

bool TFaboraWinStartup::SetupDependencies()
{
    TDependencies::New(); // unpacks while it is created; nothing to keep
    return true;
}

bool TFaboraWinStartup::SetupRestClient()
{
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
