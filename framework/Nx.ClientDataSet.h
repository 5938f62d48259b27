#pragma once

#include "Nx.ClientDataSet.Values.h"
#include "Nx.FieldTypes.h"
#include "Nx.Types.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
class TDataSetField;
struct TFieldDef;
struct TDataSetRecord;
struct TDataSetRecordStore;

enum TDataSetState
{
    dsInactive,
    dsBrowse,
    dsEdit,
    dsInsert,
    dsCalcFields
};

enum TFieldKind
{
    fkData,
    fkCalculated
};

// What the change log knows of a row.
enum TUpdateStatus
{
    usUnmodified,
    usModified,
    usInserted
};

enum TLocateOption
{
    loCaseInsensitive = 0x1,
    loPartialKey = 0x2
};
using TLocateOptions = QFlags<TLocateOption>;
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// The structure of a table: one definition per field, in field order. A data-set
// field carries the definitions of its nested table in ChildDefs.
class TFieldDefs
{
public:
    TFieldDefs();
    TFieldDefs(const TFieldDefs& AOther);
    TFieldDefs& operator=(const TFieldDefs& AOther);
    TFieldDefs(TFieldDefs&&) noexcept;
    TFieldDefs& operator=(TFieldDefs&&) noexcept;
    ~TFieldDefs();

    // The reference stays valid while the definition is in the list.
    TFieldDef& Add(const QString& AName, TFieldType ADataType, int ASize = 0,
                   bool ARequired = false);
    TFieldDef* Find(const QString& AName) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TFieldDef& operator[](int AIndex) const { return *FItems.at(static_cast<size_t>(AIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TFieldDef>> FItems;
};

struct TFieldDef
{
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0; // texts longer than this are cut; 0 is no limit
    bool Required = false;
    TFieldKind Kind = fkData;
    QString DisplayLabel;
    bool ReadOnly = false;
    TFieldDefs ChildDefs; // ftDataSet only
};

// One column of a data set. Reads and writes go to the row the data set works on:
// the row being calculated, the edit buffer while editing or inserting, else the
// current row. A null is an invalid QVariant; the As... readers give the typed
// empty value for it. An empty text is stored as a null.
class TField
{
public:
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TClientDataSet& DataSet() const { return *FDataSet; }
    const QString& FieldName() const { return FFieldName; }
    const QString& FullName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    bool Calculated() const { return FFieldKind == fkCalculated; }
    int Size() const { return FSize; }
    int Index() const { return FIndex; }
    bool Required() const { return FRequired; }

    const QString& DisplayLabel() const
    {
        return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel;
    }
    void SetDisplayLabel(const QString& ALabel) { FDisplayLabel = ALabel; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }

    bool IsNull() const;
    QVariant Value() const;
    void SetValue(const QVariant& AValue);
    // The value in the stored row, before the pending edit; null for a new row.
    QVariant OldValue() const;
    void Clear() { SetValue(QVariant()); }

    QString AsString() const;
    void SetAsString(const QString& AValue) { SetValue(AValue); }
    int AsInteger() const;
    void SetAsInteger(int AValue) { SetValue(AValue); }
    qint64 AsLargeInt() const;
    void SetAsLargeInt(qint64 AValue) { SetValue(AValue); }
    double AsFloat() const;
    void SetAsFloat(double AValue) { SetValue(AValue); }
    bool AsBoolean() const;
    void SetAsBoolean(bool AValue) { SetValue(AValue); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime AValue) { SetValue(QVariant::fromValue(AValue)); }

protected:
    friend class TClientDataSet;
    TField(TClientDataSet& ADataSet, const TFieldDef& ADef, int AIndex);

private:
    TClientDataSet* FDataSet;
    QString FFieldName;
    TFieldType FDataType;
    TFieldKind FFieldKind;
    int FSize;
    int FIndex;
    bool FRequired;
    QString FDisplayLabel;
    bool FReadOnly;
    bool FVisible = true;
};

// Binary content (pictures, files): a QByteArray stands for the stream. An empty
// content is a null field.
class TBlobField final : public TField
{
public:
    QByteArray AsBytes() const;
    int BlobSize() const { return AsBytes().size(); }
    void LoadFromStream(const QByteArray& AStream) { SetValue(AStream); }
    // Replaces the contents of AStream with the field's bytes.
    void SaveToStream(QByteArray& AStream) const { AStream = AsBytes(); }

private:
    friend class TClientDataSet;
    using TField::TField;
};

// A field whose value is a nested table: each row of the master holds its own
// rows of the nested data set, which shows those of the master's current row.
class TDataSetField final : public TField
{
public:
    ~TDataSetField() override;
    TClientDataSet& NestedDataSet() const { return *FNestedDataSet; }

private:
    friend class TClientDataSet;
    TDataSetField(TClientDataSet& ADataSet, const TFieldDef& ADef, int AIndex, int ANestedSlot);

    int FNestedSlot;
    std::unique_ptr<TClientDataSet> FNestedDataSet;
};

// Field positions by name, the name trimmed and without regard to case. A name
// is normalised and hashed as it is read, without building a copy, since lists
// look fields up by name for every value they fill.
class TFieldNameIndex
{
public:
    // False when a name is empty or taken already.
    bool Add(QAnyStringView AName, int AIndex);
    // -1 when no field has the name.
    int Find(QAnyStringView AName) const;
    void Clear();

private:
    struct TEntry
    {
        QString Name; // normalised
        size_t Hash = 0;
        int Index = -1;
    };
    void Grow();
    const TEntry* Lookup(QStringView ANormalised, size_t AHash) const;

    std::vector<TEntry> FSlots; // open addressing; a power of two in size
    int FCount = 0;
};

// A remembered row; it stays valid until that row is deleted.
struct TBookmark
{
    qint64 RecordId = -1;
    bool IsEmpty() const { return RecordId < 0; }
};

// The in-memory table of the screens: fields from definitions, rows kept in the
// order of an optional index, a cursor, edit and insert states with a buffer, a
// change log, calculated fields and nested tables.
//
// Views are told about changes through the signals below, which stay silent while
// controls are disabled (DisableControls counts); enabling them again sends one
// DataSetChanged when anything happened meanwhile. Events (AfterScroll, ...) run
// whether controls are disabled or not. Main thread only.
class TClientDataSet : public QObject
{
    Q_OBJECT

public:
    using TDataSetNotifyEvent = std::function<void(TClientDataSet& ADataSet)>;

    explicit TClientDataSet(QObject* AParent = nullptr);
    ~TClientDataSet() override;

    // Structure. CreateDataSet makes the fields anew from the definitions and opens
    // the table empty; Close drops the rows.
    TFieldDefs& FieldDefs() { return FFieldDefs; }
    void CreateDataSet();
    void Close();
    bool Active() const { return FState != dsInactive; }

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TField& Fields(int AIndex) const { return *FFields.at(static_cast<size_t>(AIndex)); }
    TField& FieldByName(QAnyStringView AName) const;
    TField* FindField(QAnyStringView AName) const;
    // The tables of the data-set fields, in field order.
    std::vector<TClientDataSet*> NestedDataSets() const;
    // The master's field when this is a nested table.
    TDataSetField* DataSetField() const { return FDataSetField; }

    // Cursor. Moving posts a modified pending row and drops an unmodified one.
    void First();
    void Last();
    void Next();
    void Prior();
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // 1-based; 0 when there is no current row or a new row is pending.
    int RecNo() const;
    void SetRecNo(int ARecNo);

    // Editing. Insert places the new row before the current one, Append at the
    // end; when posted, an index moves it to its place and the cursor follows.
    TDataSetState State() const { return FState; }
    bool Modified() const { return FModified; }
    void Insert();
    void Append();
    void Edit(); // on an empty table: Append
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    virtual void EmptyDataSet();
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }

    // Field names separated by ";"; the rows are kept ordered by them (nulls first,
    // equal keys in the order they were posted). Empty: insertion order.
    const QString& IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString& ANames);
    // Moves to the first row whose fields (";"-separated) hold the values (one value,
    // or a QVariantList for several fields); false and no move when none does.
    bool Locate(const QString& AKeyFields, const QVariant& AKeyValues,
                TLocateOptions AOptions = {});
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& ABookmark);
    bool BookmarkValid(const TBookmark& ABookmark) const;

    void DisableControls() { ++FDisableCount; }
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Change log: rows inserted, modified and deleted since the last merge, for this
    // table and the nested rows beneath it. Switched off, changes are not logged.
    bool LogChanges() const { return FLogChanges; }
    void SetLogChanges(bool AValue) { FLogChanges = AValue; }
    int ChangeCount() const;
    void MergeChangeLog();
    TUpdateStatus UpdateStatus() const;

    void SetOnCalcFields(TDataSetNotifyEvent AEvent) { FOnCalcFields = std::move(AEvent); }
    void SetOnNewRecord(TDataSetNotifyEvent AEvent) { FOnNewRecord = std::move(AEvent); }
    void SetAfterInsert(TDataSetNotifyEvent AEvent) { FAfterInsert = std::move(AEvent); }
    void SetAfterPost(TDataSetNotifyEvent AEvent) { FAfterPost = std::move(AEvent); }
    void SetBeforeDelete(TDataSetNotifyEvent AEvent) { FBeforeDelete = std::move(AEvent); }
    void SetAfterDelete(TDataSetNotifyEvent AEvent) { FAfterDelete = std::move(AEvent); }
    void SetAfterScroll(TDataSetNotifyEvent AEvent) { FAfterScroll = std::move(AEvent); }

    // Reading stored rows for views (0-based rows in index order), cursor untouched.
    int CurrentRow() const { return FCurrent; }
    QVariant ValueAt(int ARow, int AFieldIndex) const;
    QString TextAt(int ARow, int AFieldIndex) const;

signals:
    void DataSetChanged();
    void RecordInserted(int ARow);
    void RecordRemoved(int ARow);
    void RecordChanged(int ARow);
    void RecordMoved(int AFrom, int ATo);
    void CurrentRowChanged(int ARow);
    void StateChanged();

protected:
    virtual std::unique_ptr<TClientDataSet> CreateNestedDataSet();
    virtual void DoOnNewRecord();
    virtual void DoAfterInsert();
    virtual void DoAfterPost();
    virtual void DoBeforeDelete();
    virtual void DoAfterDelete();
    virtual void DoAfterScroll();
    virtual void DoOnCalcFields();
    // A data field took a new value in the edit buffer.
    virtual void DoFieldChange(TField& /*AField*/) {}
    // The state changed between inactive, browse, edit and insert.
    virtual void DoStateChange() {}

private:
    friend class TField;
    using TRecord = TDataSetRecord;
    using TRecordStore = TDataSetRecordStore;

    QVariant ReadValue(const TField& AField);
    void WriteValue(const TField& AField, const QVariant& AValue);
    QVariant ReadOldValue(const TField& AField) const;

    TRecord* CurrentRecord() const;
    TRecord* NestedOwner() const;
    TRecordStore* NestedStore(int ASlot) const;
    std::unique_ptr<TRecord> NewRecord();
    void Calculate(TRecord& ARecord);
    bool IndexLess(const TRecord& A, const TRecord& B) const;
    int IndexPosition(const TRecord& ARecord) const;
    bool CanSeek(const std::vector<const TField*>& AFields, TLocateOptions AOptions) const;
    int Seek(const std::vector<QVariant>& AKeys) const;
    int FindRecord(qint64 AId) const;
    std::vector<int> ResolveIndex(const QString& ANames) const;
    void SortStore();
    void CheckActive() const;
    void CheckCanModify() const;
    void BeginNew(bool AAppend);
    void SetState(TDataSetState AState);
    void MoveTo(int ARow, bool ABof, bool AEof);
    void CancelPending();
    void SyncNested();
    void BindToMaster();
    QString Name() const;

    void NotifyReset();
    void NotifyInserted(int ARow);
    void NotifyRemoved(int ARow);
    void NotifyChanged(int ARow);
    void NotifyMoved(int AFrom, int ATo);
    void NotifyCurrent(bool AForce = false);
    void NotifyState();

    TFieldDefs FFieldDefs;
    std::vector<std::unique_ptr<TField>> FFields;
    TFieldNameIndex FFieldIndexByName;
    std::vector<TDataSetField*> FDataSetFields;
    bool FHasCalcFields = false;
    std::vector<int> FIndexFields;
    QString FIndexFieldNames;

    TDataSetField* FDataSetField = nullptr;
    std::unique_ptr<TRecordStore> FOwnStore;
    TRecordStore* FStore = nullptr;

    TDataSetState FState = dsInactive;
    int FCurrent = -1;
    bool FBof = true;
    bool FEof = true;
    std::unique_ptr<TRecord> FBuffer;
    int FInsertAt = 0;
    bool FModified = false;
    bool FCalcDirty = false;
    TRecord* FCalcRecord = nullptr;
    qint64 FNextRecordId = 0;

    bool FReadOnly = false;
    bool FLogChanges = true;
    int FDisableCount = 0;
    bool FViewsStale = false;
    int FNotifiedCurrent = -1;

    TDataSetNotifyEvent FOnCalcFields;
    TDataSetNotifyEvent FOnNewRecord;
    TDataSetNotifyEvent FAfterInsert;
    TDataSetNotifyEvent FAfterPost;
    TDataSetNotifyEvent FBeforeDelete;
    TDataSetNotifyEvent FAfterDelete;
    TDataSetNotifyEvent FAfterScroll;
};
