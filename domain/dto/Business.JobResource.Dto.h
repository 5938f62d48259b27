/*
 * Declares the shop-floor register objects as Qt property bags whose members come from the
 * NX_MEMBER and NX_LIST_MEMBER macros. Parents expose their child lists through read-only
 * TObjectListBase* properties: a job resource holds its shift and job-type links, an operation
 * template its steps, and an hour-cost table its items. Each child repeats its parent's id
 * (JobResourceId, OperationMaskId, HourCostTableId) and also carries the linked record's name and
 * inactive flag next to that id. Every type derives from TMainDto and has an invokable default
 * constructor.
 */
#pragma once

// The registers of the shop floor: downtime reasons, job types, job resources
// with their shifts and job types, the links of employees to job resources,
// operation templates and hour-cost tables.

#include "framework/Nx.Model.Members.h"
#include "framework/Nx.Model.h"

#include <QByteArray>
#include <QString>

// A reason why work stops; the downtime dialog lists the active ones.
class TJobDowntimeDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
public:
    // Each Q_PROPERTY names READ X and WRITE SetX, so NX_MEMBER has to supply both accessors under
    // exactly those names; renaming a member means changing its property line as well.
    Q_INVOKABLE TJobDowntimeDto() = default;

    NX_MEMBER(QString, Title);
    NX_MEMBER(QString, Description);
};

// A job type with only a name; other types in this file refer to it by JobTypeId and keep a
// JobTypeName beside that id.
class TJobTypeDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
public:
    Q_INVOKABLE TJobTypeDto() = default;

    NX_MEMBER(QString, Name);
};

// A shift a job resource works in.
class TJobResourceShiftDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int JobResourceId READ JobResourceId WRITE SetJobResourceId)
    Q_PROPERTY(int ShiftId READ ShiftId WRITE SetShiftId)
    Q_PROPERTY(QString ShiftTitle READ ShiftTitle WRITE SetShiftTitle)
    Q_PROPERTY(bool ShiftInactive READ ShiftInactive WRITE SetShiftInactive)
public:
    Q_INVOKABLE TJobResourceShiftDto() = default;

    NX_MEMBER(int, JobResourceId);
    NX_MEMBER(int, ShiftId);
    NX_MEMBER(QString, ShiftTitle);
    // ShiftTitle and ShiftInactive describe the shift that ShiftId points to, not the link row
    // itself.
    NX_MEMBER(bool, ShiftInactive);
};

// A job type a job resource works on; one of them is its main type.
class TJobResourceTypeDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int JobResourceId READ JobResourceId WRITE SetJobResourceId)
    Q_PROPERTY(int JobTypeId READ JobTypeId WRITE SetJobTypeId)
    Q_PROPERTY(QString JobTypeName READ JobTypeName WRITE SetJobTypeName)
    Q_PROPERTY(bool JobTypeInactive READ JobTypeInactive WRITE SetJobTypeInactive)
    Q_PROPERTY(bool MainType READ MainType WRITE SetMainType)
public:
    Q_INVOKABLE TJobResourceTypeDto() = default;

    NX_MEMBER(int, JobResourceId);
    NX_MEMBER(int, JobTypeId);
    NX_MEMBER(QString, JobTypeName);
    NX_MEMBER(bool, JobTypeInactive);
    // The summary view below reports a single MainJobTypeId and MainJobTypeName pair in place of
    // this per-row flag.
    NX_MEMBER(bool, MainType);
};

// A job resource with its shift and job-type links; the two lists are read-only properties, so
// they are filled through the returned list and never replaced.
class TJobResourceDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QByteArray Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(TObjectListBase* Shifts READ Shifts)
    Q_PROPERTY(TObjectListBase* JobTypes READ JobTypes)
public:
    Q_INVOKABLE TJobResourceDto() = default;

    NX_MEMBER(QString, Name);
    NX_MEMBER(QByteArray, Picture);
    NX_LIST_MEMBER(TJobResourceShiftDto, Shifts);
    NX_LIST_MEMBER(TJobResourceTypeDto, JobTypes);
};

// A job resource without its lists: the main job type is flattened into two fields, in place of
// the JobTypes list with its MainType flags.
class TJobResourceSummaryDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QByteArray Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(int MainJobTypeId READ MainJobTypeId WRITE SetMainJobTypeId)
    Q_PROPERTY(QString MainJobTypeName READ MainJobTypeName WRITE SetMainJobTypeName)
public:
    Q_INVOKABLE TJobResourceSummaryDto() = default;

    NX_MEMBER(QString, Name);
    NX_MEMBER(QByteArray, Picture);
    NX_MEMBER(int, MainJobTypeId);
    NX_MEMBER(QString, MainJobTypeName);
};

// A job resource an employee is linked to.
class TEmployeeJobResourceDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int EmployeeId READ EmployeeId WRITE SetEmployeeId)
    Q_PROPERTY(int JobResourceId READ JobResourceId WRITE SetJobResourceId)
    Q_PROPERTY(QString JobResourceName READ JobResourceName WRITE SetJobResourceName)
    Q_PROPERTY(bool JobResourceInactive READ JobResourceInactive WRITE SetJobResourceInactive)
    Q_PROPERTY(QByteArray JobResourcePicture READ JobResourcePicture WRITE SetJobResourcePicture)
public:
    Q_INVOKABLE TEmployeeJobResourceDto() = default;

    // EmployeeId and JobResourceId are the two ends of the link; the name, inactive flag and
    // picture describe only the job-resource side.
    NX_MEMBER(int, EmployeeId);
    NX_MEMBER(int, JobResourceId);
    NX_MEMBER(QString, JobResourceName);
    NX_MEMBER(bool, JobResourceInactive);
    NX_MEMBER(QByteArray, JobResourcePicture);
};

// One step of an operation template: which job type on which job resource,
// with its expected setup and unit times.
class TOperationMaskItemDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int OperationMaskId READ OperationMaskId WRITE SetOperationMaskId)
    Q_PROPERTY(int Sequence READ Sequence WRITE SetSequence)
    Q_PROPERTY(int JobTypeId READ JobTypeId WRITE SetJobTypeId)
    Q_PROPERTY(QString JobTypeName READ JobTypeName WRITE SetJobTypeName)
    Q_PROPERTY(bool JobTypeInactive READ JobTypeInactive WRITE SetJobTypeInactive)
    Q_PROPERTY(int JobResourceId READ JobResourceId WRITE SetJobResourceId)
    Q_PROPERTY(QString JobResourceName READ JobResourceName WRITE SetJobResourceName)
    Q_PROPERTY(bool JobResourceInactive READ JobResourceInactive WRITE SetJobResourceInactive)
    Q_PROPERTY(int SetupTimeInSeconds READ SetupTimeInSeconds WRITE SetSetupTimeInSeconds)
    Q_PROPERTY(int UnitaryTimeInSeconds READ UnitaryTimeInSeconds WRITE SetUnitaryTimeInSeconds)
    Q_PROPERTY(QString Commentary READ Commentary WRITE SetCommentary)
public:
    Q_INVOKABLE TOperationMaskItemDto() = default;

    NX_MEMBER(int, OperationMaskId);
    // Sequence orders the steps within one template; nothing in this type checks that its values
    // are unique or have no gaps.
    NX_MEMBER(int, Sequence);
    NX_MEMBER(int, JobTypeId);
    NX_MEMBER(QString, JobTypeName);
    NX_MEMBER(bool, JobTypeInactive);
    NX_MEMBER(int, JobResourceId);
    NX_MEMBER(QString, JobResourceName);
    NX_MEMBER(bool, JobResourceInactive);
    // Both times are whole seconds in a 32-bit int, so any total built from them has to be widened
    // first, as the machine-load sums do with qint64.
    NX_MEMBER(int, SetupTimeInSeconds);
    NX_MEMBER(int, UnitaryTimeInSeconds);
    NX_MEMBER(QString, Commentary);
};

// An operation template: a title and its steps, each step pointing back here through
// OperationMaskId.
class TOperationMaskDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(TObjectListBase* Items READ Items)
public:
    Q_INVOKABLE TOperationMaskDto() = default;

    NX_MEMBER(QString, Title);
    NX_LIST_MEMBER(TOperationMaskItemDto, Items);
};

// The cost of an hour of one job type in an hour-cost table.
class THourCostTableItemDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(int HourCostTableId READ HourCostTableId WRITE SetHourCostTableId)
    Q_PROPERTY(int JobTypeId READ JobTypeId WRITE SetJobTypeId)
    Q_PROPERTY(QString JobTypeName READ JobTypeName WRITE SetJobTypeName)
    Q_PROPERTY(bool JobTypeInactive READ JobTypeInactive WRITE SetJobTypeInactive)
    Q_PROPERTY(double CostPerHour READ CostPerHour WRITE SetCostPerHour)
public:
    Q_INVOKABLE THourCostTableItemDto() = default;

    NX_MEMBER(int, HourCostTableId);
    NX_MEMBER(int, JobTypeId);
    NX_MEMBER(QString, JobTypeName);
    NX_MEMBER(bool, JobTypeInactive);
    // CostPerHour is a double, so amounts carry binary floating-point rounding and totals built
    // from them should be compared with a tolerance, not for exact equality.
    NX_MEMBER(double, CostPerHour);
};

// A named hour-cost table with its per-job-type prices; Current is a plain flag, and nothing here
// stops more than one table from setting it.
class THourCostTableDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(bool Current READ Current WRITE SetCurrent)
    Q_PROPERTY(TObjectListBase* Items READ Items)
public:
    Q_INVOKABLE THourCostTableDto() = default;

    NX_MEMBER(QString, Name);
    NX_MEMBER(bool, Current);
    NX_LIST_MEMBER(THourCostTableItemDto, Items);
};
