/*
 * Checks how TMainDtoController turns generic record operations into HTTP requests. The resource
 * key is the class name in lower case. List and select calls send query documents as parameters,
 * while navigation and slugs go into the path and objects or change sets into the body.
 * NextRequest makes each check see exactly one new request since the last, so every call under
 * test must send exactly one. QueryDocuments decodes the parameters back so they can be compared
 * with JSON made compact by Normalized. The failure test covers server errors, answers of the
 * wrong shape, and a class that is not a stored record type.
 */
#include "ControllerFixture.h"
#include "domain/controller/Controller.MainDto.h"
#include "domain/dto/Business.JobResource.Dto.h"
#include "domain/dto/Business.Timesheet.Dto.h"
#include "framework/Nx.Json.h"

#include <QJsonDocument>
#include <functional>

namespace {

const QMetaObject* const JobDowntimeClass = &TJobDowntimeDto::staticMetaObject;
const QString JobDowntimes = QStringLiteral("/dtos/tjobdowntimedto");

// The first entry has Id 2, not 1, so the tests can tell which object Select returns.
const QByteArray ThreeReasons =
    R"([{"Id":2,"Slug":"falta-de-material","Version":1,"Inactive":false,)"
    R"("Title":"Falta de material","Description":"Matéria-prima em falta"},)"
    R"({"Id":1,"Slug":"manutencao-corretiva","Title":"Manutenção corretiva"},)"
    R"({"Id":3,"Slug":"troca-de-ferramenta","Title":"Troca de ferramenta"}])";

// The documents of the default options and of an equal criterion on Inactive.
const char* const DefaultOptions = R"({"LoadBlobs":true,"LoadDetails":false})";
const char* const ActiveOnly = R"({"Logic":"IsAnd","Items":[{"Field":"Inactive","Value":"False",)"
                               R"("FieldType":"ftBoolean","Relation":"Equal"}],"Conditions":[]})";

QString Normalized(const QByteArray& AJson)
{
    // Writing the JSON back compactly removes spacing, and QJsonObject keeps its keys sorted, so
    // neither spacing nor key order in a literal changes the comparison.
    return QString::fromUtf8(QJsonDocument::fromJson(AJson).toJson(QJsonDocument::Compact));
}

class MainDtoController : public ControllerTest
{
protected:
    // The one request that arrived since the last check.
    TFakeRequest NextRequest()
    {
        // EXPECT_EQ fails unless exactly one request arrived since the last call; FSeen then moves
        // up to the current count.
        const QList<TFakeRequest> requests = FServer.Requests();
        EXPECT_EQ(requests.size(), FSeen + 1);
        FSeen = requests.size();
        // With no requests at all an empty request is returned, so the caller's checks fail
        // instead of reading past the list.
        return requests.isEmpty() ? TFakeRequest() : requests.last();
    }

    // The query parameters of ARequest in the order sent, each with its
    // document as the server reads it (decoded twice, then Base64).
    static QList<QPair<QString, QString>> QueryDocuments(const TFakeRequest& ARequest)
    {
        QList<QPair<QString, QString>> documents;
        // Params keeps the order of sending, so a comparison also checks the order of the
        // parameters.
        for (const auto& [name, value] : ARequest.Params)
            documents.append({name, QString::fromUtf8(ARequest.QueryDocument(name).toJson(
                                        QJsonDocument::Compact))});
        return documents;
    }
};

// A change set holding one new reason and one log entry marking it as Inserted.
std::unique_ptr<TChangeDto> InsertedReason()
{
    auto reason = std::make_unique<TJobDowntimeDto>();
    reason->SetTitle(QStringLiteral("Falta de energia"));
    auto changes = std::make_unique<TChangeDto>();
    changes->SetChangeObj(std::move(reason));
    TChangeLogDto* log = changes->ChangeLogs()->AddNew();
    log->SetDtoClass(QStringLiteral("TJobDowntimeDto"));
    log->SetDtoChange(TChangeEnum::Inserted);
    return changes;
}

} // namespace

TEST_F(MainDtoController, ResourceKeyIsTheClassNameInLowerCase)
{
    EXPECT_EQ(TMainDtoController::ResourceKey(JobDowntimeClass), "tjobdowntimedto");
    EXPECT_EQ(TMainDtoController::ResourceKey(&TJobResourceDto::staticMetaObject),
              "tjobresourcedto");
}

// The downtime dialog's list: active reasons by title. Each document reaches
// the server encoded twice and decodes back to what was asked.
TEST_F(MainDtoController, SelectAllSendsTheQueryAndReadsEveryObject)
{
    FServer.Answer("GET", JobDowntimes, TFakeAnswer::Json(ThreeReasons));
    const std::shared_ptr<IQuerying> query = TQuerying::New();
    query->GetCondition()->AddEqualCriteria(TModelConsts::InactiveFieldName(), false);
    query->GetSort()->AddItem(QStringLiteral("Title"), TQueryingSortEnum::Asc);
    query->GetPagination()->SetLimit(20).SetOffset(40);

    const auto reasons = TMainDtoController::SelectAll<TJobDowntimeDto>(*query);

    const TFakeRequest request = NextRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Path, JobDowntimes);
    EXPECT_EQ(request.Header("Authorization"), QStringLiteral("Bearer ") + Token);
    // The parameters go out in the order condition, pagination, sort, options.
    EXPECT_EQ(QueryDocuments(request),
              (QList<QPair<QString, QString>>{
                  {"condition", Normalized(ActiveOnly)},
                  {"pagination", Normalized(R"({"Limit":20,"Offset":40})")},
                  {"sort", Normalized(R"({"Items":[{"Field":"Title","Order":"Asc"}]})")},
                  {"options", Normalized(DefaultOptions)}}));
    // %253D is an "=" percent-encoded twice ("=" becomes %3D, then %253D), and options come last.
    EXPECT_TRUE(
        request.Query.endsWith("options=eyJMb2FkQmxvYnMiOnRydWUsIkxvYWREZXRhaWxzIjpmYWxzZX0%253D"));
    // CR LF percent-encoded twice, from the line breaks inside the condition's Base64.
    EXPECT_TRUE(request.Query.contains("%250D%250A")); // the condition's Base64 lines

    ASSERT_EQ(reasons->Count(), 3);
    EXPECT_EQ((*reasons)[0]->Id(), 2);
    EXPECT_EQ((*reasons)[0]->Slug(), "falta-de-material");
    EXPECT_EQ((*reasons)[0]->Title(), "Falta de material");
    EXPECT_EQ((*reasons)[0]->Description(), "Matéria-prima em falta");
    EXPECT_EQ((*reasons)[1]->Title(), "Manutenção corretiva");
    EXPECT_EQ((*reasons)[2]->Id(), 3);
}

// What each form of the list and select operations puts into the query.
TEST_F(MainDtoController, EachSelectFormSendsItsQueryParameters)
{
    FServer.Answer("GET", JobDowntimes, TFakeAnswer::Json("[]"));
    // With blobs turned off no parameter is sent at all, not even options.
    const auto withoutBlobs = [] {
        const std::shared_ptr<IQuerying> query = TQuerying::New();
        query->GetOptions()->SetLoadBlobs(false);
        TMainDtoController::SelectAll(JobDowntimeClass, *query);
    };
    const auto sortedByTitle = [] {
        const std::shared_ptr<IQuerying> query = TQuerying::New();
        query->GetSort()->AddItem(QStringLiteral("Title"), TQueryingSortEnum::Asc);
        TMainDtoController::SelectAll<TJobDowntimeDto>(*query);
    };
    const struct
    {
        const char* Name;
        std::function<void()> Call;
        QList<QPair<QString, QString>> Documents;
    } cases[] = {
        {"untouched query",
         [] { TMainDtoController::SelectAll(JobDowntimeClass, *TQuerying::New()); },
         {{"options", Normalized(DefaultOptions)}}},
        {"no blobs", withoutBlobs, {}},
        {"no query", [] { TMainDtoController::SelectAll(JobDowntimeClass); }, {}},
        {"sorted",
         sortedByTitle,
         {{"sort", Normalized(R"({"Items":[{"Field":"Title","Order":"Asc"}]})")},
          {"options", Normalized(DefaultOptions)}}},
        {"by id",
         [] { EXPECT_EQ(TMainDtoController::Select(JobDowntimeClass, 15), nullptr); },
         {{"condition", Normalized(R"({"Logic":"IsAnd","Items":[{"Field":"Id","Value":"15",)"
                                   R"("FieldType":"ftInteger","Relation":"Equal"}],)"
                                   R"("Conditions":[]})")},
          {"options", Normalized(DefaultOptions)}}},
        {"by slug",
         [] {
             EXPECT_EQ(TMainDtoController::Select(JobDowntimeClass, QStringLiteral("abc")),
                       nullptr);
         },
         {{"condition", Normalized(R"({"Logic":"IsAnd","Items":[{"Field":"Slug",)"
                                   R"("Value":"abc","FieldType":"ftString",)"
                                   R"("Relation":"Equal"}],"Conditions":[]})")},
          {"options", Normalized(DefaultOptions)}}},
    };
    // Each case must send exactly one request, to the same resource, with exactly its own
    // parameters.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        testCase.Call();
        const TFakeRequest request = NextRequest();
        EXPECT_EQ(request.Path, JobDowntimes);
        EXPECT_EQ(QueryDocuments(request), testCase.Documents);
    }
}

TEST_F(MainDtoController, SelectReturnsTheFirstObjectOfTheAnswer)
{
    FServer.Answer("GET", JobDowntimes, TFakeAnswer::Json(ThreeReasons));

    // The answer holds three reasons; only the first, with Id 2, is returned as a new
    // TJobDowntimeDto.
    const std::unique_ptr<TMainDto> reason = TMainDtoController::Select(JobDowntimeClass, 2);

    ASSERT_NE(reason, nullptr);
    ASSERT_STREQ(reason->metaObject()->className(), "TJobDowntimeDto");
    EXPECT_EQ(reason->Id(), 2);
    EXPECT_EQ(static_cast<TJobDowntimeDto*>(reason.get())->Title(), "Falta de material");
}

// Navigation reads one new object of the class; a slug is one path segment.
TEST_F(MainDtoController, NavigationAsksForTheNeighbourOrTheEnd)
{
    const struct
    {
        std::function<std::unique_ptr<TMainDto>()> Call;
        QString Path;
        QByteArray RawPath;
    } cases[] = {
        {[] { return TMainDtoController::SelectFirst(JobDowntimeClass); }, JobDowntimes + "/first",
         "/dtos/tjobdowntimedto/first"},
        {[] { return TMainDtoController::SelectLast(JobDowntimeClass); }, JobDowntimes + "/last",
         "/dtos/tjobdowntimedto/last"},
        {[] { return TMainDtoController::SelectPrior(JobDowntimeClass, "abc"); },
         JobDowntimes + "/abc/prior", "/dtos/tjobdowntimedto/abc/prior"},
        {[] { return TMainDtoController::SelectNext(JobDowntimeClass, "a b/c"); },
         JobDowntimes + "/a b/c/next", "/dtos/tjobdowntimedto/a%20b%2Fc/next"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Path.toStdString());
        // The answer is registered under the decoded path, while the raw path below shows the
        // encoded one.
        FServer.Answer(
            "GET", testCase.Path,
            TFakeAnswer::Json(R"({"Id":7,"Slug":"troca","Title":"Troca de ferramenta"})"));
        const std::unique_ptr<TMainDto> reason = testCase.Call();
        const TFakeRequest request = NextRequest();
        EXPECT_EQ(request.RawPath, testCase.RawPath);
        // Navigation sends no query parameters.
        EXPECT_TRUE(request.Params.isEmpty());
        ASSERT_NE(reason, nullptr);
        ASSERT_STREQ(reason->metaObject()->className(), "TJobDowntimeDto");
        EXPECT_EQ(static_cast<TJobDowntimeDto*>(reason.get())->Title(), "Troca de ferramenta");
    }
}

TEST_F(MainDtoController, InsertSendsTheObjectAndReturnsTheStoredOne)
{
    TJobDowntimeDto reason;
    reason.SetTitle(QStringLiteral("Falta de energia"));
    const QString sent = reason.SaveToString();
    // An object insert goes to the /dtos/obj/ form of the resource and is answered with status
    // 201.
    FServer.Answer("POST", "/dtos/obj/tjobdowntimedto",
                   TFakeAnswer::Json(R"({"Id":10,"Slug":"falta-de-energia","Version":1,)"
                                     R"("Title":"Falta de energia"})",
                                     201));

    const std::unique_ptr<TMainDto> stored = TMainDtoController::Insert(reason);

    // The body is the object's JSON as it was before the call.
    ExpectRequest("POST", "/dtos/obj/tjobdowntimedto", sent.toUtf8());
    ASSERT_NE(stored, nullptr);
    // A new object is returned, and the object that was passed in is left unchanged.
    EXPECT_NE(stored.get(), &reason);
    ASSERT_STREQ(stored->metaObject()->className(), "TJobDowntimeDto");
    EXPECT_EQ(stored->Id(), 10);
    EXPECT_EQ(stored->Slug(), "falta-de-energia");
    EXPECT_EQ(reason.SaveToString(), sent);
}

TEST_F(MainDtoController, ChangeSetsGoToTheRecordTypesResource)
{
    const std::unique_ptr<TChangeDto> changes = InsertedReason();
    const QByteArray body = changes->SaveToString().toUtf8();
    FServer.Answer("POST", JobDowntimes,
                   TFakeAnswer::Json(R"({"Id":10,"Slug":"falta-de-energia"})"));
    FServer.Answer("PUT", JobDowntimes + "/falta-de-energia", TFakeAnswer::Json(""));

    // A change set goes to the resource itself, without /obj, and the stored record comes back as
    // the class that was passed in.
    const std::unique_ptr<TMainDto> stored = TMainDtoController::Insert(JobDowntimeClass, *changes);
    ExpectRequest("POST", JobDowntimes, body);
    ASSERT_STREQ(stored->metaObject()->className(), "TJobDowntimeDto");
    EXPECT_EQ(stored->Id(), 10);

    TMainDtoController::Update(JobDowntimeClass, *changes, QStringLiteral("falta-de-energia"));
    ExpectRequest("PUT", JobDowntimes + "/falta-de-energia", body);
}

TEST_F(MainDtoController, UpdateAndDeleteNameTheRecordBySlug)
{
    TJobDowntimeDto reason;
    reason.SetSlug(QStringLiteral("abc"));
    reason.SetTitle(QStringLiteral("Troca de ferramenta"));
    // An object update uses the /obj path with the slug, while a delete uses the plain resource
    // path.
    FServer.Answer("PUT", "/dtos/obj/tjobdowntimedto/abc", TFakeAnswer::Json(""));
    FServer.Answer("DELETE", JobDowntimes + "/abc", TFakeAnswer::Json(""));

    TMainDtoController::Update(reason, QStringLiteral("abc"));
    ExpectRequest("PUT", "/dtos/obj/tjobdowntimedto/abc", reason.SaveToString().toUtf8());
    TMainDtoController::Delete(JobDowntimeClass, QStringLiteral("abc"));
    ExpectRequest("DELETE", JobDowntimes + "/abc");
}

TEST_F(MainDtoController, FailuresReachTheCaller)
{
    ExpectServerErrorReachesCaller(
        "GET", JobDowntimes + "/abc/next",
        [] { TMainDtoController::SelectNext(JobDowntimeClass, QStringLiteral("abc")); }, 404);
    ExpectServerErrorReachesCaller("DELETE", JobDowntimes + "/abc", [] {
        TMainDtoController::Delete(JobDowntimeClass, QStringLiteral("abc"));
    });

    // An object where a list belongs, and an answer that is no JSON at all.
    FServer.Answer("GET", JobDowntimes, TFakeAnswer::Json(R"({"Id":1})"));
    // An object where a list belongs fails the cast to a list.
    EXPECT_THROW(TMainDtoController::SelectAll(JobDowntimeClass), EInvalidCast);
    FServer.Answer("GET", JobDowntimes, TFakeAnswer::Json(""));
    // An empty answer and an HTML page both fail as JSON before any object is built.
    EXPECT_THROW(TMainDtoController::SelectAll(JobDowntimeClass), EJsonException);
    FServer.Answer("GET", JobDowntimes + "/first", TFakeAnswer::Json("<html>"));
    EXPECT_THROW(TMainDtoController::SelectFirst(JobDowntimeClass), EJsonException);

    // A class that is no stored record type sends nothing.
    FSeen = FServer.RequestCount();
    // A class that is not a stored record type is refused with EInvalidCast before any request is
    // sent.
    EXPECT_THROW(TMainDtoController::SelectFirst(&TTimesheetEmployeeDto::staticMetaObject),
                 EInvalidCast);
    EXPECT_EQ(FServer.RequestCount(), FSeen);
}
