#include "Platform.Popup.h"

#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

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
        if (FReopen)
            Reopen();
        else if (!FShown)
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
        FReopen = false;
        setParent(AOwner);
        FOwner = AOwner;
        FOwner->installEventFilter(this);
        setGeometry(HiddenGeometry());
    } else if (!isVisible()) {
        setGeometry(HiddenGeometry());
    } else if (geometry() != HiddenGeometry()) {
        FReopen = true;
        FShown = false;
        const bool leaving = FAnimation->state() == QAbstractAnimation::Running &&
                             FAnimation->endValue().toRect() == HiddenGeometry();
        if (!leaving)
            MoveTo(HiddenGeometry());
        return;
    }
    Reopen();
}

void TSlideInStrip::Reopen()
{
    FReopen = false;
    FShown = true;
    TakeSkinColours();
    show();
    raise();
    MoveTo(ShownGeometry());
}

void TSlideInStrip::SlideOut()
{
    // Leaving for good: it does not come in again.
    FReopen = false;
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
        if (FReopen)
            Reopen();
        else if (!FShown)
            hide();
    }
    return false;
}

void TSlideInStrip::TakeSkinColours()
{
    // The application's style sheet would override a palette's text colour,
    // so the colours go in a style sheet of the strip's own.
    // A lighter edge sets it off from a dark window.
    const QPalette application = QApplication::palette();
    const QColor background = application.color(QPalette::ToolTipBase);
    setStyleSheet(QStringLiteral("TSlideInStrip { background: %1; border: 1px solid %3; "
                                 "border-bottom: none; } QLabel { color: %2; border: none; }")
                      .arg(background.name(), application.color(QPalette::ToolTipText).name(),
                           background.lighter(130).name()));
}

namespace {

constexpr int CalloutRadius = 8;
constexpr int CalloutGap = 4;

} // namespace

TCalloutPopup::TCalloutPopup(QWidget* AParent)
    : QFrame(AParent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    // Room for the rounded border around the content.
    layout->setContentsMargins(1, CalloutRadius / 2, 1, CalloutRadius / 2);
    layout->setSpacing(0);
}

void TCalloutPopup::SetContent(QWidget* AContent)
{
    if (FContent)
        delete FContent;
    FContent = AContent;
    if (FContent)
        layout()->addWidget(FContent);
}

void TCalloutPopup::Popup(QWidget* AAnchor)
{
    if (!AAnchor)
        return;
    adjustSize();
    const QPoint anchorBottomRight =
        AAnchor->mapToGlobal(QPoint(AAnchor->width(), AAnchor->height() + CalloutGap));
    QRect place(anchorBottomRight - QPoint(width(), 0), size());
    if (const QScreen* screen = AAnchor->screen()) {
        const QRect available = screen->availableGeometry();
        place.moveRight(qMin(place.right(), available.right()));
        place.moveLeft(qMax(place.left(), available.left()));
        place.moveBottom(qMin(place.bottom(), available.bottom()));
    }
    move(place.topLeft());
    show();
    raise();
}

void TCalloutPopup::ClosePopup()
{
    hide();
}

void TCalloutPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPanel(painter, palette());
}

void TCalloutPopup::resizeEvent(QResizeEvent* AEvent)
{
    QFrame::resizeEvent(AEvent);
    // A window system without a compositor shows the clear pixels of a
    // translucent window black. Shaped to the pixels the panel covers at
    // least half, the window shows what lies behind its corners there too;
    // with a compositor only the faintest edge of their smoothing goes.
    QImage panel(size(), QImage::Format_ARGB32_Premultiplied);
    panel.fill(Qt::transparent);
    QPainter painter(&panel);
    PaintPanel(painter, QPalette(Qt::black));
    painter.end();
    setMask(QBitmap::fromImage(panel.createAlphaMask()));
}

void TCalloutPopup::PaintPanel(QPainter& APainter, const QPalette& AColours) const
{
    APainter.setRenderHint(QPainter::Antialiasing);
    APainter.setPen(QPen(AColours.color(QPalette::Mid), 1));
    APainter.setBrush(AColours.color(QPalette::Base));
    APainter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), CalloutRadius,
                             CalloutRadius);
}
