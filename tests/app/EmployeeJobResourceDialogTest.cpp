#include "DialogFixture.h"
#include "app/Dialog.EmployeeJobResource.h"
#include "domain/dto/Business.Employee.Dto.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.ResourceUtils.h"
#include "ui/platform/Platform.FormattedLabel.h"
#include "ui/platform/Platform.GridKit.h"
#include "ui/skin/Nx.Skin.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

const QString Links = QStringLiteral("/employees/jobresources/ana-souza");

// Unordered ids; 5 linked, 9 without a picture, 2 with Selected missing.
const QByteArray ThreeJobResources =
    R"([{"Id":9,"Name":"Solda MIG 01","MainJobTypeId":3,"MainJobTypeName":"Soldagem",)"
    R"("Selected":false},)"
    R"({"Id":2,"Name":"Torno CNC 02","Picture":"cGljdHVyZQ==","MainJobTypeId":1,)"
    R"("MainJobTypeName":"Torneamento"},)"
    R"({"Id":5,"Name":"Centro de usinagem 01","Picture":"cGljdHVyZQ==","MainJobTypeId":2,)"
    R"("MainJobTypeName":"Fresagem","Selected":true}])";

class EmployeeJobResourceDialog : public ServerScreenFixture
{
protected:
    void SetUp() override
    {
        ServerScreenFixture::SetUp();
        FEmployee.SetSlug("ana-souza");
        FEmployee.SetFirstName("Ana");
        FEmployee.SetLastName("Souza");
        FEmployee.SetNickName("Aninha");
        FServer.Answer("PUT", Links, TFakeAnswer::Json(QByteArray(), 204));
    }

    // A shown dialog whose list has arrived as AAnswer.
    std::unique_ptr<TEmployeeJobResourceSelectDialog>
    ShownDialog(TFakeAnswer AAnswer = TFakeAnswer::Json(ThreeJobResources))
    {
        FServer.Answer("GET", Links, std::move(AAnswer));
        auto dialog = TBaseForm::New<TEmployeeJobResourceSelectDialog>(FEmployee);
        dialog->show();
        WaitUnlocked(*dialog);
        return dialog;
    }

    // Ticks or clears a card as the user does: a double-click on it.
    static void DoubleClickCard(TEmployeeJobResourceSelectDialog& ADialog, int AId)
    {
        QAbstractItemView* view = ADialog.grdJobResource()->View();
        ASSERT_TRUE(ADialog.cdsJobResource().Locate("Id", AId));
        DoubleClickItem(*view, view->currentIndex());
    }

    static QList<int> Ticked(const TClientDataSet& ACds)
    {
        QList<int> ids;
        const int id = ACds.FieldByName("Id").Index();
        const int selected = ACds.FieldByName("Selected").Index();
        for (int row = 0; row < ACds.RecordCount(); ++row)
            if (ACds.ValueAt(row, selected).toBool())
                ids << ACds.ValueAt(row, id).toInt();
        return ids;
    }

    QList<QByteArray> SentBodies() const
    {
        QList<QByteArray> bodies;
        for (const TFakeRequest& request : RequestsTo("PUT"))
            bodies << request.Body;
        return bodies;
    }

    TEmployeeDto FEmployee;
};

} // namespace

TEST_F(EmployeeJobResourceDialog, ShowsEveryJobResourceAsACard)
{
    const auto dialog = ShownDialog();
    const TClientDataSet& cds = dialog->cdsJobResource();

    EXPECT_EQ(RequestsTo("GET").size(), 1);
    EXPECT_EQ(dialog->findChild<TFormattedLabel*>("ctTitle")->FormattedText(),
              "Selecione abaixo quais os recursos de trabalho que serão vinculados ao "
              "colaborador: [B]Aninha (Ana Souza)[/B]");
    ASSERT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(cds.RecNo(), 1);
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 2);
    EXPECT_EQ(cds.FieldByName("DisplayName").AsString(), "[B]Torneamento[/B]\r\nTorno CNC 02");
    EXPECT_EQ(Ticked(cds), QList<int>({5}));
    EXPECT_EQ(dialog->stySelected(), ToQColor(TSkinColors::GetSelectionColor()));
    EXPECT_TRUE(dialog->btOk()->isVisible());

    // A job resource without a picture shows the empty job-resource picture.
    const int picture = cds.FieldByName("Picture").Index();
    EXPECT_EQ(cds.ValueAt(2, picture).toByteArray(),
              TResourceUtils::SaveResourceToStream(
                  TJobResourceConsts::EmptyJobResourceImageResourceName()));
    EXPECT_EQ(cds.ValueAt(0, picture).toByteArray(), "picture");

    // A screen reader reads each card's plain text, and whether it is ticked.
    const QAbstractItemView* view = dialog->grdJobResource()->View();
    EXPECT_EQ(view->model()->index(1, view->currentIndex().column()).data(Qt::AccessibleTextRole),
              "Fresagem\nCentro de usinagem 01\nSelecionado");
}

// Whatever order the cards are ticked in, the ids go out ascending, and the
// dialog closes with OK once the server took them.
TEST_F(EmployeeJobResourceDialog, SendsTheTickedIdsInAscendingOrder)
{
    const auto dialog = ShownDialog();
    DoubleClickCard(*dialog, 9);
    DoubleClickCard(*dialog, 5);
    DoubleClickCard(*dialog, 2); // Selected was missing: an empty value ticks
    DoubleClickCard(*dialog, 5);
    EXPECT_EQ(Ticked(dialog->cdsJobResource()), QList<int>({2, 5, 9}));

    dialog->btOk()->click();
    WaitUnlocked(*dialog);
    EXPECT_EQ(SentBodies(), QList<QByteArray>({R"({"JobResourceIds":[2,5,9]})"}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

// Return on the current card ticks it and nothing else: the OK button, the
// dialog's default, does not answer it.
TEST_F(EmployeeJobResourceDialog, ReturnTicksTheCurrentCardOnly)
{
    const auto dialog = ShownDialog();
    QTest::keyClick(dialog->grdJobResource()->View(), Qt::Key_Return);
    EXPECT_EQ(Ticked(dialog->cdsJobResource()), QList<int>({2, 5}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(RequestsTo("PUT").isEmpty());
}

// "Selecionar tudo" and "Limpar seleção" change every card and keep the
// current one; OK with nothing ticked still sends the empty list.
TEST_F(EmployeeJobResourceDialog, SelectAllAndClearKeepTheCurrentCard)
{
    const auto dialog = ShownDialog();
    TClientDataSet& cds = dialog->cdsJobResource();
    ASSERT_TRUE(cds.Locate("Id", 5));
    const int current = dialog->grdJobResource()->View()->currentIndex().row();

    dialog->findChild<QPushButton*>("btSelectAll")->click();
    EXPECT_EQ(Ticked(cds), QList<int>({2, 5, 9}));
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 5);
    EXPECT_EQ(dialog->grdJobResource()->View()->currentIndex().row(), current);

    dialog->findChild<QPushButton*>("btUnselectAll")->click();
    EXPECT_TRUE(Ticked(cds).isEmpty());
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 5);
    EXPECT_EQ(dialog->grdJobResource()->View()->currentIndex().row(), current);

    dialog->btOk()->click();
    WaitUnlocked(*dialog);
    EXPECT_EQ(SentBodies(), QList<QByteArray>({R"({"JobResourceIds":[]})"}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(EmployeeJobResourceDialog, SelectAllOnAnEmptyListDoesNothing)
{
    const auto dialog = ShownDialog(TFakeAnswer::Json("[]"));
    dialog->acSelectAll()->trigger();
    dialog->acUnselectAll()->trigger();
    EXPECT_EQ(dialog->cdsJobResource().RecordCount(), 0);
    EXPECT_TRUE(ShownDialogs().isEmpty());
}

// After a failed load OK is gone: sending would unlink every job resource.
TEST_F(EmployeeJobResourceDialog, AFailedLoadSendsNothing)
{
    const auto dialog = ShownDialog(ServerError(500));
    ASSERT_EQ(ShownDialogs().size(), 1);
    EXPECT_EQ(ShownDialogs().first().Kind, TDialogsKindEnum::Error);
    EXPECT_FALSE(dialog->btOk()->isVisible());

    dialog->acOk()->trigger();
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(RequestsTo("PUT").isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    dialog->btCancel()->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// A refused update shows the error and leaves the dialog open as it was.
TEST_F(EmployeeJobResourceDialog, AFailedUpdateKeepsTheDialogAndItsSelection)
{
    FServer.Answer("PUT", Links, ServerError(409));
    const auto dialog = ShownDialog();
    DoubleClickCard(*dialog, 9);

    dialog->btOk()->click();
    WaitUnlocked(*dialog);
    EXPECT_EQ(RequestsTo("PUT").size(), 1);
    ASSERT_EQ(ShownDialogs().size(), 1);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Ticked(dialog->cdsJobResource()), QList<int>({5, 9}));
    EXPECT_EQ(dialog->cdsJobResource().FieldByName("Id").AsInteger(), 9);
    EXPECT_TRUE(dialog->btOk()->isVisible());
}

TEST_F(EmployeeJobResourceDialog, CancelAfterTickingSendsNothing)
{
    const auto dialog = ShownDialog();
    DoubleClickCard(*dialog, 9);
    dialog->btCancel()->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(RequestsTo("PUT").isEmpty());
}

// While the update runs, neither the window, Escape nor Cancel closes the
// dialog; it closes with OK once the server answers.
TEST_F(EmployeeJobResourceDialog, CannotBeClosedWhileSending)
{
    TFakeAnswer held = TFakeAnswer::Json(QByteArray(), 204);
    held.Gate = std::make_shared<TFakeGate>();
    FServer.Answer("PUT", Links, held);
    const auto dialog = ShownDialog();

    dialog->btOk()->click();
    ASSERT_TRUE(WaitFor([&] { return RequestsTo("PUT").size() == 1; }));
    EXPECT_FALSE(dialog->close());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->btCancel()->click();
    EXPECT_TRUE(dialog->isVisible());

    held.Gate->Release();
    WaitUnlocked(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A tap on a card takes the focus from OK; OK stays the dialog's default
// button, so Enter that reaches the dialog still sends.
TEST_F(EmployeeJobResourceDialog, OkStaysTheDefaultAfterACardIsTapped)
{
    const auto dialog = ShownDialog();
    QApplication::setActiveWindow(dialog.get());
    dialog->btOk()->setFocus(Qt::TabFocusReason);
    QAbstractItemView* view = dialog->grdJobResource()->View();
    ASSERT_TRUE(dialog->cdsJobResource().Locate("Id", 9));
    TapWidget(*view->viewport(), view->visualRect(view->currentIndex()).center());
    EXPECT_TRUE(dialog->btOk()->isDefault());
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    WaitUnlocked(*dialog);
    EXPECT_EQ(SentBodies(), QList<QByteArray>({R"({"JobResourceIds":[5]})"}));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}
