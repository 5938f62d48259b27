/*
 * Tests the lookup's plumbing below the controller: how mapping items and lookup info items name
 * themselves, how copies of the collection behave, the values history, and the requests
 * TLookupFieldRequest sends. Its static Query builders turn the lookup info and the assigned field
 * into query criteria. The matching Get methods then send those criteria to the demo server and
 * return one object or a list. The fixture's row holds a key, a result field and a slug, and a
 * blank slug adds no criterion. Each request's condition and sort are checked against compact
 * JSON, as the server reads them.
 */
#include "LookupFixture.h"
#include "domain/dto/Business.JobResource.Dto.h"
#include "framework/Nx.ClientDataSet.h"
#include "ui/components/Nx.Lookup.h"

#include <gtest/gtest.h>

namespace {

const QMetaObject* const Downtimes = &TJobDowntimeDto::staticMetaObject;

// A screen's row that looks up downtime reasons: by Id, by part of the title,
// restricted by the slug.
class LookupRequest : public LookupTest
{
protected:
    void SetUp() override
    {
        LookupTest::SetUp();
        auto& defs = Cds.FieldDefs();
        defs.Add("DowntimeId", ftInteger);
        defs.Add("DowntimeTitle", ftString, 100);
        defs.Add("DowntimeSlug", ftString, 100);
        Cds.CreateDataSet();
        Cds.Append();

        Info.ObjectClass = "TJobDowntimeDto";
        Info.ObjectType = Downtimes;
        Info.KeyFieldNames.Add("DowntimeId", "Id");
        // Slug acts as a relationship, so a non-blank slug restricts both key and result searches.
        Info.RelationshipFieldNames.Add("DowntimeSlug", "Slug");
        Info.ResultFieldNames.Add("DowntimeTitle", "Title");
    }

    TField& Field(const char* AName) { return Cds.FieldByName(AName); }

    // The static_cast assumes every item is a TJobDowntimeDto, which holds because every request
    // here passes Downtimes.
    QStringList Titles(const TObjectList<TMainDto>& AList)
    {
        QStringList titles;
        for (const TMainDto* item : AList)
            titles << static_cast<const TJobDowntimeDto*>(item)->Title();
        return titles;
    }

    TClientDataSet Cds;
    TLookupInfoItem Info;
};

// The condition with only the active-records criterion; it is what a null key produces.
const char* const ActiveOnly = R"({"Logic":"IsAnd","Items":[{"Field":"Inactive","Value":"False",)"
                               R"("FieldType":"ftBoolean","Relation":"Equal"}],"Conditions":[]})";

} // namespace

TEST(LookupInfo, DisplayNames)
{
    // A mapping with either side empty is named "Invalid lookup map", and a blank object class
    // gives "Unknown lookup class".
    EXPECT_EQ((TLookupInfoMappingItem{"JobTypeId", "Id"}).DisplayName(), "JobTypeId - Id");
    EXPECT_EQ((TLookupInfoMappingItem{"", "Id"}).DisplayName(), "Invalid lookup map");
    EXPECT_EQ((TLookupInfoMappingItem{"JobTypeId", ""}).DisplayName(), "Invalid lookup map");
    TLookupInfoItem item;
    item.ObjectClass = "  ";
    EXPECT_EQ(item.DisplayName(), "Unknown lookup class");
    item.ObjectClass = "TJobTypeDto";
    EXPECT_EQ(item.DisplayName(), "TJobTypeDto");
}

TEST(LookupInfo, CopiedCollectionsAreIndependentAndNamesIgnoreCase)
{
    TLookupInfoCollection original;
    original.Add().KeyFieldNames.Add("JobTypeId", "Id");
    // The copy is deep: adding a key to the copy leaves the original with one, and the items are
    // distinct objects.
    TLookupInfoCollection copy = original;
    copy.GetItem(0).KeyFieldNames.Add("Other", "Other");
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(original.GetItem(0).KeyFieldNames.Count(), 1);
    EXPECT_NE(&copy.GetItem(0), &original.GetItem(0));
    // Local field names are trimmed and compared without case, but only whole names match, so
    // "JobType" does not.
    EXPECT_TRUE(original.GetItem(0).KeyFieldNames.HasLocalFieldName(" jobtypeid "));
    EXPECT_FALSE(original.GetItem(0).KeyFieldNames.HasLocalFieldName("JobType"));
}

// Without a stored value a field falls back to its value before the edit.
TEST(LookupValuesHistory, StoredValueElseTheOldOne)
{
    // "Torno" is posted, so it is the field's value before the edit that then sets "Fresa".
    TClientDataSet cds;
    cds.FieldDefs().Add("Title", ftString, 20);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("Title").SetAsString("Torno");
    cds.Post();
    cds.Edit();
    TField& title = cds.FieldByName("Title");
    title.SetAsString("Fresa");

    TLookupValuesHistory history;
    // Nothing is stored yet, so the old value "Torno" is returned.
    EXPECT_EQ(history.GetLastValue(title), "Torno");
    // Stores the current "Fresa", which later edits do not overwrite.
    history.SetLastValue(title);
    title.SetAsString("Solda");
    EXPECT_EQ(history.GetLastValue(title), "Fresa");
    // Reset drops the stored value, so the old value "Torno" comes back again.
    history.Reset();
    EXPECT_EQ(history.GetLastValue(title), "Torno");
}

// Only fields holding a value become criteria; without any, the first active
// record by Id comes back.
TEST_F(LookupRequest, ByKeySendsActiveOnlyTheUsableKeysAndSortsById)
{
    struct TCase
    {
        QVariant Key;
        const char* Condition;
        const char* Title;
    } cases[] = {
        {.Key = 3,
         .Condition = R"({"Logic":"IsAnd","Items":[{"Field":"Inactive","Value":"False",)"
                      R"("FieldType":"ftBoolean","Relation":"Equal"},{"Field":"Id","Value":"3",)"
                      R"("FieldType":"ftInteger","Relation":"Equal"}],"Conditions":[]})",
         .Title = "Troca de ferramenta"},
        {.Key = QVariant(), .Condition = ActiveOnly, .Title = "Manutenção corretiva"},
        {.Key = 8, .Condition = nullptr, .Title = nullptr}, // inactive
    };
    for (const TCase& c : cases) {
        Field("DowntimeId").SetValue(c.Key);
        // Whitespace only counts as blank, so the slug adds no criterion to the expected
        // conditions.
        Field("DowntimeSlug").SetAsString("   "); // blank: no criterion
        const auto query = TLookupFieldRequest::KeyFieldNamesQuery(Info, Field("DowntimeId"));
        const auto found = TLookupFieldRequest::GetObjectByKeyFieldNames(Downtimes, *query);
        EXPECT_EQ(FServer.LastRequest().Path, "/dtos/tjobdowntimedto");
        if (c.Condition) {
            EXPECT_EQ(LastQuery("condition"), Compact(c.Condition));
        }
        EXPECT_EQ(LastQuery("sort"), Compact(R"({"Items":[{"Field":"Id","Order":"Asc"}]})"));
        if (c.Title) {
            ASSERT_TRUE(found);
            EXPECT_EQ(static_cast<TJobDowntimeDto*>(found.get())->Title(), c.Title);
        } else {
            EXPECT_FALSE(found);
        }
    }
}

TEST_F(LookupRequest, ByResultSearchesThePropertyWithinTheRelationship)
{
    struct TCase
    {
        const char* Title;
        const char* Slug;
        QStringList Expected;
    } cases[] = {
        {.Title = " * ",
         .Slug = "",
         .Expected = {"Aguardando inspeção", "Ajuste de programa CNC", "Falta de energia",
                      "Falta de material", "Manutenção corretiva", "Setup não previsto",
                      "Troca de ferramenta"}},
        {.Title = "falta", .Slug = "", .Expected = {"Falta de energia", "Falta de material"}},
        {.Title = "falta", .Slug = "falta-de-material", .Expected = {"Falta de material"}},
        {.Title = "limpeza", .Slug = "", .Expected = {}}, // inactive only
    };
    for (const TCase& c : cases) {
        Field("DowntimeTitle").SetAsString(c.Title);
        Field("DowntimeSlug").SetAsString(c.Slug);
        const auto query = TLookupFieldRequest::ResultFieldNamesQuery(Info, Field("DowntimeTitle"));
        const auto found = TLookupFieldRequest::GetObjectByResultFieldNames(Downtimes, *query);
        EXPECT_EQ(Titles(*found), c.Expected) << c.Title << " " << c.Slug;
        EXPECT_EQ(LastQuery("sort"), Compact(R"({"Items":[{"Field":"Title","Order":"Asc"}]})"));
    }
    // Checked once, after the last case: a Contains criterion on Title, and no Slug criterion,
    // since its slug was empty.
    EXPECT_EQ(LastQuery("condition"),
              Compact(R"({"Logic":"IsAnd","Items":[{"Field":"Inactive","Value":"False",)"
                      R"("FieldType":"ftBoolean","Relation":"Equal"},{"Field":"Title",)"
                      R"("Value":"limpeza","FieldType":"ftString","Relation":"Contains"}],)"
                      R"("Conditions":[]})"));
}

// The screen's hook adds to the standard criteria; its sort replaces the default.
TEST_F(LookupRequest, ScreenHookAddsCriteriaAndItsSortWins)
{
    // The hook sees the query after the standard criteria. Id below 3 keeps two records, and the
    // hook's descending Title sort replaces the default ascending one.
    Info.OnBuildRequestParams = [](IQuerying& AQuerying) {
        AQuerying.GetCondition()->AddLessThanCriteria("Id", 3);
        AQuerying.GetSort()->AddItem("Title", TQueryingSortEnum::Desc);
    };
    Field("DowntimeTitle").SetAsString("*");
    const auto query = TLookupFieldRequest::ResultFieldNamesQuery(Info, Field("DowntimeTitle"));
    const auto found = TLookupFieldRequest::GetObjectByResultFieldNames(Downtimes, *query);
    EXPECT_EQ(Titles(*found), QStringList({"Manutenção corretiva", "Falta de material"}));
    EXPECT_EQ(LastQuery("sort"), Compact(R"({"Items":[{"Field":"Title","Order":"Desc"}]})"));
}
