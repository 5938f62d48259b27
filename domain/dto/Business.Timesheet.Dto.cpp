/*
 * Computes the read-only properties of the timesheet DTOs on each read by passing their stored
 * fields to shared helper functions. Nothing is cached, so a changed field shows up in the next
 * read of every value built on it.
 */
#include "Business.Timesheet.Dto.h"

#include "domain/Business.Functions.h"
#include "framework/Nx.Functions.h"

QString TTimesheetEmployeeDto::FullName() const
{
    return TPersonFunctions::GetFullName(FFirstName, FLastName);
}

// --- operation ----------------------------------------------------------------

QString TTimesheetProdOrdItemOperationDto::ProdOrdItemQualifiedCode() const
{
    // Uses the same helper and inputs as TTimesheetOpenedDto::ProdOrdItemQualifiedCode, so both
    // rows build an item's code alike.
    return TProdOrdItemFunctions::GetQualifiedCode(FProdOrdId, FProdOrdItemCode);
}

qint64 TTimesheetProdOrdItemOperationDto::ProdOrdItemTotalQuantity() const
{
    return TProdOrdItemOperationFunctions::CalculateTotalQuantity(FProdOrdQuantity,
                                                                  FProdOrdItemQuantity);
}

QString TTimesheetProdOrdItemOperationDto::ProdOrdItemOperationUnitaryTimeFormatted() const
{
    return SecondsToTimeString(FProdOrdItemOperationUnitaryTimeInSeconds);
}

qint64 TTimesheetProdOrdItemOperationDto::ProdOrdItemOperationTotalQuantityTimeInSeconds() const
{
    // Built on the derived total quantity rather than a stored one, so it follows any change to
    // either the order quantity or the item quantity.
    return TProdOrdItemOperationFunctions::CalculateTotalTimeInSecs(
        ProdOrdItemTotalQuantity(), FProdOrdItemOperationUnitaryTimeInSeconds);
}

QString TTimesheetProdOrdItemOperationDto::ProdOrdItemOperationTotalQuantityTimeFormatted() const
{
    return SecondsToTimeString(ProdOrdItemOperationTotalQuantityTimeInSeconds());
}

// --- open timesheets ----------------------------------------------------------

QString TTimesheetOpenedDto::EmployeeFullName() const
{
    // The full and shortened names both take the nickname, unlike TTimesheetEmployeeDto::FullName,
    // which passes only the first and last name.
    return TPersonFunctions::GetFullNameWithNickName(FEmployeeFirstName, FEmployeeLastName,
                                                     FEmployeeNickName);
}

QString TTimesheetOpenedDto::EmployeeShortenedName() const
{
    return TPersonFunctions::GetShortenedName(FEmployeeFirstName, FEmployeeLastName,
                                              FEmployeeNickName);
}

QString TTimesheetOpenedDto::ProdOrdItemQualifiedCode() const
{
    return TProdOrdItemFunctions::GetQualifiedCode(FProdOrdId, FProdOrdItemCode);
}

qint64 TTimesheetOpenedDowntimeDto::ElapsedTimeInSeconds() const
{
    // Without a start the distance to the zero date would be shown as if it
    // had been running for more than a century.
    if (IsEmpty(FStartDatetime))
        return 0;
    // The clock is read on every call, so two reads a second apart differ; the current time is
    // passed first and the start second.
    return TTimesheetFunctions::SecondsBetween(TTimesheetFunctions::GetCurrentDateTime(),
                                               FStartDatetime);
}

QString TTimesheetOpenedDowntimeDto::ElapsedTimeFormatted() const
{
    return SecondsToTimeString(ElapsedTimeInSeconds());
}

QString TTimesheetOpenedProductiveDto::ExpectedSetupTimeFormatted() const
{
    return SecondsToTimeString(FExpectedSetupTimeInSeconds);
}

QString TTimesheetOpenedProductiveDto::ExpectedUnitaryTimeFormatted() const
{
    return SecondsToTimeString(FExpectedUnitaryTimeInSeconds);
}

qint64 TTimesheetOpenedProductiveDto::ExpectedTotalTimeWithSetupInSeconds() const
{
    // The quantities come through the inherited getters because TTimesheetOpenedDto keeps its
    // fields private.
    return TProdOrdItemOperationFunctions::CalculateTotalTimeWithSetupInSecs(
        ProdOrdQuantity(), ProdOrdItemQuantity(), FExpectedUnitaryTimeInSeconds,
        FExpectedSetupTimeInSeconds);
}

QString TTimesheetOpenedProductiveDto::ExpectedTotalTimeWithSetupFormatted() const
{
    return SecondsToTimeString(ExpectedTotalTimeWithSetupInSeconds());
}

QString TTimesheetOpenedProductiveDto::RegisteredTimeFormatted() const
{
    // The registered time is kept as it was set, and only its text form is computed here.
    return SecondsToTimeString(FRegisteredTimeInSeconds);
}
