#include "Nx.Json.h"

#include "Nx.FileErrors.h"
#include "Nx.Format.h"
#include "Nx.Functions.h"
#include "Nx.Hash.h"
#include "Nx.Json.Config.h"
#include "Nx.Json.Tape.h"
#include "Nx.Types.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QUtf8StringView>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <map>
#include <optional>

using namespace NxJsonDetail;

namespace {

constexpr qint64 MSecsPerDay = 24LL * 60 * 60 * 1000;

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
