#include "Platform.Actions.h"

#include "framework/Nx.Types.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleHints>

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
    // Counted from the handler's end: one that shows a modal window returns
    // long after it began, and a press may follow the window's closing.
    const auto noteEnd = qScopeGuard([list = QPointer<TActionList>(&FList)] {
        if (list)
            list->NoteExecuted();
    });
    FOnExecute();
    return true;
}

bool TActionList::AcceptsPress() const
{
    return !FGuardsPresses || !FLastExecuteMs ||
           TClock::MonotonicMs() - *FLastExecuteMs >=
               QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void TActionList::NoteExecuted()
{
    FLastExecuteMs = TClock::MonotonicMs();
}

TAction* TActionList::Add(const QString& AName, const QString& ACaption)
{
    auto* action = new TAction(AName, ACaption, *this);
    FActions << action;
    return action;
}

namespace {

class TSecondPressFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        return AEvent->type() == QEvent::MouseButtonDblClick;
    }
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
    AButton->installEventFilter(new TSecondPressFilter(AButton));
    QObject::connect(AButton, &QAbstractButton::clicked, AAction, [AAction] {
        if (const auto* action = qobject_cast<const TAction*>(AAction);
            action && !action->List().AcceptsPress())
            return;
        AAction->trigger();
    });
}
