/*
 * Builds the borderless startup window: a fixed-width banner on the left and, on the right, a
 * header with the close button, the logo, a stack holding the login and recovery cards, and an
 * about line. The constructor only lays out widgets and actions. InitializeForm loads the
 * pictures, the about text and the two card frames; the frames' callbacks switch cards, and their
 * busy signals disable the close and settings actions. done refuses a cancel while either card is
 * busy. An event filter lets the user drag the window by four of its parts, and keeps the settings
 * button pinned to the banner's lower-left corner.
 */
#include "Base.StartupForm.h"

#include "Base.LoginFrame.h"
#include "Base.RecoverFrame.h"
#include "Base.ServerConfig.DialogForm.h"
#include "domain/dto/Business.User.Credentials.Dto.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.ResourceUtils.h"
#include "ui/platform/Platform.Actions.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.Picture.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Sizes in device-independent pixels: the banner's fixed width, the fixed heights of the header
// and logo, the footer's minimum height, and the square glyph buttons with their icons.
constexpr int BannerWidth = 349;
constexpr int HeaderHeight = 48;
constexpr int LogoHeight = 90;
constexpr int FooterMinimumHeight = 30;
constexpr int GlyphButtonSize = 40;
constexpr int GlyphSize = 20;

// A picture drawn to fit its widget: Cover takes the widget's full width from
// the top and continues the picture's bottom edge below it (a banner's texts
// keep their margins), Fit shows all of it, centred. Scaled once per size, from
// a picture drawn at twice its size, so it stays sharp on dense screens.
class TPictureBox final : public QLabel
{
public:
    enum class TMode
    {
        Cover,
        Fit
    };

    // The translucent background lets whatever lies behind show where no picture is drawn, for
    // example beside a centred Fit picture. The box is decorative, so it takes no focus and shows
    // no context menu.
    explicit TPictureBox(TMode AMode) : FMode(AMode)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

    // Dropping FScaled makes the next paint rescale even when the widget's size has not changed.
    void SetPicture(const QPixmap& APicture)
    {
        FPicture = APicture;
        FScaled = QPixmap();
        update();
    }
    const QPixmap& Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (FPicture.isNull())
            return;
        const qreal ratio = devicePixelRatioF();
        // The cache is keyed on device pixels, so moving to a screen with another ratio also
        // rescales. Example: a 349x500 box at ratio 2 gives 698x1000.
        const QSize pixels = size() * ratio;
        if (FScaled.isNull() || FScaledFor != pixels) {
            // Pictures come at twice their design size.
            const QSize design = FPicture.size() / 2;
            // A cover keeps the picture's full width (its texts keep their margins)
            // and its top; a taller box continues the picture's bottom edge.
            const QSize wanted =
                FMode == TMode::Cover
                    ? FPicture.size().scaled(pixels.width(), 1, Qt::KeepAspectRatioByExpanding)
                    : (design.width() <= width() && design.height() <= height()
                           ? design * ratio
                           : FPicture.size().scaled(pixels, Qt::KeepAspectRatio));
            // wanted already carries the right proportions, so IgnoreAspectRatio only stretches to
            // that exact size. Example Cover: a 698x1000 picture in a 349-wide box at ratio 1
            // gives 349x500. Example Fit: a 200x90 design in a 300x90 box at ratio 1.5 fits, so it
            // is drawn at 300x135 device pixels, never enlarged past its design size.
            FScaled = FPicture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // With the ratio set on the pixmap, the painter draws it at its logical size, so it
            // stays sharp without being enlarged.
            FScaled.setDevicePixelRatio(ratio);
            FScaledFor = pixels;
        }
        // The size in logical pixels, used to centre a Fit picture.
        const QSizeF shown = FScaled.deviceIndependentSize();
        QPainter painter(this);
        if (FMode == TMode::Cover) {
            // Reads the bottom-left pixel of the unscaled picture and fills the whole box with its
            // colour first. A box taller than the scaled picture then seems to continue the
            // picture's bottom edge.
            const QImage edge = FPicture.copy(0, FPicture.height() - 1, 1, 1).toImage();
            painter.fillRect(rect(), edge.pixelColor(0, 0));
            painter.drawPixmap(QPointF(0, 0), FScaled);
            return;
        }
        // Centred both ways. When the picture was scaled down to fit, one offset is zero and the
        // other splits the leftover space.
        painter.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                           FScaled);
    }

private:
    TMode FMode;
    QPixmap FPicture;
    QPixmap FScaled;
    QSize FScaledFor;
};

QToolButton* NewGlyphButton(const QString& AName, TAction* AAction)
{
    // Builds an icon-only button driven by AAction. The tooltip and accessible name come from the
    // action's text because no text is shown. NoFocus keeps keyboard focus inside the cards.
    auto* button = new QToolButton;
    button->setObjectName(AName);
    button->setFixedSize(GlyphButtonSize, GlyphButtonSize);
    button->setIconSize({GlyphSize, GlyphSize});
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BindButtonToAction(button, AAction);
    button->setToolTip(AAction->text());
    button->setAccessibleName(AAction->text());
    return button;
}

} // namespace

TBaseStartupForm::TBaseStartupForm(QWidget* AParent) : TBaseForm(AParent)
{
    setObjectName(QStringLiteral("BaseStartupForm"));
    // With no system frame, the bevel draws the border and the event filter provides dragging.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (const TApplication* application = TApplication::Instance())
        setWindowTitle(application->Title());

    FacClose = ActionList()->Add(QStringLiteral("acClose"), QStringLiteral("Fechar"));
    FacClose->setIcon(GlyphIcon(QStringLiteral("IM_GLYPH_CLOSE_40")));
    // reject goes through done, so the close button does nothing while a card is busy.
    FacClose->SetOnExecute([this] { reject(); });
    FacConfig =
        ActionList()->Add(QStringLiteral("acConfig"), QStringLiteral("Configurações do servidor"));
    // The settings button stands on the banner, so its glyph is the banner's white.
    FacConfig->setIcon(GlyphIcon(QStringLiteral("IM_GLYPH_SETTINGS_40"), Qt::white));
    FacConfig->SetOnExecute([this] { acConfigExecute(); });

    // A one-pixel frame round the whole window, which has no border of its own.
    auto* bevel = new QFrame;
    bevel->setObjectName(QStringLiteral("BackgroundBevel"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setAutoFillBackground(true);
    bevel->setBackgroundRole(QPalette::Base);
    bevel->setStyleSheet(
        QStringLiteral("QFrame#BackgroundBevel { border: 1px solid palette(mid); }"));
    // The nesting runs window layout, bevel, a one-pixel margin, then the background panel, so the
    // panel sits inside the border line.
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->addWidget(bevel);

    auto* backgroundPanel = new QWidget;
    backgroundPanel->setObjectName(QStringLiteral("BackgroundPanel"));
    auto* bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->setContentsMargins(1, 1, 1, 1);
    bevelLayout->addWidget(backgroundPanel);

    auto* banner = new TPictureBox(TPictureBox::TMode::Cover);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setFixedWidth(BannerWidth);
    // FBanner is declared as a QLabel but always holds this TPictureBox. The static_cast in
    // InitializeForm relies on that.
    FBanner = banner;

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Content"));
    auto* panel = new QHBoxLayout(backgroundPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(FBanner);
    // The content takes all the width left over. At the design width: 700 - 2 for the bevel
    // margins - 349 for the banner = 349.
    panel->addWidget(content, 1);

    FContentHeader = new QWidget;
    FContentHeader->setObjectName(QStringLiteral("ContentHeader"));
    FContentHeader->setFixedHeight(HeaderHeight);
    FbtClose = NewGlyphButton(QStringLiteral("btClose"), FacClose);
    auto* header = new QHBoxLayout(FContentHeader);
    header->setContentsMargins(0, 4, 4, 4);
    header->addStretch(1);
    header->addWidget(FbtClose);

    auto* logo = new TPictureBox(TPictureBox::TMode::Fit);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setFixedHeight(LogoHeight);
    logo->setAccessibleName(QStringLiteral("Fabora Hour"));
    FLogo = logo;

    FCardPanel = new QStackedWidget;
    FCardPanel->setObjectName(QStringLiteral("CardPanel"));
    FLoginCard = new QWidget;
    FLoginCard->setObjectName(QStringLiteral("LoginCard"));
    FRecoverCard = new QWidget;
    FRecoverCard->setObjectName(QStringLiteral("RecoverCard"));
    FCardPanel->addWidget(FLoginCard);
    // The login card is index 0 and the recovery card index 1.
    FCardPanel->addWidget(FRecoverCard);

    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("ContentFooter"));
    footer->setMinimumHeight(FooterMinimumHeight);
    FlbAbout = new QLabel;
    FlbAbout->setObjectName(QStringLiteral("lbAbout"));
    FlbAbout->setAlignment(Qt::AlignCenter);
    FlbAbout->setWordWrap(true);
    // The placeholder-text role gives the about line a muted colour.
    FlbAbout->setForegroundRole(QPalette::PlaceholderText);
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(8, 12, 8, 8);
    footerLayout->addWidget(FlbAbout);

    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(FContentHeader);
    contentLayout->addWidget(FLogo);
    // Only the card stack stretches, so any extra height goes to the cards.
    contentLayout->addWidget(FCardPanel, 1);
    contentLayout->addWidget(footer);

    // Over the banner's plain lower part, 10 pixels from the left edge.
    FbtConfig = NewGlyphButton(QStringLiteral("btConfig"), FacConfig);
    // The settings button is placed on the banner outside any layout. eventFilter positions it
    // whenever the banner is resized.
    FbtConfig->setParent(FBanner);
    FbtConfig->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 4px; background: transparent; }"
                       "QToolButton:hover { background: rgba(255, 255, 255, 40); }"
                       "QToolButton:pressed { background: rgba(255, 255, 255, 70); }"));
    for (QWidget* handle :
         std::initializer_list<QWidget*>{FBanner, FLogo, FContentHeader, FlbAbout})
        handle->installEventFilter(this);

    // The default result is cancel, so any close other than an accepted login reports Rejected.
    setResult(QDialog::Rejected);
    resize(DesignWidth, DesignHeight);
}

void TBaseStartupForm::InitializeForm()
{
    TBaseForm::InitializeForm();
    FCardPanel->setCurrentWidget(FLoginCard);
    // Each initialization starts again on the login card, with a cancel result.
    setResult(QDialog::Rejected);
    // LoadCredentials is true from construction on: a window constructed
    // directly comes here at its first showing, after its caller has set it.
    LoadLogo(TSkin::GetCurrentSkin());
    // GetAboutInfo separates its lines with "\r\n". The label gets plain "\n" instead.
    FlbAbout->setText(GetAboutInfo().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Safe to cast: FBanner was created as a TPictureBox.
    static_cast<TPictureBox*>(FBanner)->SetPicture(
        LoadPictureFromResource(GetBannerResourceName()));
    // The frames are created last, inside the cards that already exist.
    LoadFrames();
}

void TBaseStartupForm::LoadFrames()
{
    // The callbacks call the virtual operations, so a derived window's run.
    FLoginFrame = TBaseFrame::New<TBaseLoginFrame>(
        FLoginCard, [this] { DoOnLoginSuccess(); }, [this] { DoOnRecoverActivate(); });
    // Both frames report their busy state through the same handler, which enables or disables the
    // window's actions.
    connect(FLoginFrame, &TBaseLoginFrame::BusyChanged, this,
            [this](bool ABusy) { FollowCardBusy(ABusy); });
    FRecoverFrame = TBaseFrame::New<TBaseRecoverFrame>(FRecoverCard, [this] { DoOnLoginActive(); });
    connect(FRecoverFrame, &TBaseRecoverFrame::BusyChanged, this,
            [this](bool ABusy) { FollowCardBusy(ABusy); });
}

void TBaseStartupForm::LoadLogo(TSkinNameEnum ASkin)
{
    // A dark skin takes the logo's light-lettered variant when there is one.
    const QString name = GetLogoResourceName();
    const QString darkName = name + QStringLiteral("_DARK");
    // Example: the name "IM_STARTUP_LOGO" under the dark skin loads "IM_STARTUP_LOGO_DARK" if that
    // resource exists, otherwise the plain logo.
    const bool dark = ASkin == TSkinNameEnum::Dark && TResourceUtils::ResourceExists(darkName);
    static_cast<TPictureBox*>(FLogo)->SetPicture(LoadPictureFromResource(dark ? darkName : name));
}

QString TBaseStartupForm::GetAboutInfo() const
{
    return Format("%s%s%s - %s", TAppUtils::GetAppFullTitle(), QStringLiteral("\r\n"),
                  TAppUtils::LegalCopyright, TAppUtils::HomePage);
}

QString TBaseStartupForm::GetLogoResourceName() const
{
    // The default resource names. A derived window supplies its own by overriding these.
    return QStringLiteral("IM_STARTUP_LOGO");
}

QString TBaseStartupForm::GetBannerResourceName() const
{
    return QStringLiteral("IM_STARTUP_BANNER");
}

void TBaseStartupForm::DoOnRecoverActivate()
{
    FCardPanel->setCurrentWidget(FRecoverCard);
}

void TBaseStartupForm::DoOnLoginActive()
{
    FCardPanel->setCurrentWidget(FLoginCard);
}

void TBaseStartupForm::acConfigExecute()
{
    // The dialog runs modally over this window. A save or reset in it ends the program itself, so
    // nothing here follows up.
    const auto dialog = TBaseForm::New<TBaseServerConfigDialogForm>(this);
    dialog->exec();
}

void TBaseStartupForm::OnSkinChanged(TSkinNameEnum ASkin)
{
    TBaseForm::OnSkinChanged(ASkin);
    // Before initialization the logo is not loaded yet, and InitializeForm loads it with the
    // current skin anyway.
    if (IsInitialized())
        LoadLogo(ASkin);
}

void TBaseStartupForm::done(int AResult)
{
    // Example: the close button pressed during a login calls done with Rejected, which returns
    // here and leaves the window open. An Accepted result always passes.
    if (AResult != QDialog::Accepted && IsCardBusy())
        return;
    TBaseForm::done(AResult);
}

bool TBaseStartupForm::IsCardBusy() const
{
    // The frames exist only after LoadFrames. Before that neither pointer is set, so nothing
    // counts as busy.
    return (FLoginFrame && FLoginFrame->IsBusy()) || (FRecoverFrame && FRecoverFrame->IsBusy());
}

// Only the card shown can be busy, so its state is the window's.
void TBaseStartupForm::FollowCardBusy(bool ABusy)
{
    // Both actions are switched together. The window manager's close is still stopped by done.
    FacClose->setEnabled(!ABusy);
    FacConfig->setEnabled(!ABusy);
}

void TBaseStartupForm::showEvent(QShowEvent* AEvent)
{
    Initialize();
    // Spontaneous shows come from the window system, for example restoring a minimized window.
    // Only shows the program asks for load or delete the remembered login.
    if (!AEvent->spontaneous()) {
        // Each showing either takes up the remembered login (which may log in
        // at once) or, after a logout, forgets it.
        if (FLoadCredentials)
            FLoginFrame->LoadCredentials();
        else
            TCredentialsFileDto::DeleteCredentialsFile();
    }
    TBaseForm::showEvent(AEvent);
}

bool TBaseStartupForm::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FBanner && AEvent->type() == QEvent::Resize) {
        // Keeps the button 10 pixels from the banner's left and bottom edges. Example: banner
        // height 498, button 40, so y = 448. Returning false lets the banner handle its own
        // resize.
        FbtConfig->move(10, FBanner->height() - FbtConfig->height() - 10);
        return false;
    }
    switch (AEvent->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        // Only the left button drags. Other buttons fall through to the base filter.
        if (mouse->button() != Qt::LeftButton)
            break;
        // The window system moves the window where it can; elsewhere it follows the mouse.
        if (windowHandle() && windowHandle()->startSystemMove())
            return true;
        FDragging = true;
        // The offset of the cursor from the window's top-left. Example: cursor at (500,300) with
        // the window at (400,200) gives (100,100).
        FDragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (!FDragging)
            break;
        // Moves the window so the cursor keeps the offset it had when pressed.
        move(static_cast<QMouseEvent*>(AEvent)->globalPosition().toPoint() - FDragOffset);
        return true;
    case QEvent::MouseButtonRelease:
        if (!FDragging)
            break;
        // Ends a hand drag. A system move never sets FDragging, so its release falls through.
        FDragging = false;
        return true;
    default:
        break;
    }
    // Events that are not part of a drag, and all events in other cases, go to the base filter.
    return TBaseForm::eventFilter(AWatched, AEvent);
}
