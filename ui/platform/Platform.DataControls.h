#pragma once

#include "Platform.ElidedLabel.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <functional>

class TClientDataSet;
class TField;

// Ties a control to one field of a data set: whenever the data set tells its
// views of a change (rows, current row, state), the control is handed the
// field to show, or none when there is nothing to show (no data set, not
// open, no field of that name). Field names match without regard to case.
class TFieldDataLink final : public QObject
{
    Q_OBJECT

public:
    using TShowField = std::function<void(const TField* AField)>;

    TFieldDataLink(QObject* AParent, TShowField AShowField);

    void SetDataBinding(TClientDataSet* ADataSet, const QString& AFieldName);
    TClientDataSet* DataSet() const { return FDataSet; }
    const QString& FieldName() const { return FFieldName; }
    void Refresh();

private:
    QPointer<TClientDataSet> FDataSet;
    QString FFieldName;
    TShowField FShowField;
};

// A one-line text bound to a field of the current row; empty on an empty data set.
class TDBLabel final : public TElidedLabel
{
    Q_OBJECT

public:
    explicit TDBLabel(QWidget* AParent = nullptr);

    void SetDataBinding(TClientDataSet* ADataSet, const QString& AFieldName);
    TFieldDataLink& DataLink() const { return *FDataLink; }

private:
    TFieldDataLink* FDataLink;
};

// A picture bound to a binary field of the current row, shown centred and
// scaled to fit with its proportions kept; bytes that are no picture show
// nothing.
class TDBImage final : public QLabel
{
    Q_OBJECT

public:
    explicit TDBImage(QWidget* AParent = nullptr);

    void SetDataBinding(TClientDataSet* ADataSet, const QString& AFieldName);
    TFieldDataLink& DataLink() const { return *FDataLink; }
    const QPixmap& Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    TFieldDataLink* FDataLink;
    QPixmap FPicture;
};
