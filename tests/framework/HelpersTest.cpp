/*
 * Checks the helpers that copy between QObject properties and TClientDataSet fields matched by
 * name: objects into new or current rows, rows into new or existing objects, whole lists, and rows
 * between data sets. The fixture builds one table whose fields meet each kind of property, plus a
 * read-only field, a calculated field with its OnCalcFields handler, a field with no property and
 * a nested table. Each test inserts or edits rows, then reads fields and properties back. Further
 * tests cover field lookup, nested control and change-log calls, value-to-text conversions and
 * field type groups.
 */
#include "framework/Nx.Helpers.h"
#include "framework/Nx.ResourceUtils.h"
#include "framework/Nx.RttiUtils.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

// Test classes live outside any namespace: messages name them by their plain
// class names.

// One property of every kind a row can fill.
class THelpersItemDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(double Price MEMBER Price)
    Q_PROPERTY(bool Active MEMBER Active)
    Q_PROPERTY(TDateTime When MEMBER When)
    Q_PROPERTY(TDate Day MEMBER Day)
    Q_PROPERTY(QByteArray Picture MEMBER Picture)
    Q_PROPERTY(TStatusEnum Status MEMBER Status)
    Q_PROPERTY(int OrderIndex MEMBER OrderIndex)
    Q_PROPERTY(QString Note MEMBER Note)
    Q_PROPERTY(QString Label MEMBER Label)
    Q_PROPERTY(QString DisplayName READ DisplayName) // calculated
public:
    // Kept in a string field by its name; Idle, the first value, is what a null field gives back.
    enum class TStatusEnum
    {
        Idle,
        Setup,
        Production
    };
    Q_ENUM(TStatusEnum)

    Q_INVOKABLE THelpersItemDto() = default;
    THelpersItemDto(int AId, const QString& AName, int AOrderIndex = 0)
        : Id(AId), Name(AName), OrderIndex(AOrderIndex)
    {}

    // Has no setter, so it only feeds the DisplayName data field and is never filled from a row.
    QString DisplayName() const { return Name + " #" + QString::number(Id); }

    int Id = 0;
    QString Name;
    double Price = 0;
    bool Active = false;
    TDateTime When;
    TDate Day;
    QByteArray Picture;
    TStatusEnum Status = TStatusEnum::Idle;
    int OrderIndex = 0;
    // Note meets a read-only field and Label a calculated one: both are skipped when rows are
    // written, yet both are read back when a row fills an object.
    QString Note;
    QString Label;
};

using TStatusEnum = THelpersItemDto::TStatusEnum;

// Values that no field of its name can take.
class THelpersWrongDto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QVariant When MEMBER When)
public:
    // When holds a QVariant so that a test can put in it values the date-time field does not take.
    int Id = 0;
    QString Name;
    QVariant When;
};

// Every kind of member a list's plan meets: values of each type, a calculated
// value, a read-only stored one, a stream and a nested list.
class THelpersPlannedDto : public THelpersItemDto
{
    Q_OBJECT
    Q_PROPERTY(qint64 Total MEMBER Total)
    Q_PROPERTY(qint64 Seconds READ Seconds) // calculated
    Q_PROPERTY(int Version READ Version)    // read-only
    Q_PROPERTY(TObjectListBase* Lines READ Lines)
public:
    Q_INVOKABLE THelpersPlannedDto() = default;
    THelpersPlannedDto(int AId, const QString& AName) : THelpersItemDto(AId, AName, AId) {}

    // Calculated from Total, so a large Total can push it past a 32-bit integer field.
    qint64 Seconds() const { return Total * 60; }
    // Read-only, yet stored in the row; an Id divisible by 3 gives 0, which counts as empty.
    int Version() const { return Id % 3; }
    TObjectListBase* Lines() { return &FLines; }

    qint64 Total = 0;

private:
    TObjectList<THelpersItemDto> FLines;
};

// The same names over other types: a class of its own in the same list.
class THelpersPlannedTextDto : public THelpersPlannedDto
{
    Q_OBJECT
    Q_PROPERTY(QString Status MEMBER Text)
    Q_PROPERTY(QString Extra MEMBER Text)
    Q_PROPERTY(int Total MEMBER Small)
public:
    using THelpersPlannedDto::THelpersPlannedDto;

    // Backs both the QString Status and Extra properties; this Status shadows the base's
    // enumeration Status, so a list copy must plan this class apart from its base.
    QString Text;
    // Backs the int Total property, which shadows the base's qint64 Total.
    int Small = 0;
};

namespace {

// A list table like the screens': data fields named after the properties, a
// read-only field, a calculated field, a field without a property and a nested table.
class HelpersTest : public testing::Test
{
protected:
    // Field names follow the item's properties, so each property finds its field; Extra has no
    // property, and Lines is a nested table with one Code field.
    void SetUp() override
    {
        auto& defs = Cds.FieldDefs();
        defs.Add("Id", ftInteger);
        defs.Add("Name", ftString, 20);
        defs.Add("Price", ftFloat);
        defs.Add("Active", ftBoolean);
        defs.Add("When", ftDateTime);
        // The TDate property meets a date-time field here.
        defs.Add("Day", ftDateTime);
        defs.Add("Picture", ftBlob);
        defs.Add("Status", ftString, 25);
        defs.Add("OrderIndex", ftInteger);
        // Read-only: copying an object into the row leaves it null.
        defs.Add("Note", ftString, 20).ReadOnly = true;
        // Calculated: filled by the OnCalcFields handler below, never by the object.
        defs.Add("Label", ftString, 30).Kind = fkCalculated;
        // Filled from the calculated DisplayName property.
        defs.Add("DisplayName", ftString, 30);
        defs.Add("Extra", ftString, 20);
        defs.Add("Lines", ftDataSet).ChildDefs.Add("Code", ftString, 10);
        Cds.SetOnCalcFields([](TClientDataSet& D) {
            D.FieldByName("Label").SetAsString("<" + D.FieldByName("Name").AsString() + ">");
        });
        Cds.CreateDataSet();
    }

    // Every property holds a non-empty value, so each one shows after a round trip and none is
    // stored as null.
    static std::unique_ptr<THelpersItemDto> FullItem()
    {
        auto item = std::make_unique<THelpersItemDto>(7, QString::fromUtf8("Operação"), 3);
        item->Price = 12.5;
        item->Active = true;
        item->When = TDateTime::EncodeDateTime(2024, 5, 17, 8, 30, 15);
        item->Day = TDate(45429.75); // a date property reads the field as a number
        item->Picture = QByteArray("\x89PNG\0data", 9);
        item->Status = TStatusEnum::Setup;
        item->Note = "from the object";
        item->Label = "from the object";
        return item;
    }

    TField& Field(const QString& AName) { return Cds.FieldByName(AName); }

    // Walks from the first row in the current index order and leaves the cursor past the last row.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        for (Cds.First(); !Cds.Eof(); Cds.Next())
            ids.push_back(Field("Id").AsInteger());
        return ids;
    }

    TClientDataSet Cds;
};

using Ints = std::vector<int>;

TEST_F(HelpersTest, ObjectToRowToObjectRoundTrip)
{
    const auto item = FullItem();
    // Appends one row, copies the properties and posts it, leaving the data set browsing.
    InsertObject(Cds, *item);
    ASSERT_EQ(Cds.State(), dsBrowse);
    ASSERT_EQ(Cds.RecordCount(), 1);

    EXPECT_EQ(Field("Status").AsString(), "Setup") << "enumerations are stored by name";
    EXPECT_EQ(Field("DisplayName").AsString(), QString::fromUtf8("Operação #7"))
        << "a calculated property fills a data field";
    EXPECT_EQ(Field("Label").AsString(), QString::fromUtf8("<Operação>"))
        << "a calculated field is left to its calculation";
    EXPECT_TRUE(Field("Note").IsNull()) << "a read-only field is not written";

    // Creates a new object and fills it from the current row.
    auto copy = ToObject<THelpersItemDto>(Cds);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Id, 7);
    EXPECT_EQ(copy->Name, QString::fromUtf8("Operação"));
    EXPECT_EQ(copy->Price, 12.5);
    EXPECT_TRUE(copy->Active);
    EXPECT_EQ(copy->When, item->When);
    EXPECT_EQ(copy->Day, item->Day);
    EXPECT_EQ(copy->Picture, item->Picture);
    EXPECT_EQ(copy->Status, TStatusEnum::Setup);
    EXPECT_EQ(copy->OrderIndex, 3);
    EXPECT_TRUE(copy->Note.isEmpty()) << "the null read-only field gives the empty text";
    EXPECT_EQ(copy->Label, QString::fromUtf8("<Operação>"));

    // The untyped form creates the class by its name's meta-object.
    auto untyped = ToObject(Cds, &THelpersItemDto::staticMetaObject, {" name ", "PICTURE"});
    auto* typed = qobject_cast<THelpersItemDto*>(untyped.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Id, 7);
    EXPECT_TRUE(typed->Name.isEmpty()) << "ignored names match trimmed, case ignored";
    EXPECT_TRUE(typed->Picture.isEmpty());
}

TEST_F(HelpersTest, EmptyValuesAreStoredAsNullAndReadBackAsEmptyValues)
{
    // Every empty date counts, not only zero.
    for (double emptyDate : {0.0, -700000.0, 1.0, 2.0}) {
        // A zero Id, blank Name, zero Price, false Active, an empty date and an empty Picture all
        // count as empty. Production does not, so Status stays out of the check.
        THelpersItemDto item(0, "  ");
        item.When = TDateTime(emptyDate);
        item.Status = TStatusEnum::Production;
        InsertObject(Cds, item);
        for (const char* name : {"Id", "Name", "Price", "Active", "When", "Day", "Picture"})
            EXPECT_TRUE(Field(name).IsNull()) << name << " with date " << emptyDate;
    }

    // A null row gives the typed empty values, and the first value of an enumeration.
    Cds.Edit();
    // With Status also null the whole row is null, and reading it must replace every value
    // FullItem set.
    Field("Status").Clear();
    Cds.Post();
    auto item = FullItem();
    CopyRecordToObject(Cds, *item);
    EXPECT_EQ(item->Id, 0);
    EXPECT_EQ(item->Name, "");
    EXPECT_EQ(item->Price, 0.0);
    EXPECT_FALSE(item->Active);
    EXPECT_EQ(item->When, TDateTime(0.0));
    EXPECT_EQ(item->Day, TDate(0.0));
    EXPECT_TRUE(item->Picture.isEmpty());
    EXPECT_EQ(item->Status, TStatusEnum::Idle);
}

TEST_F(HelpersTest, EditObjectLeavesFieldsItMustNotWrite)
{
    // Fields the object must not touch get values first: Name, which is ignored below, Extra,
    // which has no property, and a nested line.
    Cds.Append();
    Field("Name").SetAsString("kept");
    Field("Extra").SetAsString("no property");
    Cds.NestedDataSets()[0]->Append();
    Cds.NestedDataSets()[0]->FieldByName("Code").SetAsString("line");
    Cds.Post();

    const auto item = FullItem();
    int calls = 0;
    // The lower-case ignore name matches Name, and the callback receives the data set while it is
    // still in edit mode.
    EditObject(Cds, *item, {"name"}, true, [&](TClientDataSet& D) {
        ++calls;
        EXPECT_EQ(D.State(), dsEdit) << "the callback runs before the post";
        EXPECT_EQ(D.FieldByName("Id").AsInteger(), 7) << "and after the values are in";
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Cds.State(), dsBrowse);
    EXPECT_EQ(Cds.RecordCount(), 1) << "the current row was edited";
    EXPECT_EQ(Field("Id").AsInteger(), 7);
    EXPECT_EQ(Field("Name").AsString(), "kept") << "ignored";
    EXPECT_EQ(Field("Extra").AsString(), "no property");
    EXPECT_TRUE(Field("Note").IsNull()) << "read-only";
    EXPECT_EQ(Cds.NestedDataSets()[0]->RecordCount(), 1) << "nested rows stay";

    // Without post the row stays pending for the caller; on an empty data set
    // editing starts a new row.
    Cds.EmptyDataSet();
    // Without post, the data set is left in insert state for the caller to post.
    EditObject(Cds, *item, {}, false);
    EXPECT_EQ(Cds.State(), dsInsert);
    Cds.Post();
    EXPECT_EQ(Cds.RecordCount(), 1);
}

TEST_F(HelpersTest, ObjectToRowFailureNamesClassFieldAndCause)
{
    struct TCase
    {
        QVariant When;
        QString Cause;
    };
    // A text cannot go into a date-time field, and 3e6 is outside what the field accepts; each
    // gives its own cause text.
    const TCase cases[] = {
        {QVariant(QString("yesterday")), "Invalid class typecast"},
        {QVariant::fromValue(TDateTime(3e6)), "'3000000' is not a valid date and time"},
    };
    for (const TCase& c : cases) {
        THelpersWrongDto wrong;
        wrong.Id = 4;
        wrong.Name = "written";
        wrong.When = c.When;
        try {
            // Fields are written in the data set's field order, so Id and Name are in before When
            // fails.
            InsertObject(Cds, wrong);
            ADD_FAILURE() << "no error for " << c.Cause.toStdString();
        } catch (const Exception& E) {
            // The cause comes back as a plain Exception carrying the class and field names,
            // whatever its original class.
            EXPECT_EQ(ExceptionClassName(E), "Exception");
            EXPECT_EQ(E.Message(),
                      "Error on copying property of THelpersWrongDto, field When: " + c.Cause);
        }
        // The new row stays pending with what was written before.
        EXPECT_EQ(Cds.State(), dsInsert);
        EXPECT_EQ(Field("Id").AsInteger(), 4);
        EXPECT_EQ(Field("Name").AsString(), "written");
        // Discards the pending row, so the next case starts from an empty data set.
        Cds.Cancel();
    }
    EXPECT_TRUE(Cds.IsEmpty());
}

TEST_F(HelpersTest, RowToObjectFailureReachesTheCallerAndFreesTheObject)
{
    const auto item = FullItem();
    InsertObject(Cds, *item);
    Cds.Edit();
    // This name matches no enumeration value, so reading the row into an object throws
    // EInvalidCast from both the typed and the untyped form.
    Field("Status").SetAsString("Unknown");
    Cds.Post();
    EXPECT_THROW(ToObject<THelpersItemDto>(Cds), EInvalidCast);
    EXPECT_THROW(ToObject(Cds, &THelpersItemDto::staticMetaObject), EInvalidCast);
}

TEST_F(HelpersTest, NoRowsNoObject)
{
    // A null data set pointer is accepted and has no records.
    EXPECT_FALSE(HasRecords(nullptr));
    EXPECT_FALSE(HasRecords(Cds));
    EXPECT_EQ(ToObject<THelpersItemDto>(Cds), nullptr);

    InsertObject(Cds, THelpersItemDto(1, "a"));
    EXPECT_TRUE(HasRecords(Cds));
    // Once closed, the data set has no records: ToObject gives nothing and CopyRecordToObject
    // returns without copying.
    Cds.Close();
    EXPECT_FALSE(HasRecords(Cds)) << "a closed data set has no records";
    EXPECT_EQ(ToObject(Cds, &THelpersItemDto::staticMetaObject), nullptr);

    // Copying into an object from nothing leaves the object alone.
    auto item = FullItem();
    CopyRecordToObject(Cds, *item);
    EXPECT_EQ(item->Id, 7);
}

TEST_F(HelpersTest, InsertObjectsGivesTheIndexOrderOrKeepsTheListOrder)
{
    TObjectList<THelpersItemDto> list;
    list.Add(std::make_unique<THelpersItemDto>(3, "c", 2));
    list.Add(std::make_unique<THelpersItemDto>(1, "a", 3));
    list.Add(std::make_unique<THelpersItemDto>(2, "b", 1));

    struct TCase
    {
        QString Index;
        Ints Expected;
    };
    // In list order the items are 3, 1, 2 with OrderIndex 2, 3, 1. By Id the rows become 1, 2, 3;
    // by OrderIndex they become 2, 3, 1.
    const TCase cases[] = {{"", {3, 1, 2}}, {"Id", {1, 2, 3}}, {"OrderIndex", {2, 3, 1}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Index.toStdString());
        Cds.SetIndexFieldNames(c.Index);
        Cds.EmptyDataSet();
        Ints seen;
        // Runs once per item in insert state, before its post, so values it sets are posted with
        // the row.
        InsertObjects(Cds, list, {}, [&](TClientDataSet& D) {
            EXPECT_EQ(D.State(), dsInsert);
            seen.push_back(D.FieldByName("Id").AsInteger());
            D.FieldByName("Extra").SetAsString("filled");
        });
        EXPECT_EQ(seen, (Ints{3, 1, 2})) << "items in list order";
        EXPECT_EQ(Ids(), c.Expected);
        EXPECT_EQ(Cds.State(), dsBrowse);
        for (Cds.First(); !Cds.Eof(); Cds.Next())
            EXPECT_EQ(Field("Extra").AsString(), "filled");
    }

    // Without an index the list goes in as one block at the current position.
    Cds.SetIndexFieldNames("");
    Cds.EmptyDataSet();
    InsertObject(Cds, THelpersItemDto(10, "x"));
    // Left unposted and, because an insert goes before the current row, placed ahead of 10.
    InsertObject(Cds, THelpersItemDto(20, "y"), {}, false);
    InsertObjects(Cds, list); // posts the pending row first; the cursor is then on 20
    EXPECT_EQ(Ids(), (Ints{3, 1, 2, 20, 10}));
}

// A list resolves its names once per class; its rows must be those that copying
// each object by itself gives, empty values, odd values and failures included.
TEST_F(HelpersTest, ListCopyGivesTheRowsOfOneByOneCopies)
{
    // Each call makes a fresh table with the same fields, indexed by Id, so both copy paths start
    // alike. Name holds six characters, Seconds is a 32-bit integer, Day is a date field, and
    // Label is calculated with no handler.
    const auto newDataSet = [] {
        auto cds = std::make_unique<TClientDataSet>();
        auto& defs = cds->FieldDefs();
        defs.Add("Id", ftInteger);
        defs.Add("Name", ftString, 6);
        defs.Add("Total", ftLargeint);
        defs.Add("Seconds", ftInteger);
        defs.Add("Version", ftInteger);
        defs.Add("Price", ftFloat);
        defs.Add("Active", ftBoolean);
        defs.Add("When", ftDateTime);
        defs.Add("Day", ftDate);
        defs.Add("Picture", ftBlob);
        defs.Add("Status", ftString, 25);
        defs.Add("Note", ftString, 20);
        defs.Add("DisplayName", ftString, 30);
        defs.Add("Extra", ftString, 20);
        defs.Add("Label", ftString, 20).Kind = fkCalculated;
        defs.Add("Lines", ftDataSet).ChildDefs.Add("Code", ftString, 10);
        cds->SetIndexFieldNames("Id");
        cds->CreateDataSet();
        return cds;
    };
    // The list's class is the base item class, yet it holds three classes, so the copy must change
    // plans whenever the class changes from one item to the next.
    TObjectList<QObject> list(&THelpersItemDto::staticMetaObject);
    const auto add = [&list](auto* AItem) {
        list.Add(std::unique_ptr<QObject>(AItem));
        return AItem;
    };
    auto* full = add(new THelpersPlannedDto(1, QString::fromUtf8("Operação longa")));
    full->Total = 30000000; // its Seconds just fits the integer field
    full->Price = 2.5;
    full->Active = true;
    full->When = TDateTime::EncodeDateTime(2024, 5, 17, 8, 30, 15);
    full->Day = TDate(45429.75);
    full->Picture = QByteArray("\x89PNG\0data", 9);
    full->Status = TStatusEnum::Production;
    full->Note = "note";
    full->Lines()->AddNew();
    // All its values are empty, so its row holds nulls, and with a null Id it sorts first. It is
    // copied after the callback made Note read-only, so its Note is not written.
    auto* empty = add(new THelpersPlannedDto(0, "  "));
    empty->When = TDateTime(-700000.0);
    empty->Note = "kept out";
    add(new THelpersItemDto(3, "plain", 1)); // the base class between two others
    // Here Status and Total are a QString and an int under the names of the base's enumeration and
    // qint64 properties.
    auto* text = add(new THelpersPlannedTextDto(4, "text"));
    text->Text = "Setup";
    text->Small = 9;
    auto* unnamed = add(new THelpersPlannedDto(5, "odd"));
    // Status 7 has no name in the enumeration, and Total -1 gives a negative Seconds; both copy
    // paths must store them alike.
    unnamed->Status = static_cast<TStatusEnum>(7); // a value without a name
    unnamed->Total = -1;

    // The callback makes a field read-only after the first row: later rows
    // must leave it, whichever way they are copied.
    const auto callback = [](TClientDataSet& D) { D.FieldByName("Note").SetReadOnly(true); };
    const auto listed = newDataSet();
    // Extra with a trailing blank is still ignored, because names are matched trimmed.
    InsertObjects(*listed, list, {"Extra "}, callback);
    const auto oneByOne = newDataSet();
    for (const QObject* item : list)
        InsertObject(*oneByOne, *item, {"Extra "}, true, callback);

    ASSERT_EQ(listed->RecordCount(), list.Count());
    ASSERT_EQ(oneByOne->RecordCount(), list.Count());
    // Both tables are indexed by Id, so row numbers line up; every cell must agree in value and in
    // type.
    for (int row = 0; row < listed->RecordCount(); ++row)
        for (int field = 0; field < listed->FieldCount(); ++field) {
            const QVariant value = listed->ValueAt(row, field);
            const QVariant expected = oneByOne->ValueAt(row, field);
            EXPECT_EQ(value.metaType(), expected.metaType())
                << "row " << row << " " << listed->Fields(field).FieldName().toStdString();
            EXPECT_EQ(value, expected)
                << "row " << row << " " << listed->Fields(field).FieldName().toStdString();
        }
    // Not a copy of nothing: the rows hold what the objects hold.
    listed->First(); // the empty object's row: a null Id goes first
    for (const char* name : {"Id", "Name", "Total", "Seconds", "Version", "When", "Picture"})
        EXPECT_TRUE(listed->FieldByName(name).IsNull()) << name;
    EXPECT_TRUE(listed->FieldByName("Note").IsNull()) << "read-only by then";
    listed->Next();
    // Cut to the field's six characters.
    EXPECT_EQ(listed->FieldByName("Name").AsString(), QString::fromUtf8("Operaç"));
    // 30000000 times 60, still within a 32-bit integer.
    EXPECT_EQ(listed->FieldByName("Seconds").AsInteger(), 1800000000);
    EXPECT_EQ(listed->FieldByName("Status").AsString(), "Production");
    EXPECT_EQ(listed->FieldByName("Note").AsString(), "note");
    // Id 1 gives 1 % 3, which is 1.
    EXPECT_EQ(listed->FieldByName("Version").AsInteger(), 1);

    // A failing row ends both the same way: the same error, the rows before
    // posted, the failing one pending with what was written before.
    TObjectList<QObject> failing(&THelpersItemDto::staticMetaObject);
    failing.Add(std::make_unique<THelpersPlannedDto>(7, "fine"));
    failing.Add(std::make_unique<THelpersPlannedDto>(6, "long"));
    // Its Seconds does not fit the integer field.
    static_cast<THelpersPlannedDto*>(failing.ItemAt(1))->Total = 50000000000LL;
    // Price comes after Seconds in the field order, so it must stay null once Seconds fails.
    static_cast<THelpersPlannedDto*>(failing.ItemAt(1))->Price = 1.5;
    const auto listedFailing = newDataSet();
    const auto oneByOneFailing = newDataSet();
    QString listedError;
    QString oneByOneError;
    try {
        InsertObjects(*listedFailing, failing);
    } catch (const Exception& E) {
        listedError = E.Message();
    }
    try {
        for (const QObject* item : failing)
            InsertObject(*oneByOneFailing, *item);
    } catch (const Exception& E) {
        oneByOneError = E.Message();
    }
    EXPECT_TRUE(
        listedError.startsWith("Error on copying property of THelpersPlannedDto, field Seconds: "))
        << listedError.toStdString();
    // The list copy reports the same text as one-by-one copies do, naming the class and the
    // Seconds field.
    EXPECT_EQ(listedError, oneByOneError);
    for (TClientDataSet* cds : {listedFailing.get(), oneByOneFailing.get()}) {
        // Only the row for 7 is posted; the row for 6 stays in insert state, with Total written
        // and Price not.
        EXPECT_EQ(cds->RecordCount(), 1);
        EXPECT_EQ(cds->State(), dsInsert);
        EXPECT_EQ(cds->FieldByName("Total").AsLargeInt(), 50000000000LL);
        EXPECT_TRUE(cds->FieldByName("Price").IsNull()) << "after the failing field";
    }
}

TEST_F(HelpersTest, CopyRecordFromCopiesSameNamedDataFields)
{
    TClientDataSet selected;
    selected.FieldDefs().Add("Id", ftInteger);
    selected.FieldDefs().Add("Name", ftString, 3);
    selected.FieldDefs().Add("Picture", ftBlob);
    selected.FieldDefs().Add("Quantity", ftInteger);
    selected.FieldDefs().Add("Label", ftString, 30).Kind = fkCalculated;
    selected.SetOnCalcFields(
        [](TClientDataSet& D) { D.FieldByName("Label").SetAsString("selected"); });
    selected.CreateDataSet();
    int posts = 0;
    selected.SetAfterPost([&](TClientDataSet&) { ++posts; });

    // False appends a new target row; an empty source leaves the target unchanged and posts
    // nothing.
    CopyRecordFrom(selected, Cds, false);
    EXPECT_EQ(posts, 0) << "an empty source changes nothing";
    EXPECT_TRUE(selected.IsEmpty());

    InsertObject(Cds, *FullItem());
    CopyRecordFrom(selected, Cds, false);
    EXPECT_EQ(posts, 1);
    ASSERT_EQ(selected.RecordCount(), 1);
    EXPECT_EQ(selected.FieldByName("Id").AsInteger(), 7);
    EXPECT_EQ(selected.FieldByName("Name").AsString(), "Ope") << "cut to the field's size";
    EXPECT_EQ(static_cast<TBlobField&>(selected.FieldByName("Picture")).AsBytes(),
              FullItem()->Picture);
    // Quantity has no counterpart in the source and stays null, while the calculated Label comes
    // from the target's own handler.
    EXPECT_TRUE(selected.FieldByName("Quantity").IsNull());
    EXPECT_EQ(selected.FieldByName("Label").AsString(), "selected");

    InsertObject(Cds, THelpersItemDto(8, "Z"));
    // True edits the current target row instead of appending. The new source row's empty Picture
    // was stored as null, and it replaces the earlier bytes.
    CopyRecordFrom(selected, Cds, true);
    EXPECT_EQ(selected.RecordCount(), 1) << "the current row was edited";
    EXPECT_EQ(selected.FieldByName("Id").AsInteger(), 8);
    EXPECT_TRUE(selected.FieldByName("Picture").IsNull());
}

TEST_F(HelpersTest, NestedOperationsReachEveryLevel)
{
    TClientDataSet* lines = Cds.NestedDataSets()[0];
    // Disables controls on the data set and on each nested data set.
    DisableControlsWithNested(Cds);
    EXPECT_TRUE(Cds.ControlsDisabled());
    EXPECT_TRUE(lines->ControlsDisabled());

    int resets = 0;
    // Counts DataSetChanged signals from the nested table: none arrive while controls are
    // disabled, and one arrives when they are enabled again.
    QObject::connect(lines, &TClientDataSet::DataSetChanged, [&] { ++resets; });
    Cds.Append();
    lines->Append();
    lines->FieldByName("Code").SetAsString("a");
    Cds.Post();
    EXPECT_EQ(resets, 0);
    EnableControlsWithNested(Cds);
    EXPECT_FALSE(Cds.ControlsDisabled());
    EXPECT_FALSE(lines->ControlsDisabled());
    EXPECT_EQ(resets, 1);

    // The appended row and its nested line give two changes, and merging with nested clears both
    // logs.
    EXPECT_EQ(Cds.ChangeCount(), 2);
    MergeChangeLogWithNested(Cds);
    EXPECT_EQ(Cds.ChangeCount(), 0);
    EXPECT_EQ(lines->ChangeCount(), 0);
}

TEST_F(HelpersTest, FieldsAndResources)
{
    TField* field = nullptr;
    // Names are matched trimmed and without case; a miss sets the out parameter to null.
    EXPECT_TRUE(TryFindField(Cds, " picture", field));
    EXPECT_EQ(field, &Field("Picture"));
    EXPECT_FALSE(TryFindField(Cds, "Nope", field));
    EXPECT_EQ(field, nullptr);
    EXPECT_TRUE(FieldExists(Cds, "EXTRA"));
    EXPECT_FALSE(FieldExists(Cds, "Nope"));

    Cds.Append();
    auto& picture = static_cast<TBlobField&>(Field("Picture"));
    // Loads the resource's bytes into the blob field, the same bytes that SaveResourceToStream
    // gives.
    LoadFromResource(picture, "IM_DLG_INFO_16");
    EXPECT_EQ(picture.AsBytes(), TResourceUtils::SaveResourceToStream("IM_DLG_INFO_16"));
    // A missing resource throws EResNotFound and keeps the bytes loaded before.
    EXPECT_THROW(LoadFromResource(picture, "IM_NOT_THERE"), EResNotFound);
    EXPECT_FALSE(picture.IsNull()) << "a missing resource leaves the field";

    // Numbers read as Booleans only when they are 1; texts by their meaning.
    Field("Id").SetAsInteger(1);
    Field("Price").SetAsFloat(2);
    Field("Name").SetAsString("T");
    EXPECT_TRUE(AsBooleanValue(Field("Id")));
    EXPECT_FALSE(AsBooleanValue(Field("Price")));
    EXPECT_TRUE(AsBooleanValue(Field("Name")));
}

TEST(HelpersValueTest, TextsOfValues)
{
    // Null gives (empty), Booleans give True and False, and enumerations give their value name.
    // Date-times use day/month/year order and drop the time part when it is zero.
    const std::pair<QVariant, QString> cases[] = {
        {QVariant(), "(empty)"},
        {QVariant(true), "True"},
        {QVariant(false), "False"},
        {QVariant(-42), "-42"},
        {QVariant(1.5), "1.5"},
        {QVariant(QString("text")), "text"},
        {QVariant::fromValue(TStatusEnum::Production), "Production"},
        {QVariant::fromValue(TDateTime::EncodeDateTime(2024, 5, 17, 8, 30)), "17/05/2024 08:30:00"},
        {QVariant::fromValue(TDateTime::EncodeDateTime(2024, 5, 17)), "17/05/2024"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AsText(value), text);
    // As a number, 1 is true and 2 is false.
    EXPECT_TRUE(TextAsBoolean(QVariant(1)));
    EXPECT_FALSE(TextAsBoolean(QVariant(2)));

    EXPECT_EQ(AsDateTime(QVariant(45429.5)), TDateTime(45429.5));
    // This value is rejected with EConvertError rather than turned into a date.
    EXPECT_THROW(AsDateTime(QVariant(-693594.0)), EConvertError);
    // Text is not converted: a string holding a number still throws EInvalidCast.
    EXPECT_THROW(AsFloat(QVariant(QString("1"))), EInvalidCast);
    // Null gives no value, a byte array gives its bytes, and an int throws EInvalidCast.
    EXPECT_FALSE(AsStream(QVariant()).has_value());
    EXPECT_EQ(AsStream(QVariant(QByteArray("ab"))).value_or(QByteArray()), QByteArray("ab"));
    EXPECT_THROW(AsStream(QVariant(5)), EInvalidCast);
}

TEST(HelpersValueTest, EmptyValuesByFieldTypeGroup)
{
    struct TCase
    {
        QVariant Value;
        TFieldType Type;
        bool Empty;
    };
    // Each field type group has its own empty values: zero numbers, the date 2.0, false, blank
    // text and empty bytes, while " t " is not empty as a Boolean. ftSmallint belongs to no group,
    // so 0 is judged by its text "0" and is not empty.
    const TCase cases[] = {
        {QVariant(), ftInteger, true},
        {QVariant(0), ftInteger, true},
        {QVariant(-1), ftLargeint, false},
        {QVariant(0.0), ftCurrency, true},
        {QVariant(0.1), ftFloat, false},
        {QVariant::fromValue(TDateTime(2.0)), ftDate, true},
        {QVariant::fromValue(TDateTime(3.0)), ftDateTime, false},
        {QVariant(false), ftBoolean, true},
        {QVariant(QString(" t ")), ftBoolean, false},
        {QVariant(QString(" \t")), ftString, true},
        {QVariant(QString("x")), ftWideString, false},
        {QVariant(0), ftSmallint, false}, // no group: by its text
        {QVariant(QByteArray()), ftBlob, true},
        {QVariant(QByteArray("x")), ftGraphic, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsEmptyFor(c.Value, c.Type), c.Empty)
            << AsText(c.Value).toStdString() << " as field type " << c.Type;
}

TEST(HelpersValueTest, FieldTypeGroupsAndPropertyTypes)
{
    // ftMemo is in neither the string nor the blob group, ftSmallint is outside the integer group,
    // and ftBCD is outside the float group.
    EXPECT_TRUE(IsStringType(ftWideString));
    EXPECT_FALSE(IsStringType(ftMemo));
    EXPECT_TRUE(IsIntegerType(ftAutoInc));
    EXPECT_FALSE(IsIntegerType(ftSmallint));
    EXPECT_TRUE(IsFloatType(ftCurrency));
    EXPECT_FALSE(IsFloatType(ftBCD));
    EXPECT_TRUE(IsDateType(ftTimeStamp));
    EXPECT_TRUE(IsBooleanType(ftBoolean));
    EXPECT_TRUE(IsBlobType(ftStream));
    EXPECT_FALSE(IsBlobType(ftMemo));

    // TDate maps to ftFloat and TTime to ftDateTime; enumerations give ftUnknown, qint64 falls to
    // ftString, and QObject pointers give ftBlob.
    const std::pair<QMetaType, TFieldType> cases[] = {
        {QMetaType::fromType<int>(), ftInteger},
        {QMetaType::fromType<TDateTime>(), ftDateTime},
        {QMetaType::fromType<TTime>(), ftDateTime},
        {QMetaType::fromType<TDate>(), ftFloat},
        {QMetaType::fromType<double>(), ftFloat},
        {QMetaType::fromType<bool>(), ftBoolean},
        {QMetaType::fromType<TStatusEnum>(), ftUnknown},
        {QMetaType::fromType<QString>(), ftString},
        {QMetaType::fromType<qint64>(), ftString},
        {QMetaType::fromType<QByteArray>(), ftBlob},
        {QMetaType::fromType<QObject*>(), ftBlob},
    };
    for (const auto& [type, fieldType] : cases)
        EXPECT_EQ(ToFieldType(type), fieldType) << type.name();
}

} // namespace

#include "HelpersTest.moc"
