#include "domain/dto/Dto.Registration.h"
#include "framework/Nx.AppUtils.h"
#include "ui/platform/Platform.Application.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs with its own per-user data folder and a program
// folder in a temporary place, as the terminal's program file FaboraWin.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
    QDir(home.path()).mkpath("bin");
    TAppUtils::Initialize(QDir(home.path()).filePath("bin/FaboraWin"));
    TApplication application(argc, argv);
    RegisterTransferObjects();
    return RUN_ALL_TESTS();
}
