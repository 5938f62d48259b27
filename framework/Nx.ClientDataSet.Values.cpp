/*
 * Converts field values between what a caller hands in and what a field keeps, reads them back as
 * other kinds, orders them and turns them into text. StorageOf maps each field type to one storage
 * kind. Convert checks a value against that kind before it is stored, so reading and comparing can
 * mostly work on the one expected QVariant type. Variant fields take their storage from each value
 * through EffectiveStorage. Dates and times travel as a double whose whole part counts days and
 * whose fraction is the time of day. Failures throw EDataSetException, with texts built by
 * InvalidValue and CannotRead.
 */
#include "Nx.ClientDataSet.Values.h"

#include "Nx.Format.h"
#include "Nx.Functions.h"
#include "Nx.Types.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

double DateTimeValueOf(const QVariant& AValue)
{
    const int type = AValue.metaType().id();
    if (type == qMetaTypeId<TDateTime>())
        return AValue.value<TDateTime>().Value;
    if (type == qMetaTypeId<TDate>())
        return AValue.value<TDate>().Value;
    if (type == qMetaTypeId<TTime>())
        return AValue.value<TTime>().Value;
    if (type == QMetaType::QDateTime)
        return TDateTime::FromQDateTime(AValue.toDateTime()).Value;
    if (type == QMetaType::QDate)
        return TDateTime::FromDate(AValue.toDate()).Value;
    // A bare time is only the fraction of a day, with no date part: 12:00 gives 43200000 /
    // 86400000 = 0.5.
    if (type == QMetaType::QTime)
        return AValue.toTime().msecsSinceStartOfDay() / (24.0 * 60 * 60 * 1000);
    return AValue.toDouble();
}

QString FloatText(double AValue)
{
    // Fifteen significant digits in the shortest 'g' form, so 0.1 prints as "0.1" rather than with
    // the noise of its binary form.
    return QString::number(AValue, 'g', 15);
}

// Tries the day-first forms first, then time-only forms, then ISO 8601 with and without
// milliseconds; the first form that parses the whole text wins, and AValue is left as it was when
// none does.
bool ParseDateTime(const QString& AText, double& AValue)
{
    const QString text = Trim(AText);
    // The longer forms come first because QDateTime::fromString needs the whole text to match:
    // "01/02/2024 10:30" fails the seconds form and is read by the second one.
    for (const char* format : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "dd/MM/yyyy"}) {
        const QDateTime value = QDateTime::fromString(text, QLatin1String(format));
        if (value.isValid()) {
            AValue = TDateTime::FromQDateTime(value).Value;
            return true;
        }
    }
    // A time alone gets no date part, the same as the QTime branch of DateTimeValueOf.
    for (const char* format : {"hh:mm:ss", "hh:mm"}) {
        const QTime value = QTime::fromString(text, QLatin1String(format));
        if (value.isValid()) {
            AValue = value.msecsSinceStartOfDay() / (24.0 * 60 * 60 * 1000);
            return true;
        }
    }
    QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    if (!value.isValid())
        return false;
    AValue = TDateTime::FromQDateTime(value).Value;
    return true;
}

// Parses with the C locale, so a point is the decimal separator whatever the system locale is.
bool ParseFloat(const QString& AText, double& AValue)
{
    bool ok = false;
    const QString text = Trim(AText);
    AValue = QLocale::c().toDouble(text, &ok);
    // One fallback for a decimal comma: "1,5" fails, has one comma and no point, and is read again
    // as "1.5". "1,234.5" and "1,2,3" still fail.
    if (!ok && text.count(u',') == 1 && !text.contains(u'.'))
        AValue = QLocale::c().toDouble(QString(text).replace(u',', u'.'), &ok);
    return ok;
}

EDataSetException InvalidValue(const QString& AText, const char* AKind, const QString& AFieldName)
{
    return EDataSetException(Format("\"%s\" is not a valid %s value for field \"%s\"", AText,
                                    QString::fromLatin1(AKind), AFieldName));
}

EDataSetException CannotRead(const char* AKind, const QString& AFieldName)
{
    return EDataSetException(
        Format("Field \"%s\" cannot be read as %s", AFieldName, QString::fromLatin1(AKind)));
}

// The stored value itself, when AValue holds a T (nothing converted or copied).
template <typename T> const T* StoredAs(const QVariant& AValue)
{
    // The QMetaType must match exactly: an int QVariant is not StoredAs<qlonglong>, and a null
    // (invalid) QVariant matches no type.
    return AValue.metaType() == QMetaType::fromType<T>() ? static_cast<const T*>(AValue.constData())
                                                         : nullptr;
}

int Order(const auto& A, const auto& B)
{
    // Uses only operator<, so it works for any type that has one, QByteArray included.
    return A < B ? -1 : (B < A ? 1 : 0);
}

template <typename T> std::optional<int> OrderAs(const QVariant& A, const QVariant& B)
{
    const T* a = StoredAs<T>(A);
    const T* b = StoredAs<T>(B);
    if (!a || !b)
        return std::nullopt;
    // Texts compare with QString::compare, which is case-sensitive and goes by UTF-16 code units;
    // date-times compare by their day number.
    if constexpr (std::is_same_v<T, QString>)
        return QString::compare(*a, *b);
    else if constexpr (std::is_same_v<T, TDateTime>)
        return Order(a->Value, b->Value);
    else
        return Order(*a, *b);
}

// The order of two values as their field stores them, read in place; none when
// either is held as another type (values of a variant field).
std::optional<int> OrderStored(TStorage AStorage, const QVariant& A, const QVariant& B)
{
    switch (AStorage) {
    case TStorage::Integer:
        return OrderAs<int>(A, B);
    case TStorage::LargeInt:
        return OrderAs<qlonglong>(A, B);
    case TStorage::Float:
        return OrderAs<double>(A, B);
    case TStorage::DateTime:
        return OrderAs<TDateTime>(A, B);
    case TStorage::Boolean:
        return OrderAs<bool>(A, B);
    case TStorage::Text:
        return OrderAs<QString>(A, B);
    case TStorage::Bytes:
        return OrderAs<QByteArray>(A, B);
    default:
        return std::nullopt;
    }
}

// AValue as stored when it is of the very type the field stores, so that the
// conversion would return it unchanged; none otherwise.
std::optional<QVariant> AlreadyStored(TFieldType ADataType, int ASize, const QVariant& AValue)
{
    // Only the exact stored type passes, so an int offered to a LargeInt field still goes through
    // the full conversion to become a qlonglong.
    switch (StorageOf(ADataType)) {
    case TStorage::Integer:
        return StoredAs<int>(AValue) ? std::optional(AValue) : std::nullopt;
    case TStorage::LargeInt:
        return StoredAs<qlonglong>(AValue) ? std::optional(AValue) : std::nullopt;
    case TStorage::Float:
        return StoredAs<double>(AValue) ? std::optional(AValue) : std::nullopt;
    case TStorage::Boolean:
        return StoredAs<bool>(AValue) ? std::optional(AValue) : std::nullopt;
    case TStorage::DateTime:
        // Dates and times drop a part of the value.
        return ADataType != ftDate && ADataType != ftTime && StoredAs<TDateTime>(AValue)
                   ? std::optional(AValue)
                   : std::nullopt;
    case TStorage::Text:
        // An empty text is not passed through, so Convert can turn it into a null; a text longer
        // than ASize goes on to be truncated. An ASize of zero or less means no length limit.
        if (const QString* text = StoredAs<QString>(AValue);
            text && !text->isEmpty() && (ASize <= 0 || text->size() <= ASize))
            return AValue;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

// Several field types share one storage, so the same conversions and comparisons serve all of
// them; ftWord, for example, is kept as a plain int.
TStorage StorageOf(TFieldType AType)
{
    switch (AType) {
    case ftString:
    case ftWideString:
    case ftMemo:
    case ftWideMemo:
        return TStorage::Text;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftShortint:
    case ftByte:
        return TStorage::Integer;
    case ftLargeint:
    case ftLongWord:
        return TStorage::LargeInt;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle:
        return TStorage::Float;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return TStorage::DateTime;
    case ftBoolean:
        return TStorage::Boolean;
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftStream:
        return TStorage::Bytes;
    case ftVariant:
        return TStorage::Variant;
    // These types hold no plain value, so they end in None, which Convert refuses.
    case ftUnknown:
    case ftDataSet:
        break;
    }
    return TStorage::None;
}

// Works from the value's QVariant type alone: a value of a type not listed here counts as Text and
// is read through toString.
TStorage StorageOfValue(const QVariant& AValue)
{
    // Every integer width, signed or unsigned, counts as LargeInt, so the widest reading is used.
    // Bool is not among them and gets Boolean.
    if (IsIntegerValue(AValue))
        return TStorage::LargeInt;
    const int type = AValue.metaType().id();
    switch (type) {
    case QMetaType::Bool:
        return TStorage::Boolean;
    case QMetaType::Double:
    case QMetaType::Float:
        return TStorage::Float;
    case QMetaType::QByteArray:
        return TStorage::Bytes;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return TStorage::DateTime;
    default:
        break;
    }
    if (type == qMetaTypeId<TDateTime>() || type == qMetaTypeId<TDate>() ||
        type == qMetaTypeId<TTime>())
        return TStorage::DateTime;
    return TStorage::Text;
}

// For ftVariant the answer changes from value to value: an int gives LargeInt and a QString gives
// Text.
TStorage EffectiveStorage(TFieldType AType, const QVariant& AValue)
{
    const TStorage storage = StorageOf(AType);
    return storage == TStorage::Variant ? StorageOfValue(AValue) : storage;
}

// Null reads as 0. Text is parsed as a whole integer, so "12.0" throws rather than reading as 12.
// Date-time and bytes values cannot be read and throw.
qint64 ReadLargeInt(TFieldType AType, const QVariant& AValue, const QString& AFieldName)
{
    if (IsNullValue(AValue))
        return 0;
    switch (EffectiveStorage(AType, AValue)) {
    case TStorage::Integer:
    case TStorage::LargeInt:
    case TStorage::Boolean:
        return AValue.toLongLong();
    case TStorage::Float:
        // Rounds to the nearest integer, with halves going away from zero: 2.5 gives 3 and -2.5
        // gives -3.
        return std::llround(AValue.toDouble());
    case TStorage::Text: {
        bool ok = false;
        // The text goes through Trim before it is parsed, so " 42 " reads as 42.
        const qint64 value = Trim(AValue.toString()).toLongLong(&ok);
        if (!ok)
            throw InvalidValue(AValue.toString(), "integer", AFieldName);
        return value;
    }
    default:
        throw CannotRead("integer", AFieldName);
    }
}

double ReadFloat(TFieldType AType, const QVariant& AValue, const QString& AFieldName)
{
    if (IsNullValue(AValue))
        return 0.0;
    switch (EffectiveStorage(AType, AValue)) {
    case TStorage::Integer:
    case TStorage::LargeInt:
    case TStorage::Boolean:
        // Going through toLongLong means a Boolean reads as 0.0 or 1.0.
        return static_cast<double>(AValue.toLongLong());
    case TStorage::Float:
        return AValue.toDouble();
    case TStorage::DateTime:
        return DateTimeValueOf(AValue);
    case TStorage::Text: {
        double value = 0.0;
        if (!ParseFloat(AValue.toString(), value))
            throw InvalidValue(AValue.toString(), "float", AFieldName);
        return value;
    }
    default:
        throw CannotRead("float", AFieldName);
    }
}

// Null reads as false, and a number reads as true when it is not zero; how a text maps to true or
// false is left to TextToBoolean. Date-time and bytes values throw.
bool ReadBoolean(TFieldType AType, const QVariant& AValue, const QString& AFieldName)
{
    if (IsNullValue(AValue))
        return false;
    switch (EffectiveStorage(AType, AValue)) {
    case TStorage::Boolean:
        return AValue.toBool();
    case TStorage::Integer:
    case TStorage::LargeInt:
        return AValue.toLongLong() != 0;
    case TStorage::Float:
        return AValue.toDouble() != 0.0;
    case TStorage::Text:
        return TextToBoolean(AValue.toString());
    default:
        throw CannotRead("Boolean", AFieldName);
    }
}

double ReadDateTime(TFieldType AType, const QVariant& AValue, const QString& AFieldName)
{
    if (IsNullValue(AValue))
        return 0.0;
    switch (EffectiveStorage(AType, AValue)) {
    case TStorage::DateTime:
        return DateTimeValueOf(AValue);
    case TStorage::Integer:
    case TStorage::LargeInt:
    case TStorage::Float:
        // A number is taken directly as a day number: 1.5 is noon of day 1.
        return AValue.toDouble();
    case TStorage::Text: {
        double value = 0.0;
        if (!ParseDateTime(AValue.toString(), value))
            throw InvalidValue(AValue.toString(), "date-time", AFieldName);
        return value;
    }
    default:
        throw CannotRead("date-time", AFieldName);
    }
}

// Orders two values of one field and returns -1, 0 or 1. A null sorts before every value and
// equals another null.
int CompareStored(TFieldType AType, const QVariant& A, const QVariant& B)
{
    // Values held as the field stores them (no nulls among them) compare in place.
    if (const std::optional<int> order = OrderStored(StorageOf(AType), A, B))
        return *order;
    // OrderStored gives no answer when either side is null, because an invalid QVariant matches no
    // stored type, so nulls are settled here.
    const bool nullA = IsNullValue(A);
    const bool nullB = IsNullValue(B);
    if (nullA || nullB)
        return nullA == nullB ? 0 : (nullA ? -1 : 1);
    const auto order = [](auto X, auto Y) { return X < Y ? -1 : (Y < X ? 1 : 0); };
    // The kind comes from A alone, and B is read as that kind: in a variant field, A = 5 and B =
    // "7" compare as 5 and 7 and give -1.
    switch (EffectiveStorage(AType, A)) {
    case TStorage::Integer:
    case TStorage::LargeInt:
        return order(A.toLongLong(), B.toLongLong());
    case TStorage::Float:
        return order(A.toDouble(), B.toDouble());
    case TStorage::DateTime:
        return order(DateTimeValueOf(A), DateTimeValueOf(B));
    case TStorage::Boolean:
        return order(A.toBool(), B.toBool());
    case TStorage::Text:
        return QString::compare(A.toString(), B.toString());
    case TStorage::Bytes:
        return order(A.toByteArray(), B.toByteArray());
    default:
        return 0;
    }
}

// Null gives an empty QString. For ftVariant the kind comes from the value, so the same function
// also turns loose values into text for Convert and Locate.
QString ValueToText(TFieldType ADataType, const QVariant& AValue)
{
    if (IsNullValue(AValue))
        return QString();
    switch (EffectiveStorage(ADataType, AValue)) {
    case TStorage::Float:
        return FloatText(AValue.toDouble());
    case TStorage::DateTime:
        // A date-time held in a variant field is written as ftDateTime, so its time shows only
        // when it is not midnight.
        return DateTimeFieldText(ADataType == ftVariant ? ftDateTime : ADataType,
                                 DateTimeValueOf(AValue));
    case TStorage::Boolean:
        return AValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TStorage::Bytes:
        // Bytes are read as UTF-8, the same encoding Convert uses to turn text into bytes.
        return QString::fromUtf8(AValue.toByteArray());
    default:
        return AValue.toString();
    }
}

// Order of the checks: a value already in the stored form comes back at once, then null gives
// null, then a blank text clears the field, and only then is the value converted by the field's
// storage.
QVariant Convert(TFieldType ADataType, int ASize, const QVariant& AValue, const QString& AFieldName)
{
    if (std::optional<QVariant> stored = AlreadyStored(ADataType, ASize, AValue))
        return std::move(*stored);
    // After AlreadyStored, because no stored type matches a null QVariant.
    if (IsNullValue(AValue))
        return QVariant();
    const TStorage storage = StorageOf(ADataType);
    // Where the value comes from decides which conversions are refused below, for example a date
    // into an integer field.
    const TStorage source = StorageOfValue(AValue);
    // An empty text clears a field of any other kind.
    if (source == TStorage::Text && storage != TStorage::Text && storage != TStorage::Variant &&
        storage != TStorage::None && Trim(AValue.toString()).isEmpty())
        return QVariant();

    // Each branch reads the value with the ftVariant reader, so the value's own type decides how
    // it is read, and the result is then fitted to the field.
    switch (storage) {
    case TStorage::Text: {
        QString text = ValueToText(ftVariant, AValue);
        // Texts longer than the field size are cut, not refused: "ABCDE" into a field of size 3 is
        // stored as "ABC".
        if (ASize > 0 && text.size() > ASize)
            text.truncate(ASize);
        // As with binary content, no text at all is a null.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case TStorage::Integer:
    case TStorage::LargeInt: {
        // Dates are refused here even though ReadLargeInt could read their day number.
        if (source == TStorage::DateTime)
            throw InvalidValue(ValueToText(ftVariant, AValue), "integer", AFieldName);
        const qint64 value = ReadLargeInt(ftVariant, AValue, AFieldName);
        if (storage == TStorage::LargeInt)
            return value;
        // An int field refuses values outside the 32-bit range: 3000000000 throws, while an
        // ftLargeint field would keep it.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            throw InvalidValue(QString::number(value), "integer", AFieldName);
        return static_cast<int>(value);
    }
    case TStorage::Float:
        return ReadFloat(ftVariant, AValue, AFieldName);
    case TStorage::DateTime: {
        double value = ReadDateTime(ftVariant, AValue, AFieldName);
        // A date drops the time fraction, so 45000.75 becomes 45000. A time keeps only the
        // positive fraction: -1.25 gives -0.25 after trunc, then 0.25.
        if (ADataType == ftDate)
            value = std::trunc(value);
        else if (ADataType == ftTime)
            value = std::abs(value - std::trunc(value));
        return QVariant::fromValue(TDateTime(value));
    }
    case TStorage::Boolean:
        if (source == TStorage::DateTime || source == TStorage::Bytes)
            throw InvalidValue(ValueToText(ftVariant, AValue), "Boolean", AFieldName);
        return ReadBoolean(ftVariant, AValue, AFieldName);
    case TStorage::Bytes: {
        // Text becomes its UTF-8 bytes, and empty content is stored as null, as with text.
        const QByteArray bytes =
            source == TStorage::Bytes ? AValue.toByteArray() : AValue.toString().toUtf8();
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    // A variant field keeps any non-null value as it is, in whatever type it came.
    case TStorage::Variant:
        return AValue;
    case TStorage::None:
        break;
    }
    // Reached only for None storage, the types StorageOf cannot map to a value.
    throw EDataSetException(Format("Field \"%s\" cannot take a value", AFieldName));
}

// An ftTime value shows only hh:mm:ss. Other types show dd/MM/yyyy, and add the time only when it
// is not midnight and the type is not ftDate.
QString DateTimeFieldText(TFieldType AType, double AValue)
{
    const TDateTime value(AValue);
    if (AType == ftTime)
        return value.Time().toString(QStringLiteral("hh:mm:ss"));
    QString text = value.Date().toString(QStringLiteral("dd/MM/yyyy"));
    if (AType != ftDate && value.Time() != QTime(0, 0))
        text += value.Time().toString(QStringLiteral(" hh:mm:ss"));
    return text;
}

// Only these QMetaType ids count; bool and the floating-point types are not integers here.
bool IsIntegerValue(const QVariant& AValue)
{
    switch (AValue.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}
