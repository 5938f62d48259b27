/*
 * Checks the machine-load DTOs' derived times and rates. For an item, the remaining time is
 * available minus occupied, and the rate is occupied over available as a percentage; a load sums
 * its items and takes the rate of those sums. The formatted values depend on the default locale,
 * so each test sets it through TDefaultLocale. The last test shows that derived fields in a JSON
 * answer are ignored on reading and left out on writing.
 */
#include "domain/dto/Business.MachineLoad.Dto.h"
#include "tests/support/TestSupport.h"

#include <QLocale>
#include <climits>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace {

// Sets the default locale for one test and gives the previous one back.
class TDefaultLocale
{
public:
    // FSaved is built before this body runs, so it holds the default that was in force before the
    // new locale is set; the destructor puts that one back.
    explicit TDefaultLocale(const QLocale& ALocale) { QLocale::setDefault(ALocale); }
    ~TDefaultLocale() { QLocale::setDefault(FSaved); }
    // No copies, so the saved locale is restored by one object only.
    TDefaultLocale(const TDefaultLocale&) = delete;
    TDefaultLocale& operator=(const TDefaultLocale&) = delete;

private:
    QLocale FSaved;
};

// Uses a comma as the decimal separator, as the expected rate texts show.
const QLocale Brazilian(QLocale::Portuguese, QLocale::Brazil);

void AddItem(TMachineLoadDto& ALoad, int AAvailable, int AOccupied)
{
    // Each call adds one job-type item to the load's list.
    TMachineLoadItemDto* item = ALoad.Items()->AddNew();
    item->SetAvailableTimeInSeconds(AAvailable);
    item->SetOccupiedTimeInSeconds(AOccupied);
}

} // namespace

TEST(MachineLoadDto, ItemRemainingTimeAndOccupancy)
{
    TDefaultLocale locale(Brazilian);
    // Example: 300 available and 200 occupied leave 100 seconds and a rate of 66.666…, kept as
    // 66.66. INT_MAX minus INT_MIN is worked out in 64 bits as 4294967295, and INT_MIN over
    // INT_MAX times 100 lies just below −100 and is cut toward zero to −100.00. Hours do not wrap
    // at 24.
    struct TCase
    {
        int Available, Occupied;
        qint64 Remaining;
        const char* RemainingText;
        double Rate;
        const char* RateText;
    } cases[] = {
        {3600, 1800, 1800, "00:30:00", 50, "50,00 %"},
        {200, 300, -100, "-00:01:40", 150, "150,00 %"},
        {300, 200, 100, "00:01:40", 66.66, "66,66 %"}, // truncated, not rounded
        {0, 100, -100, "-00:01:40", 0, "0,00 %"},      // nothing available: no rate
        {-60, 0, -60, "-00:01:00", 0, "0,00 %"},
        {INT_MAX, INT_MIN, 4294967295LL, "1193046:28:15", -100, "-100,00 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.RateText);
        TMachineLoadItemDto item;
        item.SetAvailableTimeInSeconds(c.Available);
        item.SetOccupiedTimeInSeconds(c.Occupied);
        EXPECT_EQ(item.RemainingTimeInSeconds(), c.Remaining);
        EXPECT_EQ(item.RemainingTimeFormatted(), c.RemainingText);
        EXPECT_EQ(item.OccupancyRate(), c.Rate);
        EXPECT_EQ(item.OccupancyRateFormatted(), QString::fromLatin1(c.RateText));
    }

    TMachineLoadItemDto item;
    item.SetAvailableTimeInSeconds(3600);
    item.SetOccupiedTimeInSeconds(1800);
    EXPECT_EQ(item.AvailableTimeFormatted(), "01:00:00");
    EXPECT_EQ(item.OccupiedTimeFormatted(), "00:30:00");
}

TEST(MachineLoadDto, TotalsAreSumsOverTheItems)
{
    TDefaultLocale locale(Brazilian);
    // Example for "weighted": 3600 occupied out of 36000 available is 10 %, while the mean of the
    // items' rates would be 50 %. Example for "large": two INT_MAX values add up to 4294967294 in
    // 64 bits.
    struct TCase
    {
        const char* Name;
        std::initializer_list<std::pair<int, int>> Items; // available, occupied
        qint64 Available, Occupied, Remaining;
        const char* AvailableText;
        const char* OccupiedText;
        const char* RemainingText;
        double Rate;
        const char* RateText;
    } cases[] = {
        {"two job types",
         {{3600, 1800}, {3600, 3600}},
         7200,
         5400,
         1800,
         "02:00:00",
         "01:30:00",
         "00:30:00",
         75,
         "75,00 %"},
        {"no job type", {}, 0, 0, 0, "00:00:00", "00:00:00", "00:00:00", 0, "0,00 %"},
        // The rate of the sums, not the average of the items' rates (50 %).
        {"weighted",
         {{3600, 3600}, {32400, 0}},
         36000,
         3600,
         32400,
         "10:00:00",
         "01:00:00",
         "09:00:00",
         10,
         "10,00 %"},
        {"overbooked",
         {{3600, 5400}},
         3600,
         5400,
         -1800,
         "01:00:00",
         "01:30:00",
         "-00:30:00",
         150,
         "150,00 %"},
        // Sums past 32 bits.
        {"large",
         {{INT_MAX, INT_MAX}, {INT_MAX, 0}},
         4294967294LL,
         INT_MAX,
         INT_MAX,
         "1193046:28:14",
         "596523:14:07",
         "596523:14:07",
         50,
         "50,00 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMachineLoadDto load;
        for (const auto& [available, occupied] : c.Items)
            AddItem(load, available, occupied);
        EXPECT_EQ(load.AvailableTimeInSeconds(), c.Available);
        EXPECT_EQ(load.OccupiedTimeInSeconds(), c.Occupied);
        EXPECT_EQ(load.RemainingTimeInSeconds(), c.Remaining);
        EXPECT_EQ(load.AvailableTimeFormatted(), c.AvailableText);
        EXPECT_EQ(load.OccupiedTimeFormatted(), c.OccupiedText);
        EXPECT_EQ(load.RemainingTimeFormatted(), c.RemainingText);
        EXPECT_EQ(load.OccupancyRate(), c.Rate);
        EXPECT_EQ(load.OccupancyRateFormatted(), QString::fromLatin1(c.RateText));
        // The 64-bit sum can also be read by name through Qt's property system.
        EXPECT_EQ(load.property("OccupiedTimeInSeconds").toLongLong(), c.Occupied);
    }

    // The rate text follows the locale's decimal separator.
    TDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    TMachineLoadDto load;
    AddItem(load, 3600, 1800);
    AddItem(load, 3600, 3600);
    EXPECT_EQ(load.OccupancyRateFormatted(), "75.00 %");
}

TEST(MachineLoadDto, LoadTravelsWithItsItems)
{
    const QString written =
        R"({"Period":"SixtyDays","InitialDate":"2024-03-01","FinalDate":"2024-04-29","Items":[)"
        R"({"JobTypeId":2,"JobTypeName":"Torneamento","AvailableTimeInSeconds":3600,)"
        R"("OccupiedTimeInSeconds":1800},)"
        R"({"JobTypeId":5,"JobTypeName":"Fresamento","AvailableTimeInSeconds":3600,)"
        R"("OccupiedTimeInSeconds":3600}]})";
    // The answer carries derived fields with wrong values; the checks below show they are worked
    // out again from the stored fields.
    const QString answer =
        R"({"Period":"SixtyDays","InitialDate":"2024-03-01","FinalDate":"2024-04-29",)"
        R"("AvailableTimeInSeconds":1,"OccupiedTimeInSeconds":1,"RemainingTimeInSeconds":1,)"
        R"("OccupancyRate":1,"OccupancyRateFormatted":"x","Items":[)"
        R"({"JobTypeId":2,"JobTypeName":"Torneamento","AvailableTimeInSeconds":3600,)"
        R"("AvailableTimeFormatted":"x","OccupiedTimeInSeconds":1800,"OccupancyRate":99},)"
        R"({"JobTypeId":5,"JobTypeName":"Fresamento","AvailableTimeInSeconds":3600,)"
        R"("OccupiedTimeInSeconds":3600,"RemainingTimeInSeconds":7}]})";
    const auto load = TJsonObject::CreateFromString<TMachineLoadDto>(answer);
    EXPECT_EQ(load->Period(), TMachineLoadPeriodEnum::SixtyDays);
    EXPECT_EQ(load->InitialDate(), TDate(TDateTime::EncodeDateTime(2024, 3, 1).Value));
    ASSERT_EQ(load->Items()->Count(), 2);
    // 1800 of 3600 gives 50, not the 99 in the answer.
    EXPECT_EQ(load->Items()->ItemAt(0)->OccupancyRate(), 50);
    EXPECT_EQ(load->Items()->ItemAt(1)->RemainingTimeInSeconds(), 0);
    // 5400 of 7200 gives 75 for the whole load.
    EXPECT_EQ(load->OccupancyRate(), 75);
    // Only the stored fields are written, so the output equals written and not the answer.
    EXPECT_EQ(load->SaveToString(), written);
    EXPECT_EQ(TJsonObject::CreateFromString<TMachineLoadDto>(written)->SaveToString(), written);
}
