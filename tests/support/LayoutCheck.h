#pragma once

#include <QStringList>

class QWidget;

// What a shown window cuts or piles up, as its user sees it now. Each finding
// names the widget (object name, or class and text) and the sizes:
// - a window larger than the screen it stands on;
// - a shown widget smaller than it needs at its current width: below its
//   minimum size (or what its size policy lets a layout shrink it to); a
//   widget whose height follows its width (wrapped text) below its height for
//   that width; a widget with a layout below that layout's minimum at its width;
// - two shown controls (buttons, inputs, lists, labels) whose rectangles
//   overlap. A widget that is not placed by its parent's layout (an overlay, a
//   button set on a picture) lies over the others on purpose: it and what it
//   holds are compared only among themselves. A control and its own parts are
//   never compared.
QStringList LayoutFindings(const QWidget& AWindow);
