/*
 * Implements the lookup definitions, the per-field value history and the two queries and requests.
 * Both queries start from NewLookupQuery, which excludes inactive records, adds an equal criterion
 * for each filled field of the given pairs and then calls the screen's hook. The key query then
 * sorts by Id. The result query adds a contains criterion on the changed field's property and
 * sorts on it. SortUnlessSorted adds these sorts only when the hook set none. The requests only
 * forward a finished query to the main DTO controller, so they read nothing from the data set.
 */
#include "Nx.Lookup.h"

#include "domain/controller/Controller.MainDto.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Functions.h"

namespace {

// Inactive records are never offered. Each pair whose field holds a value
// adds an equal criterion on its remote property; then the screen's hook.
std::shared_ptr<IQuerying> NewLookupQuery(const TLookupInfoItem& ALookupInfo,
                                          const TLookupInfoMappingCollection& APairs,
                                          const TClientDataSet& ADataSet)
{
    const std::shared_ptr<IQuerying> querying = TQuerying::New();
    IQueryingCondition& condition = *querying->GetCondition();
    condition.AddEqualCriteria(TModelConsts::InactiveFieldName(), false);
    for (const TLookupInfoMappingItem& pair : APairs) {
        const TField* field = ADataSet.FindField(pair.LocalFieldName);
        // A pair whose local field is missing or blank adds no criterion. Worked example: with key
        // pairs Code and Branch where Branch is empty, only Inactive and Code restrict the query.
        if (field && LookupFieldHasValue(*field))
            condition.AddEqualCriteria(pair.RemoteFieldName, field->Value());
    }
    // The hook runs last, so it sees the standard criteria and can add to them.
    if (ALookupInfo.OnBuildRequestParams)
        ALookupInfo.OnBuildRequestParams(*querying);
    return querying;
}

void SortUnlessSorted(IQuerying& AQuerying, const QString& AField)
{
    IQueryingSort& sort = *AQuerying.GetSort();
    // The default sort is added only when the hook added none, so a sort set by the screen is kept
    // as it is.
    if (sort.GetItems().isEmpty())
        sort.AddItem(AField, TQueryingSortEnum::Asc);
}

} // namespace

bool LookupFieldHasValue(const TField& AField)
{
    // A field holding only spaces counts as having no value, the same as null.
    return !AField.IsNull() && !Trim(AField.AsString()).isEmpty();
}

QString TLookupInfoMappingItem::DisplayName() const
{
    if (LocalFieldName.isEmpty() || RemoteFieldName.isEmpty())
        return QStringLiteral("Invalid lookup map");
    return LocalFieldName + QStringLiteral(" - ") + RemoteFieldName;
}

TLookupInfoMappingItem& TLookupInfoMappingCollection::Add(const QString& ALocalFieldName,
                                                          const QString& ARemoteFieldName)
{
    FItems.append({ALocalFieldName, ARemoteFieldName});
    return FItems.last();
}

bool TLookupInfoMappingCollection::HasLocalFieldName(const QString& AFieldName) const
{
    for (const TLookupInfoMappingItem& item : FItems)
        if (IsSameText(item.LocalFieldName, AFieldName))
            return true;
    return false;
}

QString TLookupInfoItem::DisplayName() const
{
    return Trim(ObjectClass).isEmpty() ? QStringLiteral("Unknown lookup class") : ObjectClass;
}

TLookupInfoCollection::TLookupInfoCollection(const TLookupInfoCollection& AOther)
{
    *this = AOther;
}

TLookupInfoCollection& TLookupInfoCollection::operator=(const TLookupInfoCollection& AOther)
{
    if (this == &AOther)
        return *this;
    // The copies are built in a new vector before FItems is replaced, so a copy that throws part
    // way leaves this collection as it was.
    std::vector<std::unique_ptr<TLookupInfoItem>> items;
    for (const auto& item : AOther.FItems)
        items.push_back(std::make_unique<TLookupInfoItem>(*item));
    FItems = std::move(items);
    return *this;
}

TLookupInfoItem& TLookupInfoCollection::Add()
{
    // Items are held by unique_ptr, so references handed out stay valid when the vector grows.
    FItems.push_back(std::make_unique<TLookupInfoItem>());
    return *FItems.back();
}

QVariant TLookupValuesHistory::GetLastValue(const TField& AChangedField) const
{
    const auto it = FValues.constFind(AChangedField.FullName());
    // For a field the history has never stored, the field's old value serves as the last accepted
    // value.
    return it != FValues.constEnd() ? *it : AChangedField.OldValue();
}

void TLookupValuesHistory::SetLastValue(const TField& AChangedField)
{
    // The key is the field's full name, so fields with the same name in different nested data sets
    // keep separate entries.
    FValues.insert(AChangedField.FullName(), AChangedField.Value());
}

void TLookupValuesHistory::Reset()
{
    FValues.clear();
}

std::shared_ptr<IQuerying>
TLookupFieldRequest::KeyFieldNamesQuery(const TLookupInfoItem& ALookupInfo,
                                        const TField& AChangedField)
{
    const std::shared_ptr<IQuerying> querying =
        NewLookupQuery(ALookupInfo, ALookupInfo.KeyFieldNames, AChangedField.DataSet());
    // The key query uses the key pairs; the result query below uses the relationship pairs
    // instead.
    SortUnlessSorted(*querying, TModelConsts::IdFieldName());
    return querying;
}

std::shared_ptr<IQuerying>
TLookupFieldRequest::ResultFieldNamesQuery(const TLookupInfoItem& ALookupInfo,
                                           const TField& AChangedField)
{
    const std::shared_ptr<IQuerying> querying =
        NewLookupQuery(ALookupInfo, ALookupInfo.RelationshipFieldNames, AChangedField.DataSet());
    QString remoteField;
    // The result pair is matched on the changed field's full name, compared ignoring case.
    for (const TLookupInfoMappingItem& pair : ALookupInfo.ResultFieldNames) {
        if (IsSameText(pair.LocalFieldName, AChangedField.FullName())) {
            remoteField = pair.RemoteFieldName;
            break;
        }
    }
    // A value of "*", even with spaces around it, adds no contains criterion, so only the
    // relationship pairs and Inactive restrict the query.
    if (Trim(AChangedField.AsString()) != u"*")
        querying->GetCondition()->AddContainsCriteria(remoteField, AChangedField.Value());
    // Candidates are sorted on the property being searched unless the hook chose a sort.
    SortUnlessSorted(*querying, remoteField);
    return querying;
}

std::unique_ptr<TMainDto>
TLookupFieldRequest::GetObjectByKeyFieldNames(const QMetaObject* AObjectType,
                                              const IQuerying& AQuerying)
{
    return TMainDtoController::Select(AObjectType, AQuerying);
}

std::unique_ptr<TObjectList<TMainDto>>
TLookupFieldRequest::GetObjectByResultFieldNames(const QMetaObject* AObjectType,
                                                 const IQuerying& AQuerying)
{
    return TMainDtoController::SelectAll(AObjectType, AQuerying);
}
