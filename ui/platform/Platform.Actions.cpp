#include "Platform.Actions.h"

#include "framework/Nx.Types.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleHints>
#include <QToolButton>
#include <algorithm>

TAction::TAction(const QString& AName, const QString& ACaption, TActionList& AList)
    : QAction(ACaption, &AList), FList(AList)
{
    setObjectName(AName);
    connect(this, &QAction::triggered, this, [this] { Execute(); });
}

bool TAction::Execute()
{
    if (!isEnabled() || !FOnExecute)
        return false;
    return FList.Run(FOnExecute);
}

void TActionList::SetState(TState AState)
{
    const bool resumed = FState == TState::Suspended && AState == TState::Normal;
    FState = AState;
    if (resumed)
        NoteStateShown();
}

int TActionList::PressIntervalMs()
{
    return std::max(MinimumPressIntervalMs,
                    QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool TActionList::AcceptsPress() const
{
    return !FGuardsPresses || !FStateShownMs ||
           TClock::MonotonicMs() - *FStateShownMs >= PressIntervalMs();
}

void TActionList::NoteStateShown()
{
    FStateShownMs = TClock::MonotonicMs();
}

bool TActionList::Run(const std::function<void()>& AHandler)
{
    if (IsSuspended() || !AHandler)
        return false;
    // A handler that locked its screen shows its new state when the screen
    // unlocks (the list resumes then). One that did not has shown it when it
    // returns, which for one that shows a modal window is long after it began.
    const auto noteShown = qScopeGuard([list = QPointer<TActionList>(this)] {
        if (list && !list->IsSuspended())
            list->NoteStateShown();
    });
    AHandler();
    return true;
}

TAction* TActionList::Add(const QString& AName, const QString& ACaption)
{
    auto* action = new TAction(AName, ACaption, *this);
    FActions << action;
    return action;
}

namespace {

enum class TControlKind
{
    Button,
    ItemView // activated by a double-click, Return or Enter
};

enum class TPressPhase
{
    None,
    Begin,
    Repeat, // a key held down: the press that began it goes on
    SecondOfDoubleClick,
    End,
    Abandon // the press can no longer end on the control
};

bool IsPressKey(const QKeyEvent& AEvent, TControlKind AKind)
{
    switch (AEvent.key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        // They move the selection of an item view, which activates nothing.
        return AKind == TControlKind::Button;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return true;
    default:
        return false;
    }
}

TPressPhase PressPhaseOf(const QObject& AWatched, const QEvent& AEvent, TControlKind AKind)
{
    const auto leftButton = [&AEvent](TPressPhase APhase) {
        return static_cast<const QMouseEvent&>(AEvent).button() == Qt::LeftButton
                   ? APhase
                   : TPressPhase::None;
    };
    switch (AEvent.type()) {
    case QEvent::MouseButtonPress:
        return leftButton(TPressPhase::Begin);
    case QEvent::MouseButtonDblClick:
        return leftButton(TPressPhase::SecondOfDoubleClick);
    case QEvent::MouseButtonRelease:
        return leftButton(TPressPhase::End);
    case QEvent::TouchBegin:
    case QEvent::Shortcut:
        return TPressPhase::Begin;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return TPressPhase::End;
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(AEvent);
        if (!IsPressKey(key, AKind))
            return TPressPhase::None;
        return key.isAutoRepeat() ? TPressPhase::Repeat : TPressPhase::Begin;
    }
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(AEvent);
        return IsPressKey(key, AKind) && !key.isAutoRepeat() ? TPressPhase::End : TPressPhase::None;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        return TPressPhase::Abandon;
    case QEvent::EnabledChange:
        return static_cast<const QWidget&>(AWatched).isEnabled() ? TPressPhase::None
                                                                 : TPressPhase::Abandon;
    default:
        return TPressPhase::None;
    }
}

// Judges each press on one control when it begins. A refused press is kept
// from the control, its release too, so it never goes down and its release
// clicks or activates nothing.
class TPressGuard final : public QObject
{
public:
    TPressGuard(QWidget* AControl, TActionList* AList, TControlKind AKind)
        : QObject(AControl), FList(AList), FKind(AKind)
    {}

    // The click that ends a press let through was judged when the press
    // began; any other click is judged as it comes.
    bool AcceptsClick()
    {
        if (FPress == TPress::Accepted) {
            FPress = TPress::None;
            return true;
        }
        return AcceptsPress();
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        switch (PressPhaseOf(*AWatched, *AEvent, FKind)) {
        case TPressPhase::Begin:
            FLastPressAccepted = AcceptsPress();
            return Judge(FLastPressAccepted);
        case TPressPhase::Repeat:
            return true;
        case TPressPhase::SecondOfDoubleClick:
            // A button's is a second command; an item view's completes the
            // activation its first press began.
            return FKind == TControlKind::Button || Judge(FLastPressAccepted && AcceptsPress());
        case TPressPhase::End:
            if (FPress == TPress::Refused) {
                FPress = TPress::None;
                return true;
            }
            if (FPress == TPress::Accepted) {
                // A release clicks while it is handled; a press released off
                // the control clicks nothing and must not vouch for a later click.
                QMetaObject::invokeMethod(
                    this,
                    [this, serial = FPressSerial] {
                        if (FPressSerial == serial)
                            FPress = TPress::None;
                    },
                    Qt::QueuedConnection);
            }
            return false;
        case TPressPhase::Abandon:
            FPress = TPress::None;
            FLastPressAccepted = false;
            return false;
        case TPressPhase::None:
            break;
        }
        return false;
    }

private:
    enum class TPress
    {
        None,
        Accepted,
        Refused
    };

    bool AcceptsPress() const { return !FList || FList->AcceptsPress(); }
    // Starts a press with the verdict given; true when it is to be kept from the control.
    bool Judge(bool AAccepted)
    {
        ++FPressSerial;
        FPress = AAccepted ? TPress::Accepted : TPress::Refused;
        return !AAccepted;
    }

    QPointer<TActionList> FList;
    TControlKind FKind;
    TPress FPress = TPress::None;
    quint64 FPressSerial = 0;
    // The verdict on the last press, which an item view's double-click continues.
    bool FLastPressAccepted = false;
};

TActionList* ListOf(QAction* AAction)
{
    auto* action = qobject_cast<TAction*>(AAction);
    return action ? &action->List() : nullptr;
}

} // namespace

void BindButtonToAction(QAbstractButton* AButton, QAction* AAction)
{
    const auto mirror = [button = QPointer<QAbstractButton>(AButton), AAction] {
        if (!button)
            return;
        button->setText(AAction->text());
        button->setIcon(AAction->icon());
        button->setEnabled(AAction->isEnabled());
        button->setVisible(AAction->isVisible());
    };
    mirror();
    QObject::connect(AAction, &QAction::changed, AButton, mirror);
    QObject::connect(AAction, &QAction::visibleChanged, AButton, mirror);
    QObject::connect(AAction, &QAction::enabledChanged, AButton, mirror);
    auto* guard = new TPressGuard(AButton, ListOf(AAction), TControlKind::Button);
    AButton->installEventFilter(guard);
    QObject::connect(AButton, &QAbstractButton::clicked, AAction, [guard, AAction] {
        if (guard->AcceptsClick())
            AAction->trigger();
    });
}

void BindToolButtonToAction(QToolButton* AButton, QAction* AAction)
{
    // The tool button triggers its default action itself, at its click: a
    // refused press is kept from it, so it never clicks.
    AButton->setDefaultAction(AAction);
    AButton->installEventFilter(new TPressGuard(AButton, ListOf(AAction), TControlKind::Button));
}

void BindActivationToCommand(QAbstractItemView* AView, TActionList& AList,
                             std::function<void()> ACommand)
{
    auto* guard = new TPressGuard(AView, &AList, TControlKind::ItemView);
    AView->installEventFilter(guard);             // keys, focus, visibility
    AView->viewport()->installEventFilter(guard); // the pointer
    QObject::connect(AView, &QAbstractItemView::activated, AView,
                     [list = QPointer<TActionList>(&AList),
                      command = std::move(ACommand)](const QModelIndex& AIndex) {
                         if (list && AIndex.isValid())
                             list->Run(command);
                     });
}
