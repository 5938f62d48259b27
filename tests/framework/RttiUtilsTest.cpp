/*
 * Tests TRttiUtils, reflection helpers built on Qt's meta-object system, against small QObject
 * classes declared here. TRttiDto inherits TRttiBaseDto, hides its Name, and holds scalar, enum,
 * date, nested-object and object-list properties. TRttiOtherDto is a separate class with
 * overlapping property names, used for copies between classes. The tests cover property order and
 * lookup, reading and writing with conversion, CopyProperties, finding object-list properties by
 * item class, enumeration names, casting a QObject to an interface, and the class and message of
 * each error raised. The moc include at the end builds the meta-objects these classes need.
 */
#include "framework/Nx.RttiUtils.h"
#include "framework/Nx.Types.h"

#include "tests/support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

// Test classes live outside any namespace: messages name them by their plain
// class names.

class TRttiItemDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
public:
    int Id = 0;
};

// Its class name begins with TRttiItemDto, so list lookup must match whole names to tell the two
// apart.
class TRttiItemDtoDetail : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
public:
    int Id = 0;
};

class TRttiBaseDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER BaseName)
    Q_PROPERTY(TObjectListBase* BaseItems READ BaseItems)
public:
    // Read-only object-list property: the object owns the list and exposes only its address.
    TObjectListBase* BaseItems() { return &FBaseItems; }

    int Id = 0;
    // Published as Name, so the derived class's own Name hides it from lookup by name; FullName
    // still reads it.
    QString BaseName;

private:
    TObjectList<TRttiItemDto> FBaseItems;
};

class TRttiDto : public TRttiBaseDto
{
    Q_OBJECT
    // Hides the base class's Name.
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(TStatusEnum Status MEMBER Status)
    Q_PROPERTY(TDateTime Started MEMBER Started)
    Q_PROPERTY(TEncodedString Password MEMBER Password)
    Q_PROPERTY(QByteArray Photo MEMBER Photo)
    Q_PROPERTY(QList<int> Codes MEMBER Codes)
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(TRttiItemDto* Nested READ Nested WRITE SetNested)
    Q_PROPERTY(TObjectListBase* Details READ Details)
    Q_PROPERTY(TObjectListBase* Items READ Items)
    Q_PROPERTY(TObjectListBase* OtherItems READ OtherItems)
public:
    // Values start at 1, so 0 is no member; EnumerationNames casts 99 to get a value with no name.
    enum class TStatusEnum
    {
        Idle = 1,
        Setup,
        Production,
        Downtime
    };
    // Registers the enumerator names so enum properties and EnumToString and StringToEnum can go
    // between names and values.
    Q_ENUM(TStatusEnum)

    QString FullName() const { return Name + " " + BaseName; }
    TRttiItemDto* Nested() const { return FNested; }
    void SetNested(TRttiItemDto* AValue) { FNested = AValue; }
    TObjectListBase* Details() { return &FDetails; }
    TObjectListBase* Items() { return &FItems; }
    TObjectListBase* OtherItems() { return &FOtherItems; }

    QString Name;
    TStatusEnum Status = TStatusEnum::Idle;
    TDateTime Started;
    TEncodedString Password;
    QByteArray Photo;
    QList<int> Codes;
    int Count = 0;

private:
    TRttiItemDto FOwnNested;
    // Nested starts at the object's own item and is never null, which lets CopyProperties show it
    // leaves the pointer alone.
    TRttiItemDto* FNested = &FOwnNested;
    // Lists of two item classes, two of them of the same class, so lookups must pick by whole
    // class name and take the first match.
    TObjectList<TRttiItemDtoDetail> FDetails;
    TObjectList<TRttiItemDto> FItems;
    TObjectList<TRttiItemDto> FOtherItems;
};

// A source of another class: FullName is writable here, Extra exists only
// here, and Count is text.
class TRttiOtherDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString FullName MEMBER FullName)
    Q_PROPERTY(QString Extra MEMBER Extra)
    Q_PROPERTY(QString Count MEMBER Count)
public:
    int Id = 0;
    // Count is text here, so copying into TRttiDto's int Count needs conversion, and a non-number
    // fails.
    QString Name, FullName, Extra, Count;
};

// A plain C++ interface with no meta-object of its own; the helper has to reach it from a QObject
// pointer.
class IRttiSearchForm
{
public:
    virtual ~IRttiSearchForm() = default;
    virtual int Answer() const = 0;
};

// QObject comes first, so the interface is a separate base that the cast must adjust to.
class TRttiSearchForm : public QObject, public IRttiSearchForm
{
    Q_OBJECT
public:
    int Answer() const override { return 42; }
};

namespace {

// Turns properties into a list of names so whole orders can be compared in one check.
QStringList Names(const QList<QMetaProperty>& AProperties)
{
    QStringList names;
    for (const QMetaProperty& property : AProperties)
        names << QString::fromLatin1(property.name());
    return names;
}

} // namespace

TEST(RttiUtils, PropertiesOwnBeforeInheritedWithoutObjectName)
{
    // Own properties come first in declaration order, then inherited ones, with QObject's
    // objectName left out; the hidden base Name does not appear a second time.
    EXPECT_EQ(
        Names(TRttiUtils::GetProperties(&TRttiDto::staticMetaObject)),
        QStringList({"Name", "Status", "Started", "Password", "Photo", "Codes", "Count", "FullName",
                     "Nested", "Details", "Items", "OtherItems", "Id", "BaseItems"}));
    // Lookup ignores case and resolves "NAME" to the derived class's property, not the base's.
    EXPECT_EQ(TRttiUtils::FindProperty(&TRttiDto::staticMetaObject, "NAME").enclosingMetaObject(),
              &TRttiDto::staticMetaObject);
    EXPECT_EQ(TRttiUtils::GetClassOf<TRttiDto>(), &TRttiDto::staticMetaObject);
}

TEST(RttiUtils, PropertiesByName)
{
    TRttiDto dto;
    dto.Id = 7;
    dto.Name = "own";
    dto.BaseName = "inherited";
    dto.setObjectName("object");

    struct TCase
    {
        const QObject* Object;
        const char* Name;
        bool Exists;
        QVariant Value;
    } cases[] = {
        {&dto, "Id", true, 7},           {&dto, "iD", true, 7},
        {&dto, "Name", true, "own"},     {&dto, "FullName", true, "own inherited"},
        {&dto, "objectName", false, {}}, {&dto, "Missing", false, {}},
        {nullptr, "Id", false, {}},
    };
    // Value starts as "stale" so each miss shows that TryGetPropertyValue resets it to an empty
    // QVariant. "iD" still finds Id, objectName counts as missing like an unknown name, and a null
    // object gives false.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QVariant value = "stale";
        EXPECT_EQ(TRttiUtils::TryGetPropertyValue(c.Object, c.Name, value), c.Exists);
        EXPECT_EQ(value, c.Value);
        EXPECT_EQ(TRttiUtils::GetPropertyValue(c.Object, c.Name), c.Value);
        EXPECT_EQ(TRttiUtils::PropertyExists(c.Object, c.Name), c.Exists);
    }
    // A default QMetaProperty is invalid and reads as an empty QVariant instead of raising.
    EXPECT_FALSE(TRttiUtils::GetPropertyValue(&dto, QMetaProperty()).isValid());
}

TEST(RttiUtils, SetPropertyValueConvertsOrDoesNothing)
{
    TRttiDto dto;
    // Lower-case "count" still finds Count, and "42" is converted to int; Status is set from the
    // enumerator name "Downtime".
    TRttiUtils::SetPropertyValue(&dto, "count", "42");
    TRttiUtils::SetPropertyValue(&dto, "Status", "Downtime");
    TRttiUtils::SetPropertyValue(&dto, "Started", QVariant::fromValue(TDateTime(45000.5)));
    // Unknown names, a null object and an invalid property are ignored without raising; the checks
    // below show the earlier writes still stand.
    TRttiUtils::SetPropertyValue(&dto, "Missing", 1);
    TRttiUtils::SetPropertyValue(nullptr, "Count", 1);
    TRttiUtils::SetPropertyValue(&dto, QMetaProperty(), 1);
    EXPECT_EQ(dto.Count, 42);
    EXPECT_EQ(dto.Status, TRttiDto::TStatusEnum::Downtime);
    EXPECT_EQ(dto.Started, TDateTime(45000.5));
}

TEST(RttiUtils, CopyPropertiesCopiesValuesOnly)
{
    TRttiDto source;
    source.Id = 1;
    source.Name = "copied";
    source.Status = TRttiDto::TStatusEnum::Production;
    source.Started = TDateTime(45000.25);
    source.Password = TEncodedString("secret");
    source.Codes = {3, 5};
    source.Count = 9;
    TRttiItemDto otherNested;
    source.SetNested(&otherNested);
    source.Items()->AddNew();

    TRttiDto target;
    target.Id = 2;
    target.Photo = "old";
    TRttiItemDto* targetNested = target.Nested();

    // Blanks and case do not matter in the ignore list; an empty source
    // stream empties the target's.
    TRttiUtils::CopyProperties(&source, &target, {" id "});
    EXPECT_EQ(target.Id, 2);
    EXPECT_EQ(target.Name, "copied");
    EXPECT_EQ(target.Status, TRttiDto::TStatusEnum::Production);
    EXPECT_EQ(target.Started, TDateTime(45000.25));
    EXPECT_EQ(target.Password, TEncodedString("secret"));
    EXPECT_EQ(target.Codes, QList<int>({3, 5}));
    EXPECT_EQ(target.Count, 9);
    EXPECT_TRUE(target.Photo.isEmpty());
    // Nested is a writable object pointer, yet the target keeps its own item instead of taking
    // otherNested. The item added to the source's Items does not reach the target either.
    EXPECT_EQ(target.Nested(), targetNested);
    EXPECT_EQ(target.Items()->Count(), 0);

    source.Photo = QByteArray("\x01\x02", 2);
    TRttiUtils::CopyProperties(&source, &target);
    EXPECT_EQ(target.Photo, source.Photo);
    // Without the ignore list, Id is copied too.
    EXPECT_EQ(target.Id, 1);

    // A null source or target does nothing and does not raise.
    TRttiUtils::CopyProperties(nullptr, &target);
    TRttiUtils::CopyProperties(&source, nullptr);
}

TEST(RttiUtils, CopyPropertiesFromAnotherClass)
{
    TRttiOtherDto source;
    source.Id = 5;
    source.Name = "n";
    source.FullName = "never written";
    source.Extra = "only on the source";
    source.Count = "12";

    TRttiDto target;
    target.Status = TRttiDto::TStatusEnum::Setup;
    // Properties match by name. Extra has no target, the target's FullName is read-only so the
    // source's value is never written, and "12" converts to 12. Status has no source, so it keeps
    // Setup.
    TRttiUtils::CopyProperties(&source, &target);
    EXPECT_EQ(target.Id, 5);
    EXPECT_EQ(target.Name, "n");
    EXPECT_EQ(target.Count, 12);
    EXPECT_EQ(target.Status, TRttiDto::TStatusEnum::Setup);

    // A value the target cannot take ends the copy: what came before it in
    // the target's order (own properties first) stays copied, the rest not.
    source.Name = "second";
    source.Count = "many";
    source.Id = 6;
    // Name is an own property that comes before Count, so "second" is written. Id is inherited and
    // comes after Count, so the failure on "many" leaves it at 5 instead of 6.
    EXPECT_THROW(TRttiUtils::CopyProperties(&source, &target), EInvalidCast);
    EXPECT_EQ(target.Name, "second");
    EXPECT_EQ(target.Id, 5);
}

TEST(RttiUtils, ObjectListPropertyForItemClass)
{
    TRttiDto dto;
    TRttiItemDto noLists;
    struct TCase
    {
        const QObject* Object;
        const char* ItemClass;
        TObjectListBase* List;
    } cases[] = {
        // Own lists come before the inherited BaseItems; Details (whose item
        // class name begins with TRttiItemDto) is not a list of TRttiItemDto.
        {&dto, "TRttiItemDto", dto.Items()},
        {&dto, "trttiitemdto", dto.Items()},
        {&dto, "TRttiItemDtoDetail", dto.Details()},
        {&dto, "TRttiItem", nullptr},
        {&dto, "TRttiOtherDto", nullptr},
        {&noLists, "TRttiItemDto", nullptr},
        {nullptr, "TRttiItemDto", nullptr},
    };
    // Item class names match whole and ignoring case: "trttiitemdto" finds Items, while the prefix
    // "TRttiItem", an unrelated class, an object with no lists and a null object all give null.
    for (const auto& c : cases)
        EXPECT_EQ(TRttiUtils::GetObjectListPropertyFromObject(c.Object, c.ItemClass), c.List)
            << c.ItemClass;

    const QMetaObject* cls = &TRttiDto::staticMetaObject;
    // Only the object-list type qualifies; a nested object pointer and a QList<int> do not.
    EXPECT_TRUE(TRttiUtils::IsObjectListProperty(TRttiUtils::FindProperty(cls, "Items")));
    EXPECT_FALSE(TRttiUtils::IsObjectListProperty(TRttiUtils::FindProperty(cls, "Nested")));
    EXPECT_FALSE(TRttiUtils::IsObjectListProperty(TRttiUtils::FindProperty(cls, "Codes")));
}

TEST(RttiUtils, EnumerationNames)
{
    using TStatusEnum = TRttiDto::TStatusEnum;
    EXPECT_EQ(TRttiUtils::EnumToString(TStatusEnum::Downtime), "Downtime");
    // A value with no enumerator gives an empty name instead of raising.
    EXPECT_EQ(TRttiUtils::EnumToString(static_cast<TStatusEnum>(99)), "");

    struct TCase
    {
        const char* Text;
        TStatusEnum Value;
    } cases[] = {
        {"", TStatusEnum::Idle},
        {" ", TStatusEnum::Idle},
        {"Production", TStatusEnum::Production},
        {"setup", TStatusEnum::Setup},
    };
    // Empty or blank text gives Idle, the first enumerator, and names match ignoring case; an
    // unknown name raises, as the Errors test shows.
    for (const auto& c : cases)
        EXPECT_EQ(TRttiUtils::StringToEnum<TStatusEnum>(c.Text), c.Value) << c.Text;
}

TEST(RttiUtils, InterfaceFromInstance)
{
    TRttiSearchForm form;
    QObject* instance = &form;
    IRttiSearchForm& searchForm = TRttiUtils::GetInterfaceFromInstance<IRttiSearchForm>(instance);
    // The reference is the interface part of form, at the address a static_cast gives, not the
    // QObject address.
    EXPECT_EQ(&searchForm, static_cast<IRttiSearchForm*>(&form));
    EXPECT_EQ(searchForm.Answer(), 42);
}

TEST(RttiUtils, Errors)
{
    TRttiDto dto;
    TRttiItemDto item;
    QObject* noObject = nullptr;
    struct TCase
    {
        const char* Operation;
        std::function<void()> Run;
        const char* ClassName;
        const char* Message;
    } cases[] = {
        {"interface of none",
         [&] { TRttiUtils::GetInterfaceFromInstance<IRttiSearchForm>(noObject); }, "Exception",
         "To get an interface from instance, must be informed a valid object."},
        {"interface not implemented",
         [&] { TRttiUtils::GetInterfaceFromInstance<IRttiSearchForm>(&item); }, "Exception",
         "Unable to get the interface from instance: class TRttiItemDto does not support the "
         "IRttiSearchForm interface."},
        {"read-only property", [&] { TRttiUtils::SetPropertyValue(&dto, "FullName", "x"); },
         "EPropertyError", "Property TRttiDto.FullName is read-only"},
        {"property of another class",
         [&] {
             // A property taken from TRttiDto's meta-object is refused on an object of another
             // class, even though it is passed as a property object rather than by name.
             TRttiUtils::GetPropertyValue(
                 &item, TRttiUtils::FindProperty(&TRttiDto::staticMetaObject, "Count"));
         },
         "EPropertyError", "Class TRttiItemDto has no property TRttiDto.Count"},
        {"incompatible value", [&] { TRttiUtils::SetPropertyValue(&dto, "Count", "many"); },
         "EInvalidCast",
         "Cannot convert a value of type QString to property TRttiDto.Count of "
         "type int"},
        {"unknown enumeration name",
         [] { TRttiUtils::StringToEnum<TRttiDto::TStatusEnum>("Paused"); }, "EInvalidCast",
         "\"Paused\" is not a value of TStatusEnum"},
    };
    // Each case must raise. The catch takes the common Exception base, so ExceptionClassName
    // reports the actual class, and the whole message text is compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Operation);
        try {
            c.Run();
            ADD_FAILURE() << "nothing raised";
        } catch (const Exception& e) {
            EXPECT_EQ(ExceptionClassName(e), c.ClassName);
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
}

#include "RttiUtilsTest.moc"
