/*
 * Tests TObjectDataSet, which loads a DTO and its nested lists into a master data set and nested
 * data sets, and builds the DTO back from the rows. Nested data sets come from ftDataSet field
 * definitions and exist only after CreateDataSet, so each one gets its object class and master
 * field afterwards. The master field is how a nested row gets the Id of its master row. Callbacks
 * report load progress, new-row defaults, modification, field changes and the end of each
 * SetObject, and the tests count them.
 */
#include "domain/dto/Business.JobResource.Dto.h"
#include "framework/Nx.Exception.h"
#include "ui/components/Nx.ObjectDataSet.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A job resource with its shifts and job types; every member has a field, so
// a round trip gives the same JSON back. No picture: it has no field.
const QString Lathe = QStringLiteral(
    R"({"Id":7,"Slug":"torno-cnc-01","Version":3,"Inactive":false,"Name":"Torno CNC 01",)"
    R"("Shifts":[{"Id":11,"Slug":"s11","Version":1,"Inactive":false,"JobResourceId":7,)"
    R"("ShiftId":1,"ShiftTitle":"1º turno","ShiftInactive":false},)"
    R"({"Id":12,"Slug":"s12","Version":1,"Inactive":false,"JobResourceId":7,"ShiftId":2,)"
    R"("ShiftTitle":"2º turno","ShiftInactive":true}],)"
    R"("JobTypes":[{"Id":21,"Slug":"t21","Version":2,"Inactive":false,"JobResourceId":7,)"
    R"("JobTypeId":1,"JobTypeName":"Torneamento","JobTypeInactive":false,"MainType":true},)"
    R"({"Id":22,"Slug":"t22","Version":1,"Inactive":true,"JobResourceId":7,"JobTypeId":3,)"
    R"("JobTypeName":"Soldagem","JobTypeInactive":false,"MainType":false}]})");

// The four fields every DTO here shares; the master and both nested lists get them.
void AddMainFields(TFieldDefs& ADefs)
{
    ADefs.Add("Id", ftInteger);
    ADefs.Add("Slug", ftString, 40);
    ADefs.Add("Version", ftInteger);
    ADefs.Add("Inactive", ftBoolean);
}

class ObjectDataSet : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& defs = Ods.FieldDefs();
        AddMainFields(defs);
        defs.Add("Name", ftString, 50);
        auto& shifts = defs.Add("Shifts", ftDataSet).ChildDefs;
        AddMainFields(shifts);
        shifts.Add("JobResourceId", ftInteger);
        shifts.Add("ShiftId", ftInteger);
        shifts.Add("ShiftTitle", ftString, 30);
        shifts.Add("ShiftInactive", ftBoolean);
        auto& types = defs.Add("JobTypes", ftDataSet).ChildDefs;
        AddMainFields(types);
        types.Add("JobResourceId", ftInteger);
        types.Add("JobTypeId", ftInteger);
        types.Add("JobTypeName", ftString, 30);
        types.Add("JobTypeInactive", ftBoolean);
        types.Add("MainType", ftBoolean);
        // The master's class is set before CreateDataSet; the nested ones are set after, once they
        // exist.
        Ods.SetObjectClass("TJobResourceDto");
        Ods.setObjectName("odsJobResources");
        Ods.CreateDataSet();
        // Leading and trailing spaces and lowercase still resolve the class; the round trip below
        // relies on it.
        Shifts().SetObjectClass(" tjobresourceshiftdto ");
        Shifts().SetMasterField("JobResourceId");
        Types().SetObjectClass("TJobResourceTypeDto");
        Types().SetMasterField("JobResourceId");
    }

    TObjectDataSet& Shifts() { return *Ods.NestedObjectDataSet("Shifts"); }
    TObjectDataSet& Types() { return *Ods.NestedObjectDataSet("JobTypes"); }
    QVariant Value(TClientDataSet& ADataSet, const char* AName)
    {
        return ADataSet.FieldByName(AName).Value();
    }

    TObjectDataSet Ods;
};

} // namespace

// Loaded rows are unchanged data; the object comes back with its lists.
TEST_F(ObjectDataSet, ObjectsRoundTripWithTheirLists)
{
    QList<std::pair<int, int>> progress;
    int modified = 0;
    int afterLoad = 0;
    // Called once per nested row with the list's count and the 1-based position, so the two lists
    // of two give {2,1},{2,2} twice.
    Ods.SetOnSetObjectProgess([&](int ACount, int APosition) {
        progress << std::pair{ACount, APosition};
    });
    Ods.SetOnModifyRecord([&](TClientDataSet&) { ++modified; });
    Ods.SetOnAfterSetObject([&](TClientDataSet&) { ++afterLoad; });
    const auto lathe = TJsonObject::CreateFromString<TJobResourceDto>(Lathe);
    Ods.SetObject(lathe.get());

    EXPECT_EQ(Ods.RecordCount(), 1);
    EXPECT_EQ(Shifts().RecordCount(), 2);
    EXPECT_EQ(Types().RecordCount(), 2);
    EXPECT_EQ(Ods.ChangeCount(), 0);
    EXPECT_EQ(progress, (QList<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 1}, {2, 2}}));
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(afterLoad, 1);
    EXPECT_EQ(Ods.State(), dsBrowse);

    const std::unique_ptr<QObject> rebuilt = Ods.GetObject();
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt.get(), lathe.get());
    // Serialising both objects compares every member, nested lists included.
    EXPECT_EQ(static_cast<TJobResourceDto*>(rebuilt.get())->SaveToString(), lathe->SaveToString());

    // A second object gets its own nested rows.
    auto mill = TJsonObject::CreateFromString<TJobResourceDto>(
        R"({"Id":3,"Name":"Centro de usinagem 01","Shifts":[{"Id":31,"ShiftId":1}]})");
    TObjectList<TJobResourceDto> list;
    list.Add(std::move(mill));
    // SetObjects adds the new row alongside the loaded one and makes it current, so the nested
    // sets show Id 3's single shift and no types.
    Ods.SetObjects(list);
    EXPECT_EQ(Ods.RecordCount(), 2);
    EXPECT_EQ(Value(Ods, "Id"), 3);
    EXPECT_EQ(Shifts().RecordCount(), 1);
    EXPECT_EQ(Types().RecordCount(), 0);
    // Moving to Id 7 brings its two shifts back into the nested set.
    Ods.Last();
    EXPECT_EQ(Value(Ods, "Id"), 7);
    EXPECT_EQ(Shifts().RecordCount(), 2);
}

TEST_F(ObjectDataSet, ObjectsOfAnotherClassLoadNothing)
{
    int afterLoad = 0;
    Ods.SetOnAfterSetObject([&](TClientDataSet&) { ++afterLoad; });
    TJobTypeDto jobType;
    // An object of another class and a null object both load no rows, yet each call still fires
    // the after-set-object callback, and the loading flag is off afterwards.
    Ods.SetObject(&jobType);
    Ods.SetObject(nullptr);
    EXPECT_EQ(Ods.RecordCount(), 0);
    EXPECT_EQ(afterLoad, 2);
    EXPECT_FALSE(Ods.IsSettingObject());
}

// New rows: a fresh Slug, the next Id, the master's Id in the master field.
TEST_F(ObjectDataSet, NewRowsTakeTheirDefaults)
{
    int defined = 0;
    Ods.SetOnDefineNewValues([&](TClientDataSet&) { ++defined; });
    const auto lathe = TJsonObject::CreateFromString<TJobResourceDto>(Lathe);
    Ods.SetObject(lathe.get());
    EXPECT_EQ(defined, 0);

    Ods.Append();
    // The next Id is the highest loaded plus one: 7 gives 8. Slug is a fresh 32-digit hex string,
    // and the defaults callback runs for this insert only, not for the load.
    EXPECT_EQ(Value(Ods, "Id"), 8);
    EXPECT_TRUE(
        QRegularExpression("^[0-9a-f]{32}$").match(Value(Ods, "Slug").toString()).hasMatch());
    EXPECT_EQ(defined, 1);
    Ods.FieldByName("Name").SetAsString("Torno CNC 02");
    Ods.Post();
    Shifts().Append();
    // The shift takes its master's Id, 8, and its own Id counts on from the loaded shifts: 12
    // gives 13.
    EXPECT_EQ(Value(Shifts(), "JobResourceId"), 8);
    EXPECT_EQ(Value(Shifts(), "Id"), 13); // counts on from the loaded shifts
    Shifts().Cancel();

    Ods.EmptyDataSet();
    Ods.Append();
    // On an empty set the increment gives 0; with incrementing turned off, the new row gets 1.
    EXPECT_EQ(Value(Ods, "Id"), 0);
    Ods.Cancel();
    Ods.SetIncrementEnabled(false);
    Ods.Append();
    EXPECT_EQ(Value(Ods, "Id"), 1);
}

TEST_F(ObjectDataSet, MissingMasterFieldFailsTheInsert)
{
    Ods.Append();
    Ods.Post();
    // A master field that the nested set does not hold makes Append raise, yet the nested set is
    // left in insert state.
    Shifts().SetMasterField("NoSuchField");
    try {
        Shifts().Append();
        ADD_FAILURE() << "nothing raised";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), R"(Master field "NoSuchField" not exists on "Shifts".)");
    }
    EXPECT_EQ(Shifts().State(), dsInsert);
}

// A clone is a new record: no Id, Slug or non-clonable field, logged as
// inserted, and the top row waits for the caller.
TEST_F(ObjectDataSet, CloningLoadsANewPendingRecord)
{
    Ods.SetNonClonableFields({"Name"});
    const auto lathe = TJsonObject::CreateFromString<TJobResourceDto>(Lathe);
    // The second argument loads the object as a clone: Id, Slug and the non-clonable Name stay
    // null, while Version keeps 3.
    Ods.SetObject(lathe.get(), true);
    EXPECT_EQ(Ods.State(), dsInsert);
    EXPECT_TRUE(Ods.FieldByName("Id").IsNull());
    EXPECT_TRUE(Ods.FieldByName("Slug").IsNull());
    EXPECT_TRUE(Ods.FieldByName("Name").IsNull());
    EXPECT_EQ(Value(Ods, "Version"), 3);
    ASSERT_EQ(Shifts().RecordCount(), 2);
    // Each cloned shift is logged as inserted, with a null Id.
    EXPECT_EQ(Shifts().ChangeCount(), 2);
    EXPECT_TRUE(Shifts().FieldByName("Id").IsNull());
    EXPECT_EQ(Value(Shifts(), "ShiftTitle"), "1º turno");
    Ods.Post();
    // After Post the log holds the master, two shifts and two types: 1 + 2 + 2 = 5.
    EXPECT_EQ(Ods.ChangeCount(), 1 + 2 + 2);
}

// Deleting a master row deletes its nested rows first; deleting a nested row
// puts the master in edit.
TEST_F(ObjectDataSet, DeletesCascadeDownAndEditUp)
{
    int nestedDeleted = 0;
    const auto count = [&](TClientDataSet&) { ++nestedDeleted; };
    Shifts().SetAfterDelete(count);
    Types().SetAfterDelete(count);
    const auto lathe = TJsonObject::CreateFromString<TJobResourceDto>(Lathe);
    Ods.SetObject(lathe.get());

    // Deleting a shift fires its after-delete once and puts the master row into edit.
    Shifts().Delete();
    EXPECT_EQ(nestedDeleted, 1);
    EXPECT_EQ(Ods.State(), dsEdit);
    Ods.Post();

    // The master's delete first removes its remaining shift and two types, so the count reaches 1
    // + 1 + 2 = 4.
    Ods.Delete();
    EXPECT_EQ(nestedDeleted, 1 + 1 + 2);
    EXPECT_EQ(Ods.RecordCount(), 0);
    EXPECT_EQ(Ods.State(), dsBrowse);
}

TEST_F(ObjectDataSet, NoObjectWithoutRowsOrKnownClass)
{
    // No rows gives no object; one posted row does, until the class name is unknown or empty.
    EXPECT_FALSE(Ods.GetObject());
    Ods.Append();
    Ods.Post();
    ASSERT_TRUE(Ods.GetObject());
    Ods.SetObjectClass("TNoSuchDto");
    EXPECT_FALSE(Ods.GetObject());
    Ods.SetObjectClass("");
    EXPECT_FALSE(Ods.GetObject());
}

// Field changes are told after the lookup, but not while loading.
TEST_F(ObjectDataSet, FieldChangesAreToldOutsideLoads)
{
    QStringList changed;
    Ods.SetOnFieldValueChange([&](TField& AField) { changed << AField.FieldName(); });
    const auto lathe = TJsonObject::CreateFromString<TJobResourceDto>(Lathe);
    // Loading fires no field-change callback; one edit of Name later fires it once.
    Ods.SetObject(lathe.get());
    EXPECT_TRUE(changed.isEmpty());
    Ods.Edit();
    Ods.FieldByName("Name").SetAsString("Torno CNC 01A");
    EXPECT_EQ(changed, QStringList{"Name"});
}
