/*
 * Converts each part of a query to and from the parameter value that carries it. Encoding copies
 * the part into its transfer object, saves that as JSON and Base64- and URL-encodes it. Decoding
 * runs the same steps backwards into a fresh part from TQueryingPartFactory. Condition groups are
 * walked recursively both ways, each criterion stored as text plus the name of its field type so
 * that it reads back as the same kind of value. Guarded wraps every encoding and decoding failure
 * in the querying exception.
 */
#include "Nx.QueryingParams.h"

#include "Nx.FieldTypes.h"
#include "Nx.Format.h"
#include "Nx.Functions.h"
#include "Nx.Hash.h"
#include "Nx.Types.h"

#include <QDateTime>
#include <QLocale>
#include <QStringDecoder>
#include <limits>

namespace {

// The value text of a criterion that holds no value.
const QString NullValueText = QStringLiteral("(variant)");

// Runs AWork and re-raises any failure as the querying exception, its cause
// after APrefix.
template <typename TWork> auto Guarded(const char* APrefix, TWork&& AWork)
{
    try {
        return AWork();
    } catch (const std::exception& e) {
        // The message is DefaultErrorMsg with its "%s" filled by prefix and cause, e.g. "Querying
        // params error: Decoding, " followed by the cause.
        throw EQueryingInvalidParamStringException(
            Format(TQueryingConsts::DefaultErrorMsg(),
                   QString::fromLatin1(APrefix) + ExceptionMessage(e)));
    }
}

// Letters, digits and !$'()*-.@_ stay, a blank becomes "+", everything else
// "%XX" per UTF-8 byte.
QString UrlEncode(const QByteArray& AText)
{
    // Base64 text holds "+", "/" and "=", which come out as "%2B", "%2F" and "%3D"; CR LF becomes
    // "%0D%0A", and "~" is forced into "%7E".
    QByteArray encoded = AText.toPercentEncoding("!$'()*-.@_ ", "~");
    // A blank is kept out of percent-encoding only so that it can become "+" here; any literal "+"
    // is already "%2B", so the decoder cannot mistake it for a blank.
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

QString UrlDecode(const QString& AText)
{
    QByteArray bytes = AText.toUtf8();
    // "+" must become a blank before percent-decoding, so that a "%2B" still yields a literal "+".
    bytes.replace('+', ' ');
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArray::fromPercentEncoding(bytes));
    // Bytes that are not valid UTF-8 raise an error instead of turning silently into replacement
    // characters.
    if (decoder.hasError())
        throw Exception(QStringLiteral("Invalid UTF-8 byte sequence in URL-encoded text"));
    return text;
}

QString Encode(const TJsonObject& AObject)
{
    // The Base64 text is ASCII: it goes on as bytes, without a trip through UTF-16.
    return Guarded("Encoding, ", [&] {
        return UrlEncode(THashBase64::EncodeBytes(AObject.SaveToString().toUtf8()));
    });
}

// The transfer object held by an encoded value; none when the value holds
// nothing but blanks.
template <typename T> std::unique_ptr<T> Decode(const QString& AParams)
{
    return Guarded("Decoding, ", [&]() -> std::unique_ptr<T> {
        // The exact reverse of Encode: URL form first, then Base64, then JSON.
        const QString json = THashBase64::Decode(UrlDecode(AParams));
        // A null result leaves the caller's fresh part as it was.
        if (IsEmpty(json))
            return nullptr;
        return TJsonObject::CreateFromString<T>(json);
    });
}

// Criterion values

QString FieldTypeName(TFieldType AFieldType)
{
    // CriterionValue compares against these same names, so a renamed one would no longer read back
    // values already sent. Any other field type is written as "ftUnknown", and its value then
    // reads back as plain text.
    switch (AFieldType) {
    case ftString:
        return QStringLiteral("ftString");
    case ftInteger:
        return QStringLiteral("ftInteger");
    case ftBoolean:
        return QStringLiteral("ftBoolean");
    case ftFloat:
        return QStringLiteral("ftFloat");
    case ftDateTime:
        return QStringLiteral("ftDateTime");
    default:
        return QStringLiteral("ftUnknown");
    }
}

TDateTime ToDateTime(const QVariant& AValue)
{
    // TDate and TTime carry their Value into a TDateTime, and a QDate is taken as a date. Anything
    // else goes through QVariant::toDateTime, which gives an invalid QDateTime for a value it
    // cannot convert.
    const QMetaType type = AValue.metaType();
    if (type == QMetaType::fromType<TDateTime>())
        return AValue.value<TDateTime>();
    if (type == QMetaType::fromType<TDate>())
        return TDateTime(AValue.value<TDate>().Value);
    if (type == QMetaType::fromType<TTime>())
        return TDateTime(AValue.value<TTime>().Value);
    if (type.id() == QMetaType::QDate)
        return TDateTime::FromDate(AValue.toDate());
    return TDateTime::FromQDateTime(AValue.toDateTime());
}

QString CriterionValueText(const QVariant& AValue, TFieldType AFieldType)
{
    // The date-time case comes before the validity check, so a date-time field type always goes
    // through DateTimeToText.
    if (AFieldType == ftDateTime)
        return TJsonUtils::DateTimeToText(ToDateTime(AValue));
    if (!AValue.isValid())
        return NullValueText;
    switch (AValue.metaType().id()) {
    case QMetaType::Nullptr:
        return NullValueText;
    case QMetaType::Bool:
        // With the ftBoolean field type this text is read back by TextToBoolean.
        return AValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        // Numbers with "." whatever the regional settings, so that the text
        // reads the same on every machine.
        return AValue.toString();
    default:
        // Any other type, such as a list or a map, stops the whole encoding with a conversion
        // error.
        throw EInvalidCast(Format("A value of type %s has no text form",
                                  QString::fromLatin1(AValue.metaType().name())));
    }
}

QVariant CriterionValue(const QString& AFieldType, const QString& AText)
{
    if (AFieldType == FieldTypeName(ftInteger)) {
        bool ok = false;
        // A value outside the int range stays a qlonglong: "3000000000" reads as qlonglong
        // 3000000000, while "42" reads as int 42.
        const qlonglong value = Trim(AText).toLongLong(&ok);
        if (!ok)
            throw EInvalidCast(Format("Invalid integer \"%s\"", AText));
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return value;
        return static_cast<int>(value);
    }
    if (AFieldType == FieldTypeName(ftBoolean))
        return TextToBoolean(AText);
    if (AFieldType == FieldTypeName(ftFloat)) {
        bool ok = false;
        // The C locale reads "1.5" the same way on every machine, matching the "." used when the
        // text was written.
        const double value = QLocale::c().toDouble(Trim(AText), &ok);
        if (!ok)
            throw EInvalidCast(Format("Invalid number \"%s\"", AText));
        return value;
    }
    if (AFieldType == FieldTypeName(ftDateTime))
        return QVariant::fromValue(TJsonUtils::TextToDateTime(Trim(AText)));
    // Every other name, ftString and ftUnknown among them, keeps the text unchanged.
    return AText;
}

// Conditions

void FillObj(const IQueryingCondition& ACondition, TQueryingConditionObj& AObj)
{
    // Depth first: the group's own criteria, then each sub-group in a new nested transfer object.
    AObj.Logic = ACondition.GetLogic();
    for (const auto& criteria : ACondition.GetItems()) {
        auto* item = AObj.Items()->AddNew();
        item->Field = criteria->GetField();
        const QVariant value = criteria->GetValue();
        // The field type comes from the value's variant type, and the value text is then formatted
        // for that type.
        const TFieldType fieldType = VariantTypeToFieldType(value);
        item->FieldType = FieldTypeName(fieldType);
        item->Value = CriterionValueText(value, fieldType);
        item->Relation = criteria->GetRelation();
    }
    for (const auto& condition : ACondition.GetConditions())
        FillObj(*condition, *AObj.Conditions()->AddNew());
}

void FillCondition(const TQueryingConditionObj& AObj, IQueryingCondition& ACondition)
{
    // The sub-group's logic is set here by the recursive call, so the logic AddCondition gives a
    // new sub-group does not matter.
    ACondition.SetLogic(AObj.Logic);
    // A value text that does not parse raises its conversion error outside Guarded, so it leaves
    // the part behind half filled and reaches the caller unwrapped.
    for (const auto* item : *AObj.Items())
        ACondition.AddCriteria()
            ->SetField(item->Field)
            .SetValue(CriterionValue(item->FieldType, item->Value))
            .SetRelation(item->Relation);
    for (const auto* condition : *AObj.Conditions())
        FillCondition(*condition, *ACondition.AddCondition());
}

} // namespace

// Both lists are created here and held in const pointers, so Items() and Conditions() are never
// null.
TQueryingConditionObj::TQueryingConditionObj()
    : FItems(std::make_unique<TObjectList<TQueryingConditionItemObj>>()),
      FConditions(std::make_unique<TObjectList<TQueryingConditionObj>>())
{}

TQueryingConditionObj::~TQueryingConditionObj() = default;

// TQueryingParser

QString TQueryingParser::ConditionToParams(const IQueryingCondition& ACondition)
{
    // Only the top group's own criteria make a condition: sub-groups alone
    // leave the whole tree out, as the server expects.
    if (ACondition.GetItems().isEmpty())
        return QString();
    // Once the top group has criteria, the whole tree below it is sent.
    TQueryingConditionObj obj;
    FillObj(ACondition, obj);
    return Encode(obj);
}

QString TQueryingParser::SortToParams(const IQueryingSort& ASort)
{
    if (ASort.GetItems().isEmpty())
        return QString();
    TQueryingSortObj obj;
    // Items are written in the order they were added, which is the sort priority the server
    // receives.
    for (const auto& sortItem : ASort.GetItems()) {
        auto* item = obj.Items()->AddNew();
        item->Field = sortItem->GetField();
        item->Order = sortItem->GetOrder();
    }
    return Encode(obj);
}

QString TQueryingParser::PaginationToParams(const IQueryingPagination& APagination)
{
    // Both must be set: a first page (offset 0) sends no pagination at all.
    if (APagination.GetLimit() == 0 || APagination.GetOffset() == 0)
        return QString();
    TQueryingPaginationObj obj;
    obj.Limit = APagination.GetLimit();
    obj.Offset = APagination.GetOffset();
    return Encode(obj);
}

QString TQueryingParser::OptionsToParams(const IQueryingOptions& AOptions)
{
    // Both flags off is sent as nothing, which is also what a decoded options object defaults to.
    if (!AOptions.GetLoadBlobs() && !AOptions.GetLoadDetails())
        return QString();
    TQueryingOptionsObj obj;
    obj.LoadBlobs = AOptions.GetLoadBlobs();
    obj.LoadDetails = AOptions.GetLoadDetails();
    return Encode(obj);
}

std::shared_ptr<IQueryingCondition>
TQueryingParser::ParamsToCondition(const std::shared_ptr<IQuerying>& AQuerying,
                                   const QString& AParams)
{
    // The part is created before decoding and linked to AQuerying by a weak reference, so it does
    // not keep the query alive.
    auto result = TQueryingPartFactory::NewCondition(AQuerying);
    if (const auto obj = Decode<TQueryingConditionObj>(AParams))
        FillCondition(*obj, *result);
    return result;
}

std::shared_ptr<IQueryingSort>
TQueryingParser::ParamsToSort(const std::shared_ptr<IQuerying>& AQuerying, const QString& AParams)
{
    auto result = TQueryingPartFactory::NewSort(AQuerying);
    if (const auto obj = Decode<TQueryingSortObj>(AParams))
        for (const auto* item : *obj->Items())
            result->AddItem(item->Field, item->Order);
    return result;
}

std::shared_ptr<IQueryingPagination>
TQueryingParser::ParamsToPagination(const std::shared_ptr<IQuerying>& AQuerying,
                                    const QString& AParams)
{
    auto result = TQueryingPartFactory::NewPagination(AQuerying);
    if (const auto obj = Decode<TQueryingPaginationObj>(AParams))
        result->SetLimit(obj->Limit).SetOffset(obj->Offset);
    return result;
}

std::shared_ptr<IQueryingOptions>
TQueryingParser::ParamsToOptions(const std::shared_ptr<IQuerying>& AQuerying,
                                 const QString& AParams)
{
    auto result = TQueryingPartFactory::NewOptions(AQuerying);
    if (const auto obj = Decode<TQueryingOptionsObj>(AParams))
        result->SetLoadBlobs(obj->LoadBlobs).SetLoadDetails(obj->LoadDetails);
    return result;
}

TQueryingParams TQueryingParser::SplitParams(const QString& AParams)
{
    const QPair<QString, Qt::CaseSensitivity> keys[] = {
        {TQueryingConsts::ConditionKeyTag(), Qt::CaseInsensitive},
        {TQueryingConsts::SortKeyTag(), Qt::CaseInsensitive},
        {TQueryingConsts::PaginationKeyTag(), Qt::CaseInsensitive},
        {TQueryingConsts::OptionsKeyTag(), Qt::CaseSensitive},
    };
    TQueryingParams result;
    for (const QString& piece : SplitText(TQueryingConsts::SeparatorChar().at(0), AParams, false)) {
        for (const auto& [key, sensitivity] : keys) {
            // The match is on the beginning only, so "Sort=abc&page=1&conditions=x" gives ("sort",
            // "abc") and ("condition", "x"), and "page=1" is dropped.
            if (piece.startsWith(key, sensitivity)) {
                // Only the first "=" splits the piece; an encoded value never holds "=" because
                // Encode writes it as "%3D".
                const qsizetype equal = piece.indexOf(TQueryingConsts::EqualChar());
                // The key is stored in its constant form rather than as written, and repeated keys
                // are all kept in text order.
                result.append({key, equal < 0 ? piece : piece.mid(equal + 1)});
                break;
            }
        }
    }
    return result;
}
