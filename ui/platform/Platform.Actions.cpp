#include "Platform.Actions.h"

#include <QAbstractButton>
#include <QPointer>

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
    FOnExecute();
    return true;
}

TAction* TActionList::Add(const QString& AName, const QString& ACaption)
{
    auto* action = new TAction(AName, ACaption, *this);
    FActions << action;
    return action;
}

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
    QObject::connect(AButton, &QAbstractButton::clicked, AAction, &QAction::trigger);
}
