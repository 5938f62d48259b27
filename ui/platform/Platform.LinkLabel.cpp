/*
 * Shows a flat, borderless push button as a link in running text. Its style sheet keeps the link
 * colour and padding the same in every state. The underline is the only change: UpdateUnderline
 * sets it from the hover flag and the focus on each enter, leave, focus-in and focus-out event.
 */
#include "Platform.LinkLabel.h"

#include <QFocusEvent>

TLinkLabel::TLinkLabel(const QString& AText, QWidget* AParent) : QPushButton(AText, AParent)
{
    setFlat(true);
    // Keeps the link from becoming a dialog's default button, so Return does not press it.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Only the frame and colours of a button go; its touch height stays.
    setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: palette(link);"
                       " padding: 0px 8px; font-weight: normal; }"
                       "QPushButton:hover, QPushButton:pressed, QPushButton:focus"
                       " { border: none; background: transparent; padding: 0px 8px; }"
                       "QPushButton:disabled { color: palette(mid); }"));
}

void TLinkLabel::enterEvent(QEnterEvent* AEvent)
{
    FHovered = true;
    UpdateUnderline();
    QPushButton::enterEvent(AEvent);
}

void TLinkLabel::leaveEvent(QEvent* AEvent)
{
    FHovered = false;
    UpdateUnderline();
    QPushButton::leaveEvent(AEvent);
}

void TLinkLabel::focusInEvent(QFocusEvent* AEvent)
{
    // In Qt, focus has already moved when the focus events arrive, so hasFocus() gives the new
    // state here.
    UpdateUnderline();
    QPushButton::focusInEvent(AEvent);
}

void TLinkLabel::focusOutEvent(QFocusEvent* AEvent)
{
    UpdateUnderline();
    QPushButton::focusOutEvent(AEvent);
}

void TLinkLabel::UpdateUnderline()
{
    QFont underlined = font();
    underlined.setUnderline(FHovered || hasFocus());
    setFont(underlined);
}
