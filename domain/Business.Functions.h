#pragma once

// The production domain's rules for naming and measuring: names of people,
// codes and titles of items and operations, expected times and costs,
// completion and occupancy rates, and the second-truncated clock of the
// timesheets. Times in seconds are 64-bit: a total over a whole order or a
// shift's operations does not fit in 32 bits.

#include "framework/Nx.Types.h"

#include <QString>

class TClientDataSet;

// Times come from server numbers, which can be anything: a product, sum or
// difference past the 64-bit range saturates at its end (and shows as an
// absurd time) rather than overflowing, which would be undefined.
qint64 SaturatedMul(qint64 A, qint64 B);
qint64 SaturatedAdd(qint64 A, qint64 B);
qint64 SaturatedSub(qint64 A, qint64 B);

class TPersonFunctions final
{
public:
    static QString GetFullName(const QString& AFirstName, const QString& ALastName);
    // The full name followed by the nick name in parentheses, when there is one.
    static QString GetFullNameWithNickName(const QString& AFirstName, const QString& ALastName,
                                           const QString& ANickName);
    // The first name with the nick name in parentheses; the full name without a nick name.
    static QString GetShortenedName(const QString& AFirstName, const QString& ALastName,
                                    const QString& ANickName);
};

class TProdOrdItemFunctions final
{
public:
    // One more than the greatest "Code" of all rows (at least 1); the data
    // set's cursor stays where it is.
    static int GenerateCode(const TClientDataSet& ADataSet);
    // "12/005": the order id, then the item code with at least three digits.
    static QString GetQualifiedCode(int AProdOrdId, int AProdOrdItemCode);
    // "12/005 - Eixo"; empty when either part is empty.
    static QString GetQualifiedTitle(const QString& AQualifiedCode, const QString& ATitle);
    static QString GetQualifiedTitle(int AProdOrdId, int AProdOrdItemCode,
                                     const QString& AProdOrdItemTitle);
    // "12/005 - Pedido A, Eixo"
    static QString GetQualifiedTitle(int AProdOrdId, int AProdOrdItemCode,
                                     const QString& AProdOrdTitle,
                                     const QString& AProdOrdItemTitle);
    // "12/005 - Pedido A, Eixo (Operação Nº 20)"
    static QString GetQualifiedTitle(int AProdOrdId, int AProdOrdItemCode,
                                     const QString& AProdOrdTitle, const QString& AProdOrdItemTitle,
                                     int AProdOrdItemOperationSequence);
    // Realized in percent of expected, truncated to two decimals; 0 when
    // either time is 0 or less.
    static double CalculateCompletionPercent(qint64 AExpectedTimeInSecs,
                                             qint64 ARealizedTimeInSecs);
    // Expected less realized, saturated at the ends of 64 bits.
    static qint64 CalculateBalanceTimeInSecs(qint64 AExpectedTimeInSecs,
                                             qint64 ARealizedTimeInSecs);
};

class TProdOrdItemOperationFunctions final
{
public:
    static constexpr int SequenceStep = 10;

    // The next multiple of the step above the greatest "Sequence" of all rows;
    // the data set's cursor stays where it is.
    static int GenerateSequence(const TClientDataSet& ADataSet);
    // "12/005-20"
    static QString GetQualifiedCode(int AProdOrdId, int AProdOrdItemCode,
                                    int AProdOrdItemOperationSequence);
    static qint64 CalculateTotalQuantity(int AProdOrdQuantity, int AProdOrdItemQuantity);
    static qint64 CalculateTotalTimeInSecs(qint64 ATotalQuantity, int AUnitaryTimeInSeconds);
    static qint64 CalculateTotalTimeInSecs(int AProdOrdQuantity, int AProdOrdItemQuantity,
                                           int AUnitaryTimeInSeconds);
    static qint64 CalculateTotalTimeWithSetupInSecs(qint64 ATotalTimeInSeconds,
                                                    int AUnitarySetupTimeInSeconds);
    static qint64 CalculateTotalTimeWithSetupInSecs(qint64 ATotalQuantity,
                                                    int AUnitaryTimeInSeconds,
                                                    int AUnitarySetupTimeInSeconds);
    static qint64 CalculateTotalTimeWithSetupInSecs(int AProdOrdQuantity, int AProdOrdItemQuantity,
                                                    int AUnitaryTimeInSeconds,
                                                    int AUnitarySetupTimeInSeconds);
    // The time in hours times the cost per hour, truncated to two decimals.
    static double CalculateHourCost(qint64 ATotalTimeInSeconds, double ACostPerHour);
    static double CalculateHourCost(TDateTime AStartDateTime, TDateTime AFinishDateTime,
                                    double ACostPerHour);
    static double CalculateHourCost(int ASetupTimeInSeconds, int AUnitaryTimeInSeconds,
                                    double ACostPerHour);
    static double CalculateTotalHourCost(int AProdOrdQuantity, int AProdOrdItemQuantity,
                                         int AUnitaryTimeInSeconds, int ASetupTimeInSeconds,
                                         double ACostPerHour);
    // How long the first operation must run before the next one of the same
    // item may start when parts are passed on in batches.
    static qint64 CalculateRegisteredTimeInSecsToReleaseOperationInBatchTransfer(
        int AProdOrdQuantity, int AProdOrdItemQuantity, int AFirstOperationUnitaryTimeInSecs,
        int ASecondOperationUnitaryTimeInSecs);
};

class TMachineLoadFunctions final
{
public:
    // "45,50 %" with the decimal separator of the user's locale.
    static QString FormatOccupancyRate(double AOccupancyRate);
    // Occupied in percent of available, truncated to two decimals; 0 when
    // nothing is available.
    static double CalculateOccupancyRate(qint64 AAvailableTimeInSeconds,
                                         qint64 AOccupiedTimeInSeconds);
    static qint64 CalculateRemainingTime(qint64 AAvailableTimeInSeconds,
                                         qint64 AOccupiedTimeInSeconds);
};

// The timesheets count whole seconds: every instant they compare is cut to
// the second first.
class TTimesheetFunctions final
{
public:
    // The same instant with its milliseconds cleared.
    static TDateTime GetDateTime(TDateTime ADateTime);
    static TDateTime GetCurrentDateTime();
    static TDateTime GetPriorDateTime(TDateTime ACurrentDateTime);
    static TDateTime GetNextDateTime(TDateTime ACurrentDateTime);
    // Whole seconds between two instants, in either order.
    static qint64 SecondsBetween(TDateTime A, TDateTime B);
};
