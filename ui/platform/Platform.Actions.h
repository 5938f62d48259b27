#pragma once

#include <QAction>
#include <QList>
#include <functional>
#include <optional>

class QAbstractButton;
class TActionList;

// A command of a screen. Triggering it (by a bound button, a shortcut or in
// code) runs its handler unless its list is suspended.
class TAction final : public QAction
{
    Q_OBJECT

public:
    TAction(const QString& AName, const QString& ACaption, TActionList& AList);

    void SetOnExecute(std::function<void()> AHandler) { FOnExecute = std::move(AHandler); }
    bool HasHandler() const { return bool(FOnExecute); }
    TActionList& List() const { return FList; }
    // Runs the handler; false when nothing ran (no handler, disabled, or the list suspended).
    bool Execute();

private:
    TActionList& FList;
    std::function<void()> FOnExecute;
};

// The actions of one screen. While suspended none of them runs; a screen is
// suspended while it is locked.
class TActionList final : public QObject
{
    Q_OBJECT

public:
    enum class TState
    {
        Normal,
        Suspended
    };

    using QObject::QObject;

    TState State() const { return FState; }
    // Resuming a suspended list notes that the screen shows its new state: it
    // was suspended while a task ran, and what the task changed shows now.
    void SetState(TState AState);
    bool IsSuspended() const { return FState == TState::Suspended; }

    // While on, a press on a button bound to one of the list's actions starts
    // nothing when it begins within the platform's double-click interval
    // after the screen showed its new state: when the list resumed, or when
    // an action whose handler suspended nothing returned. For screens whose
    // buttons take each other's places as actions change what is offered:
    // such a press was aimed at the button that stood there before. The
    // interval runs from what the user sees, not from when an action
    // started, so a server's answer time does not eat it up. Actions run in
    // code are never held back.
    void SetGuardsPresses(bool AValue) { FGuardsPresses = AValue; }
    // Whether a press beginning now may start an action.
    bool AcceptsPress() const;
    // The screen now shows what its actions left (measured on TClock's monotonic clock).
    void NoteStateShown();

    // A new action owned by the list.
    TAction* Add(const QString& AName, const QString& ACaption);
    const QList<TAction*>& Actions() const { return FActions; }

private:
    TState FState = TState::Normal;
    QList<TAction*> FActions;
    bool FGuardsPresses = false;
    std::optional<qint64> FStateShownMs;
};

// Makes AButton mirror AAction's text, icon, enabled and visible
// state (a hidden action hides its button, not only disables it) and trigger
// it when clicked. A press is judged when it begins (mouse button or touch
// down, Space, Enter or Return down, the button's shortcut), whatever its
// release: one the list refuses never sets the button down. The second press
// of a double-click starts nothing either: a button bound to an action is one
// command, and the button under that press may meanwhile be another. A click
// no press on the button began (the window's Enter for its default button, a
// click in code) is judged when it comes.
void BindButtonToAction(QAbstractButton* AButton, QAction* AAction);
