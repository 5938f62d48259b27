/*
 * Implements the domain rules on plain numbers, strings and data-set rows, with no state shared
 * between calls. Overloads build on each other: an operation's total quantity feeds its total
 * time, and that time feeds its setup total and its cost. 64-bit arithmetic that can leave the
 * range goes through the saturating helpers. Timesheet instants are turned into one millisecond
 * scale, floored to the second and turned back. Row scans read stored values by index through a
 * helper, so the caller's cursor does not move.
 */
#include "Business.Functions.h"

#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"

#include <QLocale>
#include <QtNumeric>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr qint64 MSecsPerDay = 24LL * 60 * 60 * 1000;
constexpr qint64 MSecsPerSecond = 1000;
constexpr qint64 MinInt64 = std::numeric_limits<qint64>::min();
constexpr qint64 MaxInt64 = std::numeric_limits<qint64>::max();

// Milliseconds on one continuous scale. Before the zero date the day count is
// negative while the time of day still counts forward from midnight, so the
// fraction is added to the day, whatever its sign.
qint64 ToMilliseconds(TDateTime AValue)
{
    // Example: -1.25 is day -1 at 06:00. The total is -108000000, the whole days give -86400000,
    // and 21600000 is added back, so the result is -64800000.
    const qint64 total = std::llround(AValue.Value * static_cast<double>(MSecsPerDay));
    return total / MSecsPerDay * MSecsPerDay + std::abs(total) % MSecsPerDay;
}

TDateTime FromMilliseconds(qint64 AMilliseconds)
{
    // Division truncates toward zero, so a negative remainder moves one day back. Example:
    // -64800000 gives day -1 and 21600000 ms, a fraction of 0.25, which is put back as -1.25.
    qint64 days = AMilliseconds / MSecsPerDay;
    qint64 time = AMilliseconds % MSecsPerDay;
    if (time < 0) {
        --days;
        time += MSecsPerDay;
    }
    const double fraction = static_cast<double>(time) / static_cast<double>(MSecsPerDay);
    const auto day = static_cast<double>(days);
    return TDateTime(days >= 0 ? day + fraction : day - fraction);
}

qint64 ClearMilliseconds(qint64 AMilliseconds)
{
    // Floors toward minus infinity even for negative values. Example: -1500 has a remainder of
    // -500, which becomes 500, so the result is -2000.
    qint64 rest = AMilliseconds % MSecsPerSecond;
    if (rest < 0)
        rest += MSecsPerSecond;
    return AMilliseconds - rest;
}

double TruncatedPercent(qint64 APart, qint64 AWhole)
{
    return TruncateDecimals(static_cast<double>(APart) / static_cast<double>(AWhole) * 100, 2);
}

// The greatest integer of a field over every stored row, the cursor untouched;
// 0 when all are 0 or less.
qint64 GreatestValue(const TClientDataSet& ADataSet, const QString& AFieldName,
                     qint64 (*AReduce)(qint64))
{
    // The field is looked up once and each row is read by index. Starting from 0 makes 0 the floor
    // of the result.
    const int field = ADataSet.FieldByName(AFieldName).Index();
    qint64 greatest = 0;
    for (int row = 0; row < ADataSet.RecordCount(); ++row)
        greatest = std::max(greatest, AReduce(ADataSet.ValueAt(row, field).toLongLong()));
    return greatest;
}

} // namespace

// Percentages and costs saturate alike in TruncateDecimals.
qint64 SaturatedMul(qint64 A, qint64 B)
{
    qint64 result = 0;
    if (!qMulOverflow(A, B, &result))
        return result;
    // The product of two factors with different signs is negative, so it overflows toward the low
    // end.
    return (A < 0) != (B < 0) ? MinInt64 : MaxInt64;
}

qint64 SaturatedAdd(qint64 A, qint64 B)
{
    qint64 result = 0;
    if (!qAddOverflow(A, B, &result))
        return result;
    // An addition can only overflow when both operands share a sign, so B's sign gives the
    // direction.
    return B < 0 ? MinInt64 : MaxInt64;
}

qint64 SaturatedSub(qint64 A, qint64 B)
{
    qint64 result = 0;
    if (!qSubOverflow(A, B, &result))
        return result;
    // Subtracting a negative value can only overflow upward, and subtracting a positive one only
    // downward.
    return B < 0 ? MaxInt64 : MinInt64;
}

// --- people -------------------------------------------------------------------

QString TPersonFunctions::GetFullName(const QString& AFirstName, const QString& ALastName)
{
    // The outer Trim drops the joining space when one part is empty. Example: "Lia" and "" give
    // "Lia".
    return Trim(Format("%s %s", Trim(AFirstName), Trim(ALastName)));
}

QString TPersonFunctions::GetFullNameWithNickName(const QString& AFirstName,
                                                  const QString& ALastName,
                                                  const QString& ANickName)
{
    const QString fullName = GetFullName(AFirstName, ALastName);
    if (IsEmpty(ANickName))
        return fullName;
    return Trim(Format("%s (%s)", fullName, ANickName));
}

QString TPersonFunctions::GetShortenedName(const QString& AFirstName, const QString& ALastName,
                                           const QString& ANickName)
{
    if (IsEmpty(ANickName))
        return GetFullName(AFirstName, ALastName);
    return Trim(Format("%s (%s)", AFirstName, ANickName));
}

// --- production-order items ---------------------------------------------------

int TProdOrdItemFunctions::GenerateCode(const TClientDataSet& ADataSet)
{
    // An empty set, or one whose codes are all 0 or less, yields 1.
    if (ADataSet.IsEmpty())
        return 1;
    return static_cast<int>(
        GreatestValue(ADataSet, QStringLiteral("Code"), [](qint64 AValue) { return AValue; }) + 1);
}

QString TProdOrdItemFunctions::GetQualifiedCode(int AProdOrdId, int AProdOrdItemCode)
{
    // Every operation row shows one: printed in one go rather than through Format.
    char text[32];
    // 32 bytes hold two full ints and the slash. "%.3d" pads the item code to three digits, so 12
    // and 5 give "12/005".
    const int length = std::snprintf(text, sizeof text, "%d/%.3d", AProdOrdId, AProdOrdItemCode);
    return QString::fromLatin1(text, length);
}

QString TProdOrdItemFunctions::GetQualifiedTitle(const QString& AQualifiedCode,
                                                 const QString& ATitle)
{
    // An empty string is returned without formatting when either part is missing.
    if (AQualifiedCode.isEmpty() || ATitle.isEmpty())
        return {};
    return Format("%s - %s", AQualifiedCode, ATitle);
}

QString TProdOrdItemFunctions::GetQualifiedTitle(int AProdOrdId, int AProdOrdItemCode,
                                                 const QString& AProdOrdItemTitle)
{
    return GetQualifiedTitle(GetQualifiedCode(AProdOrdId, AProdOrdItemCode), AProdOrdItemTitle);
}

QString TProdOrdItemFunctions::GetQualifiedTitle(int AProdOrdId, int AProdOrdItemCode,
                                                 const QString& AProdOrdTitle,
                                                 const QString& AProdOrdItemTitle)
{
    return Format("%s, %s", GetQualifiedTitle(AProdOrdId, AProdOrdItemCode, AProdOrdTitle),
                  AProdOrdItemTitle);
}

QString TProdOrdItemFunctions::GetQualifiedTitle(int AProdOrdId, int AProdOrdItemCode,
                                                 const QString& AProdOrdTitle,
                                                 const QString& AProdOrdItemTitle,
                                                 int AProdOrdItemOperationSequence)
{
    return Format("%s (Operação Nº %d)",
                  GetQualifiedTitle(AProdOrdId, AProdOrdItemCode, AProdOrdTitle, AProdOrdItemTitle),
                  AProdOrdItemOperationSequence);
}

double TProdOrdItemFunctions::CalculateCompletionPercent(qint64 AExpectedTimeInSecs,
                                                         qint64 ARealizedTimeInSecs)
{
    // Example: 3600 expected and 1200 realized give 33.333…, which is cut to 33.33.
    if (AExpectedTimeInSecs <= 0 || ARealizedTimeInSecs <= 0)
        return 0;
    return TruncatedPercent(ARealizedTimeInSecs, AExpectedTimeInSecs);
}

qint64 TProdOrdItemFunctions::CalculateBalanceTimeInSecs(qint64 AExpectedTimeInSecs,
                                                         qint64 ARealizedTimeInSecs)
{
    return SaturatedSub(AExpectedTimeInSecs, ARealizedTimeInSecs);
}

// --- operations ---------------------------------------------------------------

int TProdOrdItemOperationFunctions::GenerateSequence(const TClientDataSet& ADataSet)
{
    // With no rows the first sequence is the step itself, 10. If all sequences are 0 or less, the
    // result is also 10, because the scan starts at 0.
    if (ADataSet.IsEmpty())
        return SequenceStep;
    // A sequence off the step counts as the step's multiple below it (toward
    // zero), so 25 is followed by 30.
    const qint64 greatest = GreatestValue(ADataSet, QStringLiteral("Sequence"), [](qint64 AValue) {
        return AValue - AValue % SequenceStep;
    });
    return static_cast<int>(greatest + SequenceStep);
}

QString TProdOrdItemOperationFunctions::GetQualifiedCode(int AProdOrdId, int AProdOrdItemCode,
                                                         int AProdOrdItemOperationSequence)
{
    // Example: 12, 5 and 20 give "12/005-20".
    return TProdOrdItemFunctions::GetQualifiedCode(AProdOrdId, AProdOrdItemCode) +
           Format("-%d", AProdOrdItemOperationSequence);
}

qint64 TProdOrdItemOperationFunctions::CalculateTotalQuantity(int AProdOrdQuantity,
                                                              int AProdOrdItemQuantity)
{
    // The product of two ints always fits in 64 bits, so no saturation is needed here.
    return static_cast<qint64>(AProdOrdQuantity) * AProdOrdItemQuantity;
}

qint64 TProdOrdItemOperationFunctions::CalculateTotalTimeInSecs(qint64 ATotalQuantity,
                                                                int AUnitaryTimeInSeconds)
{
    // Example: 40 units at 3600 s give 144000 s.
    return SaturatedMul(ATotalQuantity, AUnitaryTimeInSeconds);
}

qint64 TProdOrdItemOperationFunctions::CalculateTotalTimeInSecs(int AProdOrdQuantity,
                                                                int AProdOrdItemQuantity,
                                                                int AUnitaryTimeInSeconds)
{
    return CalculateTotalTimeInSecs(CalculateTotalQuantity(AProdOrdQuantity, AProdOrdItemQuantity),
                                    AUnitaryTimeInSeconds);
}

qint64
TProdOrdItemOperationFunctions::CalculateTotalTimeWithSetupInSecs(qint64 ATotalTimeInSeconds,
                                                                  int AUnitarySetupTimeInSeconds)
{
    // The setup time is added once to the whole total, not once per unit.
    return SaturatedAdd(ATotalTimeInSeconds, AUnitarySetupTimeInSeconds);
}

qint64 TProdOrdItemOperationFunctions::CalculateTotalTimeWithSetupInSecs(
    qint64 ATotalQuantity, int AUnitaryTimeInSeconds, int AUnitarySetupTimeInSeconds)
{
    return CalculateTotalTimeWithSetupInSecs(
        CalculateTotalTimeInSecs(ATotalQuantity, AUnitaryTimeInSeconds),
        AUnitarySetupTimeInSeconds);
}

qint64 TProdOrdItemOperationFunctions::CalculateTotalTimeWithSetupInSecs(
    int AProdOrdQuantity, int AProdOrdItemQuantity, int AUnitaryTimeInSeconds,
    int AUnitarySetupTimeInSeconds)
{
    return CalculateTotalTimeWithSetupInSecs(
        CalculateTotalQuantity(AProdOrdQuantity, AProdOrdItemQuantity), AUnitaryTimeInSeconds,
        AUnitarySetupTimeInSeconds);
}

double TProdOrdItemOperationFunctions::CalculateHourCost(qint64 ATotalTimeInSeconds,
                                                         double ACostPerHour)
{
    // Example: 5400 s at 20 per hour gives 1.5 h × 20 = 30.00.
    return TruncateDecimals(static_cast<double>(ATotalTimeInSeconds) / 3600.0 * ACostPerHour, 2);
}

double TProdOrdItemOperationFunctions::CalculateHourCost(TDateTime AStartDateTime,
                                                         TDateTime AFinishDateTime,
                                                         double ACostPerHour)
{
    // SecondsBetween takes the absolute difference, so the order of the two instants does not
    // matter.
    return CalculateHourCost(TTimesheetFunctions::SecondsBetween(AStartDateTime, AFinishDateTime),
                             ACostPerHour);
}

double TProdOrdItemOperationFunctions::CalculateHourCost(int ASetupTimeInSeconds,
                                                         int AUnitaryTimeInSeconds,
                                                         double ACostPerHour)
{
    // Widened before adding, so the sum of two large ints cannot overflow.
    return CalculateHourCost(static_cast<qint64>(ASetupTimeInSeconds) + AUnitaryTimeInSeconds,
                             ACostPerHour);
}

double TProdOrdItemOperationFunctions::CalculateTotalHourCost(int AProdOrdQuantity,
                                                              int AProdOrdItemQuantity,
                                                              int AUnitaryTimeInSeconds,
                                                              int ASetupTimeInSeconds,
                                                              double ACostPerHour)
{
    // A zero cost gives 0 without working out the times.
    if (ACostPerHour == 0)
        return 0;
    return CalculateHourCost(
        CalculateTotalTimeWithSetupInSecs(AProdOrdQuantity, AProdOrdItemQuantity,
                                          AUnitaryTimeInSeconds, ASetupTimeInSeconds),
        ACostPerHour);
}

qint64
TProdOrdItemOperationFunctions::CalculateRegisteredTimeInSecsToReleaseOperationInBatchTransfer(
    int AProdOrdQuantity, int AProdOrdItemQuantity, int AFirstOperationUnitaryTimeInSecs,
    int ASecondOperationUnitaryTimeInSecs)
{
    const int first = AFirstOperationUnitaryTimeInSecs;
    const int second = ASecondOperationUnitaryTimeInSecs;
    // A faster second operation must not run out of parts: it may start only
    // when the first one is so far ahead that it finishes last.
    if (second >= first)
        return first;
    // Example: 10 parts with a first time of 60 s and a second time of 30 s give 30 + 600 − 300 =
    // 330. The second operation starts at 330, and its last part starts at 600, just as the first
    // finishes.
    return SaturatedSub(SaturatedAdd(second, CalculateTotalTimeInSecs(AProdOrdQuantity,
                                                                      AProdOrdItemQuantity, first)),
                        CalculateTotalTimeInSecs(AProdOrdQuantity, AProdOrdItemQuantity, second));
}

// --- machine load -------------------------------------------------------------

QString TMachineLoadFunctions::FormatOccupancyRate(double AOccupancyRate)
{
    // The absolute value is formatted, so the sign is added below only when the rounded digits are
    // not zero. Example: -12.5 gives "-12,50 %" in a locale with a comma.
    const QString digits = QString::number(std::abs(AOccupancyRate), 'f', 2);
    QString text = QString(digits).replace(u'.', QLocale().decimalPoint()) + QStringLiteral(" %");
    // A negative rate that rounds to zero shows as zero, not as "-0,00 %".
    if (AOccupancyRate < 0 && digits != QStringLiteral("0.00"))
        text.prepend(u'-');
    return text;
}

double TMachineLoadFunctions::CalculateOccupancyRate(qint64 AAvailableTimeInSeconds,
                                                     qint64 AOccupiedTimeInSeconds)
{
    if (AAvailableTimeInSeconds <= 0)
        return 0;
    // The occupied time can exceed the available time or be negative, so the rate may pass 100 or
    // fall below 0.
    return TruncatedPercent(AOccupiedTimeInSeconds, AAvailableTimeInSeconds);
}

qint64 TMachineLoadFunctions::CalculateRemainingTime(qint64 AAvailableTimeInSeconds,
                                                     qint64 AOccupiedTimeInSeconds)
{
    // Goes negative when more time is occupied than is available.
    return SaturatedSub(AAvailableTimeInSeconds, AOccupiedTimeInSeconds);
}

// --- timesheets ---------------------------------------------------------------

TDateTime TTimesheetFunctions::GetDateTime(TDateTime ADateTime)
{
    // Example: 10:00:05.700 becomes 10:00:05. Instants before the zero date are floored the same
    // way.
    return FromMilliseconds(ClearMilliseconds(ToMilliseconds(ADateTime)));
}

TDateTime TTimesheetFunctions::GetCurrentDateTime()
{
    return GetDateTime(TClock::Now());
}

TDateTime TTimesheetFunctions::GetPriorDateTime(TDateTime ACurrentDateTime)
{
    // One second is subtracted before the floor, so 10:00:05.700 gives 10:00:04.
    return FromMilliseconds(ClearMilliseconds(ToMilliseconds(ACurrentDateTime) - MSecsPerSecond));
}

TDateTime TTimesheetFunctions::GetNextDateTime(TDateTime ACurrentDateTime)
{
    // One second is added before the floor, so 10:00:05.700 gives 10:00:06.
    return FromMilliseconds(ClearMilliseconds(ToMilliseconds(ACurrentDateTime) + MSecsPerSecond));
}

qint64 TTimesheetFunctions::SecondsBetween(TDateTime A, TDateTime B)
{
    // The difference is taken in milliseconds and then truncated. Example: 10:00:00.900 and
    // 10:00:01.100 are 200 ms apart, so the result is 0.
    return std::abs(ToMilliseconds(A) - ToMilliseconds(B)) / MSecsPerSecond;
}
