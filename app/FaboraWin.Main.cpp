#include "FaboraWin.Main.h"

#include "Business.System.StartupForm.h"
#include "Handlers.h"
#include "System.MainForm.h"
#include "System.MainModule.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Exception.h"
#include "framework/Nx.Format.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.MessageBox.h"
#include "ui/skin/Nx.Skin.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace {

bool HasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return QGuiApplication::instance() && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

// Where the fatal error box goes: to a presenter put into the dialogs
// container (tests answer boxes there), else modally; without a display
// nobody could close a modal box, and standard error is all there is.
std::shared_ptr<IDialogsPresenter> FatalErrorPresenter()
{
    if (!TApplication::Instance())
        return nullptr; // no window without the application object
    std::shared_ptr<IDialogsPresenter> presenter;
    if (TDialogsContainerSingleton::Instantiated())
        presenter = TDialogsContainerSingleton::Instance()->GetPresenter();
    const bool modal =
        !presenter || dynamic_cast<const TDialogsModalPresenter*>(presenter.get()) != nullptr;
    if (modal && !HasDisplay())
        return nullptr;
    return presenter ? presenter : std::make_shared<TDialogsModalPresenter>();
}

void ShowFatalError(const QString& AText)
{
    QTextStream(stderr) << AText;
    const auto presenter = FatalErrorPresenter();
    if (!presenter)
        return;
    try {
        TMessageBox box;
        box.SetCaption(QStringLiteral("Application Error"));
        box.SetMainIcon(TMessageBox::TStandardIcon::Error);
        box.SetContent(
            QString(AText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed());
        box.AddButton(TDialogsConsts::OkButtonCaption(), TMessageBox::mrOk);
        presenter->Present(TDialogsKindEnum::Error, box);
    } catch (...) {
        // The program ends either way, and the text is on standard error.
    }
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

int RunProgram(TApplication& AApplication, const QString& AExePath, IFaboraWinStartup& AStartup)
{
    TAppUtils::Initialize(AExePath);
    return RunMainRoutine(AApplication, AStartup);
}

int FaboraWinMain(int argc, char** argv)
{
    // The application comes first and outlives the guard: whatever fails
    // after it, the data folder included, can be shown in the error box.
    std::unique_ptr<TApplication> application;
    return RunGuarded([&] {
        application = std::make_unique<TApplication>(argc, argv);
        const auto startup =
            TFaboraWinStartup::New(&TSystemStartupForm::staticMetaObject, TSkinPaletteEnum::Forest);
        return RunProgram(*application, TAppUtils::RunningExePath(argc > 0 ? argv[0] : nullptr),
                          *startup);
    });
}
