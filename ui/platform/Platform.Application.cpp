/*
 * Wraps QApplication so that an exception thrown while an event is delivered is caught in notify
 * and passed to the installed exception handler, or written to stderr when there is none or the
 * handler throws. Terminate first runs a hook set through SetOnTerminate if there is one;
 * otherwise it closes modal windows, innermost first, and leaves the event loop.
 */
#include "Platform.Application.h"

#include "framework/Nx.Exception.h"

#include <QDialog>
#include <QTextStream>

namespace {

// A function-local static, created on first use, so the static Terminate and SetOnTerminate share
// it without needing an application object.
std::function<void()>& TerminateHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

TApplication* TApplication::Instance()
{
    // Null when no application exists or the application is not a TApplication.
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

bool TApplication::notify(QObject* AReceiver, QEvent* AEvent)
{
    // After an exception the event counts as not handled, and the event loop keeps running.
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (const std::exception& E) {
        HandleException(AReceiver, E);
    } catch (...) {
        // Exceptions not derived from std::exception reach the handler as a generic Exception.
        HandleException(AReceiver, Exception(QStringLiteral("Unknown exception")));
    }
    return false;
}

void TApplication::HandleException(QObject* ASender, const std::exception& E)
{
    // A handler that returns normally has dealt with the error; one that throws a std::exception
    // leaves two lines on stderr: its own error, then the original.
    if (FOnException) {
        try {
            FOnException(ASender, E);
            return;
        } catch (const std::exception& handlerError) {
            // The handler itself failed: say so rather than let it leave the event loop.
            QTextStream(stderr) << ExceptionClassName(handlerError) << ": "
                                << ExceptionMessage(handlerError) << Qt::endl;
        }
    }
    QTextStream(stderr) << ExceptionClassName(E) << ": " << ExceptionMessage(E) << Qt::endl;
}

void TApplication::Terminate()
{
    // A set hook replaces the whole shutdown: no window is closed and the loop is not left.
    if (const auto& hook = TerminateHook()) {
        hook();
        return;
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // A window that refuses to close (a locked form) stays; stop there
        // rather than ask it again for ever.
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    QCoreApplication::exit(0);
}

void TApplication::SetOnTerminate(std::function<void()> AHook)
{
    // An empty function restores the default, since Terminate tests the hook for emptiness.
    TerminateHook() = std::move(AHook);
}
