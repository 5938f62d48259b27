/*
 * Turns QObjects into rows of a client data set and rows back into objects, recursing into nested
 * data sets. SetObject and SetObjects go through LoadObject. LoadObject works inside Quietly with
 * FSettingObject set: it inserts or appends a row, copies the object into it, posts it and then
 * loads the nested lists through LoadList. GetObject goes the other way through ToObject and
 * FillNestedLists. While FSettingObject is set, the event overrides skip new-row defaults, lookups
 * and modify notices, so only rows the user edits get them. The increment controller is raised to
 * the largest Id loaded.
 */
#include "Nx.ObjectDataSet.h"

#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Helpers.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.RttiUtils.h"

#include <algorithm>

namespace {

bool IsEditing(const TClientDataSet& ADataSet)
{
    return ADataSet.State() == dsEdit || ADataSet.State() == dsInsert;
}

// Runs AWork with the data set's control updates off, and, unless cloning,
// its change log off too; both come back however AWork ends.
template <typename TWork> void Quietly(TClientDataSet& ADataSet, bool AIsCloning, TWork AWork)
{
    // The previous LogChanges state is captured first, so each nested Quietly call restores
    // exactly its own state.
    const bool logChanges = ADataSet.LogChanges();
    ADataSet.DisableControls();
    if (!AIsCloning)
        ADataSet.SetLogChanges(false);
    const auto restore = [&] {
        if (!AIsCloning)
            ADataSet.SetLogChanges(logChanges);
        ADataSet.EnableControls();
    };
    try {
        AWork();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace

void TIncrementController::RefreshCurrent()
{
    const TField* field = FDataSet.FindField(FieldName());
    if (!field || !FDataSet.Active())
        return;
    // The counter only rises. Worked example: a stored value of 7 and a row Id of 3 keep 7; a row
    // Id of 12 raises it to 12.
    FValue = std::max(FValue, field->AsInteger());
}

TObjectDataSet::TObjectDataSet(QObject* AParent)
    : TClientDataSet(AParent),
      FLookupController(std::make_unique<TLookupController>(*this, FLookupInfo, false)),
      FIncrementController(std::make_unique<TIncrementController>(*this))
{}

TObjectDataSet::~TObjectDataSet() = default;

std::unique_ptr<TClientDataSet> TObjectDataSet::CreateNestedDataSet()
{
    // Nested data sets are created as object data sets, so NestedObjectDataSets and
    // NestedObjectDataSet find them.
    return std::make_unique<TObjectDataSet>();
}

TObjectDataSet* TObjectDataSet::NestedObjectDataSet(const QString& AFieldName) const
{
    auto* field = dynamic_cast<TDataSetField*>(FindField(AFieldName));
    // Returns null when the field is missing, is not a data set field, or holds a data set of
    // another kind.
    return field ? qobject_cast<TObjectDataSet*>(&field->NestedDataSet()) : nullptr;
}

std::vector<TObjectDataSet*> TObjectDataSet::NestedObjectDataSets() const
{
    std::vector<TObjectDataSet*> result;
    for (TClientDataSet* nested : NestedDataSets())
        if (auto* objectDataSet = qobject_cast<TObjectDataSet*>(nested))
            result.push_back(objectDataSet);
    return result;
}

// --- objects to rows ------------------------------------------------------------

void TObjectDataSet::SetObject(const QObject* AObject, bool AIsCloning)
{
    LoadObject(AObject, AIsCloning, false);
}

// Loads the items of a list in its order: without an index, each row goes
// after the one loaded before it (a plain insert would put it before).
template <typename TLoad> void TObjectDataSet::LoadList(int ACount, TLoad ALoad)
{
    // Worked example with three items and no index: item 0 is inserted at the current row. For
    // item 1, Next reaches Eof, so it is appended after item 0, and the same happens for item 2.
    // With an index, the position does not matter and each row is inserted.
    const bool indexed = !Trim(IndexFieldNames()).isEmpty();
    for (int i = 0; i < ACount; ++i) {
        bool append = false;
        if (i > 0 && !indexed) {
            Next();
            append = Eof();
        }
        ALoad(i, append);
    }
}

void TObjectDataSet::LoadObject(const QObject* AObject, bool AIsCloning, bool AAppend)
{
    // Whatever the load does, the flag, the counter, the change log and the
    // control updates are restored, and the end of the load is told.
    const auto finish = [&] {
        FSettingObject = false;
        FIncrementController->RefreshCurrent();
    };
    try {
        Quietly(*this, AIsCloning, [&] {
            FSettingObject = true;
            // A null object, or one of another class, adds no row; the finish steps and
            // DoAfterSetObject still run.
            if (!AObject ||
                !IsSameText(QString::fromLatin1(AObject->metaObject()->className()), FObjectClass))
                return;
            QStringList ignored;
            // When cloning, Id, Slug and the non-clonable fields are not copied.
            if (AIsCloning)
                ignored << FNonClonableFields << TModelConsts::IdFieldName()
                        << TModelConsts::SlugFieldName();
            // A row still being edited is posted before the new row starts.
            if (IsEditing(*this))
                Post();
            if (AAppend)
                Append();
            else
                Insert();
            CopyObjectToRecord(*this, *AObject, ignored);
            if (FOnSetObject)
                FOnSetObject(*this);
            // A clone's top-level row stays pending for the caller.
            if (!AIsCloning || DataSetField())
                Post();
            // Nested rows load after the parent row is posted, or after it is filled when it stays
            // pending as a top-level clone.
            LoadNested(*AObject, AIsCloning);
        });
    } catch (...) {
        finish();
        // DoAfterSetObject is called even when the load fails, before the exception goes on.
        DoAfterSetObject();
        throw;
    }
    finish();
    DoAfterSetObject();
}

void TObjectDataSet::LoadNested(const QObject& AObject, bool AIsCloning)
{
    for (TObjectDataSet* nested : NestedObjectDataSets()) {
        // Each nested data set takes the list property named by its own ObjectClass. If the object
        // has no such list, the nested data set is left as it was.
        const TObjectListBase* list =
            TRttiUtils::GetObjectListPropertyFromObject(&AObject, Trim(nested->ObjectClass()));
        if (!list)
            continue;
        Quietly(*nested, AIsCloning, [&] {
            const int count = list->Count();
            nested->LoadList(count, [&](int AIndex, bool AAppend) {
                nested->LoadObject(list->ItemAt(AIndex), AIsCloning, AAppend);
                // Progress reports the total and the number done so far: three items give (3,1),
                // (3,2), (3,3).
                if (FOnSetObjectProgess)
                    FOnSetObjectProgess(count, AIndex + 1);
            });
            // After loading, each nested data set is left on its first row.
            nested->First();
        });
    }
}

void TObjectDataSet::SetObjects(const TObjectListBase& AObjects)
{
    // Top-level rows are loaded without cloning, so each one is posted.
    LoadList(AObjects.Count(), [&](int AIndex, bool AAppend) {
        LoadObject(AObjects.ItemAt(AIndex), false, AAppend);
    });
}

// --- rows to objects ------------------------------------------------------------

std::unique_ptr<QObject> TObjectDataSet::GetObject()
{
    if (!HasRecords(*this) || FObjectClass.isEmpty())
        return nullptr;
    // Returns nullptr when there are no rows, no class name, or no registered class by that name.
    const QMetaObject* objectClass = TModel::FindClass(Trim(FObjectClass));
    if (!objectClass)
        return nullptr;
    std::unique_ptr<QObject> object = ToObject(*this, objectClass);
    FillNestedLists(*object);
    return object;
}

// Each row of a nested data set becomes an item of the object's list for its
// class, with its own lists in turn.
void TObjectDataSet::FillNestedLists(QObject& AObject)
{
    for (TObjectDataSet* nested : NestedObjectDataSets()) {
        TObjectListBase* list =
            TRttiUtils::GetObjectListPropertyFromObject(&AObject, Trim(nested->ObjectClass()));
        // A nested data set whose class is not registered adds no items.
        if (!list || !TModel::FindClass(Trim(nested->ObjectClass())))
            continue;
        nested->DisableControls();
        try {
            // Every nested row becomes one new list item, and its own nested rows fill that item
            // in turn. The nested data set ends on its first row.
            for (nested->First(); !nested->Eof(); nested->Next()) {
                QObject* item = list->AddNew();
                CopyRecordToObject(*nested, *item);
                nested->FillNestedLists(*item);
            }
            nested->First();
        } catch (...) {
            nested->EnableControls();
            throw;
        }
        nested->EnableControls();
    }
}

// --- nested data sets -----------------------------------------------------------

void TObjectDataSet::NestedMergeChangeLog()
{
    MergeChangeLogWithNested(*this);
}

void TObjectDataSet::NestedEnableControls()
{
    EnableControlsWithNested(*this);
}

void TObjectDataSet::NestedDisableControls()
{
    DisableControlsWithNested(*this);
}

void TObjectDataSet::EmptyDataSet()
{
    TClientDataSet::EmptyDataSet();
    // The increment controller is reset together with the rows.
    FIncrementController->Reset();
}

// --- events ---------------------------------------------------------------------

// New rows get their defaults; loaded rows keep the values they came with.
void TObjectDataSet::DoAfterInsert()
{
    TClientDataSet::DoAfterInsert();
    // Rows loaded from objects keep their own Id and Slug and get no master value or new-value
    // hook.
    if (FSettingObject)
        return;
    if (TField* slug = FindField(TModelConsts::SlugFieldName()))
        slug->SetAsString(NewGuidString(true));
    // The new Id comes from the increment controller when incrementing is enabled, otherwise it is
    // 1.
    if (TField* id = FindField(TModelConsts::IdFieldName()))
        id->SetAsInteger(FIncrementEnabled ? FIncrementController->Generate() : 1);
    SetMasterFieldValue();
    DoDefineNewValues();
}

void TObjectDataSet::SetMasterFieldValue()
{
    // Only a nested data set with a master field name is filled; a top-level one is left alone.
    if (!DataSetField() || FMasterField.isEmpty())
        return;
    TField* field = FindField(FMasterField);
    if (!field)
        throw Exception(Format(QStringLiteral("Master field \"%s\" not exists on \"%s\"."),
                               FMasterField, objectName()));
    const TField* masterId = DataSetField()->DataSet().FindField(TModelConsts::IdFieldName());
    if (!masterId)
        throw Exception(Format(QStringLiteral("Field \"%s\" not exists on \"%s\"."),
                               TModelConsts::IdFieldName(), objectName()));
    // The nested row receives the Id of the master's current row.
    field->SetValue(masterId->Value());
}

// A master row goes with its nested rows; the outermost master is then being
// edited, as a change below it is a change of its row.
void TObjectDataSet::DoBeforeDelete()
{
    TClientDataSet::DoBeforeDelete();
    for (TClientDataSet* nested : NestedDataSets()) {
        nested->DisableControls();
        try {
            // Deleting continues while rows remain or an edit or insert is pending, so a pending
            // new nested row is removed too.
            while (!nested->IsEmpty() || IsEditing(*nested))
                nested->Delete();
        } catch (...) {
            nested->EnableControls();
            throw;
        }
        nested->EnableControls();
    }
    // Worked example: deleting a row two levels down follows two DataSetField links to the top
    // data set and puts it in Edit if it was browsing.
    TClientDataSet* outermost = this;
    while (outermost->DataSetField())
        outermost = &outermost->DataSetField()->DataSet();
    if (!IsEditing(*outermost))
        outermost->Edit();
}

void TObjectDataSet::DoAfterPost()
{
    TClientDataSet::DoAfterPost();
    // Modify notices fire only for posts and deletes the user makes, not for rows loaded from
    // objects.
    if (!FSettingObject)
        DoModifyRecord();
}

void TObjectDataSet::DoAfterDelete()
{
    TClientDataSet::DoAfterDelete();
    if (!FSettingObject)
        DoModifyRecord();
}

void TObjectDataSet::DoFieldChange(TField& AField)
{
    TClientDataSet::DoFieldChange(AField);
    if (FSettingObject)
        return;
    // The lookup runs before the field-change hook, so the hook sees the values the lookup copied
    // in.
    if (FLookupEnabled)
        FLookupController->Execute(AField);
    DoFieldValueChange(&AField);
}

// Back to browsing (a post, a cancel, opening): the values a lookup remembered
// belong to the edit that ended.
void TObjectDataSet::DoStateChange()
{
    TClientDataSet::DoStateChange();
    // Entering browse during a load keeps the history; any other return to browse clears it.
    if (!FSettingObject && State() == dsBrowse)
        FLookupController->ResetHistory();
}

void TObjectDataSet::DoModifyRecord()
{
    if (FOnModifyRecord)
        FOnModifyRecord(*this);
}

void TObjectDataSet::DoDefineNewValues()
{
    if (FOnDefineNewValues)
        FOnDefineNewValues(*this);
}

void TObjectDataSet::DoFieldValueChange(TField* AField)
{
    // Changes made while loading objects never reach the hook.
    if (AField && !FSettingObject && FOnFieldValueChange)
        FOnFieldValueChange(*AField);
}

void TObjectDataSet::DoAfterSetObject()
{
    if (FOnAfterSetObject)
        FOnAfterSetObject(*this);
}
