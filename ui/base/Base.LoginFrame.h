#pragma once

#include "Base.Frame.h"
#include "framework/Nx.Async.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class TAction;
class TActivityIndicator;
class TRequiredLineEdit;

// What the login card tells the user about its fields.
class TBaseLoginFrameMsgs final
{
public:
    TBaseLoginFrameMsgs() = delete;

    static QString TenantIdRequired()
    {
        return QStringLiteral("Necessário informar a identificação da empresa.");
    }
    static QString EmailOrUsernameRequired()
    {
        return QStringLiteral("Necessário informar um email ou nome de usuário.");
    }
    static QString PasswordRequired()
    {
        return QStringLiteral("Necessário informar a senha de acesso ao sistema.");
    }
    static QString InvalidTenantId()
    {
        return QStringLiteral("A identificação da empresa deve ter de 1 a 63 letras sem acento, "
                              "números ou hífens, sem hífen no início ou no fim.");
    }
};

// The login card of the start-up window: company (tenant), e-mail or user
// name and password. It logs in on a worker thread, hands the token to the
// REST client, remembers tenant and user when asked to (never the password)
// and then reports success through its callback.
//
// While no connection-settings file exists the tenant becomes the server's
// sub-domain, so it must then be a valid host label; with a settings file it
// only travels in the login's body and is taken as typed.
class TBaseLoginFrame : public TBaseLayoutFrame
{
    Q_OBJECT

public:
    // AOnLoginSuccess runs after every successful login; without
    // AOnRecoverActivate the recovery link is not offered.
    TBaseLoginFrame(QObject* AOwner, TProc AOnLoginSuccess, TProc AOnRecoverActivate = {});

    // The text fields of the login and recovery cards are written in the
    // application's font at this height, larger than the body text.
    static constexpr int FieldFontPixels = 15;
    static void SetFieldFont(QWidget* AField);

    // Fills the card from the remembered login. Tenant and user both given:
    // with a password it logs in at once; without one the focus goes to the
    // password when remember-me is ticked, else to the tenant.
    void LoadCredentials();
    // Remember-me ticked: remembers tenant and user; otherwise forgets them.
    void SaveCredentials();

    // True from the start of a login until its answer has been dealt with.
    bool IsBusy() const { return FBusy; }
    TAction* acLogin() const { return FacLogin; }

    // A host label: 1 to 63 ASCII letters, digits or hyphens, no hyphen first or last.
    static bool IsValidHostLabel(const QString& AText);
    // The tenant's own check beyond being required (see the class comment):
    // the message for a tenant that cannot be sent, empty when it can. The
    // recovery card checks its company the same way.
    static QString CheckTenantId(const QString& AText);

signals:
    void BusyChanged(bool ABusy);

protected:
    virtual void acLoginExecute();
    virtual void lbRecoverClick();

private:
    void SetBusy(bool AValue);

    TProc FOnLoginSuccess;
    TProc FOnRecoverActivate;
    bool FBusy = false;

    TAction* FacLogin;
    TRequiredLineEdit* FedTenantId;
    TRequiredLineEdit* FedEmailOrUsername;
    TRequiredLineEdit* FedPassword;
    QCheckBox* FcbRememberMe;
    QPushButton* FbtLogin;
    TActivityIndicator* FActivityIndicator;
    QPushButton* FlbRecover;
};
