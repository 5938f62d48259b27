/*
 * Builds a card grid over an in-memory data set of job resources, where each card shows a
 * calculated two-line caption, a picture and a Selected tick. Refresh fetches the employee's list
 * on a worker thread and inserts it on the main thread, and OK stays off until that fetch
 * succeeds. ToggleCurrent and SetAllSelected change ticks by editing and posting the Selected
 * field row by row, and the grid colours each card by reading that field for its row. OK collects
 * the ticked Ids on the main thread, sends them on a worker, and closes the dialog only when the
 * send succeeds.
 */
#include "Dialog.EmployeeJobResource.h"

#include "domain/controller/Controller.Employee.h"
#include "domain/dto/Business.Employee.Dto.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Helpers.h"
#include "ui/platform/Platform.DataSetModel.h"
#include "ui/platform/Platform.FormattedLabel.h"
#include "ui/platform/Platform.GridKit.h"
#include "ui/skin/Nx.Skin.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// These names are shared by the field definitions, the calculated caption, the card view and the
// selection code, so every lookup by name matches a defined field.
const QString IdField = QStringLiteral("Id");
const QString PictureField = QStringLiteral("Picture");
const QString SelectedField = QStringLiteral("Selected");
const QString DisplayNameField = QStringLiteral("DisplayName");

void DefineFields(TClientDataSet& ADataSet)
{
    TFieldDefs& defs = ADataSet.FieldDefs();
    defs.Add(IdField, ftInteger).DisplayLabel = QStringLiteral("Identificação");
    defs.Add(QStringLiteral("Name"), ftString, 50).DisplayLabel = QStringLiteral("Nome");
    defs.Add(PictureField, ftGraphic);
    defs.Add(QStringLiteral("MainJobTypeId"), ftInteger);
    defs.Add(QStringLiteral("MainJobTypeName"), ftString, 100);
    defs.Add(DisplayNameField, ftString, 255).Kind = fkCalculated;
    defs.Add(SelectedField, ftBoolean).DisplayLabel = QStringLiteral("Selecionado");
    // The rows are kept ordered by Id, and that order fixes the order in which the ticked Ids are
    // collected and sent.
    ADataSet.SetIndexFieldNames(IdField);
    ADataSet.CreateDataSet();
}

// The main job type in bold above the job resource's name.
void CalcFields(TClientDataSet& ADataSet)
{
    // For example, main type "Torno" and name "T-01" give "[B]Torno[/B]\r\nT-01": a bold first
    // line with the name on the line below.
    ADataSet.FieldByName(DisplayNameField)
        .SetAsString(Format(QStringLiteral("[B]%s[/B]%s%s"),
                            ADataSet.FieldByName(QStringLiteral("MainJobTypeName")).AsString(),
                            QStringLiteral("\r\n"),
                            ADataSet.FieldByName(QStringLiteral("Name")).AsString()));
}

// Runs AWork over every row with the controls disabled, then puts the cursor
// back on the row it was on, also when AWork raises.
void ForEachRecord(TClientDataSet& ADataSet, const std::function<void()>& AWork)
{
    // With no rows there is nothing to walk and no row to return to afterwards.
    if (!HasRecords(ADataSet))
        return;
    const TBookmark bookmark = ADataSet.GetBookmark();
    // The grid is not repainted for every row the cursor passes over during the walk.
    ADataSet.DisableControls();
    try {
        for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
            AWork();
    } catch (...) {
        // If the failing AWork left an edit open, it is cancelled before the cursor moves back to
        // the saved row.
        if (ADataSet.State() != dsBrowse)
            ADataSet.Cancel();
        ADataSet.GotoBookmark(bookmark);
        ADataSet.EnableControls();
        throw;
    }
    ADataSet.GotoBookmark(bookmark);
    ADataSet.EnableControls();
}

} // namespace

TEmployeeJobResourceSelectDialog::TEmployeeJobResourceSelectDialog(const TEmployeeDto& AEmployee,
                                                                   QWidget* AParent)
    : TBaseDialogForm(AParent), FEmployee(AEmployee),
      FcdsJobResource(std::make_unique<TClientDataSet>())
{
    setObjectName(QStringLiteral("EmployeeJobResourceSelectDialog"));
    setWindowTitle(Caption());
    resize(776, 660);
    FcdsJobResource->setObjectName(QStringLiteral("cdsJobResource"));
    FcdsJobResource->SetOnCalcFields(&CalcFields);
    DefineFields(*FcdsJobResource);
    // Taken once: a later change of skin leaves the ticked cards as they are.
    FstySelected = ToQColor(TSkinColors::GetSelectionColor());

    FctTitle = new TFormattedLabel;
    FctTitle->setObjectName(QStringLiteral("ctTitle"));
    FctTitle->setWordWrap(true);
    FctTitle->SetFormattedText(Format(TitleFormat(), AEmployee.NickName(), AEmployee.FullName()));

    FgrdJobResourceDBLayoutView = new TGridCardView;
    FgrdJobResourceDBLayoutView->setObjectName(QStringLiteral("grdJobResourceDBLayoutView"));
    FgrdJobResourceDBLayoutView->setAccessibleName(Caption());
    FgrdJobResource = new TDataSetGrid(*FcdsJobResource, FgrdJobResourceDBLayoutView);
    FgrdJobResource->setObjectName(QStringLiteral("grdJobResource"));
    FgrdJobResourceDBLayoutView->SetCardFields(
        {.Text = DisplayNameField, .Picture = PictureField, .Check = SelectedField});
    // The column index is looked up once, so the style callback does not look it up again for
    // every card it paints.
    const int selectedColumn = FgrdJobResource->Model()->FieldColumn(SelectedField);
    FgrdJobResourceDBLayoutView->SetOnGetContentStyle(
        [this, selectedColumn](int ARow) -> std::optional<QColor> {
            const QVariant selected = FcdsJobResource->ValueAt(ARow, selectedColumn);
            // A ticked card gets the colour taken at construction; returning no colour leaves the
            // card's default style.
            if (TextToBoolean(selected.toString()))
                return FstySelected;
            return std::nullopt;
        });

    FdtDescription = new QLabel(DescriptionText());
    FdtDescription->setObjectName(QStringLiteral("dtDescription"));
    FdtDescription->setAlignment(Qt::AlignCenter);

    ContentLayout()->addWidget(FctTitle);
    ContentLayout()->addWidget(FgrdJobResource, 1);
    ContentLayout()->addWidget(FdtDescription);

    FacSelectAll =
        ActionList()->Add(QStringLiteral("acSelectAll"), QStringLiteral("Selecionar tudo"));
    FacUnselectAll =
        ActionList()->Add(QStringLiteral("acUnselectAll"), QStringLiteral("Limpar seleção"));
    FacRefresh = ActionList()->Add(QStringLiteral("acRefresh"), QStringLiteral("Refresh"));
    FacSelectAll->SetOnExecute([this] { SetAllSelected(true); });
    FacUnselectAll->SetOnExecute([this] { SetAllSelected(false); });
    FacRefresh->SetOnExecute([this] { acRefreshExecute(); });
    acOk()->SetOnExecute([this] { acOkExecute(); });
    // OK stays off until a load succeeds, and a load that fails leaves it off.
    SetLoaded(false);

    auto* btSelectAll = new QPushButton;
    btSelectAll->setObjectName(QStringLiteral("btSelectAll"));
    BindButtonToAction(btSelectAll, FacSelectAll);
    // Neither button is auto-default, so pressing Return in the dialog does not press them.
    btSelectAll->setAutoDefault(false);
    auto* btUnselectAll = new QPushButton;
    btUnselectAll->setObjectName(QStringLiteral("btUnselectAll"));
    BindButtonToAction(btUnselectAll, FacUnselectAll);
    btUnselectAll->setAutoDefault(false);
    auto* footer = qobject_cast<QBoxLayout*>(LayoutGroupFooter()->layout());
    // Positions 0 and 1 put the two buttons before the footer's existing ones.
    footer->insertWidget(0, btSelectAll);
    footer->insertWidget(1, btUnselectAll);

    // Activating a record toggles its tick through the same path as a single card edit.
    connect(FgrdJobResource, &TDataSetGrid::RecordActivated, this,
            &TEmployeeJobResourceSelectDialog::ToggleCurrent);
}

TEmployeeJobResourceSelectDialog::~TEmployeeJobResourceSelectDialog() = default;

void TEmployeeJobResourceSelectDialog::InitializeForm()
{
    TBaseDialogForm::InitializeForm();
    // Runs through the action, so the first load takes the same path as a later Refresh.
    FacRefresh->Execute();
}

void TEmployeeJobResourceSelectDialog::SetLoaded(bool ALoaded)
{
    // Sending without the list would unlink every job resource of the
    // employee: OK is there only once the list arrived whole.
    acOk()->setEnabled(ALoaded);
    acOk()->setVisible(ALoaded);
}

void TEmployeeJobResourceSelectDialog::acRefreshExecute()
{
    struct TLoad
    {
        std::unique_ptr<TObjectList<TEmployeeJobResourceSelectDto>> List;
    };
    // The list is shared between the worker step and the main-thread steps, and it lives only
    // until the terminate step frees it.
    const auto load = std::make_shared<TLoad>();
    // The slug is copied here so the worker touches neither FEmployee nor the dialog.
    const QString slug = FEmployee.Slug();
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this](bool&) {
            // Locking, turning OK off and emptying the cards all happen before the fetch. A failed
            // refresh therefore leaves no stale cards and no way to send an empty list.
            Lock();
            SetLoaded(false);
            FcdsJobResource->EmptyDataSet();
        })
        .SetOnExecute([load, slug] {
            load->List = TEmployeeJobResourceController::SelectJobResourceList(slug);
        })
        .SetOnSuccess([this, load] {
            InsertPicturedObjects(*FcdsJobResource, *load->List, PictureField,
                                  TJobResourceConsts::EmptyJobResourceImageResourceName());
            // OK becomes available only once every row has been inserted.
            SetLoaded(true);
        })
        .SetOnTerminate([this, load](bool) {
            // Runs after success and after failure, so the dialog is always unlocked and the list
            // is freed either way.
            Unlock();
            load->List.reset();
        })
        .Execute();
}

void TEmployeeJobResourceSelectDialog::ToggleCurrent()
{
    TClientDataSet& cds = *FcdsJobResource;
    // With no rows there is no current record to edit.
    if (!HasRecords(cds))
        return;
    TField& selected = cds.FieldByName(SelectedField);
    // Edit and Post around the flip commit the new value at once, so the style callback reads it
    // on the next paint.
    cds.Edit();
    selected.SetAsBoolean(!selected.AsBoolean());
    cds.Post();
}

void TEmployeeJobResourceSelectDialog::SetAllSelected(bool AValue)
{
    TClientDataSet& cds = *FcdsJobResource;
    TField& selected = cds.FieldByName(SelectedField);
    // Each row is edited and posted on its own. An exception partway through keeps the rows
    // already changed, and ForEachRecord restores the cursor.
    ForEachRecord(cds, [&] {
        cds.Edit();
        selected.SetAsBoolean(AValue);
        cds.Post();
    });
}

void TEmployeeJobResourceSelectDialog::acOkExecute()
{
    // Filled on the main thread in the start step; the worker only reads it.
    const auto update = std::make_shared<TEmployeeJobResourceUpdateDto>();
    const QString slug = FEmployee.Slug();
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this, update](bool&) {
            Lock();
            // In the data set's order, that is by ascending Id.
            QList<int> ids;
            TClientDataSet& cds = *FcdsJobResource;
            // Walking the rows moves the cursor, and ForEachRecord puts it back on the row the
            // user had.
            ForEachRecord(cds, [&] {
                if (cds.FieldByName(SelectedField).AsBoolean())
                    ids.append(cds.FieldByName(IdField).AsInteger());
            });
            update->SetJobResourceIds(ids);
        })
        .SetOnExecute([update, slug] {
            // A failure raises here, so the terminate step gets false and the dialog stays open
            // with its ticks unchanged, ready for another try.
            TEmployeeJobResourceController::UpdateJobResourceList(slug, *update);
        })
        .SetOnTerminate([this](bool ASuccess) {
            Unlock();
            // Unlocked first, then closed as accepted only when the send succeeded.
            if (ASuccess)
                done(QDialog::Accepted);
        })
        .Execute();
}
