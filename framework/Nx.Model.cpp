/*
 * Implements TModel's notifications and class registry, and TModelConsts' property-name tests. The
 * registry is one hash keyed by the class name trimmed and upper-cased, and Register and FindClass
 * both use that key.
 */
#include "Nx.Model.h"

#include "Nx.Functions.h"

namespace {

// Written only by the registration functions that run before the main
// routine, read afterwards: no lock.
QHash<QString, const QMetaObject*>& Registry()
{
    // A function-local static is built on first use, so registrations from other files' static
    // initializers never meet an unconstructed hash.
    static QHash<QString, const QMetaObject*> registry;
    return registry;
}

QString RegistryKey(const QString& AClassName)
{
    // Upper-casing makes lookups ignore letter case: "TCustomerDto" and "tcustomerdto" share the
    // key "TCUSTOMERDTO".
    return Trim(AClassName).toUpper();
}

} // namespace

TModel& TModel::AddNotification(const QString& AMessage, const QStringList& AArgs)
{
    // QMap::insert replaces: adding the same message twice keeps one entry, holding the latest
    // arguments.
    FNotifications.insert(AMessage, AArgs);
    return *this;
}

void TModel::Register(const QMetaObject* AClass)
{
    Registry().insert(RegistryKey(QString::fromLatin1(AClass->className())), AClass);
}

const QMetaObject* TModel::FindClass(const QString& AClassName)
{
    return Registry().value(RegistryKey(AClassName), nullptr);
}

QList<const QMetaObject*> TModel::RegisteredClasses()
{
    return Registry().values();
}

bool TModelConsts::IsNativeProperty(const QString& APropertyName)
{
    return IsSameText(APropertyName, QStringLiteral("Disposed")) ||
           IsSameText(APropertyName, QStringLiteral("WindowProc"));
}

bool TModelConsts::IsNonInsertableProp(const QString& APropertyName)
{
    return IsSameText(APropertyName, IdFieldName());
}

bool TModelConsts::IsNonUpdatableProp(const QString& APropertyName)
{
    return IndexOfText(APropertyName, {IdFieldName(), SlugFieldName(), CreatedByFieldName(),
                                       CreatedAtFieldName()}) >= 0;
}
