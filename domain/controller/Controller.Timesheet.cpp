/*
 * Sends the timesheet calls. The list methods go through GetList, which GETs one path and reads a
 * list of the requested DTO type. Each start method makes its own start DTO and hands it to
 * PostStart, which fills the shared fields and POSTs it. The finish methods PUT a request with no
 * body to the operation's path under the same kind of resource. Finishing and reopening an
 * operation POST and DELETE one slug path under a separate resource.
 */
#include "Controller.Timesheet.h"

#include "Controller.Utils.h"
#include "framework/Nx.RestClient.h"

namespace {

const QString TimesheetsResource = QStringLiteral("/timesheets");
const QString FinishedOperationsResource = QStringLiteral("/productionorderoperations/finisheds");

// Shared by the five list calls, each passing only its path, such as "/timesheets/employees".
template <typename T> std::unique_ptr<TObjectList<T>> GetList(const QString& APath)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(APath);
    return TControllerUtils::ReadList<T>(*request->Get());
}

// ABody comes by reference to the base start DTO. Each start kind can then set its own fields
// first, such as the downtime's reason, and get the four shared ones set here. All setters run
// before SetBody serializes the body.
void PostStart(const QString& APath, TTimesheetStartDto& ABody, int AProdOrdItemOperationId,
               int AJobResourceId, int AEmployeeId, TTimesheetOriginEnum AOrigin)
{
    ABody.SetOrigin(AOrigin);
    ABody.SetEmployeeId(AEmployeeId);
    ABody.SetJobResourceId(AJobResourceId);
    ABody.SetProdOrdItemOperationId(AProdOrdItemOperationId);
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(APath);
    TControllerUtils::SetBody(*request, ABody).Post();
}

void PutFinish(const QString& APath)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    // No body is sent; the operation id in the path alone says what is finished.
    request->Resource(APath).Put();
}

} // namespace

std::unique_ptr<TObjectList<TTimesheetEmployeeDto>> TTimesheetController::ListEmployees()
{
    return GetList<TTimesheetEmployeeDto>(TimesheetsResource + QStringLiteral("/employees"));
}

std::unique_ptr<TObjectList<TTimesheetJobResourceDto>>
TTimesheetController::ListJobResources(int AEmployeeId)
{
    return GetList<TTimesheetJobResourceDto>(
        TControllerUtils::Path(TimesheetsResource + QStringLiteral("/jobresources"), AEmployeeId));
}

std::unique_ptr<TObjectList<TTimesheetProdOrdItemOperationDto>>
TTimesheetController::ListProdOrdItemOperations(int AEmployeeId, int AJobResourceId)
{
    // Employee 3 on job resource 5 gives "/timesheets/operations/3/5", with the employee first.
    return GetList<TTimesheetProdOrdItemOperationDto>(TControllerUtils::Path(
        TimesheetsResource + QStringLiteral("/operations"), AEmployeeId, AJobResourceId));
}

std::unique_ptr<TObjectList<TTimesheetOpenedDowntimeDto>>
TTimesheetController::ListCurrentOpenedDowntime()
{
    return GetList<TTimesheetOpenedDowntimeDto>(TimesheetsResource +
                                                QStringLiteral("/openeds/downtimes"));
}

std::unique_ptr<TObjectList<TTimesheetOpenedProductiveDto>>
TTimesheetController::ListCurrentOpenedProductive()
{
    return GetList<TTimesheetOpenedProductiveDto>(TimesheetsResource +
                                                  QStringLiteral("/openeds/productives"));
}

void TTimesheetSetupController::StartSetup(int AProdOrdItemOperationId, int AJobResourceId,
                                           int AEmployeeId, TTimesheetOriginEnum AOrigin)
{
    TSetupStartDto body;
    // A fresh body for each call, filled by PostStart.
    PostStart(TimesheetsResource + QStringLiteral("/setups"), body, AProdOrdItemOperationId,
              AJobResourceId, AEmployeeId, AOrigin);
}

void TTimesheetSetupController::FinishSetup(int AProdOrdItemOperationId)
{
    // For operation 42 the setup ends with a PUT to "/timesheets/setups/42".
    PutFinish(TControllerUtils::Path(TimesheetsResource + QStringLiteral("/setups"),
                                     AProdOrdItemOperationId));
}

void TTimesheetProductionController::StartProduction(int AProdOrdItemOperationId,
                                                     int AJobResourceId, int AEmployeeId,
                                                     TTimesheetOriginEnum AOrigin)
{
    TProductionStartDto body;
    PostStart(TimesheetsResource + QStringLiteral("/productions"), body, AProdOrdItemOperationId,
              AJobResourceId, AEmployeeId, AOrigin);
}

void TTimesheetProductionController::FinishProduction(int AProdOrdItemOperationId)
{
    PutFinish(TControllerUtils::Path(TimesheetsResource + QStringLiteral("/productions"),
                                     AProdOrdItemOperationId));
}

void TTimesheetDowntimeController::StartDowntime(int AJobDowntimeId, int AProdOrdItemOperationId,
                                                 int AJobResourceId, int AEmployeeId,
                                                 TTimesheetOriginEnum AOrigin)
{
    TDowntimeStartDto body;
    // The reason is the only field PostStart does not set, so it is set here before the shared
    // ones.
    body.SetJobDowntimeId(AJobDowntimeId);
    PostStart(TimesheetsResource + QStringLiteral("/downtimes"), body, AProdOrdItemOperationId,
              AJobResourceId, AEmployeeId, AOrigin);
}

void TTimesheetDowntimeController::FinishDowntime(int AProdOrdItemOperationId)
{
    // Same pattern as the setup and production finishes, under "/timesheets/downtimes".
    PutFinish(TControllerUtils::Path(TimesheetsResource + QStringLiteral("/downtimes"),
                                     AProdOrdItemOperationId));
}

void TProdOrdItemOperationFinishedController::FinishOperation(
    const QString& AProdOrdItemOperationSlug)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    // A POST to the slug's path under "/productionorderoperations/finisheds" marks the operation
    // finished. ReopenOperation sends DELETE to that same path.
    request->Resource(TControllerUtils::Path(FinishedOperationsResource, AProdOrdItemOperationSlug))
        .Post();
}

void TProdOrdItemOperationFinishedController::ReopenOperation(
    const QString& AProdOrdItemOperationSlug)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(TControllerUtils::Path(FinishedOperationsResource, AProdOrdItemOperationSlug))
        .Delete();
}
