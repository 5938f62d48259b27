#pragma once

#include "Nx.Exception.h"
#include "Nx.ObjectList.h"

#include <QList>
#include <QMetaEnum>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <type_traits>
#include <typeinfo>

// A property used against its declaration: written while read-only, or used
// on an object of a class that does not have it.
class EPropertyError : public Exception
{
public:
    using Exception::Exception;
};

// Run-time type information of the system's objects, on Qt's meta-object
// system. A property of the system is a Q_PROPERTY (the published ones; plain
// C++ accessors are invisible here); the QObject base's objectName is none.
// Values travel as QVariant, an invalid QVariant standing for "no value".
// Property names are matched ignoring case; a class's own property hides an
// inherited one of the same name.
class TRttiUtils final
{
public:
    TRttiUtils() = delete;

    // The properties of a class, its own first, then each ancestor's in turn.
    static QList<QMetaProperty> GetProperties(const QMetaObject* AClass);
    // The property of that name (invalid when the class has none).
    static QMetaProperty FindProperty(const QMetaObject* AClass, const QString& APropertyName);

    static bool PropertyExists(const QObject* AObject, const QString& APropertyName);

    // No value when the property is invalid or the object is none.
    static QVariant GetPropertyValue(const QObject* AObject, const QMetaProperty& AProperty);
    // No value when the object is none or has no such property.
    static QVariant GetPropertyValue(const QObject* AObject, const QString& APropertyName);
    static bool TryGetPropertyValue(const QObject* AObject, const QString& APropertyName,
                                    QVariant& AValue);

    // Converts AValue to the property's type and writes it; nothing when the
    // property is invalid or the object is none. A value that cannot be
    // converted raises EInvalidCast, a read-only property EPropertyError.
    static void SetPropertyValue(QObject* AObject, const QMetaProperty& AProperty,
                                 const QVariant& AValue);
    // Nothing when the object is none or has no such property.
    static void SetPropertyValue(QObject* AObject, const QString& AProperty,
                                 const QVariant& AValue);

    // Copies the readable and writable value properties that both objects have
    // onto ATarget, except the ignored names. Streams (QByteArray) are copied
    // by content; lists and nested objects are left alone. The first failing
    // property ends the copy; those copied before keep their new values.
    static void CopyProperties(const QObject* ASource, QObject* ATarget,
                               const QStringList& AIgnoredPropNames = {});

    static bool IsObjectListProperty(const QMetaProperty& AProperty);
    // The first list (own properties first) whose items are of the class of
    // that name; none when there is no such list. The object keeps owning it.
    static TObjectListBase*
    GetObjectListPropertyFromObject(const QObject* AObject,
                                    const QString& AObjectListItemClassName);

    // The name of the value; empty for a value that has none.
    static QString EnumToString(const QMetaEnum& AEnum, int AValue);
    // The value of that name, ignoring case; a blank text gives the first
    // value. A name that is no value of the enumeration raises EInvalidCast.
    static int StringToEnum(const QMetaEnum& AEnum, const QString& AValue);

    template <typename T>
    requires std::is_enum_v<T>
    static QString EnumToString(T AValue)
    {
        return EnumToString(QMetaEnum::fromType<T>(), static_cast<int>(AValue));
    }

    template <typename T>
    requires std::is_enum_v<T>
    static T StringToEnum(const QString& AValue)
    {
        return static_cast<T>(StringToEnum(QMetaEnum::fromType<T>(), AValue));
    }

    template <typename T> static const QMetaObject* GetClassOf() { return &T::staticMetaObject; }

    // The object seen through interface T. The object keeps its owner: the
    // reference is valid as long as the object lives.
    template <typename T, typename TInstance>
    static T& GetInterfaceFromInstance(TInstance* AInstance)
    {
        if (!AInstance)
            RaiseNoInstance();
        if (auto* result = dynamic_cast<T*>(AInstance))
            return *result;
        RaiseInterfaceNotSupported(typeid(*AInstance), typeid(T));
    }

private:
    [[noreturn]] static void RaiseNoInstance();
    [[noreturn]] static void RaiseInterfaceNotSupported(const std::type_info& AClass,
                                                        const std::type_info& AInterface);
};
