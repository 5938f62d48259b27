/*
 * Shows the rows of a TGridFilterModel as cards in a wrapping icon-mode list. ResolveColumns turns
 * the named fields into data-set columns, and TGridCardDelegate paints each card from them:
 * border, background, picture, formatted text and tick box. UpdateGrid decides the column count,
 * the card width and the scroll bar together, from the viewport size without the bar and the
 * number of rows. doItemsLayout and resizeEvent call it, so each layout starts from a fresh
 * decision. CardSize gives the height of the stacked parts and is shared by the delegate's size
 * hint and the grid size.
 */
#include "Platform.CardView.h"

#include "Platform.DataSetModel.h"
#include "Platform.FormattedLabel.h"
#include "Platform.GridKit.h"
#include "Platform.Skin.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace {

// Each cell is a card plus one gap, and the card is inset by half a gap on every side, so
// neighbouring cards are a full gap apart.
constexpr int CardGap = 8;     // between cards, and half of it at the edges
constexpr int CardPadding = 8; // inside a card, around its parts
constexpr int CheckRowHeight = 40;

// A colour the skin names, or AFallback without a skin.
QColor SkinColor(const char* AName, const QColor& AFallback)
{
    // Without a current skin the palette-derived fallback is used unchanged.
    const auto data = TSkinPainter::Current();
    if (!data)
        return AFallback;
    const std::optional<TColor> color = data->Color(QString::fromLatin1(AName));
    return color ? ToQColor(*color) : AFallback;
}

// --- the card painter ----------------------------------------------------------------

class TGridCardDelegate final : public QStyledItemDelegate
{
public:
    // Parented to the view, so the view owns and destroys the delegate.
    explicit TGridCardDelegate(TGridCardView& AView) : QStyledItemDelegate(&AView), FView(AView) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Every item has the same size: the card plus one gap, matching the grid size that
        // UpdateGrid sets.
        return FView.CardSize() + QSize(CardGap, CardGap);
    }

    // Cards are changed by their screen, never by a click on them.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                     const QModelIndex&) override
    {
        // Returning false leaves clicks and keys to the view, so a click only changes the current
        // card and never a value.
        return false;
    }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override
    {
        // Field data is read through the filter model, so a card under any other model is left
        // blank.
        const auto* filter = qobject_cast<const TGridFilterModel*>(AIndex.model());
        if (!filter)
            return;
        const TGridCardView::TCardColumns& columns = FView.CardColumns();
        // The proxy row is mapped to the data-set row, so the content style and the fields belong
        // to the right record even when rows are filtered or sorted.
        const int recordRow = filter->mapToSource(AIndex).row();
        const QRect card =
            AOption.rect.adjusted(CardGap / 2, CardGap / 2, -CardGap / 2, -CardGap / 2);
        // A card is also current when the view's current row matches it, so it stays marked after
        // focus leaves the view.
        const bool current =
            AOption.state & QStyle::State_HasFocus || FView.currentIndex().row() == AIndex.row();
        const bool hovered = AOption.state & QStyle::State_MouseOver;
        const QPalette& palette = AOption.palette;

        APainter->save();
        APainter->setRenderHint(QPainter::Antialiasing);
        const std::optional<QColor> style = FView.ContentStyle(recordRow);
        // Without a row colour the card takes the palette's Base colour.
        const QColor background = style.value_or(palette.color(QPalette::Base));
        // On a card of its own colour the text is dark or light by that colour,
        // not by the skin, so it stays readable in every skin; the current
        // card is marked in the skin's text colour, as the accent would not
        // show on a green card.
        const QColor text = !style                       ? palette.color(QPalette::Text)
                            : style->lightnessF() >= 0.5 ? QColor(0x1d, 0x21, 0x25)
                                                         : QColor(0xf3, 0xf4, 0xf6);
        const QColor accent = SkinColor("AccentColor", palette.color(QPalette::Highlight));
        // Current wins over hovered; a hovered card uses the skin's highlight border colour, or
        // the accent when the skin has none.
        const QColor border = current   ? (style ? palette.color(QPalette::Text) : accent)
                              : hovered ? SkinColor("ContainerHighlightBorderColor", accent)
                                        : palette.color(QPalette::Mid);
        const int borderWidth = current ? 3 : 1;
        APainter->setPen(QPen(border, borderWidth));
        APainter->setBrush(background);
        // The pen is centred on the outline, so insetting by half its width keeps a 3-pixel border
        // inside the card; with width 3 the inset is 1.5.
        const qreal inset = borderWidth / 2.0;
        APainter->drawRoundedRect(QRectF(card).adjusted(inset, inset, -inset, -inset), 6, 6);

        const QRect inner = card.adjusted(CardPadding, CardPadding, -CardPadding, -CardPadding);
        // The parts are stacked picture, text, check, with 4 pixels between them, the same spacing
        // CardSize adds, so the last part ends at the card's padding.
        int top = inner.top();
        const TGridCardFields& fields = FView.CardFields();
        if (columns.Picture >= 0) {
            const QRect area(inner.left(), top, inner.width(), FView.PictureSize());
            DrawPicture(*APainter, area,
                        filter->FieldData(AIndex, fields.Picture, Qt::DecorationRole));
            // QRect::bottom is top plus height minus one, so adding 1 gives the first row below
            // the area.
            top = area.bottom() + 1 + 4;
        }
        if (columns.Text >= 0) {
            const QRect area(inner.left(), top, inner.width(), FView.TextHeight());
            APainter->setPen(text);
            DrawFormattedText(*APainter, area, AOption.font,
                              filter->FieldData(AIndex, fields.Text).toString());
            top = area.bottom() + 1 + 4;
        }
        if (columns.Check >= 0) {
            const QRect area(inner.left(), top, inner.width(), CheckRowHeight);
            const bool checked =
                filter->FieldData(AIndex, fields.Check, Qt::CheckStateRole).toInt() == Qt::Checked;
            DrawCheck(*APainter, area, AOption, checked);
        }
        APainter->restore();
    }

private:
    static void DrawPicture(QPainter& APainter, const QRect& AArea, const QVariant& APicture)
    {
        const QPixmap pixmap = APicture.value<QPixmap>();
        if (pixmap.isNull())
            return;
        // Shown as it is, only made smaller when it does not fit.
        QSizeF size = pixmap.deviceIndependentSize();
        // Pictures are only scaled down, never enlarged. For example, a 200x100 pixmap in a
        // 150x116 area becomes 150x75 and is centred.
        if (size.width() > AArea.width() || size.height() > AArea.height())
            size.scale(AArea.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(QRectF(AArea).center());
        APainter.setRenderHint(QPainter::SmoothPixmapTransform);
        APainter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    }

    // Centred lines, bold where tagged, wrapped at words; what does not fit
    // ends in an ellipsis.
    static void DrawFormattedText(QPainter& APainter, const QRect& AArea, const QFont& AFont,
                                  const QString& AText)
    {
        // Each formatted line gets its own layout with its bold ranges and wraps at the area's
        // width. Wrapped lines are stacked until the height is full. The layouts are kept in the
        // vector because each QTextLine in the placed list refers to its layout.
        QFont bold = AFont;
        bold.setBold(true);
        struct TPlaced
        {
            QTextLayout* Layout;
            QTextLine Line;
        };
        std::vector<std::unique_ptr<QTextLayout>> layouts;
        std::vector<TPlaced> placed;
        qreal height = 0;
        bool truncated = false;
        for (const TFormattedText::TLine& line : TFormattedText::Lines(AText)) {
            auto layout = std::make_unique<QTextLayout>(line.Text, AFont);
            QList<QTextLayout::FormatRange> formats;
            for (const TFormattedText::TLine::TBold& range : line.Bold) {
                QTextCharFormat format;
                format.setFont(bold);
                formats.append({range.Start, range.Length, format});
            }
            layout->setFormats(formats);
            QTextOption option(Qt::AlignHCenter);
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout->setTextOption(option);
            layout->beginLayout();
            for (QTextLine textLine = layout->createLine(); textLine.isValid();
                 textLine = layout->createLine()) {
                textLine.setLineWidth(AArea.width());
                // Once one line does not fit, every later line is skipped as well, even a shorter
                // one, so the text never continues after a gap.
                if (truncated || height + textLine.height() > AArea.height()) {
                    truncated = true;
                    continue;
                }
                textLine.setPosition(QPointF(0, height));
                height += textLine.height();
                placed.push_back({layout.get(), textLine});
            }
            layout->endLayout();
            layouts.push_back(std::move(layout));
        }
        // The block of placed lines is centred vertically. For example, 36 pixels of text in a
        // 56-pixel area starts 10 pixels down.
        const qreal top = AArea.top() + (AArea.height() - height) / 2;
        for (size_t i = 0; i < placed.size(); ++i) {
            const TPlaced& item = placed[i];
            const bool last = i + 1 == placed.size();
            // Only the last placed line of truncated text is drawn differently; every other line
            // is drawn by its layout.
            if (!(truncated && last)) {
                item.Line.draw(&APainter, QPointF(AArea.left(), top));
                continue;
            }
            // The last line that fits takes the rest of its line, shortened.
            const int start = item.Line.textStart();
            // The remaining text runs from the line's start to the end of its own source line;
            // later source lines are not included.
            const QString rest = item.Layout->text().mid(start);
            bool isBold = false;
            // The whole elided line takes the bold font when its first character falls in a bold
            // range, because drawText uses one font.
            for (const QTextLayout::FormatRange& range : item.Layout->formats())
                isBold = isBold || (start >= range.start && start < range.start + range.length);
            const QFont font = isBold ? bold : AFont;
            APainter.setFont(font);
            const QString elided =
                QFontMetrics(font).elidedText(rest, Qt::ElideRight, AArea.width());
            const QRectF lineRect(AArea.left(), top + item.Line.y(), AArea.width(),
                                  item.Line.height());
            APainter.drawText(lineRect, Qt::AlignHCenter | Qt::AlignVCenter, elided);
        }
    }

    void DrawCheck(QPainter& APainter, const QRect& AArea, const QStyleOptionViewItem& AOption,
                   bool AChecked) const
    {
        const QString caption = FView.CheckCaption();
        const QFontMetrics metrics(AOption.font);
        const int captionWidth = metrics.horizontalAdvance(caption);
        // The indicator, an 8-pixel gap and the caption are centred as one unit. When they are
        // wider than the area, they start at its left edge and the caption is elided.
        const int width = GridCheckIndicatorSize + 8 + captionWidth;
        const int left = AArea.left() + std::max(0, (AArea.width() - width) / 2);
        QStyleOptionButton box;
        box.initFrom(&FView);
        box.rect = QRect(left, AArea.center().y() - GridCheckIndicatorSize / 2,
                         GridCheckIndicatorSize, GridCheckIndicatorSize);
        // The box takes only the enabled flag from the item and is always read-only, matching
        // editorEvent, which ignores clicks.
        box.state = (AOption.state & QStyle::State_Enabled) | QStyle::State_ReadOnly |
                    (AChecked ? QStyle::State_On : QStyle::State_Off);
        box.palette = AOption.palette;
        FView.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &APainter, &FView);
        APainter.setFont(AOption.font);
        APainter.setPen(AOption.palette.color(QPalette::Text));
        // The caption starts 8 pixels right of the indicator and runs to the area's right edge.
        const QRect text(box.rect.right() + 1 + 8, AArea.top(),
                         AArea.right() - box.rect.right() - 8, AArea.height());
        APainter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(caption, Qt::ElideRight, text.width()));
    }

    TGridCardView& FView;
};

} // namespace

// --- TGridCardView --------------------------------------------------------------------

TGridCardView::TGridCardView(QWidget* AParent) : QListView(AParent)
{
    // Icon mode with left-to-right flow and wrapping lays the cards in rows. Adjust lays them out
    // again on resize, and Static stops cards from being dragged.
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Uniform sizes let the view take every item's size from one size hint, which holds because
    // the delegate returns the same size for all items.
    setUniformItemSizes(true);
    // No spacing, because the gaps are already inside each grid cell.
    setSpacing(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The columns are always chosen to fit the width, so a horizontal bar is never needed.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse tracking delivers hover states, so the hover border follows the pointer.
    setMouseTracking(true);
    setItemDelegate(new TGridCardDelegate(*this));
    UpdateGrid();
}

void TGridCardView::SetCardFields(const TGridCardFields& AFields)
{
    FFields = AFields;
    // Changing the fields resolves them again against the current model, which also redoes the
    // grid.
    ResolveColumns();
}

void TGridCardView::SetOnGetContentStyle(TContentStyleProc AProc)
{
    FOnGetContentStyle = std::move(AProc);
    // A repaint is enough: colours do not change card sizes.
    viewport()->update();
}

void TGridCardView::SetPictureSize(int ASize)
{
    FPictureSize = ASize;
    UpdateGrid();
}

void TGridCardView::SetTextHeight(int AHeight)
{
    FTextHeight = AHeight;
    UpdateGrid();
}

void TGridCardView::SetMinimumCardWidth(int AWidth)
{
    FMinimumCardWidth = AWidth;
    UpdateGrid();
}

QSize TGridCardView::CardSize() const
{
    // Example: picture 116 + text 56 + check 40 + padding 16 + two 4-pixel gaps = 236 pixels high.
    int height = 2 * CardPadding;
    int parts = 0;
    if (FColumns.Picture >= 0) {
        height += FPictureSize;
        ++parts;
    }
    if (FColumns.Text >= 0) {
        height += FTextHeight;
        ++parts;
    }
    if (FColumns.Check >= 0) {
        height += CheckRowHeight;
        ++parts;
    }
    height += 4 * std::max(0, parts - 1);
    // The width is the one UpdateGrid last decided, which is never below the minimum card width.
    return QSize(FCardWidth, height);
}

std::optional<QColor> TGridCardView::ContentStyle(int ARecordRow) const
{
    return FOnGetContentStyle ? FOnGetContentStyle(ARecordRow) : std::nullopt;
}

QString TGridCardView::CheckCaption() const
{
    const auto* filter = qobject_cast<const TGridFilterModel*>(model());
    // Without a filter model or a check field the caption is empty.
    if (!filter || FColumns.Check < 0)
        return QString();
    return filter->Source().headerData(FColumns.Check, Qt::Horizontal).toString();
}

void TGridCardView::setModel(QAbstractItemModel* AModel)
{
    QListView::setModel(AModel);
    // Columns are resolved after the base call so that they refer to the new model.
    ResolveColumns();
}

void TGridCardView::ResolveColumns()
{
    auto* filter = qobject_cast<TGridFilterModel*>(model());
    // The columns are reset first, so parts of earlier fields or models do not survive; without a
    // filter model every part stays absent.
    FColumns = TCardColumns();
    if (filter) {
        // The card's text is the model's one column: a screen reader meets
        // one item per card, which says the text, and whether it is ticked.
        const TDataSetModel& fields = filter->Source();
        FColumns.Text = FFields.Text.isEmpty() ? -1 : fields.FieldColumn(FFields.Text);
        FColumns.Picture = FFields.Picture.isEmpty() ? -1 : fields.FieldColumn(FFields.Picture);
        FColumns.Check = FFields.Check.isEmpty() ? -1 : fields.FieldColumn(FFields.Check);
        // Only when there is a text field is the filter limited to that field and the view set to
        // show its column. The tick state is then attached to the text for accessibility.
        if (FColumns.Text >= 0) {
            filter->SetShownFields({FFields.Text});
            setModelColumn(filter->FieldColumn(FFields.Text));
            filter->SetAccessibleCheck(FFields.Text, FFields.Check, CheckCaption());
        }
    }
    UpdateGrid();
}

QSize TGridCardView::SizeWithoutBar() const
{
    // maximumViewportSize still subtracts a bar whose policy is AlwaysOn; adding its width back
    // gives the same size whether or not the bar is shown.
    QSize size = maximumViewportSize();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        size.rwidth() += verticalScrollBar()->sizeHint().width();
    return size;
}

void TGridCardView::UpdateGrid()
{
    // The columns and the bar are decided together, from the size without the
    // bar and the number of cards: when the cards do not all fit that height,
    // the bar is shown and the columns are those that fit beside it. The view
    // shows or hides the bar itself, so the bar never changes the decision
    // that placed it and the cards settle in one arrangement.
    const QSize size = SizeWithoutBar();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    FDecidedFor = size;
    FDecidedBarWidth = barWidth;
    const int cardHeight = CardSize().height() + CardGap;
    // The card count is the number of rows under the root index.
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    // The width the cards share, gaps at the edges taken off.
    const auto usable = [](int AWidth) { return std::max(0, AWidth - CardGap / 2 * 2); };
    const auto columnsIn = [this, &usable](int AWidth) {
        // There is always at least one column. Example: a width of 700 leaves 692 usable, and 692
        // / (168 + 8) gives 3 columns.
        return std::max(1, usable(AWidth) / (FMinimumCardWidth + CardGap));
    };
    const int columnsWithoutBar = columnsIn(size.width());
    // A rounded-up division: for example, 7 cards in 3 columns need 3 rows.
    const int rows = (count + columnsWithoutBar - 1) / columnsWithoutBar;
    const bool bar = rows * cardHeight > size.height();
    // When the cards are too tall for the height, the columns are chosen again for the width left
    // beside the bar.
    const int width = bar ? size.width() - barWidth : size.width();
    // The width left over is shared among the columns.
    FCardWidth = std::max(FMinimumCardWidth, usable(width) / columnsIn(width) - CardGap);
    const Qt::ScrollBarPolicy policy = bar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    // The policy is set only when it differs, since setting it changes the viewport.
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
    const QSize cell = CardSize() + QSize(CardGap, CardGap);
    // A new cell size makes the view lay out again. An unchanged one only asks for a repaint,
    // which picks up whatever else changed.
    if (gridSize() != cell)
        setGridSize(cell);
    else
        viewport()->update();
}

void TGridCardView::doItemsLayout()
{
    // Every layout starts from the decision for the cards there are now; a
    // layout the decision asks for is this one.
    UpdateGrid();
    // The grid is decided first, so the base layout places the cards with the new cell size.
    QListView::doItemsLayout();
}

void TGridCardView::keyPressEvent(QKeyEvent* AEvent)
{
    // Return is offered to GridActivateOnReturn first; keys it does not take go to the list view.
    if (!GridActivateOnReturn(*this, AEvent))
        QListView::keyPressEvent(AEvent);
}

void TGridCardView::resizeEvent(QResizeEvent* AEvent)
{
    // The bar this view shows or hides changes the viewport alone: the cards
    // were laid out for it already.
    if (SizeWithoutBar() == FDecidedFor &&
        verticalScrollBar()->sizeHint().width() == FDecidedBarWidth) {
        // The size matches the decision and only the bar changed, so the base list view's relayout
        // is skipped and the arrangement stays. Any other resize is handled in full and decided
        // again.
        QAbstractItemView::resizeEvent(AEvent);
        return;
    }
    QListView::resizeEvent(AEvent);
    UpdateGrid();
}
