#pragma once

// The grid kit: a client data set shown as a table or as cards, with a find
// box above and a navigator below. TDataSetGrid puts the pieces together; the
// views can also be used on their own over a TGridFilterModel.
//
//   auto* grid = new TDataSetGrid(cds, new TGridTableView);
//   static_cast<TGridTableView*>(grid->View())->SetColumns({{"Title", 168}, {"Description"}});
//   connect(grid, &TDataSetGrid::RecordActivated, ...);   // Return or double-click
//
// The data set's cursor and the view's current row move together; rows the
// search hides are never current while another row shows.

#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QToolButton;
class TClientDataSet;
class TDataSetModel;

// Texts of the grid kit.
class TGridKitConsts final
{
public:
    TGridKitConsts() = delete;

    static QString FindPlaceholder() { return QStringLiteral("Pesquisar..."); }
    static QString FindAccessibleName() { return QStringLiteral("Pesquisar"); }
    static QString FirstHint() { return QStringLiteral("Primeiro registro"); }
    static QString PriorHint() { return QStringLiteral("Registro anterior"); }
    static QString NextHint() { return QStringLiteral("Próximo registro"); }
    static QString LastHint() { return QStringLiteral("Último registro"); }
    static QString RefreshHint() { return QStringLiteral("Atualizar"); }
    // "3 de 12": the current row's position among the rows shown, and their count.
    static QString InfoFormat() { return QStringLiteral("%1 de %2"); }
};

// The rows a grid shows: those of the data set that hold the searched text in
// one of the searched fields (case and accents ignored), in the data set's
// order. Besides the data-set model's roles it answers the plain text of a
// formatted text for Qt::AccessibleTextRole and the decoded picture of a
// binary field for Qt::DecorationRole (decoded once, until the row changes).
class TGridFilterModel final : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TGridFilterModel(TDataSetModel& ASource, QObject* AParent = nullptr);

    TDataSetModel& Source() const { return *FSource; }
    int FieldColumn(const QString& AFieldName) const;

    const QString& SearchText() const { return FSearchText; }
    void SetSearchText(const QString& AText);
    // The fields searched; none named: every field that shows text.
    void SetSearchFields(const QStringList& AFieldNames);
    // The accessible text of ATextField also says ACaption while ACheckField is ticked.
    void SetAccessibleCheck(const QString& ATextField, const QString& ACheckField,
                            const QString& ACaption);

    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int ASourceRow, const QModelIndex& ASourceParent) const override;

private:
    QPixmap Picture(const QModelIndex& ASourceIndex) const;
    void ForgetPictures(int AFirstRow, int ALastRow);

    TDataSetModel* FSource;
    QString FSearchText;
    QString FFoldedSearchText;
    QList<int> FSearchColumns;
    int FAccessibleTextColumn = -1;
    int FAccessibleCheckColumn = -1;
    QString FAccessibleCheckCaption;
    mutable QHash<qint64, QPixmap> FPictures;
};

// A column of a table view: the field shown, its width and whether it takes
// the width left over.
struct TGridColumn
{
    QString FieldName;
    int Width = 0;
    bool Stretch = false;
};

// A read-only list of rows: whole rows selected one at a time, texts wrapped
// over several lines, Return and double-click activate the current row.
class TGridTableView final : public QTableView
{
    Q_OBJECT

public:
    static constexpr int DefaultRowHeight = 48;

    explicit TGridTableView(QWidget* AParent = nullptr);

    // Only these fields show, in this order (the model must be a TGridFilterModel).
    void SetColumns(const QList<TGridColumn>& AColumns);
    void SetRowHeight(int AHeight);

    void setModel(QAbstractItemModel* AModel) override;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void ApplyColumns();

    QList<TGridColumn> FColumns;
};

// What a card shows: a formatted text (bold tags, line breaks), a picture
// above it and, when a check field is named, a tick box captioned with that
// field's label below it.
struct TGridCardFields
{
    QString Text;
    QString Picture;
    QString Check;
};

// Rows as cards in as many columns as fit; the current card has a thick
// accent border. A card's background can come from its row (as a status colour
// or the mark of a chosen card). Each card is an item whose accessible text is
// its plain text. Return and double-click activate the current card.
class TGridCardView final : public QListView
{
    Q_OBJECT

public:
    // The background of the card of a data-set row; none for the content colour.
    using TContentStyleProc = std::function<std::optional<QColor>(int ARecordRow)>;

    static constexpr int DefaultPictureSize = 116;
    static constexpr int DefaultTextHeight = 56;
    static constexpr int DefaultCardWidth = 168;

    explicit TGridCardView(QWidget* AParent = nullptr);

    // Fields are looked up in the model (a TGridFilterModel).
    void SetCardFields(const TGridCardFields& AFields);
    void SetOnGetContentStyle(TContentStyleProc AProc);
    void SetPictureSize(int ASize);
    void SetTextHeight(int AHeight);
    // Cards are at least this wide; the width left over is shared among them.
    void SetMinimumCardWidth(int AWidth);

    // Where the parts of a card lie, for the painter and for tests.
    struct TCardColumns
    {
        int Text = -1;
        int Picture = -1;
        int Check = -1;
    };
    const TCardColumns& CardColumns() const { return FColumns; }
    QSize CardSize() const;
    int PictureSize() const { return FPictureSize; }
    int TextHeight() const { return FTextHeight; }
    std::optional<QColor> ContentStyle(int ARecordRow) const;
    QString CheckCaption() const;

    void setModel(QAbstractItemModel* AModel) override;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void ResolveColumns();
    void UpdateGrid();

    TGridCardFields FFields;
    TCardColumns FColumns;
    TContentStyleProc FOnGetContentStyle;
    int FPictureSize = DefaultPictureSize;
    int FTextHeight = DefaultTextHeight;
    int FMinimumCardWidth = DefaultCardWidth;
    int FCardWidth = DefaultCardWidth;
};

// The search box above a grid.
class TGridFindBox final : public QLineEdit
{
    Q_OBJECT

public:
    explicit TGridFindBox(QWidget* AParent = nullptr);

signals:
    // Return in the box: the search is done, the list takes over.
    void SearchConfirmed();

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void UpdateIcon();

    QAction* FSearchIcon;
};

// Buttons that move a view's current row (first, prior, next, last), an
// optional refresh button, and the position of the current row among the rows
// shown ("3 de 12").
class TGridNavigator final : public QWidget
{
    Q_OBJECT

public:
    explicit TGridNavigator(QWidget* AParent = nullptr);

    void SetView(QAbstractItemView* AView);
    // Shows a refresh button that mirrors AAction (hidden while it is).
    void SetRefreshAction(QAction* AAction);

    QToolButton* FirstButton() const { return FFirst; }
    QToolButton* PriorButton() const { return FPrior; }
    QToolButton* NextButton() const { return FNext; }
    QToolButton* LastButton() const { return FLast; }
    QToolButton* RefreshButton() const { return FRefresh; }
    QString InfoText() const;

protected:
    void changeEvent(QEvent* AEvent) override;

private:
    enum class TMove
    {
        First,
        Prior,
        Next,
        Last
    };
    void Move(TMove AMove);
    void UpdateState();
    void UpdateIcons();

    QPointer<QAbstractItemView> FView;
    QList<QMetaObject::Connection> FViewConnections;
    QToolButton* FFirst;
    QToolButton* FPrior;
    QToolButton* FNext;
    QToolButton* FLast;
    QToolButton* FRefresh;
    QLabel* FInfo;
};

// A data set shown by one view, with the find box above it and the navigator
// below it. The grid owns its model, filter and widgets; the data set stays
// its owner's and must outlive the grid.
class TDataSetGrid final : public QWidget
{
    Q_OBJECT

public:
    // AView (a TGridTableView or a TGridCardView) becomes the grid's child.
    TDataSetGrid(TClientDataSet& ADataSet, QAbstractItemView* AView, QWidget* AParent = nullptr);

    TClientDataSet& DataSet() const { return *FDataSet; }
    TDataSetModel* Model() const { return FModel; }
    TGridFilterModel* FilterModel() const { return FFilter; }
    QAbstractItemView* View() const { return FView; }
    TGridFindBox* FindBox() const { return FFindBox; }
    TGridNavigator* Navigator() const { return FNavigator; }
    // Whether the view has a current row (none when the list is empty or the
    // search hides every row).
    bool HasCurrentRecord() const;

signals:
    // Return or a double-click on the current row.
    void RecordActivated();

private:
    void FollowDataSet(int ASourceRow);
    void FollowView(const QModelIndex& ACurrent);
    void SearchChanged(const QString& AText);
    int ViewColumn() const;

    QPointer<TClientDataSet> FDataSet;
    TDataSetModel* FModel;
    TGridFilterModel* FFilter;
    QAbstractItemView* FView;
    TGridFindBox* FFindBox;
    TGridNavigator* FNavigator;
    // While the model's rows change the view moves its current row by itself;
    // the data set's own notice afterwards is what counts.
    bool FModelChanging = false;
    bool FFollowing = false;
};
