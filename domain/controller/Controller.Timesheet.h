#pragma once

// The timesheet resources of the server: the lists of the terminal's three
// steps and the open timesheets, and starting and finishing setup, production
// and downtime on an operation. Every call builds one request from the REST
// client's preset and may run on any thread; failures (answers of 400 or
// more, a lost connection, an unreadable answer) reach the caller as raised.

#include "domain/dto/Business.Timesheet.Dto.h"
#include "domain/dto/Business.Timesheet.Enums.h"
#include "framework/Nx.ObjectList.h"

#include <memory>

class TTimesheetController final
{
public:
    TTimesheetController() = delete;

    // The employees who record time, with what each is doing now.
    static std::unique_ptr<TObjectList<TTimesheetEmployeeDto>> ListEmployees();
    // The job resources linked to the employee.
    static std::unique_ptr<TObjectList<TTimesheetJobResourceDto>> ListJobResources(int AEmployeeId);
    // The operations the server offers to the employee on the job resource.
    static std::unique_ptr<TObjectList<TTimesheetProdOrdItemOperationDto>>
    ListProdOrdItemOperations(int AEmployeeId, int AJobResourceId);
    static std::unique_ptr<TObjectList<TTimesheetOpenedDowntimeDto>> ListCurrentOpenedDowntime();
    static std::unique_ptr<TObjectList<TTimesheetOpenedProductiveDto>>
    ListCurrentOpenedProductive();
};

// The start operations take the operation first and the employee last (the
// downtime's reason before them all); finishing is keyed by the operation.
class TTimesheetSetupController final
{
public:
    TTimesheetSetupController() = delete;

    static void StartSetup(int AProdOrdItemOperationId, int AJobResourceId, int AEmployeeId,
                           TTimesheetOriginEnum AOrigin);
    static void FinishSetup(int AProdOrdItemOperationId);
};

class TTimesheetProductionController final
{
public:
    TTimesheetProductionController() = delete;

    static void StartProduction(int AProdOrdItemOperationId, int AJobResourceId, int AEmployeeId,
                                TTimesheetOriginEnum AOrigin);
    static void FinishProduction(int AProdOrdItemOperationId);
};

class TTimesheetDowntimeController final
{
public:
    TTimesheetDowntimeController() = delete;

    static void StartDowntime(int AJobDowntimeId, int AProdOrdItemOperationId, int AJobResourceId,
                              int AEmployeeId, TTimesheetOriginEnum AOrigin);
    static void FinishDowntime(int AProdOrdItemOperationId);
};

// Finishing an operation of a production order, and taking that back; keyed
// by the operation's slug.
class TProdOrdItemOperationFinishedController final
{
public:
    TProdOrdItemOperationFinishedController() = delete;

    static void FinishOperation(const QString& AProdOrdItemOperationSlug);
    static void ReopenOperation(const QString& AProdOrdItemOperationSlug);
};
