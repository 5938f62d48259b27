#include "Nx.Helpers.h"

#include "Nx.Format.h"
#include "Nx.Functions.h"
#include "Nx.ResourceUtils.h"
#include "Nx.RttiUtils.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The range of the calendar: 1 January 1 to the last moment of 31 December 9999.
constexpr double MinDateTime = -693593.0;
constexpr double MaxDateTime = 2958466.0;

qint64 AsLargeInt(const QVariant& AValue)
{
    // Most integers are ints: read in place, not through Qt's conversions.
    if (AValue.metaType().id() == QMetaType::Int)
        return *static_cast<const int*>(AValue.constData());
    if (!IsIntegerValue(AValue))
        throw EInvalidCast();
    return AValue.toLongLong();
}

QString DateTimeText(const QVariant& AValue)
{
    const int type = AValue.metaType().id();
    const TFieldType fieldType = type == qMetaTypeId<TTime>()   ? ftTime
                                 : type == qMetaTypeId<TDate>() ? ftDate
                                                                : ftDateTime;
    return DateTimeFieldText(fieldType, AsFloat(AValue));
}

bool IsDateTimeValue(const QVariant& AValue)
{
    const int type = AValue.metaType().id();
    return type == qMetaTypeId<TDateTime>() || type == qMetaTypeId<TDate>() ||
           type == qMetaTypeId<TTime>();
}

bool IsStream(const QVariant& AValue)
{
    return AValue.metaType().id() == QMetaType::QByteArray;
}

bool IsIgnored(const QString& AName, const QStringList& AIgnoredNames)
{
    return IndexOfText(AName, AIgnoredNames) >= 0;
}

// A value in the property's own type where Qt cannot convert it by itself.
QVariant ToPropertyType(QMetaType APropertyType, const QVariant& AValue)
{
    if (APropertyType == QMetaType::fromType<TDateTime>())
        return QVariant::fromValue(TDateTime(AsFloat(AValue)));
    if (APropertyType == QMetaType::fromType<TDate>())
        return QVariant::fromValue(TDate(AsFloat(AValue)));
    if (APropertyType == QMetaType::fromType<TTime>())
        return QVariant::fromValue(TTime(AsFloat(AValue)));
    if (APropertyType == QMetaType::fromType<TEncodedString>())
        return QVariant::fromValue(TEncodedString(AValue.toString()));
    return AValue;
}

// The value a property takes from a field, by the group of the property's type.
// Returns no value for a property that no field can fill (an object).
QVariant FieldValueFor(const QMetaProperty& AProperty, const TField& AField)
{
    const TFieldType type = ToFieldType(AProperty.metaType());
    if (IsStringType(type))
        return AField.AsString();
    if (IsDateType(type))
        return QVariant::fromValue(AField.AsDateTime());
    if (IsIntegerType(type))
        return AField.AsInteger();
    if (IsFloatType(type))
        return AField.AsFloat();
    if (IsBooleanType(type))
        return AsBooleanValue(AField);
    if (AProperty.isEnumType())
        // A null field reads as the blank text, which gives the first value.
        return TRttiUtils::StringToEnum(AProperty.enumerator(), AField.AsString());
    return QVariant();
}

void CopyValueToField(TField& AField, const QVariant& AValue)
{
    const TFieldType type = AField.DataType();
    if (IsEmptyFor(AValue, type))
        AField.Clear();
    else if (IsStringType(type))
        AField.SetAsString(AsText(AValue));
    else if (IsIntegerType(type))
        // The field refuses what it cannot hold; an int it holds as it is.
        AField.SetValue(AValue.metaType().id() == QMetaType::Int ? AValue
                                                                 : QVariant(AsLargeInt(AValue)));
    else if (IsFloatType(type))
        AField.SetAsFloat(AsFloat(AValue));
    else if (IsDateType(type))
        AField.SetAsDateTime(AsDateTime(AValue));
    else if (IsBooleanType(type))
        AField.SetAsBoolean(TextAsBoolean(AValue));
    else if (auto* blob = dynamic_cast<TBlobField*>(&AField))
        blob->LoadFromStream(AsStream(AValue).value_or(QByteArray()));
    else
        // Small integers, decimals, memos: the field converts the value itself.
        AField.SetValue(AValue);
}

Exception CopyError(const QObject& AObject, const TField& AField, const std::exception& AError)
{
    return Exception(Format("Error on copying property of %s, field %s: %s",
                            QString::fromLatin1(AObject.metaObject()->className()),
                            AField.FullName(), ExceptionMessage(AError)));
}

// Whether a text is empty as IsEmpty tells it, without trimming a copy.
bool IsBlank(QStringView AText)
{
    return std::all_of(AText.begin(), AText.end(), [](QChar c) { return c.unicode() <= 32; });
}

// The enumeration Qt names a value of this type by when it turns it into text.
QMetaEnum EnumOf(QMetaType AType)
{
    const QMetaObject* owner = AType.metaObject();
    if (!owner)
        return {};
    const char* name = AType.name();
    if (const char* scope = std::strrchr(name, ':'))
        name = scope + 1;
    return owner->enumerator(owner->indexOfEnumerator(name));
}

// Which property fills which field, for the objects of one class, so that a
// list's rows come out as CopyObjectToRecord makes them one by one: looking a
// property up by its name costs more than all the rest of a row's copy, so a
// list resolves the names once for its class rather than once per row. Fields
// and their names stay as CreateDataSet made them, and a callback cannot make
// them anew without ending the insert, so the plan holds for a whole list.
//
// The common pairs of property and field (a number, a text, a flag, a moment,
// an enumeration's name) are copied straight from the property's own type, in
// the same steps CopyValueToField takes through a QVariant; every other pair
// takes that road.
class TRecordPlan final
{
public:
    TRecordPlan(const TClientDataSet& ADataSet, const QMetaObject* AClass,
                const QStringList& AIgnoredFields)
        : FClass(AClass)
    {
        for (int i = 0; i < ADataSet.FieldCount(); ++i) {
            const TField& field = ADataSet.Fields(i);
            // Whether a field is read-only may change between rows: that is
            // asked again for each.
            if (IsIgnored(field.FullName(), AIgnoredFields) || field.Calculated() ||
                field.DataType() == ftDataSet)
                continue;
            const QMetaProperty property = TRttiUtils::FindProperty(AClass, field.FieldName());
            if (property.isValid())
                FSteps.push_back(StepFor(i, field.DataType(), property));
        }
    }

    const QMetaObject* Class() const { return FClass; }

    void Copy(TClientDataSet& ADataSet, const QObject& AObject) const
    {
        for (const TStep& step : FSteps) {
            TField& field = ADataSet.Fields(step.Field);
            if (field.ReadOnly())
                continue;
            try {
                CopyStep(step, field, AObject);
            } catch (const std::exception& E) {
                throw CopyError(AObject, field, E);
            }
        }
    }

private:
    enum class TKind
    {
        Any, // through a QVariant
        Integer,
        LargeInteger,
        Text,
        Boolean,
        DateTime,
        EnumerationName,
    };

    struct TStep
    {
        int Field = -1;
        QMetaProperty Property;
        TKind Kind = TKind::Any;
        // EnumerationName only: each value's name as Qt turns it into text.
        std::vector<std::pair<int, QString>> Names;

        const QString* NameOf(int AValue) const
        {
            // The first value of a name wins, as QMetaEnum::valueToKey has it.
            for (const auto& [value, name] : Names)
                if (value == AValue)
                    return &name;
            return nullptr;
        }
    };

    static TStep StepFor(int AField, TFieldType AFieldType, const QMetaProperty& AProperty)
    {
        TStep step;
        step.Field = AField;
        step.Property = AProperty;
        if (!AProperty.isReadable())
            return step;
        const QMetaType type = AProperty.metaType();
        if (type == QMetaType::fromType<int>() && IsIntegerType(AFieldType))
            step.Kind = TKind::Integer;
        else if (type == QMetaType::fromType<qlonglong>() && IsIntegerType(AFieldType))
            step.Kind = TKind::LargeInteger;
        else if (type == QMetaType::fromType<QString>() && IsStringType(AFieldType))
            step.Kind = TKind::Text;
        else if (type == QMetaType::fromType<bool>() && IsBooleanType(AFieldType))
            step.Kind = TKind::Boolean;
        else if (type == QMetaType::fromType<TDateTime>() && IsDateType(AFieldType))
            step.Kind = TKind::DateTime;
        else if ((type.flags() & QMetaType::IsEnumeration) && type.sizeOf() == sizeof(int) &&
                 IsStringType(AFieldType)) {
            const QMetaEnum enumeration = EnumOf(type);
            if (enumeration.isValid() && !enumeration.isFlag()) {
                step.Kind = TKind::EnumerationName;
                for (int i = 0; i < enumeration.keyCount(); ++i)
                    step.Names.emplace_back(enumeration.value(i),
                                            QString::fromUtf8(enumeration.key(i)));
            }
        }
        return step;
    }

    // The property's value read in its own type, as QMetaProperty::read reads
    // it, without a QVariant around it. False when the class hands back
    // something else than a value (then the QVariant road is taken).
    template <typename T> static bool Read(const TStep& AStep, const QObject& AObject, T& AValue)
    {
        int status = -1;
        void* argv[] = {&AValue, nullptr, &status};
        QMetaObject::metacall(const_cast<QObject*>(&AObject), QMetaObject::ReadProperty,
                              AStep.Property.propertyIndex(), argv);
        return argv[0] == &AValue;
    }

    static void CopyAny(const TStep& AStep, TField& AField, const QObject& AObject)
    {
        CopyValueToField(AField, AStep.Property.read(&AObject));
    }

    // What CopyValueToField does with a value of these types, step by step:
    // the typed empty value clears the field, anything else is written.
    static void CopyStep(const TStep& AStep, TField& AField, const QObject& AObject)
    {
        switch (AStep.Kind) {
        case TKind::Integer: {
            int value = 0;
            if (!Read(AStep, AObject, value))
                return CopyAny(AStep, AField, AObject);
            return value == EmptyInteger() ? AField.Clear() : AField.SetValue(value);
        }
        case TKind::LargeInteger: {
            qlonglong value = 0;
            if (!Read(AStep, AObject, value))
                return CopyAny(AStep, AField, AObject);
            return value == EmptyInteger() ? AField.Clear() : AField.SetValue(value);
        }
        case TKind::Text: {
            QString value;
            if (!Read(AStep, AObject, value))
                return CopyAny(AStep, AField, AObject);
            return IsBlank(value) ? AField.Clear() : AField.SetAsString(value);
        }
        case TKind::Boolean: {
            bool value = false;
            if (!Read(AStep, AObject, value))
                return CopyAny(AStep, AField, AObject);
            return value ? AField.SetAsBoolean(true) : AField.Clear();
        }
        case TKind::DateTime: {
            TDateTime value;
            if (!Read(AStep, AObject, value))
                return CopyAny(AStep, AField, AObject);
            return IsEmpty(value) ? AField.Clear()
                                  : AField.SetAsDateTime(AsDateTime(QVariant::fromValue(value)));
        }
        case TKind::EnumerationName: {
            int value = 0;
            const QString* name = Read(AStep, AObject, value) ? AStep.NameOf(value) : nullptr;
            // A value without a name is left to Qt's own conversion.
            if (!name)
                return CopyAny(AStep, AField, AObject);
            return IsBlank(*name) ? AField.Clear() : AField.SetAsString(*name);
        }
        case TKind::Any:
            break;
        }
        CopyAny(AStep, AField, AObject);
    }

    const QMetaObject* FClass;
    std::vector<TStep> FSteps; // in field order
};

// Copies an object into the row being edited or inserted (ACopy), runs the
// callback and posts when asked.
template <typename TCopy>
void FillRecord(TClientDataSet& ADataSet, const TCopy& ACopy, bool APost,
                const TDataSetProc& ACallback)
{
    ACopy();
    if (ACallback)
        ACallback(ADataSet);
    if (APost)
        ADataSet.Post();
}

template <typename TCopy>
void AddObject(TClientDataSet& ADataSet, const TCopy& ACopy, bool APost,
               const TDataSetProc& ACallback, bool AAppend)
{
    if (ADataSet.State() == dsEdit || ADataSet.State() == dsInsert)
        ADataSet.Post();
    if (AAppend)
        ADataSet.Append();
    else
        ADataSet.Insert();
    FillRecord(ADataSet, ACopy, APost, ACallback);
}

template <typename TAction> void ForEachNestedFirst(TClientDataSet& ADataSet, TAction AAction)
{
    for (TClientDataSet* nested : ADataSet.NestedDataSets())
        ForEachNestedFirst(*nested, AAction);
    AAction(ADataSet);
}

} // namespace

// --- values ---------------------------------------------------------------------

QString AsText(const QVariant& AValue)
{
    if (IsNullValue(AValue))
        return QStringLiteral("(empty)");
    const int type = AValue.metaType().id();
    if (type == QMetaType::Bool)
        return AValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (type == QMetaType::Double || type == QMetaType::Float)
        return QString::number(AValue.toDouble(), 'g', 15);
    if (IsDateTimeValue(AValue))
        return DateTimeText(AValue);
    if (type == qMetaTypeId<TEncodedString>())
        return AValue.value<TEncodedString>().Value;
    if (IsStream(AValue))
        return QString::fromUtf8(AValue.toByteArray());
    // Texts as they are, integers in decimal, enumerations by name.
    return AValue.toString();
}

double AsFloat(const QVariant& AValue)
{
    const int type = AValue.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float || IsIntegerValue(AValue))
        return AValue.toDouble();
    if (type == qMetaTypeId<TDateTime>())
        return AValue.value<TDateTime>().Value;
    if (type == qMetaTypeId<TDate>())
        return AValue.value<TDate>().Value;
    if (type == qMetaTypeId<TTime>())
        return AValue.value<TTime>().Value;
    throw EInvalidCast();
}

TDateTime AsDateTime(const QVariant& AValue)
{
    const double value = AsFloat(AValue);
    if (!(value >= MinDateTime && value < MaxDateTime))
        throw EConvertError(Format("'%s' is not a valid date and time", AsText(value)));
    return TDateTime(value);
}

std::optional<QByteArray> AsStream(const QVariant& AValue)
{
    if (IsNullValue(AValue))
        return std::nullopt;
    if (!IsStream(AValue))
        throw EInvalidCast();
    return AValue.toByteArray();
}

bool TextAsBoolean(const QVariant& AValue)
{
    // A Boolean's text is "True" or "False", which reads back as itself.
    if (AValue.metaType().id() == QMetaType::Bool)
        return *static_cast<const bool*>(AValue.constData());
    return TextToBoolean(AsText(AValue));
}

bool IsEmptyFor(const QVariant& AValue, TFieldType AFieldType)
{
    if (IsNullValue(AValue))
        return true;
    if (IsIntegerType(AFieldType))
        return AsLargeInt(AValue) == EmptyInteger();
    if (IsFloatType(AFieldType))
        return IsEmpty(AsFloat(AValue));
    if (IsDateType(AFieldType))
        return IsEmpty(TDateTime(AsFloat(AValue)));
    if (IsBooleanType(AFieldType))
        return !TextAsBoolean(AValue);
    if (IsBlobType(AFieldType))
        return IsStream(AValue) && AValue.toByteArray().isEmpty();
    return IsEmpty(AsText(AValue));
}

// --- field types ----------------------------------------------------------------

bool IsStringType(TFieldType AType)
{
    return AType == ftString || AType == ftWideString;
}

bool IsIntegerType(TFieldType AType)
{
    return AType == ftInteger || AType == ftAutoInc || AType == ftLargeint;
}

bool IsFloatType(TFieldType AType)
{
    return AType == ftFloat || AType == ftCurrency;
}

bool IsDateType(TFieldType AType)
{
    return AType == ftDate || AType == ftTime || AType == ftDateTime || AType == ftTimeStamp;
}

bool IsBooleanType(TFieldType AType)
{
    return AType == ftBoolean;
}

bool IsBlobType(TFieldType AType)
{
    return AType == ftBlob || AType == ftGraphic || AType == ftStream;
}

TFieldType ToFieldType(QMetaType APropertyType)
{
    if (APropertyType == QMetaType::fromType<QByteArray>() ||
        (APropertyType.flags() & (QMetaType::PointerToQObject | QMetaType::IsPointer)))
        return ftBlob;
    if (APropertyType == QMetaType::fromType<TDateTime>() ||
        APropertyType == QMetaType::fromType<TTime>())
        return ftDateTime;
    if (APropertyType == QMetaType::fromType<TDate>() ||
        APropertyType == QMetaType::fromType<double>() ||
        APropertyType == QMetaType::fromType<float>())
        return ftFloat;
    if (APropertyType == QMetaType::fromType<bool>())
        return ftBoolean;
    if (APropertyType.flags() & QMetaType::IsEnumeration)
        return ftUnknown;
    switch (APropertyType.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return ftInteger;
    default:
        return ftString;
    }
}

// --- fields ---------------------------------------------------------------------

bool AsBooleanValue(const TField& AField)
{
    switch (AField.DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle:
        return AField.AsInteger() == 1;
    default:
        return AField.AsBoolean();
    }
}

void LoadFromResource(TBlobField& AField, const QString& AResourceName)
{
    QByteArray stream;
    TResourceUtils::SaveResourceToStream(AResourceName, stream);
    AField.LoadFromStream(stream);
}

void LoadFromResource(QByteArray& AStream, const QString& AResourceName)
{
    TResourceUtils::SaveResourceToStream(AResourceName, AStream);
}

// --- data sets ------------------------------------------------------------------

bool HasRecords(const TClientDataSet* ADataSet)
{
    return ADataSet && ADataSet->Active() && ADataSet->RecordCount() != 0;
}

bool FieldExists(const TClientDataSet& ADataSet, const QString& AFieldName)
{
    return ADataSet.FindField(AFieldName) != nullptr;
}

bool TryFindField(const TClientDataSet& ADataSet, const QString& AFieldName, TField*& AField)
{
    AField = ADataSet.FindField(AFieldName);
    return AField != nullptr;
}

void CopyRecordFrom(TClientDataSet& ADataSet, const TClientDataSet& ASource, bool AEdit)
{
    if (!HasRecords(ASource))
        return;
    if (AEdit)
        ADataSet.Edit();
    else
        ADataSet.Insert();
    for (int i = 0; i < ASource.FieldCount(); ++i) {
        const TField& source = ASource.Fields(i);
        TField* target = ADataSet.FindField(source.FieldName());
        if (target && target->FieldKind() == fkData && !target->ReadOnly() &&
            target->DataType() != ftDataSet && source.DataType() != ftDataSet)
            target->SetValue(source.Value());
    }
    ADataSet.Post();
}

std::unique_ptr<QObject> ToObject(const TClientDataSet& ADataSet, const QMetaObject* AClass,
                                  const QStringList& AIgnoredProps)
{
    if (!HasRecords(ADataSet) || !AClass)
        return nullptr;
    std::unique_ptr<QObject> result(AClass->newInstance());
    if (!result)
        throw Exception(
            Format("Class %s cannot be created", QString::fromLatin1(AClass->className())));
    CopyRecordToObject(ADataSet, *result, AIgnoredProps);
    return result;
}

void CopyRecordToObject(const TClientDataSet& ADataSet, QObject& AObject,
                        const QStringList& AIgnoredProps)
{
    if (!HasRecords(ADataSet))
        return;
    for (const QMetaProperty& property : TRttiUtils::GetProperties(AObject.metaObject())) {
        const QString name = QString::fromLatin1(property.name());
        const TField* field = ADataSet.FindField(name);
        if (!field || !property.isWritable() || IsIgnored(name, AIgnoredProps) ||
            field->DataType() == ftDataSet)
            continue;
        QVariant value;
        if (field->DataType() == ftBlob ||
            property.metaType() == QMetaType::fromType<QByteArray>()) {
            // The property must hold a stream, which takes the field's content.
            if (!AsStream(property.read(&AObject)))
                continue;
            value = field->IsNull() ? QByteArray() : field->Value().toByteArray();
        } else {
            value = FieldValueFor(property, *field);
            if (!value.isValid())
                continue;
        }
        TRttiUtils::SetPropertyValue(&AObject, property,
                                     ToPropertyType(property.metaType(), value));
    }
}

// The copy of one object, field by field by name: what a list's plan must
// match row for row.
void CopyObjectToRecord(TClientDataSet& ADataSet, const QObject& AObject,
                        const QStringList& AIgnoredFields)
{
    for (int i = 0; i < ADataSet.FieldCount(); ++i) {
        TField& field = ADataSet.Fields(i);
        if (IsIgnored(field.FullName(), AIgnoredFields) || field.ReadOnly() || field.Calculated() ||
            field.DataType() == ftDataSet)
            continue;
        QVariant value;
        if (!TRttiUtils::TryGetPropertyValue(&AObject, field.FieldName(), value))
            continue;
        try {
            CopyValueToField(field, value);
        } catch (const std::exception& E) {
            throw CopyError(AObject, field, E);
        }
    }
}

void InsertObject(TClientDataSet& ADataSet, const QObject& AObject,
                  const QStringList& AIgnoredFields, bool APost, const TDataSetProc& ACallback)
{
    AddObject(
        ADataSet, [&] { CopyObjectToRecord(ADataSet, AObject, AIgnoredFields); }, APost, ACallback,
        false);
}

void EditObject(TClientDataSet& ADataSet, const QObject& AObject, const QStringList& AIgnoredFields,
                bool APost, const TDataSetProc& ACallback)
{
    if (ADataSet.State() != dsEdit && ADataSet.State() != dsInsert)
        ADataSet.Edit();
    FillRecord(
        ADataSet, [&] { CopyObjectToRecord(ADataSet, AObject, AIgnoredFields); }, APost, ACallback);
}

void InsertObjects(TClientDataSet& ADataSet, const TObjectListBase& AList,
                   const QStringList& AIgnoredFields, const TDataSetProc& ACallback)
{
    // A new row goes before the current one and stays current once posted, so in
    // a data set without an index the next item would land before it and the list
    // would come out reversed. Stepping past the row just posted keeps the list's
    // order; an index puts every row in its place by itself.
    const bool indexed = !Trim(ADataSet.IndexFieldNames()).isEmpty();
    // A list may hold objects of several classes: each row follows its own.
    std::optional<TRecordPlan> plan;
    for (int i = 0; i < AList.Count(); ++i) {
        bool append = false;
        if (i > 0 && !indexed) {
            ADataSet.Next();
            append = ADataSet.Eof();
        }
        const QObject& item = *AList.ItemAt(i);
        if (!plan || plan->Class() != item.metaObject())
            plan.emplace(ADataSet, item.metaObject(), AIgnoredFields);
        AddObject(
            ADataSet, [&] { plan->Copy(ADataSet, item); }, true, ACallback, append);
    }
}

void InsertPicturedObjects(TClientDataSet& ADataSet, const TObjectListBase& AList,
                           const QString& APictureField, const QString& AEmptyPictureResource)
{
    ADataSet.DisableControls();
    try {
        InsertObjects(ADataSet, AList, {}, [&](TClientDataSet& ARow) {
            auto& picture = static_cast<TBlobField&>(ARow.FieldByName(APictureField));
            if (picture.IsNull())
                LoadFromResource(picture, AEmptyPictureResource);
        });
    } catch (...) {
        ADataSet.First();
        ADataSet.EnableControls();
        throw;
    }
    ADataSet.First();
    ADataSet.EnableControls();
}

void MergeChangeLogWithNested(TClientDataSet& ADataSet)
{
    ForEachNestedFirst(ADataSet, [](TClientDataSet& ASet) { ASet.MergeChangeLog(); });
}

void EnableControlsWithNested(TClientDataSet& ADataSet)
{
    ForEachNestedFirst(ADataSet, [](TClientDataSet& ASet) { ASet.EnableControls(); });
}

void DisableControlsWithNested(TClientDataSet& ADataSet)
{
    ForEachNestedFirst(ADataSet, [](TClientDataSet& ASet) { ASet.DisableControls(); });
}
