/*
 * Tests the lookup controller that a TObjectDataSet runs when a lookup field is assigned.
 * Assigning a key field fetches the matching record from the demo server and fills the result
 * fields. Assigning a result field searches by that property, and when there are several
 * candidates it hands them to a registered search form. The fixture registers TTestSearchForm
 * under a factory that captures the fixture, so every form it makes reads and writes the shared
 * TSearchFormScript. Errors in the lookup definition are raised straight from the assignment.
 * Failures after the search reach the async handler that the base fixture records in FHandled.
 */
#include "LookupFixture.h"
#include "domain/dto/Business.JobResource.Dto.h"
#include "framework/Nx.RttiUtils.h"
#include "ui/components/Nx.Lookup.SearchForm.h"
#include "ui/components/Nx.ObjectDataSet.h"

#include <gtest/gtest.h>

namespace {

// What the test search form is to answer, and what it was shown.
struct TSearchFormScript
{
    int Choose = -1; // the candidate to pick; -1 cancels
    // Counts Execute calls, so a test can tell whether a search needed the form at all.
    int Shown = 0;
    // Refilled on each Execute with the candidates' Title values in the order the list holds them,
    // so it shows only the latest search.
    QStringList Candidates;
    // The data set passed through SetOriginDataSet; it is only pointed to and never owned.
    const TClientDataSet* Origin = nullptr;
    QString ObjectClass;
};

// Answers at once, as the user would: a copy of the chosen candidate, or none.
class TTestSearchForm final : public QObject, public ILookupSearchForm
{
public:
    // Keeps a reference to the script, so the script must outlive the form; the fixture's FForm
    // member does.
    explicit TTestSearchForm(TSearchFormScript& AScript) : FScript(AScript) {}

    ILookupSearchForm& SetOriginDataSet(TClientDataSet& ADataSet) override
    {
        FScript.Origin = &ADataSet;
        return *this;
    }
    ILookupSearchForm& SetLookupInfo(const TLookupInfoItem& ALookupInfo) override
    {
        FScript.ObjectClass = ALookupInfo.ObjectClass;
        return *this;
    }
    ILookupSearchForm& SetObjectList(const TObjectListBase& AObjectList) override
    {
        FList = &AObjectList;
        return *this;
    }
    // SetObjectList must come first, since FList is dereferenced here; Choose must also be below
    // the list's Count.
    std::unique_ptr<QObject> Execute() override
    {
        ++FScript.Shown;
        FScript.Candidates.clear();
        for (int i = 0; i < FList->Count(); ++i)
            FScript.Candidates
                << TRttiUtils::GetPropertyValue(FList->ItemAt(i), "Title").toString();
        if (FScript.Choose < 0)
            return nullptr;
        const QObject* chosen = FList->ItemAt(FScript.Choose);
        // QMetaObject::newInstance needs an invokable constructor on the chosen class; the copy is
        // owned by the caller and is a separate object from the list item.
        std::unique_ptr<QObject> copy(chosen->metaObject()->newInstance());
        TRttiUtils::CopyProperties(chosen, copy.get());
        return copy;
    }

private:
    TSearchFormScript& FScript;
    const TObjectListBase* FList = nullptr;
};

// A screen's row with a downtime reason looked up by Id or by part of its title.
class LookupController : public LookupTest
{
protected:
    // Registration comes after the base SetUp and before the data set is built, so the first
    // lookup already finds the form.
    void SetUp() override
    {
        LookupTest::SetUp();
        // The factory captures this, so each form it makes shares FForm with the test body.
        TLookupSearchForms::Register("TTestSearchForm",
                                     [this] { return std::make_unique<TTestSearchForm>(FForm); });
        auto& defs = Ods.FieldDefs();
        defs.Add("DowntimeId", ftInteger);
        defs.Add("DowntimeTitle", ftString, 100);
        defs.Add("DowntimeDescription", ftString, 200);
        defs.Add("Note", ftString, 100);
        Ods.CreateDataSet();
        // The single lookup: DowntimeId is the key, mapped to Id, and Title and Description come
        // back into the two result fields.
        TLookupInfoItem& downtime = Ods.LookupInfo().Add();
        downtime.ObjectClass = "TJobDowntimeDto";
        downtime.KeyFieldNames.Add("DowntimeId", "Id");
        downtime.ResultFieldNames.Add("DowntimeTitle", "Title");
        downtime.ResultFieldNames.Add("DowntimeDescription", "Description");
        // Lowercase on purpose: the controller still reaches the form registered as
        // "TTestSearchForm", so names are matched without regard to case.
        downtime.SearchFormClassName = "ttestsearchform";
        // The row is left in insert state, so each test can assign fields without calling Edit
        // first.
        Ods.Append();
    }

    void TearDown() override
    {
        // Unregistering before the base teardown keeps later tests from reaching a factory that
        // captures a destroyed fixture.
        TLookupSearchForms::Unregister("TTestSearchForm");
        LookupTest::TearDown();
    }

    TField& Field(const char* AName) { return Ods.FieldByName(AName); }
    QVariant Value(const char* AName) { return Field(AName).Value(); }

    TObjectDataSet Ods;
    TSearchFormScript FForm;
};

} // namespace

// Key 3 resolves in one request to the demo record "Troca de ferramenta", and both result fields
// are filled.
TEST_F(LookupController, KeyFillsTheRow)
{
    Field("DowntimeId").SetAsInteger(3);
    EXPECT_EQ(Value("DowntimeTitle"), "Troca de ferramenta");
    EXPECT_EQ(Value("DowntimeDescription"), "Substituição de ferramenta gasta ou quebrada");
    EXPECT_EQ(FServer.RequestCount(), 1);
    EXPECT_TRUE(FHandled.isEmpty());
}

// Nothing found, an answer of 404 from the server and an erased key all clear
// the lookup's fields; only the erased key goes without a request.
TEST_F(LookupController, NoMatchOrErasedKeyClearsTheFields)
{
    // Three ways a key can end with no record: the server's list has no match, the server answers
    // 404, or the key is erased.
    enum class TNoMatch
    {
        EmptyList,
        NotFound,
        Erased
    };
    // Each pass starts from key 3, so the fields hold values that the case must clear. The 404
    // answer is installed only in the last pass, so the earlier passes still see the demo records.
    for (const TNoMatch noMatch : {TNoMatch::Erased, TNoMatch::EmptyList, TNoMatch::NotFound}) {
        Field("DowntimeId").SetAsInteger(3);
        ASSERT_EQ(Value("DowntimeTitle"), "Troca de ferramenta");
        // Counted after the key-3 lookup, so only the case's own request is measured.
        const qsizetype requests = FServer.RequestCount();
        if (noMatch == TNoMatch::NotFound)
            FServer.Answer("GET", "/dtos/tjobdowntimedto",
                           TFakeAnswer::Error(404, {"EBusinessException", "not found", {}, {}}));
        // An erased key clears the fields locally; the other two cases assign 99, which the demo
        // records do not hold.
        if (noMatch == TNoMatch::Erased)
            Field("DowntimeId").Clear();
        else
            Field("DowntimeId").SetAsInteger(99);
        for (const char* name : {"DowntimeId", "DowntimeTitle", "DowntimeDescription"})
            EXPECT_TRUE(Field(name).IsNull()) << name << " " << int(noMatch);
        // Erased adds 0 requests and the other cases add 1, for example requests + 1 after the
        // 404.
        EXPECT_EQ(FServer.RequestCount(), requests + (noMatch == TNoMatch::Erased ? 0 : 1));
    }
    EXPECT_TRUE(FHandled.isEmpty());
}

// Assigning a field outside the lookup, and running the controller on a posted row, must not start
// a lookup.
TEST_F(LookupController, OtherFieldsAndBrowsingStartNothing)
{
    Field("Note").SetAsString("Troca");
    // A class that cannot be resolved would raise if any lookup ran, so the test also proves
    // nothing started.
    Ods.LookupInfo().GetItem(0).ObjectClass = "TNoSuchDto"; // would fail if it ran
    Ods.Post();
    Ods.LookupController().Execute(Field("DowntimeId"));
    EXPECT_EQ(FServer.RequestCount(), 0);
}

// "falta" matches two titles, given to the form in title order; Choose = 1 picks the second,
// "Falta de material", whose Id 2 then fills the key.
TEST_F(LookupController, SeveralCandidatesGoThroughTheSearchForm)
{
    FForm.Choose = 1;
    Field("DowntimeTitle").SetAsString("falta");
    // The form was shown once, for the title search only.
    EXPECT_EQ(FForm.Shown, 1);
    EXPECT_EQ(FForm.Candidates, QStringList({"Falta de energia", "Falta de material"}));
    EXPECT_EQ(FForm.Origin, &Ods);
    EXPECT_EQ(FForm.ObjectClass, "TJobDowntimeDto");
    EXPECT_EQ(Value("DowntimeId"), 2);
    EXPECT_EQ(Value("DowntimeTitle"), "Falta de material");

    // One candidate needs no choice.
    Field("DowntimeDescription").SetAsString("ferramenta gasta");
    EXPECT_EQ(FForm.Shown, 1);
    EXPECT_EQ(Value("DowntimeId"), 3);
    EXPECT_EQ(Value("DowntimeTitle"), "Troca de ferramenta");
}

// Cancelling puts back what the field held before the user typed: what a
// lookup last stored, else the value before the edit.
TEST_F(LookupController, CancelledSearchRestoresTheLastValue)
{
    // The key lookup stores "Troca de ferramenta" in the history. The cancelled "falta" search
    // (Choose stays -1) then puts that title back and leaves Id 3.
    Field("DowntimeId").SetAsInteger(3);
    Field("DowntimeTitle").SetAsString("falta");
    EXPECT_EQ(FForm.Shown, 1);
    EXPECT_EQ(Value("DowntimeTitle"), "Troca de ferramenta");
    EXPECT_EQ(Value("DowntimeId"), 3);

    // With lookups off, the assignment is stored as plain data and no search starts.
    Ods.SetLookupEnabled(false);
    Field("DowntimeTitle").SetAsString("Parada anotada");
    Ods.Post(); // back to browsing: the history is emptied
    Ods.SetLookupEnabled(true);
    Ods.Edit();
    // After Post emptied the history, a cancel falls back to the value before this edit, "Parada
    // anotada".
    Field("DowntimeTitle").SetAsString("falta");
    EXPECT_EQ(FForm.Shown, 2);
    EXPECT_EQ(Value("DowntimeTitle"), "Parada anotada");
}

// Each faulty definition raises from the assignment itself, with a message naming the fault, and
// before any request is sent.
TEST_F(LookupController, FaultyDefinitionsFailOnFirstUse)
{
    struct TCase
    {
        const char* ObjectClass;
        const char* KeyField;
        const char* Message;
    } cases[] = {
        {" ", "DowntimeId", "Lookup error: Object class not defined!"},
        {"TNoSuchDto", "DowntimeId", R"(Lookup error: class "TNoSuchDto" not found!)"},
        {"TChangeLogDto", "DowntimeId", R"(Lookup error: class "TChangeLogDto" not found!)"},
        {"TJobDowntimeDto", "NoSuchField", R"(Lookup error: field "NoSuchField" not exists!)"},
    };
    for (const TCase& c : cases) {
        TLookupInfoItem& info = Ods.LookupInfo().GetItem(0);
        info.ObjectClass = c.ObjectClass;
        // Cleared in each pass so that a type resolved in an earlier pass does not stand in for
        // this pass's class name.
        info.ObjectType = nullptr;
        info.KeyFieldNames.Clear();
        info.KeyFieldNames.Add(c.KeyField, "Id");
        // DowntimeId is always added as well, so assigning it still starts a lookup even when the
        // case's key field is "NoSuchField".
        info.KeyFieldNames.Add("DowntimeId", "Id");
        try {
            Field("DowntimeId").SetAsInteger(3);
            ADD_FAILURE() << "nothing raised for " << c.Message;
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), c.Message);
        }
    }
    // Zero requests in total: every case failed before reaching the server.
    EXPECT_EQ(FServer.RequestCount(), 0);
}

// A failing success step reaches the task's handler; the controller is free
// for the next lookup afterwards.
TEST_F(LookupController, FailedSuccessStepLeavesTheControllerReady)
{
    // With two candidates the form is needed, and an unknown form class fails at that later step;
    // the message goes to the handler instead of being thrown.
    Ods.LookupInfo().GetItem(0).SearchFormClassName = "TNoSuchForm";
    Field("DowntimeTitle").SetAsString("falta");
    EXPECT_EQ(FHandled,
              QStringList({R"(Lookup error: search form class "TNoSuchForm" not found!)"}));

    auto& defs = Ods.FieldDefs();
    // An integer field that will receive the string Title, so the conversion of the result fails.
    defs.Add("DowntimeCount", ftInteger);
    // Recreating the data set drops the row, so a fresh Append is needed before the next
    // assignment.
    Ods.CreateDataSet();
    Ods.LookupInfo().GetItem(0).ResultFieldNames.Add("DowntimeCount", "Title");
    Ods.Append();
    Field("DowntimeId").SetAsInteger(3);
    // A second message shows the controller ran another lookup after the first failure.
    ASSERT_EQ(FHandled.size(), 2);
    EXPECT_TRUE(FHandled[1].startsWith(R"(Lookup error: invalid lookup value for field )"
                                       R"("DowntimeCount" with property "Title". Details: )"))
        << FHandled[1].toStdString();
    // Title is mapped before DowntimeCount, so it is already stored when the conversion fails.
    EXPECT_EQ(Value("DowntimeTitle"), "Troca de ferramenta"); // assigned before the failure
}

// A job resource carries its main job type: choosing the resource fills the
// type through the type's own lookup; erasing the type erases the resource.
TEST_F(LookupController, RelatedLookupsFollowTheParentKey)
{
    FServer.Answer("GET", "/dtos/tjobresourcesummarydto",
                   TFakeAnswer::Json(R"([{"Id":3,"Slug":"centro-de-usinagem-01",)"
                                     R"("Name":"Centro de usinagem 01","MainJobTypeId":2}])"));
    // A separate data set with two lookups; the fixture's Ods and its search form take no part.
    TObjectDataSet ods;
    auto& defs = ods.FieldDefs();
    defs.Add("JobTypeId", ftInteger);
    defs.Add("JobTypeName", ftString, 50);
    defs.Add("JobResourceId", ftInteger);
    defs.Add("JobResourceName", ftString, 50);
    ods.CreateDataSet();
    TLookupInfoItem& jobType = ods.LookupInfo().Add();
    jobType.ObjectClass = "TJobTypeDto";
    jobType.KeyFieldNames.Add("JobTypeId", "Id");
    jobType.ResultFieldNames.Add("JobTypeName", "Name");
    TLookupInfoItem& jobResource = ods.LookupInfo().Add();
    jobResource.ObjectClass = "TJobResourceSummaryDto";
    jobResource.KeyFieldNames.Add("JobResourceId", "Id");
    // This relationship ties the resource to JobTypeId, so erasing the type also erases the
    // resource and its name.
    jobResource.RelationshipFieldNames.Add("JobTypeId", "MainJobTypeId");
    jobResource.ResultFieldNames.Add("JobResourceName", "Name");
    ods.Append();

    ods.FieldByName("JobResourceId").SetAsInteger(3);
    EXPECT_EQ(ods.FieldByName("JobResourceName").Value(), "Centro de usinagem 01");
    EXPECT_EQ(ods.FieldByName("JobTypeId").Value(), 2);
    EXPECT_EQ(ods.FieldByName("JobTypeName").Value(), "Fresagem");
    EXPECT_EQ(FServer.LastRequest().Path, "/dtos/tjobtypedto");

    ods.FieldByName("JobTypeId").Clear();
    for (int i = 0; i < ods.FieldCount(); ++i)
        EXPECT_TRUE(ods.Fields(i).IsNull()) << ods.Fields(i).FieldName().toStdString();
    EXPECT_TRUE(FHandled.isEmpty());
}
