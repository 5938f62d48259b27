#pragma once

#include "Base.Form.h"
#include "framework/Nx.Async.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Points the terminal at a dedicated application server: protocol, address
// and port, kept in the connection-settings file. The address is tested
// against the server's health check before it is saved; resetting removes the
// file and so returns to the built-in server. The settings are read only at
// start-up, so saving or resetting tells the user and ends the program; the
// running connection never changes here.
class TBaseServerConfigDialogForm : public TBaseDialogForm
{
    Q_OBJECT

public:
    explicit TBaseServerConfigDialogForm(QWidget* AParent = nullptr);

    QLineEdit* edRestServer() const { return FedRestServer; }
    QComboBox* edRestProtocol() const { return FedRestProtocol; }
    QLineEdit* edRestPort() const { return FedRestPort; }
    QPushButton* btTest() const { return FbtTest; }
    QPushButton* btReset() const { return FbtReset; }
    TAction* acTest() const { return FacTest; }
    TAction* acReset() const { return FacReset; }

    // Validates the inputs (raising the first failure as EDialogException),
    // then tests the typed address in a task; AOnSuccess (may be empty) runs
    // after a successful test, in place of the success message.
    void AcceptConfigs(TProc AOnSuccess);
    void ValidateConfigs() const;
    void LoadConfigs();
    void SaveConfigs() const;
    // "Resetar": removes the settings file, then RestartApplication; a file
    // that cannot be removed raises EDialogException instead.
    void acResetExecute();
    // The notice that the program ends, then the end.
    void RestartApplication();

    // The port typed; 0 when the field holds no whole number.
    int RestPort() const;

protected:
    void InitializeForm() override;

private:
    QLineEdit* FedRestServer;
    QComboBox* FedRestProtocol;
    QLineEdit* FedRestPort;
    QPushButton* FbtTest;
    QPushButton* FbtReset;
    TAction* FacTest;
    TAction* FacReset;
};
