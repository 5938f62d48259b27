/*
 * Two single-line labels. TElidedLabel keeps its whole text in FFullText and shows it cut with an
 * ellipsis to the width the layout gives it, re-cutting it on every resize, font change or style
 * change. The whole text stays its accessible name, and also its tool tip while the text is cut.
 * TLinkLabel is a button that paints its text underlined in the link colour.
 */
#include "Platform.Labels.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Room beside and below a link's text for its focus frame; none on the left,
// so the text lines up with the labels above it.
constexpr int LinkPadding = 2;

} // namespace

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
    // It asks for the whole text's width, so a layout with room shows the text uncut.
    return {fontMetrics().horizontalAdvance(FFullText) + margins.left() + margins.right(),
            QLabel::sizeHint().height()};
}

QSize TElidedLabel::minimumSizeHint() const
{
    // A zero minimum width lets the layout shrink the label until only an ellipsis, or nothing,
    // remains.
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
    const QString shown =
        fontMetrics().elidedText(FFullText, Qt::ElideRight, std::max(0, contentsRect().width()));
    // The text is set only when the cut differs, sparing a needless update on each resize.
    if (shown != text())
        setText(shown);
    // A tool tip appears only when the shown text is cut.
    setToolTip(shown == FFullText ? QString() : FFullText);
}

TLinkLabel::TLinkLabel(const QString& AText, QWidget* AParent) : QAbstractButton(AParent)
{
    setText(AText);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab only; a mouse click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
}

QSize TLinkLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Padding on the right, top and bottom only, matching the text drawn flush left.
    return {metrics.horizontalAdvance(text()) + LinkPadding, metrics.height() + 2 * LinkPadding};
}

void TLinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setUnderline(true);
    painter.setFont(font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   isEnabled() ? QPalette::Link : QPalette::WindowText));
    const QRect area = rect().adjusted(0, 0, -LinkPadding, 0);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The option takes the whole widget rectangle, so the focus frame surrounds the text and
        // its padding.
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
