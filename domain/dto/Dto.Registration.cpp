#include "Dto.Registration.h"

#include "Business.Employee.Dto.h"
#include "Business.Healthcheck.Dto.h"
#include "Business.Timesheet.Dto.h"
#include "Business.User.Credentials.Dto.h"
#include "framework/Nx.Model.h"

void RegisterTransferObjects()
{
    TModel::RegisterDto<TTimesheetEmployeeDto>();
    TModel::RegisterDto<TTimesheetJobResourceDto>();
    TModel::RegisterDto<TTimesheetProdOrdItemOperationDto>();
    TModel::RegisterDto<TTimesheetOpenedDto>();
    TModel::RegisterDto<TTimesheetOpenedDowntimeDto>();
    TModel::RegisterDto<TTimesheetOpenedProductiveDto>();
    TModel::RegisterDto<TSetupStartDto>();
    TModel::RegisterDto<TProductionStartDto>();
    TModel::RegisterDto<TDowntimeStartDto>();
    TModel::RegisterDto<TEmployeeDto>();
    TModel::RegisterDto<TEmployeePasswordDto>();
    TModel::RegisterDto<TEmployeeJobResourceSelectDto>();
    TModel::RegisterDto<TEmployeeJobResourceUpdateDto>();
    TModel::RegisterDto<TCredentialsDto>();
    TModel::RegisterDto<TCredentialsFileDto>();
    TModel::RegisterDto<THealthcheckDto>();
}
