#pragma once

// How objects travel as JSON. Every transfer object, settings file and query
// parameter follows these rules; classes only declare their properties.
//
// - An object's members are the Q_PROPERTYs of its QObject subclass, in
//   declaration order, base class first, named as the property with its first
//   letter in upper case. QObject's own objectName never travels.
// - A property without WRITE of a simple type is calculated: never written,
//   never read. Nested objects and lists are read-only pointers and do travel.
// - Value forms: QString as a string; int and double as numbers; bool; a
//   Q_ENUM enumeration by the value's name (the property spells the enum's
//   scope, e.g. TModelEnums::TChangeEnum, or moc cannot tell it is one); TDateTime as
//   "yyyy-mm-ddThh:nn:ss.zzzZ" of the value as held, no time-zone conversion
//   ("" for 0; read as UTC, an offset is removed); TDate as "yyyy-mm-dd" and
//   TTime as "hh:nn:ss" ("" for 0); QByteArray is a memory stream, as Base64
//   with CR LF after every 76 characters ("" when empty); TEncodedString is
//   scrambled with THashRandom; QList<int> as an array; QMap<QString, QString>
//   as an object of strings.
// - A pointer to a QObject subclass is a nested object owned by its parent:
//   left out while nil; reading fills it in place and never creates one. A
//   TObjectListBase* is an owning list, an array of objects; reading empties
//   it and appends one new item per element.
// - Reading: a member that is absent, null, {} or [] leaves its property as it
//   is. Writing: compact text in pure ASCII ("\/", and "\uXXXX" for every
//   character outside 32..127 other than \b \t \n \f \r).
// - Streams and files hold the text in Latin-1, the single-byte code page.
// - Creation from a class reference needs a Q_INVOKABLE default constructor.

#include "Nx.Exception.h"
#include "Nx.Functions.h"
#include "Nx.ObjectList.h"
#include "Nx.Types.h"

#include <QByteArray>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <memory>
#include <type_traits>

class EJsonException : public Exception
{
public:
    using Exception::Exception;
};

class EJsonExceptionInvalidContent : public EJsonException
{
public:
    using EJsonException::EJsonException;
};

class EJsonExceptionInvalidSerialization : public EJsonExceptionInvalidContent
{
public:
    using EJsonExceptionInvalidContent::EJsonExceptionInvalidContent;
};

class EJsonExceptionInvalidDeserialization : public EJsonExceptionInvalidContent
{
public:
    using EJsonExceptionInvalidContent::EJsonExceptionInvalidContent;
};

// Conversion between objects and JSON text. Every conversion error arrives as
// EJsonExceptionInvalidDeserialization or EJsonExceptionInvalidSerialization
// naming the object's class; file errors (Nx.FileErrors.h) are not wrapped.
// Safe to use from several threads at once, each on its own objects.
class TJsonUtils final
{
public:
    static void LoadObjectFromString(QObject* AObject, const QString& AString);
    static void LoadObjectFromString(TObjectListBase* AList, const QString& AString);
    // A new object of AObjectClass filled from AString; nullptr when AString is blank.
    static std::unique_ptr<QObject> LoadObjectFromString(const QMetaObject* AObjectClass,
                                                         const QString& AString);
    // A new T filled from AString (T may be a TObjectList); nullptr when AString is blank.
    template <typename T> static std::unique_ptr<T> LoadObjectFromString(const QString& AString);

    // The same as LoadObjectFromString with QString::fromUtf8(AUtf8), without
    // making that text: for a server's answer.
    static void LoadObjectFromUtf8(QObject* AObject, const QByteArray& AUtf8);
    static void LoadObjectFromUtf8(TObjectListBase* AList, const QByteArray& AUtf8);

    static void LoadObjectFromStream(QObject* AObject, const QByteArray& AStream);
    static void LoadObjectFromFile(QObject* AObject, const QString& AFileName);
    // Fills from a value that is already parsed.
    static void LoadObjectFromValue(QObject* AObject, const QJsonValue& AValue);
    static void LoadObjectFromValue(TObjectListBase* AList, const QJsonValue& AValue);

    static QString SaveObjectToString(const QObject* AObject, bool APrettyPrint = false);
    static QString SaveObjectToString(const TObjectListBase* AList, bool APrettyPrint = false);
    template <typename T>
    static QString SaveObjectToString(const T* AObject, bool APrettyPrint = false);
    static QByteArray SaveObjectToStream(const QObject* AObject, bool APrettyPrint = false);
    static void SaveObjectToFile(const QObject* AObject, const QString& AFileName,
                                 bool APrettyPrint = false);

    // The date-time text of JSON and query parameters: ISO 8601 of the value
    // as held, marked "Z". Reading takes the text as UTC (an offset is
    // removed); a text that is no date-time raises EInvalidCast.
    static QString DateTimeToText(TDateTime AValue);
    static TDateTime TextToDateTime(const QString& AText);

private:
    // AClassName names the object in the message when AObject is nil.
    static QByteArray SaveObject(const QObject* AObject, const char* AClassName, bool APrettyPrint);
};

// Conversions of a JSON value that is already parsed.
class TJsonValueHelper final
{
public:
    // A new owning list with one new AClass object per element; EInvalidCast
    // when the value is not an array.
    static std::unique_ptr<TObjectList<QObject>> AsObjectList(const QJsonValue& AValue,
                                                              const QMetaObject* AClass);
    static void LoadIntoObject(const QJsonValue& AValue, QObject* AObject);
    template <typename T> static std::unique_ptr<T> AsObject(const QJsonValue& AValue)
    {
        auto result = std::make_unique<T>();
        TJsonUtils::LoadObjectFromValue(result.get(), AValue);
        return result;
    }
};

template <typename T> std::unique_ptr<T> TJsonUtils::LoadObjectFromString(const QString& AString)
{
    if (IsEmpty(AString))
        return nullptr;
    auto result = std::make_unique<T>();
    LoadObjectFromString(result.get(), AString);
    return result;
}

template <typename T> QString TJsonUtils::SaveObjectToString(const T* AObject, bool APrettyPrint)
{
    if constexpr (std::is_base_of_v<TObjectListBase, T>)
        return SaveObjectToString(static_cast<const TObjectListBase*>(AObject), APrettyPrint);
    else
        return QString::fromLatin1(
            SaveObject(AObject, T::staticMetaObject.className(), APrettyPrint));
}
