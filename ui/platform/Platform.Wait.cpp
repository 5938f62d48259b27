/*
 * Covers a widget while it is busy: TWaitOverlay lays a TWaitCover over its owner and a
 * TWaitPanel, with a TActivityIndicator and two text labels, above that cover. Both are children
 * of the owner. The cover eats mouse, keyboard, Tab and shortcuts aimed at the owner's controls,
 * follows the owner's size and keeps the panel centred. The overlay's constructor moves a focus
 * held inside the owner to the cover, and its destructor deletes cover and panel and gives that
 * focus back.
 */
#include "Platform.Wait.h"

#include "Platform.Skin.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// With eight dots and a step every 100 ms, the lit dot goes once round in 800 ms.
constexpr int IndicatorDots = 8;
constexpr int IndicatorIntervalMs = 100;

// The applied skin's accent; before any skin is applied, the widget's highlight colour darkened
// instead.
QColor AccentColor(const QWidget& AWidget)
{
    if (const auto skin = TSkinPainter::Current())
        return skin->Q(QStringLiteral("AccentColor"));
    return AWidget.palette().color(QPalette::Highlight).darker(150);
}

// The covering layer: swallows the mouse and the keyboard, keeps its owner's
// size, and keeps the panel centred.
class TWaitCover final : public QWidget
{
public:
    TWaitCover(QWidget* AOwner, const QPixmap& ABackground)
        : QWidget(AOwner), FOwner(AOwner), FBackground(ABackground)
    {
        setObjectName(QStringLiteral("WaitBackground"));
        // The cover must be able to hold the focus, or keys would not come to its key handlers
        // below.
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_NoMousePropagation);
        Follow();
        AOwner->installEventFilter(this);
        // Shortcuts go straight to their widgets; the application sees them first.
        qApp->installEventFilter(this);
    }

    void SetPanel(QWidget* APanel)
    {
        FPanel = APanel;
        Centre();
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        // A resize of the owner makes the cover match it again and centres the panel anew.
        if (AWatched == FOwner && AEvent->type() == QEvent::Resize) {
            Follow();
            Centre();
        } else if (AEvent->type() == QEvent::Shortcut) {
            auto* target = qobject_cast<QWidget*>(AWatched);
            // Only a shortcut sent to a widget inside the owner is eaten; a receiver that is not a
            // widget, or one outside the owner, still gets it.
            if (target && FOwner && FOwner->isAncestorOf(target))
                return true;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // A light veil says the screen is busy; the background picture sits
        // at the centre, behind the panel.
        QColor veil = palette().color(QPalette::Window);
        veil.setAlpha(150);
        painter.fillRect(rect(), veil);
        if (!FBackground.isNull()) {
            // The picture is placed by its logical size, so one drawn for a high-density screen
            // still sits in the middle.
            const QSize size = FBackground.deviceIndependentSize().toSize();
            painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2,
                               FBackground);
        }
    }

    void mousePressEvent(QMouseEvent* AEvent) override { AEvent->accept(); }
    void mouseReleaseEvent(QMouseEvent* AEvent) override { AEvent->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override { AEvent->accept(); }
    void wheelEvent(QWheelEvent* AEvent) override { AEvent->accept(); }
    void keyPressEvent(QKeyEvent* AEvent) override { AEvent->accept(); }
    void keyReleaseEvent(QKeyEvent* AEvent) override { AEvent->accept(); }
    // Tab stays here instead of reaching the covered controls.
    bool focusNextPrevChild(bool) override { return true; }

private:
    void Follow()
    {
        if (FOwner)
            setGeometry(-5, -5, FOwner->width() + 10, FOwner->height() + 10);
    }

    void Centre()
    {
        if (!FOwner || !FPanel)
            return;
        // The panel is the owner's child, so it is placed in the owner's coordinates: a panel of
        // 200×80 on 400×300 goes to (100,110).
        FPanel->move(FOwner->width() / 2 - FPanel->width() / 2,
                     FOwner->height() / 2 - FPanel->height() / 2);
    }

    QPointer<QWidget> FOwner;
    QPointer<QWidget> FPanel;
    QPixmap FBackground;
};

} // namespace

TActivityIndicator::TActivityIndicator(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("ActivityIndicator"));
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_TranslucentBackground);
}

void TActivityIndicator::Start()
{
    FActive = true;
    UpdateTimer();
}

void TActivityIndicator::Stop()
{
    FActive = false;
    UpdateTimer();
}

void TActivityIndicator::UpdateTimer()
{
    // The timer runs only while started and visible; the show and hide handlers call this again so
    // ticking follows visibility.
    if (FActive && isVisible())
        FTimer.start(IndicatorIntervalMs, this);
    else
        FTimer.stop();
}

void TActivityIndicator::showEvent(QShowEvent*)
{
    UpdateTimer();
}

void TActivityIndicator::hideEvent(QHideEvent*)
{
    UpdateTimer();
}

void TActivityIndicator::timerEvent(QTimerEvent* AEvent)
{
    // Timer events of any other timer are not this indicator's steps.
    if (AEvent->timerId() != FTimer.timerId())
        return;
    FStep = (FStep + 1) % IndicatorDots;
    update();
}

void TActivityIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor accent = AccentColor(*this);
    const QPointF centre = QRectF(rect()).center();
    // For a width of 36 the dots have radius 4 and sit on a ring of radius 13, so each ends one
    // pixel inside the edge.
    const double dot = width() / 9.0;
    const double radius = width() / 2.0 - dot - 1;
    for (int index = 0; index < IndicatorDots; ++index) {
        // The lit dot is full colour; those behind it fade out.
        const int age = (FStep - index + IndicatorDots) % IndicatorDots;
        QColor colour = accent;
        colour.setAlphaF(1.0 - 0.8 * age / (IndicatorDots - 1));
        // Dot 0 sits at the top; as y grows downward, the dots go round clockwise.
        const double angle = 2 * M_PI * index / IndicatorDots - M_PI / 2;
        painter.setBrush(colour);
        painter.drawEllipse(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)),
                            dot, dot);
    }
}

TWaitPanel::TWaitPanel(const QString& ATitle, const QString& AContent, QWidget* AParent)
    : QFrame(AParent)
{
    setObjectName(QStringLiteral("DialogsWaitFrame"));
    setMinimumSize(DesignWidth, DesignHeight);
    // Only the rounded outline is filled in paintEvent, so the corners outside it stay
    // see-through.
    setAttribute(Qt::WA_TranslucentBackground);

    FIndicator = new TActivityIndicator;
    FTitle = new QLabel(ATitle);
    FTitle->setObjectName(QStringLiteral("lbTitle"));
    // Title and text are shown as given, never read as rich text.
    FTitle->setTextFormat(Qt::PlainText);
    QFont titleFont = FTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    FTitle->setFont(titleFont);
    FContent = new QLabel(AContent);
    FContent->setObjectName(QStringLiteral("lbContent"));
    FContent->setTextFormat(Qt::PlainText);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addStretch(1);
    texts->addWidget(FTitle);
    texts->addWidget(FContent);
    texts->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 16, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(FIndicator, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 70));
    setGraphicsEffect(shadow);
    // The panel has no parent layout to size it, so it takes its preferred size but never less
    // than its minimum.
    resize(sizeHint().expandedTo(minimumSize()));
}

QString TWaitPanel::Title() const
{
    return FTitle->text();
}

QString TWaitPanel::Content() const
{
    return FContent->text();
}

void TWaitPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Inset by half a pixel so the one-pixel border lies fully inside the rectangle.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(outline, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPath(outline);
}

void TWaitPanel::mousePressEvent(QMouseEvent* AEvent)
{
    // A click on the panel stops here instead of passing on to the owner.
    AEvent->accept();
}

TWaitOverlay::TWaitOverlay(QWidget* AOwner, const QPixmap& ABackground, const QString& ATitle,
                           const QString& AContent)
{
    auto* cover = new TWaitCover(AOwner, ABackground);
    FCover = cover;
    auto* panel = new TWaitPanel(ATitle, AContent, AOwner);
    FPanel = panel;
    // The cover takes the focus: it says what the window waits for.
    cover->setAccessibleName(panel->Title());
    cover->SetPanel(panel);
    // The cover is raised first and the panel after it, so the panel lies above the cover.
    cover->show();
    cover->raise();
    panel->show();
    panel->raise();
    panel->Indicator()->Start();

    // The keyboard goes to the cover while a covered control has the focus.
    QWidget* focus = AOwner->window()->focusWidget();
    // The focus is taken only from a control inside the owner; elsewhere it stays, and nothing is
    // given back later.
    if (focus && (focus == AOwner || AOwner->isAncestorOf(focus))) {
        FFocusBefore = focus;
        cover->setFocus(Qt::OtherFocusReason);
    }
}

TWaitOverlay::~TWaitOverlay()
{
    // Read before the cover is deleted: focus goes back only if the cover still holds it then.
    const bool hadFocus = FCover && FCover->window()->focusWidget() == FCover;
    // Either pointer is null once the owner has deleted its children, and deleting null does
    // nothing.
    delete FCover.data();
    delete FPanel.data();
    if (hadFocus && FFocusBefore)
        FFocusBefore->setFocus(Qt::OtherFocusReason);
}

QWidget* TWaitOverlay::Cover() const
{
    return FCover;
}

TWaitPanel* TWaitOverlay::Panel() const
{
    return FPanel;
}
