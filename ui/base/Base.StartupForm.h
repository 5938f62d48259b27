#pragma once

#include "Base.Form.h"

#include <QPoint>
#include <QString>

class QLabel;
class QStackedWidget;
class QToolButton;
class TBaseLoginFrame;
class TBaseRecoverFrame;

// The borderless window shown modally before anything else, and again after
// a logout: banner, logo, the card stack (login first), the about line, a
// close button and the server-settings button. It closes with OK only when a
// derived window accepts a completed login (DoOnLoginSuccess); closing it in
// any other way gives cancel. While a login or a password recovery runs it
// cannot be closed: the running request belongs to its card.
//
// The user drags the window by its banner, logo, header and about line.
class TBaseStartupForm : public TBaseForm
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 700;
    static constexpr int DesignHeight = 500;

    explicit TBaseStartupForm(QWidget* AParent = nullptr);

    // True after creation. When false, showing the window forgets the
    // remembered login instead of loading it (a logout relies on this).
    bool LoadCredentials() const { return FLoadCredentials; }
    void SetLoadCredentials(bool AValue) { FLoadCredentials = AValue; }

    TBaseLoginFrame* LoginFrame() const { return FLoginFrame; }
    TBaseRecoverFrame* RecoverFrame() const { return FRecoverFrame; }
    QStackedWidget* CardPanel() const { return FCardPanel; }
    QWidget* LoginCard() const { return FLoginCard; }
    QWidget* RecoverCard() const { return FRecoverCard; }
    TAction* acClose() const { return FacClose; }
    TAction* acConfig() const { return FacConfig; }

    void OnSkinChanged(TSkinNameEnum ASkin) override;

    // A cancel (the close button, the window manager) is refused while a
    // card's request runs; the login's own success may still accept the window.
    void done(int AResult) override;

protected:
    virtual QString GetAboutInfo() const;
    virtual QString GetLogoResourceName() const;
    virtual QString GetBannerResourceName() const;
    virtual void DoOnRecoverActivate();
    virtual void DoOnLoginActive();
    // Runs when the login card reports a successful login; a derived window
    // closes itself with OK once it accepts the login.
    virtual void DoOnLoginSuccess() = 0;
    // Opens the server-settings dialog over this window, modally.
    virtual void acConfigExecute();

    void InitializeForm() override;
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void LoadFrames();
    void LoadLogo(TSkinNameEnum ASkin);
    void FollowCardBusy(bool ABusy);
    bool IsCardBusy() const;

    bool FLoadCredentials = true;
    bool FShownOnce = false;
    TBaseLoginFrame* FLoginFrame = nullptr;
    TBaseRecoverFrame* FRecoverFrame = nullptr;

    TAction* FacClose;
    TAction* FacConfig;
    QLabel* FBanner;
    QLabel* FLogo;
    QWidget* FContentHeader;
    QStackedWidget* FCardPanel;
    QWidget* FLoginCard;
    QWidget* FRecoverCard;
    QLabel* FlbAbout;
    QToolButton* FbtClose;
    QToolButton* FbtConfig;

    // Dragging by hand where the window system cannot move the window itself.
    bool FDragging = false;
    QPoint FDragOffset;
};
