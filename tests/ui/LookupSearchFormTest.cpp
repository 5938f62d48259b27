/*
 * Tests the grid search form that the lookup controller shows when several candidates match. The
 * fixture builds an origin data set whose display labels the form takes as column captions, plus
 * lookup info for job resource types, plus three candidates loaded from JSON. Run arms a
 * zero-delay timer before the blocking Execute. The timer fires inside the form's modal loop, lets
 * the test act on the shown form as a user would, and rejects the form if it is still open.
 * Execute then returns a copy of the chosen candidate, or nothing on cancel. The fixture's
 * registration member keeps both forms in the registry while each test runs.
 */
#include "domain/dto/Business.JobResource.Dto.h"
#include "framework/Nx.Json.h"
#include "tests/ui/UiFixture.h"
#include "ui/components/Nx.Lookup.SearchForms.h"
#include "ui/platform/Platform.DataSetModel.h"
#include "ui/platform/Platform.GridKit.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A screen's row choosing one of a job resource's job types.
class LookupSearchForm : public ScreenFixture
{
protected:
    // Each field's DisplayLabel becomes a grid caption. TypeInactive has none, and it does not
    // appear among the columns that the first test expects.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        auto& defs = Origin.FieldDefs();
        defs.Add("TypeId", ftInteger).DisplayLabel = "Código";
        defs.Add("TypeName", ftString, 30).DisplayLabel = "Tipo";
        defs.Add("TypeMain", ftBoolean).DisplayLabel = "Principal";
        defs.Add("TypeJobTypeId", ftInteger).DisplayLabel = "Tipo de trabalho";
        defs.Add("TypeInactive", ftBoolean);
        defs.Add("ResourceId", ftInteger).DisplayLabel = "Recurso";
        Origin.CreateDataSet();
        Info.ObjectClass = "TJobResourceTypeDto";
        Info.KeyFieldNames.Add("TypeId", "Id");
        Info.ResultFieldNames.Add("TypeName", "JobTypeName");
        Info.ResultFieldNames.Add("TypeMain", "MainType");
        Info.ResultFieldNames.Add("TypeJobTypeId", "JobTypeId");
        Info.ResultFieldNames.Add("TypeInactive", "Inactive");
        // The relationship field is given to the form but shown as no column, so its value 7 is
        // not searched either.
        Info.RelationshipFieldNames.Add("ResourceId", "JobResourceId");
        // Loaded in the order 22, 21, 23; only 21 sets MainType, so the other two hold false.
        TJsonUtils::LoadObjectFromString(
            &Candidates,
            R"([{"Id":22,"JobResourceId":7,"JobTypeId":3,"JobTypeName":"Soldagem"},)"
            R"({"Id":21,"JobResourceId":7,"JobTypeId":1,"JobTypeName":"Torneamento",)"
            R"("MainType":true},{"Id":23,"JobResourceId":7,"JobTypeId":2,"JobTypeName":"Fresagem"}])");
    }

    // Find returns the registered factory, and Form owns what it makes. The dynamic_cast to a
    // reference throws std::bad_cast if the form lacks the interface.
    ILookupSearchForm& NewForm()
    {
        Form = TLookupSearchForms::Find("TBaseLookupGridSearchForm")();
        return dynamic_cast<ILookupSearchForm&>(*Form);
    }

    // Executes the grid form while AUser acts on it as shown; a form the user
    // left open is cancelled.
    std::unique_ptr<QObject> Run(const std::function<void(TBaseLookupGridSearchForm&)>& AUser)
    {
        ILookupSearchForm& form = NewForm();
        bool acted = false;
        // Execute blocks in a modal loop, and that loop runs this timer, so by then the form is
        // the active modal widget. If Execute raised before showing, acted stays false and the
        // check below fails.
        QTimer::singleShot(0, [&] {
            auto* shown =
                qobject_cast<TBaseLookupGridSearchForm*>(QApplication::activeModalWidget());
            if (!shown)
                return;
            acted = true;
            AUser(*shown);
            // Closing a form the user left open lets Execute return instead of hanging the test.
            if (shown->isVisible())
                shown->reject();
        });
        std::unique_ptr<QObject> chosen =
            form.SetOriginDataSet(Origin).SetLookupInfo(Info).SetObjectList(Candidates).Execute();
        EXPECT_TRUE(acted);
        return chosen;
    }

    static QString Header(const QTableView& AGrid, int AColumn)
    {
        return AGrid.model()->headerData(AColumn, Qt::Horizontal).toString();
    }

    TClientDataSet Origin;
    TLookupInfoItem Info;
    // Declared before Form, so the form is destroyed while its registration still exists.
    const TLookupSearchFormsRegistration Registration;
    TObjectList<TJobResourceTypeDto> Candidates;
    std::unique_ptr<QObject> Form;
};

} // namespace

// Key and result fields show with the screen's captions, ordered by the key;
// the relationship and Inactive are no columns at all (a screen reader would
// meet them); Id columns are narrow; Boolean columns are check boxes that say
// "Sim" or "Não"; nothing can be changed.
TEST_F(LookupSearchForm, ShowsTheCandidatesAsTheScreenNamesThem)
{
    // The grid sorts by key: 21, 22, 23, although the JSON order was 22, 21, 23.
    const auto chosen = Run([](TBaseLookupGridSearchForm& AForm) {
        EXPECT_EQ(AForm.windowTitle(), "Pesquisa de registros");
        const QTableView& grid = *AForm.grdRecordsDBTableView();
        const TGridFilterModel& columns = *AForm.grdRecords()->FilterModel();
        QStringList shown;
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            EXPECT_FALSE(grid.isColumnHidden(column));
            shown << Header(grid, column);
        }
        EXPECT_EQ(shown, QStringList({"Código", "Tipo", "Principal", "Tipo de trabalho"}));
        // Columns are found by DTO property name, not by the origin's field name.
        for (const char* narrow : {"Id", "JobTypeId"})
            EXPECT_LE(grid.columnWidth(columns.FieldColumn(narrow)),
                      TBaseLookupGridSearchForm::IdColumnMaxWidth);
        const int main = columns.FieldColumn("MainType");
        EXPECT_NE(grid.itemDelegateForColumn(main), nullptr);
        const QAbstractItemModel& model = *grid.model();
        QList<int> ids;
        for (int row = 0; row < model.rowCount(); ++row)
            ids << model.index(row, 0).data(Qt::EditRole).toInt();
        EXPECT_EQ(ids, QList<int>({21, 22, 23}));
        // Row 0 is Id 21, the only candidate with MainType true, so it alone is checked.
        EXPECT_EQ(model.index(0, main).data(Qt::CheckStateRole), Qt::Checked);
        EXPECT_EQ(model.index(1, main).data(Qt::CheckStateRole), Qt::Unchecked);
        EXPECT_EQ(model.index(0, main).data(Qt::AccessibleTextRole), "Sim");
        EXPECT_EQ(model.index(1, main).data(Qt::AccessibleTextRole), "Não");
        EXPECT_TRUE(AForm.odsRecords().ReadOnly());
        EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);

        const TGridNavigator& navigator = *AForm.grdRecords()->Navigator();
        // The navigator counts as position "de" total: the first of three rows.
        EXPECT_EQ(navigator.InfoText(), "1 de 3");
        // Only the columns shown are searched: the hidden relationship's 7 is not.
        AForm.grdRecords()->FindBox()->setText("7");
        EXPECT_EQ(navigator.InfoText(), "0 de 0");
        // "sold" matches "Soldagem" regardless of case; the single match, Id 22, becomes the
        // current row.
        AForm.grdRecords()->FindBox()->setText("sold");
        EXPECT_EQ(navigator.InfoText(), "1 de 1");
        EXPECT_EQ(AForm.odsRecords().FieldByName("Id").AsInteger(), 22);
        AForm.findChild<QPushButton*>("btCancel")->click();
    });
    EXPECT_FALSE(chosen);
}

// Ok (a double click, or the button) hands back a copy of the chosen row's object.
TEST_F(LookupSearchForm, OkHandsBackACopyOfTheChosenCandidate)
{
    enum class TChoose
    {
        DoubleClick,
        LastAndOk,
        LastAndReturn
    };
    for (const TChoose choose :
         {TChoose::DoubleClick, TChoose::LastAndOk, TChoose::LastAndReturn}) {
        // Each pass runs its own form, since the one before was closed.
        const auto chosen = Run([choose](TBaseLookupGridSearchForm& AForm) {
            QTableView& grid = *AForm.grdRecordsDBTableView();
            if (choose == TChoose::DoubleClick) {
                // Row 1 in key order is Id 22, which is Candidates[0] in load order; Last is Id
                // 23, Candidates[2].
                const QRect cell = grid.visualRect(grid.model()->index(1, 1));
                // A double click begins as a click on the row.
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                AForm.grdRecords()->Navigator()->LastButton()->click();
                if (choose == TChoose::LastAndReturn)
                    QTest::keyClick(&grid, Qt::Key_Return);
                else
                    AForm.findChild<QPushButton*>("btOk")->click();
            }
        });
        auto* type = qobject_cast<TJobResourceTypeDto*>(chosen.get());
        ASSERT_TRUE(type);
        const TJobResourceTypeDto* candidate = Candidates[choose == TChoose::DoubleClick ? 0 : 2];
        // The result is a copy, not the list's item, yet JobResourceId 7 is carried although it is
        // no column.
        EXPECT_NE(type, candidate);
        EXPECT_EQ(type->Id(), candidate->Id());
        EXPECT_EQ(type->JobTypeName(), candidate->JobTypeName());
        EXPECT_EQ(type->JobResourceId(), 7);
    }
}

// With no key field the form refuses the lookup at Execute, before it shows. No timer is armed, so
// Run is not used.
TEST_F(LookupSearchForm, LookupWithoutKeyIsRefusedBeforeShowing)
{
    Info.KeyFieldNames.Clear();
    ILookupSearchForm& form = NewForm();
    try {
        form.SetOriginDataSet(Origin).SetLookupInfo(Info).SetObjectList(Candidates).Execute();
        ADD_FAILURE() << "nothing raised";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(),
                  R"(Lookup error: no key field defined for class "TJobResourceTypeDto"!)");
    }
    // Not visible: the form never opened.
    EXPECT_FALSE(dynamic_cast<QWidget&>(*Form).isVisible());
}

// The registry holds both forms only while the registration lives, so the
// program leaves it empty when its main routine ends.
TEST(LookupSearchForms, AreRegisteredWhileTheRegistrationLives)
{
    // Checked inside and outside the scope: Find gives an empty factory once the registration is
    // destroyed.
    const QStringList names = {"TBaseLookupSearchForm", "TBaseLookupGridSearchForm"};
    {
        const TLookupSearchFormsRegistration registration;
        for (const QString& name : names)
            EXPECT_TRUE(TLookupSearchForms::Find(name)) << name.toStdString();
    }
    for (const QString& name : names)
        EXPECT_FALSE(TLookupSearchForms::Find(name)) << name.toStdString();
}
