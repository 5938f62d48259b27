/*
 * Runs the terminal's own controllers against FServer loaded with the demo answers, and checks
 * what the demo data holds and how actions change it. gtest builds a new DemoServer for each test,
 * and its SetUp adds the demo answers each time. Inside a test the order of calls matters, because
 * actions change what later list calls report. StatusOfOperation and IsPicture let the checks read
 * one operation's status or test picture bytes in a single expression. Collect turns a DTO list
 * into a QList of one getter's values, so a whole column can be compared in one expectation.
 */
#include "ControllerFixture.h"
#include "domain/controller/Controller.Auth.h"
#include "domain/controller/Controller.Employee.h"
#include "domain/controller/Controller.MainDto.h"
#include "domain/controller/Controller.Timesheet.h"
#include "domain/dto/Business.Healthcheck.Dto.h"
#include "domain/dto/Business.JobResource.Dto.h"
#include "tests/support/FakeServerDemo.h"

#include <QImage>
#include <functional>
#include <type_traits>

// The development server's demo data, read by the terminal's own controllers:
// what the terminal's three steps and its actions will meet.

namespace {

class DemoServer : public ControllerTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first; only after it are the demo answers added to FServer, so every
        // test here starts with them.
        ControllerTest::SetUp();
        AddDemoAnswers(FServer);
    }

    // Lists the operations for (1, 3) again on each call, so the status comes from the server's
    // current state and not from an earlier read.
    static TTimesheetStatusEnum StatusOfOperation(int AOperationId)
    {
        const auto operations = TTimesheetController::ListProdOrdItemOperations(1, 3);
        for (const auto* operation : *operations)
            if (operation->ProdOrdItemOperationId() == AOperationId)
                return operation->TimesheetStatus();
        // ADD_FAILURE is used rather than an ASSERT because an ASSERT can only return from a void
        // function; the test goes on, with Idle returned.
        ADD_FAILURE() << "operation " << AOperationId << " not listed";
        return TTimesheetStatusEnum::Idle;
    }

    static bool IsPicture(const QByteArray& ABytes)
    {
        // fromData gives a null image for empty bytes or bytes that are not a readable PNG, so an
        // empty picture counts as no picture.
        return !QImage::fromData(ABytes, "PNG").isNull();
    }
};

// One value of every item, in the list's order.
template <typename T, typename TGetter> auto Collect(const TObjectList<T>& AList, TGetter AGetter)
{
    // The element type comes from calling the getter on a const T*; decay_t strips const and
    // reference, so a getter returning const QString& still gives QList<QString>.
    QList<std::decay_t<std::invoke_result_t<TGetter, const T*>>> values;
    for (const T* item : AList)
        values.append(std::invoke(AGetter, item));
    return values;
}

} // namespace

TEST_F(DemoServer, TheThreeStepsShowEveryStatusWithPictures)
{
    using enum TTimesheetEnums::TTimesheetStatusEnum; // the enumeration, not its alias: clang reads
                                                      // no alias here

    const auto employees = TTimesheetController::ListEmployees();
    // The four employees show each of the four statuses once, and only the first manages the
    // timesheet.
    EXPECT_EQ(Collect(*employees, &TTimesheetEmployeeDto::TimesheetStatus),
              QList({Setup, Production, Downtime, Idle}));
    EXPECT_EQ(Collect(*employees, &TTimesheetEmployeeDto::ManagesTimeSheet),
              QList({true, false, false, false}));
    EXPECT_TRUE(IsPicture((*employees)[0]->Avatar()));
    // The last employee has no avatar bytes at all, so the terminal falls back to the empty
    // picture.
    EXPECT_TRUE((*employees)[3]->Avatar().isEmpty()); // shows the empty picture

    const auto jobResources = TTimesheetController::ListJobResources(1);
    EXPECT_EQ(Collect(*jobResources, &TTimesheetJobResourceDto::Id), QList({1, 2, 3, 4, 5}));
    EXPECT_EQ(Collect(*jobResources, &TTimesheetJobResourceDto::TimesheetStatus),
              QList({Setup, Production, Downtime, Idle, Idle}));
    // Only the resource with Id 5 lacks a picture; the resource name is streamed into the message
    // so a failure shows which one.
    for (const auto* jobResource : *jobResources)
        EXPECT_EQ(IsPicture(jobResource->Picture()), jobResource->Id() != 5)
            << jobResource->Name().toStdString(); // one shows the empty picture

    const auto operations = TTimesheetController::ListProdOrdItemOperations(1, 3);
    // The ids have gaps while OrderIndex runs 1 to 6 without any, so the two fields are checked
    // separately.
    EXPECT_EQ(Collect(*operations, &TTimesheetProdOrdItemOperationDto::ProdOrdItemOperationId),
              QList({501, 502, 503, 505, 510, 511}));
    EXPECT_EQ(Collect(*operations, &TTimesheetProdOrdItemOperationDto::OrderIndex),
              QList({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Collect(*operations, &TTimesheetProdOrdItemOperationDto::TimesheetStatus),
              QList({Setup, Idle, Downtime, Production, Idle, Idle}));
    EXPECT_EQ(Collect(*operations, &TTimesheetProdOrdItemOperationDto::IsMainJobType),
              QList({false, true, true, false, false, true}));
    EXPECT_EQ((*operations)[0]->ProdOrdItemQualifiedCode(), "1001/001");
    EXPECT_EQ((*operations)[0]->ProdOrdItemOperationTotalQuantityTimeFormatted(), "01:40:00");
    // Compared through the raw Value, the delivery date must not lie before the moment of the
    // check.
    EXPECT_GE((*operations)[0]->ProdOrdDeliveryDate().Value,
              TDateTime::FromQDateTime(QDateTime::currentDateTime()).Value);

    const auto downtimes = TTimesheetController::ListCurrentOpenedDowntime();
    ASSERT_EQ(downtimes->Count(), 1);
    EXPECT_EQ((*downtimes)[0]->JobDowntimeTitle(), "Falta de material");
    // The elapsed time grows with the clock between setup and this read, so 12 minutes is checked
    // with 5 seconds of slack rather than exactly.
    EXPECT_NEAR((*downtimes)[0]->ElapsedTimeInSeconds(), 12 * 60, 5);
    const auto productives = TTimesheetController::ListCurrentOpenedProductive();
    // Two employees have productive work open, each shown by its shortened name.
    EXPECT_EQ(Collect(*productives, &TTimesheetOpenedProductiveDto::EmployeeShortenedName),
              QList<QString>({"Ana (Aninha)", "Bruno (Bruninho)"}));
}

TEST_F(DemoServer, ActionsChangeTheStatusTheyReport)
{
    using enum TTimesheetEnums::TTimesheetStatusEnum; // the enumeration, not its alias: clang reads
                                                      // no alias here
    constexpr auto Eletronic = TTimesheetOriginEnum::Eletronic;

    // Each step acts on operation 502, and each expectation relies on the step before it: setup,
    // then production, then downtime, then finishing the downtime leaves it Idle.
    TTimesheetSetupController::StartSetup(502, 3, 1, Eletronic);
    EXPECT_EQ(StatusOfOperation(502), Setup);
    TTimesheetProductionController::StartProduction(502, 3, 1, Eletronic);
    EXPECT_EQ(StatusOfOperation(502), Production);
    // The job resource at index 2 of employee 1's list (Id 3, by the order the first test checks)
    // follows the operation into Production.
    EXPECT_EQ((*TTimesheetController::ListJobResources(1))[2]->TimesheetStatus(), Production);
    TTimesheetDowntimeController::StartDowntime(3, 502, 3, 1, Eletronic);
    EXPECT_EQ(StatusOfOperation(502), Downtime);
    TTimesheetDowntimeController::FinishDowntime(502);
    EXPECT_EQ(StatusOfOperation(502), Idle);
    // With the downtime already finished, finishing it again is refused as a request error.
    EXPECT_THROW(TTimesheetDowntimeController::FinishDowntime(502), ERestClientRequestException);
    EXPECT_THROW(TTimesheetSetupController::StartSetup(502, 6, 1, Eletronic),
                 ERestClientRequestException); // an inactive job resource

    // Finishing by this key removes 501 from the list, leaving five operations in the same order.
    TProdOrdItemOperationFinishedController::FinishOperation("op-1001-001-10");
    EXPECT_EQ(Collect(*TTimesheetController::ListProdOrdItemOperations(1, 3),
                      &TTimesheetProdOrdItemOperationDto::ProdOrdItemOperationId),
              QList({502, 503, 505, 510, 511}));
    // The same key cannot be finished twice.
    EXPECT_THROW(TProdOrdItemOperationFinishedController::FinishOperation("op-1001-001-10"),
                 ERestClientRequestException);
    TProdOrdItemOperationFinishedController::ReopenOperation("op-1001-001-10");
    // Operation 501 was in Setup before (see the first test); after finish and reopen it reads
    // Idle.
    EXPECT_EQ(StatusOfOperation(501), Idle); // finishing ended its setup
}

TEST_F(DemoServer, EmployeesAreKnownByTheirTokenAndLinkJobResources)
{
    const std::tuple<QString, bool, bool> users[] = {
        {"demo-ana", true, true}, {"demo-bruno", false, true}, {"demo-elisa", false, false}};
    // Each token is known as a different employee; the manage and execute flags differ between the
    // three, and the third has neither.
    for (const auto& [token, manages, executes] : users) {
        TRestClient::SetAuthToken(token);
        const auto employee = TEmployeeController::GetUserEmployee();
        EXPECT_EQ(employee->ManagesTimeSheet(), manages) << token.toStdString();
        EXPECT_EQ(employee->ExecutesTimeSheet(), executes) << token.toStdString();
    }
    TRestClient::SetAuthToken("unknown");
    // A token the server does not know is refused rather than giving an empty employee.
    EXPECT_THROW(TEmployeeController::GetUserEmployee(), ERestClientRequestException);

    // Employee 4 starts with no linked job resources, yet the selection list by slug offers all
    // six, none ticked and only the last inactive.
    EXPECT_EQ(TTimesheetController::ListJobResources(4)->Count(), 0);
    const auto offered = TEmployeeJobResourceController::SelectJobResourceList("diego-rocha");
    EXPECT_EQ(Collect(*offered, &TEmployeeJobResourceSelectDto::Selected),
              QList({false, false, false, false, false, false}));
    EXPECT_EQ(Collect(*offered, &TEmployeeJobResourceSelectDto::Inactive),
              QList({false, false, false, false, false, true}));

    TEmployeeJobResourceUpdateDto update;
    update.SetJobResourceIds({5, 2});
    // Sending 5 then 2 links both; ListJobResources(4) then returns them in that sent order, while
    // the selection list keeps its own order and ticks its second and fifth entries.
    TEmployeeJobResourceController::UpdateJobResourceList("diego-rocha", update);
    EXPECT_EQ(Collect(*TTimesheetController::ListJobResources(4), &TTimesheetJobResourceDto::Id),
              QList({5, 2}));
    EXPECT_EQ(Collect(*TEmployeeJobResourceController::SelectJobResourceList("diego-rocha"),
                      &TEmployeeJobResourceSelectDto::Selected),
              QList({false, true, false, false, true, false}));
}

// The downtime dialog's query: the active reasons by title.
TEST_F(DemoServer, GenericResourceListsWhatTheQueryAsksFor)
{
    const std::shared_ptr<IQuerying> query = TQuerying::New();
    // The Inactive criterion keeps only active reasons, and the ascending Title sort gives the
    // seven titles in alphabetical order.
    query->GetCondition()->AddEqualCriteria(TModelConsts::InactiveFieldName(), false);
    query->GetSort()->AddItem(QStringLiteral("Title"), TQueryingSortEnum::Asc);
    const auto reasons = TMainDtoController::SelectAll<TJobDowntimeDto>(*query);
    EXPECT_EQ(Collect(*reasons, &TJobDowntimeDto::Title),
              QList<QString>({"Aguardando inspeção", "Ajuste de programa CNC", "Falta de energia",
                              "Falta de material", "Manutenção corretiva", "Setup não previsto",
                              "Troca de ferramenta"}));
    EXPECT_FALSE((*reasons)[0]->Description().isEmpty());

    // Details come only when asked for; pictures unless they are declined.
    const std::shared_ptr<IQuerying> withDetails = TQuerying::New();
    withDetails->GetCondition()->AddEqualCriteria(TModelConsts::IdFieldName(), 3);
    // LoadDetails makes the answer carry JobTypes and Shifts; the plain Select below, without it,
    // gets no job types.
    withDetails->GetOptions()->SetLoadDetails(true);
    const auto machining = TMainDtoController::SelectAll<TJobResourceDto>(*withDetails);
    ASSERT_EQ(machining->Count(), 1);
    const TJobResourceDto* centre = (*machining)[0];
    EXPECT_EQ(centre->Slug(), "centro-de-usinagem-01");
    EXPECT_TRUE(IsPicture(centre->Picture()));
    // Of the two job types, only the first is marked as the main type.
    EXPECT_EQ(Collect(*centre->JobTypes(), &TJobResourceTypeDto::JobTypeName),
              QList<QString>({"Fresagem", "Torneamento"}));
    EXPECT_EQ(Collect(*centre->JobTypes(), &TJobResourceTypeDto::MainType), QList({true, false}));
    EXPECT_EQ(centre->Shifts()->Count(), 2);

    // Select by Id with the default options, so no details are loaded.
    const std::unique_ptr<TMainDto> plain =
        TMainDtoController::Select(&TJobResourceDto::staticMetaObject, 3);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(static_cast<TJobResourceDto*>(plain.get())->JobTypes()->Count(), 0);

    // An inactive reason is no longer accepted for a downtime.
    EXPECT_THROW(
        TTimesheetDowntimeController::StartDowntime(8, 502, 3, 1, TTimesheetOriginEnum::Eletronic),
        ERestClientRequestException);
}

TEST_F(DemoServer, GenericResourceKeepsInsertsUpdatesAndDeletes)
{
    const QMetaObject* reasonClass = &TJobDowntimeDto::staticMetaObject;
    TJobDowntimeDto reason;
    reason.SetTitle(QStringLiteral("Falta de operador"));
    // The stored copy gets the next Id, 10, and a slug made from the title in lower case with
    // hyphens for spaces.
    const std::unique_ptr<TMainDto> stored = TMainDtoController::Insert(reason);
    EXPECT_EQ(stored->Id(), 10);
    EXPECT_EQ(stored->Slug(), "falta-de-operador");
    // Inserting the same title again would give the same slug, which is refused.
    EXPECT_THROW(TMainDtoController::Insert(reason), ERestClientRequestException); // same slug

    EXPECT_EQ(TMainDtoController::SelectLast(reasonClass)->Id(), 10);
    // Navigation works by slug: the new reason comes next after the given slug, Id 1 comes before
    // the other, and asking past the new last record is refused rather than returning nothing.
    EXPECT_EQ(TMainDtoController::SelectNext(reasonClass, "limpeza-do-posto")->Id(), 10);
    EXPECT_EQ(TMainDtoController::SelectPrior(reasonClass, "falta-de-material")->Id(), 1);
    EXPECT_THROW(TMainDtoController::SelectNext(reasonClass, "falta-de-operador"),
                 ERestClientRequestException);

    static_cast<TJobDowntimeDto*>(stored.get())
        ->SetDescription(QStringLiteral("Posto sem operador"));
    // The record is named by its slug; after one update the stored Version reads 2.
    TMainDtoController::Update(*stored, stored->Slug());
    const std::unique_ptr<TMainDto> updated =
        TMainDtoController::Select(reasonClass, QStringLiteral("falta-de-operador"));
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(static_cast<TJobDowntimeDto*>(updated.get())->Description(), "Posto sem operador");
    EXPECT_EQ(updated->Version(), 2);

    // After the delete, Select by slug returns nullptr instead of throwing.
    TMainDtoController::Delete(reasonClass, QStringLiteral("falta-de-operador"));
    EXPECT_EQ(TMainDtoController::Select(reasonClass, QStringLiteral("falta-de-operador")),
              nullptr);
}

TEST_F(DemoServer, TheDemoLoginGivesTheTokenThatKnowsTheEmployee)
{
    // The tenant is matched ignoring surrounding spaces and case, and a user can be named by login
    // name or by e-mail.
    const std::tuple<QString, QString, QString> logins[] = {
        {"demo", "operador", "Aninha"},
        {" DEMO ", "Bruno.Lima@fabora.example", "Bruninho"},
    };
    for (const auto& [tenant, user, nickName] : logins) {
        QString token;
        // Login hands the token back through its last parameter, and that token is then used for
        // the employee request.
        TAuthController::Login(tenant, user, "1234", token);
        TRestClient::SetAuthToken(token);
        EXPECT_EQ(TEmployeeController::GetUserEmployee()->NickName(), nickName);
    }

    const std::tuple<QString, QString, QString> refused[] = {
        {"acme", "operador", "1234"},
        {"demo", "ninguem", "1234"},
        {"demo", "operador", "4321"},
    };
    for (const auto& [tenant, user, password] : refused) {
        // The token starts as "old" to show that a refused login clears it to an empty string.
        QString token = "old";
        try {
            TAuthController::Login(tenant, user, password, token);
            // Reaching this line means the login was accepted, which is itself a failure.
            ADD_FAILURE() << "accepted " << user.toStdString();
        } catch (const ERestClientRequestException& e) {
            // A wrong tenant, user or password all get the same 401 business error with one
            // message, so the answer does not tell which part was wrong.
            EXPECT_EQ(e.RestMessage().HttpStatus(), 401);
            EXPECT_EQ(e.RestMessage().ErrorClass(), "EBusinessException");
            EXPECT_EQ(
                e.RestMessage().Messages(),
                (TRestMessage::TMessages{{"AUTH001", "Empresa, usuário ou senha inválidos."}}));
        }
        EXPECT_EQ(token, "");
    }

    // Recover accepts a known user of the tenant and throws for an unknown one.
    TAuthController::Recover("demo", "operador");
    EXPECT_THROW(TAuthController::Recover("demo", "ninguem"), ERestClientRequestException);
    TAuthController::Logout();
}

TEST_F(DemoServer, TheHealthCheckNamesTheTerminalsProduct)
{
    // A raw request with no controller, reading the health check answer as a THealthcheckDto.
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource("/healthcheck");
    const auto health = TJsonObject::CreateFromString<THealthcheckDto>(request->Get()->Content());
    // The server reports the same product name and version as the terminal's own TAppUtils.
    EXPECT_EQ(health->ProductName(), TAppUtils::ProductName);
    EXPECT_EQ(health->Version(), TAppUtils::VersionNo);
    EXPECT_FALSE(health->OnlineTimespan().isEmpty());
}
