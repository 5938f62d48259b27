/*
 * Draws a grid row as blocks placed left to right, each block a stack of lines of values that are
 * read by field name through the row's TGridFilterModel. BlockRects shares the row's width among
 * the blocks in FBlocks. paint draws the background, then hands each block its rectangle through
 * PaintBlock. sizeHint sums the line heights of each block and keeps the tallest block, and
 * AccessibleText walks the same blocks in the same order, so what is drawn and what is read out
 * agree.
 */
#include "Platform.GridRowLayout.h"

#include "Platform.GridKit.h"
#include "framework/Nx.ClientDataSet.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

// Tries the font one size smaller at a time, counting in pixels when the font has a pixel size and
// in points otherwise, until the text fits AWidth. It never goes below two thirds of the starting
// size.
QFont FittingFont(QFont AFont, const QString& AText, int AWidth)
{
    const qreal full = AFont.pixelSize() > 0 ? AFont.pixelSize() : AFont.pointSizeF();
    const auto set = [&AFont](qreal ASize) {
        if (AFont.pixelSize() > 0)
            AFont.setPixelSize(std::max(1, int(ASize)));
        else
            AFont.setPointSizeF(ASize);
    };
    // For a 15-pixel font the loop tries 15, 14, 13, 12, 11 and 10, since 10 is still at least 15
    // * 2 / 3; 9 is below that, so the loop ends.
    for (qreal size = full; size >= full * 2 / 3; size -= 1) {
        set(size);
        if (QFontMetrics(AFont).horizontalAdvance(AText) <= AWidth)
            return AFont;
    }
    // Nothing fitted: the smallest size tried is returned, and the caller then cuts the text with
    // an ellipsis.
    return AFont;
}

} // namespace

TGridRowLayoutDelegate::TGridRowLayoutDelegate(QObject* AParent) : QStyledItemDelegate(AParent) {}

QList<QRect> TGridRowLayoutDelegate::BlockRects(const QRect& ARow) const
{
    // A 6-pixel margin above and below and a 12-pixel margin at each side; sizeHint adds the same
    // Padding back.
    const QRect area = ARow.adjusted(Padding, Padding / 2, -Padding, -Padding / 2);
    int fixed = BlockSpacing * std::max<int>(0, FBlocks.size() - 1);
    int stretching = 0;
    for (const TGridRowBlock& block : FBlocks) {
        if (block.Stretch)
            ++stretching;
        else
            fixed += block.Width;
    }
    // If the fixed blocks take more than the area, stretching blocks get zero width and the fixed
    // ones run past the right edge.
    const int rest = std::max(0, area.width() - fixed);
    QList<QRect> result;
    int x = area.left();
    for (const TGridRowBlock& block : FBlocks) {
        // Example: a 576-wide area with blocks 120, stretch and 80 gives fixed = 2 * 16 + 200 =
        // 232, so the stretching block is 344 wide. With several stretching blocks, the remainder
        // of the integer division is left unused.
        const int width = block.Stretch ? rest / std::max(1, stretching) : block.Width;
        result << QRect(x, area.top(), width, area.height());
        x += width + BlockSpacing;
    }
    return result;
}

QString TGridRowLayoutDelegate::ItemText(const QModelIndex& ARow, const TGridRowItem& AItem)
{
    // Empty text when the view's model is not a TGridFilterModel. Otherwise it reads any field of
    // the row's record, whether or not it is shown as a column.
    const auto* model = qobject_cast<const TGridFilterModel*>(ARow.model());
    return model ? model->FieldData(ARow, AItem.FieldName).toString() : QString();
}

QString TGridRowLayoutDelegate::AccessibleText(const QModelIndex& ARow) const
{
    // Block by block, line by line, as the eye reads the row; what is empty
    // (as an idle operation's status) says nothing.
    QStringList lines;
    for (const TGridRowBlock& block : FBlocks)
        for (const TGridRowLine& line : block.Lines) {
            QStringList values;
            for (const TGridRowItem& item : line.Items)
                if (const QString text = ItemText(ARow, item).trimmed(); !text.isEmpty())
                    values << text;
            if (!values.isEmpty())
                lines << values.join(u' ');
        }
    return lines.join(u'\n');
}

QColor TGridRowLayoutDelegate::ItemColor(const QModelIndex& ARow, const TGridRowItem& AItem,
                                         const QPalette& APalette)
{
    // A per-row colour wins only when it is valid; an invalid one falls back to the palette.
    if (AItem.Color) {
        const QColor color = AItem.Color(ARow);
        if (color.isValid())
            return color;
    }
    // Always the Active group, so values keep their colour when the window is inactive.
    return APalette.color(QPalette::Active, AItem.Role);
}

void TGridRowLayoutDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                                   const QModelIndex& AIndex) const
{
    APainter->save();
    const QRect row = AOption.rect;
    const QPalette& palette = AOption.palette;
    // The current row shows in the selection colour with an accent bar, so the
    // operation the actions work on is plain to see.
    const bool selected = AOption.state & QStyle::State_Selected;
    APainter->fillRect(row, selected ? palette.color(QPalette::Active, QPalette::Highlight)
                                     : palette.color(QPalette::Base));
    if (selected)
        APainter->fillRect(QRect(row.left(), row.top(), 4, row.height()),
                           palette.color(QPalette::Link));
    // A 1-pixel line in the Mid colour along each row's bottom separates stacked rows.
    APainter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1),
                       palette.color(QPalette::Mid));

    const QList<QRect> rects = BlockRects(row);
    // rects holds one entry per block in FBlocks, so the two lists are indexed together.
    for (qsizetype i = 0; i < FBlocks.size(); ++i)
        PaintBlock(*APainter, FBlocks[i], rects[i], AIndex, palette);
    APainter->restore();
}

void TGridRowLayoutDelegate::PaintBlock(QPainter& APainter, const TGridRowBlock& ABlock,
                                        const QRect& AArea, const QModelIndex& ARow,
                                        const QPalette& APalette) const
{
    int y = AArea.top();
    for (qsizetype l = 0; l < ABlock.Lines.size(); ++l) {
        const TGridRowLine& line = ABlock.Lines[l];
        int height = 0;
        bool wraps = false;
        for (const TGridRowItem& item : line.Items) {
            // A line is as tall as its tallest value: the value's own Height, or one line of its
            // font.
            height =
                std::max(height, item.Height > 0 ? item.Height : QFontMetrics(item.Font).height());
            wraps = wraps || item.WordWrap;
        }
        // A wrapping value takes what the block has left below it.
        if (wraps)
            height = std::max(height, AArea.bottom() + 1 - y);
        // A line never passes the block's bottom; once nothing is left, the remaining lines are
        // skipped.
        height = std::min(height, AArea.bottom() + 1 - y);
        if (height <= 0)
            break;
        int x = AArea.left();
        for (const TGridRowItem& item : line.Items) {
            // A value without a width takes what is left of the line. Values that no longer fit
            // end the line.
            const int width = item.Width > 0 ? std::min(item.Width, AArea.right() + 1 - x)
                                             : AArea.right() + 1 - x;
            if (width <= 0)
                break;
            const QRect rect(x, y, width, height);
            const QString text = ItemText(ARow, item);
            APainter.setFont(item.Font);
            APainter.setPen(ItemColor(ARow, item, APalette));
            if (item.WordWrap) {
                APainter.save();
                // Wrapped text is clipped to its rectangle, so a long text does not spill into the
                // lines or blocks below.
                APainter.setClipRect(rect);
                APainter.drawText(rect, int(item.Alignment | Qt::AlignTop) | Qt::TextWordWrap,
                                  text);
                APainter.restore();
            } else {
                QFont font = item.Font;
                if (item.FitWidth)
                    font = FittingFont(font, text, width);
                APainter.setFont(font);
                // Fitting runs first, so the ellipsis cuts only what the smaller font still cannot
                // hold.
                const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
                APainter.drawText(rect, int(item.Alignment | Qt::AlignVCenter), shown);
            }
            // An 8-pixel gap separates values on a line.
            x += width + 8;
        }
        y += height;
    }
}

QSize TGridRowLayoutDelegate::sizeHint(const QStyleOptionViewItem& AOption,
                                       const QModelIndex& AIndex) const
{
    int height = 0;
    for (const TGridRowBlock& block : FBlocks) {
        int blockHeight = 0;
        for (const TGridRowLine& line : block.Lines) {
            int lineHeight = 0;
            for (const TGridRowItem& item : line.Items)
                lineHeight = std::max(
                    lineHeight, item.Height > 0 ? item.Height : QFontMetrics(item.Font).height());
            blockHeight += lineHeight;
        }
        height = std::max(height, blockHeight);
    }
    // Wrapping values count as a single line here, so their extra lines are clipped rather than
    // making the row taller. Example: lines of 20 and 16 in the tallest block give 36 + 12 = 48.
    return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(), height + Padding);
}
