#pragma once

// Rows of a grid table view drawn as blocks of stacked values, left to right,
// in place of one cell per field: a block holds lines, a line holds values
// side by side. The view shows one column; the delegate reads every other
// value of the row by field name from the view's TGridFilterModel.

#include <QFont>
#include <QList>
#include <QPalette>
#include <QStyledItemDelegate>
#include <functional>

// One value: the field it shows, its font, its width on the line (0: what the
// line has left), its alignment, whether it wraps over the rest of the block,
// its height (0: one line of its font) and its colour (by default the
// palette's colour of Role; Color, when set, decides per row).
struct TGridRowItem
{
    QString FieldName;
    QFont Font;
    int Width = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool WordWrap = false;
    // A text wider than its place takes a smaller font (down to two thirds)
    // before it is cut.
    bool FitWidth = false;
    int Height = 0;
    QPalette::ColorRole Role = QPalette::Text;
    std::function<QColor(const QModelIndex& ARow)> Color{};
};

struct TGridRowLine
{
    QList<TGridRowItem> Items;
};

// A block is Width wide, or takes the width the fixed blocks leave (Stretch).
struct TGridRowBlock
{
    int Width = 0;
    bool Stretch = false;
    QList<TGridRowLine> Lines;
};

class TGridRowLayoutDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int Padding = 12;
    static constexpr int BlockSpacing = 16;

    explicit TGridRowLayoutDelegate(QObject* AParent = nullptr);

    void SetBlocks(const QList<TGridRowBlock>& ABlocks) { FBlocks = ABlocks; }
    const QList<TGridRowBlock>& Blocks() const { return FBlocks; }

    // Where each block lies within a row of that rectangle.
    QList<QRect> BlockRects(const QRect& ARow) const;
    // The text a value shows in a row.
    static QString ItemText(const QModelIndex& ARow, const TGridRowItem& AItem);
    // Every value a row shows, in reading order: blocks left to right, their
    // lines top to bottom (one per text line), values side by side.
    QString AccessibleText(const QModelIndex& ARow) const;
    // The colour a value is drawn with in a row.
    static QColor ItemColor(const QModelIndex& ARow, const TGridRowItem& AItem,
                            const QPalette& APalette);

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

private:
    void PaintBlock(QPainter& APainter, const TGridRowBlock& ABlock, const QRect& AArea,
                    const QModelIndex& ARow, const QPalette& APalette) const;

    QList<TGridRowBlock> FBlocks;
};
