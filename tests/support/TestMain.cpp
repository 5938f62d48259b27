#include "domain/dto/Dto.Registration.h"
#include "framework/Nx.AppUtils.h"
#include "tests/support/DesignScreen.h"
#include "ui/platform/Platform.Application.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Under the sanitizers every test program (and every child it starts) runs with
// these options; the suppressions name Qt's own libraries only. Options in the
// environment still win.
extern "C" {
__attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1";
}
__attribute__((visibility("default"), used)) const char* __lsan_default_options()
{
    return "suppressions=" FABORA_TEST_SUPPORT_DIR "/lsan.supp:print_suppressions=0";
}
__attribute__((visibility("default"), used)) const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
__attribute__((visibility("default"), used)) const char* __tsan_default_options()
{
    return "suppressions=" FABORA_TEST_SUPPORT_DIR "/tsan.supp:second_deadlock_stack=1";
}
}

// Every test program runs with its own per-user data folder and a program
// folder in a temporary place, as the terminal's program file FaboraWin, and
// its windows on the terminal's smallest screen.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home;
    UseDesignScreen(home.path());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8());
    QDir(home.path()).mkpath("bin");
    TAppUtils::Initialize(QDir(home.path()).filePath("bin/FaboraWin"));
    TApplication application(argc, argv);
    RegisterTransferObjects();
    return RUN_ALL_TESTS();
}
