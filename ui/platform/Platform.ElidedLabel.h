#pragma once

#include <QLabel>
#include <QString>

// One line of plain text that ends in an ellipsis when it does not fit,
// instead of wrapping or widening its window. The whole text stays its
// accessible name and, while cut, its tool tip.
class TElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TElidedLabel(QWidget* AParent = nullptr);

    void SetFullText(const QString& AText);
    const QString& FullText() const { return FFullText; }
    // The shown text is shorter than the whole one.
    bool IsElided() const { return text() != FFullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void UpdateShownText();

    QString FFullText;
};
