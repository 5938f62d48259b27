/*
 * Shows a client data set to Qt views as a flat table model. Each data set notice becomes the
 * matching Qt row signal, and the cached row and column counts change between the begin and end
 * calls, so views see consistent sizes. Cursor notices update FCurrentRow and are sent on as
 * CurrentRowChanged, which BindSelection turns into a view selection; a view's own move of its
 * current row goes back to the data set through SetRecNo. FChanging marks each structural change,
 * so the selection moves Qt makes inside it are not sent back to the data set.
 */
#include "Platform.DataSetModel.h"

#include <QItemSelectionModel>

TDataSetModel::TDataSetModel(TClientDataSet& ADataSet, QObject* AParent)
    : QAbstractTableModel(AParent), FDataSet(&ADataSet)
{
    connect(&ADataSet, &TClientDataSet::DataSetChanged, this, &TDataSetModel::Reset);
    connect(&ADataSet, &TClientDataSet::RecordInserted, this, &TDataSetModel::RowInserted);
    connect(&ADataSet, &TClientDataSet::RecordRemoved, this, &TDataSetModel::RowRemoved);
    connect(&ADataSet, &TClientDataSet::RecordChanged, this, &TDataSetModel::RowChanged);
    connect(&ADataSet, &TClientDataSet::RecordMoved, this, &TDataSetModel::RowMoved);
    connect(&ADataSet, &TClientDataSet::CurrentRowChanged, this, &TDataSetModel::CursorMoved);
    // When the data set is destroyed, the model empties itself and clears bound selections through
    // CurrentRowChanged(-1).
    connect(&ADataSet, &QObject::destroyed, this, [this] {
        FDataSet = nullptr;
        Reset();
        emit CurrentRowChanged(-1);
    });
    // Counts are read once here; after this they change only through the notice handlers.
    FRowCount = ADataSet.RecordCount();
    FCurrentRow = ADataSet.CurrentRow();
    FColumnCount = ADataSet.FieldCount();
}

int TDataSetModel::FieldColumn(const QString& AFieldName) const
{
    const TField* field = FDataSet ? FDataSet->FindField(AFieldName) : nullptr;
    // A field whose index lies at or past the column count last given to views counts as absent,
    // so the result is always a column the views know.
    return field && field->Index() < FColumnCount ? field->Index() : -1;
}

int TDataSetModel::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : FRowCount;
}

int TDataSetModel::columnCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : FColumnCount;
}

QVariant TDataSetModel::data(const QModelIndex& AIndex, int ARole) const
{
    // Checked against the data set's live field count as well, since a view may ask between a
    // change and its notice.
    if (!FDataSet || !AIndex.isValid() || AIndex.column() >= FDataSet->FieldCount())
        return QVariant();
    const TField& field = FDataSet->Fields(AIndex.column());
    switch (ARole) {
    case Qt::DisplayRole:
        // Binary fields and nested data sets show no text; their stored values stay available
        // through EditRole.
        if (dynamic_cast<const TBlobField*>(&field) || field.DataType() == ftDataSet)
            return QVariant();
        return FDataSet->TextAt(AIndex.row(), AIndex.column());
    case Qt::EditRole:
        return FDataSet->ValueAt(AIndex.row(), AIndex.column());
    case Qt::CheckStateRole:
        if (field.DataType() != ftBoolean)
            return QVariant();
        return FDataSet->ValueAt(AIndex.row(), AIndex.column()).toBool() ? Qt::Checked
                                                                         : Qt::Unchecked;
    default:
        return QVariant();
    }
}

QVariant TDataSetModel::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
    if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole || !FDataSet || ASection < 0 ||
        ASection >= FDataSet->FieldCount())
        return QAbstractTableModel::headerData(ASection, AOrientation, ARole);
    return FDataSet->Fields(ASection).DisplayLabel();
}

void TDataSetModel::BindSelection(QItemSelectionModel* ASelection)
{
    const auto select = [this, ASelection](int ARow) {
        // Any row outside the model's count clears the selection, and that includes -1 for no
        // current row.
        if (ARow < 0 || ARow >= FRowCount) {
            ASelection->clear();
            return;
        }
        // Keeps the column the view already had, or column 0 when it had none (-1).
        const int column = std::max(ASelection->currentIndex().column(), 0);
        ASelection->setCurrentIndex(index(ARow, column), QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    };
    connect(this, &TDataSetModel::CurrentRowChanged, ASelection, select);
    connect(ASelection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& ACurrent) {
                // While rows come and go the selection moves by itself; the data
                // set's own notice after the change is what counts.
                if (FChanging || !FDataSet || !ACurrent.isValid() || ACurrent.row() == FCurrentRow)
                    return;
                // RecNo counts from 1, so view row 2 becomes record 3.
                FDataSet->SetRecNo(ACurrent.row() + 1);
            });
    select(FCurrentRow);
}

void TDataSetModel::Reset()
{
    // Qt moves the view's current index between begin and end; FChanging makes the BindSelection
    // handler ignore those moves.
    FChanging = true;
    beginResetModel();
    FRowCount = FDataSet ? FDataSet->RecordCount() : 0;
    FColumnCount = FDataSet ? FDataSet->FieldCount() : 0;
    endResetModel();
    FChanging = false;
    // The data set's notice of its cursor follows every reset, and gives the views
    // back the current row they lost.
    FCurrentRow = FDataSet ? FDataSet->CurrentRow() : -1;
}

void TDataSetModel::RowInserted(int ARow)
{
    FChanging = true;
    beginInsertRows(QModelIndex(), ARow, ARow);
    ++FRowCount;
    endInsertRows();
    FChanging = false;
}

void TDataSetModel::RowRemoved(int ARow)
{
    FChanging = true;
    beginRemoveRows(QModelIndex(), ARow, ARow);
    --FRowCount;
    endRemoveRows();
    FChanging = false;
}

void TDataSetModel::RowChanged(int ARow)
{
    // With no columns there is no valid index to name, so nothing is emitted.
    if (FColumnCount > 0)
        emit dataChanged(index(ARow, 0), index(ARow, FColumnCount - 1));
}

void TDataSetModel::RowMoved(int AFrom, int ATo)
{
    // FChanging covers the move so the selection's own shift is not sent back. Example: moving row
    // 1 to 3 passes Qt destination 4; a move onto its own place makes beginMoveRows return false,
    // and endMoveRows is then skipped.
    FChanging = true;
    // Qt counts the destination before the row leaves its place.
    if (beginMoveRows(QModelIndex(), AFrom, AFrom, QModelIndex(), ATo > AFrom ? ATo + 1 : ATo))
        endMoveRows();
    FChanging = false;
}

void TDataSetModel::CursorMoved(int ARow)
{
    // Stored before the emit: the selection move that follows then equals FCurrentRow and is not
    // sent back to the data set as SetRecNo.
    FCurrentRow = ARow;
    emit CurrentRowChanged(ARow);
}
