/*
 * Implements the frame bases. A frame attaches to its owner in the constructor and runs the steps
 * that need the derived class (the first skin call and grid defaults) once, in Initialize. Locking
 * goes through TLockState with the action list suspended. Lookup loading passes down the tree of
 * nested frames that CollectFrames gathers.
 */
#include "Base.Frame.h"

#include "ui/platform/Platform.Actions.h"
#include "ui/platform/Platform.ComponentFunctions.h"

#include <QTableView>
#include <QVBoxLayout>

namespace {

// Frames found below AWidget, not looking inside the frames found.
void CollectFrames(QWidget* AWidget, QList<TBaseFrame*>& AFrames)
{
    // The search stops at each frame it finds, because that frame's own DoLoadLookupRecords
    // gathers the frames inside it. With A holding B holding C, A collects only B and B then
    // collects C, so each frame is asked once.
    for (QObject* child : AWidget->children()) {
        if (auto* frame = qobject_cast<TBaseFrame*>(child))
            AFrames << frame;
        else if (auto* widget = qobject_cast<QWidget*>(child))
            CollectFrames(widget, AFrames);
    }
}

} // namespace

TBaseFrame::TBaseFrame(QObject* AOwner) : FActionList(new TActionList(this))
{
    FActionList->setObjectName(QStringLiteral("ActionList"));
    TSkin::AddListener(this);
    if (auto* owner = qobject_cast<QWidget*>(AOwner)) {
        setParent(owner);
        // An owner with no layout gets a zero-margin box, so the frame fills it; an owner that has
        // a layout gets the frame appended to that layout.
        if (!owner->layout()) {
            auto* fill = new QVBoxLayout(owner);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->setSpacing(0);
        }
        owner->layout()->addWidget(this);
    } else if (AOwner) {
        // Not a window part: the owner only decides when the frame goes.
        connect(AOwner, &QObject::destroyed, this, [this] { delete this; });
    }
}

TBaseFrame::~TBaseFrame()
{
    TSkin::RemoveListener(this);
    // The overlay is dropped here, before the QWidget base deletes this frame's children.
    FLockState.Unlock();
}

void TBaseFrame::Initialize()
{
    if (FInitialized)
        return;
    FInitialized = true;
    CompleteCreation();
}

void TBaseFrame::CompleteCreation()
{
    // A form gets its skin call on every showing, but a frame gets its first one only here, after
    // the derived constructor has run.
    OnSkinChanged(TSkin::GetCurrentSkin());
    for (QTableView* view : findChildren<QTableView*>())
        TComponentFunctions::SetGridTableViewDefaultProps(view);
}

void TBaseFrame::SetDefaultButton(QPushButton* AButton)
{
    FDefaultButton = AButton;
    // While the frame is hidden the button is only recorded, and showEvent applies it. So among
    // frames that share a window, the one shown last sets the default.
    if (isVisible())
        TComponentFunctions::SetDialogDefaultButton(FDefaultButton);
}

void TBaseFrame::showEvent(QShowEvent* AEvent)
{
    Initialize();
    if (FDefaultButton)
        TComponentFunctions::SetDialogDefaultButton(FDefaultButton);
    QWidget::showEvent(AEvent);
}

void TBaseFrame::OnSkinChanged(TSkinNameEnum) {}

void TBaseFrame::OnPaletteChanged(TSkinPaletteEnum) {}

void TBaseFrame::LockControls()
{
    FActionList->SetState(TActionList::TState::Suspended);
}

void TBaseFrame::UnlockControls()
{
    FActionList->SetState(TActionList::TState::Normal);
}

// Actions are suspended before the overlay is made; if making it throws, the catch undoes that
// suspension.
void TBaseFrame::Lock(const QString& ATitle, const QString& AContent)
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

void TBaseFrame::Unlock()
{
    // The overlay closes first and the actions resume after it.
    FLockState.Unlock();
    UnlockControls();
}

// This is the fixed entry point and DoLoadLookupRecords is the override point. A derived override
// that skips the inherited call leaves the inner frames unloaded.
void TBaseFrame::LoadLookupRecords()
{
    DoLoadLookupRecords();
}

void TBaseFrame::DoLoadLookupRecords()
{
    QList<TBaseFrame*> frames;
    CollectFrames(this, frames);
    for (TBaseFrame* frame : frames)
        frame->LoadLookupRecords();
}

TBaseLayoutFrame::TBaseLayoutFrame(QObject* AOwner) : TBaseFrame(AOwner)
{
    FMainLayoutControl = new QWidget;
    FMainLayoutControl->setObjectName(QStringLiteral("MainLayoutControl"));
    FRoot = new QVBoxLayout(FMainLayoutControl);
    FRoot->setObjectName(QStringLiteral("MainLayoutControlGroup_Root"));
    FRoot->setContentsMargins(0, 0, 0, 0);
    FRoot->setSpacing(0);
    // The base constructor has already put the frame into its owner's layout, so this zero-margin
    // box only places the layout control inside the frame.
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    fill->addWidget(FMainLayoutControl);
}
