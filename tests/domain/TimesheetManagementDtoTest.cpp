/*
 * Tests for the timesheet row and edit DTOs. The row is read from JSON, and its calculated members
 * (start and finish dates and times, total seconds, formatted durations, full name, qualified
 * codes) are derived from the stored members rather than taken from the input. Only the stored
 * members are written back. When the finish is empty, the total runs up to a fixed test clock that
 * the test can move. The edit DTO carries dates and times as separate strings.
 */
#include "domain/dto/Business.TimesheetManagement.Dto.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TestSupport.h"

#include <QTime>
#include <gtest/gtest.h>

namespace {

// Every case falls in March 2024; only the day and time of day vary, and milliseconds default to
// zero.
TDateTime At(int ADay, int AHour, int AMinute, int ASecond, int AMilliSecond = 0)
{
    return TDateTime::EncodeDateTime(2024, 3, ADay, AHour, AMinute, ASecond, AMilliSecond);
}

// Exact serialization of the row's stored members; SaveToString is compared to it character for
// character, so member order and number formats must match it.
const char* const Written =
    R"({"TimesheetId":501,"TimesheetSlug":"apt-501",)"
    R"("TimesheetStartDateTime":"2024-03-15T08:00:00.000Z",)"
    R"("TimesheetFinishDateTime":"2024-03-15T09:30:15.000Z","TimesheetOrigin":"Manual",)"
    R"("TimesheetKind":"Downtime","EmployeeId":15,"EmployeeFirstName":"Ana",)"
    R"("EmployeeLastName":"Souza","EmployeeNickName":"Aninha","JobResourceId":3,)"
    R"("JobResourceName":"Torno CNC 01","JobTypeId":2,"JobTypeName":"Torneamento",)"
    R"("JobDowntimeId":4,"JobDowntimeTitle":"Falta de material","ProdOrdId":12,)"
    R"("ProdOrdTitle":"Pedido A","ProdOrdQuantity":10,)"
    R"("ProdOrdApprovalDate":"2024-03-01T14:00:00.000Z",)"
    R"("ProdOrdDeliveryDate":"2024-04-01T00:00:00.000Z","ProdOrdItemId":120,)"
    R"("ProdOrdItemCode":5,"ProdOrdItemTitle":"Eixo","ProdOrdItemQuantity":2,)"
    R"("ProdOrdItemOperationId":3001,"ProdOrdItemOperationSequence":20,)"
    R"("ProdOrdItemOperationSetupTimeInSeconds":1800,)"
    R"("ProdOrdItemOperationUnitaryTimeInSeconds":90,"ProdOrdItemOperationFinished":true})";
// What the server adds: the calculated members, with values other than ours.
const char* const Calculated =
    R"("TimesheetStartDate":"2020-01-01","TimesheetStartTime":"01:02:03",)"
    R"("TimesheetFinishDate":"2020-01-01","TimesheetFinishTime":"01:02:03",)"
    R"("TimesheetTotalTimeInSeconds":1,"TimesheetTotalTimeFormatted":"x",)"
    R"("EmployeeFullName":"x","ProdOrdItemQualifiedCode":"12/5",)"
    R"("ProdOrdItemOperationQualifiedCode":"12/5-20",)"
    R"("ProdOrdItemOperationSetupTimeFormatted":"x",)"
    R"("ProdOrdItemOperationUnitaryTimeFormatted":"x")";

// Reads a TTime as a clock time through TDateTime, so expectations can be written as QTime values.
QTime TimeOfDay(TTime AValue)
{
    return TDateTime(AValue.Value).Time();
}

} // namespace

TEST(TimesheetManagementDto, RowTravelsWithoutItsCalculatedMembers)
{
    // chopped(1) drops the closing brace of Written so Calculated can be spliced in after a comma,
    // giving one object whose calculated members all disagree with the stored ones.
    const auto row = TJsonObject::CreateFromString<TTimesheetManagementDto>(
        QString::fromLatin1(Written).chopped(1) + u',' + QString::fromLatin1(Calculated) + u'}');
    EXPECT_EQ(row->TimesheetOrigin(), TTimesheetOriginEnum::Manual);
    EXPECT_EQ(row->TimesheetKind(), TTimesheetKindEnum::Downtime);
    EXPECT_EQ(row->TimesheetStartDate(), TDate(At(15, 0, 0, 0).Value));
    EXPECT_EQ(TimeOfDay(row->TimesheetStartTime()), QTime(8, 0));
    EXPECT_EQ(TimeOfDay(row->TimesheetFinishTime()), QTime(9, 30, 15));
    // 08:00:00 to 09:30:15 is 5400 + 15 = 5415 seconds, ignoring the 1 sent in the JSON.
    EXPECT_EQ(row->TimesheetTotalTimeInSeconds(), 5415);
    EXPECT_EQ(row->TimesheetTotalTimeFormatted(), "01:30:15");
    EXPECT_EQ(row->EmployeeFullName(), "Ana Souza (Aninha)");
    // The item code 5 is padded to three digits after the order id, not copied from the "12/5"
    // sent.
    EXPECT_EQ(row->ProdOrdItemQualifiedCode(), "12/005");
    EXPECT_EQ(row->ProdOrdItemOperationQualifiedCode(), "12/005-20");
    // 1800 s gives 00:30:00 and 90 s gives 00:01:30.
    EXPECT_EQ(row->ProdOrdItemOperationSetupTimeFormatted(), "00:30:00");
    EXPECT_EQ(row->ProdOrdItemOperationUnitaryTimeFormatted(), "00:01:30");
    // None of the spliced calculated members survives into the output.
    EXPECT_EQ(row->SaveToString(), Written);
}

TEST(TimesheetManagementDto, TotalTimeRunsToTheFinishOrWhileOpenToTheClock)
{
    // Open cases measure to 10:15:20.750 on the 15th; from 08:00 the whole seconds are 8100 + 20 =
    // 8120.
    TFixedClock clock(At(15, 10, 15, 20, 750));
    struct TCase
    {
        TDateTime Start;
        TDateTime Finish;
        // Expected whole seconds, with the same value as HH:MM:SS in Text.
        qint64 Total;
        const char* Text;
    } cases[] = {
        {At(15, 8, 0, 0), At(15, 9, 30, 15), 5415, "01:30:15"},
        // Open: up to the clock, whose milliseconds go first.
        {At(15, 8, 0, 0), TDateTime(), 8120, "02:15:20"},
        {At(15, 8, 0, 0), TDateTime(2.0), 8120, "02:15:20"}, // the other empty values
        {At(14, 23, 0, 0), TDateTime(), 40520, "11:15:20"},
        // Whole seconds of the millisecond difference, in either order.
        {At(15, 8, 0, 0, 600), At(15, 9, 30, 15, 200), 5414, "01:30:14"},
        {At(15, 9, 30, 15), At(15, 8, 0, 0), 5415, "01:30:15"},
        {At(15, 8, 0, 0), At(15, 8, 0, 0), 0, "00:00:00"},
        // No start known: nothing to measure.
        {TDateTime(), At(15, 9, 30, 15), 0, "00:00:00"},
        {TDateTime(), TDateTime(), 0, "00:00:00"},
    };
    // The case starting the day before runs 14th 23:00 to 15th 10:15:20, which is 11 h 15 min 20
    // s, or 40520 s.
    for (const auto& c : cases) {
        // Failures are labelled with the expected text, which is close to unique across the cases.
        SCOPED_TRACE(c.Text);
        TTimesheetManagementDto row;
        row.SetTimesheetStartDateTime(c.Start);
        row.SetTimesheetFinishDateTime(c.Finish);
        EXPECT_EQ(row.TimesheetTotalTimeInSeconds(), c.Total);
        EXPECT_EQ(row.TimesheetTotalTimeFormatted(), c.Text);
    }

    // An open timesheet grows while it is held.
    TTimesheetManagementDto open;
    open.SetTimesheetStartDateTime(At(15, 8, 0, 0));
    // Moving the clock after the start is set shows the total is worked out at each read: 15th
    // 08:00 to 16th 09:00 is 25 h, or 90000 s.
    clock.Set(At(16, 9, 0, 0));
    // Hours are not wrapped at 24.
    EXPECT_EQ(open.TimesheetTotalTimeFormatted(), "25:00:00");
    // The calculated total is also readable as a Qt property by name.
    EXPECT_EQ(open.property("TimesheetTotalTimeInSeconds").toLongLong(), 90000);
}

TEST(TimesheetManagementDto, DateAndTimeOfTheStartAndFinish)
{
    TTimesheetManagementDto row;
    row.SetTimesheetStartDateTime(At(15, 8, 0, 0));
    // Finish falls just past midnight on the next day, with 500 ms, so the finish date differs
    // from the start date.
    row.SetTimesheetFinishDateTime(At(16, 0, 0, 1, 500));
    EXPECT_EQ(row.TimesheetStartDate(), TDate(At(15, 0, 0, 0).Value));
    EXPECT_EQ(TimeOfDay(row.TimesheetStartTime()), QTime(8, 0));
    EXPECT_EQ(row.TimesheetFinishDate(), TDate(At(16, 0, 0, 0).Value));
    // The time part keeps the milliseconds.
    EXPECT_EQ(TimeOfDay(row.TimesheetFinishTime()), QTime(0, 0, 1, 500));

    // Before the zero date the time of day still counts forward: 29 December
    // 1899 at 06:00 is -1.25.
    row.SetTimesheetStartDateTime(TDateTime(-1.25));
    // The date rounds down to -1 and the time stays positive at 0.25, so date plus time gives back
    // -1.25.
    EXPECT_EQ(row.TimesheetStartDate(), TDate(-1));
    EXPECT_EQ(row.TimesheetStartTime(), TTime(0.25));

    // A default row has no finish, so its finish date and time are both empty.
    TTimesheetManagementDto empty;
    EXPECT_EQ(empty.TimesheetFinishDate(), TDate());
    EXPECT_EQ(empty.TimesheetFinishTime(), TTime());
}

TEST(TimesheetManagementDto, EditBodyCarriesDatesAndTimesApart)
{
    const QString body = R"({"TimesheetSlug":"apt-501","TimesheetStartDate":"2024-03-15",)"
                         R"("TimesheetStartTime":"08:00:00","TimesheetFinishDate":"2024-03-16",)"
                         R"("TimesheetFinishTime":"00:00:01"})";
    // The edit DTO parses date strings and time strings into separate members.
    const auto edit = TJsonObject::CreateFromString<TTimesheetManagementEditDto>(body);
    EXPECT_EQ(edit->TimesheetStartDate(), TDate(At(15, 0, 0, 0).Value));
    EXPECT_EQ(TimeOfDay(edit->TimesheetStartTime()), QTime(8, 0));
    EXPECT_EQ(TimeOfDay(edit->TimesheetFinishTime()), QTime(0, 0, 1));
    // Written back, the body matches its input exactly.
    EXPECT_EQ(edit->SaveToString(), body);

    // A row's calculated parts are what the body needs.
    TTimesheetManagementDto row;
    row.SetTimesheetStartDateTime(At(15, 8, 0, 0));
    TTimesheetManagementEditDto fromRow;
    fromRow.SetTimesheetStartDate(row.TimesheetStartDate());
    fromRow.SetTimesheetStartTime(row.TimesheetStartTime());
    // Members never set are written as empty strings.
    EXPECT_EQ(fromRow.SaveToString(), R"({"TimesheetSlug":"","TimesheetStartDate":"2024-03-15",)"
                                      R"("TimesheetStartTime":"08:00:00","TimesheetFinishDate":"",)"
                                      R"("TimesheetFinishTime":""})");
}
