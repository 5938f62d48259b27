/*
 * Checks the employee controllers against answers set on FServer in each test. Each test sets the
 * answer for one method and path, calls a controller, then checks both the request that went out
 * and the object built from the answer. Error statuses, malformed answers and a slug with reserved
 * characters are covered too.
 */
#include "ControllerFixture.h"
#include "domain/controller/Controller.Employee.h"
#include "framework/Nx.Hash.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The bytes the Avatar and Picture texts in the answers below must read into; the explicit length
// makes the array exactly these six bytes.
const QByteArray PngStart("\x89PNG\r\n", 6);

using EmployeeController = ControllerTest;

} // namespace

TEST_F(EmployeeController, GetUserEmployeeReadsTheLoggedInEmployee)
{
    FServer.Answer("GET", "/employees/me",
                   TFakeAnswer::Json(R"({"Id":9,"Slug":"ana-souza","Version":3,"Inactive":false,)"
                                     R"("Email":"ana@example.com","Username":"ana",)"
                                     R"("FirstName":"Ana","LastName":"Souza",)"
                                     R"("FullName":"Someone Else","NickName":"Aninha",)"
                                     R"("Avatar":"iVBORw0K","ManagesTimeSheet":true,)"
                                     R"("ExecutesTimeSheet":true})"));

    const std::unique_ptr<TEmployeeDto> employee = TEmployeeController::GetUserEmployee();

    ExpectRequest("GET", "/employees/me");
    ASSERT_NE(employee, nullptr);
    EXPECT_EQ(employee->Id(), 9);
    EXPECT_EQ(employee->Slug(), "ana-souza");
    EXPECT_EQ(employee->Version(), 3);
    EXPECT_EQ(employee->Email(), "ana@example.com");
    EXPECT_EQ(employee->Username(), "ana");
    // Computed from FirstName and LastName; the FullName in the answer is ignored.
    EXPECT_EQ(employee->FullName(), "Ana Souza"); // worked out, never read
    EXPECT_EQ(employee->NickName(), "Aninha");
    EXPECT_EQ(employee->Avatar(), PngStart);
    EXPECT_TRUE(employee->ManagesTimeSheet());
    EXPECT_TRUE(employee->ExecutesTimeSheet());
}

TEST_F(EmployeeController, GetUserEmployeeFailsOnAnAnswerThatIsNoEmployee)
{
    // A default answer, text that is not JSON, and an array where an object belongs all fail the
    // same way, with EJsonExceptionInvalidDeserialization.
    TFakeAnswer empty;
    for (const TFakeAnswer& answer :
         {empty, TFakeAnswer::Json("not json"), TFakeAnswer::Json(R"([{"Id":9}])")}) {
        FServer.Answer("GET", "/employees/me", answer);
        EXPECT_THROW(TEmployeeController::GetUserEmployee(), EJsonExceptionInvalidDeserialization);
    }
}

TEST_F(EmployeeController, UpdateEmployeePasswordSendsThePasswordScrambled)
{
    TFakeAnswer noContent;
    noContent.Status = 204;
    FServer.Answer("PUT", "/employees/password", noContent);

    TEmployeeController::UpdateEmployeePassword(9, "nova senha 1");

    // The scrambled text is not written out beforehand, so the body is read back from the request
    // and then checked field by field.
    const QByteArray body = FServer.LastRequest().Body;
    ExpectRequest("PUT", "/employees/password", body);
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    // QJsonObject::keys returns the keys sorted, so this checks which keys are present, not their
    // order in the body.
    EXPECT_EQ(json.keys(), QStringList({"EmployeeId", "NewPassword"}));
    EXPECT_EQ(json["EmployeeId"].toInt(), 9);
    EXPECT_NE(json["NewPassword"].toString(), "nova senha 1");
    // The password must not travel as plain text, yet THashRandom::Decode must turn it back into
    // the original.
    EXPECT_EQ(THashRandom::Decode(json["NewPassword"].toString()), "nova senha 1");
}

TEST_F(EmployeeController, SelectJobResourceListReadsEveryResourceWithItsLink)
{
    FServer.Answer("GET", "/employees/jobresources/ana-souza",
                   TFakeAnswer::Json(R"([{"Id":12,"Name":"Torno CNC 01","Inactive":false,)"
                                     R"("Picture":"iVBORw0K","MainJobTypeId":2,)"
                                     R"("MainJobTypeName":"Torneamento","Selected":true},)"
                                     R"({"Id":4,"Name":"Solda MIG 01","Inactive":true,)"
                                     R"("Selected":false}])"));

    const auto list = TEmployeeJobResourceController::SelectJobResourceList("ana-souza");

    ExpectRequest("GET", "/employees/jobresources/ana-souza");
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ((*list)[0]->Id(), 12);
    EXPECT_EQ((*list)[0]->Name(), "Torno CNC 01");
    EXPECT_EQ((*list)[0]->Picture(), PngStart);
    EXPECT_EQ((*list)[0]->MainJobTypeId(), 2);
    EXPECT_EQ((*list)[0]->MainJobTypeName(), "Torneamento");
    EXPECT_TRUE((*list)[0]->Selected());
    EXPECT_FALSE((*list)[0]->Inactive());
    EXPECT_EQ((*list)[1]->Id(), 4);
    EXPECT_TRUE((*list)[1]->Inactive());
    EXPECT_FALSE((*list)[1]->Selected());
}

TEST_F(EmployeeController, UpdateJobResourceListSendsTheIdsInTheirOrder)
{
    // The ids must be sent in the order given, and an empty list still sends an empty array rather
    // than leaving the field out.
    const std::pair<QList<int>, QByteArray> cases[] = {
        {{3, 8, 5}, R"({"JobResourceIds":[3,8,5]})"},
        {{}, R"({"JobResourceIds":[]})"}, // nothing ticked unlinks everything
    };
    TFakeAnswer noContent;
    noContent.Status = 204;
    FServer.Answer("PUT", "/employees/jobresources/ana-souza", noContent);
    for (const auto& [ids, body] : cases) {
        TEmployeeJobResourceUpdateDto update;
        update.SetJobResourceIds(ids);
        TEmployeeJobResourceController::UpdateJobResourceList("ana-souza", update);
        ExpectRequest("PUT", "/employees/jobresources/ana-souza", body);
        // Sending must leave the caller's DTO with the same ids.
        EXPECT_EQ(update.JobResourceIds(), ids); // still the caller's, as it was
    }
}

TEST_F(EmployeeController, EveryOperationPassesOnTheServersErrorBody)
{
    // One operation with its expected method, path and error status; Call triggers the request.
    struct TCase
    {
        const char* Method;
        const char* Path;
        std::function<void()> Call;
        int Status;
    };
    const TCase cases[] = {
        {"GET", "/employees/me", [] { TEmployeeController::GetUserEmployee(); }, 401},
        {"PUT", "/employees/password", [] { TEmployeeController::UpdateEmployeePassword(9, "x"); },
         400},
        {"GET", "/employees/jobresources/ana-souza",
         [] { TEmployeeJobResourceController::SelectJobResourceList("ana-souza"); }, 404},
        {"PUT", "/employees/jobresources/ana-souza",
         [] {
             TEmployeeJobResourceController::UpdateJobResourceList("ana-souza",
                                                                   TEmployeeJobResourceUpdateDto());
         },
         409},
    };
    for (const TCase& c : cases) {
        // Names the path in any failure, since all four cases run in the same test.
        SCOPED_TRACE(c.Path);
        ExpectServerErrorReachesCaller(c.Method, c.Path, c.Call, c.Status);
    }
}

TEST_F(EmployeeController, EmployeeSlugsTravelAsOneSegment)
{
    // The answer is registered under the decoded path, while the raw path shows the space and the
    // slash percent-encoded, so the slug stays one path segment.
    FServer.Answer("GET", "/employees/jobresources/ana souza/2", TFakeAnswer::Json("[]"));

    EXPECT_EQ(TEmployeeJobResourceController::SelectJobResourceList("ana souza/2")->Count(), 0);

    ExpectRequest("GET", "/employees/jobresources/ana souza/2");
    EXPECT_EQ(FServer.LastRequest().RawPath, "/employees/jobresources/ana%20souza%2F2");
}
