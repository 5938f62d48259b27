/*
 * Checks the two production management row classes. The server answers them with members the
 * terminal calculates itself. Each class is parsed from an answer whose calculated members carry
 * wrong values, and the test expects recalculated values and a written text without those members.
 * The time and percentage tests build each class by name through the Qt meta-object registry and
 * drive it only through named properties, so one case table serves both classes. TView maps each
 * role of a member to that class's property name.
 */
#include "domain/dto/Business.ProductionManagement.Dto.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// The two management views work out the same values under different member
// names.
struct TView
{
    // Name looked up with TModel::FindClass; Create returns null if no class is registered under
    // it.
    const char* ClassName;
    // Property that receives the item code. With ProdOrdId 12 and code 5, both classes must give
    // the qualified code 12/005.
    const char* ItemCode;
    // Property set from the case's ItemQuantity, which is multiplied by ProdOrdQuantity into the
    // total quantity.
    const char* ItemQuantity;
    // Calculated property read back as a 64-bit integer, since order × item quantity can pass 32
    // bits.
    const char* TotalQuantity;
    const char* QualifiedCode;
    // Calculated percentage of realized over expected time, read as a double.
    const char* CompletionPercent;
};

// One entry per class. Every time test loops over both, so a difference between the classes shows
// up under the ClassName trace.
const TView Views[] = {
    {"TProductionManagementDto", "ProdOrdItemCode", "ProdOrdItemQuantity",
     "ProdOrdItemTotalQuantity", "ProdOrdItemQualifiedCode", "ProdOrdItemCompletionPercent"},
    {"TProdOrdItemManagementDto", "Code", "Quantity", "TotalQuantity", "QualifiedCode",
     "CompletionPercent"},
};

// Builds an instance through the meta-object system alone, as generic readers do. It returns null
// when no class is registered under the name or the class has no invokable constructor. The
// callers' ASSERT_NE turns that into a test failure.
std::unique_ptr<QObject> Create(const TView& AView)
{
    const QMetaObject* found = TModel::FindClass(AView.ClassName);
    return std::unique_ptr<QObject>(found ? found->newInstance() : nullptr);
}

// Writes through the Qt property system. setProperty returns false for a name that is not a
// declared property, so a wrong name in TView fails here and does not quietly create a dynamic
// property. ASSERT_TRUE only returns from this helper; the calling test carries on.
void Set(QObject& AObject, const char* AName, const QVariant& AValue)
{
    ASSERT_TRUE(AObject.setProperty(AName, AValue)) << AName;
}

// Written as the terminal writes them; the server's answers also carry the
// calculated members, with other values.
const char* const ProductionWritten =
    R"({"ProdOrdId":12,"ProdOrdSlug":"op-12","ProdOrdTilte":"Pedido A","ProdOrdQuantity":10,)"
    R"("ProdOrdStatus":"Approved","ProdOrdDeliveryDate":"2024-06-03T00:00:00.000Z",)"
    R"("ProdOrdDraftDate":"2024-05-02T09:15:00.000Z",)"
    R"("ProdOrdApprovalDate":"2024-05-06T14:00:00.000Z","ProdOrdCompletionDate":"",)"
    R"("ProdOrdCancelDate":"","PartnerId":4,"PartnerName":"Souza","ProdOrdItemId":120,)"
    R"("ProdOrdItemCode":5,"ProdOrdItemTitle":"Eixo","ProdOrdItemQuantity":2,)"
    R"("ProdOrdItemDrawingNumber":"DES-0042","ProdOrdItemIsFinished":false,)"
    R"("ProdOrdItemFinishedDateTime":"",)"
    R"("ProdOrdItemFirstTimesheetDateTime":"2024-05-07T07:30:12.000Z",)"
    R"("ProdOrdItemCurrentStep":"Usinagem","ExpectedUnitarySetupTimeInSeconds":300,)"
    R"("ExpectedUnitaryTimeInSeconds":60,"RealizedUnitarySetupTimeInSeconds":0,)"
    R"("RealizedUnitaryTimeInSeconds":70,"RealizedRegisteredTimeInSeconds":1250,)"
    R"("ExpectedCost":250.5,"RealizedProjectedCost":233.8,"RealizedRegisteredCost":208.75})";
// Calculated members as the server sends them, each with a value the class must not keep (1 or x).
// It starts without a comma and has no braces, as Answer requires.
const char* const ProductionCalculated =
    R"("ProdOrdItemQualifiedCode":"12/5","ProdOrdItemTotalQuantity":1,)"
    R"("ProdOrdItemCompletionPercent":1,"ExpectedUnitarySetupTimeFormatted":"x",)"
    R"("ExpectedTotalTimeWithSetupInSeconds":1,"RealizedTotalTimeWithSetupInSeconds":1,)"
    R"("RealizedRegisteredTimeFormatted":"x","BalanceTimeInSeconds":1,"BalanceTimeFormatted":"x")";

const char* const ItemWritten =
    R"({"Id":120,"Code":5,"Title":"Eixo","Quantity":2,"DrawingNumber":"DES-0042",)"
    R"("IsFinished":true,"FinishedDateTime":"2024-05-20T16:45:30.000Z",)"
    R"("FirstTimesheetDateTime":"2024-05-07T07:30:12.000Z","PartnerId":4,)"
    R"("PartnerName":"Souza","ProdOrdId":12,"ProdOrdTilte":"Pedido A","ProdOrdQuantity":10,)"
    R"("ProdOrdStatus":"Completed","ExpectedUnitarySetupTimeInSeconds":300,)"
    R"("ExpectedUnitaryTimeInSeconds":60,"RealizedUnitarySetupTimeInSeconds":0,)"
    R"("RealizedUnitaryTimeInSeconds":70,"CurrentStep":"Expedi\u00E7\u00E3o",)"
    R"("ExpectedCost":250.5,"RealizedCost":233.8})";
// Calculated members of the item view, again with values that would break the expectations if they
// were read and not recalculated.
const char* const ItemCalculated =
    R"("QualifiedCode":"12/5","TotalQuantity":1,"CompletionPercent":1,)"
    R"("ExpectedTotalTimeWithSetupFormatted":"x","RealizedTotalTimeWithSetupInSeconds":1,)"
    R"("BalanceTimeInSeconds":1)";

// Joins a written object and calculated members into one answer. chopped(1) drops the closing
// brace, then a comma, the calculated members and a new brace follow. AWritten must end in '}'.
// fromLatin1 is enough because both texts are plain ASCII.
QString Answer(const char* AWritten, const char* ACalculated)
{
    return QString::fromLatin1(AWritten).chopped(1) + u',' + QString::fromLatin1(ACalculated) +
           u'}';
}

} // namespace

TEST(ProductionManagementDto, RowsTravelWithTheOrderTitleAsTheServerSpellsIt)
{
    // Expected time is 20 parts × 60 s + 300 s setup = 1500 s; realized is 20 × 70 = 1400 s, so
    // completion is 1400 / 1500 = 93.33 %.
    const auto row = TJsonObject::CreateFromString<TProductionManagementDto>(
        Answer(ProductionWritten, ProductionCalculated));
    EXPECT_EQ(row->ProdOrdTilte(), "Pedido A");
    EXPECT_EQ(row->ProdOrdStatus(), TProdOrdStatusEnum::Approved);
    EXPECT_EQ(row->ProdOrdItemFirstTimesheetDateTime(),
              TDateTime::EncodeDateTime(2024, 5, 7, 7, 30, 12));
    // The answer's 12/5 is ignored; the code is rebuilt from ProdOrdId and the item code padded to
    // three digits.
    EXPECT_EQ(row->ProdOrdItemQualifiedCode(), "12/005");
    EXPECT_EQ(row->ProdOrdItemCompletionPercent(), 93.33);
    // Formatted from RealizedRegisteredTimeInSeconds: 1250 s is 20 min 50 s.
    EXPECT_EQ(row->RealizedRegisteredTimeFormatted(), "00:20:50");
    // Must equal the text before the calculated members were appended, so they are neither kept
    // nor written.
    EXPECT_EQ(row->SaveToString(), ProductionWritten);

    const auto item = TJsonObject::CreateFromString<TProdOrdItemManagementDto>(
        Answer(ItemWritten, ItemCalculated));
    EXPECT_EQ(item->ProdOrdTilte(), "Pedido A");
    EXPECT_EQ(item->CurrentStep(), QString::fromUtf8("Expedição"));
    EXPECT_TRUE(item->IsFinished());
    // 10 order units × 2 items per unit, not the 1 the answer carried.
    EXPECT_EQ(item->TotalQuantity(), 20);
    EXPECT_EQ(item->SaveToString(), ItemWritten);
}

TEST(ProductionManagementDto, ExpectedAgainstRealizedTimes)
{
    // Ends of the int and qint64 ranges, used for server numbers the calculations must survive.
    constexpr int MaxInt = std::numeric_limits<int>::max();
    constexpr int MinInt = std::numeric_limits<int>::min();
    constexpr qint64 MaxInt64 = std::numeric_limits<qint64>::max();
    constexpr qint64 MinInt64 = std::numeric_limits<qint64>::min();
    // Inputs, then expected outputs. Total quantity is order × item quantity. Expected time is
    // total × expected unitary + expected setup, and realized time is worked out the same way.
    // Balance is expected minus realized, and percent is realized over expected.
    struct TCase
    {
        int OrderQuantity, ItemQuantity;
        int ExpectedUnitary, ExpectedSetup, RealizedUnitary, RealizedSetup;
        // qint64 because the product of two int maxima, 4611686014132420609, fits in 64 bits but
        // not in 32.
        qint64 TotalQuantity;
        // When total × unitary time passes the 64-bit range, the value is pinned at the nearest
        // end. In the MaxInt case this gives MaxInt64, and with MinInt the realized time gives
        // MinInt64.
        qint64 Expected;
        // Hours are not wrapped into days: MaxInt64 s is 2562047788015215 h 30 min 7 s.
        const char* ExpectedText;
        qint64 Realized;
        const char* RealizedText;
        // In the last case 1 − MaxInt64 is MinInt64 + 2. In the one before, MaxInt64 − MinInt64
        // stops at MaxInt64.
        qint64 Balance;
        // A negative balance has one leading minus on the whole duration, as in -00:15:00 for −900
        // s.
        const char* BalanceText;
        // Two decimals. The last case expects MaxInt64 / 100, which matches a whole count of
        // hundredths that stops at the 64-bit maximum.
        double Percent;
    } cases[] = {
        // The setup counts once, the unitary time once per part.
        {10, 2, 60, 300, 70, 0, 20, 1500, "00:25:00", 1400, "00:23:20", 100, "00:01:40", 93.33},
        // More time spent than expected: a negative balance, above 100 %.
        {10, 2, 60, 300, 90, 600, 20, 1500, "00:25:00", 2400, "00:40:00", -900, "-00:15:00", 160},
        // Nothing expected: no percentage, whatever was realized.
        {10, 2, 0, 0, 70, 0, 20, 0, "00:00:00", 1400, "00:23:20", -1400, "-00:23:20", 0},
        {1, 1, 60, 0, 0, 0, 1, 60, "00:01:00", 0, "00:00:00", 60, "00:01:00", 0},
        {1, 1, 3600, 0, 1200, 0, 1, 3600, "01:00:00", 1200, "00:20:00", 2400, "00:40:00", 33.33},
        // 29 / 100 x 100 is 28.999... in binary and still 29 %.
        {1, 1, 100, 0, 29, 0, 1, 100, "00:01:40", 29, "00:00:29", 71, "00:01:11", 29},
        // Totals past 32 bits.
        {50000, 2000, 3600, 1800, 3000, 0, 100000000, 360000001800LL, "100000000:30:00",
         300000000000LL, "83333333:20:00", 60000001800LL, "16666667:10:00", 83.33},
        // Absurd server numbers: totals, balance and percentage stop at the
        // ends of 64 bits.
        {MaxInt, MaxInt, MaxInt, MaxInt, MinInt, MinInt, 4611686014132420609LL, MaxInt64,
         "2562047788015215:30:07", MinInt64, "-2562047788015215:30:08", MaxInt64,
         "2562047788015215:30:07", 0},
        {MaxInt, MaxInt, 0, 1, MaxInt, 0, 4611686014132420609LL, 1, "00:00:01", MaxInt64,
         "2562047788015215:30:07", MinInt64 + 2, "-2562047788015215:30:06",
         static_cast<double>(MaxInt64) / 100},
    };
    for (const TView& view : Views) {
        for (const auto& c : cases) {
            // The class name and the two formatted times tell the cases apart when one fails.
            SCOPED_TRACE(testing::Message()
                         << view.ClassName << " " << c.ExpectedText << " " << c.RealizedText);
            // A fresh object per case, so no value from an earlier case is left behind.
            auto row = Create(view);
            ASSERT_NE(row, nullptr);
            // ProdOrdId and the item code are the same in every case and must always give 12/005.
            Set(*row, "ProdOrdId", 12);
            Set(*row, view.ItemCode, 5);
            Set(*row, "ProdOrdQuantity", c.OrderQuantity);
            Set(*row, view.ItemQuantity, c.ItemQuantity);
            Set(*row, "ExpectedUnitaryTimeInSeconds", c.ExpectedUnitary);
            Set(*row, "ExpectedUnitarySetupTimeInSeconds", c.ExpectedSetup);
            Set(*row, "RealizedUnitaryTimeInSeconds", c.RealizedUnitary);
            Set(*row, "RealizedUnitarySetupTimeInSeconds", c.RealizedSetup);

            EXPECT_EQ(row->property(view.QualifiedCode).toString(), "12/005");
            // Read through QVariant as qint64, so totals past 32 bits compare unchanged.
            EXPECT_EQ(row->property(view.TotalQuantity).toLongLong(), c.TotalQuantity);
            EXPECT_EQ(row->property("ExpectedTotalTimeWithSetupInSeconds").toLongLong(),
                      c.Expected);
            EXPECT_EQ(row->property("ExpectedTotalTimeWithSetupFormatted").toString(),
                      c.ExpectedText);
            EXPECT_EQ(row->property("RealizedTotalTimeWithSetupInSeconds").toLongLong(),
                      c.Realized);
            EXPECT_EQ(row->property("RealizedTotalTimeWithSetupFormatted").toString(),
                      c.RealizedText);
            EXPECT_EQ(row->property("BalanceTimeInSeconds").toLongLong(), c.Balance);
            EXPECT_EQ(row->property("BalanceTimeFormatted").toString(), c.BalanceText);
            EXPECT_EQ(row->property(view.CompletionPercent).toDouble(), c.Percent);
        }
    }
}

TEST(ProductionManagementDto, UnitaryTimesAreShownAsDurations)
{
    for (const TView& view : Views) {
        SCOPED_TRACE(view.ClassName);
        auto row = Create(view);
        ASSERT_NE(row, nullptr);
        // 5415 s is 1 h 30 min 15 s. 86400 s stays 24:00:00 and does not roll into a day. −61 s
        // formats as -00:01:01.
        Set(*row, "ExpectedUnitarySetupTimeInSeconds", 5415);
        Set(*row, "ExpectedUnitaryTimeInSeconds", 86400);
        Set(*row, "RealizedUnitarySetupTimeInSeconds", 0);
        Set(*row, "RealizedUnitaryTimeInSeconds", -61);
        EXPECT_EQ(row->property("ExpectedUnitarySetupTimeFormatted").toString(), "01:30:15");
        EXPECT_EQ(row->property("ExpectedUnitaryTimeFormatted").toString(), "24:00:00");
        EXPECT_EQ(row->property("RealizedUnitarySetupTimeFormatted").toString(), "00:00:00");
        EXPECT_EQ(row->property("RealizedUnitaryTimeFormatted").toString(), "-00:01:01");
    }
}
