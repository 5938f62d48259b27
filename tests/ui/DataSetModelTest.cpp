/*
 * Tests TDataSetModel, a Qt item model over a TClientDataSet. The tests check that it mirrors the
 * data set's rows, columns and roles, and that it emits row signals matching each posted change.
 * They also check that a batch filled under disabled controls arrives as one reset, and that a
 * bound view's current index follows the data set cursor both ways. The fixture builds a
 * four-field data set indexed on Id, and each test fills it through AddRow before wrapping it in a
 * model. ExpectModelMatchesDataSet then compares every cell and the current row against the data
 * set.
 */
#include "tests/support/TestSupport.h"
#include "ui/platform/Platform.DataSetModel.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class DataSetModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& defs = Cds.FieldDefs();
        // The display label differs from the field name, so the header check in
        // ShowsFieldsWithTheirRoles can tell which of the two the model shows.
        defs.Add("Id", ftInteger).DisplayLabel = "Identificação";
        defs.Add("Name", ftString, 50);
        defs.Add("Selected", ftBoolean);
        defs.Add("Picture", ftBlob);
        // Ordering by Id is what the row positions in the tests rely on: a row posted with Id 15
        // among 10, 20 and 30 lands at row 1.
        Cds.SetIndexFieldNames("Id");
        Cds.CreateDataSet();
    }

    void AddRow(int AId, const QString& AName)
    {
        // Inserts, fills Id and Name, and posts in one go, leaving Selected and Picture null.
        Cds.Insert();
        Cds.FieldByName("Id").SetAsInteger(AId);
        Cds.FieldByName("Name").SetAsString(AName);
        Cds.Post();
    }

    // The model shows exactly what the data set holds, row by row.
    void ExpectModelMatchesDataSet(const TDataSetModel& AModel)
    {
        // ASSERT returns from the helper on a count mismatch, so the cell loop never compares rows
        // or columns one side lacks.
        ASSERT_EQ(AModel.rowCount(), Cds.RecordCount());
        ASSERT_EQ(AModel.columnCount(), Cds.FieldCount());
        for (int row = 0; row < AModel.rowCount(); ++row) {
            // Compares raw EditRole values, and the streamed row and column name the failing cell.
            for (int column = 0; column < AModel.columnCount(); ++column)
                EXPECT_EQ(AModel.data(AModel.index(row, column), Qt::EditRole),
                          Cds.ValueAt(row, column))
                    << row << "," << column;
        }
        EXPECT_EQ(AModel.CurrentRow(), Cds.CurrentRow());
    }

    TClientDataSet Cds;
};

TEST_F(DataSetModelTest, ShowsFieldsWithTheirRoles)
{
    // Id 2 is posted first, but once Id 1 is posted the index puts it at row 1, which is why the
    // row 1 checks expect "2" and "Torno".
    AddRow(2, "Torno");
    Cds.Edit();
    Cds.FieldByName("Selected").SetAsBoolean(true);
    static_cast<TBlobField&>(Cds.FieldByName("Picture")).LoadFromStream("png");
    Cds.Post();
    AddRow(1, "Fresa");
    TDataSetModel model(Cds);
    ExpectModelMatchesDataSet(model);

    // Looked up in lower case, so the checks below rely on the column being found whatever the
    // case; an unknown name gives -1.
    const int selected = model.FieldColumn("selected");
    const int picture = model.FieldColumn("Picture");
    EXPECT_EQ(model.FieldColumn("Nope"), -1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Identificação");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "2");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Torno");
    // Row 0 (Id 1) never set Selected, so its null must read as unchecked; a string column gives
    // no check state at all.
    EXPECT_EQ(model.data(model.index(0, selected), Qt::CheckStateRole), Qt::Unchecked)
        << "a null shows unchecked";
    EXPECT_EQ(model.data(model.index(1, selected), Qt::CheckStateRole), Qt::Checked);
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::CheckStateRole).isValid());
    // A blob has no display text, but EditRole carries its raw bytes.
    EXPECT_FALSE(model.data(model.index(1, picture)).isValid()) << "no text for pictures";
    EXPECT_EQ(model.data(model.index(1, picture), Qt::EditRole).toByteArray(), "png");
}

TEST_F(DataSetModelTest, FollowsEachPostedChange)
{
    for (int id : {10, 20, 30})
        AddRow(id, "r");
    TDataSetModel model(Cds);
    // Each model signal is logged as text, so a step's whole sequence of signals can be compared
    // at once.
    std::vector<QString> events;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int AFirst, int) {
                         events.push_back(QString("inserted %1").arg(AFirst));
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int AFirst, int) {
                         events.push_back(QString("removed %1").arg(AFirst));
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                     [&](const QModelIndex&, int AFirst, int, const QModelIndex&, int ADest) {
                         events.push_back(QString("moved %1 %2").arg(AFirst).arg(ADest));
                     });
    QObject::connect(
        &model, &QAbstractItemModel::dataChanged,
        [&](const QModelIndex& ATopLeft, const QModelIndex& ABottomRight) {
            // Logs the top-left row and the bottom-right column: "changed 1 3" means row 1 across
            // the four fields, up to column 3.
            events.push_back(
                QString("changed %1 %2").arg(ATopLeft.row()).arg(ABottomRight.column()));
        });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { events.push_back("reset"); });

    // Steps run in order and share the cursor, so each step edits the record the previous one left
    // current.
    struct TStep
    {
        const char* Name;
        std::function<void()> Run;
        std::vector<QString> Events;
    } steps[] = {
        {"a pending row is not shown", [&] { Cds.Insert(); }, {}},
        {"posted, it lands where the index puts it",
         [&] {
             // The Insert before this step emitted nothing; Id 15 sorts between 10 and 20, so the
             // posted row appears at row 1.
             Cds.FieldByName("Id").SetAsInteger(15);
             Cds.Post();
         },
         {"inserted 1"}},
        {"an edit shows when posted",
         [&] {
             Cds.Edit();
             Cds.FieldByName("Name").SetAsString("x");
             Cds.Post();
         },
         {"changed 1 3"}},
        {"a new key moves the row down",
         [&] {
             Cds.Edit();
             // Id 25 sorts after 20, giving 10, 20, 25, 30: rowsMoved reports destination 3 in the
             // numbering before the move, and the change is then reported at the row's new place,
             // row 2.
             Cds.FieldByName("Id").SetAsInteger(25);
             Cds.Post();
         },
         {"moved 1 3", "changed 2 3"}},
        {"and up",
         [&] {
             Cds.Edit();
             // Id 5 sorts first, so the row moves from 2 to 0 and its change shows at row 0.
             Cds.FieldByName("Id").SetAsInteger(5);
             Cds.Post();
         },
         {"moved 2 0", "changed 0 3"}},
        {"a deleted row goes", [&] { Cds.Delete(); }, {"removed 0"}},
        {"emptying resets", [&] { Cds.EmptyDataSet(); }, {"reset"}},
    };
    for (const auto& step : steps) {
        events.clear();
        step.Run();
        EXPECT_EQ(events, step.Events) << step.Name;
        // Signals alone could match while the contents drift, so the cells and the current row are
        // checked after every step.
        ExpectModelMatchesDataSet(model);
    }
}

TEST_F(DataSetModelTest, FillingWithControlsDisabledCostsNoSignalPerRow)
{
    TDataSetModel model(Cds);
    int resets = 0;
    int perRow = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // One counter for every fine-grained signal, including CurrentRowChanged, so any per-row
    // notification shows up in perRow.
    const auto count = [&] { ++perRow; };
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, count);
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, count);
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, count);
    QObject::connect(&model, &QAbstractItemModel::layoutChanged, count);
    QObject::connect(&model, &QAbstractItemModel::dataChanged, count);
    QObject::connect(&model, &TDataSetModel::CurrentRowChanged, count);

    // While controls are disabled the model hears nothing, so it still reports zero rows after
    // 5000 posts.
    Cds.DisableControls();
    for (int id = 1; id <= 5000; ++id)
        AddRow(id, "operation");
    Cds.First();
    EXPECT_EQ(model.rowCount(), 0) << "views keep what they were told";
    Cds.EnableControls();

    // Enabling controls yields a single reset, then one CurrentRowChanged for the cursor that
    // First left on row 0.
    EXPECT_EQ(perRow, 1) << "only the cursor after the reset";
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(model.rowCount(), 5000);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1");
    EXPECT_EQ(model.CurrentRow(), 0);
}

TEST_F(DataSetModelTest, ViewAndCursorFollowEachOther)
{
    for (int id : {1, 2, 3, 4})
        AddRow(id, "r");
    Cds.First();
    TDataSetModel model(Cds);
    QTableView view;
    view.setModel(&model);
    // After binding, the view's current index starts at the cursor's row 0.
    model.BindSelection(view.selectionModel());
    EXPECT_EQ(view.currentIndex().row(), 0);

    Cds.Next();
    EXPECT_EQ(view.currentIndex().row(), 1);
    view.setCurrentIndex(model.index(3, 1));
    // The view's row 3 maps to RecNo 4, because RecNo counts from 1.
    EXPECT_EQ(Cds.RecNo(), 4);

    // RecNo 2 holds Id 2; after the delete, Id 3 becomes current and sits at row 1.
    Cds.SetRecNo(2);
    Cds.Delete();
    EXPECT_EQ(Cds.FieldByName("Id").AsInteger(), 3);
    EXPECT_EQ(view.currentIndex().row(), 1) << "the row taking the deleted one's place";
    // Deleting Id 4 leaves Ids 1 and 3, and the view has to land on whichever row the cursor took.
    Cds.Last();
    Cds.Delete();
    EXPECT_EQ(view.currentIndex().row(), Cds.CurrentRow());
    EXPECT_EQ(Cds.RecordCount(), 2);

    // Posting a row before the current one: the view moves to the posted row.
    AddRow(0, "first");
    // Id 0 sorts first, so the new record is RecNo 1 and the view follows it to row 0.
    EXPECT_EQ(Cds.RecNo(), 1);
    EXPECT_EQ(view.currentIndex().row(), 0);

    // A refill under disabled controls ends on the first row for the view too.
    Cds.DisableControls();
    Cds.EmptyDataSet();
    for (int id : {7, 8, 9})
        AddRow(id, "r");
    Cds.First();
    Cds.EnableControls();
    EXPECT_EQ(view.currentIndex().row(), 0);
    ExpectModelMatchesDataSet(model);

    Cds.EmptyDataSet();
    // With no records left there is no current row, and the view's index becomes invalid.
    EXPECT_FALSE(view.currentIndex().isValid());
}

} // namespace
