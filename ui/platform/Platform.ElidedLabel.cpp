/*
 * Keeps the whole text in FFullText and works out the shown, elided text again whenever the width,
 * font or style changes. The size hints give the full text width as preferred and zero as the
 * minimum, so layouts can shrink the label.
 */
#include "Platform.ElidedLabel.h"

#include <QEvent>

TElidedLabel::TElidedLabel(QWidget* AParent) : QLabel(AParent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The width comes from the layout, never from the text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TElidedLabel::SetFullText(const QString& AText)
{
    FFullText = AText;
    setAccessibleName(AText);
    UpdateShownText();
    updateGeometry();
}

QSize TElidedLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(FFullText) + margins.left() + margins.right(),
            QLabel::sizeHint().height()};
}

QSize TElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void TElidedLabel::resizeEvent(QResizeEvent* AEvent)
{
    QLabel::resizeEvent(AEvent);
    UpdateShownText();
}

void TElidedLabel::changeEvent(QEvent* AEvent)
{
    QLabel::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange || AEvent->type() == QEvent::StyleChange)
        UpdateShownText();
}

void TElidedLabel::UpdateShownText()
{
    // A negative contents width is clamped to 0 before eliding.
    const QString shown =
        fontMetrics().elidedText(FFullText, Qt::ElideRight, std::max(0, contentsRect().width()));
    // setText runs only on a real change, so an unchanged text does not relayout the label.
    if (shown != text())
        setText(shown);
    setToolTip(shown == FFullText ? QString() : FFullText);
}
