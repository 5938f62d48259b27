/*
 * Builds the user card. The in-memory table is defined and created first, then the controls, then
 * each display control is bound to one of its columns, so the labels and the image follow whatever
 * row a derived card puts into the table. A skin change puts the round mask over the avatar again,
 * repaints the card with the colour of the mask's corner and restyles the logout strip. The
 * profile link and the logout action do nothing themselves and only forward to the callbacks given
 * to the constructor. The field accessors look columns up by name, so they need the table created
 * in the constructor.
 */
#include "Base.ProfileFrame.h"

#include "framework/Nx.ClientDataSet.h"
#include "ui/frontend/Frontend.Functions.h"
#include "ui/platform/Platform.ComponentFunctions.h"
#include "ui/platform/Platform.DataControls.h"
#include "ui/platform/Platform.ElidedLabel.h"
#include "ui/platform/Platform.LinkLabel.h"
#include "ui/platform/Platform.Picture.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The logout strip has a fixed height, and the card's fixed CardHeight has to leave room for it.
constexpr int LogoutButtonHeight = 48;
// 14 left margin + 92 avatar place + 14 right margin = 120, the column's fixed width, so the
// avatar is centred in it.
constexpr int AvatarColumnWidth = 120;
constexpr int AvatarPlace = 92;

// The card's owner is a panel when it is a plain frame, not some control
// that happens to draw one (labels, scroll areas, stacks).
bool IsPanel(const QObject* AOwner)
{
    // The match must be exact because QLabel, QScrollArea and QStackedWidget all derive from
    // QFrame; a qobject_cast would accept them and resize them too.
    return AOwner && AOwner->metaObject() == &QFrame::staticMetaObject;
}

// The label is created without a parent and only gets one when a layout that belongs to a widget
// adopts it.
TDBLabel* NewProfileLabel(const QString& AName)
{
    auto* label = new TDBLabel;
    label->setObjectName(AName);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace

TBaseProfileFrame::TBaseProfileFrame(QObject* AOwner, TProc AOnViewUserInfo, TProc AOnLogout)
    : TBaseFrame(AOwner), FOnViewUserInfo(std::move(AOnViewUserInfo)),
      FOnLogout(std::move(AOnLogout)), FcdsProfile(new TClientDataSet(this))
{
    // The table has to be created before CreateControls and the bindings below, and before any
    // cdsProfile field accessor is called.
    FcdsProfile->setObjectName(QStringLiteral("cdsProfile"));
    FcdsProfile->FieldDefs().Add(QStringLiteral("FullName"), ftString, 600);
    FcdsProfile->FieldDefs().Add(QStringLiteral("Email"), ftString, 255);
    FcdsProfile->FieldDefs().Add(QStringLiteral("Username"), ftString, 255);
    FcdsProfile->FieldDefs().Add(QStringLiteral("Avatar"), ftGraphic);
    // Until this call there are only field definitions and no fields, so FieldByName in the
    // accessors could not find its column.
    FcdsProfile->CreateDataSet();
    CreateControls();

    // The static_cast is sound because IsPanel has just confirmed that the owner is exactly a
    // QFrame, which is a QWidget.
    if (IsPanel(AOwner))
        static_cast<QWidget*>(AOwner)->resize(CardWidth, CardHeight);

    // The image gets its read-only settings before it is bound, so it never sits bound and
    // editable.
    TComponentFunctions::SetImageReadOnlyProps(FimAvatar);
    FimAvatar->SetDataBinding(FcdsProfile, QStringLiteral("Avatar"));
    FlbFullName->SetDataBinding(FcdsProfile, QStringLiteral("Fullname"));
    FlbEmail->SetDataBinding(FcdsProfile, QStringLiteral("Email"));
    FlbUsername->SetDataBinding(FcdsProfile, QStringLiteral("Username"));
}

// Builds a two-column content panel (avatar, then details) over the logout strip. The root layout
// is set on the card last, after every piece exists.
void TBaseProfileFrame::CreateControls()
{
    setObjectName(QStringLiteral("ProfileFrame"));
    setAutoFillBackground(true);

    auto* ContentPanel = new QWidget;
    ContentPanel->setObjectName(QStringLiteral("ContentPanel"));
    auto* content = new QHBoxLayout(ContentPanel);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);

    // First column: the avatar in its place, the circle mask over it.
    auto* avatarColumn = new QVBoxLayout;
    // There is no bottom margin, and the stretch below pushes the avatar to the top of the column.
    avatarColumn->setContentsMargins(14, 20, 14, 0);
    auto* AvatarPanel = new QWidget;
    AvatarPanel->setObjectName(QStringLiteral("AvatarPanel"));
    AvatarPanel->setFixedSize(AvatarPlace, AvatarPlace);
    auto* avatarFill = new QVBoxLayout(AvatarPanel);
    avatarFill->setContentsMargins(0, 0, 0, 0);
    FimAvatar = new TDBImage;
    FimAvatar->setObjectName(QStringLiteral("imAvatar"));
    FimAvatar->setAccessibleName(QStringLiteral("Foto"));
    avatarFill->addWidget(FimAvatar);
    // The mask is a child of the avatar panel but is not added to its layout, so the layout does
    // not set it beside the image.
    FimAvatarMask = new TImageOverlay(AvatarPanel);
    FimAvatarMask->setObjectName(QStringLiteral("imAvatarMask"));
    FimAvatarMask->SetTarget(FimAvatar);
    avatarColumn->addWidget(AvatarPanel);
    avatarColumn->addStretch(1);
    auto* avatarCell = new QWidget;
    avatarCell->setFixedWidth(AvatarColumnWidth);
    avatarCell->setLayout(avatarColumn);
    content->addWidget(avatarCell);

    // Second column: name, e-mail, user name and the link in rows of equal height.
    auto* GridPanel4 = new QWidget;
    GridPanel4->setObjectName(QStringLiteral("GridPanel4"));
    auto* rows = new QVBoxLayout(GridPanel4);
    rows->setContentsMargins(0, 22, 16, 0);
    rows->setSpacing(0);
    FlbFullName = NewProfileLabel(QStringLiteral("lbFullName"));
    QFont nameFont = FlbFullName->font();
    nameFont.setBold(true);
    // The name is bold and one point larger than the body text, so it stands above the two details
    // under it.
    nameFont.setPointSizeF(nameFont.pointSizeF() + 1);
    FlbFullName->setFont(nameFont);
    FlbEmail = NewProfileLabel(QStringLiteral("lbEmail"));
    FlbUsername = NewProfileLabel(QStringLiteral("lbUsername"));
    // The name leads; e-mail and user name are the quieter details.
    FlbEmail->setForegroundRole(QPalette::PlaceholderText);
    FlbUsername->setForegroundRole(QPalette::PlaceholderText);
    FlbProfile = new TLinkLabel(QStringLiteral("Meu Perfil"));
    FlbProfile->setObjectName(QStringLiteral("lbProfile"));
    // A row of the card like the labels above it: no touch height, no indent.
    FlbProfile->setStyleSheet(
        FlbProfile->styleSheet() +
        QStringLiteral("QPushButton, QPushButton:hover, QPushButton:pressed,"
                       " QPushButton:focus { padding: 0px; min-height: 0px; }"));
    // With this as the context object, the connection ends when the card is destroyed.
    connect(FlbProfile, &QAbstractButton::clicked, this, [this] { lbProfileClick(); });
    for (QWidget* row : {static_cast<QWidget*>(FlbFullName), static_cast<QWidget*>(FlbEmail),
                         static_cast<QWidget*>(FlbUsername)})
        rows->addWidget(row, 1);
    // Because of the alignment flag the link keeps its own width and does not stretch across the
    // column, while it still gets an equal share of the height.
    rows->addWidget(FlbProfile, 1, Qt::AlignLeft | Qt::AlignVCenter);
    content->addWidget(GridPanel4, 1);

    FacLogout = ActionList()->Add(QStringLiteral("acLogout"),
                                  QStringLiteral("Entrar com uma conta diferente"));
    FacLogout->SetOnExecute([this] { acLogoutExecute(); });
    FacLogout->setIcon(GlyphIcon(QStringLiteral("IM_GLYPH_LOGOUT_40")));
    FbtLogout = new QPushButton;
    FbtLogout->setObjectName(QStringLiteral("btLogout"));
    FbtLogout->setFlat(true);
    // The strip never takes keyboard focus, so clicking it does not move focus away from another
    // control.
    FbtLogout->setFocusPolicy(Qt::NoFocus);
    FbtLogout->setFixedHeight(LogoutButtonHeight);
    FbtLogout->setIconSize(QSize(20, 20));
    FbtLogout->setCursor(Qt::PointingHandCursor);
    BindButtonToAction(FbtLogout, FacLogout);
    // Sets the first look; OnSkinChanged calls this again after it changes the palette.
    UpdateLogoutLook();

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(ContentPanel, 1);
    root->addWidget(FbtLogout);
}

// The base class handles the skin first, and the mask is set before its picture is read below.
void TBaseProfileFrame::OnSkinChanged(TSkinNameEnum ASkin)
{
    TBaseFrame::OnSkinChanged(ASkin);
    TFrontendFunctions::SetCircledImageMask(*FimAvatar, *FimAvatarMask, ASkin, AvatarMaskSize);
    // The corner pixel lies outside the round opening, so its colour is the one around the avatar.
    const QImage mask = FimAvatarMask->Picture().toImage();
    // Only Window is set, and autoFillBackground, set in CreateControls, makes that colour fill
    // the whole card.
    QPalette own;
    own.setColor(QPalette::Window, mask.pixelColor(0, 0));
    setPalette(own);
    UpdateLogoutLook();
}

void TBaseProfileFrame::UpdateLogoutLook()
{
    // A flat strip across the card's foot, parted from the details by a rule;
    // the style sheet reads the palette when set, so it is set again per skin.
    FbtLogout->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-top: 1px solid palette(mid); border-radius: 0px;"
        " background: transparent; color: palette(window-text); padding: 0px 16px; }"
        "QPushButton:hover { background: rgba(128, 128, 128, 38); }"
        "QPushButton:pressed { background: rgba(128, 128, 128, 64); }"));
}

// Each call looks the column up by name; the names must match the ones defined in the constructor.
TField& TBaseProfileFrame::cdsProfileFullName() const
{
    return FcdsProfile->FieldByName(QStringLiteral("FullName"));
}

TField& TBaseProfileFrame::cdsProfileEmail() const
{
    return FcdsProfile->FieldByName(QStringLiteral("Email"));
}

TField& TBaseProfileFrame::cdsProfileUsername() const
{
    return FcdsProfile->FieldByName(QStringLiteral("Username"));
}

TBlobField& TBaseProfileFrame::cdsProfileAvatar() const
{
    // The cast depends on Avatar being defined as ftGraphic in the constructor.
    return static_cast<TBlobField&>(FcdsProfile->FieldByName(QStringLiteral("Avatar")));
}

void TBaseProfileFrame::lbProfileClick()
{
    if (FOnViewUserInfo)
        FOnViewUserInfo();
}

void TBaseProfileFrame::acLogoutExecute()
{
    if (FOnLogout)
        FOnLogout();
}
