#include "DialogFixture.h"
#include "app/Dialog.JobDowntime.h"
#include "framework/Nx.ClientDataSet.h"
#include "ui/platform/Platform.GridKit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

const QString JobDowntimes = QStringLiteral("/dtos/tjobdowntimedto");

// In the server's order, which the list keeps.
const QByteArray ThreeReasons =
    R"([{"Id":7,"Slug":"ajuste-de-programa","Title":"Ajuste de programa CNC",)"
    R"("Description":"Correção do programa da máquina"},)"
    R"({"Id":2,"Slug":"falta-de-material","Title":"Falta de material",)"
    R"("Description":"Matéria-prima em falta no posto"},)"
    R"({"Id":4,"Slug":"aguardando-inspecao","Title":"Aguardando inspeção"}])";

class JobDowntimeDialog : public ServerScreenFixture
{
protected:
    // A shown dialog whose list has loaded.
    std::unique_ptr<TJobDowntimeDialogForm> ShownDialog()
    {
        auto dialog = TBaseForm::New<TJobDowntimeDialogForm>();
        dialog->show();
        WaitUnlocked(*dialog);
        return dialog;
    }

    // Runs AActions on the modal dialog once its list has loaded; a dialog the
    // actions left open is cancelled, so a failing test cannot hang.
    static void WhenShownModally(std::function<void(TJobDowntimeDialogForm&)> AActions)
    {
        QTimer::singleShot(0, [AActions] {
            auto* dialog = qobject_cast<TJobDowntimeDialogForm*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no modal dialog";
                return;
            }
            WaitUnlocked(*dialog);
            AActions(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
    }

    static QStringList Titles(const TClientDataSet& ACds)
    {
        QStringList titles;
        const int column = ACds.FieldByName("Title").Index();
        for (int row = 0; row < ACds.RecordCount(); ++row)
            titles << ACds.TextAt(row, column);
        return titles;
    }
};

} // namespace

// Only active reasons are asked for; the list shows them in the server's order.
TEST_F(JobDowntimeDialog, ListsTheActiveReasonsTheServerSends)
{
    FServer.Answer("GET", JobDowntimes, TFakeAnswer::Json(ThreeReasons));
    const auto dialog = ShownDialog();

    const TFakeRequest request = FServer.LastRequest();
    EXPECT_EQ(request.Path, JobDowntimes);
    QStringList params;
    for (const auto& param : request.Params)
        params << param.first;
    EXPECT_EQ(params, QStringList({"condition", "options"}));
    EXPECT_EQ(request.QueryDocument("condition").toJson(QJsonDocument::Compact),
              R"({"Conditions":[],"Items":[{"Field":"Inactive","FieldType":"ftBoolean",)"
              R"("Relation":"Equal","Value":"False"}],"Logic":"IsAnd"})");
    EXPECT_EQ(request.QueryDocument("options").toJson(QJsonDocument::Compact),
              R"({"LoadBlobs":true,"LoadDetails":false})");

    EXPECT_EQ(Titles(dialog->cdsJobDowntime()),
              QStringList({"Ajuste de programa CNC", "Falta de material", "Aguardando inspeção"}));
    EXPECT_EQ(dialog->windowTitle(), "Escolha o motivo de parada");
    EXPECT_TRUE(ShownDialogs().isEmpty());
}

// Double-clicking a reason confirms it; SelectJobDowntimeId hands its Id back.
TEST_F(JobDowntimeDialog, DoubleClickReturnsTheReasonsId)
{
    FServer.Answer("GET", JobDowntimes, TFakeAnswer::Json(ThreeReasons));
    WhenShownModally([](TJobDowntimeDialogForm& ADialog) {
        auto* view = ADialog.grdJobDowntime()->View();
        const QModelIndex second = view->model()->index(1, view->currentIndex().column());
        DoubleClickItem(*view, second);
    });
    int id = -1;
    EXPECT_TRUE(TJobDowntimeDialogForm::SelectJobDowntimeId(id));
    EXPECT_EQ(id, 2);
}

// A search that hides every reason leaves nothing to confirm; one that shows
// a reason makes it the current one, whatever was current before.
TEST_F(JobDowntimeDialog, SearchDecidesWhatOkConfirms)
{
    FServer.Answer("GET", JobDowntimes, TFakeAnswer::Json(ThreeReasons));
    const auto dialog = ShownDialog();
    TDataSetGrid* grid = dialog->grdJobDowntime();

    grid->FindBox()->setText("zzz");
    dialog->acOk()->trigger();
    EXPECT_TRUE(dialog->isVisible());

    grid->FindBox()->setText("INSPECAO");
    dialog->acOk()->trigger();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->cdsJobDowntime().FieldByName("Id").AsInteger(), 4);
}

// With no reason to choose, OK and double-click do nothing; Cancel gives
// false and 0, and so does a failed load after its error is shown.
TEST_F(JobDowntimeDialog, NothingToChooseEndsOnlyByCancel)
{
    struct TCase
    {
        const char* Name;
        TFakeAnswer Answer;
        int ErrorsShown;
    } cases[] = {
        {"no active reason", TFakeAnswer::Json("[]"), 0},
        {"failed load", ServerError(500), 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FServer.Answer("GET", JobDowntimes, c.Answer);
        const qsizetype shownBefore = ShownDialogs().size();
        WhenShownModally([](TJobDowntimeDialogForm& ADialog) {
            ADialog.acOk()->trigger();
            QTest::keyClick(ADialog.grdJobDowntime()->View(), Qt::Key_Return);
            EXPECT_TRUE(ADialog.isVisible());
            ADialog.btCancel()->click();
        });
        int id = -1;
        EXPECT_FALSE(TJobDowntimeDialogForm::SelectJobDowntimeId(id));
        EXPECT_EQ(id, 0);
        EXPECT_EQ(ShownDialogs().size() - shownBefore, c.ErrorsShown);
    }
}

// While the reasons load, neither the window, Escape nor Cancel closes the
// dialog: the load would call back into a closed one.
TEST_F(JobDowntimeDialog, CannotBeClosedWhileLoading)
{
    TFakeAnswer held = TFakeAnswer::Json(ThreeReasons);
    held.Gate = std::make_shared<TFakeGate>();
    FServer.Answer("GET", JobDowntimes, held);
    auto dialog = TBaseForm::New<TJobDowntimeDialogForm>();
    dialog->show();
    ASSERT_TRUE(WaitFor([&] { return FServer.RequestCount() == 1; }));
    EXPECT_TRUE(dialog->IsLocked());

    EXPECT_FALSE(dialog->close());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->btCancel()->click();
    EXPECT_TRUE(dialog->isVisible());

    held.Gate->Release();
    WaitUnlocked(*dialog);
    EXPECT_EQ(dialog->cdsJobDowntime().RecordCount(), 3);
    EXPECT_TRUE(dialog->close());
}
