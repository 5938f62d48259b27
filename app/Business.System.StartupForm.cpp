#include "Business.System.StartupForm.h"

#include "Business.EmployeeProfile.h"
#include "ui/base/Base.LoginFrame.h"

TSystemStartupForm::TSystemStartupForm(QWidget* AParent) : TBaseStartupForm(AParent) {}

void TSystemStartupForm::DoOnLoginSuccess()
{
    // The fetch calls back into this window, so the window is locked while it
    // runs: it cannot be closed meanwhile, and no second login starts. It is
    // unlocked before the window closes or an error shows. Should its owner
    // free it all the same, the fetch is bound to it and ends quietly.
    Lock();
    TEmployeeProfileUtils::UpdateGlobalData(
        [this] {
            Unlock();
            accept();
        },
        [this](bool) { Unlock(); }, this);
}

void TSystemStartupForm::LockControls()
{
    TBaseStartupForm::LockControls();
    if (LoginFrame())
        LoginFrame()->ActionList()->SetState(TActionList::TState::Suspended);
}

void TSystemStartupForm::UnlockControls()
{
    TBaseStartupForm::UnlockControls();
    if (LoginFrame())
        LoginFrame()->ActionList()->SetState(TActionList::TState::Normal);
}
