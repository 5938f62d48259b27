#include "FaboraWin.Main.h"

#include "Business.System.StartupForm.h"
#include "Handlers.h"
#include "System.MainForm.h"
#include "System.MainModule.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Exception.h"
#include "framework/Nx.Format.h"
#include "ui/platform/Platform.Application.h"
#include "ui/skin/Nx.Skin.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>
#include <memory>

namespace {

bool HasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return QGuiApplication::instance() && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

void ShowFatalError(const QString& AText)
{
    QTextStream(stderr) << AText;
    if (HasDisplay())
        QMessageBox(QMessageBox::Critical, QStringLiteral("Application Error"), AText,
                    QMessageBox::Ok)
            .exec();
}

} // namespace

QString FatalErrorText(const std::exception& E, const QString& AModuleName, const void* AAddress)
{
    const QString message = ExceptionMessage(E);
    const QString stop =
        !message.isEmpty() && !message.endsWith(u'.') ? QStringLiteral(".") : QString();
    return Format("Exception %s in module %s at %p.\r\n%s%s\r\n", ExceptionClassName(E),
                  AModuleName, reinterpret_cast<quintptr>(AAddress), message, stop);
}

int RunGuarded(const std::function<int()>& ABody)
{
    try {
        return ABody();
    } catch (const std::exception& E) {
        ShowFatalError(FatalErrorText(E, QFileInfo(TAppUtils::ExePath).fileName(), &E));
    } catch (...) {
        const Exception unknown(QStringLiteral("Unknown exception"));
        ShowFatalError(FatalErrorText(unknown, QFileInfo(TAppUtils::ExePath).fileName(), nullptr));
    }
    return 1;
}

int RunMainRoutine(TApplication& AApplication, IFaboraWinStartup& AStartup)
{
    AApplication.SetTitle(TAppUtils::ProductName + QStringLiteral(" Hour"));
    // From here on an exception raised in a window's handler becomes a dialog
    // and the window stays open.
    AApplication.SetOnException([](QObject* ASender, const std::exception& E) {
        TExceptionHandler::OnHandleException(ASender, E);
    });
    // First, so Qt's texts are translated and the module hears the first
    // skin and palette that start-up sets.
    const auto mainModule = std::make_unique<TSystemMainModule>();
    if (!AStartup.Start())
        return 0;
    const auto mainForm = TBaseForm::New<TSystemMainForm>();
    mainForm->show();
    return AApplication.exec();
}

int FaboraWinMain(int argc, char** argv)
{
    // The application outlives the guard, so the error box of a failed
    // start-up can still be shown.
    std::unique_ptr<TApplication> application;
    return RunGuarded([&] {
        TAppUtils::Initialize(TAppUtils::RunningExePath(argc > 0 ? argv[0] : nullptr));
        application = std::make_unique<TApplication>(argc, argv);
        const auto startup =
            TFaboraWinStartup::New(&TSystemStartupForm::staticMetaObject, TSkinPaletteEnum::Forest);
        return RunMainRoutine(*application, *startup);
    });
}
