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
    bool notify(QObject* AReceiver, QEvent* AEvent) override;

private:
    void HandleException(QObject* ASender, const std::exception& E);

    QString FTitle;
    TExceptionEvent FOnException;
};
