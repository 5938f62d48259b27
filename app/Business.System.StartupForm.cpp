#include "Business.System.StartupForm.h"

TSystemStartupForm::TSystemStartupForm(QWidget* AParent) : TBaseStartupForm(AParent) {}

void TSystemStartupForm::DoOnLoginSuccess()
{
    // A completed login opens the terminal.
    accept();
}
