#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a screen reader would miss on a window, read the way one reads it:
// through Qt's accessibility interfaces, from the window down, skipping what
// is not on screen. Each finding names the control (object name, role and,
// for an item, its row and column):
// - a control a person can focus or press, a list, a table or one of their
//   items or a picture without a name;
// - a cell, item or column header of a column that its table or list does not
//   show.
QStringList AccessibilityFindings(QWidget& AWindow);
