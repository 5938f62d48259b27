#pragma once

#include "Base.Frame.h"
#include "framework/Nx.Async.h"

#include <optional>

class QLabel;
class QPushButton;
class TActivityIndicator;
class TLinkLabel;
class TRequiredLineEdit;

// The password-recovery card of the start-up window: company and e-mail or
// user name, and a request to the server to mail reset instructions. At most
// one request goes out in any RequestIntervalInSeconds, counted from the
// moment one is sent, whether it succeeds or not; a request refused by that
// rule only shows a line asking the user to wait. After a successful request
// the card hands back to the login card and says the message is on its way.
//
// Only the user is required. A blank company goes out as an empty tenant; a
// company that is given is checked as the login checks its tenant, since it
// becomes the server's sub-domain while no settings file exists.
class TBaseRecoverFrame : public TBaseLayoutFrame
{
    Q_OBJECT

public:
    static constexpr int RequestIntervalInSeconds = 180;

    // AOnLoginActive returns to the login card (the link, and a successful request).
    TBaseRecoverFrame(QObject* AOwner, TProc AOnLoginActive);

    TRequiredLineEdit* edTenantId() const { return FedTenantId; }
    TRequiredLineEdit* edEmailOrUsername() const { return FedEmailOrUsername; }
    TAction* acRecover() const { return FacRecover; }
    QPushButton* btRecover() const { return FbtRecover; }
    TActivityIndicator* ActivityIndicator() const { return FActivityIndicator; }
    TLinkLabel* lbLogin() const { return FlbLogin; }
    QLabel* lbWait() const { return FlbWait; }
    QWidget* LayoutItemWait() const { return FLayoutItemWait; }

    // True from the start of a request until its answer has been dealt with.
    bool IsBusy() const { return FBusy; }

    // The recovery action ("Recuperar senha", Enter).
    void acRecoverExecute();
    void lbLoginClick();

signals:
    void BusyChanged(bool ABusy);

private:
    void SetBusy(bool AValue);

    TProc FOnLoginActive;
    bool FBusy = false;
    // When the last request was sent, on the monotonic clock; none yet at
    // first, so the first request always goes.
    std::optional<qint64> FLastRequestMs;

    TRequiredLineEdit* FedTenantId;
    TRequiredLineEdit* FedEmailOrUsername;
    TAction* FacRecover;
    QPushButton* FbtRecover;
    TActivityIndicator* FActivityIndicator;
    TLinkLabel* FlbLogin;
    QWidget* FLayoutItemWait;
    QLabel* FlbWait;
};
