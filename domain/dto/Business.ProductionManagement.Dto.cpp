/*
 * Supplies the calculated read-only properties of the two production management views. Every piece
 * of arithmetic goes to the shared item and item-operation functions, and every text rendering
 * goes to SecondsToTimeString. The getters build on each other: the total quantity feeds both
 * total times, and the two total times feed the balance and the completion percent. Nothing is
 * cached, so each read reflects the fields as they stand. Both classes repeat the same chain, so a
 * change to one belongs in the other.
 */
#include "Business.ProductionManagement.Dto.h"

#include "domain/Business.Functions.h"
#include "framework/Nx.Functions.h"

// The setup counts once per item, the unitary time once per part of the total
// quantity; the balance is negative when more time went in than expected.

// --- production management ----------------------------------------------------

QString TProductionManagementDto::ProdOrdItemQualifiedCode() const
{
    // Uses the item's code within the order, not its FProdOrdItemId, together with the order id.
    return TProdOrdItemFunctions::GetQualifiedCode(FProdOrdId, FProdOrdItemCode);
}

qint64 TProductionManagementDto::ProdOrdItemTotalQuantity() const
{
    // Reads both quantities, so both must be set before any total time, balance or percent is
    // taken from this object.
    return TProdOrdItemOperationFunctions::CalculateTotalQuantity(FProdOrdQuantity,
                                                                  FProdOrdItemQuantity);
}

double TProductionManagementDto::ProdOrdItemCompletionPercent() const
{
    // Both time totals are recomputed on each call, and each of them calls
    // ProdOrdItemTotalQuantity again. The percent compares expected against realized time only,
    // never cost.
    return TProdOrdItemFunctions::CalculateCompletionPercent(ExpectedTotalTimeWithSetupInSeconds(),
                                                             RealizedTotalTimeWithSetupInSeconds());
}

QString TProductionManagementDto::ExpectedUnitarySetupTimeFormatted() const
{
    // Formats the stored int as it is; unlike the totals, it is not scaled by any quantity.
    return SecondsToTimeString(FExpectedUnitarySetupTimeInSeconds);
}

QString TProductionManagementDto::ExpectedUnitaryTimeFormatted() const
{
    return SecondsToTimeString(FExpectedUnitaryTimeInSeconds);
}

QString TProductionManagementDto::RealizedUnitarySetupTimeFormatted() const
{
    return SecondsToTimeString(FRealizedUnitarySetupTimeInSeconds);
}

QString TProductionManagementDto::RealizedUnitaryTimeFormatted() const
{
    return SecondsToTimeString(FRealizedUnitaryTimeInSeconds);
}

qint64 TProductionManagementDto::ExpectedTotalTimeWithSetupInSeconds() const
{
    // Hands the 64-bit total quantity and the int unitary times to the shared calculation, which
    // returns qint64. The expected and realized variants differ only in which pair of unitary
    // fields they pass.
    return TProdOrdItemOperationFunctions::CalculateTotalTimeWithSetupInSecs(
        ProdOrdItemTotalQuantity(), FExpectedUnitaryTimeInSeconds,
        FExpectedUnitarySetupTimeInSeconds);
}

QString TProductionManagementDto::ExpectedTotalTimeWithSetupFormatted() const
{
    return SecondsToTimeString(ExpectedTotalTimeWithSetupInSeconds());
}

qint64 TProductionManagementDto::RealizedTotalTimeWithSetupInSeconds() const
{
    // Built from the realized unitary times, not from FRealizedRegisteredTimeInSeconds, so the
    // registered time never enters the balance or the percent.
    return TProdOrdItemOperationFunctions::CalculateTotalTimeWithSetupInSecs(
        ProdOrdItemTotalQuantity(), FRealizedUnitaryTimeInSeconds,
        FRealizedUnitarySetupTimeInSeconds);
}

QString TProductionManagementDto::RealizedTotalTimeWithSetupFormatted() const
{
    return SecondsToTimeString(RealizedTotalTimeWithSetupInSeconds());
}

QString TProductionManagementDto::RealizedRegisteredTimeFormatted() const
{
    // The registered time is formatted straight from its field; no quantity or setup is applied to
    // it.
    return SecondsToTimeString(FRealizedRegisteredTimeInSeconds);
}

qint64 TProductionManagementDto::BalanceTimeInSeconds() const
{
    // Keeps the same argument order as the completion percent: expected first, then realized.
    return TProdOrdItemFunctions::CalculateBalanceTimeInSecs(ExpectedTotalTimeWithSetupInSeconds(),
                                                             RealizedTotalTimeWithSetupInSeconds());
}

QString TProductionManagementDto::BalanceTimeFormatted() const
{
    return SecondsToTimeString(BalanceTimeInSeconds());
}

// --- item management ----------------------------------------------------------

QString TProdOrdItemManagementDto::QualifiedCode() const
{
    // Same qualification as ProdOrdItemQualifiedCode in the production view, here built from
    // FCode.
    return TProdOrdItemFunctions::GetQualifiedCode(FProdOrdId, FCode);
}

qint64 TProdOrdItemManagementDto::TotalQuantity() const
{
    return TProdOrdItemOperationFunctions::CalculateTotalQuantity(FProdOrdQuantity, FQuantity);
}

QString TProdOrdItemManagementDto::ExpectedUnitarySetupTimeFormatted() const
{
    return SecondsToTimeString(FExpectedUnitarySetupTimeInSeconds);
}

QString TProdOrdItemManagementDto::ExpectedUnitaryTimeFormatted() const
{
    return SecondsToTimeString(FExpectedUnitaryTimeInSeconds);
}

QString TProdOrdItemManagementDto::RealizedUnitarySetupTimeFormatted() const
{
    return SecondsToTimeString(FRealizedUnitarySetupTimeInSeconds);
}

QString TProdOrdItemManagementDto::RealizedUnitaryTimeFormatted() const
{
    return SecondsToTimeString(FRealizedUnitaryTimeInSeconds);
}

qint64 TProdOrdItemManagementDto::ExpectedTotalTimeWithSetupInSeconds() const
{
    // Mirrors the production view; TotalQuantity here combines FProdOrdQuantity with this item's
    // FQuantity.
    return TProdOrdItemOperationFunctions::CalculateTotalTimeWithSetupInSecs(
        TotalQuantity(), FExpectedUnitaryTimeInSeconds, FExpectedUnitarySetupTimeInSeconds);
}

QString TProdOrdItemManagementDto::ExpectedTotalTimeWithSetupFormatted() const
{
    return SecondsToTimeString(ExpectedTotalTimeWithSetupInSeconds());
}

qint64 TProdOrdItemManagementDto::RealizedTotalTimeWithSetupInSeconds() const
{
    return TProdOrdItemOperationFunctions::CalculateTotalTimeWithSetupInSecs(
        TotalQuantity(), FRealizedUnitaryTimeInSeconds, FRealizedUnitarySetupTimeInSeconds);
}

QString TProdOrdItemManagementDto::RealizedTotalTimeWithSetupFormatted() const
{
    return SecondsToTimeString(RealizedTotalTimeWithSetupInSeconds());
}

qint64 TProdOrdItemManagementDto::BalanceTimeInSeconds() const
{
    return TProdOrdItemFunctions::CalculateBalanceTimeInSecs(ExpectedTotalTimeWithSetupInSeconds(),
                                                             RealizedTotalTimeWithSetupInSeconds());
}

QString TProdOrdItemManagementDto::BalanceTimeFormatted() const
{
    return SecondsToTimeString(BalanceTimeInSeconds());
}

double TProdOrdItemManagementDto::CompletionPercent() const
{
    // Same expected-against-realized comparison as ProdOrdItemCompletionPercent. This view carries
    // no registered time, so only the unitary times feed it.
    return TProdOrdItemFunctions::CalculateCompletionPercent(ExpectedTotalTimeWithSetupInSeconds(),
                                                             RealizedTotalTimeWithSetupInSeconds());
}
