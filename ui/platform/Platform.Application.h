#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object. Qt does not let exceptions cross its event loop, so
// an exception raised while a window handles an event is caught here and given
// to the exception event; the window stays open.
class TApplication final : public QApplication
{
    Q_OBJECT

public:
    using TExceptionEvent = std::function<void(QObject* ASender, const std::exception& E)>;

    TApplication(int& argc, char** argv);

    static TApplication* Instance();

    // The application's title: the caption of message boxes and windows.
    const QString& Title() const { return FTitle; }
    void SetTitle(QString ATitle) { FTitle = std::move(ATitle); }

    void SetOnException(TExceptionEvent AHandler) { FOnException = std::move(AHandler); }

    // Asks the program to end: every open modal window closes with cancel,
    // the innermost first, and no event loop runs any more, so no further
    // screen is shown. Tests put their own hook in its place.
    static void Terminate();
    static void SetOnTerminate(std::function<void()> AHook); // empty: the real one again
    bool notify(QObject* AReceiver, QEvent* AEvent) override;

private:
    void HandleException(QObject* ASender, const std::exception& E);

    QString FTitle;
    TExceptionEvent FOnException;
};
