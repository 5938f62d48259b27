#include "Platform.Actions.h"

#include "framework/Nx.Types.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleHints>
#include <utility>

TAction::TAction(const QString& AName, const QString& ACaption, TActionList& AList)
    : QAction(ACaption, &AList), FList(AList)
{
    setObjectName(AName);
    connect(this, &QAction::triggered, this, [this] { Execute(); });
}

bool TAction::Execute()
{
    if (FList.IsSuspended() || !isEnabled() || !FOnExecute)
        return false;
    // A handler that locked its screen shows its new state when the screen
    // unlocks (the list resumes then). One that did not has shown it when it
    // returns, which for one that shows a modal window is long after it began.
    const auto noteShown = qScopeGuard([list = QPointer<TActionList>(&FList)] {
        if (list && !list->IsSuspended())
            list->NoteStateShown();
    });
    FOnExecute();
    return true;
}

void TActionList::SetState(TState AState)
{
    const bool resumed = FState == TState::Suspended && AState == TState::Normal;
    FState = AState;
    if (resumed)
        NoteStateShown();
}

bool TActionList::AcceptsPress() const
{
    return !FGuardsPresses || !FStateShownMs ||
           TClock::MonotonicMs() - *FStateShownMs >=
               QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void TActionList::NoteStateShown()
{
    FStateShownMs = TClock::MonotonicMs();
}

TAction* TActionList::Add(const QString& AName, const QString& ACaption)
{
    auto* action = new TAction(AName, ACaption, *this);
    FActions << action;
    return action;
}

namespace {

enum class TPressPhase
{
    None,
    Begin,
    SecondOfDoubleClick,
    End
};

bool IsPressKey(const QKeyEvent& AEvent)
{
    switch (AEvent.key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        return true;
    default:
        return false;
    }
}

TPressPhase PressPhaseOf(const QEvent& AEvent)
{
    switch (AEvent.type()) {
    case QEvent::MouseButtonPress:
        return static_cast<const QMouseEvent&>(AEvent).button() == Qt::LeftButton
                   ? TPressPhase::Begin
                   : TPressPhase::None;
    case QEvent::MouseButtonDblClick:
        return TPressPhase::SecondOfDoubleClick;
    case QEvent::TouchBegin:
    case QEvent::Shortcut:
        return TPressPhase::Begin;
    case QEvent::KeyPress:
        return IsPressKey(static_cast<const QKeyEvent&>(AEvent)) ? TPressPhase::Begin
                                                                 : TPressPhase::None;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return TPressPhase::End;
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(AEvent);
        return IsPressKey(key) && !key.isAutoRepeat() ? TPressPhase::End : TPressPhase::None;
    }
    default:
        return TPressPhase::None;
    }
}

// Judges each press on one bound button when it begins. A refused press is
// kept from the button, so it never goes down and its release clicks nothing.
class TPressGuard final : public QObject
{
public:
    TPressGuard(QAbstractButton* AButton, TActionList* AList) : QObject(AButton), FList(AList) {}

    // The click that ends a press let through was judged when the press
    // began; any other click is judged as it comes.
    bool AcceptsClick() { return std::exchange(FPressAccepted, false) || AcceptsPress(); }

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        switch (PressPhaseOf(*AEvent)) {
        case TPressPhase::SecondOfDoubleClick:
            return true;
        case TPressPhase::Begin:
            if (!AcceptsPress())
                return true;
            FPressAccepted = true;
            return false;
        case TPressPhase::End:
            // A release clicks while it is handled; a press released off the
            // button clicks nothing and must not vouch for a later click.
            QMetaObject::invokeMethod(
                this, [this] { FPressAccepted = false; }, Qt::QueuedConnection);
            return false;
        case TPressPhase::None:
            break;
        }
        return false;
    }

private:
    bool AcceptsPress() const { return !FList || FList->AcceptsPress(); }

    QPointer<TActionList> FList;
    bool FPressAccepted = false;
};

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
    const auto* action = qobject_cast<const TAction*>(AAction);
    auto* guard = new TPressGuard(AButton, action ? &action->List() : nullptr);
    AButton->installEventFilter(guard);
    QObject::connect(AButton, &QAbstractButton::clicked, AAction, [guard, AAction] {
        if (guard->AcceptsClick())
            AAction->trigger();
    });
}
