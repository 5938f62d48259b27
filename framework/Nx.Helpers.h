#pragma once

// Rows and objects meet here: a data-set row becomes a transfer object and an
// object becomes a row by matching field names to property names (letter case
// ignored). Typed empty values stand for nulls: 0, 0.0, False, a blank text, an
// empty date and an empty stream are stored as null fields, and a null field is
// read back as that value; enumerations are stored by their value names.
// Ignore lists hold names compared as IsSameText does.
//
// Values travel as QVariant (an invalid one is no value at all); streams are
// QByteArray. Data sets belong to the main thread; the value and field-type
// functions hold no state.

#include "Nx.ClientDataSet.h"
#include "Nx.Exception.h"
#include "Nx.FieldTypes.h"
#include "Nx.ObjectList.h"
#include "Nx.Types.h"

#include <QByteArray>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

// A value that cannot become the type asked for (a date out of range).
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// --- values ---------------------------------------------------------------------

// The value's text: Booleans as "True"/"False", enumerations by value name, numbers
// in decimal, dates day first; "(empty)" for no value.
QString AsText(const QVariant& AValue);
// Numbers and date-times as a number; anything else raises EInvalidCast.
double AsFloat(const QVariant& AValue);
// AsFloat as a date-time; outside the years 1 to 9999 raises EConvertError.
TDateTime AsDateTime(const QVariant& AValue);
// The stream the value holds; none for no value; EInvalidCast when it holds no stream.
std::optional<QByteArray> AsStream(const QVariant& AValue);
bool TextAsBoolean(const QVariant& AValue);
// Whether the value is the typed empty value of the field type's group, so that
// the field stores it as null. No value at all counts as empty for every type.
bool IsEmptyFor(const QVariant& AValue, TFieldType AFieldType);

// --- field types ----------------------------------------------------------------

bool IsStringType(TFieldType AType);
bool IsIntegerType(TFieldType AType);
bool IsFloatType(TFieldType AType);
bool IsDateType(TFieldType AType);
bool IsBooleanType(TFieldType AType);
bool IsBlobType(TFieldType AType);
// The field type through which a row fills a property of that type: ftBlob for
// streams and objects, ftInteger, ftDateTime (TDateTime, TTime), ftFloat (TDate
// and other numbers), ftBoolean, ftUnknown for enumerations, else ftString.
TFieldType ToFieldType(QMetaType APropertyType);

// --- fields ---------------------------------------------------------------------

// A numeric field is True when it holds 1; any other field reads as a Boolean.
bool AsBooleanValue(const TField& AField);
// Replaces the content with the named resource; EResNotFound when it is missing.
void LoadFromResource(TBlobField& AField, const QString& AResourceName);
void LoadFromResource(QByteArray& AStream, const QString& AResourceName);

// --- data sets ------------------------------------------------------------------

// Fills fields the object does not have; runs after the object's values are in
// the row and before it is posted.
using TDataSetProc = std::function<void(TClientDataSet& ADataSet)>;

// False for no data set, a closed one or one without rows.
bool HasRecords(const TClientDataSet* ADataSet);
inline bool HasRecords(const TClientDataSet& ADataSet)
{
    return HasRecords(&ADataSet);
}
bool FieldExists(const TClientDataSet& ADataSet, const QString& AFieldName);
bool TryFindField(const TClientDataSet& ADataSet, const QString& AFieldName, TField*& AField);

// Nothing when the source has no rows; otherwise edits the current row (AEdit) or
// inserts one, copies the data fields of the same names from the source's current
// row and posts.
void CopyRecordFrom(TClientDataSet& ADataSet, const TClientDataSet& ASource, bool AEdit);

// A new object of the class (created through its invokable default constructor)
// filled from the current row; none, and no object created, when there are no rows.
std::unique_ptr<QObject> ToObject(const TClientDataSet& ADataSet, const QMetaObject* AClass,
                                  const QStringList& AIgnoredProps = {});
template <typename T>
std::unique_ptr<T> ToObject(const TClientDataSet& ADataSet, const QStringList& AIgnoredProps = {});

// Writes the current row into the writable properties that have a field of their
// name: blob fields fill streams, data-set fields are skipped, null fields give the
// typed empty values. Conversion errors reach the caller; properties written before
// keep their new values.
void CopyRecordToObject(const TClientDataSet& ADataSet, QObject& AObject,
                        const QStringList& AIgnoredProps = {});

// Writes the object's properties into the fields of their names in the row being
// edited or inserted. Read-only, calculated and data-set fields and fields the
// object has no property for keep their values. A failure raises "Error on copying
// property of ..."; the fields written before stay written.
void CopyObjectToRecord(TClientDataSet& ADataSet, const QObject& AObject,
                        const QStringList& AIgnoredFields = {});

// Posts a pending row, inserts a new row at the current position, copies the object
// into it, runs the callback and posts when asked (otherwise the row stays pending).
void InsertObject(TClientDataSet& ADataSet, const QObject& AObject,
                  const QStringList& AIgnoredFields = {}, bool APost = true,
                  const TDataSetProc& ACallback = {});
// As InsertObject over the current row, which is edited unless a row is pending
// already (on an empty data set editing starts a new row).
void EditObject(TClientDataSet& ADataSet, const QObject& AObject,
                const QStringList& AIgnoredFields = {}, bool APost = true,
                const TDataSetProc& ACallback = {});

// Inserts and posts one row per item. An index orders the rows; without one they
// keep the list's order, as one block at the current position.
void InsertObjects(TClientDataSet& ADataSet, const TObjectListBase& AList,
                   const QStringList& AIgnoredFields = {}, const TDataSetProc& ACallback = {});
template <typename T>
void InsertObjects(TClientDataSet& ADataSet, const TObjectList<T>& AList,
                   const QStringList& AIgnoredFields = {}, const TDataSetProc& ACallback = {})
{
    InsertObjects(ADataSet, static_cast<const TObjectListBase&>(AList), AIgnoredFields, ACallback);
}

// A list of pictured rows (cards): InsertObjects with the controls disabled,
// the first row current afterwards; a row whose APictureField the list left
// empty gets the picture of AEmptyPictureResource.
void InsertPicturedObjects(TClientDataSet& ADataSet, const TObjectListBase& AList,
                           const QString& APictureField, const QString& AEmptyPictureResource);

// Each of these treats the nested data sets first, depth first in field order,
// then the data set itself.
void MergeChangeLogWithNested(TClientDataSet& ADataSet);
void EnableControlsWithNested(TClientDataSet& ADataSet);
void DisableControlsWithNested(TClientDataSet& ADataSet);

template <typename T>
std::unique_ptr<T> ToObject(const TClientDataSet& ADataSet, const QStringList& AIgnoredProps)
{
    if (!HasRecords(ADataSet))
        return nullptr;
    auto result = std::make_unique<T>();
    CopyRecordToObject(ADataSet, *result, AIgnoredProps);
    return result;
}
