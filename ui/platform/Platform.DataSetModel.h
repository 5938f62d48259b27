#pragma once

#include "framework/Nx.ClientDataSet.h"

#include <QAbstractTableModel>
#include <QPointer>

class QItemSelectionModel;

// Shows a client data set to Qt views: one row per stored row, in the data set's
// order, and one column per field, headed by its display label. Read-only. Rows
// being edited or inserted show once posted. While the data set's controls are
// disabled the model hears nothing and keeps what it showed.
//
// Roles: DisplayRole the field's text (none for binary fields), EditRole the stored
// value (QByteArray for pictures, TDateTime for dates), CheckStateRole for Boolean
// fields (a null is unchecked).
class TDataSetModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TDataSetModel(TClientDataSet& ADataSet, QObject* AParent = nullptr);

    TClientDataSet* DataSet() const { return FDataSet; }
    // The row of the data set's cursor; -1 when it has none.
    int CurrentRow() const { return FCurrentRow; }
    // The column of a field, -1 when there is no such field.
    int FieldColumn(const QString& AFieldName) const;
    // Keeps a view's current row and the data set's cursor together: moving either
    // moves the other.
    void BindSelection(QItemSelectionModel* ASelection);

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
    QVariant headerData(int ASection, Qt::Orientation AOrientation,
                        int ARole = Qt::DisplayRole) const override;

signals:
    void CurrentRowChanged(int ARow);

private:
    void Reset();
    void RowInserted(int ARow);
    void RowRemoved(int ARow);
    void RowChanged(int ARow);
    void RowMoved(int AFrom, int ATo);
    void CursorMoved(int ARow);

    QPointer<TClientDataSet> FDataSet;
    // Counts as last told by the data set: views may ask between a change and its
    // notice, and must see what they were told.
    int FRowCount = 0;
    int FColumnCount = 0;
    int FCurrentRow = -1;
    bool FChanging = false;
};
