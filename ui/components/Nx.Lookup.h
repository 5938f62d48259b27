#pragma once

// Lookups tie fields of a screen's data set to a stored record type on the
// server: a key typed into a field, or part of a descriptive value, fetches
// the matching record from the generic object resource, and its properties
// are copied into other fields of the row. This module holds the definitions
// a data set carries, the history of the last value each field had, and the
// two requests that fetch candidates. The lookup controller drives them.

#include "framework/Nx.Model.h"
#include "framework/Nx.ObjectList.h"
#include "framework/Nx.Querying.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;
class TField;

// Whether a field holds something a lookup can search for: not null, and not
// blank once trimmed.
bool LookupFieldHasValue(const TField& AField);

// One pair of names: a field of the screen's data set and the matching
// property (JSON member) of the server's transfer object.
struct TLookupInfoMappingItem
{
    QString LocalFieldName;
    QString RemoteFieldName;

    // "Local - Remote", or "Invalid lookup map" when a side is empty.
    QString DisplayName() const;
};

// The pairs of one role (key, relationship or result) of a lookup, in order.
class TLookupInfoMappingCollection final
{
public:
    TLookupInfoMappingItem& Add(const QString& ALocalFieldName, const QString& ARemoteFieldName);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TLookupInfoMappingItem& GetItem(int AIndex) const { return FItems.at(AIndex); }
    void SetItem(int AIndex, const TLookupInfoMappingItem& AItem) { FItems[AIndex] = AItem; }
    void Clear() { FItems.clear(); }
    // Whether a pair's local field is AFieldName (names compared as IsSameText does).
    bool HasLocalFieldName(const QString& AFieldName) const;

    QList<TLookupInfoMappingItem>::const_iterator begin() const { return FItems.begin(); }
    QList<TLookupInfoMappingItem>::const_iterator end() const { return FItems.end(); }

private:
    QList<TLookupInfoMappingItem> FItems;
};

// Called with every query built for a lookup, after the standard criteria, so
// that the screen can add criteria or a sort of its own (a sort set here
// replaces the default one). Runs on the main thread.
using TOnBuildRequestParams = std::function<void(IQuerying& ACustomQuerying)>;

// One lookup: which record type, which fields identify it (key pairs), which
// restrict a search (relationship pairs) and which receive its values (result
// pairs; a change in one of them searches on its property).
class TLookupInfoItem final
{
public:
    // Registered name of the record type; also names its resource.
    QString ObjectClass;
    // The class itself, resolved from ObjectClass by the lookup controller on
    // first use; none until then.
    const QMetaObject* ObjectType = nullptr;
    TLookupInfoMappingCollection KeyFieldNames;
    TLookupInfoMappingCollection RelationshipFieldNames;
    TLookupInfoMappingCollection ResultFieldNames;
    // Registered name of the form that lets the user choose among candidates.
    QString SearchFormClassName;
    TOnBuildRequestParams OnBuildRequestParams;

    // ObjectClass, or "Unknown lookup class" when it is blank.
    QString DisplayName() const;
};

// The lookups of one data set, in order. Items stay where they are while the
// collection lives, so controllers and forms may hold on to them.
class TLookupInfoCollection final
{
public:
    TLookupInfoCollection() = default;
    // Copies the items.
    TLookupInfoCollection(const TLookupInfoCollection& AOther);
    TLookupInfoCollection& operator=(const TLookupInfoCollection& AOther);

    TLookupInfoItem& Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TLookupInfoItem& GetItem(int AIndex) const { return *FItems.at(static_cast<size_t>(AIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TLookupInfoItem>> FItems;
};

// The last value each field had when a lookup accepted it, by the field's
// full name. Main thread only.
class TLookupValuesHistory final
{
public:
    // The stored value; when none is stored, the field's value before the
    // current edit.
    QVariant GetLastValue(const TField& AChangedField) const;
    // Stores the field's current value, adding or replacing.
    void SetLastValue(const TField& AChangedField);
    void Reset();
    bool IsEmpty() const { return FValues.isEmpty(); }

private:
    QHash<QString, QVariant> FValues;
};

// The two requests of a lookup. The queries are read from the changed field's
// row on the main thread (data sets belong to it); the requests only send a
// query built there, so they may run on a worker. Failures of the request and
// of reading the answer reach the caller.
class TLookupFieldRequest final
{
public:
    TLookupFieldRequest() = delete;

    // Active records whose key properties equal the key fields of the changed
    // field's row; sorted by Id unless the screen's hook set a sort.
    static std::shared_ptr<IQuerying> KeyFieldNamesQuery(const TLookupInfoItem& ALookupInfo,
                                                         const TField& AChangedField);
    // Active records whose filter properties equal the relationship fields and
    // whose result property contains the changed field's value ("*": any);
    // sorted by that property unless the screen's hook set a sort.
    static std::shared_ptr<IQuerying> ResultFieldNamesQuery(const TLookupInfoItem& ALookupInfo,
                                                            const TField& AChangedField);

    // The first record the key query selects, as a new object; none when
    // there is none.
    static std::unique_ptr<TMainDto> GetObjectByKeyFieldNames(const QMetaObject* AObjectType,
                                                              const IQuerying& AQuerying);
    // Every record the result query selects.
    static std::unique_ptr<TObjectList<TMainDto>>
    GetObjectByResultFieldNames(const QMetaObject* AObjectType, const IQuerying& AQuerying);
};
