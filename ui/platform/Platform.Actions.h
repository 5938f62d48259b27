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
    void SetState(TState AState) { FState = AState; }
    bool IsSuspended() const { return FState == TState::Suspended; }

    // While on, a press on a button bound to one of the list's actions (by
    // mouse, touch or key) starts nothing within the platform's double-click
    // interval after one of them ran. For screens whose buttons take each
    // other's places as actions change what is offered: such a press was
    // aimed at the button that stood there before. Actions run in code are
    // never held back.
    void SetGuardsPresses(bool AValue) { FGuardsPresses = AValue; }
    bool AcceptsPress() const;
    // One of the list's actions has run (measured on TClock's monotonic clock).
    void NoteExecuted();

    // A new action owned by the list.
    TAction* Add(const QString& AName, const QString& ACaption);
    const QList<TAction*>& Actions() const { return FActions; }

private:
    TState FState = TState::Normal;
    QList<TAction*> FActions;
    bool FGuardsPresses = false;
    std::optional<qint64> FLastExecuteMs;
};

// Makes AButton mirror AAction's text, icon, enabled and visible
// state (a hidden action hides its button, not only disables it) and trigger
// it when clicked. The second press of a double-click starts nothing: a
// button bound to an action is one command, and the button under that press
// may meanwhile be another.
void BindButtonToAction(QAbstractButton* AButton, QAction* AAction);
