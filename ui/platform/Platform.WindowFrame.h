#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame the window system draws around AWindow (title bar and borders):
// none while it has drawn none. Under X a window manager frames a window only
// after it is mapped, so a window shown for the first time has none yet.
QMargins WindowFrameMargins(const QWidget& AWindow);

// The frame AWindow will most likely get: the largest of those around the
// other windows shown now (one window manager frames them alike); none when
// no window shows one.
QMargins ShownWindowsFrameMargins(const QWidget& AWindow);

// Where a window's frame of AFrameSize goes: centred on ACentre, then moved
// into AAvailable. A frame larger than the area keeps to its top and left
// edges, so its title bar and its first controls stay within reach.
QRect PlaceFrame(const QRect& AAvailable, QSize AFrameSize, QPoint ACentre);
