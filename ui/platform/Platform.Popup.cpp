#include "Platform.Popup.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPropertyAnimation>

namespace {

constexpr int MinimumShownWidth = 360;

} // namespace

TSlideInStrip::TSlideInStrip(int AAnimationTimeMs, QWidget* AOwner)
    : QFrame(AOwner), FAnimation(new QPropertyAnimation(this, "geometry", this))
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_StyledBackground);
    FAnimation->setDuration(AAnimationTimeMs);
    FAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(FAnimation, &QPropertyAnimation::finished, this, [this] {
        if (!FShown)
            hide();
    });
    TakeSkinColours();
    hide();
}

QRect TSlideInStrip::ShownGeometry() const
{
    if (!FOwner)
        return {};
    // As wide as its content asks, centred, never wider than the window: a
    // window's corners keep their buttons reachable.
    const int width = qMin(FOwner->width(), qMax(MinimumShownWidth, sizeHint().width()));
    // The design height, or more when a larger font needs it.
    int height = minimumHeight();
    if (layout() && layout()->hasHeightForWidth())
        height = qMax(height, layout()->heightForWidth(width));
    else
        height = qMax(height, sizeHint().height());
    return {(FOwner->width() - width) / 2, FOwner->height() - height, width, height};
}

QRect TSlideInStrip::HiddenGeometry() const
{
    const QRect shown = ShownGeometry();
    return shown.translated(0, shown.height());
}

void TSlideInStrip::SlideIn(QWidget* AOwner)
{
    if (!AOwner)
        return;
    if (FOwner != AOwner) {
        if (FOwner)
            FOwner->removeEventFilter(this);
        FAnimation->stop();
        setParent(AOwner);
        FOwner = AOwner;
        FOwner->installEventFilter(this);
        setGeometry(HiddenGeometry());
    } else if (!isVisible()) {
        setGeometry(HiddenGeometry());
    }
    FShown = true;
    TakeSkinColours();
    show();
    raise();
    MoveTo(ShownGeometry());
}

void TSlideInStrip::SlideOut()
{
    if (!FShown)
        return;
    FShown = false;
    MoveTo(HiddenGeometry());
}

void TSlideInStrip::MoveTo(const QRect& ATarget)
{
    FAnimation->stop();
    FAnimation->setStartValue(geometry());
    FAnimation->setEndValue(ATarget);
    FAnimation->start();
}

bool TSlideInStrip::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // A resized window gets the strip at its new edge at once.
    if (AWatched == FOwner && AEvent->type() == QEvent::Resize && isVisible()) {
        FAnimation->stop();
        setGeometry(FShown ? ShownGeometry() : HiddenGeometry());
        if (!FShown)
            hide();
    }
    return false;
}

void TSlideInStrip::TakeSkinColours()
{
    // The application's style sheet would override a palette's text colour,
    // so the colours go in a style sheet of the strip's own.
    const QPalette application = QApplication::palette();
    setStyleSheet(QStringLiteral("TSlideInStrip { background: %1; } QLabel { color: %2; }")
                      .arg(application.color(QPalette::ToolTipBase).name(),
                           application.color(QPalette::ToolTipText).name()));
}
