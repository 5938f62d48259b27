/*
 * Two transfer objects for the timesheet management screens. The record puts one timesheet and its
 * employee, job resource, job type, downtime, and production order, item and operation into plain
 * fields, one per writable property. Start and finish are each stored once as a date-time. Every
 * read-only getter derives its value from the stored fields on each call, so it follows the latest
 * setter. The edit body stores start and finish as separate date and time parts and has no derived
 * values.
 */
#pragma once

// Recorded timesheets as the management screens list them, and the body that
// corrects a timesheet's times.
//
// Read-only properties are calculated from the others on every read and never
// travel.

#include "Business.Timesheet.Enums.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.Types.h"

#include <QString>

// One recorded timesheet as the management screens see it. An open timesheet
// (no finish yet) is measured up to the clock, so its total grows while held.
class TTimesheetManagementDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(int TimesheetId READ TimesheetId WRITE SetTimesheetId)
    Q_PROPERTY(QString TimesheetSlug READ TimesheetSlug WRITE SetTimesheetSlug)
    Q_PROPERTY(TDate TimesheetStartDate READ TimesheetStartDate)
    Q_PROPERTY(TTime TimesheetStartTime READ TimesheetStartTime)
    Q_PROPERTY(TDateTime TimesheetStartDateTime READ TimesheetStartDateTime WRITE
                   SetTimesheetStartDateTime)
    Q_PROPERTY(TDate TimesheetFinishDate READ TimesheetFinishDate)
    Q_PROPERTY(TTime TimesheetFinishTime READ TimesheetFinishTime)
    Q_PROPERTY(TDateTime TimesheetFinishDateTime READ TimesheetFinishDateTime WRITE
                   SetTimesheetFinishDateTime)
    Q_PROPERTY(qint64 TimesheetTotalTimeInSeconds READ TimesheetTotalTimeInSeconds)
    Q_PROPERTY(QString TimesheetTotalTimeFormatted READ TimesheetTotalTimeFormatted)
    Q_PROPERTY(TTimesheetEnums::TTimesheetOriginEnum TimesheetOrigin READ TimesheetOrigin WRITE
                   SetTimesheetOrigin)
    Q_PROPERTY(
        TTimesheetEnums::TTimesheetKindEnum TimesheetKind READ TimesheetKind WRITE SetTimesheetKind)
    Q_PROPERTY(int EmployeeId READ EmployeeId WRITE SetEmployeeId)
    Q_PROPERTY(QString EmployeeFirstName READ EmployeeFirstName WRITE SetEmployeeFirstName)
    Q_PROPERTY(QString EmployeeLastName READ EmployeeLastName WRITE SetEmployeeLastName)
    Q_PROPERTY(QString EmployeeNickName READ EmployeeNickName WRITE SetEmployeeNickName)
    Q_PROPERTY(QString EmployeeFullName READ EmployeeFullName)
    Q_PROPERTY(int JobResourceId READ JobResourceId WRITE SetJobResourceId)
    Q_PROPERTY(QString JobResourceName READ JobResourceName WRITE SetJobResourceName)
    Q_PROPERTY(int JobTypeId READ JobTypeId WRITE SetJobTypeId)
    Q_PROPERTY(QString JobTypeName READ JobTypeName WRITE SetJobTypeName)
    Q_PROPERTY(int JobDowntimeId READ JobDowntimeId WRITE SetJobDowntimeId)
    Q_PROPERTY(QString JobDowntimeTitle READ JobDowntimeTitle WRITE SetJobDowntimeTitle)
    Q_PROPERTY(int ProdOrdId READ ProdOrdId WRITE SetProdOrdId)
    Q_PROPERTY(QString ProdOrdTitle READ ProdOrdTitle WRITE SetProdOrdTitle)
    Q_PROPERTY(int ProdOrdQuantity READ ProdOrdQuantity WRITE SetProdOrdQuantity)
    Q_PROPERTY(TDateTime ProdOrdApprovalDate READ ProdOrdApprovalDate WRITE SetProdOrdApprovalDate)
    Q_PROPERTY(TDateTime ProdOrdDeliveryDate READ ProdOrdDeliveryDate WRITE SetProdOrdDeliveryDate)
    Q_PROPERTY(int ProdOrdItemId READ ProdOrdItemId WRITE SetProdOrdItemId)
    Q_PROPERTY(int ProdOrdItemCode READ ProdOrdItemCode WRITE SetProdOrdItemCode)
    Q_PROPERTY(QString ProdOrdItemQualifiedCode READ ProdOrdItemQualifiedCode)
    Q_PROPERTY(QString ProdOrdItemTitle READ ProdOrdItemTitle WRITE SetProdOrdItemTitle)
    Q_PROPERTY(int ProdOrdItemQuantity READ ProdOrdItemQuantity WRITE SetProdOrdItemQuantity)
    Q_PROPERTY(
        int ProdOrdItemOperationId READ ProdOrdItemOperationId WRITE SetProdOrdItemOperationId)
    Q_PROPERTY(QString ProdOrdItemOperationQualifiedCode READ ProdOrdItemOperationQualifiedCode)
    Q_PROPERTY(int ProdOrdItemOperationSequence READ ProdOrdItemOperationSequence WRITE
                   SetProdOrdItemOperationSequence)
    Q_PROPERTY(
        int ProdOrdItemOperationSetupTimeInSeconds READ ProdOrdItemOperationSetupTimeInSeconds WRITE
            SetProdOrdItemOperationSetupTimeInSeconds)
    Q_PROPERTY(
        QString ProdOrdItemOperationSetupTimeFormatted READ ProdOrdItemOperationSetupTimeFormatted)
    Q_PROPERTY(
        int ProdOrdItemOperationUnitaryTimeInSeconds READ ProdOrdItemOperationUnitaryTimeInSeconds
            WRITE SetProdOrdItemOperationUnitaryTimeInSeconds)
    Q_PROPERTY(QString ProdOrdItemOperationUnitaryTimeFormatted READ
                   ProdOrdItemOperationUnitaryTimeFormatted)
    Q_PROPERTY(bool ProdOrdItemOperationFinished READ ProdOrdItemOperationFinished WRITE
                   SetProdOrdItemOperationFinished)
public:
    // Q_INVOKABLE lets Qt's meta-object system construct a record from the class alone; each field
    // starts from its in-class default.
    Q_INVOKABLE TTimesheetManagementDto() = default;

    // Numeric key of the timesheet; the slug beside it is the text key, and the slug is what the
    // edit body carries.
    int TimesheetId() const { return FTimesheetId; }
    void SetTimesheetId(int AValue) { FTimesheetId = AValue; }
    const QString& TimesheetSlug() const { return FTimesheetSlug; }
    void SetTimesheetSlug(const QString& AValue) { FTimesheetSlug = AValue; }
    // Day part of the stored start, the value truncated toward zero: a start of 45000.75 gives day
    // 45000.
    TDate TimesheetStartDate() const;
    // Fraction of the day of the stored start, taken as an absolute value: 45000.75 gives 0.75 and
    // -1.25 gives 0.25.
    TTime TimesheetStartTime() const;
    // The only writable form of the start; nothing is cached, so the split date, time and total
    // follow a new value on their next read.
    TDateTime TimesheetStartDateTime() const { return FTimesheetStartDateTime; }
    void SetTimesheetStartDateTime(TDateTime AValue) { FTimesheetStartDateTime = AValue; }
    // Split the same way as the start; while the finish is empty these split that empty value as
    // it is, and only the total puts the clock in its place.
    TDate TimesheetFinishDate() const;
    TTime TimesheetFinishTime() const;
    TDateTime TimesheetFinishDateTime() const { return FTimesheetFinishDateTime; }
    void SetTimesheetFinishDateTime(TDateTime AValue) { FTimesheetFinishDateTime = AValue; }
    // Zero when the start is empty; otherwise SecondsBetween from start to finish, or to
    // GetCurrentDateTime when the finish is empty. A start at 08:00 and a finish at 09:30 on the
    // same day give 5400.
    qint64 TimesheetTotalTimeInSeconds() const;
    // The same total run through SecondsToTimeString and recomputed on every read, so two reads of
    // an open timesheet a minute apart show different texts.
    QString TimesheetTotalTimeFormatted() const;
    TTimesheetOriginEnum TimesheetOrigin() const { return FTimesheetOrigin; }
    void SetTimesheetOrigin(TTimesheetOriginEnum AValue) { FTimesheetOrigin = AValue; }
    // Setup, Production or Downtime; unlike the status enum there is no Idle kind.
    TTimesheetKindEnum TimesheetKind() const { return FTimesheetKind; }
    void SetTimesheetKind(TTimesheetKindEnum AValue) { FTimesheetKind = AValue; }
    int EmployeeId() const { return FEmployeeId; }
    void SetEmployeeId(int AValue) { FEmployeeId = AValue; }
    // First, last and nick name are the three inputs of EmployeeFullName; a change to any of them
    // shows on its next read.
    const QString& EmployeeFirstName() const { return FEmployeeFirstName; }
    void SetEmployeeFirstName(const QString& AValue) { FEmployeeFirstName = AValue; }
    const QString& EmployeeLastName() const { return FEmployeeLastName; }
    void SetEmployeeLastName(const QString& AValue) { FEmployeeLastName = AValue; }
    const QString& EmployeeNickName() const { return FEmployeeNickName; }
    void SetEmployeeNickName(const QString& AValue) { FEmployeeNickName = AValue; }
    // Joined by TPersonFunctions::GetFullNameWithNickName from the three name fields; never
    // stored.
    QString EmployeeFullName() const;
    // Job resource, job type and downtime each arrive as an id with its display text; id and text
    // are set independently, and nothing keeps them in step.
    int JobResourceId() const { return FJobResourceId; }
    void SetJobResourceId(int AValue) { FJobResourceId = AValue; }
    const QString& JobResourceName() const { return FJobResourceName; }
    void SetJobResourceName(const QString& AValue) { FJobResourceName = AValue; }
    int JobTypeId() const { return FJobTypeId; }
    void SetJobTypeId(int AValue) { FJobTypeId = AValue; }
    const QString& JobTypeName() const { return FJobTypeName; }
    void SetJobTypeName(const QString& AValue) { FJobTypeName = AValue; }
    int JobDowntimeId() const { return FJobDowntimeId; }
    void SetJobDowntimeId(int AValue) { FJobDowntimeId = AValue; }
    const QString& JobDowntimeTitle() const { return FJobDowntimeTitle; }
    void SetJobDowntimeTitle(const QString& AValue) { FJobDowntimeTitle = AValue; }
    // Production order id; it is also the first input of both qualified codes below.
    int ProdOrdId() const { return FProdOrdId; }
    void SetProdOrdId(int AValue) { FProdOrdId = AValue; }
    const QString& ProdOrdTitle() const { return FProdOrdTitle; }
    void SetProdOrdTitle(const QString& AValue) { FProdOrdTitle = AValue; }
    int ProdOrdQuantity() const { return FProdOrdQuantity; }
    void SetProdOrdQuantity(int AValue) { FProdOrdQuantity = AValue; }
    // Kept as whole date-time values; unlike the timesheet's start and finish, they have no split
    // date or time getters.
    TDateTime ProdOrdApprovalDate() const { return FProdOrdApprovalDate; }
    void SetProdOrdApprovalDate(TDateTime AValue) { FProdOrdApprovalDate = AValue; }
    TDateTime ProdOrdDeliveryDate() const { return FProdOrdDeliveryDate; }
    void SetProdOrdDeliveryDate(TDateTime AValue) { FProdOrdDeliveryDate = AValue; }
    int ProdOrdItemId() const { return FProdOrdItemId; }
    void SetProdOrdItemId(int AValue) { FProdOrdItemId = AValue; }
    // Code of the item within its order; together with ProdOrdId it forms
    // ProdOrdItemQualifiedCode.
    int ProdOrdItemCode() const { return FProdOrdItemCode; }
    void SetProdOrdItemCode(int AValue) { FProdOrdItemCode = AValue; }
    // Built by TProdOrdItemFunctions::GetQualifiedCode from ProdOrdId and ProdOrdItemCode on every
    // read.
    QString ProdOrdItemQualifiedCode() const;
    const QString& ProdOrdItemTitle() const { return FProdOrdItemTitle; }
    void SetProdOrdItemTitle(const QString& AValue) { FProdOrdItemTitle = AValue; }
    int ProdOrdItemQuantity() const { return FProdOrdItemQuantity; }
    void SetProdOrdItemQuantity(int AValue) { FProdOrdItemQuantity = AValue; }
    int ProdOrdItemOperationId() const { return FProdOrdItemOperationId; }
    void SetProdOrdItemOperationId(int AValue) { FProdOrdItemOperationId = AValue; }
    // Built by TProdOrdItemOperationFunctions::GetQualifiedCode from the order id, the item code
    // and ProdOrdItemOperationSequence.
    QString ProdOrdItemOperationQualifiedCode() const;
    int ProdOrdItemOperationSequence() const { return FProdOrdItemOperationSequence; }
    void SetProdOrdItemOperationSequence(int AValue) { FProdOrdItemOperationSequence = AValue; }
    // Setup time of the operation in whole seconds, held as int, unlike the qint64 timesheet
    // total.
    int ProdOrdItemOperationSetupTimeInSeconds() const
    {
        return FProdOrdItemOperationSetupTimeInSeconds;
    }
    void SetProdOrdItemOperationSetupTimeInSeconds(int AValue)
    {
        FProdOrdItemOperationSetupTimeInSeconds = AValue;
    }
    // Setup seconds rendered by SecondsToTimeString, the same formatter the timesheet total uses.
    QString ProdOrdItemOperationSetupTimeFormatted() const;
    // Unitary time in whole seconds; its formatted twin goes through the same SecondsToTimeString.
    int ProdOrdItemOperationUnitaryTimeInSeconds() const
    {
        return FProdOrdItemOperationUnitaryTimeInSeconds;
    }
    void SetProdOrdItemOperationUnitaryTimeInSeconds(int AValue)
    {
        FProdOrdItemOperationUnitaryTimeInSeconds = AValue;
    }
    QString ProdOrdItemOperationUnitaryTimeFormatted() const;
    // Whether the operation is finished; this is kept apart from whether this timesheet has a
    // finish date-time.
    bool ProdOrdItemOperationFinished() const { return FProdOrdItemOperationFinished; }
    void SetProdOrdItemOperationFinished(bool AValue) { FProdOrdItemOperationFinished = AValue; }

private:
    // Fields back the writable properties one to one; the read-only properties have no field.
    int FTimesheetId = 0;
    QString FTimesheetSlug;
    // Start and finish stay default-constructed until set; the total tests them with IsEmpty
    // rather than against a fixed value.
    TDateTime FTimesheetStartDateTime;
    TDateTime FTimesheetFinishDateTime;
    // Each enum defaults to its first enumerator until a value is set.
    TTimesheetOriginEnum FTimesheetOrigin = TTimesheetOriginEnum::Eletronic;
    TTimesheetKindEnum FTimesheetKind = TTimesheetKindEnum::Setup;
    int FEmployeeId = 0;
    QString FEmployeeFirstName;
    QString FEmployeeLastName;
    QString FEmployeeNickName;
    int FJobResourceId = 0;
    QString FJobResourceName;
    int FJobTypeId = 0;
    QString FJobTypeName;
    int FJobDowntimeId = 0;
    QString FJobDowntimeTitle;
    int FProdOrdId = 0;
    QString FProdOrdTitle;
    int FProdOrdQuantity = 0;
    TDateTime FProdOrdApprovalDate;
    TDateTime FProdOrdDeliveryDate;
    int FProdOrdItemId = 0;
    int FProdOrdItemCode = 0;
    QString FProdOrdItemTitle;
    int FProdOrdItemQuantity = 0;
    int FProdOrdItemOperationId = 0;
    int FProdOrdItemOperationSequence = 0;
    // Durations in whole seconds as int, so they hold no fractions of a second.
    int FProdOrdItemOperationSetupTimeInSeconds = 0;
    int FProdOrdItemOperationUnitaryTimeInSeconds = 0;
    bool FProdOrdItemOperationFinished = false;
};

// The body that corrects a timesheet's start and finish.
class TTimesheetManagementEditDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QString TimesheetSlug READ TimesheetSlug WRITE SetTimesheetSlug)
    Q_PROPERTY(TDate TimesheetStartDate READ TimesheetStartDate WRITE SetTimesheetStartDate)
    Q_PROPERTY(TTime TimesheetStartTime READ TimesheetStartTime WRITE SetTimesheetStartTime)
    Q_PROPERTY(TDate TimesheetFinishDate READ TimesheetFinishDate WRITE SetTimesheetFinishDate)
    Q_PROPERTY(TTime TimesheetFinishTime READ TimesheetFinishTime WRITE SetTimesheetFinishTime)
public:
    // Meta-object constructible like the record; all four date and time parts start
    // default-constructed.
    Q_INVOKABLE TTimesheetManagementEditDto() = default;

    // Text key of the timesheet to correct, the same kind of value as the record's TimesheetSlug.
    const QString& TimesheetSlug() const { return FTimesheetSlug; }
    void SetTimesheetSlug(const QString& AValue) { FTimesheetSlug = AValue; }
    // Date and time are kept apart here, the reverse of the record, which stores one date-time and
    // splits it only on read.
    TDate TimesheetStartDate() const { return FTimesheetStartDate; }
    void SetTimesheetStartDate(TDate AValue) { FTimesheetStartDate = AValue; }
    TTime TimesheetStartTime() const { return FTimesheetStartTime; }
    void SetTimesheetStartTime(TTime AValue) { FTimesheetStartTime = AValue; }
    // The finish pair mirrors the start pair: a date and a time, each set separately.
    TDate TimesheetFinishDate() const { return FTimesheetFinishDate; }
    void SetTimesheetFinishDate(TDate AValue) { FTimesheetFinishDate = AValue; }
    TTime TimesheetFinishTime() const { return FTimesheetFinishTime; }
    void SetTimesheetFinishTime(TTime AValue) { FTimesheetFinishTime = AValue; }

private:
    QString FTimesheetSlug;
    TDate FTimesheetStartDate;
    TTime FTimesheetStartTime;
    TDate FTimesheetFinishDate;
    TTime FTimesheetFinishTime;
};
