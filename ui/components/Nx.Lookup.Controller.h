#pragma once

#include "Nx.Lookup.h"

class QObject;

// Carries out the lookups of one data set. Its data set calls Execute whenever
// a field of the current row changes: when the field belongs to a lookup, the
// related record is fetched and copied into the row, the row's lookup fields
// are cleared when the value was erased or nothing matched, a search form is
// offered when several records match, and dependent lookups are kept
// consistent. Main thread only; the server request runs on a worker while the
// main thread waits for it, so the user cannot change the row meanwhile.
class TLookupController final
{
public:
    // A controller made for related lookups leaves dependent lookups alone.
    TLookupController(TClientDataSet& ADataSet, TLookupInfoCollection& ALookupFields,
                      bool AExecutingRelatedLookups = false);
    TLookupController(const TLookupController&) = delete;
    TLookupController& operator=(const TLookupController&) = delete;

    // Nothing while a lookup of this controller runs (so the changes a lookup
    // makes start no other), or unless the data set is editing or inserting.
    void Execute(TField& AChangedField);
    void ResetHistory() { FValuesHistory.Reset(); }
    const TLookupValuesHistory& ValuesHistory() const { return FValuesHistory; }

private:
    TLookupInfoItem* FindLookupInfo(const TField& AChangedField) const;
    void CheckLookupInfo(TLookupInfoItem& ALookupInfo) const;
    void RequestLookupValuesByKeyField(const TLookupInfoItem& ALookupInfo, TField& AChangedField);
    void RequestLookupValuesByResultField(const TLookupInfoItem& ALookupInfo,
                                          TField& AChangedField);
    void SetLookupValues(const TLookupInfoItem& ALookupInfo, const QObject& AObject);
    void ClearLookupValues(const TLookupInfoItem& ALookupInfo);
    void SelectLookupValue(const TLookupInfoItem& ALookupInfo, TField& AChangedField,
                           const TObjectListBase& AObjectList);
    void ClearRelatedLookups(const TLookupInfoMappingCollection& APairs);
    void ExecuteRelatedLookups(const TLookupInfoMappingCollection& APairs);
    void SetAndRemember(TField& AField, const QVariant& AValue);

    TClientDataSet& FDataSet;
    TLookupInfoCollection& FLookupFields;
    TLookupValuesHistory FValuesHistory;
    bool FExecutingLookup = false;
    bool FExecutingThreadRequest = false;
    bool FExecutingRelatedLookups;
};
