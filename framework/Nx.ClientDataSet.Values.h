#pragma once

#include "Nx.Exception.h"
#include "Nx.FieldTypes.h"

#include <QString>
#include <QVariant>

// How the data set keeps field values and converts between them. A stored value
// is null (an invalid QVariant) or of the one type its field's storage holds.

// Misuse of a data set (unknown field, wrong state) and values a field cannot take.
class EDataSetException : public Exception
{
public:
    using Exception::Exception;
};

// A field value that stands for no value (null).
inline bool IsNullValue(const QVariant& AValue)
{
    return !AValue.isValid() || AValue.metaType() == QMetaType::fromType<std::nullptr_t>();
}

// A value of one of the integer types.
bool IsIntegerValue(const QVariant& AValue);

// A date (ftDate), time (ftTime) or date-time as the terminal's users write
// them, day first; a date-time shows its time only when it has one.
QString DateTimeFieldText(TFieldType AType, double AValue);

// How a field type keeps its values.
enum class TStorage
{
    Text,
    Integer,
    LargeInt,
    Float,
    DateTime,
    Boolean,
    Bytes,
    Variant,
    None
};

TStorage StorageOf(TFieldType AType);
// The storage a loose value would have: for variant fields and for conversions.
TStorage StorageOfValue(const QVariant& AValue);
// The storage of a field type, or of the value itself in a variant field.
TStorage EffectiveStorage(TFieldType AType, const QVariant& AValue);

// A stored value read as another kind; null reads as the kind's empty value.
// Throws when the value cannot be read so.
qint64 ReadLargeInt(TFieldType AType, const QVariant& AValue, const QString& AFieldName);
double ReadFloat(TFieldType AType, const QVariant& AValue, const QString& AFieldName);
bool ReadBoolean(TFieldType AType, const QVariant& AValue, const QString& AFieldName);
double ReadDateTime(TFieldType AType, const QVariant& AValue, const QString& AFieldName);

// Order of two stored values of a field: nulls first.
int CompareStored(TFieldType AType, const QVariant& A, const QVariant& B);

// The text of a stored value of the given type.
QString ValueToText(TFieldType ADataType, const QVariant& AValue);

// A value converted to what a field of the given type stores; throws when it cannot be.
QVariant Convert(TFieldType ADataType, int ASize, const QVariant& AValue,
                 const QString& AFieldName);
