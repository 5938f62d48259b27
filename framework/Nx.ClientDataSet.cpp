/*
 * An in-memory table with a cursor, editing, an optional sort index, a change log and nested
 * tables. CreateDataSet builds the fields from FFieldDefs and gives each ftDataSet field a nested
 * TClientDataSet. A top-level table owns its rows; a nested one shows the TRecordStore kept in its
 * master's current row and is rebound through SyncNested and BindToMaster whenever that row
 * changes. Edits go to FBuffer while the table is in dsEdit or dsInsert, and Post moves them into
 * the rows at their index position. Signals to views are held back and merged while controls are
 * disabled, and the On/After hooks run after each step.
 */
#include "Nx.ClientDataSet.h"

#include "Nx.ClientDataSet.Rows.h"
#include "Nx.Format.h"
#include "Nx.Functions.h"

#include <algorithm>
#include <utility>

namespace {

// The names, views into ANames: blanks around them are left to the lookup.
std::vector<QStringView> SplitFieldNames(const QString& ANames)
{
    // The views point into ANames, so the string must outlive the result.
    std::vector<QStringView> names;
    // Pieces made only of spaces or control characters are dropped: "A; ;B" gives A and B.
    for (const QStringView name : QStringView(ANames).tokenize(u';')) {
        if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 32; }))
            names.push_back(name);
    }
    return names;
}

// Counts one change for each logged deletion, one for each row not marked usUnmodified, and then
// the changes inside the rows' nested tables.
int CountChanges(const TDataSetRecordStore& AStore)
{
    int count = AStore.Deleted;
    AStore.Rows.ForEach([&count](TDataSetRecord& ARow) {
        if (ARow.Status != usUnmodified)
            ++count;
        for (const auto& nested : ARow.Nested)
            count += CountChanges(*nested);
        return true;
    });
    return count;
}

// Forgets the change log at every level: deletions drop to zero and every row becomes
// usUnmodified.
void MergeChanges(TDataSetRecordStore& AStore)
{
    AStore.Deleted = 0;
    AStore.Rows.ForEach([](TDataSetRecord& ARow) {
        ARow.Status = usUnmodified;
        for (const auto& nested : ARow.Nested)
            MergeChanges(*nested);
        return true;
    });
}

} // namespace

// --- TClientDataSet: structure ----------------------------------------------

TClientDataSet::TClientDataSet(QObject* AParent) : QObject(AParent) {}

TClientDataSet::~TClientDataSet() = default;

QString TClientDataSet::Name() const
{
    return objectName();
}

// Opening closes the table first, so it also reopens an open one with the current definitions,
// which empties a top-level table.
void TClientDataSet::CreateDataSet()
{
    // A nested table can open only while its master is open, because its rows live in the master's
    // current row.
    if (FDataSetField && !FDataSetField->DataSet().Active())
        throw EDataSetException(Format("The master of data set \"%s\" is not open", Name()));
    Close();

    // Built aside first, so that faulty definitions leave the data set as it was.
    std::vector<std::unique_ptr<TField>> fields;
    // byName.Add refuses a name already present, which is how a duplicate definition is found.
    TFieldNameIndex byName;
    std::vector<TDataSetField*> dataSetFields;
    bool hasCalcFields = false;
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        const TFieldDef& def = FFieldDefs[i];
        if (Trim(def.Name).isEmpty())
            throw EDataSetException(Format("A field of data set \"%s\" has no name", Name()));
        if (!byName.Add(def.Name, i))
            throw EDataSetException(
                Format("Field \"%s\" is defined twice in data set \"%s\"", def.Name, Name()));
        if (def.DataType == ftUnknown ||
            (def.Kind == fkCalculated && StorageOf(def.DataType) == TStorage::None))
            throw EDataSetException(Format(
                "Field \"%s\" of data set \"%s\" has no usable data type", def.Name, Name()));
        // The last constructor argument is the field's position among the data-set fields only,
        // which is its slot in each row's Nested vector; NewRecord creates the slots in the same
        // order.
        if (def.DataType == ftDataSet) {
            auto field = std::unique_ptr<TDataSetField>(
                new TDataSetField(*this, def, i, static_cast<int>(dataSetFields.size())));
            dataSetFields.push_back(field.get());
            fields.push_back(std::move(field));
        } else if (StorageOf(def.DataType) == TStorage::Bytes) {
            fields.push_back(std::unique_ptr<TField>(new TBlobField(*this, def, i)));
        } else {
            fields.push_back(std::unique_ptr<TField>(new TField(*this, def, i)));
        }
        // Remembered so that Calculate, ReadValue and WriteValue can skip calculation work in
        // tables that have no calculated fields.
        hasCalcFields = hasCalcFields || def.Kind == fkCalculated;
    }
    FFields = std::move(fields);
    FFieldIndexByName = std::move(byName);
    FDataSetFields = std::move(dataSetFields);
    FHasCalcFields = hasCalcFields;
    // Each nested table gets the child definitions of its field and, when it has no name yet, the
    // field's name for its error texts.
    for (TDataSetField* field : FDataSetFields) {
        field->FNestedDataSet = CreateNestedDataSet();
        TClientDataSet& nested = *field->FNestedDataSet;
        nested.FDataSetField = field;
        nested.FFieldDefs = FFieldDefs[field->Index()].ChildDefs;
        if (nested.objectName().isEmpty())
            nested.setObjectName(field->FieldName());
    }
    // The index is resolved only now, because it names fields that exist only from this point; an
    // unknown name throws here.
    FIndexFields = ResolveIndex(FIndexFieldNames);

    // A nested table takes the store of the master's current row, which is null when the master
    // has no row; RecordCount then reports 0.
    if (FDataSetField) {
        FStore = FDataSetField->DataSet().NestedStore(FDataSetField->FNestedSlot);
    } else {
        FOwnStore = std::make_unique<TRecordStore>();
        FStore = FOwnStore.get();
    }
    // Rows kept in the master's row may be in another order than this table's index, so they are
    // sorted on opening.
    SortStore();
    FCurrent = RecordCount() > 0 ? 0 : -1;
    FBof = true;
    FEof = RecordCount() == 0;
    FState = dsBrowse;
    // Nested tables open after this table has its store and its browse state, because each one
    // checks its master is active and binds to the master's current row.
    for (TDataSetField* field : FDataSetFields)
        field->FNestedDataSet->CreateDataSet();
    NotifyReset();
    NotifyCurrent(true);
    NotifyState();
    DoStateChange();
    DoAfterScroll();
}

// Nested tables close first. Releasing FOwnStore frees every row of a top-level table, together
// with the nested rows inside them.
void TClientDataSet::Close()
{
    if (!Active())
        return;
    for (TDataSetField* field : FDataSetFields)
        field->FNestedDataSet->Close();
    FBuffer.reset();
    FModified = false;
    FCalcDirty = false;
    FOwnStore.reset();
    FStore = nullptr;
    FCurrent = -1;
    FBof = FEof = true;
    SetState(dsInactive);
    NotifyReset();
    NotifyCurrent(true);
}

std::unique_ptr<TClientDataSet> TClientDataSet::CreateNestedDataSet()
{
    return std::make_unique<TClientDataSet>();
}

TField& TClientDataSet::FieldByName(QAnyStringView AName) const
{
    if (TField* field = FindField(AName))
        return *field;
    throw EDataSetException(
        Format("Field \"%s\" not found in data set \"%s\"", AName.toString(), Name()));
}

TField* TClientDataSet::FindField(QAnyStringView AName) const
{
    const int index = FFieldIndexByName.Find(AName);
    return index < 0 ? nullptr : FFields[static_cast<size_t>(index)].get();
}

std::vector<TClientDataSet*> TClientDataSet::NestedDataSets() const
{
    std::vector<TClientDataSet*> result;
    for (TDataSetField* field : FDataSetFields)
        result.push_back(field->FNestedDataSet.get());
    return result;
}

// --- rows and values ----------------------------------------------------------

TClientDataSet::TRecord* TClientDataSet::CurrentRecord() const
{
    // Null while the table is closed or has no current row (FCurrent is -1).
    return FStore && FCurrent >= 0 ? &FStore->Rows.At(FCurrent) : nullptr;
}

// The row whose nested rows the nested tables show: a pending new row, else the
// current one.
TClientDataSet::TRecord* TClientDataSet::NestedOwner() const
{
    // While a new row is pending, the nested tables show the empty stores of the buffer, so nested
    // rows can be added before the master row is posted.
    return FState == dsInsert ? FBuffer.get() : CurrentRecord();
}

TClientDataSet::TRecordStore* TClientDataSet::NestedStore(int ASlot) const
{
    TRecord* owner = NestedOwner();
    return owner ? owner->Nested[static_cast<size_t>(ASlot)].get() : nullptr;
}

// Each new row gets the next id, which bookmarks use to find it again; its values start null and
// it has one empty nested store per data-set field.
std::unique_ptr<TClientDataSet::TRecord> TClientDataSet::NewRecord()
{
    auto record = std::make_unique<TRecord>();
    record->Id = FNextRecordId++;
    record->Values.resize(FFields.size());
    for (size_t i = 0; i < FDataSetFields.size(); ++i)
        record->Nested.push_back(std::make_unique<TRecordStore>());
    return record;
}

int TClientDataSet::RecordCount() const
{
    return FStore ? FStore->Rows.Size() : 0;
}

QVariant TClientDataSet::ReadValue(const TField& AField)
{
    // Which row is read depends on the state: the row being calculated, the edit buffer, or the
    // current row of the store.
    CheckActive();
    const TRecord* record = nullptr;
    switch (FState) {
    case dsCalcFields:
        record = FCalcRecord;
        break;
    case dsEdit:
    case dsInsert:
        // Calculated values of the buffer are worked out when first read after a change.
        if (AField.Calculated() && FCalcDirty) {
            // The flag is cleared before calculating and set again when the calculation throws, so
            // the next read of a calculated field tries again.
            FCalcDirty = false;
            try {
                Calculate(*FBuffer);
            } catch (...) {
                FCalcDirty = true;
                throw;
            }
        }
        record = FBuffer.get();
        break;
    default:
        record = CurrentRecord();
        break;
    }
    // Null when there is no row to read, for example on an empty table in browse state.
    return record ? record->Values[static_cast<size_t>(AField.Index())] : QVariant();
}

QVariant TClientDataSet::ReadOldValue(const TField& AField) const
{
    CheckActive();
    // A pending new row has no old values. While editing, the store row still holds the values
    // from before the edit, because the changes go only to FBuffer.
    if (FState == dsInsert)
        return QVariant();
    const TRecord* record = CurrentRecord();
    return record ? record->Values[static_cast<size_t>(AField.Index())] : QVariant();
}

void TClientDataSet::WriteValue(const TField& AField, const QVariant& AValue)
{
    CheckActive();
    const auto index = static_cast<size_t>(AField.Index());
    // During a calculation only calculated fields may be set, and they are written to the row
    // being calculated, with no change flag and no field-change hook.
    if (FState == dsCalcFields) {
        if (!AField.Calculated())
            throw EDataSetException(
                Format("Field \"%s\" cannot be changed while calculating", AField.FieldName()));
        FCalcRecord->Values[index] =
            Convert(AField.DataType(), AField.Size(), AValue, AField.FieldName());
        return;
    }
    if (FState != dsEdit && FState != dsInsert)
        throw EDataSetException(Format("Data set \"%s\" is not in edit or insert mode", Name()));
    if (AField.Calculated())
        throw EDataSetException(
            Format("Calculated field \"%s\" is set by its calculation only", AField.FieldName()));
    if (AField.ReadOnly())
        throw EDataSetException(Format("Field \"%s\" is read-only", AField.FieldName()));
    // Convert throws before anything changes, so a value the field refuses leaves the buffer and
    // the flags as they were.
    FBuffer->Values[index] = Convert(AField.DataType(), AField.Size(), AValue, AField.FieldName());
    FModified = true;
    // A changed field may change calculated ones, which ReadValue or Post then work out again.
    FCalcDirty = FHasCalcFields;
    DoFieldChange(const_cast<TField&>(AField));
}

// Calculated values are cleared first, so the handler starts from nulls and any field it does not
// set stays null.
void TClientDataSet::Calculate(TRecord& ARecord)
{
    if (!FHasCalcFields)
        return;
    for (const auto& field : FFields) {
        if (field->Calculated())
            ARecord.Values[static_cast<size_t>(field->Index())] = QVariant();
    }
    // While the event runs, fields read and write the row being calculated.
    struct TRestore
    {
        TClientDataSet& DataSet;
        TDataSetState State;
        TRecord* Record;
        ~TRestore()
        {
            DataSet.FState = State;
            DataSet.FCalcRecord = Record;
        }
    } restore{*this, FState, FCalcRecord};
    // The struct's destructor puts back the previous state and calculation row even when the
    // handler throws, and also when calculations nest.
    FState = dsCalcFields;
    FCalcRecord = &ARecord;
    DoOnCalcFields();
}

// Out-of-range rows or fields, or a closed table, give null instead of throwing, so views can ask
// for any cell.
QVariant TClientDataSet::ValueAt(int ARow, int AFieldIndex) const
{
    if (!FStore || ARow < 0 || ARow >= RecordCount() || AFieldIndex < 0 ||
        AFieldIndex >= FieldCount())
        return QVariant();
    return FStore->Rows.At(ARow).Values[static_cast<size_t>(AFieldIndex)];
}

QString TClientDataSet::TextAt(int ARow, int AFieldIndex) const
{
    const QVariant value = ValueAt(ARow, AFieldIndex);
    return IsNullValue(value) ? QString() : ValueToText(Fields(AFieldIndex).DataType(), value);
}

// --- index ------------------------------------------------------------------

std::vector<int> TClientDataSet::ResolveIndex(const QString& ANames) const
{
    // Throws on an unknown name or on a field that cannot be ordered; the caller then keeps its
    // previous index.
    std::vector<int> indexes;
    for (const QStringView name : SplitFieldNames(ANames)) {
        const TField& field = FieldByName(name);
        const TStorage storage = StorageOf(field.DataType());
        if (storage == TStorage::None || storage == TStorage::Bytes)
            throw EDataSetException(
                Format("Field \"%s\" cannot order data set \"%s\"", field.FieldName(), Name()));
        indexes.push_back(field.Index());
    }
    return indexes;
}

// Compares the index fields in order, so the first field that differs decides. With no index
// fields every pair is equal and the result is false.
bool TClientDataSet::IndexLess(const TRecord& A, const TRecord& B) const
{
    for (int index : FIndexFields) {
        const auto i = static_cast<size_t>(index);
        const int order = CompareStored(FFields[i]->DataType(), A.Values[i], B.Values[i]);
        if (order != 0)
            return order < 0;
    }
    return false;
}

// Where a row goes by the index: after every row whose key is not greater.
int TClientDataSet::IndexPosition(const TRecord& ARecord) const
{
    // PartitionPoint needs a predicate that holds for a leading run of rows; "row not above the
    // new one" does so in a sorted store. With keys 1, 2, 2, 3 a new 2 goes to position 3, after
    // the existing 2s.
    return FStore->Rows.PartitionPoint(
        [&](const TRecord& ARow) { return !IndexLess(ARecord, ARow); });
}

void TClientDataSet::SortStore()
{
    // An empty index keeps the rows in the order they were inserted.
    if (!FStore || FIndexFields.empty())
        return;
    // One pass stops at the first row that is below its predecessor, so rows that are already in
    // order are not taken apart.
    bool sorted = true;
    const TRecord* previous = nullptr;
    FStore->Rows.ForEach([&](TRecord& ARow) {
        sorted = !previous || !IndexLess(ARow, *previous);
        previous = &ARow;
        return sorted;
    });
    if (sorted)
        return;
    auto rows = FStore->Rows.TakeAll();
    // A stable sort keeps rows with equal keys in the order they had before.
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const auto& A, const auto& B) { return IndexLess(*A, *B); });
    FStore->Rows.Assign(std::move(rows));
}

// The index can answer a Locate when the located fields lead it, in its order,
// and compare as it does: texts whole and with case, no field of variants.
bool TClientDataSet::CanSeek(const std::vector<const TField*>& AFields,
                             TLocateOptions AOptions) const
{
    // Example: with the index "A;B", locating on A or on A;B can seek, but locating on B, on B;A,
    // or on a text field with any option walks every row.
    if (AFields.size() > FIndexFields.size())
        return false;
    for (size_t i = 0; i < AFields.size(); ++i) {
        const TStorage storage = StorageOf(AFields[i]->DataType());
        if (AFields[i]->Index() != FIndexFields[i] || storage == TStorage::Variant ||
            (storage == TStorage::Text && AOptions != TLocateOptions()))
            return false;
    }
    return true;
}

// The first row whose leading index fields are not below the keys (the keys
// already converted to what the fields store, texts as texts).
int TClientDataSet::Seek(const std::vector<QVariant>& AKeys) const
{
    // Locate keeps text keys as the caller gave them, so here they are turned into texts, to
    // compare as the index compares.
    std::vector<QVariant> keys;
    for (size_t i = 0; i < AKeys.size(); ++i) {
        const TField& field = *FFields[static_cast<size_t>(FIndexFields[i])];
        const bool text = StorageOf(field.DataType()) == TStorage::Text;
        keys.push_back(text && !IsNullValue(AKeys[i]) ? QVariant(ValueToText(ftVariant, AKeys[i]))
                                                      : AKeys[i]);
    }
    // Gives the first row whose key is not below the keys, compared only over the leading fields
    // given.
    return FStore->Rows.PartitionPoint([&](const TRecord& ARow) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto field = static_cast<size_t>(FIndexFields[i]);
            const int order =
                CompareStored(FFields[field]->DataType(), ARow.Values[field], keys[i]);
            if (order != 0)
                return order < 0;
        }
        return false;
    });
}

void TClientDataSet::SetIndexFieldNames(const QString& ANames)
{
    // A closed table only keeps the names; CreateDataSet resolves them when it opens.
    if (!Active()) {
        FIndexFieldNames = ANames;
        return;
    }
    CheckBrowseMode();
    // Resolved before FIndexFieldNames changes, so a bad name throws and leaves the old index in
    // place.
    FIndexFields = ResolveIndex(ANames);
    FIndexFieldNames = ANames;
    // The current row is kept by address across the sort, because the records themselves stay the
    // same objects while they are reordered.
    const TRecord* current = CurrentRecord();
    SortStore();
    if (current) {
        // The row is found again by walking from the start until its address comes up.
        int position = 0;
        FStore->Rows.ForEach([&](TRecord& ARow) {
            if (&ARow == current)
                return false;
            ++position;
            return true;
        });
        FCurrent = position;
    }
    NotifyReset();
    NotifyCurrent(true);
}

// --- cursor -------------------------------------------------------------------

void TClientDataSet::CheckActive() const
{
    if (!Active())
        throw EDataSetException(Format("Data set \"%s\" is closed", Name()));
}

void TClientDataSet::CheckCanModify() const
{
    CheckActive();
    if (FReadOnly)
        throw EDataSetException(Format("Data set \"%s\" is read-only", Name()));
}

void TClientDataSet::MoveTo(int ARow, bool ABof, bool AEof)
{
    // Views hear of the move only when the row number changed, because NotifyCurrent is called
    // without forcing here.
    FCurrent = ARow;
    FBof = ABof;
    FEof = AEof;
    SyncNested();
    NotifyCurrent();
}

void TClientDataSet::First()
{
    CheckBrowseMode();
    const int count = RecordCount();
    MoveTo(count > 0 ? 0 : -1, true, count == 0);
    DoAfterScroll();
}

void TClientDataSet::Last()
{
    CheckBrowseMode();
    const int count = RecordCount();
    MoveTo(count - 1, count == 0, true);
    DoAfterScroll();
}

void TClientDataSet::Next()
{
    CheckBrowseMode();
    const int count = RecordCount();
    // At the last row the cursor stays put and Eof is set; on an empty table Bof is set as well.
    if (FCurrent < count - 1)
        MoveTo(FCurrent + 1, false, false);
    else
        MoveTo(FCurrent, count == 0, true);
    DoAfterScroll();
}

void TClientDataSet::Prior()
{
    CheckBrowseMode();
    const int count = RecordCount();
    if (FCurrent > 0)
        MoveTo(FCurrent - 1, false, false);
    else
        MoveTo(FCurrent, true, count == 0);
    DoAfterScroll();
}

int TClientDataSet::RecNo() const
{
    // Row numbers start at 1; 0 means that no row is current or that a new row is pending.
    return FState == dsInsert || FCurrent < 0 ? 0 : FCurrent + 1;
}

void TClientDataSet::SetRecNo(int ARecNo)
{
    CheckBrowseMode();
    const int count = RecordCount();
    if (count == 0)
        return;
    // Out-of-range numbers are clamped: 0 goes to row 1, and 99 with 5 rows goes to row 5.
    MoveTo(std::clamp(ARecNo, 1, count) - 1, false, false);
    DoAfterScroll();
}

bool TClientDataSet::Locate(const QString& AKeyFields, const QVariant& AKeyValues,
                            TLocateOptions AOptions)
{
    // Leaves any edit first, and posts it when it changed something, so the search sees the posted
    // values.
    CheckBrowseMode();
    std::vector<const TField*> fields;
    for (const QStringView name : SplitFieldNames(AKeyFields))
        fields.push_back(&FieldByName(name));
    // With one field the value itself is the key; with several, AKeyValues must be a list with one
    // entry per field, or Locate throws.
    const QVariantList values = fields.size() == 1 ? QVariantList{AKeyValues} : AKeyValues.toList();
    if (fields.empty() || values.size() != static_cast<qsizetype>(fields.size()))
        throw EDataSetException(
            Format("Locate in data set \"%s\" needs one value per field", Name()));

    // Texts compare as texts (case and prefix by the options); anything else by
    // the key converted to the field's type.
    std::vector<QVariant> keys;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TField& field = *fields[i];
        const QVariant& value = values[static_cast<qsizetype>(i)];
        // Non-text keys are converted to the field's type once, which throws for a value the field
        // could not take, so each row compares them with CompareStored.
        keys.push_back(StorageOf(field.DataType()) == TStorage::Text || IsNullValue(value)
                           ? value
                           : Convert(field.DataType(), 0, value, field.FieldName()));
    }
    const Qt::CaseSensitivity sensitivity =
        AOptions.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const auto matches = [&](const TRecord& ARecord) {
        for (size_t i = 0; i < fields.size(); ++i) {
            const TField& field = *fields[i];
            const QVariant& stored = ARecord.Values[static_cast<size_t>(field.Index())];
            const QVariant& key = keys[i];
            // A null key finds only a null value, and a null value matches only a null key.
            if (IsNullValue(stored) || IsNullValue(key)) {
                if (IsNullValue(stored) != IsNullValue(key))
                    return false;
            } else if (StorageOf(field.DataType()) == TStorage::Text) {
                // loPartialKey matches a stored text that starts with the key; loCaseInsensitive
                // ignores case in either comparison.
                const QString text = stored.toString();
                const QString wanted = ValueToText(ftVariant, key);
                if (AOptions.testFlag(loPartialKey) ? !text.startsWith(wanted, sensitivity)
                                                    : text.compare(wanted, sensitivity) != 0)
                    return false;
            } else if (CompareStored(field.DataType(), stored, key) != 0) {
                return false;
            }
        }
        return true;
    };
    int found = -1;
    // The index search looks only at the first row that is not below the keys; when that row does
    // not match, no other row can.
    if (CanSeek(fields, AOptions)) {
        const int position = Seek(keys);
        if (position < RecordCount() && matches(FStore->Rows.At(position)))
            found = position;
    } else {
        // Otherwise the rows are walked in order and the walk stops at the first row that matches.
        int position = 0;
        FStore->Rows.ForEach([&](TRecord& ARow) {
            if (matches(ARow))
                found = position;
            ++position;
            return found < 0;
        });
    }
    if (found < 0)
        return false;
    MoveTo(found, false, false);
    DoAfterScroll();
    return true;
}

// The position of the row with this id, -1 when there is none.
int TClientDataSet::FindRecord(qint64 AId) const
{
    // A linear walk, so the time grows with the row count; ids are never reused, so a deleted row
    // is never found again.
    int position = 0;
    bool found = false;
    if (FStore)
        FStore->Rows.ForEach([&](TRecord& ARow) {
            found = ARow.Id == AId;
            position += found ? 0 : 1;
            return !found;
        });
    return found ? position : -1;
}

TBookmark TClientDataSet::GetBookmark() const
{
    const TRecord* record = CurrentRecord();
    return record ? TBookmark{record->Id} : TBookmark{};
}

bool TClientDataSet::BookmarkValid(const TBookmark& ABookmark) const
{
    if (!FStore || ABookmark.IsEmpty())
        return false;
    return FindRecord(ABookmark.RecordId) >= 0;
}

// Posts or cancels any edit first, and throws when the row of the bookmark is no longer in this
// table.
void TClientDataSet::GotoBookmark(const TBookmark& ABookmark)
{
    CheckBrowseMode();
    if (const int row = FindRecord(ABookmark.RecordId); row >= 0) {
        MoveTo(row, false, false);
        DoAfterScroll();
        return;
    }
    throw EDataSetException(Format("The row of the bookmark is not in data set \"%s\"", Name()));
}

// --- editing --------------------------------------------------------------------

void TClientDataSet::SetState(TDataSetState AState)
{
    // Setting the state it already has does nothing, so views and hooks hear only of real changes.
    if (FState == AState)
        return;
    FState = AState;
    NotifyState();
    DoStateChange();
}

void TClientDataSet::CheckBrowseMode()
{
    CheckActive();
    // Nested tables leave their edits first, so their pending rows are saved before the master row
    // can change.
    for (TDataSetField* field : FDataSetFields)
        field->FNestedDataSet->CheckBrowseMode();
    // An edit that changed nothing is cancelled, not posted, so it does not mark the row as
    // modified in the change log.
    if (FState == dsEdit || FState == dsInsert) {
        if (FModified)
            Post();
        else
            Cancel();
    }
}

void TClientDataSet::BeginNew(bool AAppend)
{
    CheckCanModify();
    CheckBrowseMode();
    if (!FStore)
        throw EDataSetException(Format("Data set \"%s\" has no master row", Name()));
    // Insert puts the new row at the current row (position 0 when there is none); Append puts it
    // at the end. With an index, Post places it by its key instead.
    FInsertAt = AAppend ? RecordCount() : std::max(FCurrent, 0);
    FBuffer = NewRecord();
    FModified = false;
    FCalcDirty = FHasCalcFields;
    SetState(dsInsert);
    // The nested tables move to the new row's empty stores, which NestedOwner now returns.
    SyncNested();
    // When the new-record hook throws, the pending row is cancelled so the table is back in browse
    // state before the exception goes on.
    try {
        DoOnNewRecord();
    } catch (...) {
        Cancel();
        throw;
    }
    // Defaults of a new row do not count as changes by the user.
    FModified = false;
    // The pending row counts as the current row, so the scroll hook runs as well.
    DoAfterInsert();
    DoAfterScroll();
}

void TClientDataSet::Insert()
{
    BeginNew(false);
}

void TClientDataSet::Append()
{
    BeginNew(true);
}

void TClientDataSet::Edit()
{
    CheckCanModify();
    if (FState == dsEdit || FState == dsInsert)
        return;
    // Editing an empty table starts a new row instead.
    if (RecordCount() == 0) {
        Append();
        return;
    }
    const TRecord& current = *CurrentRecord();
    // The buffer copies only the id and the values; the nested tables stay bound to the stored
    // row, whose nested rows are edited in place.
    FBuffer = std::make_unique<TRecord>();
    FBuffer->Id = current.Id;
    FBuffer->Values = current.Values;
    FModified = false;
    FCalcDirty = false;
    SetState(dsEdit);
}

void TClientDataSet::Post()
{
    CheckActive();
    if (FState != dsEdit && FState != dsInsert)
        throw EDataSetException(Format("Data set \"%s\" is not in edit or insert mode", Name()));
    // Nested pending rows are posted first, or cancelled when they changed nothing, and the check
    // of required fields runs only after that.
    for (TDataSetField* field : FDataSetFields)
        field->FNestedDataSet->CheckBrowseMode();
    // Calculated and data-set fields are not checked; the message uses the display label of the
    // first empty field, and nothing is stored.
    for (const auto& field : FFields) {
        if (field->Required() && !field->Calculated() && field->DataType() != ftDataSet &&
            IsNullValue(FBuffer->Values[static_cast<size_t>(field->Index())]))
            throw EDataSetException(
                Format("Field \"%s\" must have a value", field->DisplayLabel()));
    }
    if (FCalcDirty) {
        Calculate(*FBuffer);
        FCalcDirty = false;
    }

    auto& rows = FStore->Rows;
    if (FState == dsInsert) {
        // Without an index the row goes to the remembered place, limited to the current row count;
        // with an index, after every row whose key is not greater.
        const int position =
            FIndexFields.empty() ? std::min(FInsertAt, RecordCount()) : IndexPosition(*FBuffer);
        // Only while the change log runs is the row marked as new; otherwise it counts as an
        // unchanged row.
        FBuffer->Status = FLogChanges ? usInserted : usUnmodified;
        rows.Insert(position, std::move(FBuffer));
        FCurrent = position;
        NotifyInserted(position);
    } else {
        // The nested tables need no rebinding after an insert: the buffer record becomes the
        // stored row as the same object, so its nested stores stay where they are.
        const int from = FCurrent;
        TRecord& row = rows.At(from);
        // Whether the key changed has to be known before the new values overwrite the stored row.
        const bool keyChanged = IndexLess(*FBuffer, row) || IndexLess(row, *FBuffer);
        row.Values = std::move(FBuffer->Values);
        FBuffer.reset();
        // Only an unchanged row becomes modified, so a row logged as inserted stays inserted.
        if (FModified && FLogChanges && row.Status == usUnmodified)
            row.Status = usModified;
        int to = from;
        if (keyChanged) {
            // The row is taken out before its new position is searched, so it is not compared with
            // itself.
            auto moved = rows.Take(from);
            to = IndexPosition(*moved);
            rows.Insert(to, std::move(moved));
            if (to != from)
                NotifyMoved(from, to);
        }
        FCurrent = to;
        NotifyChanged(to);
    }
    // A row was just posted and is current, so neither end flag can hold.
    FBof = FEof = false;
    FModified = false;
    SetState(dsBrowse);
    NotifyCurrent(true);
    DoAfterPost();
}

void TClientDataSet::Cancel()
{
    CheckActive();
    if (FState != dsEdit && FState != dsInsert)
        return;
    // Nested pending rows are dropped first, while the master row they belong to still exists.
    for (TDataSetField* field : FDataSetFields)
        field->FNestedDataSet->CancelPending();
    // When an insert is cancelled, the nested tables are bound to the buffer's stores and must
    // move back to the current row.
    const bool wasInsert = FState == dsInsert;
    // The dropped row lives until the nested tables have left its rows, so
    // nothing they show goes away under a signal or hook.
    const std::unique_ptr<TRecord> dropped = std::move(FBuffer);
    FModified = false;
    FCalcDirty = false;
    SetState(dsBrowse);
    if (wasInsert) {
        SyncNested();
        DoAfterScroll();
    }
}

// Drops the pending rows of this table and of the nested ones, before the rows
// they belong to go away.
void TClientDataSet::CancelPending()
{
    for (TDataSetField* field : FDataSetFields)
        field->FNestedDataSet->CancelPending();
    Cancel();
}

void TClientDataSet::Delete()
{
    CheckCanModify();
    // Deleting a pending new row only cancels it.
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (RecordCount() == 0)
        throw EDataSetException(Format("Data set \"%s\" has no row to delete", Name()));
    DoBeforeDelete();
    // Deleting the row being edited drops the edit, and its nested pending rows.
    CancelPending();

    auto& rows = FStore->Rows;
    const int position = FCurrent;
    // A row logged as inserted leaves no trace when it is deleted: it was never in the data the
    // log started from.
    if (FLogChanges && rows.At(position).Status != usInserted)
        ++FStore->Deleted;
    // Kept until the nested tables have moved to the new current row.
    const std::unique_ptr<TRecord> removed = rows.Take(position);
    const int count = RecordCount();
    // The cursor stays at the same position, or moves to the new last row: deleting row 2 of 3
    // leaves row 1 current.
    FCurrent = count == 0 ? -1 : std::min(position, count - 1);
    FBof = FEof = count == 0;
    NotifyRemoved(position);
    SyncNested();
    NotifyCurrent(true);
    DoAfterDelete();
    DoAfterScroll();
}

// Empties the table at once; the count of logged deletions is reset rather than increased.
void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    CancelPending();
    if (!FStore)
        return;
    // Kept until the nested tables have left them.
    const auto removed = FStore->Rows.TakeAll();
    FStore->Deleted = 0;
    FCurrent = -1;
    FBof = FEof = true;
    NotifyReset();
    SyncNested();
    NotifyCurrent(true);
    DoAfterScroll();
}

// --- nested tables ------------------------------------------------------------

void TClientDataSet::SyncNested()
{
    // Each nested table shows the rows of whichever master row is now current or pending.
    for (TDataSetField* field : FDataSetFields)
        field->FNestedDataSet->BindToMaster();
}

// Shows the nested rows of the master's row that is now current.
void TClientDataSet::BindToMaster()
{
    // A closed nested table is left alone; it binds when it opens.
    if (!Active())
        return;
    TRecordStore* store = FDataSetField->DataSet().NestedStore(FDataSetField->FNestedSlot);
    // Nothing changes when the master's current row still owns the same store, for example after a
    // move to the same row.
    if (store == FStore)
        return;
    // A pending row belonged to the master's previous row; the master posts or
    // cancels its nested rows before it moves, so this only drops leftovers.
    FBuffer.reset();
    FModified = false;
    FCalcDirty = false;
    SetState(dsBrowse);
    FStore = store;
    // Rows of the newly shown store may be in another order than this table's index, so they are
    // sorted on binding.
    SortStore();
    FCurrent = RecordCount() > 0 ? 0 : -1;
    FBof = true;
    FEof = RecordCount() == 0;
    NotifyReset();
    NotifyCurrent(true);
    // The nested tables of this table follow its new current row in turn.
    SyncNested();
    DoAfterScroll();
}

// --- change log -----------------------------------------------------------------

int TClientDataSet::ChangeCount() const
{
    // Counts the changes of the rows this table shows, including their nested rows.
    return FStore ? CountChanges(*FStore) : 0;
}

void TClientDataSet::MergeChangeLog()
{
    // Posts or cancels a pending edit first, so the merge sees final row states.
    CheckBrowseMode();
    if (FStore)
        MergeChanges(*FStore);
}

TUpdateStatus TClientDataSet::UpdateStatus() const
{
    // A pending new row reports usInserted even when the change log is off.
    if (FState == dsInsert)
        return usInserted;
    const TRecord* record = CurrentRecord();
    return record ? record->Status : usUnmodified;
}

// --- controls and events ------------------------------------------------------

void TClientDataSet::EnableControls()
{
    // Does nothing when controls are not disabled. Each disable needs one enable, and only the
    // last one acts, and only when a signal was held back.
    if (FDisableCount == 0 || --FDisableCount > 0 || !FViewsStale)
        return;
    // The held-back signals are not replayed; views get one full refresh with the current row and
    // state.
    FViewsStale = false;
    FNotifiedCurrent = FCurrent;
    emit DataSetChanged();
    emit CurrentRowChanged(FCurrent);
    emit StateChanged();
}

// While controls are disabled every notice only marks the views as stale, so many changes end in
// one refresh in EnableControls.
void TClientDataSet::NotifyReset()
{
    if (ControlsDisabled())
        FViewsStale = true;
    else
        emit DataSetChanged();
}

void TClientDataSet::NotifyInserted(int ARow)
{
    if (ControlsDisabled())
        FViewsStale = true;
    else
        emit RecordInserted(ARow);
}

void TClientDataSet::NotifyRemoved(int ARow)
{
    if (ControlsDisabled())
        FViewsStale = true;
    else
        emit RecordRemoved(ARow);
}

void TClientDataSet::NotifyChanged(int ARow)
{
    if (ControlsDisabled())
        FViewsStale = true;
    else
        emit RecordChanged(ARow);
}

void TClientDataSet::NotifyMoved(int AFrom, int ATo)
{
    if (ControlsDisabled())
        FViewsStale = true;
    else
        emit RecordMoved(AFrom, ATo);
}

// Views keep their own current row; after rows were inserted or removed around it
// the same number may mean another row, so those callers force the notice.
void TClientDataSet::NotifyCurrent(bool AForce)
{
    if (!AForce && FCurrent == FNotifiedCurrent)
        return;
    if (ControlsDisabled()) {
        FViewsStale = true;
        return;
    }
    // Remembered so that a later move without forcing can tell whether the row number changed.
    FNotifiedCurrent = FCurrent;
    emit CurrentRowChanged(FCurrent);
}

void TClientDataSet::NotifyState()
{
    if (ControlsDisabled())
        FViewsStale = true;
    else
        emit StateChanged();
}

// Each hook runs only when it is set, and gets this data set as its argument.
void TClientDataSet::DoOnNewRecord()
{
    if (FOnNewRecord)
        FOnNewRecord(*this);
}

void TClientDataSet::DoAfterInsert()
{
    if (FAfterInsert)
        FAfterInsert(*this);
}

void TClientDataSet::DoAfterPost()
{
    if (FAfterPost)
        FAfterPost(*this);
}

void TClientDataSet::DoBeforeDelete()
{
    if (FBeforeDelete)
        FBeforeDelete(*this);
}

void TClientDataSet::DoAfterDelete()
{
    if (FAfterDelete)
        FAfterDelete(*this);
}

void TClientDataSet::DoAfterScroll()
{
    if (FAfterScroll)
        FAfterScroll(*this);
}

void TClientDataSet::DoOnCalcFields()
{
    if (FOnCalcFields)
        FOnCalcFields(*this);
}
