#pragma once

#include <QStringList>
#include <memory>

class IUpgraderLauncher;
class TFrontendConfig;
struct QMetaObject;
enum class TSkinPaletteEnum;

class IFaboraWinStartup
{
public:
    virtual ~IFaboraWinStartup() = default;
    // Builds the process-wide services and logs in. True: open the main window.
    virtual bool Start() = 0;
};

// The start-up order of the terminal. Each step but the first returns whether
// the sequence goes on.
//
// AAuthFormClass is the start-up window to show for the login: a start-up
// window class (TBaseStartupForm or below) with a Q_INVOKABLE constructor
// taking the parent widget. ASkinPalette is the palette the skin starts with.
class TFaboraWinStartup : public IFaboraWinStartup
{
public:
    TFaboraWinStartup(const QMetaObject* AAuthFormClass, TSkinPaletteEnum ASkinPalette);
    ~TFaboraWinStartup() override;

    static std::shared_ptr<IFaboraWinStartup> New(const QMetaObject* AAuthFormClass,
                                                  TSkinPaletteEnum ASkinPalette);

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
    const QMetaObject* FAuthFormClass;
    TSkinPaletteEnum FSkinPalette;
    // The connection settings, from LoadConfig to the end of Start.
    std::unique_ptr<TFrontendConfig> FConfig;
};

// True when AArguments (without the program itself) hold "-" or "/" followed by
// ASwitch, letter case ignored.
bool FindCmdLineSwitch(const QStringList& AArguments, const QString& ASwitch);
