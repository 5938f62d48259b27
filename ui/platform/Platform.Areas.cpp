/*
 * Builds plain widgets that fill their background with one palette role, and one-pixel separators
 * made from such widgets in Mid.
 */
#include "Platform.Areas.h"

#include <QWidget>

QWidget* NewArea(QPalette::ColorRole ABackground, const QString& AName)
{
    auto* area = new QWidget;
    area->setObjectName(AName);
    area->setAutoFillBackground(true);
    area->setBackgroundRole(ABackground);
    return area;
}

QWidget* NewSeparator(Qt::Orientation AOrientation, const QString& AName)
{
    QWidget* line = NewArea(QPalette::Mid, AName);
    // Only the thickness is fixed; the other dimension is left to the layout.
    if (AOrientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}
