#pragma once

#include "Base.Lock.h"
#include "ui/platform/Platform.Actions.h"
#include "ui/skin/Nx.Skin.h"

#include <QBoxLayout>
#include <QDialog>
#include <QMargins>
#include <memory>
#include <optional>

class QPushButton;

// Base of every window of the screens. It follows skin changes for its whole
// life, can be locked while a task runs (actions suspended, one wait overlay
// over it), validates its editors in one call and refuses to close while
// locked (a running task would call back into a destroyed window).
//
// Creation has two phases. The constructor builds the widgets, base first.
// The steps that call back into the derived screen (InitializeForm, and the
// grid and tab defaults over the widgets the derived constructor made) cannot
// run there, because C++ does not dispatch to a class whose constructor has
// not run yet; they run in Initialize(). TBaseForm::New<TForm>(...) does both
// phases in one call; a form constructed directly is initialised when it is
// first shown. Either way Initialize runs once.
//
// A form opens at the size its constructor gives it (its design size), grown
// to what its content needs at that width with the fonts in force, wrapped
// texts included; afterwards it is never smaller than its content needs at
// the width it has. A window's frame (title bar and borders) lies inside its
// screen's available area: the design size gives way to the frame as well,
// and the frame is centred there (a dialog on its owner's window), never
// above or left of the area.
class TBaseForm : public QDialog, public ISkinListener
{
    Q_OBJECT

public:
    template <class TForm, class... TArgs> static std::unique_ptr<TForm> New(TArgs&&... AArgs)
    {
        auto form = std::make_unique<TForm>(std::forward<TArgs>(AArgs)...);
        form->Initialize();
        return form;
    }

    explicit TBaseForm(QWidget* AParent = nullptr);
    ~TBaseForm() override;

    // The second phase of creation; later calls do nothing.
    void Initialize();
    bool IsInitialized() const { return FInitialized; }

    TActionList* ActionList() const { return FActionList; }
    bool IsLocked() const { return FLockState.IsLocked(); }
    // The overlay while locked (tests and derived screens look at it).
    const std::shared_ptr<IDialogsWait>& LockWaitDialog() const
    {
        return FLockState.LockWaitDialog();
    }

    void OnSkinChanged(TSkinNameEnum ASkin) override;
    void OnPaletteChanged(TSkinPaletteEnum APalette) override;

    // Empty texts show the overlay's default title and content.
    virtual void Lock(const QString& ATitle = QString(), const QString& AContent = QString());
    virtual void Unlock();

    // Validates every editable editor of the form, all of them even after a
    // failure, so each invalid one shows its error; true when all are valid.
    virtual bool ValidateEdits();

    // Closing (by the window, a button or in code) is refused while locked.
    void done(int AResult) override;

    // Showing completes the creation and fits the form to its content first,
    // so the form is placed at the size it is shown with.
    void setVisible(bool AVisible) override;

protected:
    virtual void LockControls();
    virtual void UnlockControls();
    // The frame the window system has drawn around this window; none before
    // it has drawn one (under X, until the window is mapped).
    virtual QMargins FrameMargins() const;
    // Asked before each editor is validated; clearing AValidate skips it.
    virtual void BeforeValidateEdit(QWidget* AEdit, bool& AValidate);
    // The derived form's own last step of creation.
    virtual void InitializeForm();
    // What Initialize runs; a derived base adds its steps after the inherited ones.
    virtual void CompleteCreation();

    void showEvent(QShowEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    // The layout keeps the least width; the least height for the width the
    // form has is set here, which grows the form when it is lower.
    void KeepContentMinimum();
    // The layout takes in the content as it is now, and the form keeps its minimum.
    void FitContent();
    // Bounds the window to its screen and centres it there, counting AFrame
    // around it.
    void PlaceOnScreen(const QMargins& AFrame);
    // A window placed by a frame it has not got is placed again, once, by the
    // one the window system tells once it has framed the window.
    void PlaceByOwnFrame();

    TActionList* FActionList;
    TLockState FLockState;
    bool FInitialized = false;
    // The frame the window was last placed with; none before its first showing.
    std::optional<QMargins> FPlacedFrame;
};

// A form whose client area is one layout control.
class TBaseLayoutForm : public TBaseForm
{
    Q_OBJECT

public:
    explicit TBaseLayoutForm(QWidget* AParent = nullptr);

    QWidget* MainLayoutControl() const { return FMainLayoutControl; }
    QBoxLayout* MainLayoutControlGroup_Root() const { return FRoot; }

protected:
    // The layout control is disabled while locked.
    void LockControls() override;
    void UnlockControls() override;
    // Every tab widget starts on its first tab.
    void CompleteCreation() override;

private:
    QWidget* FMainLayoutControl;
    QBoxLayout* FRoot;
};

// A dialog: derived dialogs put their controls in LayoutGroupContent; the
// footer holds "&Ok" (the default button, Enter) and "&Cancelar" (Escape,
// closes with the cancel result). acOk has no handler here: each dialog
// assigns its own.
class TBaseDialogForm : public TBaseLayoutForm
{
    Q_OBJECT

public:
    explicit TBaseDialogForm(QWidget* AParent = nullptr);

    QWidget* LayoutGroupContent() const { return FLayoutGroupContent; }
    QBoxLayout* ContentLayout() const { return FContentLayout; }
    QWidget* LayoutGroupFooter() const { return FLayoutGroupFooter; }
    TAction* acOk() const { return FacOk; }
    TAction* acCancel() const { return FacCancel; }
    QPushButton* btOk() const { return FbtOk; }
    QPushButton* btCancel() const { return FbtCancel; }

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    QWidget* FLayoutGroupContent;
    QBoxLayout* FContentLayout;
    QWidget* FLayoutGroupFooter;
    TAction* FacOk;
    TAction* FacCancel;
    QPushButton* FbtOk;
    QPushButton* FbtCancel;
};
