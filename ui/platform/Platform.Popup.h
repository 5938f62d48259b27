#pragma once

#include <QFrame>
#include <QPointer>

class QPainter;
class QPropertyAnimation;

// A strip that slides in along the bottom edge of a window, over its other
// controls, and slides out the same way: it only moves, it never fades. It
// becomes a child of the window it is shown at, stands centred on its bottom
// edge as wide as its content (at most the window's width) and follows the
// window's size, so a window that goes takes the strip along. Its colours
// are the skin's tool-tip colours, which stand out on every background; it
// takes them anew each time it slides in.
class TSlideInStrip final : public QFrame
{
    Q_OBJECT

public:
    explicit TSlideInStrip(int AAnimationTimeMs, QWidget* AOwner = nullptr);

    // Slides in at AOwner's bottom edge. A strip still on AOwner's edge (in,
    // or on its way in or out) first slides out all the way and then in
    // again, so what it shows now is seen to replace what it showed; a strip
    // shown at another window moves over to AOwner.
    void SlideIn(QWidget* AOwner);
    // Slides out; hidden when the movement has ended.
    void SlideOut();
    // Shown, sliding in or out to come in again; false once it is leaving.
    bool IsShown() const { return FShown || FReopen; }
    // The place the strip takes when fully in.
    QRect ShownGeometry() const;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QRect HiddenGeometry() const;
    void MoveTo(const QRect& ATarget);
    void Reopen();
    void TakeSkinColours();

    QPropertyAnimation* FAnimation;
    QPointer<QWidget> FOwner;
    bool FShown = false;
    // Out first, then in again.
    bool FReopen = false;
};

// A pop-up panel beside a control, without arrow and with rounded corners:
// it opens under its anchor, right edges aligned, and stays on the screen.
// Like every pop-up it takes the input while open; a click outside it or
// Escape closes it. Its window is shaped to the panel, so that outside the
// corners the screen behind shows also where no compositor blends it in.
class TCalloutPopup final : public QFrame
{
    Q_OBJECT

public:
    explicit TCalloutPopup(QWidget* AParent = nullptr);

    // AContent becomes the panel's only content; the panel takes its size.
    void SetContent(QWidget* AContent);
    QWidget* Content() const { return FContent; }
    void Popup(QWidget* AAnchor);
    void ClosePopup();
    bool IsShown() const { return isVisible(); }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void PaintPanel(QPainter& APainter, const QPalette& AColours) const;

    QPointer<QWidget> FContent;
};
