/*
 * Reads, writes, lists and copies Qt meta-object properties by name, ignoring letter case, and
 * converts enums to and from their key names. ForEachProperty walks a class and its ancestors,
 * stopping short of QObject, and serves GetProperties, FindProperty and the object-list lookup.
 * The Get and Set methods that take a QMetaProperty first check that the object's class has it.
 * Failures raise EPropertyError or EInvalidCast, while a null object or an unknown name mostly
 * yields an empty value or nothing.
 */
#include "Nx.RttiUtils.h"

#include "Nx.Format.h"
#include "Nx.Functions.h"

#include <algorithm>
#include <memory>

namespace {

QString Latin1(const char* AText)
{
    return QString::fromLatin1(AText);
}

bool IsSameName(const QMetaProperty& AProperty, const QString& AName)
{
    return AName.compare(QLatin1StringView(AProperty.name()), Qt::CaseInsensitive) == 0;
}

// Every ancestor up to, not including, QObject: its objectName is not ours.
template <typename TVisit> bool ForEachProperty(const QMetaObject* AClass, TVisit AVisit)
{
    // Walks from AClass up through its ancestors. propertyOffset skips the inherited properties
    // each level also counts, so each property is visited once, at its declaring class, most
    // derived first. The walk stops as soon as AVisit returns true, and the result tells whether
    // it did.
    for (const QMetaObject* cls = AClass; cls && cls != &QObject::staticMetaObject;
         cls = cls->superClass()) {
        for (int i = cls->propertyOffset(); i < cls->propertyCount(); ++i)
            if (AVisit(cls->property(i)))
                return true;
    }
    return false;
}

// Pointers stand for objects, lists and interfaces, which a copy must neither
// share nor replace; a type the meta-type system does not know cannot be
// copied at all. Everything else is a value (streams are QByteArray).
bool IsValueProperty(const QMetaProperty& AProperty)
{
    const QMetaType type = AProperty.metaType();
    return type.isValid() && !(type.flags() & (QMetaType::IsPointer | QMetaType::PointerToQObject |
                                               QMetaType::PointerToGadget));
}

bool IsIgnored(const QString& AName, const QStringList& AIgnoredNames)
{
    return IndexOfText(AName, AIgnoredNames) >= 0;
}

// A property read or written through the metacall of a class the object does
// not have would touch memory that is not the property's.
void CheckOwnProperty(const QObject* AObject, const QMetaProperty& AProperty)
{
    // Example: a property of TFoo given with an object of a class that does not derive from TFoo
    // throws here instead of reaching the metacall.
    if (!AObject->metaObject()->inherits(AProperty.enclosingMetaObject()))
        throw EPropertyError(
            Format("Class %s has no property %s.%s", Latin1(AObject->metaObject()->className()),
                   Latin1(AProperty.enclosingMetaObject()->className()), Latin1(AProperty.name())));
}

} // namespace

QList<QMetaProperty> TRttiUtils::GetProperties(const QMetaObject* AClass)
{
    QList<QMetaProperty> result;
    ForEachProperty(AClass, [&result](const QMetaProperty& AProperty) {
        // Derived classes come first, so a property whose name, letter case ignored, repeats one
        // already listed is a hidden ancestor's and is dropped.
        const bool hidden = std::any_of(result.cbegin(), result.cend(), [&](const auto& own) {
            return qstricmp(own.name(), AProperty.name()) == 0;
        });
        if (!hidden)
            result.append(AProperty);
        return false;
    });
    return result;
}

QMetaProperty TRttiUtils::FindProperty(const QMetaObject* AClass, const QString& APropertyName)
{
    QMetaProperty found;
    ForEachProperty(AClass, [&](const QMetaProperty& AProperty) {
        // The first match wins, so a derived class's property shadows an ancestor's of the same
        // name; with no match the result stays an invalid QMetaProperty.
        if (!IsSameName(AProperty, APropertyName))
            return false;
        found = AProperty;
        return true;
    });
    return found;
}

bool TRttiUtils::PropertyExists(const QObject* AObject, const QString& APropertyName)
{
    return AObject && FindProperty(AObject->metaObject(), APropertyName).isValid();
}

QVariant TRttiUtils::GetPropertyValue(const QObject* AObject, const QMetaProperty& AProperty)
{
    // A null object or an invalid property yields an empty QVariant rather than an error.
    if (!AObject || !AProperty.isValid())
        return {};
    CheckOwnProperty(AObject, AProperty);
    return AProperty.read(AObject);
}

QVariant TRttiUtils::GetPropertyValue(const QObject* AObject, const QString& APropertyName)
{
    QVariant value;
    TryGetPropertyValue(AObject, APropertyName, value);
    return value;
}

bool TRttiUtils::TryGetPropertyValue(const QObject* AObject, const QString& APropertyName,
                                     QVariant& AValue)
{
    // Cleared first, so a false return always leaves AValue empty. No class check is needed, as
    // the property comes from the object's own meta-object.
    AValue = QVariant();
    if (!AObject)
        return false;
    const QMetaProperty property = FindProperty(AObject->metaObject(), APropertyName);
    if (!property.isValid())
        return false;
    AValue = property.read(AObject);
    return true;
}

void TRttiUtils::SetPropertyValue(QObject* AObject, const QMetaProperty& AProperty,
                                  const QVariant& AValue)
{
    if (!AObject || !AProperty.isValid())
        return;
    CheckOwnProperty(AObject, AProperty);
    // Read-only is checked before writing so the error names the cause; a false from write means
    // the value could not be converted to the property's type.
    if (!AProperty.isWritable())
        throw EPropertyError(Format("Property %s.%s is read-only",
                                    Latin1(AObject->metaObject()->className()),
                                    Latin1(AProperty.name())));
    if (!AProperty.write(AObject, AValue))
        throw EInvalidCast(Format("Cannot convert a value of type %s to property %s.%s of type %s",
                                  Latin1(AValue.metaType().name()),
                                  Latin1(AObject->metaObject()->className()),
                                  Latin1(AProperty.name()), Latin1(AProperty.metaType().name())));
}

void TRttiUtils::SetPropertyValue(QObject* AObject, const QString& AProperty,
                                  const QVariant& AValue)
{
    // An unknown name gives an invalid property, which the call below ignores without error.
    if (AObject)
        SetPropertyValue(AObject, FindProperty(AObject->metaObject(), AProperty), AValue);
}

void TRttiUtils::CopyProperties(const QObject* ASource, QObject* ATarget,
                                const QStringList& AIgnoredPropNames)
{
    if (!ASource || !ATarget)
        return;
    // Driven by the target's properties: a source property the target lacks is never read, and
    // names are matched ignoring letter case.
    for (const QMetaProperty& property : GetProperties(ATarget->metaObject())) {
        if (!property.isReadable() || !property.isWritable() || !IsValueProperty(property))
            continue;
        const QString name = QString::fromLatin1(property.name());
        if (IsIgnored(name, AIgnoredPropNames))
            continue;
        const QMetaProperty sourceProperty = FindProperty(ASource->metaObject(), name);
        // A target property missing from the source is skipped; a source value that cannot be
        // converted makes SetPropertyValue throw EInvalidCast, which ends the copy.
        if (sourceProperty.isValid())
            SetPropertyValue(ATarget, property, sourceProperty.read(ASource));
    }
}

bool TRttiUtils::IsObjectListProperty(const QMetaProperty& AProperty)
{
    // Matches only properties declared exactly as TObjectListBase*.
    return AProperty.isValid() && AProperty.metaType() == QMetaType::fromType<TObjectListBase*>();
}

TObjectListBase*
TRttiUtils::GetObjectListPropertyFromObject(const QObject* AObject,
                                            const QString& AObjectListItemClassName)
{
    if (!AObject)
        return nullptr;
    TObjectListBase* found = nullptr;
    // A list's item class is known only from the list itself, so a property
    // that holds no list matches nothing. The class name must match whole
    // (letter case ignored): a name merely containing it (TFooDtoDetail for
    // TFooDto) is another class's list.
    ForEachProperty(AObject->metaObject(), [&](const QMetaProperty& AProperty) {
        if (!IsObjectListProperty(AProperty))
            return false;
        // A property holding a null list is passed over and the search goes on.
        auto* list = AProperty.read(AObject).value<TObjectListBase*>();
        if (!list || AObjectListItemClassName.compare(
                         QLatin1StringView(list->ItemClass()->className()), Qt::CaseInsensitive))
            return false;
        found = list;
        return true;
    });
    return found;
}

QString TRttiUtils::EnumToString(const QMetaEnum& AEnum, int AValue)
{
    // A value with no key gives an empty string.
    return QString::fromLatin1(AEnum.valueToKey(AValue));
}

int TRttiUtils::StringToEnum(const QMetaEnum& AEnum, const QString& AValue)
{
    // Empty text gives the first key's value, so a blank setting reads as the enum's first member;
    // an enum without keys falls through and throws.
    if (IsEmpty(AValue) && AEnum.keyCount() > 0)
        return AEnum.value(0);
    for (int i = 0; i < AEnum.keyCount(); ++i)
        if (AValue.compare(QLatin1StringView(AEnum.key(i)), Qt::CaseInsensitive) == 0)
            return AEnum.value(i);
    throw EInvalidCast(Format("\"%s\" is not a value of %s", AValue, Latin1(AEnum.enumName())));
}

void TRttiUtils::RaiseNoInstance()
{
    throw Exception("To get an interface from instance, must be informed a valid object.");
}

void TRttiUtils::RaiseInterfaceNotSupported(const std::type_info& AClass,
                                            const std::type_info& AInterface)
{
    throw Exception(
        Format("Unable to get the interface from instance: class %s does not support the %s "
               "interface.",
               TypeName(AClass), TypeName(AInterface)));
}
