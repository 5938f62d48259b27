#pragma once

#include "ui/base/Base.StartupForm.h"

// The terminal's start-up window.
class TSystemStartupForm : public TBaseStartupForm
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TSystemStartupForm(QWidget* AParent = nullptr);

protected:
    void DoOnLoginSuccess() override;
};
