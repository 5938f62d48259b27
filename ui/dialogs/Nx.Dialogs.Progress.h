#pragma once

#include "Nx.Dialogs.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

// The window of a progress dialog as its work sees it. Every call may come
// from any thread: off the main thread it waits until the main thread has
// applied the change. Calls return the same window, so they chain.
class IDialogsProgressForm
{
public:
    virtual ~IDialogsProgressForm() = default;
    virtual IDialogsProgressForm& SetText(const QString& AText) = 0;
    // Stops the marquee and shows APosition of AMax.
    virtual IDialogsProgressForm& SetPosition(double APosition, double AMax) = 0;
    // The bar runs endlessly, for work of unknown length.
    virtual IDialogsProgressForm& SetMarquee() = 0;
};

// The work a progress dialog runs on a worker thread.
using TBackgroundTaskProc = std::function<void(IDialogsProgressForm& AForm)>;

// A small modal window running one piece of work as a task.
class IDialogsProgress
{
public:
    virtual ~IDialogsProgress() = default;
    // Shows the window while ABackgroundTask runs on a worker thread and returns
    // once it has closed, one second after the work ended. An exception of the
    // work goes to the task's exception handler while the window is still up;
    // ShowModal itself reports nothing. Each call runs a new window and task.
    virtual void ShowModal(const TBackgroundTaskProc& ABackgroundTask) = 0;
};

class TDialogsProgressFactory final
{
public:
    TDialogsProgressFactory() = delete;

    static std::shared_ptr<IDialogsProgress> New(const TDialogsConfig& AConfig);
};

// The progress window: icon, a wrapping text and a bar. It has no caption
// buttons, and neither Escape nor a close request ends it: its work may still
// be using it. Only Finish closes it.
class TDialogsProgressForm final : public QDialog, public IDialogsProgressForm
{
    Q_OBJECT

public:
    // Raises the resource error when the configuration's progress picture is missing.
    explicit TDialogsProgressForm(const TDialogsConfig& AConfig);

    IDialogsProgressForm& SetText(const QString& AText) override;
    IDialogsProgressForm& SetPosition(double APosition, double AMax) override;
    IDialogsProgressForm& SetMarquee() override;

    // Main thread: ends the window's modal loop with OK.
    void Finish();
    bool Finished() const { return FFinished; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void FitHeightToText();

    const TDialogsConfig FConfig;
    QLabel* FIcon = nullptr;
    QLabel* FText = nullptr;
    QProgressBar* FProgress = nullptr;
    bool FFinished = false;
};
