#include "Nx.Dialogs.Progress.h"

#include "framework/Nx.Async.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.Areas.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// The window stays a moment after the work, so even quick work is seen.
constexpr std::chrono::milliseconds LingerTime{1000};

constexpr int IconSize = 32;
constexpr int BarHeight = 16;
constexpr int FooterHeight = 38;
constexpr qreal BodyPointSize = 10;
// A position is shown in this many steps of the bar.
constexpr int PositionSteps = 1000;

QString ApplicationTitle()
{
    const TApplication* application = TApplication::Instance();
    return application ? application->Title() : QString();
}

void AtLeastBodySize(QWidget& AWidget)
{
    QFont font = AWidget.font();
    if (font.pointSizeF() > 0 && font.pointSizeF() < BodyPointSize) {
        font.setPointSizeF(BodyPointSize);
        AWidget.setFont(font);
    }
}

} // namespace

TDialogsProgressForm::TDialogsProgressForm(const TDialogsConfig& AConfig)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FConfig(AConfig)
{
    setObjectName(QStringLiteral("DialogsProgressForm"));
    setWindowTitle(ApplicationTitle());
    setModal(true);

    FIcon = new QLabel;
    FIcon->setObjectName(QStringLiteral("imIcon"));
    FIcon->setFixedSize(IconSize, IconSize);
    FIcon->setAlignment(Qt::AlignCenter);
    FIcon->setPixmap(TDialogsFunctions::LoadPicture(FConfig.ProgressIcon32ResourceName));
    FIcon->setAccessibleName(QStringLiteral("Em andamento"));

    FText = new QLabel(TDialogsConsts::ProgressCaption());
    FText->setObjectName(QStringLiteral("lbText"));
    FText->setTextFormat(Qt::PlainText);
    FText->setWordWrap(true);
    FText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AtLeastBodySize(*FText);

    FProgress = new QProgressBar;
    FProgress->setObjectName(QStringLiteral("pgProgress"));
    FProgress->setAccessibleName(QStringLiteral("Progresso"));
    FProgress->setTextVisible(false);
    FProgress->setFixedHeight(BarHeight);
    FProgress->setRange(0, 0);

    auto* content = NewArea(QPalette::Base);
    content->setObjectName(QStringLiteral("GridPanelContent"));
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    grid->addWidget(FIcon, 0, 0, Qt::AlignTop);
    grid->addWidget(FText, 0, 1);
    grid->addWidget(FProgress, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

    auto* rule = NewSeparator();
    auto* footer = NewArea(QPalette::Window);
    footer->setObjectName(QStringLiteral("pnFooter"));
    footer->setFixedHeight(FooterHeight);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(content, 1);
    root->addWidget(rule);
    root->addWidget(footer);

    setFixedWidth(TDialogsConsts::ProgressWidth());
    FitHeightToText();
}

IDialogsProgressForm& TDialogsProgressForm::SetText(const QString& AText)
{
    TMainThread::Synchronize([&] {
        FText->setText(AText);
        FitHeightToText();
        FText->repaint();
    });
    return *this;
}

IDialogsProgressForm& TDialogsProgressForm::SetPosition(double APosition, double AMax)
{
    TMainThread::Synchronize([&] {
        const double share = AMax > 0 ? std::clamp(APosition / AMax, 0.0, 1.0) : 0.0;
        FProgress->setRange(0, PositionSteps);
        FProgress->setValue(int(std::lround(share * PositionSteps)));
        FProgress->repaint();
    });
    return *this;
}

IDialogsProgressForm& TDialogsProgressForm::SetMarquee()
{
    TMainThread::Synchronize([&] {
        FProgress->setRange(0, 0);
        FProgress->repaint();
    });
    return *this;
}

void TDialogsProgressForm::Finish()
{
    FFinished = true;
    done(QDialog::Accepted);
}

void TDialogsProgressForm::reject()
{
    // Escape: the work goes on, and so does the window.
}

void TDialogsProgressForm::closeEvent(QCloseEvent* AEvent)
{
    if (FFinished)
        AEvent->accept();
    else
        AEvent->ignore();
}

// The window is as wide as designed and as high as its text needs, so a
// longer text or a larger font clips nothing.
void TDialogsProgressForm::FitHeightToText()
{
    layout()->activate();
    const int needed = layout()->totalHeightForWidth(width());
    setFixedHeight(std::max(needed, layout()->totalMinimumSize().height()));
}

namespace {

// What the work holds in place of the window. Should the window be gone
// before the work ends, a late change is dropped instead of reaching freed
// memory.
class TDialogsProgressFormHandle final : public IDialogsProgressForm
{
public:
    explicit TDialogsProgressFormHandle(TDialogsProgressForm* AForm) : FForm(AForm) {}

    IDialogsProgressForm& SetText(const QString& AText) override
    {
        Apply([&](IDialogsProgressForm& AForm) { AForm.SetText(AText); });
        return *this;
    }
    IDialogsProgressForm& SetPosition(double APosition, double AMax) override
    {
        Apply([&](IDialogsProgressForm& AForm) { AForm.SetPosition(APosition, AMax); });
        return *this;
    }
    IDialogsProgressForm& SetMarquee() override
    {
        Apply([](IDialogsProgressForm& AForm) { AForm.SetMarquee(); });
        return *this;
    }

private:
    void Apply(const std::function<void(IDialogsProgressForm&)>& AChange)
    {
        TMainThread::Synchronize([&] {
            if (FForm)
                AChange(*FForm);
        });
    }

    QPointer<TDialogsProgressForm> FForm; // made, read and dropped on the main thread
};

class TDialogsProgress final : public IDialogsProgress
{
public:
    explicit TDialogsProgress(const TDialogsConfig& AConfig) : FConfig(AConfig) {}

    void ShowModal(const TBackgroundTaskProc& ABackgroundTask) override;

private:
    const TDialogsConfig FConfig;
};

} // namespace

void TDialogsProgress::ShowModal(const TBackgroundTaskProc& ABackgroundTask)
{
    const auto form = std::make_unique<TDialogsProgressForm>(FConfig);
    TDialogsProgressForm* const window = form.get();
    const auto task = TAsync::New();
    const TExceptionProc handleException =
        TAsyncContainerSingleton::Instance()->GetOnExceptionHandle();
    const auto handle = std::make_shared<TDialogsProgressFormHandle>(window);

    // Bound to the window: no callback runs once it is gone.
    task->SetContext(window)
        .SetOnExecute([handle, ABackgroundTask] {
            ABackgroundTask(*handle);
            std::this_thread::sleep_for(LingerTime);
        })
        .SetOnTerminate([window](bool ASuccess) {
            if (ASuccess)
                window->Finish();
        })
        // A failure is shown over the still visible window, which closes once
        // the handler returns, whatever the handler does.
        .SetOnExceptionHandle([window, handleException](const Exception& E) {
            const auto close = qScopeGuard([window] { window->Finish(); });
            if (handleException)
                handleException(E);
        })
        .Execute();
    // The task reports back only through this loop, so it cannot have
    // finished before; the check keeps a finished window from being reopened.
    if (!window->Finished())
        window->exec();
}

std::shared_ptr<IDialogsProgress> TDialogsProgressFactory::New(const TDialogsConfig& AConfig)
{
    return std::make_shared<TDialogsProgress>(AConfig);
}
