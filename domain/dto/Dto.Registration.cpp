#include "Dto.Registration.h"

#include "Business.Employee.Dto.h"
#include "Business.MachineLoad.Dto.h"
#include "Business.ProdOrd.Dto.h"
#include "Business.ProductionManagement.Dto.h"
#include "Business.Timesheet.Dto.h"
#include "Business.TimesheetManagement.Dto.h"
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
    TModel::RegisterDto<TProdOrdDto>();
    TModel::RegisterDto<TProdOrdItemDto>();
    TModel::RegisterDto<TProdOrdItemCostDto>();
    TModel::RegisterDto<TProdOrdItemOperationDto>();
    TModel::RegisterDto<TProdOrdSearchDto>();
    TModel::RegisterDto<TProdOrdQuantifierDto>();
    TModel::RegisterDto<TProductionManagementDto>();
    TModel::RegisterDto<TProdOrdItemManagementDto>();
    TModel::RegisterDto<TTimesheetManagementDto>();
    TModel::RegisterDto<TTimesheetManagementEditDto>();
    TModel::RegisterDto<TMachineLoadItemDto>();
    TModel::RegisterDto<TMachineLoadDto>();
}
