#pragma once

#include "ui/base/Base.StartupForm.h"

// The terminal's start-up window. A completed login is accepted only once
// the logged-in employee has been fetched, allowed to record time and
// published; otherwise the window stays open on its login card, and the
// reason shows as an error dialog.
class TSystemStartupForm : public TBaseStartupForm
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSystemStartupForm(QWidget* AParent = nullptr);

protected:
    void DoOnLoginSuccess() override;
    // A locked window also holds its login card still.
    void LockControls() override;
    void UnlockControls() override;
};
