#pragma once

#include <QStringList>
#include <memory>

class IRestClientConfig;
class IUpgraderLauncher;

class IFaboraWinStartup
{
public:
    virtual ~IFaboraWinStartup() = default;
    // Builds the process-wide services and logs in. True: open the main window.
    virtual bool Start() = 0;
};

// The start-up order of the terminal. Each step but the first returns whether
// the sequence goes on.
class TFaboraWinStartup : public IFaboraWinStartup
{
public:
    static std::shared_ptr<IFaboraWinStartup> New();

    bool Start() override;

protected:
    virtual void LoadConfig();
    virtual bool SetupAsync();
    virtual bool SetupSkin();
    virtual bool SetupDialogs();
    virtual bool SetupDependencies();
    virtual bool SetupRestClient();
    virtual bool ExecuteLogin();
    virtual bool ExecuteUpgrade();

    // The command line without the program itself.
    virtual QStringList CommandLineArguments() const;
    // What starts a downloaded installer.
    virtual std::shared_ptr<IUpgraderLauncher> UpgraderLauncher() const;

private:
    // The connection settings, from LoadConfig to SetupRestClient.
    std::shared_ptr<IRestClientConfig> FRestClientConfig;
};

// True when AArguments (without the program itself) hold "-" or "/" followed by
// ASwitch, letter case ignored.
bool FindCmdLineSwitch(const QStringList& AArguments, const QString& ASwitch);
