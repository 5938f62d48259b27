/*
 * Builds a searchable, navigable grid over a client data set. TDataSetGrid stacks a find box, an
 * item view and a navigator; the view reads a TGridFilterModel proxy over a TDataSetModel, and the
 * proxy picks shown columns by field name and rows by a case- and accent-folded search.
 * FollowDataSet and FollowView keep the data set's cursor and the view's current row together,
 * with FFollowing and FModelChanging keeping each side's own moves from echoing back.
 * TGridTableView adds its own cell, header, tick-box and row-indicator painting, and each icon is
 * drawn in code from the palette so it follows palette changes.
 */
#include "Platform.GridKit.h"

#include "Platform.Actions.h"
#include "Platform.DataSetModel.h"
#include "Platform.FormattedLabel.h"
#include "framework/Nx.ClientDataSet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Logical side of every glyph icon here, and the navigator's icon size.
constexpr int IconSize = 20;
// Fixed side of each square navigator button, in pixels.
constexpr int NavigatorButtonSize = 44;

// Case and accents ignored: "manutencao" finds "Manutenção".
QString Folded(const QString& AText)
{
    // Example: in "Manutenção", decomposition splits ç into c plus a non-spacing cedilla and ã
    // into a plus a tilde; dropping the marks and case-folding gives "manutencao".
    const QString decomposed = AText.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar character : decomposed)
        if (character.category() != QChar::Mark_NonSpacing)
            folded.append(character.toCaseFolded());
    return folded;
}

// --- pictures drawn in code, in the text colour of the palette ---------------------

enum class TGlyph
{
    First,
    Prior,
    Next,
    Last,
    Refresh,
    Search
};

void DrawGlyph(QPainter& APainter, TGlyph AGlyph, qreal s)
{
    // Draws an open V with its tip half-width (0.22 of the side) from AX, towards the left when
    // ALeft; it spans 0.44 of the side above and below the middle, so at s = 20 it runs from y 1.2
    // to 18.8.
    const auto chevron = [&](qreal AX, bool ALeft) {
        const qreal half = 0.22 * s;
        const qreal tip = ALeft ? AX - half : AX + half;
        const qreal back = ALeft ? AX + half : AX - half;
        QPainterPath path;
        path.moveTo(back, 0.5 * s - 2 * half);
        path.lineTo(tip, 0.5 * s);
        path.lineTo(back, 0.5 * s + 2 * half);
        APainter.drawPath(path);
    };
    // A vertical stroke from 0.22 to 0.78 of the side, the stop mark of First and Last.
    const auto bar = [&](qreal AX) {
        APainter.drawLine(QPointF(AX, 0.22 * s), QPointF(AX, 0.78 * s));
    };
    switch (AGlyph) {
    case TGlyph::First:
        bar(0.26 * s);
        chevron(0.62 * s, true);
        break;
    case TGlyph::Prior:
        chevron(0.5 * s, true);
        break;
    case TGlyph::Next:
        chevron(0.5 * s, false);
        break;
    case TGlyph::Last:
        chevron(0.38 * s, false);
        bar(0.74 * s);
        break;
    case TGlyph::Refresh: {
        const QRectF circle(0.2 * s, 0.2 * s, 0.6 * s, 0.6 * s);
        // Qt counts angles in sixteenths of a degree: the arc starts at 60 degrees and sweeps 280
        // counterclockwise, leaving an 80-degree gap on the right; the arrowhead sits near the
        // start at 60 degrees.
        APainter.drawArc(circle, 60 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(0.62 * s, 0.14 * s);
        head.lineTo(0.66 * s, 0.3 * s);
        head.lineTo(0.5 * s, 0.33 * s);
        APainter.drawPath(head);
        break;
    }
    case TGlyph::Search:
        APainter.drawEllipse(QRectF(0.18 * s, 0.18 * s, 0.46 * s, 0.46 * s));
        APainter.drawLine(QPointF(0.58 * s, 0.58 * s), QPointF(0.82 * s, 0.82 * s));
        break;
    }
}

QPixmap GlyphPixmap(TGlyph AGlyph, const QColor& AColor, qreal ARatio)
{
    // IconSize logical pixels at ARatio, e.g. 40x40 device pixels at ratio 2.
    QPixmap pixmap(QSize(IconSize, IconSize) * ARatio);
    pixmap.setDevicePixelRatio(ARatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 2-unit pen in logical units, drawn at the ratio's pixel density.
    painter.setPen(QPen(AColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    DrawGlyph(painter, AGlyph, IconSize);
    return pixmap;
}

QIcon GlyphIcon(TGlyph AGlyph, const QPalette& APalette)
{
    QIcon icon;
    // Pixmaps at ratios 1 and 2 let QIcon pick a sharp one on standard and high-density screens,
    // each in the active and the disabled ButtonText colour.
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(
            GlyphPixmap(AGlyph, APalette.color(QPalette::Active, QPalette::ButtonText), ratio),
            QIcon::Normal);
        icon.addPixmap(
            GlyphPixmap(AGlyph, APalette.color(QPalette::Disabled, QPalette::ButtonText), ratio),
            QIcon::Disabled);
    }
    return icon;
}

// Texts of table cells and headers keep this far from the column's edges.
constexpr int CellTextMargin = 8;

// A table cell: background and selection across the whole cell, the text
// inset from its edges.
class TGridCellDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override
    {
        // The first pass draws background, selection and focus over the whole cell with the text
        // removed.
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        const QWidget* widget = option.widget;
        // Falls back to the application style when the option names no widget.
        QStyle* style = widget ? widget->style() : QApplication::style();
        const QString text = option.text;
        option.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
        // An empty cell needs only the first pass.
        if (text.isEmpty())
            return;
        // The second pass draws only the text, inset by the margin. Selection, focus, background
        // and alternate colour are stripped so nothing is painted twice, but a selected cell keeps
        // the highlighted text colour.
        option.text = text;
        const int margin = TextMargin(option, style);
        option.rect.adjust(margin, 0, -margin, 0);
        if (option.state & QStyle::State_Selected)
            option.palette.setBrush(QPalette::Text, option.palette.highlightedText());
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        option.backgroundBrush = Qt::NoBrush;
        option.features &= ~QStyleOptionViewItem::Alternate;
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);
    }

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // Adds the text margin on both sides to the width the style asks for.
        return QStyledItemDelegate::sizeHint(AOption, AIndex) + QSize(2 * CellTextMargin, 0);
    }

private:
    // Our margin, or less where a single word fits only with less (a short
    // number in a column kept narrow); texts of several words wrap instead.
    static int TextMargin(const QStyleOptionViewItem& AOption, const QStyle* AStyle)
    {
        // Text with any space can wrap, so it keeps the full margin.
        if (std::any_of(AOption.text.cbegin(), AOption.text.cend(),
                        [](QChar ACharacter) { return ACharacter.isSpace(); }))
            return CellTextMargin;
        // The style insets item text by its focus-frame margin plus one, and that counts on both
        // sides.
        const int styleMargin =
            AStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, AOption.widget) + 1;
        // Example: a 40-pixel cell, style margin 3 and text 28 pixels wide leave room 6, so the
        // margin is 3; with negative room the full 8 is used.
        const int room = AOption.rect.width() - 2 * styleMargin -
                         AOption.fontMetrics.horizontalAdvance(AOption.text);
        return room >= 0 ? std::min(CellTextMargin, room / 2) : CellTextMargin;
    }
};

// A column header whose caption lines up with the texts of its cells.
class TGridHeaderView final : public QHeaderView
{
public:
    explicit TGridHeaderView(QWidget* AParent) : QHeaderView(Qt::Horizontal, AParent)
    {
        setTextElideMode(Qt::ElideRight);
    }

protected:
    void paintSection(QPainter* APainter, const QRect& ARect, int ALogicalIndex) const override
    {
        // Empty or collapsed sections draw nothing.
        if (!ARect.isValid())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, ALogicalIndex);
        option.rect = ARect;
        // Saved and restored so the style's drawing leaves the painter unchanged for the next
        // section.
        APainter->save();
        style()->drawControl(QStyle::CE_HeaderSection, &option, APainter, this);
        // Cells add the style's own text margin to ours.
        const int margin =
            CellTextMargin + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        // Example: with a style margin of 3 the inset is 12 on each side, so a 100-pixel section
        // leaves 76 pixels for the caption.
        option.rect = ARect.adjusted(margin, 0, -margin, 0);
        // A caption too long for a narrow column ends in an ellipsis, not cut.
        option.text = fontMetrics().elidedText(option.text, textElideMode(), option.rect.width());
        style()->drawControl(QStyle::CE_HeaderLabel, &option, APainter, this);
        APainter->restore();
    }

    // Wide enough for the caption inside the margins paintSection keeps.
    QSize sectionSizeFromContents(int ALogicalIndex) const override
    {
        return QHeaderView::sectionSizeFromContents(ALogicalIndex) + QSize(2 * CellTextMargin, 0);
    }
};

// A Boolean cell: its tick box alone, centred; a null shows unticked and there
// is no third state. The grid is read-only: a click changes nothing.
class TGridCheckDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
               const QModelIndex& AIndex) const override
    {
        QStyleOptionViewItem option = AOption;
        initStyleOption(&option, AIndex);
        // The check state is read before the features that carry it are cleared.
        const bool checked = option.checkState == Qt::Checked;
        option.text.clear();
        // With display and check features removed, the style draws only background and selection.
        option.features &=
            ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &option, APainter, widget);

        QStyleOptionButton box;
        // The box is GridCheckIndicatorSize square and centred in the cell, whatever the cell's
        // width.
        box.rect = QRect(0, 0, GridCheckIndicatorSize, GridCheckIndicatorSize);
        box.rect.moveCenter(option.rect.center());
        // Only the enabled bit of the cell's state is kept, so selection and focus do not change
        // the box; ReadOnly is always added.
        box.state = (option.state & QStyle::State_Enabled) | QStyle::State_ReadOnly |
                    (checked ? QStyle::State_On : QStyle::State_Off);
        box.palette = option.palette;
        box.direction = option.direction;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, APainter, widget);
    }

    // Every Boolean cell asks the same size: the box plus a text margin on each side.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(GridCheckIndicatorSize + 2 * CellTextMargin, GridCheckIndicatorSize);
    }

    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                     const QModelIndex&) override
    {
        // Declines every mouse and key event, so the base class never toggles the check state
        // through setData.
        return false;
    }
};

// The strip left of a table's rows: a blank section per row, an arrow at the
// current one.
class TGridRowIndicator final : public QHeaderView
{
public:
    // Reads the table's current index while painting, to place the arrow.
    explicit TGridRowIndicator(QTableView& AView) : QHeaderView(Qt::Vertical, &AView), FView(AView)
    {}

protected:
    void paintSection(QPainter* APainter, const QRect& ARect, int ALogicalIndex) const override
    {
        if (!ARect.isValid())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, ALogicalIndex);
        option.rect = ARect;
        APainter->save();
        style()->drawControl(QStyle::CE_HeaderSection, &option, APainter, this);
        // The arrow is a filled right-pointing triangle, 7 pixels wide and 12 high, centred on the
        // section.
        if (FView.currentIndex().isValid() && FView.currentIndex().row() == ALogicalIndex) {
            const QPointF centre = QRectF(ARect).center();
            const QPolygonF arrow(
                {centre + QPointF(-3, -6), centre + QPointF(4, 0), centre + QPointF(-3, 6)});
            APainter->setRenderHint(QPainter::Antialiasing);
            APainter->setPen(Qt::NoPen);
            // Filled in ButtonText, so it follows the palette like the glyphs.
            APainter->setBrush(palette().color(QPalette::ButtonText));
            APainter->drawPolygon(arrow);
        }
        APainter->restore();
    }

private:
    QTableView& FView;
};

// The column the views put their current index in: the card view's text
// column, the table's first column shown.
int ShownColumn(const QAbstractItemView* AView)
{
    if (const auto* list = qobject_cast<const QListView*>(AView))
        return list->modelColumn();
    if (const auto* table = qobject_cast<const QTableView*>(AView)) {
        const QHeaderView* header = table->horizontalHeader();
        // Walks visual positions, so a moved or hidden first column is passed over; the result is
        // 0 when every column is hidden or the view is of another kind.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                return logical;
        }
    }
    return 0;
}

} // namespace

bool GridActivateOnReturn(QAbstractItemView& AView, QKeyEvent* AEvent)
{
    // Only Return and Enter are taken; other keys return false and the caller handles them.
    if (AEvent->key() != Qt::Key_Return && AEvent->key() != Qt::Key_Enter)
        return false;
    const QModelIndex current = AView.currentIndex();
    // Without a current index nothing is activated, but the key is still accepted.
    if (current.isValid())
        emit AView.activated(current);
    AEvent->accept();
    return true;
}

// --- TGridFilterModel -----------------------------------------------------------------

TGridFilterModel::TGridFilterModel(TDataSetModel& ASource, QObject* AParent)
    : QSortFilterProxyModel(AParent), FSource(&ASource)
{
    setSourceModel(&ASource);
    // Dynamic filtering applies the filter again as source rows change.
    setDynamicSortFilter(true);
    // Cached pictures are keyed by source row and column, so any change to the rows clears the
    // whole cache.
    connect(&ASource, &QAbstractItemModel::modelReset, this, [this] { FPictures.clear(); });
    connect(&ASource, &QAbstractItemModel::rowsInserted, this, [this] { FPictures.clear(); });
    connect(&ASource, &QAbstractItemModel::rowsRemoved, this, [this] { FPictures.clear(); });
    connect(&ASource, &QAbstractItemModel::rowsMoved, this, [this] { FPictures.clear(); });
    connect(&ASource, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& ATopLeft, const QModelIndex& ABottomRight) {
                // A data change forgets only the pictures of the changed rows.
                ForgetPictures(ATopLeft.row(), ABottomRight.row());
            });
}

int TGridFilterModel::FieldColumn(const QString& AFieldName) const
{
    const int source = FSource->FieldColumn(AFieldName);
    if (source < 0 || !filterAcceptsColumn(source, QModelIndex()))
        return -1;
    // Counts the accepted source columns before the field's own: with fields A, B, C and only A
    // and C shown, C maps to proxy column 1.
    int column = 0;
    for (int before = 0; before < source; ++before)
        column += filterAcceptsColumn(before, QModelIndex()) ? 1 : 0;
    return column;
}

int TGridFilterModel::SourceColumn(int AColumn) const
{
    if (AColumn < 0)
        return -1;
    // The inverse of FieldColumn: the source column of the AColumn-th accepted one, or -1 when
    // there are fewer.
    for (int source = 0, column = 0; source < FSource->columnCount(); ++source)
        if (filterAcceptsColumn(source, QModelIndex()) && column++ == AColumn)
            return source;
    return -1;
}

QVariant TGridFilterModel::FieldData(const QModelIndex& ARow, const QString& AFieldName,
                                     int ARole) const
{
    // Takes the field's source column whether it is shown or not, so hidden fields stay readable;
    // ARow gives only the row.
    const int column = FSource->FieldColumn(AFieldName);
    if (!ARow.isValid() || column < 0)
        return QVariant();
    return SourceData(FSource->index(mapToSource(ARow).row(), column), ARole);
}

void TGridFilterModel::SetShownFields(const QStringList& AFieldNames)
{
    if (AFieldNames == FShownFields)
        return;
    FShownFields = AFieldNames;
    invalidateColumnsFilter();
}

void TGridFilterModel::SetSearchText(const QString& AText)
{
    if (AText == FSearchText)
        return;
    FSearchText = AText;
    // Trimmed and folded once here, so "  Manutenção " searches for "manutencao" in each row's
    // folded texts.
    FFoldedSearchText = Folded(AText.trimmed());
    invalidateRowsFilter();
}

void TGridFilterModel::SetSearchFields(const QStringList& AFieldNames)
{
    FSearchColumns.clear();
    // Names without a field are dropped; an empty list makes every column searched.
    for (const QString& name : AFieldNames)
        if (const int column = FSource->FieldColumn(name); column >= 0)
            FSearchColumns.append(column);
    invalidateRowsFilter();
}

void TGridFilterModel::SetAccessibleCheck(const QString& ATextField, const QString& ACheckField,
                                          const QString& ACaption)
{
    // Stored only; data() reads these to add the caption to the text column's accessible text when
    // the check field is ticked.
    FAccessibleTextField = ATextField;
    FAccessibleCheckField = ACheckField;
    FAccessibleCheckCaption = ACaption;
}

bool TGridFilterModel::filterAcceptsRow(int ASourceRow, const QModelIndex&) const
{
    // An empty or blank search shows every row.
    if (FFoldedSearchText.isEmpty())
        return true;
    const int columns = FSearchColumns.isEmpty() ? FSource->columnCount() : FSearchColumns.size();
    for (int i = 0; i < columns; ++i) {
        const int column = FSearchColumns.isEmpty() ? i : FSearchColumns.at(i);
        // Reads DisplayRole text, which is empty for binary fields, and removes the [B] tags
        // before folding so a search never matches a tag.
        const QString text = FSource->index(ASourceRow, column).data().toString();
        if (!text.isEmpty() &&
            Folded(TFormattedText::ToPlainText(text)).contains(FFoldedSearchText))
            return true;
    }
    return false;
}

bool TGridFilterModel::filterAcceptsColumn(int ASourceColumn, const QModelIndex&) const
{
    if (FShownFields.isEmpty())
        return true;
    const TClientDataSet* dataSet = FSource->DataSet();
    // With a field list, a column shows only when its field name is in it, compared without case;
    // without a data set no column shows.
    return dataSet && ASourceColumn < dataSet->FieldCount() &&
           FShownFields.contains(dataSet->Fields(ASourceColumn).FieldName(), Qt::CaseInsensitive);
}

QVariant TGridFilterModel::SourceData(const QModelIndex& ASourceIndex, int ARole) const
{
    switch (ARole) {
    case Qt::AccessibleTextRole:
        // Boolean cells give their checked or unchecked caption as the accessible text.
        if (const QVariant check = ASourceIndex.data(Qt::CheckStateRole); check.isValid())
            return check.toInt() == Qt::Checked ? TGridKitConsts::Checked()
                                                : TGridKitConsts::Unchecked();
        // An empty first line (a card without a nickname) says nothing.
        return TFormattedText::ToPlainText(ASourceIndex.data(Qt::DisplayRole).toString()).trimmed();
    case Qt::DecorationRole:
        // A stored byte array is decoded into a picture only for DecorationRole; other values keep
        // the source's own decoration.
        if (ASourceIndex.data(Qt::EditRole).typeId() == QMetaType::QByteArray)
            return Picture(ASourceIndex);
        return ASourceIndex.data(ARole);
    default:
        return ASourceIndex.data(ARole);
    }
}

QVariant TGridFilterModel::data(const QModelIndex& AIndex, int ARole) const
{
    if (!AIndex.isValid())
        return QVariant();
    switch (ARole) {
    case Qt::AccessibleTextRole: {
        // A set FAccessibleText callback replaces the text built below.
        if (FAccessibleText)
            return FAccessibleText(AIndex);
        QString text = SourceData(mapToSource(AIndex), ARole).toString();
        // Example: with text field Name and check field Active, the Name cell of an active row
        // reads its name, a line break, then the caption.
        if (!FAccessibleCheckField.isEmpty() &&
            AIndex.column() == FieldColumn(FAccessibleTextField) &&
            FieldData(AIndex, FAccessibleCheckField, Qt::CheckStateRole).toInt() == Qt::Checked)
            text += u'\n' + FAccessibleCheckCaption;
        return text;
    }
    case Qt::AccessibleDescriptionRole:
        if (FAccessibleDescription)
            return FAccessibleDescription(AIndex);
        return QSortFilterProxyModel::data(AIndex, ARole);
    case Qt::DecorationRole:
        // Decoration goes through SourceData, so pictures are decoded and cached; other roles map
        // through the proxy.
        return SourceData(mapToSource(AIndex), ARole);
    default:
        return QSortFilterProxyModel::data(AIndex, ARole);
    }
}

QVariant TGridFilterModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    // A column header's tool tip is its caption, which helps once the caption is elided.
    if (AOrientation == Qt::Horizontal && ARole == Qt::ToolTipRole)
        return QSortFilterProxyModel::headerData(ASection, AOrientation, Qt::DisplayRole);
    return QSortFilterProxyModel::headerData(ASection, AOrientation, ARole);
}

QPixmap TGridFilterModel::Picture(const QModelIndex& ASourceIndex) const
{
    // The key packs row and column: row 3, column 2 gives 3074, and ForgetPictures gets the row
    // back by dividing by 1024.
    const qint64 key = qint64(ASourceIndex.row()) * 1024 + ASourceIndex.column();
    const auto found = FPictures.constFind(key);
    if (found != FPictures.cend())
        return *found;
    QPixmap pixmap;
    // Bytes that are no picture cache a null pixmap, so they are not decoded again.
    pixmap.loadFromData(ASourceIndex.data(Qt::EditRole).toByteArray());
    FPictures.insert(key, pixmap);
    return pixmap;
}

void TGridFilterModel::ForgetPictures(int AFirstRow, int ALastRow)
{
    // erase returns the next entry, so the iterator advances by hand only for an entry that is
    // kept.
    for (auto it = FPictures.begin(); it != FPictures.end();) {
        const int row = int(it.key() / 1024);
        if (row >= AFirstRow && row <= ALastRow)
            it = FPictures.erase(it);
        else
            ++it;
    }
}

// --- TGridTableView -------------------------------------------------------------------

TGridTableView::TGridTableView(QWidget* AParent)
    : QTableView(AParent), FCheckDelegate(new TGridCheckDelegate(this))
{
    // Replaces both headers and the default delegate with the painted ones; the check delegate is
    // kept for setting per column.
    setHorizontalHeader(new TGridHeaderView(this));
    setVerticalHeader(new TGridRowIndicator(*this));
    setItemDelegate(new TGridCellDelegate(this));
    // One whole row is chosen at a time, and cells are never edited.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setShowGrid(false);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The row indicator starts hidden; SetRowIndicator shows it.
    verticalHeader()->hide();
    // Fixed width and fixed row heights: SetRowHeight sizes the rows, not their contents.
    verticalHeader()->setFixedWidth(RowIndicatorWidth);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    // Header clicks neither select nor sort.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumHeight(40);
}

void TGridTableView::SetColumns(const QList<TGridColumn>& AColumns)
{
    FColumns = AColumns;
    ApplyColumns();
}

void TGridTableView::SetRowHeight(int AHeight)
{
    // Changes the default size the fixed rows take.
    verticalHeader()->setDefaultSectionSize(AHeight);
}

void TGridTableView::SetRowIndicator(bool AShown)
{
    verticalHeader()->setVisible(AShown);
}

void TGridTableView::setModel(QAbstractItemModel* AModel)
{
    QTableView::setModel(AModel);
    // Each model reset applies the column layout again.
    if (AModel)
        connect(AModel, &QAbstractItemModel::modelReset, this, &TGridTableView::ApplyColumns);
    ApplyColumns();
}

void TGridTableView::ApplyColumns()
{
    auto* filter = qobject_cast<TGridFilterModel*>(model());
    // The field list goes to the filter first, so FieldColumn below already counts only the shown
    // columns.
    if (filter && !FColumns.isEmpty()) {
        QStringList fields;
        for (const TGridColumn& column : FColumns)
            fields << column.FieldName;
        filter->SetShownFields(fields);
    }
    // Check delegates are set even when no column list is given, so Boolean fields still show a
    // tick box.
    ApplyCheckColumns();
    if (!filter || FColumns.isEmpty())
        return;
    QHeaderView* header = horizontalHeader();
    int visual = 0;
    for (const TGridColumn& column : FColumns) {
        const int logical = filter->FieldColumn(column.FieldName);
        if (logical < 0)
            continue;
        // Sections move into the list's order: the n-th field found goes to visual position n, and
        // fields not found leave no gap.
        header->moveSection(header->visualIndex(logical), visual++);
        header->setSectionResizeMode(logical,
                                     column.Stretch ? QHeaderView::Stretch : QHeaderView::Fixed);
        // A set width wins over the contents; MaxWidth then caps any fixed column, e.g. contents
        // of 300 with MaxWidth 200 give 200.
        if (column.Width > 0)
            header->resizeSection(logical, column.Width);
        else if (!column.Stretch)
            resizeColumnToContents(logical);
        if (column.MaxWidth > 0 && !column.Stretch &&
            header->sectionSize(logical) > column.MaxWidth)
            header->resizeSection(logical, column.MaxWidth);
    }
}

void TGridTableView::ApplyCheckColumns()
{
    const auto* filter = qobject_cast<const TGridFilterModel*>(model());
    const TClientDataSet* dataSet = filter ? filter->Source().DataSet() : nullptr;
    const int columns = dataSet ? filter->columnCount() : 0;
    // Delegates are set per proxy column, so each one is mapped back to its field; a column that
    // is no longer Boolean gets the default delegate back.
    for (int column = 0; column < columns; ++column) {
        const int field = filter->SourceColumn(column);
        if (field >= 0 && field < dataSet->FieldCount() &&
            dataSet->Fields(field).DataType() == ftBoolean)
            setItemDelegateForColumn(column, FCheckDelegate);
        else if (itemDelegateForColumn(column) == FCheckDelegate)
            setItemDelegateForColumn(column, nullptr);
    }
}

void TGridTableView::keyPressEvent(QKeyEvent* AEvent)
{
    // Return and Enter activate the current row instead of going to the table.
    if (!GridActivateOnReturn(*this, AEvent))
        QTableView::keyPressEvent(AEvent);
}

QModelIndex TGridTableView::moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers)
{
    // Rows are chosen whole: Home and End go to the first and the last row,
    // as on the cards, not to the first and the last column.
    if (ACursorAction == MoveHome || ACursorAction == MoveEnd)
        AModifiers |= Qt::ControlModifier;
    // With Ctrl added, QTableView takes Home and End to the first and the last row of the current
    // column.
    return QTableView::moveCursor(ACursorAction, AModifiers);
}

void TGridTableView::currentChanged(const QModelIndex& ACurrent, const QModelIndex& APrevious)
{
    QTableView::currentChanged(ACurrent, APrevious);
    // The row indicator's arrow follows the current row.
    if (!verticalHeader()->isHidden())
        verticalHeader()->viewport()->update();
}

// --- TGridFindBox ---------------------------------------------------------------------

TGridFindBox::TGridFindBox(QWidget* AParent) : QLineEdit(AParent), FSearchIcon(new QAction(this))
{
    setObjectName(QStringLiteral("FindBox"));
    setPlaceholderText(TGridKitConsts::FindPlaceholder());
    setAccessibleName(TGridKitConsts::FindAccessibleName());
    // The clear action is found by Qt's internal object name; when the lookup finds nothing, it
    // keeps no text.
    setClearButtonEnabled(true);
    // The buttons inside the box are named for assistive technology too.
    if (auto* clear = findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        clear->setText(TGridKitConsts::ClearFindHint());
    FSearchIcon->setText(TGridKitConsts::FindAccessibleName());
    // Clicking the search icon only focuses the box.
    connect(FSearchIcon, &QAction::triggered, this, [this] { setFocus(Qt::OtherFocusReason); });
    addAction(FSearchIcon, QLineEdit::LeadingPosition);
    UpdateIcon();
}

void TGridFindBox::keyPressEvent(QKeyEvent* AEvent)
{
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        // Not the dialog's default button: Return ends the search.
        AEvent->accept();
        emit SearchConfirmed();
        return;
    }
    QLineEdit::keyPressEvent(AEvent);
}

void TGridFindBox::changeEvent(QEvent* AEvent)
{
    QLineEdit::changeEvent(AEvent);
    // A palette change redraws the search icon in the new placeholder colour.
    if (AEvent->type() == QEvent::PaletteChange)
        UpdateIcon();
}

void TGridFindBox::UpdateIcon()
{
    // The search icon takes the placeholder colour, passed as ButtonText because GlyphIcon reads
    // that role.
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, palette.color(QPalette::PlaceholderText));
    FSearchIcon->setIcon(GlyphIcon(TGlyph::Search, palette));
}

// --- TGridNavigator -------------------------------------------------------------------

TGridNavigator::TGridNavigator(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("Navigator"));
    // Buttons start without a parent; the layout below makes them children of the navigator.
    const auto newButton = [](const char* AName, const QString& AHint) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(AName));
        // The "touch" property is what the style sheet below matches to drop padding.
        button->setProperty("touch", true);
        button->setToolTip(AHint);
        button->setAccessibleName(AHint);
        button->setIconSize(QSize(IconSize, IconSize));
        // Tab focus only, so a click on a button does not take the focus from the grid.
        button->setFocusPolicy(Qt::TabFocus);
        button->setAutoRaise(false);
        button->setFixedSize(NavigatorButtonSize, NavigatorButtonSize);
        return button;
    };
    FFirst = newButton("btFirst", TGridKitConsts::FirstHint());
    FPrior = newButton("btPrior", TGridKitConsts::PriorHint());
    FNext = newButton("btNext", TGridKitConsts::NextHint());
    FLast = newButton("btLast", TGridKitConsts::LastHint());
    FRefresh = newButton("btRefresh", TGridKitConsts::RefreshHint());
    // Refresh stays hidden until SetRefreshAction gives it a visible action.
    FRefresh->hide();
    connect(FFirst, &QToolButton::clicked, this, [this] { Move(TMove::First); });
    connect(FPrior, &QToolButton::clicked, this, [this] { Move(TMove::Prior); });
    connect(FNext, &QToolButton::clicked, this, [this] { Move(TMove::Next); });
    connect(FLast, &QToolButton::clicked, this, [this] { Move(TMove::Last); });

    // At least 96 pixels wide, on the right after the stretch, for the position text.
    FInfo = new QLabel;
    FInfo->setObjectName(QStringLiteral("lbInfo"));
    FInfo->setMinimumWidth(96);
    FInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Square buttons: the icon needs no side padding.
    setStyleSheet(QStringLiteral("QToolButton[touch=\"true\"] { padding: 0px; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (QToolButton* button : {FFirst, FPrior, FNext, FLast, FRefresh})
        layout->addWidget(button);
    layout->addStretch(1);
    layout->addWidget(FInfo);
    UpdateIcons();
    UpdateState();
}

void TGridNavigator::SetView(QAbstractItemView* AView)
{
    // Connections to the previous view are dropped first, so an old model stops updating the
    // buttons.
    for (const QMetaObject::Connection& connection : FViewConnections)
        disconnect(connection);
    FViewConnections.clear();
    FView = AView;
    // A view without a model is kept but not listened to until SetView is called again.
    if (AView && AView->model()) {
        QAbstractItemModel* model = AView->model();
        const auto update = [this] { UpdateState(); };
        FViewConnections << connect(model, &QAbstractItemModel::rowsInserted, this, update)
                         << connect(model, &QAbstractItemModel::rowsRemoved, this, update)
                         << connect(model, &QAbstractItemModel::modelReset, this, update)
                         << connect(model, &QAbstractItemModel::layoutChanged, this, update)
                         << connect(AView->selectionModel(), &QItemSelectionModel::currentChanged,
                                    this, update);
    }
    UpdateState();
}

void TGridNavigator::SetRefreshAction(QAction* AAction)
{
    BindToolButtonToAction(FRefresh, AAction);
    // Set after the binding: the button keeps the fixed hint as its tool tip and shows only its
    // icon.
    FRefresh->setToolTip(TGridKitConsts::RefreshHint());
    // An action without text gives the fixed refresh hint as the accessible name.
    FRefresh->setAccessibleName(AAction->text().isEmpty() ? TGridKitConsts::RefreshHint()
                                                          : AAction->text());
    FRefresh->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FRefresh->setVisible(AAction->isVisible());
    // The button follows the action's visibility from now on, not only as it is here.
    connect(AAction, &QAction::changed, FRefresh,
            [this, AAction] { FRefresh->setVisible(AAction->isVisible()); });
    // Icons are redrawn, so the action's icon becomes the palette-coloured refresh glyph.
    UpdateIcons();
}

QString TGridNavigator::InfoText() const
{
    return FInfo->text();
}

void TGridNavigator::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    // Icons are drawn from the palette, so a new palette needs new icons.
    if (AEvent->type() == QEvent::PaletteChange)
        UpdateIcons();
}

void TGridNavigator::Move(TMove AMove)
{
    if (!FView || !FView->model())
        return;
    const QAbstractItemModel* model = FView->model();
    const int count = model->rowCount();
    // An empty model leaves the current index as it is.
    if (count == 0)
        return;
    const QModelIndex current = FView->currentIndex();
    // With no current row, -1 sends both Prior and Next to row 0.
    int row = current.isValid() ? current.row() : -1;
    switch (AMove) {
    case TMove::First:
        row = 0;
        break;
    case TMove::Prior:
        row = std::max(0, row - 1);
        break;
    case TMove::Next:
        row = std::min(count - 1, row + 1);
        break;
    case TMove::Last:
        row = count - 1;
        break;
    }
    // The column is kept; without one, the view's shown column is used so the new index is
    // visible.
    const int column = current.isValid() ? current.column() : ShownColumn(FView);
    FView->setCurrentIndex(model->index(row, column));
    FView->scrollTo(FView->currentIndex());
}

void TGridNavigator::UpdateState()
{
    const int count = FView && FView->model() ? FView->model()->rowCount() : 0;
    const QModelIndex current = FView ? FView->currentIndex() : QModelIndex();
    // Position counts from 1 and is 0 without a current row. Example: 5 rows at position 1 disable
    // First and Prior only; with no current row, First, Next and Last stay enabled and Prior does
    // not.
    const int position = current.isValid() ? current.row() + 1 : 0;
    FFirst->setEnabled(count > 0 && position != 1);
    FPrior->setEnabled(count > 0 && position > 1);
    FNext->setEnabled(count > 0 && position < count);
    FLast->setEnabled(count > 0 && position != count);
    // InfoFormat takes the position, then the count, e.g. 2 and 10.
    FInfo->setText(TGridKitConsts::InfoFormat().arg(position).arg(count));
}

void TGridNavigator::UpdateIcons()
{
    const QPalette& palette = this->palette();
    FFirst->setIcon(GlyphIcon(TGlyph::First, palette));
    FPrior->setIcon(GlyphIcon(TGlyph::Prior, palette));
    FNext->setIcon(GlyphIcon(TGlyph::Next, palette));
    FLast->setIcon(GlyphIcon(TGlyph::Last, palette));
    // A bound action supplies the shown icon, so the glyph goes on it; otherwise it goes on the
    // button.
    if (QAction* action = FRefresh->defaultAction())
        action->setIcon(GlyphIcon(TGlyph::Refresh, palette));
    else
        FRefresh->setIcon(GlyphIcon(TGlyph::Refresh, palette));
}

// --- TDataSetGrid ---------------------------------------------------------------------

TDataSetGrid::TDataSetGrid(TClientDataSet& ADataSet, QAbstractItemView* AView, QWidget* AParent)
    : TDataSetGrid(ADataSet, nullptr, AView, AParent)
{}

// AModel.DataSet() is dereferenced, so the model's data set must still exist.
TDataSetGrid::TDataSetGrid(TDataSetModel& AModel, QAbstractItemView* AView, QWidget* AParent)
    : TDataSetGrid(*AModel.DataSet(), &AModel, AView, AParent)
{}

// A model passed in is used as it is; without one the grid makes its own, owned by the grid. The
// filter is made here in every case.
TDataSetGrid::TDataSetGrid(TClientDataSet& ADataSet, TDataSetModel* AModel,
                           QAbstractItemView* AView, QWidget* AParent)
    : QWidget(AParent), FDataSet(&ADataSet),
      FModel(AModel ? AModel : new TDataSetModel(ADataSet, this)),
      FFilter(new TGridFilterModel(*FModel, this)), FView(AView), FFindBox(new TGridFindBox),
      FNavigator(new TGridNavigator)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(FFindBox);
    // The view takes all spare height; the find box and navigator keep their own.
    layout->addWidget(FView, 1);
    layout->addWidget(FNavigator);

    // Rows come and go: the view's own moves of its current row are not the user's.
    const auto changing = [this] { FModelChanging = true; };
    const auto changed = [this] { FModelChanging = false; };
    connect(FFilter, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(FFilter, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(FFilter, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(FFilter, &QAbstractItemModel::rowsAboutToBeMoved, this, changing);
    connect(FFilter, &QAbstractItemModel::layoutAboutToBeChanged, this, changing);
    connect(FFilter, &QAbstractItemModel::modelReset, this, changed);
    connect(FFilter, &QAbstractItemModel::rowsInserted, this, changed);
    connect(FFilter, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(FFilter, &QAbstractItemModel::rowsMoved, this, changed);
    connect(FFilter, &QAbstractItemModel::layoutChanged, this, changed);
    // After the guards: the selection model the view makes now hears of a
    // change after them, and moves its current row only once they are up.
    FView->setModel(FFilter);
    // Bound after setModel, so the navigator connects to the filter and the view's new selection
    // model.
    FNavigator->SetView(FView);

    connect(FModel, &TDataSetModel::CurrentRowChanged, this, &TDataSetGrid::FollowDataSet);
    connect(FView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDataSetGrid::FollowView);
    connect(FView, &QAbstractItemView::activated, this, [this](const QModelIndex& AIndex) {
        if (AIndex.isValid())
            emit RecordActivated();
    });
    connect(FFindBox, &QLineEdit::textChanged, this, &TDataSetGrid::SearchChanged);
    // Return in the find box moves the focus to the results.
    connect(FFindBox, &TGridFindBox::SearchConfirmed, this, [this] { FView->setFocus(); });
    // Shows the data set's current row from the start.
    FollowDataSet(FModel->CurrentRow());
}

bool TDataSetGrid::HasCurrentRecord() const
{
    // False whenever the view has no current index, even while the data set's cursor is on a row
    // the filter hides.
    return FView->currentIndex().isValid();
}

int TDataSetGrid::ViewColumn() const
{
    return ShownColumn(FView);
}

QModelIndex TDataSetGrid::ShownIndex(int ASourceRow) const
{
    // The view's shown column is mapped back to a source column, so the index lands in a visible
    // cell.
    const int column = FFilter->SourceColumn(ViewColumn());
    // Rows out of range, -1 included, give an invalid index; so does a hidden row, through
    // mapFromSource.
    if (ASourceRow < 0 || ASourceRow >= FModel->rowCount() || column < 0)
        return QModelIndex();
    return FFilter->mapFromSource(FModel->index(ASourceRow, column));
}

void TDataSetGrid::FollowDataSet(int ASourceRow)
{
    QItemSelectionModel* selection = FView->selectionModel();
    const QModelIndex index = ShownIndex(ASourceRow);
    // FFollowing keeps FollowView from sending this move back to the data set.
    FFollowing = true;
    if (index.isValid()) {
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        FView->scrollTo(index);
    } else {
        // Both the current index and the selection are cleared when the row is not shown.
        selection->clearCurrentIndex();
        selection->clearSelection();
    }
    FFollowing = false;
}

void TDataSetGrid::FollowView(const QModelIndex& ACurrent)
{
    // Moves made while following, moves during a model change and moves to no row are not sent to
    // the data set.
    if (FFollowing || FModelChanging || !FDataSet || !ACurrent.isValid())
        return;
    const int sourceRow = FFilter->mapToSource(ACurrent).row();
    // Example: view row 0 mapping to source row 4 sets RecNo 5, unless the cursor is already
    // there.
    if (sourceRow >= 0 && sourceRow != FDataSet->CurrentRow())
        FDataSet->SetRecNo(sourceRow + 1);
}

void TDataSetGrid::SearchChanged(const QString& AText)
{
    FFilter->SetSearchText(AText);
    // The current row stays when it still shows; otherwise the first row shown
    // becomes current, so the data set never points at a hidden row while
    // another one shows.
    const int current = FDataSet ? FDataSet->CurrentRow() : -1;
    const QModelIndex shown = ShownIndex(current);
    // An empty result clears the view but leaves the data set's cursor where it was.
    if (shown.isValid() || FFilter->rowCount() == 0) {
        FollowDataSet(shown.isValid() ? current : -1);
        return;
    }
    // The first row shown, in source terms: a search that leaves source rows 3 and 7 gives 3, sent
    // below as RecNo 4.
    const int first = FFilter->mapToSource(FFilter->index(0, ViewColumn())).row();
    // When the cursor is already on that row, the view is moved to it directly instead of through
    // SetRecNo.
    if (FDataSet && first == FDataSet->CurrentRow())
        FollowDataSet(first);
    else if (FDataSet)
        FDataSet->SetRecNo(first + 1);
}
