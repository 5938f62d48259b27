#include "framework/Nx.ClientDataSet.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

namespace {

// A key of an integer and a text, either of them possibly null.
struct TKey
{
    QVariant Id;
    QVariant Name;
};

class ClientDataSetIndexTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Cds.FieldDefs().Add("Id", ftInteger);
        Cds.FieldDefs().Add("Name", ftString, 20);
        Cds.FieldDefs().Add("Serial", ftInteger); // the order rows were posted in
        Cds.CreateDataSet();
    }

    void Post(const TKey& AKey)
    {
        Cds.Append();
        Cds.FieldByName("Id").SetValue(AKey.Id);
        Cds.FieldByName("Name").SetValue(AKey.Name);
        Cds.FieldByName("Serial").SetAsInteger(NextSerial++);
        Cds.Post();
    }

    // The serials in the data set's order, read by walking the cursor and checked
    // against what views read by row number.
    std::vector<int> Serials()
    {
        std::vector<int> serials;
        for (Cds.First(); !Cds.Eof(); Cds.Next()) {
            serials.push_back(Cds.FieldByName("Serial").AsInteger());
            EXPECT_EQ(Cds.ValueAt(Cds.RecNo() - 1, 2).toInt(), serials.back());
        }
        return serials;
    }

    TClientDataSet Cds;
    int NextSerial = 0;
};

// Rows land in index order (nulls first, equal keys in posting order) whatever
// order they arrive in.
TEST_F(ClientDataSetIndexTest, RowsArePlacedInIndexOrder)
{
    struct TCase
    {
        const char* Name;
        QString Index;
        std::vector<TKey> Keys;
        std::vector<int> Expected; // serials
    };
    std::vector<TKey> descending;
    std::vector<int> reversed;
    for (int i = 0; i < 300; ++i) {
        descending.push_back({300 - i, {}});
        reversed.insert(reversed.begin(), i);
    }
    const TCase cases[] = {
        {"descending", "Id", descending, reversed},
        {"equal keys keep posting order",
         "Id",
         {{2, {}}, {1, {}}, {2, {}}, {1, {}}, {2, {}}},
         {1, 3, 0, 2, 4}},
        {"nulls first", "Id", {{5, {}}, {{}, {}}, {-3, {}}, {{}, {}}}, {1, 3, 2, 0}},
        {"mixed keys: text, then integer",
         "Name;Id",
         {{2, "b"}, {1, "b"}, {9, "a"}, {3, {}}, {1, "B"}, {2, "b"}},
         {3, 4, 2, 1, 0, 5}},
        {"mixed keys: integer, then text",
         "Id;Name",
         {{2, "b"}, {1, "b"}, {9, "a"}, {{}, "z"}, {1, "a"}, {2, "b"}},
         {3, 4, 1, 0, 5, 2}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Cds.EmptyDataSet();
        NextSerial = 0;
        Cds.SetIndexFieldNames(c.Index);
        for (const TKey& key : c.Keys)
            Post(key);
        EXPECT_EQ(Serials(), c.Expected);

        // Set on a filled table, the index sorts it the same way.
        Cds.SetIndexFieldNames("Serial");
        Cds.SetIndexFieldNames(c.Index);
        EXPECT_EQ(Serials(), c.Expected);
    }
}

// Many inserts, key changes and deletions in random order keep the rows where a
// plain sorted list puts them.
TEST_F(ClientDataSetIndexTest, EditsAndDeletionsKeepTheOrder)
{
    Cds.SetIndexFieldNames("Id");
    std::vector<std::pair<int, int>> model; // (key, serial) in order
    const auto place = [&model](int AKey, int ASerial) {
        const auto at = std::upper_bound(model.begin(), model.end(), AKey,
                                         [](int K, const auto& R) { return K < R.first; });
        const auto position = at - model.begin();
        model.insert(at, {AKey, ASerial});
        return static_cast<int>(position);
    };
    QRandomGenerator random(17);
    for (int step = 0; step < 2000; ++step) {
        const int key = random.bounded(200);
        const int action = model.empty() ? 0 : random.bounded(4);
        if (action <= 1) {
            const int serial = NextSerial;
            Post({key, {}});
            ASSERT_EQ(Cds.RecNo() - 1, place(key, serial)) << "step " << step;
        } else {
            const int row = random.bounded(static_cast<int>(model.size()));
            Cds.SetRecNo(row + 1);
            if (action == 2) {
                Cds.Edit();
                Cds.FieldByName("Id").SetAsInteger(key);
                Cds.Post();
                // A row whose key did not change stays where it is.
                const auto [oldKey, serial] = model[static_cast<size_t>(row)];
                if (key != oldKey) {
                    model.erase(model.begin() + row);
                    ASSERT_EQ(Cds.RecNo() - 1, place(key, serial)) << "step " << step;
                }
            } else {
                Cds.Delete();
                model.erase(model.begin() + row);
            }
        }
    }
    std::vector<int> expected;
    for (const auto& row : model)
        expected.push_back(row.second);
    EXPECT_EQ(Serials(), expected);
}

// Locate finds the first row, in the data set's order, that holds the keys, whether
// the index answers (the located fields lead it) or the rows are scanned.
TEST_F(ClientDataSetIndexTest, LocateWithAndWithoutTheIndex)
{
    const std::vector<TKey> rows = {{3, "c"},  {1, "a"}, {2, "B"}, {2, "b"},
                                    {{}, "n"}, {5, {}},  {2, "b"}};
    struct TCase
    {
        QString Fields;
        QVariant Values;
        TLocateOptions Options;
        std::vector<int> Matching; // serials of the rows that hold the keys
    };
    const TCase cases[] = {
        {"Id", 2, {}, {2, 3, 6}},
        {"Id", "2", {}, {2, 3, 6}},
        {"Id", 1.0, {}, {1}},
        {"Id", 4, {}, {}},
        {"Id", 0, {}, {}},
        {"Id", 9, {}, {}},
        {"Id", QVariant(), {}, {4}},
        {"Id;Name", QVariantList{2, "b"}, {}, {3, 6}},
        {"Id;Name", QVariantList{2, "x"}, {}, {}},
        {"Name;Id", QVariantList{"b", 2}, {}, {3, 6}},
        {"Name", "b", {}, {3, 6}},
        {"Name", "B", loCaseInsensitive, {2, 3, 6}},
        {"Name", "B", loPartialKey, {2}},
        {"Name", "", {}, {}},
        {"Name", QVariant(), {}, {5}},
    };
    for (const QString index : {"", "Id", "Id;Name", "Name;Id", "Serial"}) {
        Cds.EmptyDataSet();
        NextSerial = 0;
        Cds.SetIndexFieldNames(index);
        for (const TKey& key : rows)
            Post(key);
        const std::vector<int> order = Serials();
        for (const TCase& c : cases) {
            SCOPED_TRACE(QStringLiteral("index \"%1\", %2 = %3")
                             .arg(index, c.Fields, c.Values.toString())
                             .toStdString());
            const auto first = std::find_if(order.begin(), order.end(), [&](int ASerial) {
                return std::count(c.Matching.begin(), c.Matching.end(), ASerial) > 0;
            });
            Cds.Last();
            ASSERT_EQ(Cds.Locate(c.Fields, c.Values, c.Options), first != order.end());
            if (first != order.end())
                EXPECT_EQ(Cds.FieldByName("Serial").AsInteger(), *first);
            else
                EXPECT_EQ(Cds.RecNo(), Cds.RecordCount()) << "no move when nothing is found";
        }
    }
}

} // namespace
