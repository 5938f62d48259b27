/*
 * Fills the lookup fields of a client dataset row when one of a lookup's key or result fields
 * changes. Execute finds the definition that names the changed field, checks it once, then either
 * clears it or fetches matches from the server in a task, by key or by result fields. One match is
 * copied into the row, several open a search form to choose from, and none clears the lookup.
 * Copying or clearing also clears lookups that depend on the key, and copying refreshes parent
 * lookups through a nested controller. Each value written is recorded, so a cancelled choice can
 * restore the field.
 */
#include "Nx.Lookup.Controller.h"

#include "Nx.Lookup.SearchForm.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.RestClient.h"
#include "framework/Nx.RttiUtils.h"

namespace {

// Holds a flag set for as long as it lives, whichever way the scope is left.
class TFlagScope final
{
public:
    // Sets the flag to false on exit, not back to its earlier value. Each use below starts from a
    // flag that Execute has just checked is false.
    explicit TFlagScope(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};

// The server's answer that no record matched.
bool IsNotFound(const ERestClientRequestException& AException)
{
    // Compares the HTTP status only. The message text plays no part.
    return AException.RestMessage().HttpStatus() == TRestConsts::NotFoundHttpErrorCode();
}

// The local fields of every pair of a lookup, key pairs first, then
// relationship pairs, then result pairs.
QList<const TLookupInfoMappingItem*> AllPairs(const TLookupInfoItem& ALookupInfo)
{
    // Holds pointers into ALookupInfo's own collections, so the list is valid only while that item
    // lives.
    QList<const TLookupInfoMappingItem*> pairs;
    for (const auto* collection : {&ALookupInfo.KeyFieldNames, &ALookupInfo.RelationshipFieldNames,
                                   &ALookupInfo.ResultFieldNames})
        for (const TLookupInfoMappingItem& pair : *collection)
            pairs.append(&pair);
    return pairs;
}

} // namespace

TLookupController::TLookupController(TClientDataSet& ADataSet, TLookupInfoCollection& ALookupFields,
                                     bool AExecutingRelatedLookups)
    : FDataSet(ADataSet), FLookupFields(ALookupFields),
      FExecutingRelatedLookups(AExecutingRelatedLookups)
{}

void TLookupController::Execute(TField& AChangedField)
{
    // Writes made while a lookup or request runs do not start another one.
    if (FExecutingLookup || FExecutingThreadRequest)
        return;
    // Lookups run only on a row being edited or inserted.
    if (FDataSet.State() != dsEdit && FDataSet.State() != dsInsert)
        return;
    // The flag is held across the check, the request and all the writes.
    const TFlagScope executing(FExecutingLookup);
    TLookupInfoItem* lookupInfo = FindLookupInfo(AChangedField);
    if (!lookupInfo)
        return;
    CheckLookupInfo(*lookupInfo);
    // An empty value clears the whole lookup. The key set is tested before the result set, so a
    // field named in both is treated as a key.
    if (!LookupFieldHasValue(AChangedField))
        ClearLookupValues(*lookupInfo);
    else if (lookupInfo->KeyFieldNames.HasLocalFieldName(AChangedField.FullName()))
        RequestLookupValuesByKeyField(*lookupInfo, AChangedField);
    else if (lookupInfo->ResultFieldNames.HasLocalFieldName(AChangedField.FullName()))
        RequestLookupValuesByResultField(*lookupInfo, AChangedField);
}

TLookupInfoItem* TLookupController::FindLookupInfo(const TField& AChangedField) const
{
    // The first definition that names the field, as key or result, is the one used.
    for (int i = 0; i < FLookupFields.Count(); ++i) {
        TLookupInfoItem& lookupInfo = FLookupFields.GetItem(i);
        if (lookupInfo.KeyFieldNames.HasLocalFieldName(AChangedField.FullName()) ||
            lookupInfo.ResultFieldNames.HasLocalFieldName(AChangedField.FullName()))
            return &lookupInfo;
    }
    return nullptr;
}

// Runs on a definition's first use only: once its class is resolved, its
// fields are not checked again.
void TLookupController::CheckLookupInfo(TLookupInfoItem& ALookupInfo) const
{
    // A resolved ObjectType marks the definition as checked.
    if (ALookupInfo.ObjectType)
        return;
    if (Trim(ALookupInfo.ObjectClass).isEmpty())
        throw Exception(QStringLiteral("Lookup error: Object class not defined!"));
    // Lookups read the generic object resource, which serves stored records only.
    const QMetaObject* objectType = TModel::FindClass(ALookupInfo.ObjectClass);
    if (!objectType || !objectType->inherits(&TMainDto::staticMetaObject))
        throw Exception(Format(QStringLiteral("Lookup error: class \"%s\" not found!"),
                               ALookupInfo.ObjectClass));
    ALookupInfo.ObjectType = objectType;
    // Every local field of every pair must exist in the dataset.
    for (const TLookupInfoMappingItem* pair : AllPairs(ALookupInfo))
        if (!FDataSet.FindField(pair->LocalFieldName))
            throw Exception(Format(QStringLiteral("Lookup error: field \"%s\" not exists!"),
                                   pair->LocalFieldName));
}

// The query is read from the row here, on the main thread; the worker only
// sends it. The running flag and the fetched object are released however the
// task ends, also when its success step fails.
void TLookupController::RequestLookupValuesByKeyField(const TLookupInfoItem& ALookupInfo,
                                                      TField& AChangedField)
{
    const std::shared_ptr<IQuerying> querying =
        TLookupFieldRequest::KeyFieldNamesQuery(ALookupInfo, AChangedField);
    const QMetaObject* objectType = ALookupInfo.ObjectType;
    // A shared holder lets the worker, success and terminate steps see the same result. Resetting
    // it in terminate frees the object.
    const auto found = std::make_shared<std::unique_ptr<TMainDto>>();
    // The flag is held until this method returns.
    const TFlagScope requesting(FExecutingThreadRequest);
    TAsync::New()
        ->SetOnExecute([querying, objectType, found] {
            try {
                *found = TLookupFieldRequest::GetObjectByKeyFieldNames(objectType, *querying);
            } catch (const ERestClientRequestException& E) {
                // A not-found answer leaves *found empty, so the success step clears the lookup.
                // Any other error is rethrown.
                if (!IsNotFound(E))
                    throw;
            }
        })
        .SetOnSuccess([this, &ALookupInfo, found] {
            if (*found)
                SetLookupValues(ALookupInfo, **found);
            else
                ClearLookupValues(ALookupInfo);
        })
        .SetOnTerminate([found](bool) { found->reset(); })
        .SetWaitFor(true)
        .Execute();
}

void TLookupController::RequestLookupValuesByResultField(const TLookupInfoItem& ALookupInfo,
                                                         TField& AChangedField)
{
    const std::shared_ptr<IQuerying> querying =
        TLookupFieldRequest::ResultFieldNamesQuery(ALookupInfo, AChangedField);
    const QMetaObject* objectType = ALookupInfo.ObjectType;
    const auto found = std::make_shared<std::unique_ptr<TObjectList<TMainDto>>>();
    const TFlagScope requesting(FExecutingThreadRequest);
    TAsync::New()
        ->SetOnExecute([querying, objectType, found] {
            try {
                *found = TLookupFieldRequest::GetObjectByResultFieldNames(objectType, *querying);
            } catch (const ERestClientRequestException& E) {
                if (!IsNotFound(E))
                    throw;
            }
        })
        .SetOnSuccess([this, &ALookupInfo, &AChangedField, found] {
            const TObjectList<TMainDto>* candidates = found->get();
            // Exactly one match is copied, more than one goes to the search form, and none (or a
            // not-found answer) clears.
            if (candidates && candidates->Count() == 1)
                SetLookupValues(ALookupInfo, *candidates->First());
            else if (candidates && candidates->Count() > 1)
                SelectLookupValue(ALookupInfo, AChangedField, *candidates);
            else
                ClearLookupValues(ALookupInfo);
        })
        .SetOnTerminate([found](bool) { found->reset(); })
        .SetWaitFor(true)
        .Execute();
}

void TLookupController::SetAndRemember(TField& AField, const QVariant& AValue)
{
    AField.SetValue(AValue);
    // The history keeps the value just written. SelectLookupValue restores from it after a cancel.
    FValuesHistory.SetLastValue(AField);
}

void TLookupController::SetLookupValues(const TLookupInfoItem& ALookupInfo, const QObject& AObject)
{
    // Writes key, relationship and result fields alike. A failing read or write is rethrown naming
    // the local field and the remote property.
    for (const TLookupInfoMappingItem* pair : AllPairs(ALookupInfo)) {
        try {
            SetAndRemember(FDataSet.FieldByName(pair->LocalFieldName),
                           TRttiUtils::GetPropertyValue(&AObject, pair->RemoteFieldName));
        } catch (const std::exception& E) {
            throw Exception(Format(QStringLiteral("Lookup error: invalid lookup value for field "
                                                  "\"%s\" with property \"%s\". Details: %s - %s"),
                                   pair->LocalFieldName, pair->RemoteFieldName,
                                   ExceptionClassName(E), ExceptionMessage(E)));
        }
    }
    // Children of this key are cleared first. Then parents whose key appears among this lookup's
    // relationship fields are refreshed.
    ClearRelatedLookups(ALookupInfo.KeyFieldNames);
    ExecuteRelatedLookups(ALookupInfo.RelationshipFieldNames);
}

// Relationship fields keep their values: they belong to the parent lookup.
void TLookupController::ClearLookupValues(const TLookupInfoItem& ALookupInfo)
{
    for (const auto* collection : {&ALookupInfo.KeyFieldNames, &ALookupInfo.ResultFieldNames})
        for (const TLookupInfoMappingItem& pair : *collection)
            SetAndRemember(FDataSet.FieldByName(pair.LocalFieldName), QVariant());
    ClearRelatedLookups(ALookupInfo.KeyFieldNames);
}

void TLookupController::SelectLookupValue(const TLookupInfoItem& ALookupInfo, TField& AChangedField,
                                          const TObjectListBase& AObjectList)
{
    // The search form class is found by name in a registry. An unknown name stops the lookup with
    // an exception.
    const TLookupSearchFormFactory factory =
        TLookupSearchForms::Find(ALookupInfo.SearchFormClassName);
    if (!factory)
        throw Exception(Format(QStringLiteral("Lookup error: search form class \"%s\" not found!"),
                               ALookupInfo.SearchFormClassName));
    // The form is gone once it has answered.
    const std::unique_ptr<QObject> form = factory();
    ILookupSearchForm& searchForm =
        TRttiUtils::GetInterfaceFromInstance<ILookupSearchForm>(form.get());
    // Execute returns the chosen object, or null when the user cancels.
    const std::unique_ptr<QObject> chosen = searchForm.SetOriginDataSet(FDataSet)
                                                .SetLookupInfo(ALookupInfo)
                                                .SetObjectList(AObjectList)
                                                .Execute();
    if (chosen)
        SetLookupValues(ALookupInfo, *chosen);
    else
        AChangedField.SetValue(FValuesHistory.GetLastValue(AChangedField));
}

// Erasing or replacing a parent's key erases the children that depend on it,
// and theirs in turn.
void TLookupController::ClearRelatedLookups(const TLookupInfoMappingCollection& APairs)
{
    // A nested controller skips this step, so refreshing a parent does not erase the child just
    // chosen.
    if (FExecutingRelatedLookups)
        return;
    for (int i = 0; i < FLookupFields.Count(); ++i) {
        const TLookupInfoItem& lookupInfo = FLookupFields.GetItem(i);
        for (const TLookupInfoMappingItem& pair : APairs) {
            if (lookupInfo.RelationshipFieldNames.HasLocalFieldName(pair.LocalFieldName)) {
                // One matching pair is enough. Clearing that lookup clears its own dependents
                // through ClearRelatedLookups, down the chain.
                ClearLookupValues(lookupInfo);
                break;
            }
        }
    }
}

// A chosen child carries its copy of the parent's key: the parent lookup is
// refreshed from it by a controller that does not erase the child again.
void TLookupController::ExecuteRelatedLookups(const TLookupInfoMappingCollection& APairs)
{
    for (int i = 0; i < FLookupFields.Count(); ++i) {
        const TLookupInfoItem& lookupInfo = FLookupFields.GetItem(i);
        bool related = false;
        for (const TLookupInfoMappingItem& pair : APairs)
            related = related || lookupInfo.KeyFieldNames.HasLocalFieldName(pair.LocalFieldName);
        if (!related)
            continue;
        // Only the first key field starts the nested lookup. If it is missing or empty, the lookup
        // is skipped.
        TField* keyField = FDataSet.FindField(lookupInfo.KeyFieldNames.GetItem(0).LocalFieldName);
        if (!keyField || !LookupFieldHasValue(*keyField))
            continue;
        // The nested controller has its own flags, so its Execute is not blocked by this
        // controller's running lookup.
        TLookupController relatedLookups(FDataSet, FLookupFields, true);
        relatedLookups.Execute(*keyField);
    }
}
