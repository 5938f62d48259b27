/*
 * Turns objects into JSON text in pure ASCII, either compact or indented two spaces per level.
 * TJsonWriter walks the class plan that TJsonConfig gives for each object. For every written
 * property it reads the value and appends the key and the value to one buffer, recursing through
 * WriteObject and WriteList for nested objects and lists. Open, Close and Separate share a depth
 * counter that sets the indentation. Each public save runs inside GuardedSave, so a std::exception
 * thrown during writing surfaces as EJsonExceptionInvalidSerialization naming the class.
 */
#include "Nx.Json.h"

#include "Nx.FileErrors.h"
#include "Nx.Format.h"
#include "Nx.Hash.h"
#include "Nx.Json.Config.h"

#include <QLocale>
#include <cmath>
#include <cstdio>

using namespace NxJsonDetail;

void NxJsonDetail::AppendString(QByteArray& AOut, QStringView AText)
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
            // Only 32..127 pass through raw; the control characters with short escapes are handled
            // by the cases above.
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

namespace {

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
    // Zero is the unset date-time and is written as "", not as a date near the epoch.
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
    // A value whose time part does not come out as a valid QTime cannot be written as hh:nn:ss, so
    // it is refused.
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

    // Moves the buffer out, which leaves the writer empty; call it once, after the last write.
    QByteArray Take() { return std::move(FText); }

    void WriteObject(const QObject* AObject)
    {
        Open('{');
        bool first = true;
        for (const TMemberPlan& member :
             TJsonConfig::Instance().PlanOf(AObject->metaObject()).Members) {
            // Members that the plan marks as not written, such as calculated properties, produce
            // neither a key nor a value.
            if (!member.Written)
                continue;
            const QVariant value = member.Property.read(AObject);
            // A nil nested object or list leaves out its whole member, key included, rather than
            // writing null.
            if ((member.Kind == TMemberKind::Object && !value.value<QObject*>()) ||
                (member.Kind == TMemberKind::ObjectList && !value.value<TObjectListBase*>()))
                continue;
            // The separator comes before each member, so commas fall only between members and
            // never after the last one.
            Separate(first);
            FText.append(member.Key);
            FText.append(FPretty ? ": " : ":");
            WriteValue(member, value);
        }
        // When first is still true, nothing was written, so Close emits "{}" with no line break
        // even in pretty mode.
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
            // JSON has no text for NaN or infinity, so such a value stops the save rather than
            // produce unreadable output.
            if (!std::isfinite(value))
                throw Exception(
                    Format("Invalid floating-point value of member \"%s\"", AMember.Name));
            // The shortest form that reads back as the same double, e.g. 0.1 gives "0.1", not
            // "0.10000000000000001".
            FText.append(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
            break;
        }
        case TMemberKind::Boolean:
            FText.append(AValue.toBool() ? "true" : "false");
            break;
        case TMemberKind::Enumeration: {
            // valueToKey returns null when the int is not a single key of the enum, e.g. an
            // out-of-range value.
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
            // The list is written with the same bracket and separator logic as objects, so an
            // empty list gives "[]".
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

    // Depth rises after the bracket is written, so entries go one level deeper than the bracket
    // that opens them.
    void Open(char ABracket)
    {
        FText.append(ABracket);
        ++FDepth;
    }

    void Close(char ABracket, bool AEmpty)
    {
        // Depth falls before the line break, so the closing bracket lines up with its opener. For
        // example, pretty {"A":1} at depth 0 gives "{", then a newline and two spaces before the
        // key, then a newline and "}".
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
        // Two spaces per level of the current depth.
        FText.append(QByteArray(FDepth * 2, ' '));
    }

    QByteArray FText;
    const bool FPretty;
    int FDepth = 0;
};

// Returns AWork's text unchanged. A std::exception it throws is rethrown as a serialization error
// whose message joins AClassName and the original message.
template <typename TWork> QByteArray GuardedSave(const QString& AClassName, TWork&& AWork)
{
    try {
        return AWork();
    } catch (const std::exception& e) {
        throw EJsonExceptionInvalidSerialization(
            Format("Error serializing object \"%s\": %s", AClassName, ExceptionMessage(e)));
    }
}

} // namespace

QString TJsonUtils::DateTimeToText(TDateTime AValue)
{
    const QDate date = WritableDate(AValue);
    const QTime time = AValue.Time();
    // Milliseconds are always written as three digits, e.g. 2024-01-05 08:03:09.045 gives
    // "...T08:03:09.045Z".
    return Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ", date.year(), date.month(), date.day(),
                  time.hour(), time.minute(), time.second(), time.msec());
}

QByteArray TJsonUtils::SaveObject(const QObject* AObject, const char* AClassName, bool APrettyPrint)
{
    // The name is settled before the guarded work, so the error for a nil object can still name
    // the expected class.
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
    // With no static type to go by, a nil object is named "nil" in the error message.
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
    // Only the serializing happens inside the guard; errors from WriteFileBytes reach the caller
    // as they are.
    WriteFileBytes(AFileName, SaveObjectToStream(AObject, APrettyPrint));
}
