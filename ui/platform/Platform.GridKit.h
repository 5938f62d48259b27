#pragma once

// The grid kit: a client data set shown as a table or as cards (the card view
// lives in Platform.CardView.h), with a find box above and a navigator below.
// TDataSetGrid puts the pieces together; the views can also be used on their
// own over a TGridFilterModel.
//
//   auto* grid = new TDataSetGrid(cds, new TGridTableView);
//   static_cast<TGridTableView*>(grid->View())->SetColumns({{"Title", 168}, {"Description"}});
//   connect(grid, &TDataSetGrid::RecordActivated, ...);   // Return or double-click
//
// The data set's cursor and the view's current row move together; rows the
// search hides are never current while another row shows.

#include "Platform.CardView.h"
#include "framework/Nx.ClientDataSet.h"

#include <QHash>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>
#include <functional>

class QAction;
class QKeyEvent;
class QLabel;
class QStyledItemDelegate;
class QToolButton;
class TDataSetModel;

// Tick boxes in grids are this big: they are read at arm's length.
inline constexpr int GridCheckIndicatorSize = 20;

// Return and Enter on a grid's view activate its current row and go no
// further, so the dialog's default button does not answer them as well. False
// for any other key.
bool GridActivateOnReturn(QAbstractItemView& AView, QKeyEvent* AEvent);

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
    static QString ClearFindHint() { return QStringLiteral("Limpar pesquisa"); }
    // What a tick box in a grid says to assistive technology.
    static QString Checked() { return QStringLiteral("Sim"); }
    static QString Unchecked() { return QStringLiteral("Não"); }
    // "3 de 12": the current row's position among the rows shown, and their count.
    static QString InfoFormat() { return QStringLiteral("%1 de %2"); }
};

// The rows a grid shows: those of the data set that hold the searched text in
// one of the searched fields (case and accents ignored), in the data set's
// order, with the fields its view shows as columns (all of them unless a view
// names them), so neither the view nor a screen reader meets a column the
// screen does not show. Besides the data-set model's roles it answers the
// decoded picture of a binary field for Qt::DecorationRole (decoded once,
// until the row changes) and, for Qt::AccessibleTextRole, the plain text of a
// formatted text or "Sim"/"Não" for a tick box, unless a row's own accessible
// text is given.
class TGridFilterModel final : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // What assistive technology reads for a row (any of its cells).
    using TRowTextProc = std::function<QString(const QModelIndex& ARow)>;

    explicit TGridFilterModel(TDataSetModel& ASource, QObject* AParent = nullptr);

    TDataSetModel& Source() const { return *FSource; }
    // The field's column in this model; -1 for a field it does not show.
    int FieldColumn(const QString& AFieldName) const;
    // The data-set field a column of this model shows; -1 for no column.
    int SourceColumn(int AColumn) const;
    // Any field of ARow's record, shown as a column or not, in the roles data() answers.
    QVariant FieldData(const QModelIndex& ARow, const QString& AFieldName,
                       int ARole = Qt::DisplayRole) const;
    // Only these fields are columns, in the data set's order; none named: every field.
    void SetShownFields(const QStringList& AFieldNames);

    const QString& SearchText() const { return FSearchText; }
    void SetSearchText(const QString& AText);
    // The fields searched, shown or not; none named: every field that shows text.
    void SetSearchFields(const QStringList& AFieldNames);
    // The accessible text of ATextField also says ACaption while ACheckField is ticked.
    void SetAccessibleCheck(const QString& ATextField, const QString& ACheckField,
                            const QString& ACaption);
    // For a view that draws a whole row as one item: what the row says in
    // place of its cell's text, and a description (as a status told by colour).
    void SetAccessibleText(TRowTextProc AProc) { FAccessibleText = std::move(AProc); }
    void SetAccessibleDescription(TRowTextProc AProc) { FAccessibleDescription = std::move(AProc); }

    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    // A column's caption is also its tool tip: a narrow column cuts it short.
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int ASourceRow, const QModelIndex& ASourceParent) const override;
    bool filterAcceptsColumn(int ASourceColumn, const QModelIndex& ASourceParent) const override;

private:
    QVariant SourceData(const QModelIndex& ASourceIndex, int ARole) const;
    QPixmap Picture(const QModelIndex& ASourceIndex) const;
    void ForgetPictures(int AFirstRow, int ALastRow);

    TDataSetModel* FSource;
    QStringList FShownFields;
    QString FSearchText;
    QString FFoldedSearchText;
    QList<int> FSearchColumns;
    QString FAccessibleTextField;
    QString FAccessibleCheckField;
    QString FAccessibleCheckCaption;
    TRowTextProc FAccessibleText;
    TRowTextProc FAccessibleDescription;
    mutable QHash<qint64, QPixmap> FPictures;
};

// A column of a table view: the field shown, its width and whether it takes
// the width left over. Without a width the column is as wide as its caption
// and texts, but no wider than MaxWidth when that is given.
struct TGridColumn
{
    QString FieldName;
    int Width = 0;
    bool Stretch = false;
    int MaxWidth = 0;
};

// A read-only list of rows: whole rows selected one at a time, texts wrapped
// over several lines, Return and double-click activate the current row.
// Boolean fields show as a tick box alone (a null unticked) that a click does
// not change.
class TGridTableView final : public QTableView
{
    Q_OBJECT

public:
    static constexpr int DefaultRowHeight = 48;
    static constexpr int RowIndicatorWidth = 24;

    explicit TGridTableView(QWidget* AParent = nullptr);

    // Only these fields show, in this order (the model must be a TGridFilterModel,
    // whose columns they become).
    void SetColumns(const QList<TGridColumn>& AColumns);
    void SetRowHeight(int AHeight);
    // A narrow strip left of the rows that marks the current one.
    void SetRowIndicator(bool AShown);

    void setModel(QAbstractItemModel* AModel) override;

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;
    QModelIndex moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers) override;
    void currentChanged(const QModelIndex& ACurrent, const QModelIndex& APrevious) override;

private:
    void ApplyColumns();
    void ApplyCheckColumns();

    QList<TGridColumn> FColumns;
    QStyledItemDelegate* FCheckDelegate;
};

// The search box above a grid: a magnifier that puts the cursor in the box,
// and a button that clears it once it holds text.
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
// below it. The grid owns its filter and widgets, and its model unless it was
// given one; the data set stays its owner's and must outlive the grid.
class TDataSetGrid final : public QWidget
{
    Q_OBJECT

public:
    // AView (a TGridTableView or a TGridCardView) becomes the grid's child.
    TDataSetGrid(TClientDataSet& ADataSet, QAbstractItemView* AView, QWidget* AParent = nullptr);
    // Over a model that others show too; it stays its owner's and must outlive
    // the grid, as must its data set.
    TDataSetGrid(TDataSetModel& AModel, QAbstractItemView* AView, QWidget* AParent = nullptr);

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
    TDataSetGrid(TClientDataSet& ADataSet, TDataSetModel* AModel, QAbstractItemView* AView,
                 QWidget* AParent);
    void FollowDataSet(int ASourceRow);
    void FollowView(const QModelIndex& ACurrent);
    void SearchChanged(const QString& AText);
    int ViewColumn() const;
    // The view's item of a data-set row; invalid when the search hides it.
    QModelIndex ShownIndex(int ASourceRow) const;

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
