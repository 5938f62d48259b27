#include "tests/support/FixedClock.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiFixture.h"
#include "ui/base/Base.DataModule.h"
#include "ui/base/Base.Form.h"
#include "ui/base/Base.Frame.h"
#include "ui/dialogs/Nx.Dialogs.Wait.h"
#include "ui/platform/Platform.Actions.h"
#include "ui/platform/Platform.Edits.h"
#include "ui/platform/Platform.GridKit.h"
#include "ui/platform/Platform.Wait.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A dialog whose Ok counts its runs and closes it, with a tab widget whose
// second tab was left active by the constructor.
class TSampleDialog final : public TBaseDialogForm
{
public:
    TSampleDialog()
    {
        acOk()->SetOnExecute([this] {
            ++OkRuns;
            accept();
        });
        Tabs = new QTabWidget;
        Tabs->addTab(new QWidget, "Um");
        Tabs->addTab(new QWidget, "Dois");
        Tabs->setCurrentIndex(1);
        ContentLayout()->addWidget(Tabs);
    }

    int OkRuns = 0;
    int InitializeRuns = 0;
    QList<TSkinNameEnum> SkinsSeen;
    QTabWidget* Tabs;

protected:
    void InitializeForm() override { ++InitializeRuns; }
    void OnSkinChanged(TSkinNameEnum ASkin) override { SkinsSeen << ASkin; }
};

class BaseForm : public ScreenFixture
{
protected:
    static int OverlaysOn(const QWidget& AOwner)
    {
        return AOwner.findChildren<TWaitPanel*>().size();
    }

    // Shows the form as the active window, so keys reach its focus widget.
    static void ShowActive(QWidget& AForm)
    {
        AForm.show();
        QApplication::setActiveWindow(&AForm);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&AForm));
    }
};

} // namespace

TEST_F(BaseForm, TwoLocksAndOneUnlock)
{
    auto form = TBaseForm::New<TSampleDialog>();
    form->Unlock(); // not locked: only the controls are set back
    EXPECT_FALSE(form->IsLocked());
    EXPECT_TRUE(form->MainLayoutControl()->isEnabled());

    form->Lock("Primeiro", "");
    form->Lock("Segundo", "Outro");
    EXPECT_TRUE(form->IsLocked());
    EXPECT_TRUE(form->ActionList()->IsSuspended());
    EXPECT_FALSE(form->MainLayoutControl()->isEnabled());
    ASSERT_EQ(OverlaysOn(*form), 1);
    EXPECT_EQ(form->findChild<TWaitPanel*>()->Title(), "Primeiro");

    form->Unlock();
    EXPECT_FALSE(form->IsLocked());
    EXPECT_FALSE(form->ActionList()->IsSuspended());
    EXPECT_TRUE(form->MainLayoutControl()->isEnabled());
    EXPECT_EQ(OverlaysOn(*form), 0);
    EXPECT_EQ(form->LockWaitDialog(), nullptr);
}

// A lock whose overlay cannot be made (no dialogs yet) or shown (its picture
// is missing) raises and leaves the screen as it was: not locked, its actions
// running, its controls enabled and the window free to close.
TEST_F(BaseForm, ALockThatFailsLeavesTheScreenUnlocked)
{
    struct TCase
    {
        const char* Name;
        QString WaitBackground; // empty: no dialogs container at all
    } cases[] = {
        {"no dialogs container", QString()},
        {"a wait picture that is missing", "NoSuchPicture"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDialogsContainerSingleton::ReleaseInstance();
        if (!c.WaitBackground.isEmpty()) {
            TDialogsConfig config = TFrontendConsts::ConfigDialogs();
            config.WaitBackgroundResourceName = c.WaitBackground;
            TDialogsBuilder::Build(config, nullptr);
        }

        auto form = TBaseForm::New<TSampleDialog>();
        form->show();
        EXPECT_ANY_THROW(form->Lock());
        EXPECT_FALSE(form->IsLocked());
        EXPECT_EQ(form->LockWaitDialog(), nullptr);
        EXPECT_EQ(OverlaysOn(*form), 0);
        EXPECT_FALSE(form->ActionList()->IsSuspended());
        EXPECT_TRUE(form->MainLayoutControl()->isEnabled());
        form->acOk()->trigger();
        EXPECT_EQ(form->OkRuns, 1);
        EXPECT_FALSE(form->isVisible());

        QWidget host;
        auto* frame = TBaseFrame::New<TBaseLayoutFrame>(&host);
        EXPECT_ANY_THROW(frame->Lock());
        EXPECT_FALSE(frame->IsLocked());
        EXPECT_EQ(OverlaysOn(host), 0);
        EXPECT_FALSE(frame->ActionList()->IsSuspended());

        // Once the overlay can be made, locking works as ever.
        TDialogsContainerSingleton::ReleaseInstance();
        TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), nullptr);
        frame->Lock();
        EXPECT_TRUE(frame->IsLocked());
        EXPECT_EQ(OverlaysOn(host), 1);
    }
}

TEST_F(BaseForm, ALockedFormTakesNoInputAndRefusesToClose)
{
    auto form = TBaseForm::New<TSampleDialog>();
    form->resize(480, 320);
    ShowActive(*form);
    form->Lock();

    // A click where the Ok button is lands on the cover.
    const QPoint okCentre = form->btOk()->mapTo(form.get(), form->btOk()->rect().center());
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, okCentre);
    form->acOk()->trigger();
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(form->OkRuns, 0);

    // Closing by the window, by code and by the cancel action is refused.
    EXPECT_FALSE(form->close());
    form->reject();
    form->acCancel()->trigger();
    EXPECT_TRUE(form->isVisible());

    form->Unlock();
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, okCentre);
    EXPECT_EQ(form->OkRuns, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(BaseForm, DestroyingALockedScreenClosesItsOverlay)
{
    auto form = TBaseForm::New<TSampleDialog>();
    form->Lock();
    const std::weak_ptr<IDialogsWait> formWait = form->LockWaitDialog();
    form.reset();
    EXPECT_TRUE(formWait.expired());

    QWidget host;
    auto* frame = TBaseFrame::New<TBaseLayoutFrame>(&host);
    frame->Lock();
    const std::weak_ptr<IDialogsWait> frameWait = frame->LockWaitDialog();
    ASSERT_EQ(OverlaysOn(host), 1);
    delete frame;
    EXPECT_TRUE(frameWait.expired());
    EXPECT_EQ(OverlaysOn(host), 0);
}

TEST_F(BaseForm, DialogFooterAnswersEnterAndEscape)
{
    {
        auto form = TBaseForm::New<TSampleDialog>();
        EXPECT_EQ(form->btOk()->text(), "&Ok");
        EXPECT_EQ(form->btCancel()->text(), "&Cancelar");
        EXPECT_TRUE(form->btOk()->isDefault());
        ShowActive(*form);
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(form->OkRuns, 1);
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
    {
        auto form = TBaseForm::New<TSampleDialog>();
        ShowActive(*form);
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_EQ(form->OkRuns, 0);
    }
    {
        // A plain form does not close on Escape.
        TBaseLayoutForm form;
        form.resize(320, 200);
        ShowActive(form);
        QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
    }
}

namespace {

// A form with required fields; one of them is left out of validation.
class TEditsForm final : public TBaseLayoutForm
{
public:
    TEditsForm()
    {
        for (const char* name :
             {"edEmpty", "edBlank", "edFilled", "edReadOnly", "edOptional", "edSkipped"}) {
            auto* edit = new TRequiredLineEdit;
            edit->setObjectName(name);
            edit->SetRequiredMessage(QStringLiteral("Necessário informar %1.").arg(name));
            MainLayoutControlGroup_Root()->addWidget(edit);
        }
        Edit("edBlank")->setText("   ");
        Edit("edFilled")->setText("x");
        Edit("edReadOnly")->setReadOnly(true);
        Edit("edOptional")->SetRequiredMessage("");
    }
    TRequiredLineEdit* Edit(const char* AName) { return findChild<TRequiredLineEdit*>(AName); }

protected:
    void BeforeValidateEdit(QWidget* AEdit, bool& AValidate) override
    {
        AValidate = AEdit->objectName() != "edSkipped";
    }
};

} // namespace

TEST_F(BaseForm, ValidateEditsChecksEveryEditableEditor)
{
    auto form = TBaseForm::New<TEditsForm>();
    EXPECT_FALSE(form->ValidateEdits());
    for (const char* name : {"edEmpty", "edBlank"}) {
        EXPECT_TRUE(form->Edit(name)->HasError()) << name;
        EXPECT_EQ(form->Edit(name)->ErrorHint(),
                  QStringLiteral("Necessário informar %1.").arg(name));
        EXPECT_TRUE(form->Edit(name)->findChild<QAction*>("acErrorIcon")->isVisible()) << name;
    }
    for (const char* name : {"edFilled", "edReadOnly", "edOptional", "edSkipped"})
        EXPECT_FALSE(form->Edit(name)->HasError()) << name;

    // Typing a value clears the error at once; validating again confirms it.
    form->Edit("edEmpty")->setText("a");
    emit form->Edit("edEmpty")->textEdited("a");
    EXPECT_FALSE(form->Edit("edEmpty")->HasError());
    EXPECT_FALSE(form->ValidateEdits());
    form->Edit("edBlank")->setText(" b ");
    EXPECT_TRUE(form->ValidateEdits());
    EXPECT_FALSE(form->Edit("edBlank")->HasError());
}

TEST_F(BaseForm, DerivedScreensGetTheirHooks)
{
    // Through New: initialised once, tabs on the first one.
    auto created = TBaseForm::New<TSampleDialog>();
    EXPECT_EQ(created->InitializeRuns, 1);
    EXPECT_EQ(created->Tabs->currentIndex(), 0);

    // Constructed directly: initialised when first shown; every showing
    // tells the form the skin in force.
    TSampleDialog direct;
    EXPECT_EQ(direct.InitializeRuns, 0);
    direct.show();
    direct.hide();
    TSkin::SetCurrentSkin(TSkinNameEnum::Dark);
    direct.show();
    EXPECT_EQ(direct.InitializeRuns, 1);
    EXPECT_EQ(direct.SkinsSeen, QList<TSkinNameEnum>({TSkinNameEnum::White, TSkinNameEnum::Dark,
                                                      TSkinNameEnum::Dark}));
}

namespace {

class TSampleFrame final : public TBaseLayoutFrame
{
public:
    explicit TSampleFrame(QObject* AOwner, QList<TSkinNameEnum>& ASkins)
        : TBaseLayoutFrame(AOwner), FSkins(ASkins)
    {}

    int Loads = 0;

protected:
    void OnSkinChanged(TSkinNameEnum ASkin) override { FSkins << ASkin; }
    void DoLoadLookupRecords() override
    {
        ++Loads;
        TBaseLayoutFrame::DoLoadLookupRecords();
    }

private:
    QList<TSkinNameEnum>& FSkins;
};

} // namespace

TEST_F(BaseForm, FramesFillAWindowOwnerAndHearTheSkinAtOnce)
{
    QList<TSkinNameEnum> skins;
    QWidget host;
    host.resize(640, 480);
    auto* frame = TBaseFrame::New<TSampleFrame>(&host, skins);
    EXPECT_EQ(skins, QList<TSkinNameEnum>({TSkinNameEnum::White}));
    EXPECT_EQ(frame->parentWidget(), &host);
    host.show();
    EXPECT_EQ(frame->geometry(), host.rect());

    // Frames within frames load their lookups with the outer one.
    QWidget* panel = new QWidget(frame->MainLayoutControl());
    auto* inner = TBaseFrame::New<TSampleFrame>(panel, skins);
    frame->LoadLookupRecords();
    EXPECT_EQ(frame->Loads, 1);
    EXPECT_EQ(inner->Loads, 1);

    // Locking a layout frame leaves its layout enabled.
    frame->Lock();
    EXPECT_TRUE(frame->MainLayoutControl()->isEnabled());
    EXPECT_TRUE(frame->ActionList()->IsSuspended());
    frame->Unlock();

    // An owner that is no window only takes the frame along when it goes.
    auto owner = std::make_unique<QObject>();
    QPointer<TSampleFrame> loose = TBaseFrame::New<TSampleFrame>(owner.get(), skins);
    EXPECT_EQ(loose->parentWidget(), nullptr);
    owner.reset();
    EXPECT_TRUE(loose.isNull());
}

static void PrintTo(const QRect& ARect, std::ostream* AStream)
{
    *AStream << ARect.x() << ',' << ARect.y() << ' ' << ARect.width() << 'x' << ARect.height();
}

namespace {

// A dialog framed as the test says, the way a window manager frames a window:
// Frame is what it has drawn so far.
class TFramedDialog final : public TBaseDialogForm
{
public:
    QMargins Frame;

    // Where the frame stands: a window's position is its frame's.
    QRect FrameRect() const { return QRect(pos(), size().grownBy(Frame)); }

protected:
    QMargins FrameMargins() const override { return Frame; }
};

} // namespace

// Title bar and borders included, a window lies inside its screen's
// available area: centred there, its design size giving way to the screen
// less the frame; content that needs more than the screen keeps the frame at
// the area's top and left edges, where its title bar can be taken hold of.
TEST_F(BaseForm, OpensWithinItsScreen)
{
    const QMargins frame(4, 30, 4, 4);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct TCase
    {
        const char* Name;
        QSize Design;
        int ContentHeight = 0; // 0: content that fits
    } cases[] = {
        {.Name = "design larger than the screen", .Design = available.size() + QSize(300, 200)},
        {.Name = "design that fits", .Design = QSize(480, 320)},
        {.Name = "content taller than the screen",
         .Design = QSize(480, 320),
         .ContentHeight = available.height() + 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = TBaseForm::New<TFramedDialog>();
        form->Frame = frame;
        if (c.ContentHeight > 0) {
            auto* tall = new QWidget;
            tall->setMinimumHeight(c.ContentHeight);
            form->ContentLayout()->addWidget(tall);
        }
        form->resize(c.Design);
        form->show();
        const QRect placed = form->FrameRect();
        if (c.ContentHeight > 0) {
            EXPECT_EQ(placed.top(), available.top());
            EXPECT_GE(placed.left(), available.left());
            EXPECT_GE(form->height(), c.ContentHeight);
            continue;
        }
        EXPECT_TRUE(available.contains(placed)) << testing::PrintToString(placed);
        EXPECT_EQ(form->size(), c.Design.boundedTo(available.marginsRemoved(frame).size()));
        EXPECT_LE((placed.center() - available.center()).manhattanLength(), 2);
    }

    // With the frame the platform itself draws, shown again at another size.
    auto form = TBaseForm::New<TSampleDialog>();
    for (const QSize design : {available.size() + QSize(300, 200), QSize(480, 320)}) {
        form->resize(design);
        form->show();
        EXPECT_TRUE(available.contains(form->frameGeometry()))
            << testing::PrintToString(form->frameGeometry());
        form->hide();
    }
}

// Under X a window is framed only after it is mapped: a window shown before
// its frame is known is placed again once the frame comes, and only then.
TEST_F(BaseForm, IsPlacedAgainOnceItsFrameComes)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    auto form = TBaseForm::New<TFramedDialog>();
    form->resize(available.size());
    form->show();
    EXPECT_EQ(form->FrameRect(), available);

    const auto framed = [&form] {
        QMoveEvent moved(form->pos(), form->pos());
        QCoreApplication::sendEvent(form.get(), &moved);
    };
    form->Frame = QMargins(4, 30, 4, 4);
    framed();
    EXPECT_EQ(form->FrameRect(), available);

    // Moved by hand afterwards, or activated, it stays where it is put.
    const QPoint put = available.topLeft() + QPoint(40, 20);
    form->move(put);
    framed();
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(form.get(), &activated);
    EXPECT_EQ(form->pos(), put);
}

TEST_F(BaseForm, DataModuleKeepsUnfocusedSelectionsInTheSelectionColour)
{
    const TColor inactive = TSkinColors::GetInactiveColor();
    TBaseDataModule module;
    // Not told of the skin in force when created.
    EXPECT_EQ(TSkinColors::GetInactiveColor(), inactive);
    EXPECT_NE(inactive, TSkinColors::GetSelectionColor());

    TSkin::SetCurrentSkin(TSkinNameEnum::Dark);
    EXPECT_EQ(TSkinColors::GetInactiveColor(), TSkinColors::GetSelectionColor());
}

TEST(ActionButtons, MirrorTheirActionAndHideWithIt)
{
    TActionList list;
    TAction* action = list.Add("acSave", "&Salvar");
    int runs = 0;
    action->SetOnExecute([&] { ++runs; });
    QWidget window;
    auto* button = new QPushButton(&window);
    BindButtonToAction(button, action);
    window.show();
    EXPECT_EQ(button->text(), "&Salvar");

    button->click();
    EXPECT_EQ(runs, 1);
    list.SetState(TActionList::TState::Suspended);
    button->click();
    EXPECT_EQ(runs, 1);
    list.SetState(TActionList::TState::Normal);

    action->setText("&Gravar");
    action->setEnabled(false);
    EXPECT_EQ(button->text(), "&Gravar");
    EXPECT_FALSE(button->isEnabled());
    action->setVisible(false);
    EXPECT_FALSE(button->isVisible());
    action->setVisible(true);
    action->setEnabled(true);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
}

// A button bound to an action is one command: the second press of a
// double-click starts nothing. A list that guards presses also refuses a press
// that begins within its press interval after the screen shows its new
// state, however late it is released: when a handler that locked nothing
// returned, or when the list resumed after a lock. Code still runs the actions.
TEST(ActionButtons, APressSoonAfterTheScreenShowsItsNewStateStartsNothing)
{
    const int interval = TActionList::PressIntervalMs();
    struct TPressKind
    {
        const char* Name;
        std::function<void(QPushButton&)> Begin;
        std::function<void(QPushButton&)> End;
    } kinds[] = {
        // A touch reaches a button as the mouse press Qt makes of it.
        {"mouse", [](QPushButton& A) { QTest::mousePress(&A, Qt::LeftButton); },
         [](QPushButton& A) { QTest::mouseRelease(&A, Qt::LeftButton); }},
        {"space", [](QPushButton& A) { QTest::keyPress(&A, Qt::Key_Space); },
         [](QPushButton& A) { QTest::keyRelease(&A, Qt::Key_Space); }},
        {"return", [](QPushButton& A) { QTest::keyPress(&A, Qt::Key_Return); },
         [](QPushButton& A) { QTest::keyRelease(&A, Qt::Key_Return); }},
    };
    for (const bool guarded : {false, true}) {
        for (const TPressKind& kind : kinds) {
            SCOPED_TRACE(testing::Message()
                         << (guarded ? "guarded " : "not guarded ") << kind.Name);
            TManualMonotonicClock clock(1000);
            TActionList list;
            list.SetGuardsPresses(guarded);
            TAction* action = list.Add("acSave", "&Salvar");
            int runs = 0;
            bool lockOnce = false;
            action->SetOnExecute([&] {
                ++runs;
                if (std::exchange(lockOnce, false))
                    list.SetState(TActionList::TState::Suspended); // as a task's lock does
            });
            QWidget window;
            auto* button = new QPushButton(&window);
            button->setAutoDefault(true); // Return clicks it, as in a dialog
            button->setFixedSize(240, 40);
            BindButtonToAction(button, action);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            button->setFocus();

            enum class TOutcome
            {
                Runs,
                Refused, // by a list that guards presses
                Locked   // the list is suspended: nothing runs
            };
            int expected = 0;
            // A press from ABeginMs to AEndMs on the program's clock.
            const auto press = [&](qint64 ABeginMs, qint64 AEndMs, TOutcome AOutcome) {
                clock.SetMs(ABeginMs);
                kind.Begin(*button);
                clock.SetMs(AEndMs);
                kind.End(*button);
                if (AOutcome == TOutcome::Runs || (AOutcome == TOutcome::Refused && !guarded))
                    ++expected;
                EXPECT_EQ(runs, expected) << "pressed at " << ABeginMs;
            };

            // The screen shows its new state as the handler returns.
            press(1000, 1000, TOutcome::Runs);
            press(1000 + interval - 1, 1000 + 3 * interval, TOutcome::Refused); // held past it
            press(1000 + 3 * interval, 1000 + 3 * interval, TOutcome::Runs);

            // Code is never held back; a click no press began is judged when it comes.
            qint64 now = 1000 + 5 * interval;
            clock.SetMs(now);
            EXPECT_TRUE(action->Execute());
            clock.SetMs(now + interval - 1);
            button->click();
            expected += guarded ? 1 : 2;
            EXPECT_EQ(runs, expected);

            // A handler that locks: the interval runs from the unlock.
            now += 2 * interval;
            lockOnce = true;
            press(now, now + 50, TOutcome::Runs);
            press(now + 100, now + 150, TOutcome::Locked);
            now += 10 * interval;
            clock.SetMs(now);
            list.SetState(TActionList::TState::Normal);
            press(now + interval - 1, now + interval + 50, TOutcome::Refused);
            press(now + interval + 100, now + interval + 150, TOutcome::Runs);

            // The second press of a double-click, guarded or not.
            clock.SetMs(now + 5 * interval);
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                               button->mapTo(&window, button->rect().center()));
            EXPECT_EQ(runs, expected + 1); // the first press only
        }
    }
}

namespace {

// Sets the platform's double-click interval for as long as it lives.
class TDoubleClickIntervalScope final
{
public:
    explicit TDoubleClickIntervalScope(int AMs)
        : FBefore(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(AMs);
    }
    ~TDoubleClickIntervalScope()
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(FBefore);
    }
    TDoubleClickIntervalScope(const TDoubleClickIntervalScope&) = delete;
    TDoubleClickIntervalScope& operator=(const TDoubleClickIntervalScope&) = delete;

private:
    int FBefore;
};

// A screen whose action has a button (Return clicks it, as in a dialog) and a
// grid's refresh tool button; the screen showed its new state at ShownMs.
struct TPressRig
{
    static constexpr qint64 ShownMs = 10000;

    explicit TPressRig(bool AGuarded) : Clock(ShownMs)
    {
        List.SetGuardsPresses(AGuarded);
        Action = List.Add("acSave", "&Salvar");
        Action->SetOnExecute([this] { ++Runs; });
        auto* layout = new QVBoxLayout(&Window);
        Button = new QPushButton;
        Button->setAutoDefault(true);
        Button->setFixedSize(240, 40);
        BindButtonToAction(Button, Action);
        Other = new QLineEdit;
        Navigator = new TGridNavigator;
        Navigator->SetRefreshAction(Action);
        for (QWidget* widget : {static_cast<QWidget*>(Button), static_cast<QWidget*>(Other),
                                static_cast<QWidget*>(Navigator)})
            layout->addWidget(widget);
        Window.show();
        QApplication::setActiveWindow(&Window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Button->setFocus();
        List.NoteStateShown();
    }

    void At(qint64 AMs) { Clock.SetMs(AMs); }
    void Tap(QAbstractButton* AButton, qint64 AAtMs)
    {
        At(AAtMs);
        QTest::mouseClick(AButton, Qt::LeftButton);
    }
    void Key(QEvent::Type AType, Qt::Key AKey, bool AAutoRepeat = false)
    {
        QKeyEvent event(AType, AKey, Qt::NoModifier, QString(), AAutoRepeat);
        QApplication::sendEvent(Button, &event);
    }

    TManualMonotonicClock Clock;
    TActionList List;
    TAction* Action = nullptr;
    int Runs = 0;
    QWidget Window;
    QPushButton* Button = nullptr;
    QLineEdit* Other = nullptr;
    TGridNavigator* Navigator = nullptr;
};

} // namespace

// Every control whose place another may take is judged when its press begins:
// a press within half a second of the screen showing its new state (the
// platform's double-click interval when that is longer) was aimed at what
// stood there before. A press lives from its beginning to its end on that
// control; one that ends elsewhere vouches for nothing, and a key held down is
// one press however often it repeats.
TEST(ActionButtons, EveryPressIsJudgedWhenItBeginsAndEndsWithItsRelease)
{
    constexpr qint64 Shown = TPressRig::ShownMs;
    struct TCase
    {
        const char* Name;
        std::function<void(TPressRig&)> Do;
        int Runs;
        bool Guarded = true;
        int DoubleClickMs = 400;
    } cases[] = {
        {"a tap 430 ms after the screen changed",
         [](TPressRig& A) { A.Tap(A.Button, Shown + 430); }, 0},
        {"a tap 499 ms after", [](TPressRig& A) { A.Tap(A.Button, Shown + 499); }, 0},
        {"a tap 500 ms after", [](TPressRig& A) { A.Tap(A.Button, Shown + 500); }, 1},
        {"a tap 650 ms after, the platform's double-click lasting 700 ms",
         [](TPressRig& A) { A.Tap(A.Button, Shown + 650); }, 0, true, 700},
        {"a tap 700 ms after, the platform's double-click lasting 700 ms",
         [](TPressRig& A) { A.Tap(A.Button, Shown + 700); }, 1, true, 700},
        {"a Space press let through whose release goes elsewhere, then a click no press began",
         [](TPressRig& A) {
             A.At(Shown + 600);
             A.Key(QEvent::KeyPress, Qt::Key_Space);
             A.Other->setFocus();
             QTest::keyRelease(A.Other, Qt::Key_Space);
             A.At(Shown + 2000);
             A.List.NoteStateShown();
             A.At(Shown + 2100);
             A.Button->click(); // as the window's Enter for its default button
         },
         0},
        {"a press let through on a button hidden before its release, then a click",
         [](TPressRig& A) {
             A.At(Shown + 600);
             QTest::mousePress(A.Button, Qt::LeftButton);
             A.Button->hide();
             A.Button->show();
             A.At(Shown + 2000);
             A.List.NoteStateShown();
             A.At(Shown + 2100);
             A.Button->click();
             QTest::mouseRelease(A.Other, Qt::LeftButton); // elsewhere
         },
         0},
        {"Return held on a button: its repeats after the interval",
         [](TPressRig& A) {
             A.At(Shown + 600);
             A.Key(QEvent::KeyPress, Qt::Key_Return);
             for (const qint64 repeat : {1200, 1800}) {
                 A.At(Shown + repeat);
                 A.Key(QEvent::KeyRelease, Qt::Key_Return, true);
                 A.Key(QEvent::KeyPress, Qt::Key_Return, true);
             }
             A.Key(QEvent::KeyRelease, Qt::Key_Return);
         },
         1},
        {"Return held on a button of a screen that guards nothing",
         [](TPressRig& A) {
             A.Key(QEvent::KeyPress, Qt::Key_Return);
             A.Key(QEvent::KeyPress, Qt::Key_Return, true);
         },
         1, false},
        {"a grid's refresh 100 ms after",
         [](TPressRig& A) { A.Tap(A.Navigator->RefreshButton(), Shown + 100); }, 0},
        {"a grid's refresh 600 ms after",
         [](TPressRig& A) { A.Tap(A.Navigator->RefreshButton(), Shown + 600); }, 1},
        {"a double-click on a grid's refresh",
         [](TPressRig& A) {
             QToolButton* refresh = A.Navigator->RefreshButton();
             A.At(Shown + 600);
             QTest::mouseDClick(A.Window.windowHandle(), Qt::LeftButton, {},
                                refresh->mapTo(&A.Window, refresh->rect().center()));
         },
         1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TDoubleClickIntervalScope doubleClick(test.DoubleClickMs);
        TPressRig rig(test.Guarded);
        test.Do(rig);
        EXPECT_EQ(rig.Runs, test.Runs);
    }
}
