/*
 * TModel adds validation notifications and a static, name-keyed class registry to TJsonObject.
 * TDto and TDomain separate transfer objects from domain objects, and each has its own
 * registration template. TMainDto and TDomain publish the stored-record columns as Qt properties.
 * TChangeDto carries one owned object and a list of TChangeLogDto entries that say how it changed.
 * TModelConsts holds the column names that the insert and update tests compare property names
 * against.
 */
#pragma once

#include "Nx.JsonObject.h"
#include "Nx.ObjectList.h"
#include "Nx.Types.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <concepts>
#include <memory>

// Enumerations of the model, in a meta-object scope so they travel by name.
namespace TModelEnums {
// Q_NAMESPACE gives the namespace the static meta-object that Q_ENUM_NS needs to register
// TChangeEnum with its value names.
Q_NAMESPACE

enum class TChangeEnum
{
    Unmodified,
    Updated,
    Inserted,
    Deleted
};
Q_ENUM_NS(TChangeEnum)

} // namespace TModelEnums

using TChangeEnum = TModelEnums::TChangeEnum;

// Forward declarations let TModel's registration templates name TDto and TDomain before those
// classes are defined; the constraints are checked only where a template is used.
class TDto;
class TDomain;

// The model base of every transfer object. Notifications are validation
// messages kept with the object; they are no property and never travel.
class TModel : public TJsonObject
{
    Q_OBJECT
public:
    // Every class in this hierarchy has a Q_INVOKABLE default constructor, so
    // QMetaObject::newInstance can create any registered class found by name.
    Q_INVOKABLE TModel() = default;

    // Returns *this so calls can be chained; a message added again replaces its earlier arguments.
    TModel& AddNotification(const QString& AMessage, const QStringList& AArgs = {});
    void ClearNotifications() { FNotifications.clear(); }
    // Valid means no notifications at all; within TModel, only ClearNotifications makes an object
    // valid again.
    bool IsValid() const { return FNotifications.isEmpty(); }

    // The registry of transfer-object classes, filled before the main routine
    // runs and only read afterwards: a class is found by its name (letter case
    // ignored) and created through its invokable default constructor.
    template <std::derived_from<TDto> T> static void RegisterDto()
    {
        // RegisterDto differs from RegisterDomain only in its constraint: both store the class's
        // static meta-object under its name.
        Register(&T::staticMetaObject);
    }
    template <std::derived_from<TDomain> T> static void RegisterDomain()
    {
        Register(&T::staticMetaObject);
    }
    // Null when no class of that name is registered.
    static const QMetaObject* FindClass(const QString& AClassName);
    // Every registered class, in no particular order.
    static QList<const QMetaObject*> RegisteredClasses();

private:
    static void Register(const QMetaObject* AClass);

    // Keyed by message, so each message appears once and they come out in sorted order.
    QMap<QString, QStringList> FNotifications;
};

class TDto : public TModel
{
    Q_OBJECT
public:
    Q_INVOKABLE TDto() = default;
};

// Base of the stored records.
class TMainDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString Slug READ Slug WRITE SetSlug)
    Q_PROPERTY(int Version READ Version WRITE SetVersion)
    Q_PROPERTY(bool Inactive READ Inactive WRITE SetInactive)
public:
    Q_INVOKABLE TMainDto() = default;

    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString& Slug() const { return FSlug; }
    void SetSlug(const QString& AValue) { FSlug = AValue; }
    int Version() const { return FVersion; }
    void SetVersion(int AValue) { FVersion = AValue; }
    bool Inactive() const { return FInactive; }
    void SetInactive(bool AValue) { FInactive = AValue; }

private:
    // Starts at zero; IsNonInsertableProp names Id, and IsNonUpdatableProp names it together with
    // Slug.
    int FId = 0;
    QString FSlug;
    int FVersion = 0;
    bool FInactive = false;
};

// One entry of a change set: which object changed and how.
class TChangeLogDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QString DtoSlug READ DtoSlug WRITE SetDtoSlug)
    Q_PROPERTY(QString DtoClass READ DtoClass WRITE SetDtoClass)
    Q_PROPERTY(TModelEnums::TChangeEnum DtoChange READ DtoChange WRITE SetDtoChange)
public:
    Q_INVOKABLE TChangeLogDto() = default;

    const QString& DtoSlug() const { return FDtoSlug; }
    void SetDtoSlug(const QString& AValue) { FDtoSlug = AValue; }
    const QString& DtoClass() const { return FDtoClass; }
    void SetDtoClass(const QString& AValue) { FDtoClass = AValue; }
    // The property line spells the type as TModelEnums::TChangeEnum, the name Q_ENUM_NS
    // registered, rather than the alias.
    TChangeEnum DtoChange() const { return FDtoChange; }
    void SetDtoChange(TChangeEnum AValue) { FDtoChange = AValue; }

private:
    QString FDtoSlug;
    QString FDtoClass;
    TChangeEnum FDtoChange = TChangeEnum::Unmodified;
};

// A change set for the generic object endpoints: the changed object (owned)
// and the log of changes.
class TChangeDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QObject* ChangeObj READ ChangeObj)
    Q_PROPERTY(TObjectListBase* ChangeLogs READ ChangeLogs)
public:
    Q_INVOKABLE TChangeDto() = default;

    // A borrowed pointer, null until an object is set, valid until SetChangeObj replaces the
    // object or the change set is destroyed.
    QObject* ChangeObj() const { return FChangeObj.get(); }
    // Takes ownership; the previous object, if any, is destroyed.
    void SetChangeObj(std::unique_ptr<QObject> AValue) { FChangeObj = std::move(AValue); }
    // The pointer stays the same for the object's whole life: the list is only filled, never
    // replaced.
    TObjectList<TChangeLogDto>* ChangeLogs() const { return FChangeLogs.get(); }

private:
    std::unique_ptr<QObject> FChangeObj;
    std::unique_ptr<TObjectList<TChangeLogDto>> FChangeLogs =
        std::make_unique<TObjectList<TChangeLogDto>>();
};

// Domain base: TMainDto's record columns plus the CreatedBy/CreatedAt and UpdatedBy/UpdatedAt
// audit columns.
class TDomain : public TModel
{
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString Slug READ Slug WRITE SetSlug)
    Q_PROPERTY(int Version READ Version WRITE SetVersion)
    Q_PROPERTY(int CreatedBy READ CreatedBy WRITE SetCreatedBy)
    Q_PROPERTY(TDateTime CreatedAt READ CreatedAt WRITE SetCreatedAt)
    Q_PROPERTY(int UpdatedBy READ UpdatedBy WRITE SetUpdatedBy)
    Q_PROPERTY(TDateTime UpdatedAt READ UpdatedAt WRITE SetUpdatedAt)
    Q_PROPERTY(bool Inactive READ Inactive WRITE SetInactive)
public:
    Q_INVOKABLE TDomain() = default;

    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString& Slug() const { return FSlug; }
    void SetSlug(const QString& AValue) { FSlug = AValue; }
    int Version() const { return FVersion; }
    void SetVersion(int AValue) { FVersion = AValue; }
    int CreatedBy() const { return FCreatedBy; }
    void SetCreatedBy(int AValue) { FCreatedBy = AValue; }
    TDateTime CreatedAt() const { return FCreatedAt; }
    void SetCreatedAt(TDateTime AValue) { FCreatedAt = AValue; }
    int UpdatedBy() const { return FUpdatedBy; }
    void SetUpdatedBy(int AValue) { FUpdatedBy = AValue; }
    TDateTime UpdatedAt() const { return FUpdatedAt; }
    void SetUpdatedAt(TDateTime AValue) { FUpdatedAt = AValue; }
    bool Inactive() const { return FInactive; }
    void SetInactive(bool AValue) { FInactive = AValue; }

private:
    int FId = 0;
    QString FSlug;
    int FVersion = 0;
    int FCreatedBy = 0;
    TDateTime FCreatedAt;
    int FUpdatedBy = 0;
    TDateTime FUpdatedAt;
    bool FInactive = false;
};

// Column names spelled as the property names are; the Is... tests compare a property name against
// them.
class TModelConsts final
{
public:
    static QString IdFieldName() { return QStringLiteral("Id"); }
    static QString SlugFieldName() { return QStringLiteral("Slug"); }
    static QString VersionFieldName() { return QStringLiteral("Version"); }
    static QString CreatedByFieldName() { return QStringLiteral("CreatedBy"); }
    static QString CreatedAtFieldName() { return QStringLiteral("CreatedAt"); }
    static QString UpdatedByFieldName() { return QStringLiteral("UpdatedBy"); }
    static QString UpdatedAtFieldName() { return QStringLiteral("UpdatedAt"); }
    static QString InactiveFieldName() { return QStringLiteral("Inactive"); }
    static bool IsNativeProperty(const QString& APropertyName);
    static bool IsNonInsertableProp(const QString& APropertyName);
    static bool IsNonUpdatableProp(const QString& APropertyName);
    // 400 is HTTP's Bad Request status code.
    static constexpr int DefaultExceptionStatusCode() { return 400; }
};
