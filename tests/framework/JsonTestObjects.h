/*
 * Declares QObject transfer classes whose Q_PROPERTY lists give the JSON conversion scalars, an
 * enum, the framework date, time and encoded-string types, bytes, a list, a string map, nested
 * objects and object lists. TJsonSampleDto inherits TJsonPersonDto, so its own properties come
 * after the inherited Id, Name and FullName in the meta-object. Nested objects and lists are
 * exposed as READ-only pointer properties with no WRITE, so they can only be filled through the
 * object the getter returns. TJsonOrderDto keeps process-wide counters in static fields that tests
 * read directly.
 */
#pragma once

// Small transfer classes that exercise every value form of the JSON conversion.

#include "framework/Nx.JsonObject.h"
#include "framework/Nx.ObjectList.h"
#include "framework/Nx.Types.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <memory>

// The Q_INVOKABLE default constructor lets QMetaObject::newInstance create this class from its
// meta-object alone.
class TJsonAddressDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString City MEMBER City)
    Q_PROPERTY(int Number MEMBER Number)
    Q_PROPERTY(QString district MEMBER District) // written with an upper-case first letter
public:
    Q_INVOKABLE TJsonAddressDto() = default;
    QString City;
    int Number = 0;
    QString District;
};

class TJsonLineDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Qty MEMBER Qty)
    Q_PROPERTY(QString Note MEMBER Note)
public:
    int Qty = 0;
    QString Note;
};

class TJsonPersonDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString FullName READ FullName) // calculated
public:
    // Calculated, read-only property: Name "Ann" with Id 3 gives "Ann #3". Having no WRITE, it can
    // be written out but never set back.
    QString FullName() const { return Name + " #" + QString::number(Id); }
    int Id = 0;
    QString Name;
};

class TJsonSampleDto : public TJsonPersonDto
{
    Q_OBJECT
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(bool Active MEMBER Active)
    Q_PROPERTY(TJsonColorEnum Color MEMBER Color)
    Q_PROPERTY(TDateTime When MEMBER When)
    Q_PROPERTY(TDate Day MEMBER Day)
    Q_PROPERTY(TTime Hour MEMBER Hour)
    Q_PROPERTY(QByteArray Picture MEMBER Picture)
    Q_PROPERTY(TEncodedString Password MEMBER Password)
    Q_PROPERTY(QList<int> Codes MEMBER Codes)
    Q_PROPERTY(QMap<QString, QString> Messages MEMBER Messages)
    Q_PROPERTY(TJsonAddressDto* Address READ Address)
    Q_PROPERTY(TJsonAddressDto* Billing READ Billing) // stays nil
    Q_PROPERTY(TObjectListBase* Lines READ Lines)
public:
    enum class TJsonColorEnum
    {
        Red,
        Green,
        Blue
    };
    // Q_ENUM makes Red, Green and Blue available by name through QMetaEnum.
    Q_ENUM(TJsonColorEnum)

    TJsonAddressDto* Address() const { return FAddress.get(); }
    TJsonAddressDto* Billing() const { return nullptr; }
    TObjectList<TJsonLineDto>* Lines() { return &FLines; }

    double Ratio = 0;
    bool Active = false;
    TJsonColorEnum Color = TJsonColorEnum::Red;
    TDateTime When;
    TDate Day;
    TTime Hour;
    QByteArray Picture;
    TEncodedString Password;
    QList<int> Codes;
    QMap<QString, QString> Messages;

private:
    // Created together with the object, so Address never returns null, and the DTO frees it.
    // Billing, by contrast, always returns nullptr.
    std::unique_ptr<TJsonAddressDto> FAddress = std::make_unique<TJsonAddressDto>();
    TObjectList<TJsonLineDto> FLines;
};

// Holds only the three date and time properties that TJsonSampleDto also carries, with no other
// fields beside them.
class TJsonMomentDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TDateTime When MEMBER When)
    Q_PROPERTY(TDate Day MEMBER Day)
    Q_PROPERTY(TTime Hour MEMBER Hour)
public:
    TDateTime When;
    TDate Day;
    TTime Hour;
};

// Used by the concurrency test only, so that its threads race for the first plan.
class TJsonConcurrentDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(TEncodedString Password MEMBER Password)
    Q_PROPERTY(TObjectListBase* Lines READ Lines)
public:
    TObjectList<TJsonLineDto>* Lines() { return &FLines; }
    int Id = 0;
    QString Name;
    TEncodedString Password;

private:
    TObjectList<TJsonLineDto> FLines;
};

// Counts its instances, so tests see each object set up once and none left behind.
class TJsonOrderDto : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Description MEMBER Description)
    Q_PROPERTY(TObjectListBase* Lines READ Lines)
public:
    // Constructed only ever rises, while the destructor lowers Alive again. Neither is reset here,
    // so a test compares them against values taken before it starts.
    TJsonOrderDto() : FLines(std::make_unique<TObjectList<TJsonLineDto>>())
    {
        ++Constructed;
        ++Alive;
    }
    ~TJsonOrderDto() override { --Alive; }

    TObjectList<TJsonLineDto>* Lines() const { return FLines.get(); }

    static inline int Constructed = 0;
    static inline int Alive = 0;
    int Id = 0;
    QString Description;

private:
    // Created in the constructor. Lines is const yet hands out a non-const pointer, because only
    // the unique_ptr itself is const there.
    std::unique_ptr<TObjectList<TJsonLineDto>> FLines;
};
