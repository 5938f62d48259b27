#pragma once

#include <QSize>

class QWidget;

// What a widget's layout needs to show everything it holds. A layout's plain
// minimum size counts a wrapped text as one line; these also ask the height
// such texts need at the width the widget has.

// The least height at which AWidget's layout cuts nothing when AWidget is
// AWidth wide; without a layout, its own minimum size hint.
int ContentMinimumHeight(const QWidget& AWidget, int AWidth);

// ADesign grown to what AWidget's content needs: at least the layout's
// minimum width, and at that width at least the height it needs.
QSize GrownToContent(const QWidget& AWidget, QSize ADesign);
