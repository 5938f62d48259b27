#pragma once

#include <QPushButton>

// A link in running text: a flat button drawn as text in the link colour,
// underlined while the mouse is over it or it has the focus. A button, not a
// clickable label, so the keyboard and assistive technology reach it by its
// text like any other button.
class TLinkLabel final : public QPushButton
{
    Q_OBJECT

public:
    explicit TLinkLabel(const QString& AText, QWidget* AParent = nullptr);

    bool IsUnderlined() const { return font().underline(); }

protected:
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;

private:
    void UpdateUnderline();

    bool FHovered = false;
};
