/*
 * Sends the employee calls. Each method builds one request with TRestClient::New and sets a path
 * under "/employees". It then either reads the answer into a new DTO or list through
 * TControllerUtils, or sends a DTO body with Put. Nothing is shared between calls.
 */
#include "Controller.Employee.h"

#include "Controller.Utils.h"
#include "framework/Nx.RestClient.h"

namespace {

const QString EmployeesResource = QStringLiteral("/employees");

// Slug "ana-1" gives "/employees/jobresources/ana-1". The slug is encoded as one segment, so a "/"
// in it cannot add a path level.
QString JobResourcesPath(const QString& AEmployeeSlug)
{
    return TControllerUtils::Path(EmployeesResource + QStringLiteral("/jobresources"),
                                  AEmployeeSlug);
}

} // namespace

std::unique_ptr<TEmployeeDto> TEmployeeController::GetUserEmployee()
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(EmployeesResource + QStringLiteral("/me"));
    // ReadObject raises on an empty or non-object body, so the returned pointer is never null.
    return TControllerUtils::ReadObject<TEmployeeDto>(*request->Get());
}

void TEmployeeController::UpdateEmployeePassword(int AEmployeeId, const QString& ARawNewPassword)
{
    TEmployeePasswordDto body;
    body.SetEmployeeId(AEmployeeId);
    // The new password is wrapped in TEncodedString, as Login does with its password.
    body.SetNewPassword(TEncodedString(ARawNewPassword));
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(EmployeesResource + QStringLiteral("/password"));
    TControllerUtils::SetBody(*request, body).Put();
}

std::unique_ptr<TObjectList<TEmployeeJobResourceSelectDto>>
TEmployeeJobResourceController::SelectJobResourceList(const QString& AEmployeeSlug)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(JobResourcesPath(AEmployeeSlug));
    return TControllerUtils::ReadList<TEmployeeJobResourceSelectDto>(*request->Get());
}

void TEmployeeJobResourceController::UpdateJobResourceList(
    const QString& AEmployeeSlug, const TEmployeeJobResourceUpdateDto& AJobResources)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(JobResourcesPath(AEmployeeSlug));
    // Writes with Put to the same path that SelectJobResourceList reads.
    TControllerUtils::SetBody(*request, AJobResources).Put();
}
