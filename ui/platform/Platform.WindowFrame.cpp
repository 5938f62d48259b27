/*
 * Reads the frame the window system draws around windows and places a frame rectangle on screen.
 * WindowFrameMargins asks the native window. ShownWindowsFrameMargins takes the largest frame,
 * side by side, over the other visible top-level windows. PlaceFrame centres a frame of known
 * size, then clamps it into the available area.
 */
#include "Platform.WindowFrame.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

QMargins WindowFrameMargins(const QWidget& AWindow)
{
    const QWindow* handle = AWindow.windowHandle();
    // A widget with no native window yet has no handle, so it counts as unframed.
    return handle ? handle->frameMargins() : QMargins();
}

QMargins ShownWindowsFrameMargins(const QWidget& AWindow)
{
    QMargins largest;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &AWindow || !other->isVisible())
            continue;
        const QMargins frame = WindowFrameMargins(*other);
        // Each side is maximised on its own: frames (1,30,1,1) and (4,24,4,4) give (4,30,4,4).
        largest = QMargins(
            std::max(largest.left(), frame.left()), std::max(largest.top(), frame.top()),
            std::max(largest.right(), frame.right()), std::max(largest.bottom(), frame.bottom()));
    }
    return largest;
}

QRect PlaceFrame(const QRect& AAvailable, QSize AFrameSize, QPoint ACentre)
{
    QRect frame(QPoint(), AFrameSize);
    frame.moveCenter(ACentre);
    // The far edges first: what does not fit then gives way at the right and bottom.
    const int x =
        std::max(AAvailable.left(), std::min(frame.left(), AAvailable.right() + 1 - frame.width()));
    const int y =
        std::max(AAvailable.top(), std::min(frame.top(), AAvailable.bottom() + 1 - frame.height()));
    // Example: an 800x2000 frame centred on (960,540) in (0,0,1920,1080) starts at top -460;
    // min(-460, 1080-2000 = -920) is -920, and max(0, -920) puts the top at 0.
    frame.moveTopLeft(QPoint(x, y));
    return frame;
}
