#pragma once

#include "Base.Lock.h"
#include "ui/platform/Platform.Actions.h"
#include "ui/skin/Nx.Skin.h"

#include <QBoxLayout>
#include <QWidget>

class QPushButton;

// Base of every frame: a part of a window that follows skin changes for its
// whole life and can be locked like a form (actions suspended, one wait
// overlay over the frame).
//
// Created with an owner: a widget owner becomes the parent, and the frame
// fills it; any other owner only deletes the frame with itself, and the frame
// keeps its own size. As with forms, creation has two phases: the steps that
// call back into the derived frame (the first OnSkinChanged with the skin in
// force, grid defaults) run in Initialize(), not in the constructor, where C++
// would not reach the derived class. TBaseFrame::New<TFrame>(AOwner, ...) does
// both; a frame constructed directly is initialised when first shown.
class TBaseFrame : public QWidget, public ISkinListener
{
    Q_OBJECT

public:
    template <class TFrame, class... TArgs> static TFrame* New(QObject* AOwner, TArgs&&... AArgs)
    {
        auto* frame = new TFrame(AOwner, std::forward<TArgs>(AArgs)...);
        frame->Initialize();
        return frame;
    }

    explicit TBaseFrame(QObject* AOwner);
    ~TBaseFrame() override;

    void Initialize();
    bool IsInitialized() const { return FInitialized; }

    TActionList* ActionList() const { return FActionList; }
    bool IsLocked() const { return FLockState.IsLocked(); }
    const std::shared_ptr<IDialogsWait>& LockWaitDialog() const
    {
        return FLockState.LockWaitDialog();
    }

    void OnSkinChanged(TSkinNameEnum ASkin) override;
    void OnPaletteChanged(TSkinPaletteEnum APalette) override;

    virtual void Lock(const QString& ATitle = QString(), const QString& AContent = QString());
    virtual void Unlock();

    // Loads the lookup records of this frame and of the frames within it.
    void LoadLookupRecords();

protected:
    virtual void LockControls();
    virtual void UnlockControls();
    // Asks every frame within this one, in creation order, to load its lookup
    // records; a frame with lookup fields adds its own loading.
    virtual void DoLoadLookupRecords();
    // What Initialize runs; a derived base adds its steps after the inherited ones.
    virtual void CompleteCreation();
    // The frame's default button (Enter): its window's default whenever the
    // frame is shown, so among frames sharing a window (the cards of one
    // window) the default follows the one shown.
    void SetDefaultButton(QPushButton* AButton);

    void showEvent(QShowEvent* AEvent) override;

private:
    TActionList* FActionList;
    QPushButton* FDefaultButton = nullptr;
    TLockState FLockState;
    bool FInitialized = false;
};

// A frame whose area is one layout control, drawn on its parent's background.
// Locking it does not disable its layout.
class TBaseLayoutFrame : public TBaseFrame
{
    Q_OBJECT

public:
    explicit TBaseLayoutFrame(QObject* AOwner);

    QWidget* MainLayoutControl() const { return FMainLayoutControl; }
    QBoxLayout* MainLayoutControlGroup_Root() const { return FRoot; }

private:
    QWidget* FMainLayoutControl;
    QBoxLayout* FRoot;
};
