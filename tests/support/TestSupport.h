#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>
#include <QThread>
#include <functional>
#include <ostream>

// Serves the main thread's events until ACondition holds or ATimeoutMs passes;
// returns whether it holds. Tests wait for workers with this, never a sleep.
inline bool WaitFor(const std::function<bool()>& ACondition, int ATimeoutMs = 5000)
{
    QDeadlineTimer deadline(ATimeoutMs);
    while (!ACondition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::yieldCurrentThread();
    }
    return true;
}

// Readable QStrings in test failure messages.
inline void PrintTo(const QString& AText, std::ostream* AStream)
{
    *AStream << '"' << AText.toStdString() << '"';
}
