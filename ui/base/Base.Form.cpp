#include "Base.Form.h"

#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/platform/Platform.Actions.h"
#include "ui/platform/Platform.Areas.h"
#include "ui/platform/Platform.ComponentFunctions.h"
#include "ui/platform/Platform.ContentSize.h"
#include "ui/platform/Platform.Edits.h"
#include "ui/platform/Platform.WindowFrame.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int FooterButtonMinimumWidth = 96;

} // namespace

TBaseForm::TBaseForm(QWidget* AParent) : QDialog(AParent), FActionList(new TActionList(this))
{
    FActionList->setObjectName(QStringLiteral("ActionList"));
    setBackgroundRole(QPalette::Window);
    TSkin::AddListener(this);
}

TBaseForm::~TBaseForm()
{
    TSkin::RemoveListener(this);
    // Closes the overlay while the widgets it lies on still exist.
    FLockState.Unlock();
}

void TBaseForm::Initialize()
{
    if (FInitialized)
        return;
    FInitialized = true;
    CompleteCreation();
}

void TBaseForm::CompleteCreation()
{
    InitializeForm();
    for (QTableView* view : findChildren<QTableView*>())
        TComponentFunctions::SetGridTableViewDefaultProps(view);
}

void TBaseForm::InitializeForm() {}

void TBaseForm::OnSkinChanged(TSkinNameEnum) {}

void TBaseForm::OnPaletteChanged(TSkinPaletteEnum) {}

void TBaseForm::LockControls()
{
    FActionList->SetState(TActionList::TState::Suspended);
}

void TBaseForm::UnlockControls()
{
    FActionList->SetState(TActionList::TState::Normal);
}

void TBaseForm::Lock(const QString& ATitle, const QString& AContent)
{
    LockControls();
    try {
        FLockState.Lock(this, ATitle, AContent);
    } catch (...) {
        // No overlay, no lock: the controls come back, or the screen would be
        // left with nothing to press and nothing telling why.
        UnlockControls();
        throw;
    }
}

void TBaseForm::Unlock()
{
    FLockState.Unlock();
    UnlockControls();
}

void TBaseForm::BeforeValidateEdit(QWidget*, bool&) {}

bool TBaseForm::ValidateEdits()
{
    bool result = true;
    for (QWidget* widget : findChildren<QWidget*>()) {
        auto* edit = dynamic_cast<IValidatedEdit*>(widget);
        if (!edit || edit->IsReadOnlyEdit())
            continue;
        bool validate = true;
        BeforeValidateEdit(widget, validate);
        if (validate && !edit->ValidateEdit())
            result = false;
    }
    return result;
}

void TBaseForm::done(int AResult)
{
    if (IsLocked())
        return;
    QDialog::done(AResult);
}

void TBaseForm::setVisible(bool AVisible)
{
    if (AVisible && !isVisible()) {
        Initialize();
        // A window is placed when it first shows; shown again (the main
        // window after a logout), it comes back where it was left.
        if (isWindow() && !FPlacedFrame) {
            // Not framed yet: framed as the windows already shown are,
            // unless it asks for no frame.
            QMargins frame = FrameMargins();
            if (frame.isNull() && !windowFlags().testFlag(Qt::FramelessWindowHint))
                frame = ShownWindowsFrameMargins(*this);
            PlaceOnScreen(frame);
        } else {
            FitContent();
        }
    }
    QDialog::setVisible(AVisible);
}

QMargins TBaseForm::FrameMargins() const
{
    return WindowFrameMargins(*this);
}

void TBaseForm::PlaceOnScreen(const QMargins& AFrame)
{
    FPlacedFrame = AFrame;
    const QScreen* screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // A design size larger than the screen (large fonts, a scaled display)
    // gives way to the screen less the frame, though not to less than the
    // content needs.
    if (screen) {
        const QSize bounded = size().boundedTo(available.marginsRemoved(AFrame).size());
        // Only when needed: a form never sized takes its layout's size at showing.
        if (bounded != size())
            resize(bounded);
    }
    FitContent();
    if (!screen)
        return;
    const QRect anchor = parentWidget() ? parentWidget()->window()->frameGeometry() : available;
    // A window's position is its frame's.
    move(PlaceFrame(available, size().grownBy(AFrame), anchor.center()).topLeft());
}

void TBaseForm::PlaceByOwnFrame()
{
    if (!FPlacedFrame || !isVisible())
        return;
    const QMargins own = FrameMargins();
    // Placed with this frame already, also after the window was moved by hand.
    if (own.isNull() || own == *FPlacedFrame)
        return;
    PlaceOnScreen(own);
}

bool TBaseForm::event(QEvent* AEvent)
{
    const bool handled = QDialog::event(AEvent);
    switch (AEvent->type()) {
    case QEvent::LayoutRequest:
        // The layout has taken in a change of content (a text, a font, a page).
        KeepContentMinimum();
        break;
    case QEvent::Move:
    case QEvent::WindowActivate:
        // The window manager has framed the mapped window: it moves it by
        // the frame, or at the latest activates it.
        PlaceByOwnFrame();
        break;
    default:
        break;
    }
    return handled;
}

void TBaseForm::resizeEvent(QResizeEvent* AEvent)
{
    QDialog::resizeEvent(AEvent);
    KeepContentMinimum();
}

void TBaseForm::FitContent()
{
    if (layout())
        layout()->activate();
    KeepContentMinimum();
}

void TBaseForm::KeepContentMinimum()
{
    if (!layout())
        return;
    const int needed = ContentMinimumHeight(*this, width());
    if (needed != minimumHeight())
        setMinimumHeight(needed);
}

void TBaseForm::showEvent(QShowEvent* AEvent)
{
    Initialize();
    // Some window systems tell the frame as soon as the window exists.
    PlaceByOwnFrame();
    QDialog::showEvent(AEvent);
    // Each showing adapts the form to the skin in force.
    OnSkinChanged(TSkin::GetCurrentSkin());
}

void TBaseForm::closeEvent(QCloseEvent* AEvent)
{
    if (IsLocked()) {
        AEvent->ignore();
        return;
    }
    QDialog::closeEvent(AEvent);
}

void TBaseForm::keyPressEvent(QKeyEvent* AEvent)
{
    // Only a dialog's cancel button closes a form with Escape.
    if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
        AEvent->ignore();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

TBaseLayoutForm::TBaseLayoutForm(QWidget* AParent) : TBaseForm(AParent)
{
    FMainLayoutControl = new QWidget;
    FMainLayoutControl->setObjectName(QStringLiteral("MainLayoutControl"));
    FRoot = new QVBoxLayout(FMainLayoutControl);
    FRoot->setObjectName(QStringLiteral("MainLayoutControlGroup_Root"));
    FRoot->setContentsMargins(0, 0, 0, 0);
    FRoot->setSpacing(0);
    auto* client = new QVBoxLayout(this);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    client->addWidget(FMainLayoutControl);
}

void TBaseLayoutForm::LockControls()
{
    TBaseForm::LockControls();
    FMainLayoutControl->setEnabled(false);
}

void TBaseLayoutForm::UnlockControls()
{
    TBaseForm::UnlockControls();
    FMainLayoutControl->setEnabled(true);
}

void TBaseLayoutForm::CompleteCreation()
{
    TBaseForm::CompleteCreation();
    for (QTabWidget* tabs : FMainLayoutControl->findChildren<QTabWidget*>())
        tabs->setCurrentIndex(0);
}

TBaseDialogForm::TBaseDialogForm(QWidget* AParent) : TBaseLayoutForm(AParent)
{
    FacOk = ActionList()->Add(QStringLiteral("acOk"), TDialogsConsts::OkButtonCaption());
    FacCancel =
        ActionList()->Add(QStringLiteral("acCancel"), TDialogsConsts::CancelButtonCaption());
    FacCancel->SetOnExecute([this] { done(QDialog::Rejected); });

    // Content on the content colour, the footer on the window colour below a rule.
    FLayoutGroupContent = NewArea(QPalette::Base, QStringLiteral("LayoutGroupContent"));
    FContentLayout = new QVBoxLayout(FLayoutGroupContent);
    FContentLayout->setContentsMargins(24, 24, 24, 24);
    FContentLayout->setSpacing(12);

    QWidget* separator = NewSeparator(Qt::Horizontal, QStringLiteral("LayoutSeparatorItem"));

    FbtOk = new QPushButton;
    FbtOk->setObjectName(QStringLiteral("btOk"));
    FbtCancel = new QPushButton;
    FbtCancel->setObjectName(QStringLiteral("btCancel"));
    for (QPushButton* button : {FbtOk, FbtCancel})
        button->setMinimumWidth(FooterButtonMinimumWidth);
    BindButtonToAction(FbtOk, FacOk);
    BindButtonToAction(FbtCancel, FacCancel);
    FbtCancel->setAutoDefault(false);

    FLayoutGroupFooter = NewArea(QPalette::Window, QStringLiteral("LayoutGroupFooter"));
    auto* footer = new QHBoxLayout(FLayoutGroupFooter);
    footer->setContentsMargins(16, 12, 16, 12);
    footer->setSpacing(8);
    footer->addStretch(1);
    footer->addWidget(FbtOk);
    footer->addWidget(FbtCancel);

    MainLayoutControlGroup_Root()->addWidget(FLayoutGroupContent, 1);
    MainLayoutControlGroup_Root()->addWidget(separator);
    MainLayoutControlGroup_Root()->addWidget(FLayoutGroupFooter);
    // Made default once it belongs to the dialog, so the dialog records it and
    // gives the default back to it whatever took the focus meanwhile.
    TComponentFunctions::SetDialogDefaultButton(FbtOk);
}

void TBaseDialogForm::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier) {
        if (FbtCancel->isVisible() && FbtCancel->isEnabled())
            FbtCancel->click();
        AEvent->accept();
        return;
    }
    TBaseLayoutForm::keyPressEvent(AEvent);
}
