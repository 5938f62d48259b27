#include "Nx.Json.h"

#include "Nx.FileErrors.h"
#include "Nx.Format.h"
#include "Nx.Functions.h"
#include "Nx.Hash.h"
#include "Nx.Json.Tape.h"
#include "Nx.Types.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QMetaProperty>
#include <QUtf8StringView>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

using TStringDictionary = QMap<QString, QString>;

enum class TMemberKind
{
    Unsupported,
    String,
    Integer,
    Double,
    Boolean,
    Enumeration,
    DateTime,
    Date,
    Time,
    Stream,
    EncodedString,
    IntegerList,
    StringDictionary,
    Object,
    ObjectList,
};

struct TMemberPlan
{
    QMetaProperty Property;
    int Index = 0; // the property's index in the class planned
    TMemberKind Kind = TMemberKind::Unsupported;
    QString Name;      // the member's name
    QByteArray Utf8;   // the member's name in UTF-8
    QByteArray Key;    // the member's name as written: quoted and escaped
    size_t SameAs = 0; // the first member of the class with this name
    bool Written = false;
    bool Read = false;
};

struct TClassPlan
{
    std::vector<TMemberPlan> Members;

    // The first member of that name, -1 when there is none. A text mostly
    // names the members in the class's order, so the search starts at AFrom.
    template <typename TName> int Find(TName AName, size_t AFrom) const
    {
        const auto same = [&](const TMemberPlan& AMember) {
            if constexpr (std::is_same_v<TName, QByteArrayView>)
                return AName == QByteArrayView(AMember.Utf8);
            else
                return AName == QStringView(AMember.Name);
        };
        const size_t count = Members.size();
        for (size_t n = 0; n < count; ++n) {
            const size_t i = (AFrom + n) % count;
            if (same(Members[i]))
                return static_cast<int>(Members[i].SameAs);
        }
        return -1;
    }
};

constexpr qint64 MSecsPerDay = 24LL * 60 * 60 * 1000;

void AppendString(QByteArray& AOut, QStringView AText)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    AOut.append('"');
    for (const QChar ch : AText) {
        const char16_t c = ch.unicode();
        switch (c) {
        case u'"':
            AOut.append("\\\"");
            break;
        case u'\\':
            AOut.append("\\\\");
            break;
        case u'/':
            AOut.append("\\/");
            break;
        case 8:
            AOut.append("\\b");
            break;
        case 9:
            AOut.append("\\t");
            break;
        case 10:
            AOut.append("\\n");
            break;
        case 12:
            AOut.append("\\f");
            break;
        case 13:
            AOut.append("\\r");
            break;
        default:
            if (c < 32 || c > 127) {
                const char escape[] = {
                    '\\',       'u', Hex[(c >> 12) & 15], Hex[(c >> 8) & 15], Hex[(c >> 4) & 15],
                    Hex[c & 15]};
                AOut.append(escape, sizeof escape);
            } else {
                AOut.append(static_cast<char>(c));
            }
        }
    }
    AOut.append('"');
}

TMemberKind KindOf(const QMetaProperty& AProperty)
{
    if (AProperty.isEnumType())
        return AProperty.isFlagType() ? TMemberKind::Unsupported : TMemberKind::Enumeration;
    const QMetaType type = AProperty.metaType();
    switch (type.id()) {
    case QMetaType::QString:
        return TMemberKind::String;
    case QMetaType::Int:
        return TMemberKind::Integer;
    case QMetaType::Double:
        return TMemberKind::Double;
    case QMetaType::Bool:
        return TMemberKind::Boolean;
    case QMetaType::QByteArray:
        return TMemberKind::Stream;
    default:
        break;
    }
    if (type == QMetaType::fromType<TDateTime>())
        return TMemberKind::DateTime;
    if (type == QMetaType::fromType<TDate>())
        return TMemberKind::Date;
    if (type == QMetaType::fromType<TTime>())
        return TMemberKind::Time;
    if (type == QMetaType::fromType<TEncodedString>())
        return TMemberKind::EncodedString;
    if (type == QMetaType::fromType<QList<int>>())
        return TMemberKind::IntegerList;
    if (type == QMetaType::fromType<TStringDictionary>())
        return TMemberKind::StringDictionary;
    if (type == QMetaType::fromType<TObjectListBase*>())
        return TMemberKind::ObjectList;
    if (type.flags() & QMetaType::PointerToQObject)
        return TMemberKind::Object;
    return TMemberKind::Unsupported;
}

TClassPlan BuildPlan(const QMetaObject* AClass)
{
    std::vector<TMemberPlan> plan;
    // Property indexes run base class first; QObject's own are skipped.
    for (int i = QObject::staticMetaObject.propertyCount(); i < AClass->propertyCount(); ++i) {
        TMemberPlan member;
        member.Property = AClass->property(i);
        member.Index = i;
        // A class may publish a name of its base again (over the same value);
        // the object then has one member of that name, where the class puts it.
        if (AClass->indexOfProperty(member.Property.name()) != i)
            continue;
        member.Kind = KindOf(member.Property);
        member.Name = QString::fromLatin1(member.Property.name());
        if (!member.Name.isEmpty())
            member.Name[0] = member.Name[0].toUpper();
        member.Utf8 = member.Name.toUtf8();
        AppendString(member.Key, member.Name);
        // Names that differ in their first letter only are one member: each
        // property reads the same value.
        member.SameAs = plan.size();
        for (const TMemberPlan& other : plan)
            if (other.Name == member.Name) {
                member.SameAs = other.SameAs;
                break;
            }
        // Objects and lists are filled in place, so they need no WRITE.
        const bool holdsObject =
            member.Kind == TMemberKind::Object || member.Kind == TMemberKind::ObjectList;
        member.Written =
            member.Property.isReadable() && (holdsObject || member.Property.isWritable());
        member.Read = holdsObject ? member.Property.isReadable() : member.Property.isWritable();
        plan.push_back(std::move(member));
    }
    return {std::move(plan)};
}

// The shared configuration: how the properties of each class map to members,
// worked out on a class's first conversion and kept for the rest of the run.
class TJsonConfig final
{
public:
    static TJsonConfig& Instance()
    {
        static TJsonConfig config;
        return config;
    }

    const TClassPlan& PlanOf(const QMetaObject* AClass)
    {
        {
            std::shared_lock lock(FLock);
            if (const auto found = FPlans.find(AClass); found != FPlans.end())
                return *found->second;
        }
        auto plan = std::make_unique<const TClassPlan>(BuildPlan(AClass));
        std::unique_lock lock(FLock);
        // Another thread may have built the same plan meanwhile: the first one stays.
        return *FPlans.try_emplace(AClass, std::move(plan)).first->second;
    }

private:
    // Conversions run on the main thread and on task workers at the same time.
    // Plans are added on first use and only read afterwards, so readers share
    // the lock and only the rare first use of a class takes it alone.
    std::shared_mutex FLock;
    std::unordered_map<const QMetaObject*, std::unique_ptr<const TClassPlan>> FPlans;
};

QString ListClassName(const TObjectListBase* AList)
{
    return QStringLiteral("TObjectList<%1>")
        .arg(AList ? QString::fromLatin1(AList->ItemClass()->className()) : QString());
}

// Writing

// Four digits hold the years 1 to 9999 only: a value outside them is refused
// rather than written as a text that nothing could read back.
QDate WritableDate(TDateTime AValue)
{
    const QDate date = AValue.Date();
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw EInvalidCast(Format("Date-time %g is outside the years 1 to 9999", AValue.Value));
    return date;
}

QByteArray DateTimeText(double AValue)
{
    return AValue == 0 ? QByteArray() : TJsonUtils::DateTimeToText(TDateTime(AValue)).toLatin1();
}

QByteArray DateText(double AValue)
{
    if (AValue == 0)
        return QByteArray();
    const QDate date = WritableDate(TDateTime(AValue));
    char text[32];
    const int length =
        std::snprintf(text, sizeof text, "%.4d-%.2d-%.2d", date.year(), date.month(), date.day());
    return QByteArray(text, length);
}

QByteArray TimeText(double AValue)
{
    if (AValue == 0)
        return QByteArray();
    const QTime time = TDateTime(AValue).Time();
    if (!time.isValid())
        throw EInvalidCast(Format("Time %g has no text form", AValue));
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", time.hour(),
                                     time.minute(), time.second());
    return QByteArray(text, length);
}

class TJsonWriter final
{
public:
    explicit TJsonWriter(bool APretty) : FPretty(APretty) {}

    QByteArray Take() { return std::move(FText); }

    void WriteObject(const QObject* AObject)
    {
        Open('{');
        bool first = true;
        for (const TMemberPlan& member :
             TJsonConfig::Instance().PlanOf(AObject->metaObject()).Members) {
            if (!member.Written)
                continue;
            const QVariant value = member.Property.read(AObject);
            if ((member.Kind == TMemberKind::Object && !value.value<QObject*>()) ||
                (member.Kind == TMemberKind::ObjectList && !value.value<TObjectListBase*>()))
                continue;
            Separate(first);
            FText.append(member.Key);
            FText.append(FPretty ? ": " : ":");
            WriteValue(member, value);
        }
        Close('}', first);
    }

    void WriteList(const TObjectListBase* AList)
    {
        Open('[');
        bool first = true;
        for (int i = 0; i < AList->Count(); ++i) {
            Separate(first);
            WriteObject(AList->ItemAt(i));
        }
        Close(']', first);
    }

private:
    void WriteValue(const TMemberPlan& AMember, const QVariant& AValue)
    {
        switch (AMember.Kind) {
        case TMemberKind::String:
            AppendString(FText, AValue.toString());
            break;
        case TMemberKind::Integer:
            FText.append(QByteArray::number(AValue.toInt()));
            break;
        case TMemberKind::Double: {
            const double value = AValue.toDouble();
            if (!std::isfinite(value))
                throw Exception(
                    Format("Invalid floating-point value of member \"%s\"", AMember.Name));
            FText.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
            break;
        }
        case TMemberKind::Boolean:
            FText.append(AValue.toBool() ? "true" : "false");
            break;
        case TMemberKind::Enumeration: {
            const char* name = AMember.Property.enumerator().valueToKey(AValue.toInt());
            if (!name)
                throw Exception(Format("Invalid enumeration value %d of member \"%s\"",
                                       AValue.toInt(), AMember.Name));
            AppendString(FText, QString::fromLatin1(name));
            break;
        }
        case TMemberKind::DateTime:
            AppendString(FText, QString::fromLatin1(DateTimeText(AValue.value<TDateTime>().Value)));
            break;
        case TMemberKind::Date:
            AppendString(FText, QString::fromLatin1(DateText(AValue.value<TDate>().Value)));
            break;
        case TMemberKind::Time:
            AppendString(FText, QString::fromLatin1(TimeText(AValue.value<TTime>().Value)));
            break;
        case TMemberKind::Stream:
            AppendString(FText,
                         QString::fromLatin1(THashBase64::EncodeBytes(AValue.toByteArray())));
            break;
        case TMemberKind::EncodedString:
            AppendString(FText, THashRandom::Encode(AValue.value<TEncodedString>().Value));
            break;
        case TMemberKind::IntegerList: {
            Open('[');
            bool first = true;
            for (const int item : AValue.value<QList<int>>()) {
                Separate(first);
                FText.append(QByteArray::number(item));
            }
            Close(']', first);
            break;
        }
        case TMemberKind::StringDictionary: {
            Open('{');
            bool first = true;
            const auto dictionary = AValue.value<TStringDictionary>();
            for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
                Separate(first);
                AppendString(FText, it.key());
                FText.append(FPretty ? ": " : ":");
                AppendString(FText, it.value());
            }
            Close('}', first);
            break;
        }
        case TMemberKind::Object:
            WriteObject(AValue.value<QObject*>());
            break;
        case TMemberKind::ObjectList:
            WriteList(AValue.value<TObjectListBase*>());
            break;
        case TMemberKind::Unsupported:
            throw Exception(Format("Unsupported type \"%s\" of member \"%s\"",
                                   QString::fromLatin1(AMember.Property.typeName()), AMember.Name));
        }
    }

    void Open(char ABracket)
    {
        FText.append(ABracket);
        ++FDepth;
    }

    void Close(char ABracket, bool AEmpty)
    {
        --FDepth;
        if (FPretty && !AEmpty)
            NewLine();
        FText.append(ABracket);
    }

    void Separate(bool& AFirst)
    {
        if (!AFirst)
            FText.append(',');
        AFirst = false;
        if (FPretty)
            NewLine();
    }

    void NewLine()
    {
        FText.append('\n');
        FText.append(QByteArray(FDepth * 2, ' '));
    }

    QByteArray FText;
    const bool FPretty;
    int FDepth = 0;
};

// Reading

// Digits at APos..APos+ACount-1 as a number; -1 unless all are digits.
int ReadDigits(QStringView AText, qsizetype APos, int ACount)
{
    if (APos < 0 || APos + ACount > AText.size())
        return -1;
    int value = 0;
    for (int i = 0; i < ACount; ++i) {
        const char16_t c = AText[APos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool IsAt(QStringView AText, qsizetype APos, QChar AChar)
{
    return APos < AText.size() && AText[APos] == AChar;
}

// "yyyy-mm-dd" at the start of AText; an invalid date unless every digit and
// separator is in place (a year that is no number is no year before Christ).
QDate ReadDateDigits(QStringView AText)
{
    const int year = ReadDigits(AText, 0, 4);
    const int month = ReadDigits(AText, 5, 2);
    const int day = ReadDigits(AText, 8, 2);
    if (year < 1 || month < 0 || day < 0 || !IsAt(AText, 4, u'-') || !IsAt(AText, 7, u'-'))
        return QDate();
    return QDate(year, month, day);
}

double ReadDateTime(const QString& AText)
{
    return AText.isEmpty() ? 0 : TJsonUtils::TextToDateTime(AText).Value;
}

// "yyyy-mm-dd"; a text of any other length is 0.
double ReadDate(const QString& AText)
{
    if (AText.size() != 10)
        return 0;
    const QDate date = ReadDateDigits(AText);
    if (!date.isValid())
        throw EInvalidCast(Format("Invalid date \"%s\"", AText));
    return TDateTime::FromDate(date).Value;
}

// "hh:nn:ss"; a text of any other length is 0.
double ReadTime(const QString& AText)
{
    if (AText.size() != 8)
        return 0;
    const int hour = ReadDigits(AText, 0, 2);
    const int minute = ReadDigits(AText, 3, 2);
    const int second = ReadDigits(AText, 6, 2);
    if (!QTime::isValid(hour, minute, second, 0) || !IsAt(AText, 2, u':') || !IsAt(AText, 5, u':'))
        throw EInvalidCast(Format("Invalid time \"%s\"", AText));
    return static_cast<double>(QTime(hour, minute, second).msecsSinceStartOfDay()) / MSecsPerDay;
}

// The reading below takes values from either parser: the tape's, from the
// bytes of a text, or Qt's, for a value parsed already and for the texts that
// only Qt's parser takes. This gives Qt's values the tape's interface; only
// objects are read each in its own way (MatchMembers, ReadDictionary).
class TQtValue final
{
public:
    explicit TQtValue(const QJsonValue& AValue) : FValue(AValue) {}

    bool IsNull() const { return FValue.isNull() || FValue.isUndefined(); }
    bool IsString() const { return FValue.isString(); }
    bool IsNumber() const { return FValue.isDouble(); }
    bool IsBool() const { return FValue.isBool(); }
    bool IsArray() const { return FValue.isArray(); }
    bool IsObject() const { return FValue.isObject(); }
    qsizetype Count() const
    {
        return IsArray() ? FValue.toArray().size() : IsObject() ? FValue.toObject().size() : 0;
    }
    QString ToString() const { return FValue.toString(); }
    double ToDouble() const { return FValue.toDouble(); }
    bool ToBool() const { return FValue.toBool(); }

    template <typename TVisit> void ForEachElement(TVisit&& AVisit) const
    {
        for (const QJsonValue item : FValue.toArray())
            AVisit(TQtValue(item));
    }

    QJsonObject Object() const { return FValue.toObject(); }

private:
    QJsonValue FValue;
};

using TTapeValue = TJsonTape::TValue;

template <typename TValue> using TMemberValues = QVarLengthArray<std::optional<TValue>, 48>;

// The value each member of the class has in the object AValue, at the
// member's SameAs. Qt's object is asked for each name: it compares its names
// as stored (a raw byte-order mark at a name's start counts, though the name
// it hands out has lost it).
void MatchMembers(const TClassPlan& APlan, const TQtValue& AValue, TMemberValues<TQtValue>& AValues)
{
    const QJsonObject object = AValue.Object();
    for (size_t i = 0; i < APlan.Members.size(); ++i) {
        if (APlan.Members[i].SameAs != i)
            continue;
        const auto found = object.constFind(APlan.Members[i].Name);
        if (found != object.constEnd())
            AValues[static_cast<qsizetype>(i)] = TQtValue(*found);
    }
}

// The tape's members are met once each and find their member by name; of a
// name given twice the last value counts, as in Qt's objects.
void MatchMembers(const TClassPlan& APlan, const TTapeValue& AValue,
                  TMemberValues<TTapeValue>& AValues)
{
    size_t from = 0;
    AValue.ForEachMember([&](const TTapeValue& AKey, const TTapeValue& AMember) {
        // Names as written are their UTF-8 bytes; escapes are rare in them.
        const int found = AKey.HasEscapes() ? APlan.Find(QStringView(AKey.ToString()), from)
                                            : APlan.Find(AKey.Raw(), from);
        if (found < 0)
            return;
        AValues[found] = AMember;
        from = static_cast<size_t>(found) + 1;
    });
}

template <typename TValue> bool LeavesUnchanged(const TValue& AValue)
{
    return AValue.IsNull() || ((AValue.IsObject() || AValue.IsArray()) && AValue.Count() == 0);
}

Exception Expected(const TMemberPlan& AMember, const char* AWhat)
{
    return Exception(Format("Invalid value of member \"%s\": %s expected", AMember.Name,
                            QString::fromLatin1(AWhat)));
}

TStringDictionary ReadDictionary(const TMemberPlan& AMember, const TQtValue& AValue)
{
    TStringDictionary dictionary;
    const QJsonObject object = AValue.Object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString())
            throw Expected(AMember, "string");
        dictionary.insert(it.key(), it.value().toString());
    }
    return dictionary;
}

TStringDictionary ReadDictionary(const TMemberPlan& AMember, const TTapeValue& AValue)
{
    // A name given twice counts once, with its last value, as in Qt's objects.
    std::map<QString, TTapeValue> members;
    AValue.ForEachMember([&](const TTapeValue& AKey, const TTapeValue& AItem) {
        members.insert_or_assign(AKey.ToString(), AItem);
    });
    TStringDictionary dictionary;
    for (const auto& [key, item] : members) {
        if (!item.IsString())
            throw Expected(AMember, "string");
        dictionary.insert(key, item.ToString());
    }
    return dictionary;
}

template <typename TValue> int ToInteger(const TMemberPlan& AMember, const TValue& AValue)
{
    const double value = AValue.ToDouble();
    if (!AValue.IsNumber() || value != std::trunc(value) ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw Expected(AMember, "integer");
    return static_cast<int>(value);
}

int ToEnumeration(const TMemberPlan& AMember, const QString& AName)
{
    const QMetaEnum enumerator = AMember.Property.enumerator();
    bool found = false;
    const int value = enumerator.keyToValue(AName.toLatin1().constData(), &found);
    if (found)
        return value;
    for (int i = 0; i < enumerator.keyCount(); ++i)
        if (AName.compare(QLatin1String(enumerator.key(i)), Qt::CaseInsensitive) == 0)
            return enumerator.value(i);
    throw Exception(
        Format("Invalid enumeration name \"%s\" of member \"%s\"", AName, AMember.Name));
}

// Hands AValue, of the property's own type, to the class's meta call as
// QMetaProperty::write does, without wrapping it in a QVariant and copying
// that again: most members of every object read come this way.
void WriteRaw(const TMemberPlan& AMember, QObject* AObject, void* AValue)
{
    int status = -1;
    int flags = 0;
    void* argv[] = {AValue, nullptr, &status, &flags};
    QMetaObject::metacall(AObject, QMetaObject::WriteProperty, AMember.Index, argv);
}

template <typename T> void WriteTyped(const TMemberPlan& AMember, QObject* AObject, T AValue)
{
    WriteRaw(AMember, AObject, &AValue);
}

template <typename TValue>
void WriteMember(const TMemberPlan& AMember, QObject* AObject, const TValue& AValue)
{
    const auto text = [&] {
        if (!AValue.IsString())
            throw Expected(AMember, "string");
        return AValue.ToString();
    };
    switch (AMember.Kind) {
    case TMemberKind::String:
        return WriteTyped(AMember, AObject, text());
    case TMemberKind::Integer:
        return WriteTyped(AMember, AObject, ToInteger(AMember, AValue));
    case TMemberKind::Double:
        if (!AValue.IsNumber())
            throw Expected(AMember, "number");
        return WriteTyped(AMember, AObject, AValue.ToDouble());
    case TMemberKind::Boolean:
        if (!AValue.IsBool())
            throw Expected(AMember, "boolean");
        return WriteTyped(AMember, AObject, AValue.ToBool());
    case TMemberKind::Enumeration: {
        const int value = ToEnumeration(AMember, text());
        // An enumeration stored as an int takes the int's bytes; one of
        // another size is left to QMetaProperty::write to convert.
        if (AMember.Property.metaType().sizeOf() == sizeof(int)) {
            alignas(std::max_align_t) char storage[sizeof(int)];
            std::memcpy(storage, &value, sizeof value);
            return WriteRaw(AMember, AObject, storage);
        }
        if (!AMember.Property.write(AObject, value))
            throw Exception(Format("Cannot write member \"%s\"", AMember.Name));
        return;
    }
    case TMemberKind::DateTime:
        return WriteTyped(AMember, AObject, TDateTime(ReadDateTime(text())));
    case TMemberKind::Date:
        return WriteTyped(AMember, AObject, TDate(ReadDate(text())));
    case TMemberKind::Time:
        return WriteTyped(AMember, AObject, TTime(ReadTime(text())));
    case TMemberKind::Stream:
        return WriteTyped(AMember, AObject, THashBase64::DecodeBytes(text()));
    case TMemberKind::EncodedString:
        if (!AValue.IsString())
            throw EInvalidCast();
        return WriteTyped(AMember, AObject, TEncodedString(THashRandom::Decode(AValue.ToString())));
    case TMemberKind::IntegerList: {
        if (!AValue.IsArray())
            throw Expected(AMember, "array");
        QList<int> items;
        items.reserve(AValue.Count());
        AValue.ForEachElement(
            [&](const TValue& AItem) { items.append(ToInteger(AMember, AItem)); });
        return WriteTyped(AMember, AObject, std::move(items));
    }
    case TMemberKind::StringDictionary:
        if (!AValue.IsObject())
            throw Expected(AMember, "object");
        return WriteTyped(AMember, AObject, ReadDictionary(AMember, AValue));
    case TMemberKind::Object:
    case TMemberKind::ObjectList:
    case TMemberKind::Unsupported:
        break;
    }
    throw Exception(Format("Unsupported type \"%s\" of member \"%s\"",
                           QString::fromLatin1(AMember.Property.typeName()), AMember.Name));
}

template <typename TValue> void ReadList(const TValue& AValue, TObjectListBase* AList);

template <typename TValue> void ReadObject(const TValue& AValue, QObject* AObject)
{
    if (LeavesUnchanged(AValue))
        return;
    if (!AValue.IsObject())
        throw Exception(QStringLiteral("JSON object expected"));
    const TClassPlan& plan = TJsonConfig::Instance().PlanOf(AObject->metaObject());
    // The properties are written in the class's order, whatever the text's.
    TMemberValues<TValue> values(static_cast<qsizetype>(plan.Members.size()));
    MatchMembers(plan, AValue, values);
    for (const TMemberPlan& member : plan.Members) {
        if (!member.Read)
            continue;
        const std::optional<TValue>& value = values[static_cast<qsizetype>(member.SameAs)];
        if (!value || LeavesUnchanged(*value))
            continue;
        if (member.Kind == TMemberKind::Object) {
            if (auto* nested = member.Property.read(AObject).value<QObject*>())
                ReadObject(*value, nested);
        } else if (member.Kind == TMemberKind::ObjectList) {
            if (auto* list = member.Property.read(AObject).value<TObjectListBase*>())
                ReadList(*value, list);
        } else {
            WriteMember(member, AObject, *value);
        }
    }
}

template <typename TValue> void ReadList(const TValue& AValue, TObjectListBase* AList)
{
    if (LeavesUnchanged(AValue))
        return;
    if (!AValue.IsArray())
        throw Exception(QStringLiteral("JSON array expected"));
    AList->Clear();
    AValue.ForEachElement([&](const TValue& AItem) { ReadObject(AItem, AList->AddNew()); });
}

// Whether a text is blank as Trim tells it: its UTF-8 bytes are, as no
// character above U+0020 has a byte below 0x21.
bool IsBlank(QByteArrayView AUtf8)
{
    return std::all_of(AUtf8.begin(), AUtf8.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// Parses the UTF-8 text of a document and hands its value to ARead: the tape's
// when it takes the text, else Qt's, whose parser also words the errors.
template <typename TRead> void ReadDocument(const QByteArray& AUtf8, TRead&& ARead)
{
    if (IsBlank(AUtf8))
        throw Exception(QStringLiteral("Empty Json string!"));
    TJsonTape tape;
    if (tape.Parse(AUtf8))
        return ARead(tape.Root());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(AUtf8, &error);
    if (error.error != QJsonParseError::NoError)
        throw Exception(Format("%s at offset %d", error.errorString(), error.offset));
    ARead(TQtValue(document.isArray() ? QJsonValue(document.array())
                                      : QJsonValue(document.object())));
}

// An answer's bytes as their text would give them back: the same bytes, unless
// they are no clean UTF-8 (a sequence that is not, or a byte-order mark, which
// reading them as text removes).
QByteArray AsTextWouldHaveIt(const QByteArray& AUtf8)
{
    if (AUtf8.startsWith("\xEF\xBB\xBF") || !QUtf8StringView(AUtf8).isValidUtf8())
        return QString::fromUtf8(AUtf8).toUtf8();
    return AUtf8;
}

// Runs AWork; any failure becomes the deserializing error of AClassName.
template <typename TWork> void GuardedLoad(const QString& AClassName, TWork&& AWork)
{
    try {
        AWork();
    } catch (const std::exception& e) {
        throw EJsonExceptionInvalidDeserialization(
            Format("Error deserializing object \"%s\": %s", AClassName, ExceptionMessage(e)));
    }
}

template <typename TWork> QByteArray GuardedSave(const QString& AClassName, TWork&& AWork)
{
    try {
        return AWork();
    } catch (const std::exception& e) {
        throw EJsonExceptionInvalidSerialization(
            Format("Error serializing object \"%s\": %s", AClassName, ExceptionMessage(e)));
    }
}

QString ClassName(const QObject* AObject)
{
    return QString::fromLatin1(AObject->metaObject()->className());
}

// Reads a document from AUtf8, clean UTF-8 as a text's toUtf8 gives it.
void LoadUtf8(QObject* AObject, const QByteArray& AUtf8)
{
    GuardedLoad(ClassName(AObject), [&] {
        ReadDocument(AUtf8, [&](const auto& ARoot) {
            // An object is read from an object only; "[]" is no empty object here.
            if (!ARoot.IsObject())
                throw Exception(QStringLiteral("JSON object expected"));
            ReadObject(ARoot, AObject);
        });
    });
}

void LoadUtf8(TObjectListBase* AList, const QByteArray& AUtf8)
{
    GuardedLoad(ListClassName(AList),
                [&] { ReadDocument(AUtf8, [&](const auto& ARoot) { ReadList(ARoot, AList); }); });
}

std::unique_ptr<QObject> CreateInstance(const QMetaObject* AClass)
{
    std::unique_ptr<QObject> result(AClass->newInstance());
    if (!result)
        throw EJsonExceptionInvalidDeserialization(Format(
            "Error deserializing object \"%s\": %s", QString::fromLatin1(AClass->className()),
            QStringLiteral("the class has no invokable default constructor")));
    return result;
}

} // namespace

QString TJsonUtils::DateTimeToText(TDateTime AValue)
{
    const QDate date = WritableDate(AValue);
    const QTime time = AValue.Time();
    return Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ", date.year(), date.month(), date.day(),
                  time.hour(), time.minute(), time.second(), time.msec());
}

TDateTime TJsonUtils::TextToDateTime(const QString& AText)
{
    const QStringView text(AText);
    const auto invalid = [&] { return EInvalidCast(Format("Invalid date-time \"%s\"", AText)); };
    if (!IsAt(text, 4, u'-') || !IsAt(text, 7, u'-'))
        throw invalid();
    const QDate date = ReadDateDigits(text);
    int hour = 0, minute = 0, second = 0, msec = 0;
    qsizetype pos = 10;
    if (IsAt(text, pos, u'T') || IsAt(text, pos, u' ')) {
        hour = ReadDigits(text, pos + 1, 2);
        if (!IsAt(text, pos + 3, u':'))
            throw invalid();
        minute = ReadDigits(text, pos + 4, 2);
        pos += 6;
        if (IsAt(text, pos, u':')) {
            second = ReadDigits(text, pos + 1, 2);
            pos += 3;
            if (IsAt(text, pos, u'.') || IsAt(text, pos, u',')) {
                // Milliseconds; digits after the third are dropped.
                const qsizetype first = ++pos;
                for (int scale = 100; ReadDigits(text, pos, 1) >= 0; ++pos, scale /= 10)
                    msec += ReadDigits(text, pos, 1) * scale;
                if (pos == first)
                    throw invalid();
            }
        }
    }
    int offsetMinutes = 0;
    if (IsAt(text, pos, u'Z')) {
        ++pos;
    } else if (IsAt(text, pos, u'+') || IsAt(text, pos, u'-')) {
        const int sign = text[pos] == u'-' ? -1 : 1;
        const int hours = ReadDigits(text, pos + 1, 2);
        pos += 3;
        if (IsAt(text, pos, u':'))
            ++pos;
        const int minutes = pos < text.size() ? ReadDigits(text, pos, 2) : 0;
        if (pos < text.size())
            pos += 2;
        if (hours < 0 || minutes < 0)
            throw invalid();
        offsetMinutes = sign * (hours * 60 + minutes);
    }
    if (pos != text.size() || !date.isValid() || !QTime::isValid(hour, minute, second, msec))
        throw invalid();
    const QDateTime utc =
        QDateTime(date, QTime(hour, minute, second, msec), Qt::UTC).addSecs(-offsetMinutes * 60);
    // An offset may carry the instant past the years a text can hold.
    if (utc.date().year() < 1 || utc.date().year() > 9999)
        throw invalid();
    return TDateTime::FromQDateTime(utc);
}

void TJsonUtils::LoadObjectFromString(QObject* AObject, const QString& AString)
{
    LoadUtf8(AObject, AString.toUtf8());
}

void TJsonUtils::LoadObjectFromString(TObjectListBase* AList, const QString& AString)
{
    LoadUtf8(AList, AString.toUtf8());
}

void TJsonUtils::LoadObjectFromUtf8(QObject* AObject, const QByteArray& AUtf8)
{
    LoadUtf8(AObject, AsTextWouldHaveIt(AUtf8));
}

void TJsonUtils::LoadObjectFromUtf8(TObjectListBase* AList, const QByteArray& AUtf8)
{
    LoadUtf8(AList, AsTextWouldHaveIt(AUtf8));
}

std::unique_ptr<QObject> TJsonUtils::LoadObjectFromString(const QMetaObject* AObjectClass,
                                                          const QString& AString)
{
    if (IsEmpty(AString))
        return nullptr;
    auto result = CreateInstance(AObjectClass);
    LoadObjectFromString(result.get(), AString);
    return result;
}

void TJsonUtils::LoadObjectFromStream(QObject* AObject, const QByteArray& AStream)
{
    LoadObjectFromString(AObject, QString::fromLatin1(AStream));
}

void TJsonUtils::LoadObjectFromFile(QObject* AObject, const QString& AFileName)
{
    LoadObjectFromStream(AObject, ReadFileBytes(AFileName));
}

void TJsonUtils::LoadObjectFromValue(QObject* AObject, const QJsonValue& AValue)
{
    GuardedLoad(ClassName(AObject), [&] { ReadObject(TQtValue(AValue), AObject); });
}

void TJsonUtils::LoadObjectFromValue(TObjectListBase* AList, const QJsonValue& AValue)
{
    GuardedLoad(ListClassName(AList), [&] { ReadList(TQtValue(AValue), AList); });
}

QByteArray TJsonUtils::SaveObject(const QObject* AObject, const char* AClassName, bool APrettyPrint)
{
    const QString className = AObject ? ClassName(AObject) : QString::fromLatin1(AClassName);
    return GuardedSave(className, [&] {
        if (!AObject)
            throw Exception(QStringLiteral("Unassigned object to serialize!"));
        TJsonWriter writer(APrettyPrint);
        writer.WriteObject(AObject);
        return writer.Take();
    });
}

QString TJsonUtils::SaveObjectToString(const QObject* AObject, bool APrettyPrint)
{
    return QString::fromLatin1(SaveObject(AObject, "nil", APrettyPrint));
}

QString TJsonUtils::SaveObjectToString(const TObjectListBase* AList, bool APrettyPrint)
{
    return QString::fromLatin1(GuardedSave(ListClassName(AList), [&] {
        if (!AList)
            throw Exception(QStringLiteral("Unassigned object to serialize!"));
        TJsonWriter writer(APrettyPrint);
        writer.WriteList(AList);
        return writer.Take();
    }));
}

QByteArray TJsonUtils::SaveObjectToStream(const QObject* AObject, bool APrettyPrint)
{
    // The text is pure ASCII, so its bytes are the same in Latin-1 and UTF-8.
    return SaveObject(AObject, "nil", APrettyPrint);
}

void TJsonUtils::SaveObjectToFile(const QObject* AObject, const QString& AFileName,
                                  bool APrettyPrint)
{
    WriteFileBytes(AFileName, SaveObjectToStream(AObject, APrettyPrint));
}

std::unique_ptr<TObjectList<QObject>> TJsonValueHelper::AsObjectList(const QJsonValue& AValue,
                                                                     const QMetaObject* AClass)
{
    if (!AValue.isArray())
        throw EInvalidCast();
    auto list = std::make_unique<TObjectList<QObject>>(AClass);
    for (const QJsonValue element : AValue.toArray()) {
        auto item = CreateInstance(AClass);
        TJsonUtils::LoadObjectFromValue(item.get(), element);
        list->Add(std::move(item));
    }
    return list;
}

void TJsonValueHelper::LoadIntoObject(const QJsonValue& AValue, QObject* AObject)
{
    TJsonUtils::LoadObjectFromValue(AObject, AValue);
}
