#pragma once

#include "Nx.Dialogs.h"

#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
class TWaitOverlay;

// The wait overlay over a busy window or frame. The setters only store: the
// panel takes the texts when Show creates it, so texts set after Show are not
// displayed. Show and Close may be called any number of times; the last
// reference going away closes the overlay.
class IDialogsWait
{
public:
    virtual ~IDialogsWait() = default;
    virtual IDialogsWait& SetTitle(const QString& ATitle) = 0;
    virtual IDialogsWait& SetContent(const QString& AContent) = 0;
    virtual IDialogsWait& Show() = 0;
    virtual void Close() = 0;
};

class TDialogsWait final : public IDialogsWait
{
public:
    // AOwner is covered, not owned.
    TDialogsWait(QWidget* AOwner, const TDialogsConfig& AConfig);
    ~TDialogsWait() override;

    IDialogsWait& SetTitle(const QString& ATitle) override;
    IDialogsWait& SetContent(const QString& AContent) override;
    // An empty title or content shows the default text; a missing background
    // picture raises its resource error and shows nothing.
    IDialogsWait& Show() override;
    void Close() override;

    // The overlay while shown, null otherwise.
    TWaitOverlay* Overlay() const { return FOverlay.get(); }

private:
    const TDialogsConfig FConfig;
    QPointer<QWidget> FOwner;
    QString FTitle;
    QString FContent;
    std::unique_ptr<TWaitOverlay> FOverlay;
};

class TDialogsWaitFactory final
{
public:
    TDialogsWaitFactory() = delete;

    static std::shared_ptr<IDialogsWait> New(QWidget* AOwner, const TDialogsConfig& AConfig);
};
