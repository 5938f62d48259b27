/*
 * Holds a lock as a single wait overlay that is stored only after Show, so a failed show leaves
 * the state unlocked.
 */
#include "Base.Lock.h"

#include "ui/dialogs/Nx.Dialogs.Wait.h"

void TLockState::Lock(QWidget* AOwner, const QString& ATitle, const QString& AContent)
{
    if (FLockWaitDialog)
        return;
    auto wait = TDialogs::NewWait(AOwner);
    wait->SetTitle(ATitle).SetContent(AContent).Show();
    FLockWaitDialog = std::move(wait);
}

void TLockState::Unlock()
{
    FLockWaitDialog.reset();
}
