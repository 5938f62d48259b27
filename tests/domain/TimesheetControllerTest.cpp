/*
 * Tests the timesheet controllers against the fixture's fake server. Each test registers a canned
 * answer for a method and path with FServer.Answer before the call, because the static controller
 * methods send their request and return the parsed result in the same call. ExpectRequest then
 * checks the method, the path and, for start calls, the JSON body that was sent. The returned DTO
 * lists are checked row by row. Table-driven tests hold one call per row in a std::function and
 * hand ExpectServerErrorReachesCaller the same method, path and call.
 */
#include "ControllerFixture.h"
#include "domain/controller/Controller.Timesheet.h"

#include <QDateTime>

namespace {

// The first bytes of a PNG file, as a picture stream travels: Base64.
const QByteArray PngStart("\x89PNG\r\n", 6);
const char* const PngStartBase64 = "iVBORw0K";

// Builds a UTC QDateTime, so comparisons with ToQDateTime(Qt::UTC) do not depend on the machine's
// time zone. Time parts left out are zero.
QDateTime Utc(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0,
              int AMilliSecond = 0)
{
    return QDateTime(QDate(AYear, AMonth, ADay), QTime(AHour, AMinute, ASecond, AMilliSecond),
                     Qt::UTC);
}

using TimesheetController = ControllerTest;

} // namespace

TEST_F(TimesheetController, ListEmployeesReadsEveryRowInOrder)
{
    // Two rows. The first carries every member; the second leaves out nick name, avatar and
    // ManagesTimeSheet, which must then read as empty or false.
    FServer.Answer(
        "GET", "/timesheets/employees",
        TFakeAnswer::Json(QByteArray(R"([{"Id":9,"Slug":"ana-souza","FirstName":"Ana","LastName":)"
                                     R"("Souza","NickName":"Aninha","Avatar":")") +
                          PngStartBase64 +
                          R"(","ManagesTimeSheet":true,"ExecutesTimeSheet":true,)"
                          R"("TimesheetStatus":"Downtime"},)"
                          R"({"Id":3,"Slug":"bruno-lima","FirstName":"Bruno","LastName":"Lima",)"
                          R"("ExecutesTimeSheet":true,"TimesheetStatus":"Idle"}])"));

    const auto list = TTimesheetController::ListEmployees();

    ExpectRequest("GET", "/timesheets/employees");
    ASSERT_EQ(list->Count(), 2);
    // Rows keep the answer's order and are not sorted by Id: 9 comes before 3.
    const TTimesheetEmployeeDto* ana = (*list)[0];
    EXPECT_EQ(ana->Id(), 9);
    EXPECT_EQ(ana->Slug(), "ana-souza");
    // FullName is not in the answer; it is built from the first and last name joined by one space.
    EXPECT_EQ(ana->FullName(), "Ana Souza");
    EXPECT_EQ(ana->NickName(), "Aninha");
    // The Base64 text in the answer arrives as raw bytes.
    EXPECT_EQ(ana->Avatar(), PngStart);
    EXPECT_TRUE(ana->ManagesTimeSheet());
    EXPECT_EQ(ana->TimesheetStatus(), TTimesheetStatusEnum::Downtime);
    const TTimesheetEmployeeDto* bruno = (*list)[1];
    EXPECT_EQ(bruno->Id(), 3);
    EXPECT_FALSE(bruno->ManagesTimeSheet());
    // A missing avatar gives an empty byte array.
    EXPECT_TRUE(bruno->Avatar().isEmpty());
    EXPECT_EQ(bruno->TimesheetStatus(), TTimesheetStatusEnum::Idle);
}

TEST_F(TimesheetController, ListJobResourcesAsksForTheEmployeesResources)
{
    FServer.Answer(
        "GET", "/timesheets/jobresources/7",
        TFakeAnswer::Json(QByteArray(R"([{"Id":12,"Name":"Torno CNC 01","Picture":")") +
                          PngStartBase64 +
                          R"(","MainJobTypeId":2,"MainJobTypeName":"Torneamento",)"
                          R"("TimesheetStatus":"Setup"},)"
                          R"({"Id":4,"Name":"Solda MIG 01","TimesheetStatus":"Production"}])"));

    // The employee id 7 becomes the last path segment.
    const auto list = TTimesheetController::ListJobResources(7);

    ExpectRequest("GET", "/timesheets/jobresources/7");
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ((*list)[0]->Id(), 12);
    EXPECT_EQ((*list)[0]->Name(), "Torno CNC 01");
    EXPECT_EQ((*list)[0]->Picture(), PngStart);
    EXPECT_EQ((*list)[0]->MainJobTypeId(), 2);
    EXPECT_EQ((*list)[0]->MainJobTypeName(), "Torneamento");
    EXPECT_EQ((*list)[0]->TimesheetStatus(), TTimesheetStatusEnum::Setup);
    EXPECT_EQ((*list)[1]->Id(), 4);
    EXPECT_EQ((*list)[1]->TimesheetStatus(), TTimesheetStatusEnum::Production);
}

TEST_F(TimesheetController, ListProdOrdItemOperationsAsksForTheEmployeeAndJobResource)
{
    FServer.Answer(
        "GET", "/timesheets/operations/7/12",
        TFakeAnswer::Json(
            R"([{"Id":420,"Slug":"op-420","OrderIndex":1,"ProdOrdId":12,"ProdOrdSlug":"op-12",)"
            R"("ProdOrdTitle":"Pedido A","ProdOrdDeliveryDate":"2024-06-30T00:00:00.000Z",)"
            R"("ProdOrdQuantity":10,"ProdOrdItemId":120,"ProdOrdItemCode":5,)"
            R"("ProdOrdItemTitle":"Eixo","ProdOrdItemQuantity":2,"ProdOrdItemOperationId":42,)"
            R"("ProdOrdItemOperationSlug":"eixo-20","ProdOrdItemOperationSequence":20,)"
            R"("ProdOrdItemOperationJobTypeId":2,"ProdOrdItemOperationJobTypeName":"Torneamento",)"
            R"("ProdOrdItemOperationUnitaryTimeInSeconds":90,"TimesheetStatus":"Production",)"
            R"("IsMainJobType":true},)"
            R"({"Id":430,"OrderIndex":2,"ProdOrdItemOperationId":43,"TimesheetStatus":"Idle"}])"));

    // The path takes the employee id first, then the job resource id.
    const auto list = TTimesheetController::ListProdOrdItemOperations(7, 12);

    ExpectRequest("GET", "/timesheets/operations/7/12");
    ASSERT_EQ(list->Count(), 2);
    const TTimesheetProdOrdItemOperationDto* first = (*list)[0];
    EXPECT_EQ(first->Id(), 420);
    EXPECT_EQ(first->OrderIndex(), 1);
    // The delivery date is read as UTC midnight.
    EXPECT_EQ(first->ProdOrdDeliveryDate().ToQDateTime(Qt::UTC), Utc(2024, 6, 30));
    // Calculated: order 12, then item code 5 padded to three digits.
    EXPECT_EQ(first->ProdOrdItemQualifiedCode(), "12/005");
    EXPECT_EQ(first->ProdOrdItemOperationId(), 42);
    EXPECT_EQ(first->ProdOrdItemOperationSlug(), "eixo-20");
    EXPECT_EQ(first->ProdOrdItemOperationJobTypeName(), "Torneamento");
    // Calculated as order quantity × item quantity × unitary time: 10 × 2 × 90 = 1800 s.
    EXPECT_EQ(first->ProdOrdItemOperationTotalQuantityTimeInSeconds(), 1800);
    EXPECT_EQ(first->TimesheetStatus(), TTimesheetStatusEnum::Production);
    EXPECT_TRUE(first->IsMainJobType());
    // The second row carries only a few members, and the missing ones must not stop it from
    // loading.
    EXPECT_EQ((*list)[1]->ProdOrdItemOperationId(), 43);
    EXPECT_EQ((*list)[1]->TimesheetStatus(), TTimesheetStatusEnum::Idle);
}

TEST_F(TimesheetController, ListCurrentOpenedDowntimeReadsTheOpenDowntimes)
{
    FServer.Answer("GET", "/timesheets/openeds/downtimes",
                   TFakeAnswer::Json(QByteArray(R"([{"EmployeeId":9,"EmployeeFirstName":"Ana",)"
                                                R"("EmployeeAvatar":")") +
                                     PngStartBase64 +
                                     R"(","JobResourceId":12,"JobDowntimeId":4,)"
                                     R"("JobDowntimeTitle":"Falta de material",)"
                                     R"("StartDatetime":"2024-05-20T09:15:30.250Z"}])"));

    const auto list = TTimesheetController::ListCurrentOpenedDowntime();

    ExpectRequest("GET", "/timesheets/openeds/downtimes");
    ASSERT_EQ(list->Count(), 1);
    const TTimesheetOpenedDowntimeDto* downtime = (*list)[0];
    EXPECT_EQ(downtime->EmployeeId(), 9);
    EXPECT_EQ(downtime->EmployeeAvatar(), PngStart);
    EXPECT_EQ(downtime->JobResourceId(), 12);
    EXPECT_EQ(downtime->JobDowntimeId(), 4);
    EXPECT_EQ(downtime->JobDowntimeTitle(), "Falta de material");
    // Milliseconds in the start time survive: .250Z becomes 250 ms.
    EXPECT_EQ(downtime->StartDatetime().ToQDateTime(Qt::UTC), Utc(2024, 5, 20, 9, 15, 30, 250));
}

TEST_F(TimesheetController, ListCurrentOpenedProductiveReadsTheOpenSetupsAndProductions)
{
    FServer.Answer("GET", "/timesheets/openeds/productives",
                   TFakeAnswer::Json(R"([{"EmployeeId":9,"ProdOrdItemCode":5,"ProdOrdId":12,)"
                                     R"("ExpectedSetupTimeInSeconds":600,)"
                                     R"("RegisteredTimeInSeconds":75},)"
                                     R"({"EmployeeId":3,"RegisteredTimeInSeconds":3600}])"));

    const auto list = TTimesheetController::ListCurrentOpenedProductive();

    ExpectRequest("GET", "/timesheets/openeds/productives");
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ((*list)[0]->EmployeeId(), 9);
    // Built from ProdOrdId 12 and ProdOrdItemCode 5, although the answer has no qualified code.
    EXPECT_EQ((*list)[0]->ProdOrdItemQualifiedCode(), "12/005");
    EXPECT_EQ((*list)[0]->ExpectedSetupTimeInSeconds(), 600);
    // 75 s formatted as hours, minutes and seconds.
    EXPECT_EQ((*list)[0]->RegisteredTimeFormatted(), "00:01:15");
    EXPECT_EQ((*list)[1]->EmployeeId(), 3);
    // A row with only an employee id and a registered time still loads.
    EXPECT_EQ((*list)[1]->RegisteredTimeInSeconds(), 3600);
}

TEST_F(TimesheetController, ListAnswersThatAreNoListFailTheCall)
{
    struct TCase
    {
        const char* Name;
        TFakeAnswer Answer;
        int Count; // -1: the call raises
    };
    // Status 200 with no body at all, which differs from an empty JSON array.
    TFakeAnswer empty;
    empty.Status = 200;
    // Only a JSON array parses. An empty array gives an empty list. An empty body, non-JSON text,
    // a single object or a TimesheetStatus name that TTimesheetStatusEnum lacks must raise
    // EJsonExceptionInvalidDeserialization.
    const TCase cases[] = {
        {"empty array", TFakeAnswer::Json("[]"), 0},
        {"empty body", empty, -1},
        {"not JSON", TFakeAnswer::Json("<html>ok</html>"), -1},
        {"an object", TFakeAnswer::Json(R"({"Id":1})"), -1},
        {"unknown status", TFakeAnswer::Json(R"([{"Id":1,"TimesheetStatus":"Sleeping"}])"), -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case sets its own answer on the same path before the call.
        FServer.Answer("GET", "/timesheets/employees", c.Answer);
        if (c.Count < 0)
            EXPECT_THROW(TTimesheetController::ListEmployees(),
                         EJsonExceptionInvalidDeserialization);
        else
            EXPECT_EQ(TTimesheetController::ListEmployees()->Count(), c.Count);
    }
}

TEST_F(TimesheetController, StartOperationsPostTheirBodyWithTheArgumentsInPlace)
{
    struct TCase
    {
        const char* Path;
        std::function<void()> Call;
        QByteArray Body;
    };
    // Argument order differs from body order. StartSetup and StartProduction take the operation,
    // job resource and employee ids, then the origin, while the body lists Origin, EmployeeId,
    // JobResourceId and ProdOrdItemOperationId. StartDowntime takes the downtime id first, and the
    // body writes it last.
    const TCase cases[] = {
        {"/timesheets/setups",
         [] { TTimesheetSetupController::StartSetup(42, 12, 7, TTimesheetOriginEnum::Eletronic); },
         R"({"Origin":"Eletronic","EmployeeId":7,"JobResourceId":12,"ProdOrdItemOperationId":42})"},
        {"/timesheets/productions",
         [] {
             TTimesheetProductionController::StartProduction(43, 13, 8,
                                                             TTimesheetOriginEnum::Manual);
         },
         R"({"Origin":"Manual","EmployeeId":8,"JobResourceId":13,"ProdOrdItemOperationId":43})"},
        {"/timesheets/downtimes",
         [] {
             TTimesheetDowntimeController::StartDowntime(4, 42, 12, 7,
                                                         TTimesheetOriginEnum::Eletronic);
         },
         R"({"Origin":"Eletronic","EmployeeId":7,"JobResourceId":12,"ProdOrdItemOperationId":42,)"
         R"("JobDowntimeId":4})"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        // A 201 answer with an empty body; the start calls must not need a result from it.
        FServer.Answer("POST", c.Path, TFakeAnswer::Json("", 201));
        c.Call();
        // The body is compared as bytes, so member order, spelling and enumeration names all
        // matter.
        ExpectRequest("POST", c.Path, c.Body);
        ExpectServerErrorReachesCaller("POST", c.Path, c.Call);
    }
}

TEST_F(TimesheetController, FinishOperationsSendNoBodyAndAreKeyedByTheOperation)
{
    struct TCase
    {
        const char* Method;
        const char* Path;
        std::function<void()> Call;
    };
    // Setups, productions and downtimes finish with a PUT whose last segment is the number passed.
    // Finishing and reopening an operation share one path keyed by slug and differ only in POST
    // against DELETE.
    const TCase cases[] = {
        {"PUT", "/timesheets/setups/42", [] { TTimesheetSetupController::FinishSetup(42); }},
        {"PUT", "/timesheets/productions/43",
         [] { TTimesheetProductionController::FinishProduction(43); }},
        {"PUT", "/timesheets/downtimes/44",
         [] { TTimesheetDowntimeController::FinishDowntime(44); }},
        {"POST", "/productionorderoperations/finisheds/abc",
         [] { TProdOrdItemOperationFinishedController::FinishOperation("abc"); }},
        {"DELETE", "/productionorderoperations/finisheds/abc",
         [] { TProdOrdItemOperationFinishedController::ReopenOperation("abc"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        TFakeAnswer noContent;
        // 204 with no body, which the finish calls must accept.
        noContent.Status = 204;
        FServer.Answer(c.Method, c.Path, noContent);
        c.Call();
        ExpectRequest(c.Method, c.Path);
        ExpectServerErrorReachesCaller(c.Method, c.Path, c.Call);
    }
}

TEST_F(TimesheetController, ListsPassOnTheServersErrorBody)
{
    struct TCase
    {
        const char* Path;
        std::function<void()> Call;
    };
    const TCase cases[] = {
        {"/timesheets/employees", [] { TTimesheetController::ListEmployees(); }},
        {"/timesheets/jobresources/7", [] { TTimesheetController::ListJobResources(7); }},
        {"/timesheets/operations/7/12",
         [] { TTimesheetController::ListProdOrdItemOperations(7, 12); }},
        {"/timesheets/openeds/downtimes",
         [] { TTimesheetController::ListCurrentOpenedDowntime(); }},
        {"/timesheets/openeds/productives",
         [] { TTimesheetController::ListCurrentOpenedProductive(); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        // Every list call goes to the same error check with its GET path.
        ExpectServerErrorReachesCaller("GET", c.Path, c.Call);
    }
}

// A slug is one path segment: what would change the path's meaning goes out
// percent-encoded, and the server reads the slug back as it was.
TEST_F(TimesheetController, SlugsTravelAsOneSegment)
{
    struct TCase
    {
        QString Slug;
        QByteArray OnTheWire;
    };
    // Letters, digits, - _ . ~ and + : @ ! pass unchanged. Space, /, ?, # and % are
    // percent-encoded, so the slug cannot end the segment, start a query or fragment, or read as
    // an escape. Non-ASCII text goes out as percent-encoded UTF-8.
    const TCase cases[] = {
        {"abc", "abc"},   {"eixo-20_a.b~c", "eixo-20_a.b~c"}, {"a+b:c@d!", "a+b:c@d!"},
        {"a b", "a%20b"}, {"a/b?c#d%e", "a%2Fb%3Fc%23d%25e"}, {"ação", "a%C3%A7%C3%A3o"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Slug.toStdString());
        // The answer and ExpectRequest use the readable path; only RawPath shows the encoded form.
        const QString path = "/productionorderoperations/finisheds/" + c.Slug;
        FServer.Answer("POST", path, TFakeAnswer::Json(""));
        TProdOrdItemOperationFinishedController::FinishOperation(c.Slug);
        ExpectRequest("POST", path);
        EXPECT_EQ(FServer.LastRequest().RawPath,
                  "/productionorderoperations/finisheds/" + c.OnTheWire);
    }
}
