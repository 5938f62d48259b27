#pragma once

#include <QPalette>
#include <QString>

class QWidget;

// The parts a window is built of: areas filled with one colour of the palette
// (content on Base, commands and footers on Window) and one-pixel rules in Mid
// between them, so that every window draws them alike in every skin.

QWidget* NewArea(QPalette::ColorRole ABackground, const QString& AName = QString());
// A line one pixel thick, across a column (Qt::Horizontal) or down a row.
QWidget* NewSeparator(Qt::Orientation AOrientation = Qt::Horizontal,
                      const QString& AName = QString());
