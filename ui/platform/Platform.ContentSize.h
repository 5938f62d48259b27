#pragma once

class QWidget;

// The least height at which AWidget's layout cuts nothing when AWidget is
// AWidth wide; without a layout, its own minimum size hint. A layout's plain
// minimum size counts a wrapped text as one line; this also asks the height
// such texts need at that width.
int ContentMinimumHeight(const QWidget& AWidget, int AWidth);
