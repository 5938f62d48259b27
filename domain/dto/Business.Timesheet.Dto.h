/*
 * Declares the row, open-timesheet and start-body types as Qt meta-object types, each with private
 * F-prefixed fields behind plain getters and setters that the properties reach by name. The
 * read-only properties have no field behind them and are computed in the matching .cpp from the
 * stored fields. The open kinds share TTimesheetOpenedDto and the start kinds share
 * TTimesheetStartDto, so code that needs only the common fields can take the base.
 */
#pragma once

// What the terminal exchanges with the server to record working time: the rows
// of the operator, job-resource and operation steps, the open timesheets, and
// the bodies that start a setup, a production run or a downtime.
//
// Read-only properties are calculated from the others on every read and never
// travel. Times in seconds that are products or clock differences are 64-bit.

#include "Business.Timesheet.Enums.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.Types.h"

#include <QByteArray>
#include <QString>

// One employee of the operator step.
class TTimesheetEmployeeDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString Slug READ Slug WRITE SetSlug)
    Q_PROPERTY(QString FirstName READ FirstName WRITE SetFirstName)
    Q_PROPERTY(QString LastName READ LastName WRITE SetLastName)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(QString NickName READ NickName WRITE SetNickName)
    Q_PROPERTY(QByteArray Avatar READ Avatar WRITE SetAvatar)
    Q_PROPERTY(bool ManagesTimeSheet READ ManagesTimeSheet WRITE SetManagesTimeSheet)
    Q_PROPERTY(bool ExecutesTimeSheet READ ExecutesTimeSheet WRITE SetExecutesTimeSheet)
    Q_PROPERTY(TTimesheetEnums::TTimesheetStatusEnum TimesheetStatus READ TimesheetStatus WRITE
                   SetTimesheetStatus)
public:
    // Q_INVOKABLE lets QMetaObject::newInstance build a row from the type alone; every field then
    // starts at its initializer below.
    Q_INVOKABLE TTimesheetEmployeeDto() = default;

    // Id starts at 0 until SetId runs, as do the other integer ids in this file.
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString& Slug() const { return FSlug; }
    void SetSlug(const QString& AValue) { FSlug = AValue; }
    const QString& FirstName() const { return FFirstName; }
    void SetFirstName(const QString& AValue) { FFirstName = AValue; }
    const QString& LastName() const { return FLastName; }
    void SetLastName(const QString& AValue) { FLastName = AValue; }
    // No field backs this value; it is built from the first and last name on each read, so it
    // leaves out the nickname.
    QString FullName() const;
    const QString& NickName() const { return FNickName; }
    void SetNickName(const QString& AValue) { FNickName = AValue; }
    // Kept as raw bytes exactly as set; this type does no decoding of them.
    const QByteArray& Avatar() const { return FAvatar; }
    void SetAvatar(const QByteArray& AValue) { FAvatar = AValue; }
    // ManagesTimeSheet and ExecutesTimeSheet are separate flags, and nothing here keeps them apart
    // or requires either one.
    bool ManagesTimeSheet() const { return FManagesTimeSheet; }
    void SetManagesTimeSheet(bool AValue) { FManagesTimeSheet = AValue; }
    bool ExecutesTimeSheet() const { return FExecutesTimeSheet; }
    void SetExecutesTimeSheet(bool AValue) { FExecutesTimeSheet = AValue; }
    TTimesheetStatusEnum TimesheetStatus() const { return FTimesheetStatus; }
    void SetTimesheetStatus(TTimesheetStatusEnum AValue) { FTimesheetStatus = AValue; }

private:
    int FId = 0;
    QString FSlug;
    QString FFirstName;
    QString FLastName;
    QString FNickName;
    QByteArray FAvatar;
    bool FManagesTimeSheet = false;
    bool FExecutesTimeSheet = false;
    // A row whose status was never set reads Idle.
    TTimesheetStatusEnum FTimesheetStatus = TTimesheetStatusEnum::Idle;
};

// One job resource of the job-resource step.
class TTimesheetJobResourceDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int Id READ Id WRITE SetId)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QByteArray Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(int MainJobTypeId READ MainJobTypeId WRITE SetMainJobTypeId)
    Q_PROPERTY(QString MainJobTypeName READ MainJobTypeName WRITE SetMainJobTypeName)
    Q_PROPERTY(TTimesheetEnums::TTimesheetStatusEnum TimesheetStatus READ TimesheetStatus WRITE
                   SetTimesheetStatus)
public:
    // Same shape as the employee row: zeros, empty text and bytes, and Idle status until the
    // setters run.
    Q_INVOKABLE TTimesheetJobResourceDto() = default;

    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    const QString& Name() const { return FName; }
    void SetName(const QString& AValue) { FName = AValue; }
    const QByteArray& Picture() const { return FPicture; }
    void SetPicture(const QByteArray& AValue) { FPicture = AValue; }
    // MainJobTypeId and MainJobTypeName are stored independently, and nothing checks that the name
    // belongs to the id.
    int MainJobTypeId() const { return FMainJobTypeId; }
    void SetMainJobTypeId(int AValue) { FMainJobTypeId = AValue; }
    const QString& MainJobTypeName() const { return FMainJobTypeName; }
    void SetMainJobTypeName(const QString& AValue) { FMainJobTypeName = AValue; }
    TTimesheetStatusEnum TimesheetStatus() const { return FTimesheetStatus; }
    void SetTimesheetStatus(TTimesheetStatusEnum AValue) { FTimesheetStatus = AValue; }

private:
    int FId = 0;
    QString FName;
    QByteArray FPicture;
    int FMainJobTypeId = 0;
    QString FMainJobTypeName;
    TTimesheetStatusEnum FTimesheetStatus = TTimesheetStatusEnum::Idle;
};

// One operation of a production-order item as offered to an employee on a job
// resource.
class TTimesheetProdOrdItemOperationDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int OrderIndex READ OrderIndex WRITE SetOrderIndex)
    Q_PROPERTY(int ProdOrdId READ ProdOrdId WRITE SetProdOrdId)
    Q_PROPERTY(QString ProdOrdSlug READ ProdOrdSlug WRITE SetProdOrdSlug)
    Q_PROPERTY(QString ProdOrdTitle READ ProdOrdTitle WRITE SetProdOrdTitle)
    Q_PROPERTY(TDateTime ProdOrdDeliveryDate READ ProdOrdDeliveryDate WRITE SetProdOrdDeliveryDate)
    Q_PROPERTY(int ProdOrdQuantity READ ProdOrdQuantity WRITE SetProdOrdQuantity)
    Q_PROPERTY(int ProdOrdItemId READ ProdOrdItemId WRITE SetProdOrdItemId)
    Q_PROPERTY(QString ProdOrdItemSlug READ ProdOrdItemSlug WRITE SetProdOrdItemSlug)
    Q_PROPERTY(int ProdOrdItemCode READ ProdOrdItemCode WRITE SetProdOrdItemCode)
    Q_PROPERTY(QString ProdOrdItemQualifiedCode READ ProdOrdItemQualifiedCode)
    Q_PROPERTY(QString ProdOrdItemTitle READ ProdOrdItemTitle WRITE SetProdOrdItemTitle)
    Q_PROPERTY(int ProdOrdItemQuantity READ ProdOrdItemQuantity WRITE SetProdOrdItemQuantity)
    Q_PROPERTY(qint64 ProdOrdItemTotalQuantity READ ProdOrdItemTotalQuantity)
    Q_PROPERTY(
        int ProdOrdItemOperationId READ ProdOrdItemOperationId WRITE SetProdOrdItemOperationId)
    Q_PROPERTY(QString ProdOrdItemOperationSlug READ ProdOrdItemOperationSlug WRITE
                   SetProdOrdItemOperationSlug)
    Q_PROPERTY(int ProdOrdItemOperationSequence READ ProdOrdItemOperationSequence WRITE
                   SetProdOrdItemOperationSequence)
    Q_PROPERTY(int ProdOrdItemOperationJobTypeId READ ProdOrdItemOperationJobTypeId WRITE
                   SetProdOrdItemOperationJobTypeId)
    Q_PROPERTY(QString ProdOrdItemOperationJobTypeName READ ProdOrdItemOperationJobTypeName WRITE
                   SetProdOrdItemOperationJobTypeName)
    Q_PROPERTY(
        int ProdOrdItemOperationUnitaryTimeInSeconds READ ProdOrdItemOperationUnitaryTimeInSeconds
            WRITE SetProdOrdItemOperationUnitaryTimeInSeconds)
    Q_PROPERTY(QString ProdOrdItemOperationUnitaryTimeFormatted READ
                   ProdOrdItemOperationUnitaryTimeFormatted)
    Q_PROPERTY(qint64 ProdOrdItemOperationTotalQuantityTimeInSeconds READ
                   ProdOrdItemOperationTotalQuantityTimeInSeconds)
    Q_PROPERTY(QString ProdOrdItemOperationTotalQuantityTimeFormatted READ
                   ProdOrdItemOperationTotalQuantityTimeFormatted)
    Q_PROPERTY(TTimesheetEnums::TTimesheetStatusEnum TimesheetStatus READ TimesheetStatus WRITE
                   SetTimesheetStatus)
    Q_PROPERTY(bool IsMainJobType READ IsMainJobType WRITE SetIsMainJobType)
public:
    // Derives from TMainDto, while the other rows in this file derive from TDto.
    Q_INVOKABLE TTimesheetProdOrdItemOperationDto() = default;

    // OrderIndex is stored as given, and this type does not sort anything by it.
    int OrderIndex() const { return FOrderIndex; }
    void SetOrderIndex(int AValue) { FOrderIndex = AValue; }
    int ProdOrdId() const { return FProdOrdId; }
    void SetProdOrdId(int AValue) { FProdOrdId = AValue; }
    const QString& ProdOrdSlug() const { return FProdOrdSlug; }
    void SetProdOrdSlug(const QString& AValue) { FProdOrdSlug = AValue; }
    const QString& ProdOrdTitle() const { return FProdOrdTitle; }
    void SetProdOrdTitle(const QString& AValue) { FProdOrdTitle = AValue; }
    // Passed and returned by value; FProdOrdDeliveryDate has no initializer, so it starts as
    // TDateTime's default.
    TDateTime ProdOrdDeliveryDate() const { return FProdOrdDeliveryDate; }
    void SetProdOrdDeliveryDate(TDateTime AValue) { FProdOrdDeliveryDate = AValue; }
    int ProdOrdQuantity() const { return FProdOrdQuantity; }
    void SetProdOrdQuantity(int AValue) { FProdOrdQuantity = AValue; }
    int ProdOrdItemId() const { return FProdOrdItemId; }
    void SetProdOrdItemId(int AValue) { FProdOrdItemId = AValue; }
    const QString& ProdOrdItemSlug() const { return FProdOrdItemSlug; }
    void SetProdOrdItemSlug(const QString& AValue) { FProdOrdItemSlug = AValue; }
    int ProdOrdItemCode() const { return FProdOrdItemCode; }
    void SetProdOrdItemCode(int AValue) { FProdOrdItemCode = AValue; }
    // Computed from ProdOrdId and ProdOrdItemCode only; the slugs and titles play no part.
    QString ProdOrdItemQualifiedCode() const;
    const QString& ProdOrdItemTitle() const { return FProdOrdItemTitle; }
    void SetProdOrdItemTitle(const QString& AValue) { FProdOrdItemTitle = AValue; }
    int ProdOrdItemQuantity() const { return FProdOrdItemQuantity; }
    void SetProdOrdItemQuantity(int AValue) { FProdOrdItemQuantity = AValue; }
    // Returned as qint64 although both quantities it comes from are int, which leaves room past
    // the int limit of 2,147,483,647.
    qint64 ProdOrdItemTotalQuantity() const;
    int ProdOrdItemOperationId() const { return FProdOrdItemOperationId; }
    void SetProdOrdItemOperationId(int AValue) { FProdOrdItemOperationId = AValue; }
    const QString& ProdOrdItemOperationSlug() const { return FProdOrdItemOperationSlug; }
    void SetProdOrdItemOperationSlug(const QString& AValue) { FProdOrdItemOperationSlug = AValue; }
    int ProdOrdItemOperationSequence() const { return FProdOrdItemOperationSequence; }
    void SetProdOrdItemOperationSequence(int AValue) { FProdOrdItemOperationSequence = AValue; }
    int ProdOrdItemOperationJobTypeId() const { return FProdOrdItemOperationJobTypeId; }
    void SetProdOrdItemOperationJobTypeId(int AValue) { FProdOrdItemOperationJobTypeId = AValue; }
    const QString& ProdOrdItemOperationJobTypeName() const
    {
        return FProdOrdItemOperationJobTypeName;
    }
    void SetProdOrdItemOperationJobTypeName(const QString& AValue)
    {
        FProdOrdItemOperationJobTypeName = AValue;
    }
    // The time per unit is kept in seconds as an int; the time for the whole quantity is derived
    // below as qint64.
    int ProdOrdItemOperationUnitaryTimeInSeconds() const
    {
        return FProdOrdItemOperationUnitaryTimeInSeconds;
    }
    void SetProdOrdItemOperationUnitaryTimeInSeconds(int AValue)
    {
        FProdOrdItemOperationUnitaryTimeInSeconds = AValue;
    }
    QString ProdOrdItemOperationUnitaryTimeFormatted() const;
    // Computed from ProdOrdItemTotalQuantity() and the unitary time, so it rests on two derived
    // steps, and its text form below rests on three.
    qint64 ProdOrdItemOperationTotalQuantityTimeInSeconds() const;
    QString ProdOrdItemOperationTotalQuantityTimeFormatted() const;
    TTimesheetStatusEnum TimesheetStatus() const { return FTimesheetStatus; }
    void SetTimesheetStatus(TTimesheetStatusEnum AValue) { FTimesheetStatus = AValue; }
    // A stored flag; this type does not derive it from MainJobTypeId or from any other field.
    bool IsMainJobType() const { return FIsMainJobType; }
    void SetIsMainJobType(bool AValue) { FIsMainJobType = AValue; }

private:
    int FOrderIndex = 0;
    int FProdOrdId = 0;
    QString FProdOrdSlug;
    QString FProdOrdTitle;
    TDateTime FProdOrdDeliveryDate;
    int FProdOrdQuantity = 0;
    int FProdOrdItemId = 0;
    QString FProdOrdItemSlug;
    int FProdOrdItemCode = 0;
    QString FProdOrdItemTitle;
    int FProdOrdItemQuantity = 0;
    int FProdOrdItemOperationId = 0;
    QString FProdOrdItemOperationSlug;
    int FProdOrdItemOperationSequence = 0;
    int FProdOrdItemOperationJobTypeId = 0;
    QString FProdOrdItemOperationJobTypeName;
    int FProdOrdItemOperationUnitaryTimeInSeconds = 0;
    TTimesheetStatusEnum FTimesheetStatus = TTimesheetStatusEnum::Idle;
    bool FIsMainJobType = false;
};

// What every open (not yet finished) timesheet carries.
class TTimesheetOpenedDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int EmployeeId READ EmployeeId WRITE SetEmployeeId)
    Q_PROPERTY(QString EmployeeFirstName READ EmployeeFirstName WRITE SetEmployeeFirstName)
    Q_PROPERTY(QString EmployeeLastName READ EmployeeLastName WRITE SetEmployeeLastName)
    Q_PROPERTY(QString EmployeeNickName READ EmployeeNickName WRITE SetEmployeeNickName)
    Q_PROPERTY(QString EmployeeFullName READ EmployeeFullName)
    Q_PROPERTY(QString EmployeeShortenedName READ EmployeeShortenedName)
    Q_PROPERTY(QByteArray EmployeeAvatar READ EmployeeAvatar WRITE SetEmployeeAvatar)
    Q_PROPERTY(int ProdOrdId READ ProdOrdId WRITE SetProdOrdId)
    Q_PROPERTY(QString ProdOrdTitle READ ProdOrdTitle WRITE SetProdOrdTitle)
    Q_PROPERTY(int ProdOrdQuantity READ ProdOrdQuantity WRITE SetProdOrdQuantity)
    Q_PROPERTY(int ProdOrdItemId READ ProdOrdItemId WRITE SetProdOrdItemId)
    Q_PROPERTY(int ProdOrdItemCode READ ProdOrdItemCode WRITE SetProdOrdItemCode)
    Q_PROPERTY(QString ProdOrdItemQualifiedCode READ ProdOrdItemQualifiedCode)
    Q_PROPERTY(QString ProdOrdItemTitle READ ProdOrdItemTitle WRITE SetProdOrdItemTitle)
    Q_PROPERTY(int ProdOrdItemQuantity READ ProdOrdItemQuantity WRITE SetProdOrdItemQuantity)
    Q_PROPERTY(int JobResourceId READ JobResourceId WRITE SetJobResourceId)
    Q_PROPERTY(QString JobResourceName READ JobResourceName WRITE SetJobResourceName)
    Q_PROPERTY(int ProdOrdItemOperationSequence READ ProdOrdItemOperationSequence WRITE
                   SetProdOrdItemOperationSequence)
public:
    // Base of the downtime and productive kinds; its fields are private, so the subclasses read
    // them through the getters.
    Q_INVOKABLE TTimesheetOpenedDto() = default;

    // EmployeeId is stored beside the name parts, and nothing here looks names up by the id.
    int EmployeeId() const { return FEmployeeId; }
    void SetEmployeeId(int AValue) { FEmployeeId = AValue; }
    const QString& EmployeeFirstName() const { return FEmployeeFirstName; }
    void SetEmployeeFirstName(const QString& AValue) { FEmployeeFirstName = AValue; }
    const QString& EmployeeLastName() const { return FEmployeeLastName; }
    void SetEmployeeLastName(const QString& AValue) { FEmployeeLastName = AValue; }
    const QString& EmployeeNickName() const { return FEmployeeNickName; }
    void SetEmployeeNickName(const QString& AValue) { FEmployeeNickName = AValue; }
    // Both names are built on each read from the first name, last name and nickname; neither has a
    // setter, so set the parts instead.
    QString EmployeeFullName() const;
    QString EmployeeShortenedName() const;
    const QByteArray& EmployeeAvatar() const { return FEmployeeAvatar; }
    void SetEmployeeAvatar(const QByteArray& AValue) { FEmployeeAvatar = AValue; }
    int ProdOrdId() const { return FProdOrdId; }
    void SetProdOrdId(int AValue) { FProdOrdId = AValue; }
    const QString& ProdOrdTitle() const { return FProdOrdTitle; }
    void SetProdOrdTitle(const QString& AValue) { FProdOrdTitle = AValue; }
    int ProdOrdQuantity() const { return FProdOrdQuantity; }
    void SetProdOrdQuantity(int AValue) { FProdOrdQuantity = AValue; }
    int ProdOrdItemId() const { return FProdOrdItemId; }
    void SetProdOrdItemId(int AValue) { FProdOrdItemId = AValue; }
    int ProdOrdItemCode() const { return FProdOrdItemCode; }
    void SetProdOrdItemCode(int AValue) { FProdOrdItemCode = AValue; }
    // Built from ProdOrdId and ProdOrdItemCode, the same inputs the operation row uses.
    QString ProdOrdItemQualifiedCode() const;
    const QString& ProdOrdItemTitle() const { return FProdOrdItemTitle; }
    void SetProdOrdItemTitle(const QString& AValue) { FProdOrdItemTitle = AValue; }
    int ProdOrdItemQuantity() const { return FProdOrdItemQuantity; }
    void SetProdOrdItemQuantity(int AValue) { FProdOrdItemQuantity = AValue; }
    int JobResourceId() const { return FJobResourceId; }
    void SetJobResourceId(int AValue) { FJobResourceId = AValue; }
    const QString& JobResourceName() const { return FJobResourceName; }
    void SetJobResourceName(const QString& AValue) { FJobResourceName = AValue; }
    // Only the operation's sequence is kept, since this row has no operation id field.
    int ProdOrdItemOperationSequence() const { return FProdOrdItemOperationSequence; }
    void SetProdOrdItemOperationSequence(int AValue) { FProdOrdItemOperationSequence = AValue; }

private:
    int FEmployeeId = 0;
    QString FEmployeeFirstName;
    QString FEmployeeLastName;
    QString FEmployeeNickName;
    QByteArray FEmployeeAvatar;
    int FProdOrdId = 0;
    QString FProdOrdTitle;
    int FProdOrdQuantity = 0;
    int FProdOrdItemId = 0;
    int FProdOrdItemCode = 0;
    QString FProdOrdItemTitle;
    int FProdOrdItemQuantity = 0;
    int FJobResourceId = 0;
    QString FJobResourceName;
    int FProdOrdItemOperationSequence = 0;
};

// An open downtime.
class TTimesheetOpenedDowntimeDto : public TTimesheetOpenedDto
{
    Q_OBJECT
    Q_PROPERTY(int JobDowntimeId READ JobDowntimeId WRITE SetJobDowntimeId)
    Q_PROPERTY(QString JobDowntimeTitle READ JobDowntimeTitle WRITE SetJobDowntimeTitle)
    Q_PROPERTY(TDateTime StartDatetime READ StartDatetime WRITE SetStartDatetime)
    Q_PROPERTY(qint64 ElapsedTimeInSeconds READ ElapsedTimeInSeconds)
    Q_PROPERTY(QString ElapsedTimeFormatted READ ElapsedTimeFormatted)
public:
    // Adds the downtime and its start to the shared open fields; its two elapsed properties are
    // never stored.
    Q_INVOKABLE TTimesheetOpenedDowntimeDto() = default;

    int JobDowntimeId() const { return FJobDowntimeId; }
    void SetJobDowntimeId(int AValue) { FJobDowntimeId = AValue; }
    const QString& JobDowntimeTitle() const { return FJobDowntimeTitle; }
    void SetJobDowntimeTitle(const QString& AValue) { FJobDowntimeTitle = AValue; }
    TDateTime StartDatetime() const { return FStartDatetime; }
    // Setting the start changes both elapsed values at once, since they are computed from it on
    // each read.
    void SetStartDatetime(TDateTime AValue) { FStartDatetime = AValue; }
    // Whole seconds since the start, read from the clock; 0 while no start is known.
    qint64 ElapsedTimeInSeconds() const;
    // The text form of ElapsedTimeInSeconds, so it follows the clock and shows zero time while no
    // start is known.
    QString ElapsedTimeFormatted() const;

private:
    int FJobDowntimeId = 0;
    QString FJobDowntimeTitle;
    // No initializer, so it starts as TDateTime's default; the elapsed time treats an empty value
    // as not started.
    TDateTime FStartDatetime;
};

// An open setup or production run.
class TTimesheetOpenedProductiveDto : public TTimesheetOpenedDto
{
    Q_OBJECT
    Q_PROPERTY(int ExpectedSetupTimeInSeconds READ ExpectedSetupTimeInSeconds WRITE
                   SetExpectedSetupTimeInSeconds)
    Q_PROPERTY(QString ExpectedSetupTimeFormatted READ ExpectedSetupTimeFormatted)
    Q_PROPERTY(int ExpectedUnitaryTimeInSeconds READ ExpectedUnitaryTimeInSeconds WRITE
                   SetExpectedUnitaryTimeInSeconds)
    Q_PROPERTY(QString ExpectedUnitaryTimeFormatted READ ExpectedUnitaryTimeFormatted)
    Q_PROPERTY(qint64 ExpectedTotalTimeWithSetupInSeconds READ ExpectedTotalTimeWithSetupInSeconds)
    Q_PROPERTY(QString ExpectedTotalTimeWithSetupFormatted READ ExpectedTotalTimeWithSetupFormatted)
    Q_PROPERTY(
        int RegisteredTimeInSeconds READ RegisteredTimeInSeconds WRITE SetRegisteredTimeInSeconds)
    Q_PROPERTY(QString RegisteredTimeFormatted READ RegisteredTimeFormatted)
public:
    // Setup and production runs share this one type, and nothing in it tells them apart.
    Q_INVOKABLE TTimesheetOpenedProductiveDto() = default;

    // The expected times are int seconds as given; only the total, which also depends on both
    // quantities, is widened to qint64.
    int ExpectedSetupTimeInSeconds() const { return FExpectedSetupTimeInSeconds; }
    void SetExpectedSetupTimeInSeconds(int AValue) { FExpectedSetupTimeInSeconds = AValue; }
    QString ExpectedSetupTimeFormatted() const;
    int ExpectedUnitaryTimeInSeconds() const { return FExpectedUnitaryTimeInSeconds; }
    void SetExpectedUnitaryTimeInSeconds(int AValue) { FExpectedUnitaryTimeInSeconds = AValue; }
    QString ExpectedUnitaryTimeFormatted() const;
    // Computed from ProdOrdQuantity, ProdOrdItemQuantity, the unitary time and the setup time, so
    // a change to any of the four changes it.
    qint64 ExpectedTotalTimeWithSetupInSeconds() const;
    QString ExpectedTotalTimeWithSetupFormatted() const;
    // The registered time is stored rather than measured against the clock the way the downtime's
    // elapsed time is, so it changes only when set.
    int RegisteredTimeInSeconds() const { return FRegisteredTimeInSeconds; }
    void SetRegisteredTimeInSeconds(int AValue) { FRegisteredTimeInSeconds = AValue; }
    QString RegisteredTimeFormatted() const;

private:
    int FExpectedSetupTimeInSeconds = 0;
    int FExpectedUnitaryTimeInSeconds = 0;
    // All three start at 0, so each formatted time here is built from 0 seconds until its setter
    // runs.
    int FRegisteredTimeInSeconds = 0;
};

// The body that starts a timesheet: who, where and on which operation.
class TTimesheetStartDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(TTimesheetEnums::TTimesheetOriginEnum Origin READ Origin WRITE SetOrigin)
    Q_PROPERTY(int EmployeeId READ EmployeeId WRITE SetEmployeeId)
    Q_PROPERTY(int JobResourceId READ JobResourceId WRITE SetJobResourceId)
    Q_PROPERTY(
        int ProdOrdItemOperationId READ ProdOrdItemOperationId WRITE SetProdOrdItemOperationId)
public:
    // Origin starts as Eletronic, so a body that never calls SetOrigin still carries that origin;
    // the three ids start at 0.
    Q_INVOKABLE TTimesheetStartDto() = default;

    TTimesheetOriginEnum Origin() const { return FOrigin; }
    void SetOrigin(TTimesheetOriginEnum AValue) { FOrigin = AValue; }
    int EmployeeId() const { return FEmployeeId; }
    void SetEmployeeId(int AValue) { FEmployeeId = AValue; }
    int JobResourceId() const { return FJobResourceId; }
    void SetJobResourceId(int AValue) { FJobResourceId = AValue; }
    int ProdOrdItemOperationId() const { return FProdOrdItemOperationId; }
    void SetProdOrdItemOperationId(int AValue) { FProdOrdItemOperationId = AValue; }

private:
    TTimesheetOriginEnum FOrigin = TTimesheetOriginEnum::Eletronic;
    int FEmployeeId = 0;
    int FJobResourceId = 0;
    int FProdOrdItemOperationId = 0;
};

// Adds nothing to its base, so a setup start differs from the base and from a production start
// only in its type.
class TSetupStartDto : public TTimesheetStartDto
{
    Q_OBJECT
public:
    Q_INVOKABLE TSetupStartDto() = default;
};

// Same fields as TSetupStartDto; only the type differs.
class TProductionStartDto : public TTimesheetStartDto
{
    Q_OBJECT
public:
    Q_INVOKABLE TProductionStartDto() = default;
};

// The only start body with an extra field, the id of the downtime.
class TDowntimeStartDto : public TTimesheetStartDto
{
    Q_OBJECT
    Q_PROPERTY(int JobDowntimeId READ JobDowntimeId WRITE SetJobDowntimeId)
public:
    // Q_INVOKABLE, as in every concrete type in this file, so the meta-object system can build it
    // from its type.
    Q_INVOKABLE TDowntimeStartDto() = default;

    int JobDowntimeId() const { return FJobDowntimeId; }
    void SetJobDowntimeId(int AValue) { FJobDowntimeId = AValue; }

private:
    // Stays 0 until set, so a downtime start made without a SetJobDowntimeId call carries 0.
    int FJobDowntimeId = 0;
};
