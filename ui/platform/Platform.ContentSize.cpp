/*
 * Takes the height a widget's layout needs at a given width, wrapped texts included, and caps it
 * at the widget's maximum height.
 */
#include "Platform.ContentSize.h"

#include <QLayout>
#include <QWidget>

int ContentMinimumHeight(const QWidget& AWidget, int AWidth)
{
    const QLayout* layout = AWidget.layout();
    if (!layout)
        return AWidget.minimumSizeHint().height();
    int height = layout->totalMinimumSize().height();
    if (layout->hasHeightForWidth())
        height = qMax(height, layout->totalMinimumHeightForWidth(AWidth));
    return qMin(height, AWidget.maximumHeight());
}
