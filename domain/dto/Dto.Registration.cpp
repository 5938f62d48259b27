/*
 * Registers each transfer-object class with TModel through one template call per class, so each
 * class named here needs its header included above for the call to compile. The calls run in
 * groups: timesheets, employees, production orders and their management views, machine load, the
 * registers such as job resources, operation masks, cost tables and shifts, then partners with
 * addresses and contacts, places, people and users, attachments and releases, and last login and
 * health check.
 */
#include "Dto.Registration.h"

#include "Business.Attachment.Dto.h"
#include "Business.Employee.Dto.h"
#include "Business.Healthcheck.Dto.h"
#include "Business.JobResource.Dto.h"
#include "Business.MachineLoad.Dto.h"
#include "Business.Partner.Dto.h"
#include "Business.ProdOrd.Dto.h"
#include "Business.ProductionManagement.Dto.h"
#include "Business.Shift.Dto.h"
#include "Business.Timesheet.Dto.h"
#include "Business.TimesheetManagement.Dto.h"
#include "Business.User.Credentials.Dto.h"
#include "Business.User.Dto.h"
#include "framework/Nx.Model.h"

void RegisterTransferObjects()
{
    // Timesheet bodies come first: the employee, job resource and operation picks, the opened
    // timesheet with its downtime and productive forms, and the three start bodies.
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
    // The listed record and the edit body are separate classes, and each takes its own call.
    TModel::RegisterDto<TTimesheetManagementDto>();
    TModel::RegisterDto<TTimesheetManagementEditDto>();
    TModel::RegisterDto<TMachineLoadItemDto>();
    TModel::RegisterDto<TMachineLoadDto>();
    // The registers; the abstract schedule base is never made, so it is not here.
    TModel::RegisterDto<TJobDowntimeDto>();
    TModel::RegisterDto<TJobTypeDto>();
    TModel::RegisterDto<TJobResourceDto>();
    TModel::RegisterDto<TJobResourceSummaryDto>();
    TModel::RegisterDto<TJobResourceShiftDto>();
    TModel::RegisterDto<TJobResourceTypeDto>();
    TModel::RegisterDto<TEmployeeJobResourceDto>();
    TModel::RegisterDto<TOperationMaskDto>();
    TModel::RegisterDto<TOperationMaskItemDto>();
    TModel::RegisterDto<THourCostTableDto>();
    TModel::RegisterDto<THourCostTableItemDto>();
    TModel::RegisterDto<TShiftDto>();
    // Each weekday schedule is a class of its own with its own call, followed by the common
    // schedule.
    TModel::RegisterDto<TShiftScheduleMonDto>();
    TModel::RegisterDto<TShiftScheduleTueDto>();
    TModel::RegisterDto<TShiftScheduleWedDto>();
    TModel::RegisterDto<TShiftScheduleThuDto>();
    TModel::RegisterDto<TShiftScheduleFriDto>();
    TModel::RegisterDto<TShiftScheduleSatDto>();
    TModel::RegisterDto<TShiftScheduleSunDto>();
    TModel::RegisterDto<TShiftScheduleCommonDto>();
    TModel::RegisterDto<TPartnerDto>();
    // Address, e-mail and phone each appear twice: as the plain class and as the partner-bound
    // class.
    TModel::RegisterDto<TAddressDto>();
    TModel::RegisterDto<TPartnerAddressDto>();
    TModel::RegisterDto<TEmailDto>();
    TModel::RegisterDto<TPartnerEmailDto>();
    TModel::RegisterDto<TPhoneDto>();
    TModel::RegisterDto<TPartnerPhoneDto>();
    TModel::RegisterDto<TCountryDto>();
    TModel::RegisterDto<TStateDto>();
    TModel::RegisterDto<TCityDto>();
    TModel::RegisterDto<TPersonDto>();
    TModel::RegisterDto<TEnterpriseDto>();
    TModel::RegisterDto<TUserDto>();
    TModel::RegisterDto<TUserProfileDto>();
    TModel::RegisterDto<TUserPasswordDto>();
    TModel::RegisterDto<TTenantUserDto>();
    TModel::RegisterDto<TAttachmentDto>();
    TModel::RegisterDto<TAttachmentUploadDto>();
    TModel::RegisterDto<TReleaseDto>();
    TModel::RegisterDto<TReleaseItemDto>();
    // Login, the remembered login and the health check.
    TModel::RegisterDto<TCredentialsDto>();
    // The remembered login takes its own call, apart from the login body it derives from.
    TModel::RegisterDto<TCredentialsFileDto>();
    TModel::RegisterDto<THealthcheckDto>();
}
