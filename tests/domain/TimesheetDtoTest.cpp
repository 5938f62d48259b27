/*
 * Tests the timesheet DTOs on their own, without a server. A shared table of server answers and
 * expected written texts drives a round trip over every class looked up by name. Typed tests then
 * check the members each class calculates: qualified codes, totals that must survive or saturate
 * at 64 bits, formatted durations, name forms and the elapsed downtime. The elapsed time reads the
 * time from a TFixedClock, which the test creates first and moves later. Enumerations travel by
 * name, and status descriptions are checked last.
 */
#include "domain/dto/Business.Timesheet.Dto.h"
#include "framework/Nx.Json.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Times on one fixed day, the same day the TFixedClock below is set to.
TDateTime At(int AHour, int AMinute, int ASecond, int AMilliSecond = 0)
{
    return TDateTime::EncodeDateTime(2024, 5, 20, AHour, AMinute, ASecond, AMilliSecond);
}

// The members every open timesheet carries: as the server sends them and as
// the terminal writes them.
const char* const OpenedAnswer =
    R"("EmployeeId":15,"EmployeeFirstName":"Ana","EmployeeLastName":"Souza",)"
    R"("EmployeeNickName":"Aninha","EmployeeFullName":"Outro Nome",)"
    R"("EmployeeShortenedName":"Outro","EmployeeAvatar":"AQID","ProdOrdId":7,)"
    R"("ProdOrdTitle":"Pedido B","ProdOrdQuantity":10,"ProdOrdItemId":70,"ProdOrdItemCode":0,)"
    R"("ProdOrdItemQualifiedCode":"7/0","ProdOrdItemTitle":"Flange","ProdOrdItemQuantity":2,)"
    R"("JobResourceId":3,"JobResourceName":"Torno CNC 01","ProdOrdItemOperationSequence":10)";
// The same members without the three the class calculates (full name, shortened name and qualified
// code), in the writer's order.
const char* const OpenedWritten =
    R"("EmployeeId":15,"EmployeeFirstName":"Ana","EmployeeLastName":"Souza",)"
    R"("EmployeeNickName":"Aninha","EmployeeAvatar":"AQID","ProdOrdId":7,)"
    R"("ProdOrdTitle":"Pedido B","ProdOrdQuantity":10,"ProdOrdItemId":70,"ProdOrdItemCode":0,)"
    R"("ProdOrdItemTitle":"Flange","ProdOrdItemQuantity":2,)"
    R"("JobResourceId":3,"JobResourceName":"Torno CNC 01","ProdOrdItemOperationSequence":10)";

// Wraps the shared members, plus a class's own, in braces. AOwn must start with a comma when
// given; the default adds nothing.
QString Opened(const char* AOpened, const char* AOwn = "")
{
    return QStringLiteral("{%1%2}").arg(QString::fromLatin1(AOpened), QString::fromLatin1(AOwn));
}

// Answers as the server sends them, calculated members included (with values
// that differ from ours, so reading them would show), and the text the
// terminal writes for the same object.
struct TJsonCase
{
    const char* ClassName;
    QString Answer;
    QString Written;
};

const std::vector<TJsonCase>& JsonCases()
{
    // Built once on the first call and shared by every test. The TProductionStartDto answer lists
    // its members in another order than its written text, so the writer must use its own order and
    // not the input's.
    static const std::vector<TJsonCase> cases = {
        {"TTimesheetEmployeeDto",
         R"({"Id":15,"Slug":"ana-souza","FirstName":"Ana","LastName":"Souza","FullName":"Outra",)"
         R"("NickName":"Aninha","Avatar":"iVBORw0KGgo=","ManagesTimeSheet":true,)"
         R"("ExecutesTimeSheet":true,"TimesheetStatus":"Production"})",
         R"({"Id":15,"Slug":"ana-souza","FirstName":"Ana","LastName":"Souza",)"
         R"("NickName":"Aninha","Avatar":"iVBORw0KGgo=","ManagesTimeSheet":true,)"
         R"("ExecutesTimeSheet":true,"TimesheetStatus":"Production"})"},
        {"TTimesheetJobResourceDto",
         R"({"Id":3,"Name":"Torno CNC 01","Picture":"AQID","MainJobTypeId":2,)"
         R"("MainJobTypeName":"Usinagem","TimesheetStatus":"Setup"})",
         R"({"Id":3,"Name":"Torno CNC 01","Picture":"AQID","MainJobTypeId":2,)"
         R"("MainJobTypeName":"Usinagem","TimesheetStatus":"Setup"})"},
        {"TTimesheetProdOrdItemOperationDto",
         R"({"Id":901,"Slug":"opr-901","Version":4,"Inactive":false,"OrderIndex":1,)"
         R"("ProdOrdId":12,"ProdOrdSlug":"op-12","ProdOrdTitle":"Pedido A",)"
         R"("ProdOrdDeliveryDate":"2024-06-03T00:00:00.000Z","ProdOrdQuantity":50000,)"
         R"("ProdOrdItemId":120,"ProdOrdItemSlug":"item-120","ProdOrdItemCode":5,)"
         R"("ProdOrdItemQualifiedCode":"12/5","ProdOrdItemTitle":"Eixo",)"
         R"("ProdOrdItemQuantity":20,"ProdOrdItemTotalQuantity":-1,)"
         R"("ProdOrdItemOperationId":3001,"ProdOrdItemOperationSlug":"opr-3001",)"
         R"("ProdOrdItemOperationSequence":20,"ProdOrdItemOperationJobTypeId":2,)"
         R"("ProdOrdItemOperationJobTypeName":"Usinagem",)"
         R"("ProdOrdItemOperationUnitaryTimeInSeconds":3600,)"
         R"("ProdOrdItemOperationUnitaryTimeFormatted":"1:00",)"
         R"("ProdOrdItemOperationTotalQuantityTimeInSeconds":-694967296,)"
         R"("ProdOrdItemOperationTotalQuantityTimeFormatted":"-193046:28:16",)"
         R"("TimesheetStatus":"Downtime","IsMainJobType":true})",
         R"({"Id":901,"Slug":"opr-901","Version":4,"Inactive":false,"OrderIndex":1,)"
         R"("ProdOrdId":12,"ProdOrdSlug":"op-12","ProdOrdTitle":"Pedido A",)"
         R"("ProdOrdDeliveryDate":"2024-06-03T00:00:00.000Z","ProdOrdQuantity":50000,)"
         R"("ProdOrdItemId":120,"ProdOrdItemSlug":"item-120","ProdOrdItemCode":5,)"
         R"("ProdOrdItemTitle":"Eixo","ProdOrdItemQuantity":20,)"
         R"("ProdOrdItemOperationId":3001,"ProdOrdItemOperationSlug":"opr-3001",)"
         R"("ProdOrdItemOperationSequence":20,"ProdOrdItemOperationJobTypeId":2,)"
         R"("ProdOrdItemOperationJobTypeName":"Usinagem",)"
         R"("ProdOrdItemOperationUnitaryTimeInSeconds":3600,)"
         R"("TimesheetStatus":"Downtime","IsMainJobType":true})"},
        {"TTimesheetOpenedDto", Opened(OpenedAnswer), Opened(OpenedWritten)},
        {"TTimesheetOpenedDowntimeDto",
         Opened(OpenedAnswer, R"(,"JobDowntimeId":4,"JobDowntimeTitle":"Falta de material",)"
                              R"("StartDatetime":"2024-05-20T10:00:00.000Z",)"
                              R"("ElapsedTimeInSeconds":999,"ElapsedTimeFormatted":"00:16:39")"),
         Opened(OpenedWritten, R"(,"JobDowntimeId":4,"JobDowntimeTitle":"Falta de material",)"
                               R"("StartDatetime":"2024-05-20T10:00:00.000Z")")},
        {"TTimesheetOpenedProductiveDto",
         Opened(OpenedAnswer,
                R"(,"ExpectedSetupTimeInSeconds":1800,"ExpectedSetupTimeFormatted":"0:30",)"
                R"("ExpectedUnitaryTimeInSeconds":90,"ExpectedUnitaryTimeFormatted":"0:01",)"
                R"("ExpectedTotalTimeWithSetupInSeconds":1,)"
                R"("ExpectedTotalTimeWithSetupFormatted":"0:00",)"
                R"("RegisteredTimeInSeconds":90000,"RegisteredTimeFormatted":"1 dia")"),
         Opened(OpenedWritten,
                R"(,"ExpectedSetupTimeInSeconds":1800,)"
                R"("ExpectedUnitaryTimeInSeconds":90,"RegisteredTimeInSeconds":90000)")},
        {"TSetupStartDto",
         R"({"Origin":"Manual","EmployeeId":15,"JobResourceId":3,"ProdOrdItemOperationId":3001})",
         R"({"Origin":"Manual","EmployeeId":15,"JobResourceId":3,"ProdOrdItemOperationId":3001})"},
        {"TProductionStartDto",
         R"({"ProdOrdItemOperationId":3001,"JobResourceId":3,"EmployeeId":15,)"
         R"("Origin":"Eletronic"})",
         R"({"Origin":"Eletronic","EmployeeId":15,"JobResourceId":3,"ProdOrdItemOperationId":3001})"},
        {"TDowntimeStartDto",
         R"({"Origin":"Eletronic","EmployeeId":15,"JobResourceId":3,)"
         R"("ProdOrdItemOperationId":3001,"JobDowntimeId":4})",
         R"({"Origin":"Eletronic","EmployeeId":15,"JobResourceId":3,)"
         R"("ProdOrdItemOperationId":3001,"JobDowntimeId":4})"},
    };
    return cases;
}

// Returns null when no class is registered under the name or the instance is not a TJsonObject.
// The callers' ASSERT_NE reports that.
std::unique_ptr<TJsonObject> CreateRegistered(const char* AClassName)
{
    const QMetaObject* found = TModel::FindClass(AClassName);
    if (!found)
        return nullptr;
    return std::unique_ptr<TJsonObject>(qobject_cast<TJsonObject*>(found->newInstance()));
}

// Parses the table's server answer for the named class as T, matching names with qstrcmp. It
// returns null when the table has no such class.
template <typename T> std::unique_ptr<T> Loaded(const char* AClassName)
{
    for (const auto& c : JsonCases())
        if (qstrcmp(c.ClassName, AClassName) == 0)
            return TJsonObject::CreateFromString<T>(c.Answer);
    return nullptr;
}

} // namespace

TEST(TimesheetDto, EveryClassIsRegisteredAndTravelsWithoutItsCalculatedMembers)
{
    for (const auto& c : JsonCases()) {
        SCOPED_TRACE(c.ClassName);
        auto dto = CreateRegistered(c.ClassName);
        ASSERT_NE(dto, nullptr);
        // Every class must derive from TDto, checked by class name through the meta-object.
        EXPECT_TRUE(dto->inherits("TDto"));
        dto->LoadFromString(c.Answer);
        // Calculated members in the answer are dropped when writing.
        EXPECT_EQ(dto->SaveToString(), c.Written);

        // Reading the written text back and writing again must give the same text, so a saved
        // object reloads unchanged.
        auto again = CreateRegistered(c.ClassName);
        again->LoadFromString(dto->SaveToString());
        EXPECT_EQ(again->SaveToString(), c.Written);
    }
}

TEST(TimesheetDto, AnswersReadEnumerationsByNameAndCalculateTheirOwnValues)
{
    const auto employee = Loaded<TTimesheetEmployeeDto>("TTimesheetEmployeeDto");
    EXPECT_EQ(employee->TimesheetStatus(), TTimesheetStatusEnum::Production);
    // The answer's FullName is ignored and rebuilt from the first and last name.
    EXPECT_EQ(employee->FullName(), "Ana Souza");
    // The Base64 avatar is stored as its decoded bytes.
    EXPECT_EQ(employee->Avatar(), QByteArray::fromHex("89504e470d0a1a0a"));
    EXPECT_TRUE(employee->ManagesTimeSheet());

    const auto operation =
        Loaded<TTimesheetProdOrdItemOperationDto>("TTimesheetProdOrdItemOperationDto");
    EXPECT_EQ(operation->Id(), 901);
    EXPECT_EQ(operation->ProdOrdDeliveryDate(), TDateTime::EncodeDateTime(2024, 6, 3));
    EXPECT_EQ(operation->TimesheetStatus(), TTimesheetStatusEnum::Downtime);
    // Recalculated: the answer's 12/5 becomes 12/005.
    EXPECT_EQ(operation->ProdOrdItemQualifiedCode(), "12/005");
    // 50000 × 20, not the answer's −1.
    EXPECT_EQ(operation->ProdOrdItemTotalQuantity(), 1000000);
    // 1000000 × 3600 s, past the 32-bit range, with its formatted form in whole hours.
    EXPECT_EQ(operation->ProdOrdItemOperationTotalQuantityTimeInSeconds(), 3600000000LL);
    EXPECT_EQ(operation->ProdOrdItemOperationTotalQuantityTimeFormatted(), "1000000:00:00");

    const auto productive = Loaded<TTimesheetOpenedProductiveDto>("TTimesheetOpenedProductiveDto");
    EXPECT_EQ(productive->EmployeeAvatar(), QByteArray("\x01\x02\x03"));
    // 3600 s, not the 1 in the answer.
    EXPECT_EQ(productive->ExpectedTotalTimeWithSetupInSeconds(), 10 * 2 * 90 + 1800);
    // 90000 s is 25 h, shown without days and not as the answer's text.
    EXPECT_EQ(productive->RegisteredTimeFormatted(), "25:00:00");

    // Origin is read by its name.
    EXPECT_EQ(Loaded<TSetupStartDto>("TSetupStartDto")->Origin(), TTimesheetOriginEnum::Manual);
    EXPECT_EQ(Loaded<TDowntimeStartDto>("TDowntimeStartDto")->JobDowntimeId(), 4);
}

TEST(TimesheetDto, StartBodiesSendTheElectronicOrigin)
{
    TDowntimeStartDto body;
    body.SetEmployeeId(15);
    body.SetJobResourceId(3);
    body.SetProdOrdItemOperationId(3001);
    body.SetJobDowntimeId(4);
    // Origin was never set, yet Eletronic is written: it is what a new start body holds.
    EXPECT_EQ(body.SaveToString(), R"({"Origin":"Eletronic","EmployeeId":15,"JobResourceId":3,)"
                                   R"("ProdOrdItemOperationId":3001,"JobDowntimeId":4})");
}

TEST(TimesheetDto, OperationCalculatedMembers)
{
    struct TCase
    {
        // ProdOrdId, the part before the slash.
        int Order;
        // Padded to three digits. Longer codes are kept whole, and the sign goes before the
        // padding: −5 gives -005.
        int Code;
        int OrderQuantity;
        int ItemQuantity;
        int UnitaryTime;
        const char* QualifiedCode;
        // Order quantity × item quantity; a zero order quantity gives zero.
        qint64 TotalQuantity;
        const char* UnitaryFormatted;
        // Total quantity × unitary time. In the last case 2147483647² × 2 = 9223372028264841218,
        // just under MaxInt64, so it does not saturate.
        qint64 TotalTime;
        // Hours keep counting past 24; the last total is 2562047785629122 h 33 min 38 s.
        const char* TotalFormatted;
    } cases[] = {
        {12, 5, 10, 2, 90, "12/005", 20, "00:01:30", 1800, "00:30:00"},
        {7, 0, 0, 3, 60, "7/000", 0, "00:01:00", 0, "00:00:00"},
        {12, 1234, 50, 20, 100, "12/1234", 1000, "00:01:40", 100000, "27:46:40"},
        {12, -5, 2, 1, -30, "12/-005", 2, "-00:00:30", -60, "-00:01:00"},
        {1, 1, 2147483647, 2147483647, 2, "1/001", 4611686014132420609LL, "00:00:02",
         9223372028264841218LL, "2562047785629122:33:38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.QualifiedCode);
        // A new object per case, filled only through its setters.
        TTimesheetProdOrdItemOperationDto dto;
        dto.SetProdOrdId(c.Order);
        dto.SetProdOrdItemCode(c.Code);
        dto.SetProdOrdQuantity(c.OrderQuantity);
        dto.SetProdOrdItemQuantity(c.ItemQuantity);
        dto.SetProdOrdItemOperationUnitaryTimeInSeconds(c.UnitaryTime);
        EXPECT_EQ(dto.ProdOrdItemQualifiedCode(), c.QualifiedCode);
        EXPECT_EQ(dto.ProdOrdItemTotalQuantity(), c.TotalQuantity);
        EXPECT_EQ(dto.ProdOrdItemOperationUnitaryTimeFormatted(), c.UnitaryFormatted);
        EXPECT_EQ(dto.ProdOrdItemOperationTotalQuantityTimeInSeconds(), c.TotalTime);
        EXPECT_EQ(dto.ProdOrdItemOperationTotalQuantityTimeFormatted(), c.TotalFormatted);
        // Calculated values also reach generic readers (lists, data sets) as properties.
        EXPECT_EQ(dto.property("ProdOrdItemOperationTotalQuantityTimeInSeconds").toLongLong(),
                  c.TotalTime);
    }
}

TEST(TimesheetDto, OpenedTimesheetNamesAndCodes)
{
    TTimesheetOpenedDto dto;
    dto.SetEmployeeFirstName("Ana");
    dto.SetEmployeeLastName("Souza");
    dto.SetEmployeeNickName("Aninha");
    dto.SetProdOrdId(7);
    // The full name is first and last name with the nick name in parentheses; the shortened name
    // drops the last name.
    EXPECT_EQ(dto.EmployeeFullName(), "Ana Souza (Aninha)");
    EXPECT_EQ(dto.EmployeeShortenedName(), "Ana (Aninha)");
    // No item code was set, so it counts as 0 and pads to 000.
    EXPECT_EQ(dto.ProdOrdItemQualifiedCode(), "7/000");

    // A nick name of only spaces counts as none. Both names then drop the parentheses, and the
    // shortened name becomes the first and last name.
    dto.SetEmployeeNickName(" ");
    dto.SetProdOrdItemCode(1234);
    EXPECT_EQ(dto.EmployeeFullName(), "Ana Souza");
    EXPECT_EQ(dto.EmployeeShortenedName(), "Ana Souza");
    EXPECT_EQ(dto.ProdOrdItemQualifiedCode(), "7/1234");
}

TEST(TimesheetDto, ProductiveTimesheetExpectedTimes)
{
    struct TCase
    {
        int OrderQuantity;
        int ItemQuantity;
        int Unitary;
        int Setup;
        // Order × item quantity × unitary time + setup: 10 × 2 × 90 + 1800 = 3600 s.
        qint64 Total;
        const char* TotalFormatted;
    } cases[] = {
        {10, 2, 90, 1800, 3600, "01:00:00"},
        {0, 0, 90, 0, 0, "00:00:00"},
        {1, 1, 0, -45, -45, "-00:00:45"},
        {50000, 20, 3600, 1800, 3600001800LL, "1000000:30:00"},
        // Server numbers near the end of their range: the total saturates.
        {2147483647, 2147483647, 2147483647, 2147483647, std::numeric_limits<qint64>::max(),
         "2562047788015215:30:07"},
    };
    for (const auto& c : cases) {
        TTimesheetOpenedProductiveDto dto;
        dto.SetProdOrdQuantity(c.OrderQuantity);
        dto.SetProdOrdItemQuantity(c.ItemQuantity);
        dto.SetExpectedUnitaryTimeInSeconds(c.Unitary);
        dto.SetExpectedSetupTimeInSeconds(c.Setup);
        EXPECT_EQ(dto.ExpectedTotalTimeWithSetupInSeconds(), c.Total);
        EXPECT_EQ(dto.ExpectedTotalTimeWithSetupFormatted(), c.TotalFormatted);
    }
    TTimesheetOpenedProductiveDto dto;
    // 86399 s is 23:59:59, and 86400 s shows as 24:00:00, not as a day. −3661 s formats with one
    // leading minus as -01:01:01.
    dto.SetExpectedSetupTimeInSeconds(86399);
    dto.SetExpectedUnitaryTimeInSeconds(86400);
    dto.SetRegisteredTimeInSeconds(-3661);
    EXPECT_EQ(dto.ExpectedSetupTimeFormatted(), "23:59:59");
    EXPECT_EQ(dto.ExpectedUnitaryTimeFormatted(), "24:00:00");
    EXPECT_EQ(dto.RegisteredTimeFormatted(), "-01:01:01");
}

TEST(TimesheetDto, DowntimeElapsedTimeCountsWholeSecondsOfTheClock)
{
    // The clock stands at 10:00:30.900 on the At day, and every elapsed time below is measured
    // from it.
    TFixedClock clock(At(10, 0, 30, 900));
    struct TCase
    {
        TDateTime Start;
        // Whole seconds. 10:00:30 − 10:00:00.600 is 29.4 s and gives 29. A start two days earlier
        // at 09:00:00 gives 172800 + 3630 = 176430 s, shown as 49:00:30.
        qint64 Elapsed;
        const char* Formatted;
    } cases[] = {
        {At(10, 0, 0), 30, "00:00:30"},
        {At(10, 0, 0, 600), 29, "00:00:29"}, // the clock's milliseconds go first
        {At(10, 1, 0), 30, "00:00:30"},      // a start in the future counts the same
        {At(10, 0, 30, 900), 0, "00:00:00"},
        {TDateTime::EncodeDateTime(2024, 5, 18, 9, 0, 0), 176430, "49:00:30"},
        {TDateTime(), 0, "00:00:00"}, // no start known
        {TDateTime(2.0), 0, "00:00:00"},
    };
    for (const auto& c : cases) {
        TTimesheetOpenedDowntimeDto dto;
        dto.SetStartDatetime(c.Start);
        // The formatted text labels a failure of the number.
        EXPECT_EQ(dto.ElapsedTimeInSeconds(), c.Elapsed) << c.Formatted;
        EXPECT_EQ(dto.ElapsedTimeFormatted(), c.Formatted);
    }

    TTimesheetOpenedDowntimeDto running;
    running.SetStartDatetime(At(10, 0, 0));
    // Moving the clock changes what an existing object reports, so the elapsed time is worked out
    // on each read: 25 h since the start.
    clock.Set(TDateTime::EncodeDateTime(2024, 5, 21, 11, 0, 0));
    EXPECT_EQ(running.ElapsedTimeFormatted(), "25:00:00");
}

TEST(TimesheetEnums, StatusDescriptions)
{
    struct TCase
    {
        TTimesheetStatusEnum Status;
        const char* Description;
    } cases[] = {
        {TTimesheetStatusEnum::Idle, ""},
        {TTimesheetStatusEnum::Setup, "Setup em andamento"},
        {TTimesheetStatusEnum::Production, "Produção em andamento"},
        {TTimesheetStatusEnum::Downtime, "Em motivo de parada"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTimesheetStatusEnumHelper::GetDescription(c.Status),
                  QString::fromUtf8(c.Description));
}
