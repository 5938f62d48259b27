#include "Nx.Json.Config.h"

#include "Nx.Types.h"

namespace NxJsonDetail {

namespace {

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

} // namespace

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

QString ListClassName(const TObjectListBase* AList)
{
    return QStringLiteral("TObjectList<%1>")
        .arg(AList ? QString::fromLatin1(AList->ItemClass()->className()) : QString());
}

QString ClassName(const QObject* AObject)
{
    return QString::fromLatin1(AObject->metaObject()->className());
}

} // namespace NxJsonDetail
