/*
 * Exercises TClientDataSet through typed field access with nulls and conversions, blobs, cursor
 * movement, where inserted and indexed rows land, edit, cancel and delete, refusal of misuse,
 * Locate, bookmarks, calculated fields, event order, the change log, DisableControls and nested
 * data sets. GoogleTest builds a fresh fixture per test, so each test starts from the empty, open
 * table made in SetUp. AddRow appends and posts one row, and Ids walks the cursor from First to
 * Eof, which leaves it on the last row. NestedDataSetTest adds a master whose ftDataSet field
 * yields one nested data set, Detail; detail rows are posted while the master row is still
 * pending, and the detail only shows the current master row's rows.
 */
#include "framework/Nx.ClientDataSet.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// A table like the screens' lists: an id, texts, a flag, a date, a picture and a
// calculated display text.
class ClientDataSetTest : public testing::Test
{
protected:
    // Field definitions and the calculation handler are set before CreateDataSet opens the table;
    // MisuseIsRefused changes two definitions and calls CreateDataSet again, so the definitions'
    // positions follow the order of these Add calls.
    void SetUp() override
    {
        Cds.setObjectName("cdsTest");
        auto& defs = Cds.FieldDefs();
        defs.Add("Id", ftInteger);
        defs.Add("Name", ftString, 10);
        defs.Add("Price", ftFloat);
        defs.Add("Active", ftBoolean);
        defs.Add("When", ftDateTime);
        defs.Add("Picture", ftBlob);
        // Twelve characters hold "[B]" (3) plus a five-letter name (5) plus "[/B]" (4) exactly, so
        // for "Carla" the id is cut off, as CalculatedFieldsFollowTheirRow checks.
        defs.Add("DisplayName", ftString, 12).Kind = fkCalculated;
        // Every run bumps Calculations, which lets a test count how often the handler fires for
        // one posted row.
        Cds.SetOnCalcFields([this](TClientDataSet& D) {
            ++Calculations;
            D.FieldByName("DisplayName")
                .SetAsString("[B]" + D.FieldByName("Name").AsString() + "[/B]" +
                             D.FieldByName("Id").AsString());
        });
        Cds.CreateDataSet();
    }

    // With no index the row goes to the end; with one it lands by its key. Either way the cursor
    // stays on the posted row afterwards.
    void AddRow(int AId, const QString& AName)
    {
        Cds.Append();
        Cds.FieldByName("Id").SetAsInteger(AId);
        Cds.FieldByName("Name").SetAsString(AName);
        Cds.Post();
    }

    // Ids of all rows in the data set's order, read by walking the cursor.
    std::vector<int> Ids()
    {
        std::vector<int> ids;
        // Next at the last row sets Eof but keeps the cursor there, so after this loop RecNo
        // equals RecordCount.
        for (Cds.First(); !Cds.Eof(); Cds.Next())
            ids.push_back(Cds.FieldByName("Id").AsInteger());
        return ids;
    }

    TClientDataSet Cds;
    // Tests reset this to zero before counting.
    int Calculations = 0;
};

using Ints = std::vector<int>;

// A posted row with nothing set stores nulls in every stored field; the calculated field is
// skipped because the handler always writes text into it.
TEST_F(ClientDataSetTest, NullsReadAsTypedEmptyValues)
{
    Cds.Append();
    Cds.Post();
    for (int i = 0; i < Cds.FieldCount(); ++i) {
        if (!Cds.Fields(i).Calculated()) {
            EXPECT_TRUE(Cds.Fields(i).IsNull()) << Cds.Fields(i).FieldName().toStdString();
        }
    }
    // A null's Value is an invalid QVariant, while the typed getters return 0, "", 0.0, false,
    // TDateTime(0.0) and empty bytes instead of failing.
    EXPECT_FALSE(Cds.FieldByName("Id").Value().isValid());
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 0);
    EXPECT_EQ(Cds.FieldByName("Name").AsString(), "");
    EXPECT_EQ(Cds.FieldByName("Price").AsFloat(), 0.0);
    EXPECT_FALSE(Cds.FieldByName("Active").AsBoolean());
    EXPECT_EQ(Cds.FieldByName("When").AsDateTime(), TDateTime(0.0));
    EXPECT_TRUE(static_cast<TBlobField&>(Cds.FieldByName("Picture")).AsBytes().isEmpty());

    // Clearing a value makes it null again, and so does an empty text (a blank one
    // for a field that is no text).
    Cds.Edit();
    Cds.FieldByName("Id").SetAsInteger(5);
    Cds.FieldByName("Name").SetAsString("x");
    Cds.FieldByName("Price").SetAsFloat(1.5);
    // A blank text on an integer field clears it to null rather than being refused like "12a"
    // further down.
    Cds.FieldByName("Id").SetAsString(" ");
    Cds.FieldByName("Name").SetAsString("");
    Cds.FieldByName("Price").Clear();
    Cds.Post();
    EXPECT_TRUE(Cds.FieldByName("Id").IsNull());
    EXPECT_TRUE(Cds.FieldByName("Name").IsNull());
    EXPECT_TRUE(Cds.FieldByName("Price").IsNull());
}

TEST_F(ClientDataSetTest, TypedAccessConvertsAndRejectsBadValues)
{
    Cds.Append();
    Cds.FieldByName("Name").SetAsString("abcdefghijklmn"); // cut to the field's size
    // Surrounding spaces are dropped and the text is stored as the integer 42, so Value compares
    // equal to QVariant(42) and AsString reads back "42".
    Cds.FieldByName("Id").SetAsString(" 42 ");
    Cds.FieldByName("Price").SetAsString("2.5");
    Cds.FieldByName("Active").SetAsString("True");
    Cds.FieldByName("When").SetAsDateTime(TDateTime::EncodeDateTime(2024, 3, 9, 14, 5, 7));
    EXPECT_EQ(Cds.FieldByName("Name").AsString(), "abcdefghij");
    EXPECT_EQ(Cds.FieldByName("Id").Value(), QVariant(42));
    EXPECT_EQ(Cds.FieldByName("Id").AsString(), "42");
    EXPECT_EQ(Cds.FieldByName("Price").AsFloat(), 2.5);
    // AsInteger rounds rather than truncates: 2.5 reads as 3.
    EXPECT_EQ(Cds.FieldByName("Price").AsInteger(), 3);
    EXPECT_TRUE(Cds.FieldByName("Active").AsBoolean());
    EXPECT_EQ(Cds.FieldByName("Active").AsString(), "True");
    // Dates read day first with a 24-hour time, so 9 March 2024 14:05:07 gives "09/03/2024
    // 14:05:07".
    EXPECT_EQ(Cds.FieldByName("When").AsString(), "09/03/2024 14:05:07");
    EXPECT_EQ(Cds.FieldByName("When").Value().value<TDateTime>(),
              TDateTime::EncodeDateTime(2024, 3, 9, 14, 5, 7));

    // The same day-first order parses text without a time: "01/02/2023" is 1 February at midnight.
    Cds.FieldByName("When").SetAsString("01/02/2023");
    EXPECT_EQ(Cds.FieldByName("When").AsDateTime(), TDateTime::EncodeDateTime(2023, 2, 1));

    EXPECT_THROW(Cds.FieldByName("Id").SetAsString("12a"), EDataSetException);
    EXPECT_THROW(Cds.FieldByName("Price").SetAsString("x"), EDataSetException);
    EXPECT_THROW(Cds.FieldByName("When").SetAsString("never"), EDataSetException);
    // A date-time is refused by an integer field, and AsDateTime is refused by a text field.
    EXPECT_THROW(Cds.FieldByName("Id").SetAsDateTime(TDateTime(1.5)), EDataSetException);
    EXPECT_THROW(Cds.FieldByName("Name").AsDateTime(), EDataSetException);
    // All five calls above threw, so the 42 set earlier is still there.
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 42) << "a rejected value changes nothing";
}

TEST_F(ClientDataSetTest, BlobsLoadAndSave)
{
    auto& picture = static_cast<TBlobField&>(Cds.FieldByName("Picture"));
    // The explicit length keeps the embedded zero byte, so all 10 bytes are stored.
    const QByteArray png("\x89PNG\r\n\x1a\n\0\x01", 10);
    Cds.Append();
    picture.LoadFromStream(png);
    Cds.Post();
    // The stream starts with other bytes so the check shows SaveToStream replaces its target
    // instead of appending.
    QByteArray stream("old contents");
    picture.SaveToStream(stream);
    EXPECT_EQ(stream, png);
    EXPECT_EQ(picture.BlobSize(), 10);

    Cds.Edit();
    // Loading an empty array makes the blob null, and saving a null blob empties the target
    // stream.
    picture.LoadFromStream(QByteArray());
    Cds.Post();
    EXPECT_TRUE(picture.IsNull());
    picture.SaveToStream(stream);
    EXPECT_TRUE(stream.isEmpty());
}

TEST_F(ClientDataSetTest, CursorWalksBothWays)
{
    // An open, empty table is at both Bof and Eof, with RecNo 0.
    EXPECT_TRUE(Cds.Bof());
    EXPECT_TRUE(Cds.Eof());
    EXPECT_EQ(Cds.RecNo(), 0);
    EXPECT_EQ(Ids(), Ints{});

    for (int id : {1, 2, 3})
        AddRow(id, "r");
    EXPECT_EQ(Cds.RecordCount(), 3);
    EXPECT_EQ(Ids(), (Ints{1, 2, 3}));
    EXPECT_TRUE(Cds.Eof());
    EXPECT_EQ(Cds.RecNo(), 3) << "Next at the end stays on the last row";

    std::vector<int> backwards;
    // Prior on the first row sets Bof and stays there, so the loop ends with RecNo 1.
    for (Cds.Last(); !Cds.Bof(); Cds.Prior())
        backwards.push_back(Cds.FieldByName("Id").AsInteger());
    EXPECT_EQ(backwards, (Ints{3, 2, 1}));
    EXPECT_EQ(Cds.RecNo(), 1);

    // Record numbers start at 1.
    Cds.SetRecNo(2);
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 2);
    EXPECT_FALSE(Cds.Bof());
    EXPECT_FALSE(Cds.Eof());
}

TEST_F(ClientDataSetTest, InsertGoesBeforeTheCurrentRowAndAppendToTheEnd)
{
    AddRow(1, "a");
    AddRow(2, "b");
    Cds.First();
    Cds.Next(); // on 2
    // The pending row sits before row 2 but only counts once posted.
    Cds.Insert();
    EXPECT_EQ(Cds.State(), dsInsert);
    EXPECT_EQ(Cds.RecordCount(), 2) << "a pending row is not counted";
    Cds.FieldByName("Id").SetAsInteger(9);
    Cds.Post();
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 9) << "the cursor stays on the posted row";
    EXPECT_EQ(Cds.RecNo(), 2);
    EXPECT_EQ(Ids(), (Ints{1, 9, 2}));

    // Inserting at the current position each time reverses an unindexed list.
    Cds.EmptyDataSet();
    for (int id : {1, 2, 3}) {
        // The first Insert goes into the empty table; each later one lands before the row just
        // posted, giving 3, 2, 1.
        Cds.Insert();
        Cds.FieldByName("Id").SetAsInteger(id);
        Cds.Post();
    }
    EXPECT_EQ(Ids(), (Ints{3, 2, 1}));
}

TEST_F(ClientDataSetTest, IndexKeepsRowsOrderedAsTheyArePosted)
{
    Cds.SetIndexFieldNames("Id");
    for (int id : {5, 1, 3, 4, 2}) {
        Cds.Insert(); // at the current position, as filling from a list does
        Cds.FieldByName("Id").SetAsInteger(id);
        Cds.FieldByName("Name").SetAsString(QString::number(id));
        Cds.Post();
        EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), id) << "the cursor follows the row";
    }
    EXPECT_EQ(Ids(), (Ints{1, 2, 3, 4, 5}));

    // Changing a key moves the row, and the cursor with it.
    ASSERT_TRUE(Cds.Locate("Id", 2));
    Cds.Edit();
    Cds.FieldByName("Id").SetAsInteger(7);
    Cds.Post();
    // Key 7 is now the largest, so the row moves to the last of five places and the cursor follows
    // it.
    EXPECT_EQ(Cds.RecNo(), 5);
    EXPECT_EQ(Ids(), (Ints{1, 3, 4, 5, 7}));

    // Nulls first; equal keys in the order they were posted.
    AddRow(3, "second 3");
    // Posting a row with nothing set is allowed here because no field is required; its null Id
    // sorts ahead of every key.
    Cds.Append();
    Cds.Post();
    Cds.First();
    EXPECT_TRUE(Cds.FieldByName("Id").IsNull());
    // Of the two rows with Id 3, Locate stops on the one posted first, named "3"; the next row is
    // the later one.
    ASSERT_TRUE(Cds.Locate("Id", 3));
    EXPECT_EQ(Cds.FieldByName("Name").AsString(), "3");
    Cds.Next();
    EXPECT_EQ(Cds.FieldByName("Name").AsString(), "second 3");

    // Switching the index re-sorts and keeps the current row.
    Cds.SetIndexFieldNames("Name;Id");
    EXPECT_EQ(Cds.FieldByName("Name").AsString(), "second 3");
    // An unknown field name throws and leaves the previous index in place.
    EXPECT_THROW(Cds.SetIndexFieldNames("Nope"), EDataSetException);
    EXPECT_EQ(Cds.IndexFieldNames(), "Name;Id");
}

TEST_F(ClientDataSetTest, EditCancelAndDelete)
{
    for (int id : {1, 2, 3})
        AddRow(id, QString::number(id));

    Cds.SetRecNo(2);
    Cds.Edit();
    Cds.FieldByName("Name").SetAsString("changed");
    // OldValue keeps the posted value while the edit buffer holds the change.
    EXPECT_EQ(Cds.FieldByName("Name").OldValue(), QVariant("2"));
    Cds.Cancel();
    EXPECT_EQ(Cds.State(), dsBrowse);
    EXPECT_EQ(Cds.FieldByName("Name").AsString(), "2");

    // The pending row is dropped on Cancel and the cursor returns to row 2, where it was before
    // Insert.
    Cds.Insert();
    Cds.FieldByName("Id").SetAsInteger(9);
    Cds.Cancel();
    EXPECT_EQ(Cds.RecordCount(), 3);
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 2) << "cancelling an insert keeps the cursor";

    // Deleting row 2 of 3 moves the cursor to the row after it; deleting the last row moves it
    // back to the one before.
    Cds.Delete();
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 3) << "the next row takes the place";
    Cds.Delete();
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 1) << "deleting the last row goes back";
    Cds.Delete();
    EXPECT_TRUE(Cds.IsEmpty());
    EXPECT_TRUE(Cds.Eof());
    // Delete on an empty table throws.
    EXPECT_THROW(Cds.Delete(), EDataSetException);

    // Editing an empty table starts a new row.
    Cds.Edit();
    EXPECT_EQ(Cds.State(), dsInsert);
    Cds.FieldByName("Id").SetAsInteger(4);
    Cds.Post();
    EXPECT_EQ(Ids(), Ints{4});
}

TEST_F(ClientDataSetTest, MovingPostsChangesAndDropsUntouchedNewRows)
{
    AddRow(1, "a");
    Cds.Edit();
    Cds.FieldByName("Name").SetAsString("b");
    // Moving with a pending edit posts it first, so the state is dsBrowse and the new name is
    // kept.
    Cds.First();
    EXPECT_EQ(Cds.State(), dsBrowse);
    EXPECT_EQ(Cds.FieldByName("Name").AsString(), "b");

    // An appended row with no field set is discarded when the cursor moves, so the count stays 1.
    Cds.Append();
    Cds.Last();
    EXPECT_EQ(Cds.RecordCount(), 1);
}

TEST_F(ClientDataSetTest, MisuseIsRefused)
{
    // Index 1 is Name and index 2 is Price, following the Add order in SetUp; CreateDataSet
    // rebuilds the fields with these flags.
    Cds.FieldDefs()[1].Required = true;
    Cds.FieldDefs()[2].ReadOnly = true;
    Cds.CreateDataSet();
    EXPECT_THROW(Cds.FieldByName("Nope"), EDataSetException);
    EXPECT_EQ(Cds.FindField("Nope"), nullptr);
    // Field lookup ignores case and surrounding spaces.
    EXPECT_EQ(Cds.FindField(" name "), &Cds.FieldByName("NAME"));

    Cds.Append();
    // A read-only field and a calculated field both refuse a value, even while inserting.
    EXPECT_THROW(Cds.FieldByName("Price").SetAsFloat(1), EDataSetException);
    EXPECT_THROW(Cds.FieldByName("DisplayName").SetAsString("x"), EDataSetException);
    // A refused Post keeps dsInsert, so the missing field can still be filled and the row posted.
    EXPECT_THROW(Cds.Post(), EDataSetException) << "Name is required";
    EXPECT_EQ(Cds.State(), dsInsert);
    Cds.FieldByName("Name").SetAsString("ok");
    Cds.Post();
    // Outside Edit or Insert a field refuses a value and Post throws.
    EXPECT_THROW(Cds.FieldByName("Name").SetAsString("x"), EDataSetException) << "browsing";
    EXPECT_THROW(Cds.Post(), EDataSetException);

    // A read-only data set refuses every change, not only field writes.
    Cds.SetReadOnly(true);
    EXPECT_THROW(Cds.Edit(), EDataSetException);
    EXPECT_THROW(Cds.Append(), EDataSetException);
    EXPECT_THROW(Cds.Delete(), EDataSetException);

    // After Close the row count reads 0, while field access and movement throw.
    Cds.Close();
    EXPECT_FALSE(Cds.Active());
    EXPECT_EQ(Cds.RecordCount(), 0);
    EXPECT_THROW(Cds.FieldByName("Name").AsString(), EDataSetException);
    EXPECT_THROW(Cds.First(), EDataSetException);
}

TEST_F(ClientDataSetTest, LocateByValue)
{
    // Rows 1 to 4 are "Alpha", "beta", "Beta" and a null name; several cases rely on "beta" coming
    // before "Beta".
    AddRow(1, "Alpha");
    AddRow(2, "beta");
    AddRow(3, "Beta");
    AddRow(4, QString());
    struct TCase
    {
        QString Fields;
        QVariant Values;
        TLocateOptions Options;
        int Found; // 0: not found
    } cases[] = {
        {"Name", "Beta", {}, 3},
        {"Name", "BETA", loCaseInsensitive, 2},
        {"Name", "BETA", {}, 0},
        {"Name", "Al", loPartialKey, 1},
        {"Name", "al", loPartialKey, 0},
        {"name", "al", loPartialKey | loCaseInsensitive, 1},
        {"Id", "3", {}, 3},
        {"Id", 9, {}, 0},
        {"Name", QVariant(), {}, 4},
        {"Id;Name", QVariantList{2, "beta"}, {}, 2},
        {"Id;Name", QVariantList{2, "Beta"}, {}, 0},
    };
    for (const auto& c : cases) {
        // Each case starts on row 1, so a failed Locate can be checked for leaving the cursor
        // there.
        Cds.SetRecNo(1);
        EXPECT_EQ(Cds.Locate(c.Fields, c.Values, c.Options), c.Found != 0)
            << c.Fields.toStdString() << " " << c.Values.toString().toStdString();
        EXPECT_EQ(Cds.RecNo(), c.Found != 0 ? c.Found : 1) << c.Fields.toStdString();
    }
    // Two field names with a single value throw, because the counts differ.
    EXPECT_THROW(Cds.Locate("Id;Name", 1), EDataSetException);
}

TEST_F(ClientDataSetTest, BookmarksFindTheirRowAgain)
{
    Cds.SetIndexFieldNames("Id");
    for (int id : {1, 2, 3})
        AddRow(id, "r");
    // The bookmark marks the row with Id 2, at RecNo 2 at this point.
    Cds.SetRecNo(2);
    const TBookmark mark = Cds.GetBookmark();
    // Id 0 sorts first and pushes the marked row down to RecNo 3; the bookmark follows the row,
    // not the position.
    AddRow(0, "moves the row down");
    Cds.First();
    EXPECT_TRUE(Cds.BookmarkValid(mark));
    Cds.GotoBookmark(mark);
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 2);
    EXPECT_EQ(Cds.RecNo(), 3);

    // Deleting the marked row invalidates its bookmark, and a default TBookmark is never valid.
    Cds.Delete();
    EXPECT_FALSE(Cds.BookmarkValid(mark));
    EXPECT_THROW(Cds.GotoBookmark(mark), EDataSetException);
    EXPECT_FALSE(Cds.BookmarkValid(TBookmark{}));
}

TEST_F(ClientDataSetTest, CalculatedFieldsFollowTheirRow)
{
    AddRow(1, "Ana");
    AddRow(2, "Bia");
    // The handler already ran for the posted row, where the cursor stays.
    EXPECT_EQ(Cds.FieldByName("DisplayName").AsString(), "[B]Bia[/B]2");
    Cds.First();
    EXPECT_EQ(Cds.FieldByName("DisplayName").AsString(), "[B]Ana[/B]1");

    Cds.Edit();
    Cds.FieldByName("Name").SetAsString("Carla");
    EXPECT_EQ(Cds.FieldByName("DisplayName").AsString(), "[B]Carla[/B]")
        << "read while editing, and cut to the field's size";
    // Cancel restores Name and the calculated text follows it again.
    Cds.Cancel();
    EXPECT_EQ(Cds.FieldByName("DisplayName").AsString(), "[B]Ana[/B]1");
    // TextAt reads a row by its 0-based index without moving the cursor, so row 1 is "Bia"; Index
    // gives the field's column.
    EXPECT_EQ(Cds.TextAt(1, Cds.FieldByName("DisplayName").Index()), "[B]Bia[/B]2");

    // Filling does not calculate once per field set.
    Calculations = 0;
    Cds.Append();
    for (int i = 0; i < 5; ++i)
        Cds.FieldByName("Name").SetAsString(QString::number(i));
    Cds.Post();
    EXPECT_EQ(Calculations, 1);

    // A failing calculation keeps the row pending.
    Cds.SetOnCalcFields([](TClientDataSet&) { throw EDataSetException("boom"); });
    Cds.Edit();
    Cds.FieldByName("Name").SetAsString("x");
    // The exception from the handler reaches Post, and the row stays in dsEdit.
    EXPECT_THROW(Cds.Post(), EDataSetException);
    EXPECT_EQ(Cds.State(), dsEdit);
}

TEST_F(ClientDataSetTest, EventsOfNewAndDeletedRows)
{
    std::vector<QString> calls;
    // Values set in OnNewRecord are defaults, not changes, so Modified stays false until a field
    // is set.
    Cds.SetOnNewRecord([&](TClientDataSet& D) {
        calls.push_back("new");
        D.FieldByName("Active").SetAsBoolean(true);
    });
    Cds.SetAfterInsert([&](TClientDataSet&) { calls.push_back("afterInsert"); });
    Cds.SetAfterPost([&](TClientDataSet&) { calls.push_back("afterPost"); });
    Cds.SetAfterScroll([&](TClientDataSet&) { calls.push_back("scroll"); });
    Cds.SetBeforeDelete([&](TClientDataSet& D) {
        calls.push_back("beforeDelete");
        if (D.FieldByName("Id").AsInteger() == 2)
            throw EDataSetException("keep it");
    });
    Cds.SetAfterDelete([&](TClientDataSet&) { calls.push_back("afterDelete"); });

    Cds.Append();
    EXPECT_FALSE(Cds.Modified()) << "defaults of a new row are no change";
    EXPECT_TRUE(Cds.FieldByName("Active").AsBoolean());
    Cds.FieldByName("Id").SetAsInteger(2);
    EXPECT_TRUE(Cds.Modified());
    Cds.Post();
    // Append fires OnNewRecord and then AfterInsert; the post then brings AfterScroll before
    // AfterPost.
    EXPECT_EQ(calls, (std::vector<QString>{"new", "afterInsert", "scroll", "afterPost"}));

    calls.clear();
    // BeforeDelete throws for Id 2, so the deletion is cancelled and the row stays.
    EXPECT_THROW(Cds.Delete(), EDataSetException);
    EXPECT_EQ(Cds.RecordCount(), 1);
    // BeforeDelete now reads the edited Id 3 and lets the deletion through; no afterPost appears
    // in the calls.
    Cds.Edit();
    Cds.FieldByName("Id").SetAsInteger(3);
    Cds.Delete();
    EXPECT_TRUE(Cds.IsEmpty());
    EXPECT_EQ(calls,
              (std::vector<QString>{"beforeDelete", "beforeDelete", "afterDelete", "scroll"}));
}

TEST_F(ClientDataSetTest, ChangeLogCountsUntilMerged)
{
    AddRow(1, "a");
    AddRow(2, "b");
    // UpdateStatus describes the current row, here the second one appended.
    EXPECT_EQ(Cds.UpdateStatus(), usInserted);
    EXPECT_EQ(Cds.ChangeCount(), 2);
    Cds.MergeChangeLog();
    EXPECT_EQ(Cds.ChangeCount(), 0);
    EXPECT_EQ(Cds.UpdateStatus(), usUnmodified);

    Cds.Edit();
    Cds.FieldByName("Name").SetAsString("c");
    Cds.Post();
    // The edited row is the second one, where the cursor stayed after AddRow.
    EXPECT_EQ(Cds.UpdateStatus(), usModified);
    Cds.Edit();
    Cds.FieldByName("Name").SetAsString("d");
    Cds.Post();
    EXPECT_EQ(Cds.ChangeCount(), 1) << "a row changed twice is one change";
    Cds.First();
    // Deleting the first row adds a change: the modified row plus this deletion make 2.
    Cds.Delete();
    EXPECT_EQ(Cds.ChangeCount(), 2);
    AddRow(3, "e");
    Cds.Delete();
    EXPECT_EQ(Cds.ChangeCount(), 2) << "a row inserted and deleted leaves nothing";

    Cds.MergeChangeLog();
    // With logging off, inserts, edits and deletions add no changes.
    Cds.SetLogChanges(false);
    AddRow(4, "f");
    Cds.Edit();
    Cds.FieldByName("Name").SetAsString("g");
    Cds.Post();
    Cds.Delete();
    EXPECT_EQ(Cds.ChangeCount(), 0);
}

TEST_F(ClientDataSetTest, DisableControlsCountsAndSilencesViews)
{
    int resets = 0;
    int others = 0;
    QObject::connect(&Cds, &TClientDataSet::DataSetChanged, [&] { ++resets; });
    QObject::connect(&Cds, &TClientDataSet::RecordInserted, [&] { ++others; });
    QObject::connect(&Cds, &TClientDataSet::RecordChanged, [&] { ++others; });
    QObject::connect(&Cds, &TClientDataSet::CurrentRowChanged, [&] { ++others; });
    QObject::connect(&Cds, &TClientDataSet::StateChanged, [&] { ++others; });
    int scrolls = 0;
    Cds.SetAfterScroll([&](TClientDataSet&) { ++scrolls; });

    // Disabling counts up, so two calls need two EnableControls before the views hear anything.
    Cds.DisableControls();
    Cds.DisableControls();
    EXPECT_TRUE(Cds.ControlsDisabled());
    for (int id = 0; id < 3000; ++id)
        AddRow(id, "row");
    Cds.First();
    Cds.EnableControls();
    EXPECT_TRUE(Cds.ControlsDisabled());
    EXPECT_EQ(resets + others, 0);
    // AfterScroll still runs: 3000 posted rows give one scroll each, and First adds one, making
    // 3001.
    EXPECT_EQ(scrolls, 3001) << "events still run";
    Cds.EnableControls();
    EXPECT_FALSE(Cds.ControlsDisabled());
    // The last EnableControls sends a single DataSetChanged in place of the signals held back
    // while disabled.
    EXPECT_EQ(resets, 1);
    Cds.EnableControls(); // one too many does no harm
    EXPECT_FALSE(Cds.ControlsDisabled());

    // Nothing happened while disabled: nothing to tell.
    Cds.DisableControls();
    Cds.EnableControls();
    EXPECT_EQ(resets, 1);
}

// A master table whose rows each hold their own nested rows.
class NestedDataSetTest : public testing::Test
{
protected:
    // The Items definition holds the nested fields; CreateDataSet turns it into exactly one nested
    // data set, which Detail points at.
    void SetUp() override
    {
        Master.FieldDefs().Add("Id", ftInteger);
        auto& items = Master.FieldDefs().Add("Items", ftDataSet);
        items.ChildDefs.Add("Code", ftString, 10);
        Master.CreateDataSet();
        ASSERT_EQ(Master.NestedDataSets().size(), 1u);
        Detail = Master.NestedDataSets()[0];
    }

    // Detail rows are posted while the master row is still being inserted, and they belong to that
    // row once the master is posted.
    void AddMaster(int AId, const QStringList& ACodes)
    {
        Master.Append();
        Master.FieldByName("Id").SetAsInteger(AId);
        for (const QString& code : ACodes) {
            Detail->Append();
            Detail->FieldByName("Code").SetAsString(code);
            Detail->Post();
        }
        Master.Post();
    }

    // Walking Detail visits only the rows of the master's current row.
    QStringList Codes()
    {
        QStringList codes;
        for (Detail->First(); !Detail->Eof(); Detail->Next())
            codes << Detail->FieldByName("Code").AsString();
        return codes;
    }

    TClientDataSet Master;
    TClientDataSet* Detail = nullptr;
};

TEST_F(NestedDataSetTest, DetailShowsTheRowsOfTheCurrentMasterRow)
{
    EXPECT_TRUE(Detail->Active());
    EXPECT_EQ(Detail->DataSetField(), &Master.FieldByName("Items"));
    EXPECT_THROW(Detail->Append(), EDataSetException) << "no master row";

    AddMaster(1, {"a", "b"});
    AddMaster(2, {"c"});
    // After AddMaster the master's cursor is on the row with Id 2, so the detail shows only "c".
    EXPECT_EQ(Codes(), QStringList{"c"});
    Master.First();
    EXPECT_EQ(Codes(), (QStringList{"a", "b"}));

    // A pending detail row is posted before the master moves.
    Detail->Append();
    Detail->FieldByName("Code").SetAsString("z");
    Master.Next();
    EXPECT_EQ(Codes(), QStringList{"c"});
    Master.First();
    EXPECT_EQ(Codes(), (QStringList{"a", "b", "z"}));

    // A cancelled master row takes its nested rows along, and so does a deleted one.
    Master.Append();
    Detail->Append();
    Detail->FieldByName("Code").SetAsString("gone");
    Detail->Post();
    Master.Cancel();
    EXPECT_EQ(Master.RecordCount(), 2);
    // Cancel returns the master to the row it was on before Append, which still has its three
    // rows.
    EXPECT_EQ(Codes(), (QStringList{"a", "b", "z"}));
    // Deleting the first master row moves the master to the row with Id 2, and the detail follows.
    Master.Delete();
    EXPECT_EQ(Master.FieldByName("Id").AsInteger(), 2);
    EXPECT_EQ(Codes(), QStringList{"c"});
    Master.Delete();
    EXPECT_TRUE(Detail->IsEmpty());
}

TEST_F(NestedDataSetTest, DetailIsReadableWhileTheMasterSignalsARemoval)
{
    // A screen reading the detail from the master's signals must never touch
    // rows already freed (AddressSanitizer shows it).
    AddMaster(1, {"a", "b"});
    AddMaster(2, {"c"});
    QList<int> seen;
    // Reading the detail's row count inside each signal makes the detail answer while the master
    // is still in the middle of the change.
    const auto read = [&] { seen << Detail->RecordCount(); };
    QObject::connect(&Master, &TClientDataSet::RecordRemoved, read);
    QObject::connect(&Master, &TClientDataSet::DataSetChanged, read);
    QObject::connect(&Master, &TClientDataSet::StateChanged, read);

    Master.Append();
    Detail->Append();
    Detail->FieldByName("Code").SetAsString("x");
    Detail->Post();
    Master.Cancel();
    Master.First();
    Master.Delete();
    Master.EmptyDataSet();
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_TRUE(Detail->IsEmpty());
}

TEST_F(NestedDataSetTest, ChangeLogAndControlsReachNestedRows)
{
    AddMaster(1, {"a", "b"});
    // The master counts its own inserted row plus the detail's two: 1 + 2 = 3.
    EXPECT_EQ(Detail->ChangeCount(), 2);
    EXPECT_EQ(Master.ChangeCount(), 3);
    // Merging on the master also clears the nested change log.
    Master.MergeChangeLog();
    EXPECT_EQ(Master.ChangeCount(), 0);
    EXPECT_EQ(Detail->ChangeCount(), 0);

    int detailResets = 0;
    QObject::connect(Detail, &TClientDataSet::DataSetChanged, [&] { ++detailResets; });
    // Only the detail is silenced; the rows that AddMaster posts into it bring a single reset when
    // it is enabled again.
    Detail->DisableControls();
    AddMaster(2, {"c", "d"});
    EXPECT_EQ(detailResets, 0);
    Detail->EnableControls();
    EXPECT_EQ(detailResets, 1);

    // Closing the master closes its nested data set too.
    Master.Close();
    EXPECT_FALSE(Detail->Active());
}

} // namespace
