#pragma once

#include "Base.Frame.h"
#include "framework/Nx.Async.h"

class QPushButton;
class TBlobField;
class TClientDataSet;
class TDBImage;
class TDBLabel;
class TField;
class TImageOverlay;
class TLinkLabel;

// A user card: round avatar, full name in bold, e-mail and user name (cut
// with an ellipsis when too long), a "Meu Perfil" link and a full-width
// "Entrar com uma conta diferente" button. It shows the current row of its
// own in-memory table, cdsProfile (FullName, Email, Username, Avatar), which
// a derived card fills; with no row it shows only the link and the button.
// What the link and the button do is up to whoever creates the card: each
// runs the callback given then, and nothing when none was given.
//
// Created in a panel (a plain QFrame), the card gives that panel its own
// size; any other owner keeps its size.
class TBaseProfileFrame : public TBaseFrame
{
    Q_OBJECT

public:
    static constexpr int CardWidth = 325;
    static constexpr int CardHeight = 160;
    static constexpr int AvatarMaskSize = 88;

    TBaseProfileFrame(QObject* AOwner, TProc AOnViewUserInfo, TProc AOnLogout);

    // The mask of the new skin goes over the avatar, and the card takes the
    // mask's background so the avatar shows round on it.
    void OnSkinChanged(TSkinNameEnum ASkin) override;

    QSize sizeHint() const override { return {CardWidth, CardHeight}; }

    TClientDataSet* cdsProfile() const { return FcdsProfile; }
    TField& cdsProfileFullName() const;
    TField& cdsProfileEmail() const;
    TField& cdsProfileUsername() const;
    TBlobField& cdsProfileAvatar() const;

    TDBImage* imAvatar() const { return FimAvatar; }
    TImageOverlay* imAvatarMask() const { return FimAvatarMask; }
    TDBLabel* lbFullName() const { return FlbFullName; }
    TDBLabel* lbEmail() const { return FlbEmail; }
    TDBLabel* lbUsername() const { return FlbUsername; }
    TLinkLabel* lbProfile() const { return FlbProfile; }
    TAction* acLogout() const { return FacLogout; }
    QPushButton* btLogout() const { return FbtLogout; }

protected:
    void lbProfileClick();
    void acLogoutExecute();

private:
    void CreateControls();
    void UpdateLogoutLook();

    TProc FOnViewUserInfo;
    TProc FOnLogout;
    TClientDataSet* FcdsProfile;
    TDBImage* FimAvatar = nullptr;
    TImageOverlay* FimAvatarMask = nullptr;
    TDBLabel* FlbFullName = nullptr;
    TDBLabel* FlbEmail = nullptr;
    TDBLabel* FlbUsername = nullptr;
    TLinkLabel* FlbProfile = nullptr;
    TAction* FacLogout = nullptr;
    QPushButton* FbtLogout = nullptr;
};
