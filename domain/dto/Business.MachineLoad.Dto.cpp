/*
 * Computes the derived machine-load values: remaining time, occupancy rate and their texts, both
 * for one job type and for the whole period. Item methods read their two stored seconds fields.
 * The period methods first sum those fields over Items() on every call, then pass the sums to the
 * same calculation and formatting helpers, so totals and items follow one rule.
 */
#include "Business.MachineLoad.Dto.h"

#include "domain/Business.Functions.h"
#include "framework/Nx.Functions.h"

// --- one job type -------------------------------------------------------------

QString TMachineLoadItemDto::AvailableTimeFormatted() const
{
    return SecondsToTimeString(FAvailableTimeInSeconds);
}

QString TMachineLoadItemDto::OccupiedTimeFormatted() const
{
    return SecondsToTimeString(FOccupiedTimeInSeconds);
}

qint64 TMachineLoadItemDto::RemainingTimeInSeconds() const
{
    return TMachineLoadFunctions::CalculateRemainingTime(FAvailableTimeInSeconds,
                                                         FOccupiedTimeInSeconds);
}

QString TMachineLoadItemDto::RemainingTimeFormatted() const
{
    // Goes through RemainingTimeInSeconds, so the text and the number cannot disagree.
    return SecondsToTimeString(RemainingTimeInSeconds());
}

double TMachineLoadItemDto::OccupancyRate() const
{
    return TMachineLoadFunctions::CalculateOccupancyRate(FAvailableTimeInSeconds,
                                                         FOccupiedTimeInSeconds);
}

QString TMachineLoadItemDto::OccupancyRateFormatted() const
{
    return TMachineLoadFunctions::FormatOccupancyRate(OccupancyRate());
}

// --- all job types ------------------------------------------------------------
// The totals are sums over the items, so the overall rate weighs every job
// type by its available time instead of averaging the items' rates. The sums
// are 64-bit: many job types over ninety days leave 32 bits.

qint64 TMachineLoadDto::AvailableTimeInSeconds() const
{
    // Starting from a qint64 widens each int before it is added; for example, two items of
    // 1,500,000,000 s sum to 3,000,000,000, which is past the int limit of 2,147,483,647.
    qint64 sum = 0;
    // An empty list leaves the sum at 0, and the same holds for the occupied total.
    for (const TMachineLoadItemDto* item : *FItems)
        sum += item->AvailableTimeInSeconds();
    return sum;
}

QString TMachineLoadDto::AvailableTimeFormatted() const
{
    return SecondsToTimeString(AvailableTimeInSeconds());
}

qint64 TMachineLoadDto::OccupiedTimeInSeconds() const
{
    qint64 sum = 0;
    for (const TMachineLoadItemDto* item : *FItems)
        sum += item->OccupiedTimeInSeconds();
    return sum;
}

QString TMachineLoadDto::OccupiedTimeFormatted() const
{
    return SecondsToTimeString(OccupiedTimeInSeconds());
}

qint64 TMachineLoadDto::RemainingTimeInSeconds() const
{
    return TMachineLoadFunctions::CalculateRemainingTime(AvailableTimeInSeconds(),
                                                         OccupiedTimeInSeconds());
}

QString TMachineLoadDto::RemainingTimeFormatted() const
{
    return SecondsToTimeString(RemainingTimeInSeconds());
}

double TMachineLoadDto::OccupancyRate() const
{
    // Each call walks the list twice, once for each sum, and every other total read walks it
    // again.
    return TMachineLoadFunctions::CalculateOccupancyRate(AvailableTimeInSeconds(),
                                                         OccupiedTimeInSeconds());
}

QString TMachineLoadDto::OccupancyRateFormatted() const
{
    return TMachineLoadFunctions::FormatOccupancyRate(OccupancyRate());
}
