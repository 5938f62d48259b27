#pragma once

#include <QAction>
#include <QList>
#include <functional>
#include <optional>

class QAbstractButton;
class QAbstractItemView;
class QToolButton;
class TActionList;

// A command of a screen. Triggering it (by a bound button, a shortcut or in
// code) runs its handler unless its list is suspended.
class TAction final : public QAction
{
    Q_OBJECT

public:
    TAction(const QString& AName, const QString& ACaption, TActionList& AList);

    void SetOnExecute(std::function<void()> AHandler) { FOnExecute = std::move(AHandler); }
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

    // While on, a press on a control of the list's actions (a bound button, a
    // tool button, activating a bound item view) starts nothing when it
    // begins within PressIntervalMs after the screen showed its new state:
    // when the list resumed, or when a command that suspended nothing
    // returned. For screens whose controls take each other's places as
    // commands change what is offered: such a press was aimed at what stood
    // there before. The interval runs from what the user sees, not from when
    // a command started, so a server's answer time does not eat it up.
    // Actions run in code are never held back.
    void SetGuardsPresses(bool AValue) { FGuardsPresses = AValue; }
    // Longer than a double tap or an impatient second tap, shorter than a
    // person who reads the new buttons and then presses; the platform's
    // double-click interval when that is longer.
    static constexpr int MinimumPressIntervalMs = 500;
    static int PressIntervalMs();
    // Whether a press beginning now may start a command.
    bool AcceptsPress() const;
    // The screen now shows what its commands left (measured on TClock's monotonic clock).
    void NoteStateShown();
    // Runs AHandler as a command of the screen: nothing while suspended; when
    // it returns without having suspended the list, the screen shows its new
    // state. False when nothing ran.
    bool Run(const std::function<void()>& AHandler);

    // A new action owned by the list.
    TAction* Add(const QString& AName, const QString& ACaption);
    const QList<TAction*>& Actions() const { return FActions; }

private:
    TState FState = TState::Normal;
    QList<TAction*> FActions;
    bool FGuardsPresses = false;
    std::optional<qint64> FStateShownMs;
};

// Every control below is one command and guarded the same way. A press is
// judged when it begins (mouse button or touch down, Space, Enter or Return
// down, the button's shortcut), whatever its release: one the list refuses
// never reaches the control, nor does its release. A press lives until its
// release; one abandoned on the way (focus moved, the control hidden or
// disabled) is over. A key held down is one press however often it repeats.

// Makes AButton mirror AAction's text, icon, enabled and visible state (a
// hidden action hides its button, not only disables it) and trigger it when
// clicked. The second press of a double-click starts nothing: the button
// under that press may meanwhile be another. A click no press on the button
// began (the window's Enter for its default button, a click in code) is
// judged when it comes.
void BindButtonToAction(QAbstractButton* AButton, QAction* AAction);
// Makes AAction AButton's default action (it takes the action's text, icon,
// tip and state), its presses guarded as a bound button's are.
void BindToolButtonToAction(QToolButton* AButton, QAction* AAction);
// Runs ACommand as a command of AList (TActionList::Run) when an item of AView
// is activated (a double-click or tap, Return or Enter), each press guarded
// as a bound button's is. A double-click counts from its first press.
void BindActivationToCommand(QAbstractItemView* AView, TActionList& AList,
                             std::function<void()> ACommand);
