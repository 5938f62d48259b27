/*
 * Tests the business helpers: name composition, production-order item codes and titles,
 * percentages, differences, totals and hour costs that saturate at the ends of 64 bits, the
 * batch-transfer wait, locale-aware occupancy text, timesheet instants cut to the second, and code
 * and sequence generators that read a client data set. Most tests are tables of inputs and
 * expected outputs, with SCOPED_TRACE naming the failing row. TDefaultLocale switches the default
 * QLocale for one scope, At builds instants on one fixed day, and IntegerTable builds the data
 * sets the generators read.
 */
#include "domain/Business.Functions.h"
#include "framework/Nx.ClientDataSet.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>

TEST(PersonFunctions, ComposeNamesFromTrimmedParts)
{
    // A blank or empty nick counts as none. The shortened name uses only the first name and nick,
    // so an empty first name leaves just "(Zé)".
    struct TCase
    {
        const char* First;
        const char* Last;
        const char* Nick;
        const char* FullName;
        const char* WithNickName;
        const char* Shortened;
    } cases[] = {
        {"  Ana  ", "", "", "Ana", "Ana", "Ana"},
        {"", "", "", "", "", ""},
        {"Ana", "Souza", "Aninha", "Ana Souza", "Ana Souza (Aninha)", "Ana (Aninha)"},
        {"Ana", "Souza", "   ", "Ana Souza", "Ana Souza", "Ana Souza"},
        // Only the whole shortened name is trimmed: the first name's blank stays inside.
        {"Ana ", " Souza", "Aninha", "Ana Souza", "Ana Souza (Aninha)", "Ana  (Aninha)"},
        {"", "Souza", "Zé", "Souza", "Souza (Zé)", "(Zé)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1|%2|%3").arg(c.First, c.Last, c.Nick).toStdString());
        EXPECT_EQ(TPersonFunctions::GetFullName(c.First, c.Last), c.FullName);
        EXPECT_EQ(TPersonFunctions::GetFullNameWithNickName(c.First, c.Last, c.Nick),
                  c.WithNickName);
        EXPECT_EQ(TPersonFunctions::GetShortenedName(c.First, c.Last, c.Nick), c.Shortened);
    }
}

TEST(ProdOrdItemFunctions, QualifiedCodesPadTheItemCodeToThreeDigits)
{
    // The item code is padded to three digits, with the sign ahead of the padding: -5 gives
    // "-005". The operation code then appends "-" and the sequence, so -10 yields "--10". 1234
    // keeps its four digits.
    struct TCase
    {
        int Order;
        int Code;
        int Sequence;
        const char* ItemCode;
        const char* OperationCode;
    } cases[] = {
        {12, 5, 20, "12/005", "12/005-20"},
        {7, 0, 10, "7/000", "7/000-10"},
        {12, 999, 0, "12/999", "12/999-0"},
        {12, 1234, 30, "12/1234", "12/1234-30"},
        {12, -5, -10, "12/-005", "12/-005--10"},
        {2147483647, 2147483647, 10, "2147483647/2147483647", "2147483647/2147483647-10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedCode(c.Order, c.Code), c.ItemCode);
        EXPECT_EQ(TProdOrdItemOperationFunctions::GetQualifiedCode(c.Order, c.Code, c.Sequence),
                  c.OperationCode);
    }
}

TEST(ProdOrdItemFunctions, QualifiedTitles)
{
    EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedTitle("12/005", "Eixo"), "12/005 - Eixo");
    EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedTitle("12/005", ""), "");
    EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedTitle("", "Eixo"), "");
    // Blanks are text here.
    EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedTitle("12/005", " "), "12/005 -  ");
    EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedTitle(12, 5, "Eixo"), "12/005 - Eixo");
    EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedTitle(12, 5, "Pedido A", "Eixo"),
              "12/005 - Pedido A, Eixo");
    // With an empty order title the "12/005 - " prefix is dropped as well, leaving only the
    // separator and the item title.
    EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedTitle(12, 5, "", "Eixo"), ", Eixo");
    // A sequence argument appends " (Operação Nº 20)" after the item title.
    EXPECT_EQ(TProdOrdItemFunctions::GetQualifiedTitle(12, 5, "Pedido A", "Eixo", 20),
              "12/005 - Pedido A, Eixo (Operação Nº 20)");
}

namespace {

// These ends stand in the tables below for absurd values coming from a server.
constexpr qint64 MaxInt64 = std::numeric_limits<qint64>::max();
constexpr qint64 MinInt64 = std::numeric_limits<qint64>::min();
// A percentage or cost whose hundredths pass the 64-bit range stops at its ends.
constexpr double GreatestHundredths = static_cast<double>(MaxInt64) / 100;
constexpr double LeastHundredths = static_cast<double>(MinInt64) / 100;

} // namespace

TEST(ProdOrdItemFunctions, PercentagesAreTruncatedAndZeroWithoutABase)
{
    // Completion is Part / Whole × 100, cut to hundredths: 1200 / 3600 gives 33.333, so 33.33. A
    // whole of zero or below gives 0, and so does 1 / MaxInt64, which is too small to reach a
    // hundredth. A negative part gives 0 completion, but occupancy keeps it: -50 / 200 gives -25.
    struct TCase
    {
        qint64 Whole;
        qint64 Part;
        double Completion;
        double Occupancy;
    } cases[] = {
        {3600, 1200, 33.33, 33.33},
        {100, 250, 250, 250},
        {200, 300, 150, 150},
        {3, 2, 66.66, 66.66}, // truncated, not rounded
        {100, 29, 29, 29},
        {0, 100, 0, 0},
        {-100, 50, 0, 0},
        {100, 0, 0, 0},
        {200, -50, 0, -25}, // occupancy accepts any occupied time
        {5000000000LL, 2500000000LL, 50, 50},
        // Absurd server numbers.
        {1, MaxInt64, GreatestHundredths, GreatestHundredths},
        {1, MinInt64, 0, LeastHundredths},
        {MaxInt64, MaxInt64, 100, 100},
        {MaxInt64, 1, 0, 0},
        {MaxInt64, MinInt64, 0, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Whole << " / " << c.Part);
        EXPECT_DOUBLE_EQ(TProdOrdItemFunctions::CalculateCompletionPercent(c.Whole, c.Part),
                         c.Completion);
        EXPECT_DOUBLE_EQ(TMachineLoadFunctions::CalculateOccupancyRate(c.Whole, c.Part),
                         c.Occupancy);
    }
}

// The balance (expected less realized) and the remaining time (available less
// occupied) saturate at the ends of 64 bits as the totals do.
TEST(ProdOrdItemFunctions, DifferencesSaturateAtTheEndsOfSixtyFourBits)
{
    // Subtraction that would leave 64 bits stops at the nearer end: MaxInt64 - MinInt64 gives
    // MaxInt64 and 0 - MinInt64 gives MaxInt64. -1 - MaxInt64 lands exactly on MinInt64 without
    // overflowing.
    struct TCase
    {
        qint64 From;
        qint64 Less;
        qint64 Difference;
    } cases[] = {
        {100, 250, -150},
        {-2147483647, 2147483647, -4294967294LL},
        {MaxInt64, MinInt64, MaxInt64},
        {MinInt64, MaxInt64, MinInt64},
        {MaxInt64, -1, MaxInt64},
        {MinInt64, 1, MinInt64},
        {-1, MaxInt64, MinInt64},
        {0, MinInt64, MaxInt64},
        {MinInt64, MinInt64, 0},
        {MaxInt64, MaxInt64, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << " - " << c.Less);
        EXPECT_EQ(TProdOrdItemFunctions::CalculateBalanceTimeInSecs(c.From, c.Less), c.Difference);
        EXPECT_EQ(TMachineLoadFunctions::CalculateRemainingTime(c.From, c.Less), c.Difference);
    }
}

TEST(ProdOrdItemOperationFunctions, TotalsDoNotOverflowAndSaturateAtTheEndsOfSixtyFourBits)
{
    using F = TProdOrdItemOperationFunctions;
    constexpr int MaxInt = std::numeric_limits<int>::max();
    constexpr int MinInt = std::numeric_limits<int>::min();
    // The total quantity is order × item in 64 bits, so MaxInt × MaxInt = 4611686014132420609
    // still fits. Times that quantity by MaxInt and the total time saturates to MaxInt64. MinInt ×
    // MinInt = 2^62, which times MinInt saturates to MinInt64; adding a positive setup then moves
    // it off the end to MinInt64 + MaxInt. The one-step overloads must agree with the staged
    // calls.
    struct TCase
    {
        int OrderQuantity;
        int ItemQuantity;
        int UnitaryTime;
        int SetupTime;
        qint64 TotalQuantity;
        qint64 TotalTime;
        qint64 TotalWithSetup;
    } cases[] = {
        {10, 2, 90, 600, 20, 1800, 2400},
        {0, 5, 90, 600, 0, 0, 600},
        {3, 4, -10, 30, 12, -120, -90},
        {50000, 20, 3600, 1800, 1000000, 3600000000LL, 3600001800LL},
        {2147483647, 2, 2, 2147483647, 4294967294LL, 8589934588LL, 10737418235LL},
        {MaxInt, MaxInt, MaxInt, MaxInt, 4611686014132420609LL, MaxInt64, MaxInt64},
        {MinInt, MaxInt, MaxInt, MinInt, -4611686016279904256LL, MinInt64, MinInt64},
        {MinInt, MinInt, MinInt, MaxInt, 4611686018427387904LL, MinInt64, MinInt64 + MaxInt},
        {MaxInt, MaxInt, 1, MaxInt, 4611686014132420609LL, 4611686014132420609LL,
         4611686016279904256LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.OrderQuantity << " x " << c.ItemQuantity << " x "
                                        << c.UnitaryTime << " + " << c.SetupTime);
        EXPECT_EQ(F::CalculateTotalQuantity(c.OrderQuantity, c.ItemQuantity), c.TotalQuantity);
        EXPECT_EQ(F::CalculateTotalTimeInSecs(c.TotalQuantity, c.UnitaryTime), c.TotalTime);
        EXPECT_EQ(F::CalculateTotalTimeInSecs(c.OrderQuantity, c.ItemQuantity, c.UnitaryTime),
                  c.TotalTime);
        EXPECT_EQ(F::CalculateTotalTimeWithSetupInSecs(c.TotalTime, c.SetupTime), c.TotalWithSetup);
        EXPECT_EQ(F::CalculateTotalTimeWithSetupInSecs(c.TotalQuantity, c.UnitaryTime, c.SetupTime),
                  c.TotalWithSetup);
        EXPECT_EQ(F::CalculateTotalTimeWithSetupInSecs(c.OrderQuantity, c.ItemQuantity,
                                                       c.UnitaryTime, c.SetupTime),
                  c.TotalWithSetup);
    }
}

TEST(ProdOrdItemOperationFunctions, HourCosts)
{
    using F = TProdOrdItemOperationFunctions;
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    // Cost is seconds / 3600 × cost per hour, cut to hundredths: 5400 s at 80 is 1.5 h, so 120.
    // Results beyond the hundredths range saturate. A NaN rate, or zero seconds at an infinite
    // rate, gives 0 rather than NaN.
    struct TCase
    {
        qint64 Seconds;
        double CostPerHour;
        double Cost;
    } cases[] = {
        {5400, 80.0, 120},
        {100, 10.0, 0.27}, // 0.2777... truncated
        {-5400, 80.0, -120},
        // Absurd server numbers: saturated, and a cost that is not a number is none.
        {MaxInt64, 1e300, GreatestHundredths},
        {MaxInt64, -1e300, LeastHundredths},
        {MinInt64, 1e300, LeastHundredths},
        {3600, Infinity, GreatestHundredths},
        {3600, -Infinity, LeastHundredths},
        {0, Infinity, 0},
        {3600, NaN, 0},
        {MaxInt64, std::numeric_limits<double>::denorm_min(), 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(F::CalculateHourCost(c.Seconds, c.CostPerHour), c.Cost)
            << c.Seconds << " s at " << c.CostPerHour;
    // The expected values match the two leading arguments being added as seconds: 1800 + 3600 =
    // 5400 s at 80 gives 120. Two int maxima sum to 4294967294 s without overflow, which gives
    // 1193046.47.
    EXPECT_DOUBLE_EQ(F::CalculateHourCost(1800, 3600, 80.0), 120);
    EXPECT_DOUBLE_EQ(F::CalculateHourCost(2147483647, 2147483647, 1.0), 1193046.47);

    // Whole seconds between the instants, in either order; the milliseconds
    // left over are dropped.
    const TDateTime start = TDateTime::EncodeDateTime(2024, 5, 20, 8, 0, 0);
    const TDateTime finish = TDateTime::EncodeDateTime(2024, 5, 20, 9, 30, 0, 999);
    // The 999 ms on finish are dropped, leaving exactly 5400 s.
    EXPECT_DOUBLE_EQ(F::CalculateHourCost(start, finish, 80.0), 120);
    EXPECT_DOUBLE_EQ(F::CalculateHourCost(finish, start, 80.0), 120);

    // 10 × 2 × 60 = 1200 s, plus 600 s of setup, makes 1800 s; half an hour at 30 costs 15.
    EXPECT_DOUBLE_EQ(F::CalculateTotalHourCost(10, 2, 60, 600, 30.0), 15);
    // A zero rate gives 0 even when the time total is enormous.
    EXPECT_DOUBLE_EQ(F::CalculateTotalHourCost(2147483647, 2147483647, 3600, 0, 0.0), 0);
    EXPECT_DOUBLE_EQ(F::CalculateTotalHourCost(100000, 10, 3600, 0, 1.0), 1000000);
    EXPECT_DOUBLE_EQ(
        F::CalculateTotalHourCost(2147483647, 2147483647, 2147483647, 2147483647, 1e10),
        GreatestHundredths);
    EXPECT_DOUBLE_EQ(F::CalculateTotalHourCost(10, 2, 60, 600, NaN), 0);
}

TEST(ProdOrdItemOperationFunctions, BatchTransferWaitsOnlyForAFasterSecondOperation)
{
    // When the second operation is faster, the wait is the first's total less the second's time
    // for every unit but one: 100000 × 100 = 1e7 units, 3.6e10 - 9999999 = 35990000001. Otherwise
    // the wait is one unit's first time, 60.
    struct TCase
    {
        int OrderQuantity;
        int ItemQuantity;
        int First;
        int Second;
        qint64 Expected;
    } cases[] = {
        {10, 1, 60, 40, 240}, // 10 x 60 - 9 x 40
        {5, 2, 60, 40, 240},
        {10, 1, 60, 60, 60},
        {10, 1, 60, 90, 60},
        {1, 1, 60, 40, 60},
        {100000, 100, 3600, 1, 35990000001LL},
        // Past the 64-bit range the first total saturates: defined, if meaningless.
        {2147483647, 2147483647, 2147483647, 1, 4611686022722355198LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TProdOrdItemOperationFunctions::
                      CalculateRegisteredTimeInSecsToReleaseOperationInBatchTransfer(
                          c.OrderQuantity, c.ItemQuantity, c.First, c.Second),
                  c.Expected)
            << c.OrderQuantity << " x " << c.ItemQuantity << ", " << c.First << ", " << c.Second;
}

namespace {

// Switches the default locale for one test.
class TDefaultLocale
{
public:
    // FSaved is default-constructed before this body runs, so it holds the default locale that was
    // in force; the destructor puts it back.
    explicit TDefaultLocale(const QLocale& ALocale) { QLocale::setDefault(ALocale); }
    ~TDefaultLocale() { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};

} // namespace

TEST(MachineLoadFunctions, OccupancyRateTextUsesTheLocalesDecimalSeparatorOnly)
{
    struct TCase
    {
        // Two decimals, rounded (33.339 gives 33.34), no group separator, a space before %, and
        // -0.001 shows without a minus sign.
        double Rate;
        const char* Brazilian;
        const char* English;
    } cases[] = {
        {45.5, "45,50 %", "45.50 %"},   {-3.2, "-3,20 %", "-3.20 %"},
        {0, "0,00 %", "0.00 %"},        {-0.001, "0,00 %", "0.00 %"},
        {33.339, "33,34 %", "33.34 %"}, {1234567.8, "1234567,80 %", "1234567.80 %"},
    };
    for (const auto& c : cases) {
        {
            // Kept in its own block so the Brazilian locale is restored before the English one
            // saves the default; nested, the English guard would restore Brazilian at the end.
            TDefaultLocale locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
            EXPECT_EQ(TMachineLoadFunctions::FormatOccupancyRate(c.Rate), c.Brazilian);
        }
        TDefaultLocale locale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(TMachineLoadFunctions::FormatOccupancyRate(c.Rate), c.English);
    }
}

namespace {

// ADay lets a test cross midnight into the 21st.
TDateTime At(int AHour, int AMinute, int ASecond, int AMilliSecond = 0, int ADay = 20)
{
    return TDateTime::EncodeDateTime(2024, 5, ADay, AHour, AMinute, ASecond, AMilliSecond);
}

} // namespace

TEST(TimesheetFunctions, InstantsAreCutToTheSecond)
{
    using F = TTimesheetFunctions;
    // Milliseconds are dropped. Prior and next step a whole second from the cut instant:
    // 10:00:00.750 gives 09:59:59 and 10:00:01.
    EXPECT_EQ(F::GetDateTime(At(10, 0, 30, 900)), At(10, 0, 30));
    EXPECT_EQ(F::GetDateTime(At(10, 0, 30)), At(10, 0, 30));
    EXPECT_EQ(F::GetPriorDateTime(At(10, 0, 0, 750)), At(9, 59, 59));
    EXPECT_EQ(F::GetNextDateTime(At(10, 0, 0, 750)), At(10, 0, 1));
    EXPECT_EQ(F::GetNextDateTime(At(23, 59, 59, 500)), At(0, 0, 0, 0, 21));
    EXPECT_EQ(F::GetPriorDateTime(At(0, 0, 0, 0, 21)), At(23, 59, 59));

    // Before the zero date the time of day still counts forward from midnight.
    const TDateTime early = TDateTime::EncodeDateTime(1899, 12, 29, 6, 0, 0, 500);
    EXPECT_EQ(F::GetDateTime(early), TDateTime::EncodeDateTime(1899, 12, 29, 6, 0, 0));
    EXPECT_EQ(F::GetNextDateTime(early), TDateTime::EncodeDateTime(1899, 12, 29, 6, 0, 1));
    EXPECT_EQ(F::SecondsBetween(early, TDateTime::EncodeDateTime(1899, 12, 30, 6, 0, 0, 500)),
              86400);

    // Order does not matter, and the leftover fraction is dropped: 29.4 s counts as 29.
    EXPECT_EQ(F::SecondsBetween(At(10, 0, 0, 600), At(10, 0, 30)), 29);
    EXPECT_EQ(F::SecondsBetween(At(10, 0, 30), At(10, 0, 0, 600)), 29);
}

TEST(TimesheetFunctions, CurrentDateTimeReadsTheClock)
{
    TFixedClock clock(At(10, 0, 30, 900));
    // The test expects the instant held by TFixedClock, cut to the second.
    EXPECT_EQ(TTimesheetFunctions::GetCurrentDateTime(), At(10, 0, 30));
}

namespace {

// A table with one integer column holding the values, in that order.
std::unique_ptr<TClientDataSet> IntegerTable(const QString& AFieldName,
                                             std::initializer_list<int> AValues)
{
    // Each value is appended and posted, so rows follow AValues' order and the cursor ends on the
    // last one. The caller owns the table through the returned pointer.
    auto dataSet = std::make_unique<TClientDataSet>();
    dataSet->FieldDefs().Add(AFieldName, ftInteger);
    dataSet->FieldDefs().Add("Title", ftString);
    dataSet->CreateDataSet();
    for (int value : AValues) {
        dataSet->Append();
        dataSet->FieldByName(AFieldName).SetAsInteger(value);
        dataSet->Post();
    }
    return dataSet;
}

} // namespace

TEST(ProdOrdItemFunctions, GenerateCodeFollowsTheGreatestCode)
{
    // The next code is the greatest plus one, but never less than 1: {-4, 0} and {-4} both give 1.
    struct TCase
    {
        std::initializer_list<int> Codes;
        int Expected;
    } cases[] = {
        {{}, 1}, {{3, 9, 4}, 10}, {{1}, 2}, {{-4, 0}, 1}, {{-4}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TProdOrdItemFunctions::GenerateCode(*IntegerTable("Code", c.Codes)), c.Expected);
}

TEST(ProdOrdItemOperationFunctions, GenerateSequenceStepsByTen)
{
    // The next sequence is the first multiple of ten above the greatest, whatever the row order:
    // 25 gives 30, 7 and -15 give 10.
    struct TCase
    {
        std::initializer_list<int> Sequences;
        int Expected;
    } cases[] = {
        {{}, 10}, {{10, 20}, 30}, {{10, 25}, 30}, {{7}, 10}, {{-15}, 10}, {{30, 10, 20}, 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TProdOrdItemOperationFunctions::GenerateSequence(
                      *IntegerTable("Sequence", c.Sequences)),
                  c.Expected);
}

TEST(ProdOrdItemFunctions, GeneratorsSeeEveryRowAndLeaveTheCursorAlone)
{
    auto dataSet = IntegerTable("Code", {3, 9, 4});
    dataSet->SetIndexFieldNames("Code");
    dataSet->First();
    dataSet->Append();
    dataSet->FieldByName("Code").SetAsInteger(50); // not posted: no code yet

    // The unposted 50 is ignored, since the result is 10 and not 51, and the pending insert with
    // its field value survives the call.
    EXPECT_EQ(TProdOrdItemFunctions::GenerateCode(*dataSet), 10);
    EXPECT_EQ(dataSet->State(), dsInsert);
    EXPECT_EQ(dataSet->FieldByName("Code").AsInteger(), 50);

    dataSet->Cancel();
    dataSet->Last();
    // After Cancel the cursor sits on the last row, and the generator must leave it there.
    EXPECT_EQ(TProdOrdItemFunctions::GenerateCode(*dataSet), 10);
    EXPECT_EQ(dataSet->RecNo(), 3);

    // This table has no Sequence field, so the sequence generator raises.
    EXPECT_THROW(TProdOrdItemOperationFunctions::GenerateSequence(*dataSet), EDataSetException);
}
