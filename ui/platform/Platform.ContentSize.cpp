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

QSize GrownToContent(const QWidget& AWidget, QSize ADesign)
{
    const QLayout* layout = AWidget.layout();
    const int minimumWidth =
        layout ? layout->totalMinimumSize().width() : AWidget.minimumSizeHint().width();
    QSize size = ADesign.expandedTo(QSize(qMin(minimumWidth, AWidget.maximumWidth()), 0));
    size.setHeight(qMax(size.height(), ContentMinimumHeight(AWidget, size.width())));
    return size;
}
