#pragma once

#include "FaboraWin.Startup.h"

#include <QString>
#include <exception>
#include <functional>

class TApplication;

// The main routine of the terminal: returns the process's exit code.
int FaboraWinMain(int argc, char** argv);

// Steps after the application object exists: title, exception event, start-up
// and, when start-up succeeds, the main window and its message loop.
int RunMainRoutine(TApplication& AApplication, IFaboraWinStartup& AStartup);

// The program's facts read from its file AExePath (its per-user data folder
// made), then the main routine.
int RunProgram(TApplication& AApplication, const QString& AExePath, IFaboraWinStartup& AStartup);

// Runs ABody; an exception that escapes it is shown in the fatal error box
// ("Application Error") and gives exit code 1.
int RunGuarded(const std::function<int()>& ABody);

// The text of the fatal error box.
QString FatalErrorText(const std::exception& E, const QString& AModuleName, const void* AAddress);
