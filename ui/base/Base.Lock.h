#pragma once

#include <QString>
#include <memory>

class IDialogsWait;
class QWidget;

// Whether a form or frame is locked, and the one wait overlay over it while
// it is. There is no lock count: one Unlock undoes any number of Locks.
class TLockState final
{
public:
    // Locked exactly while the overlay is held: a lock whose overlay could not
    // be made or shown leaves the screen as it was, free to close.
    bool IsLocked() const { return FLockWaitDialog != nullptr; }
    // The overlay over AOwner, made on the first Lock only; later Locks keep
    // it and ignore their texts.
    void Lock(QWidget* AOwner, const QString& ATitle, const QString& AContent);
    // Drops the overlay, which closes it.
    void Unlock();
    const std::shared_ptr<IDialogsWait>& LockWaitDialog() const { return FLockWaitDialog; }

private:
    std::shared_ptr<IDialogsWait> FLockWaitDialog;
};
