#include "Business.TimesheetManagement.Dto.h"

#include "domain/Business.Functions.h"
#include "framework/Nx.Functions.h"

#include <cmath>

namespace {

TDate DateOf(TDateTime AValue)
{
    return TDate(std::trunc(AValue.Value));
}

// Before the zero date the day count is negative while the time of day still
// counts forward from midnight.
TTime TimeOf(TDateTime AValue)
{
    return TTime(std::abs(AValue.Value - std::trunc(AValue.Value)));
}

} // namespace

TDate TTimesheetManagementDto::TimesheetStartDate() const
{
    return DateOf(FTimesheetStartDateTime);
}

TTime TTimesheetManagementDto::TimesheetStartTime() const
{
    return TimeOf(FTimesheetStartDateTime);
}

TDate TTimesheetManagementDto::TimesheetFinishDate() const
{
    return DateOf(FTimesheetFinishDateTime);
}

TTime TTimesheetManagementDto::TimesheetFinishTime() const
{
    return TimeOf(FTimesheetFinishDateTime);
}

qint64 TTimesheetManagementDto::TimesheetTotalTimeInSeconds() const
{
    // Without a start the distance to the zero date would be shown as if it
    // had been running for more than a century.
    if (IsEmpty(FTimesheetStartDateTime))
        return 0;
    // A timesheet still open runs up to now.
    const TDateTime finish = IsEmpty(FTimesheetFinishDateTime)
                                 ? TTimesheetFunctions::GetCurrentDateTime()
                                 : FTimesheetFinishDateTime;
    return TTimesheetFunctions::SecondsBetween(FTimesheetStartDateTime, finish);
}

QString TTimesheetManagementDto::TimesheetTotalTimeFormatted() const
{
    return SecondsToTimeString(TimesheetTotalTimeInSeconds());
}

QString TTimesheetManagementDto::EmployeeFullName() const
{
    return TPersonFunctions::GetFullNameWithNickName(FEmployeeFirstName, FEmployeeLastName,
                                                     FEmployeeNickName);
}

QString TTimesheetManagementDto::ProdOrdItemQualifiedCode() const
{
    return TProdOrdItemFunctions::GetQualifiedCode(FProdOrdId, FProdOrdItemCode);
}

QString TTimesheetManagementDto::ProdOrdItemOperationQualifiedCode() const
{
    return TProdOrdItemOperationFunctions::GetQualifiedCode(FProdOrdId, FProdOrdItemCode,
                                                            FProdOrdItemOperationSequence);
}

QString TTimesheetManagementDto::ProdOrdItemOperationSetupTimeFormatted() const
{
    return SecondsToTimeString(FProdOrdItemOperationSetupTimeInSeconds);
}

QString TTimesheetManagementDto::ProdOrdItemOperationUnitaryTimeFormatted() const
{
    return SecondsToTimeString(FProdOrdItemOperationUnitaryTimeInSeconds);
}
