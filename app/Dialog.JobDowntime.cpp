/*
 * Lists the active downtime reasons in a two-column table over an in-memory data set and returns
 * the Id of the reason chosen. Each time the program shows the dialog, a worker fetches the
 * reasons whose Inactive field is false, and the main thread inserts them while the dialog is
 * locked. Activating a row triggers OK, which accepts only when a row is current.
 */
#include "Dialog.JobDowntime.h"

#include "domain/controller/Controller.MainDto.h"
#include "domain/dto/Business.JobResource.Dto.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Helpers.h"
#include "framework/Nx.Querying.h"
#include "ui/platform/Platform.GridKit.h"

#include <QLabel>
#include <QShowEvent>

namespace {

void DefineFields(TClientDataSet& ADataSet)
{
    TFieldDefs& defs = ADataSet.FieldDefs();
    defs.Add(QStringLiteral("Id"), ftInteger);
    defs.Add(QStringLiteral("Slug"), ftString, 33);
    defs.Add(QStringLiteral("Inactive"), ftBoolean);
    defs.Add(QStringLiteral("Title"), ftString, 100).DisplayLabel =
        QStringLiteral("Motivo de parada");
    defs.Add(QStringLiteral("Description"), ftString, 500).DisplayLabel =
        QStringLiteral("Descritivo");
    ADataSet.CreateDataSet();
}

} // namespace

TJobDowntimeDialogForm::TJobDowntimeDialogForm(QWidget* AParent)
    : TBaseDialogForm(AParent), FcdsJobDowntime(std::make_unique<TClientDataSet>())
{
    setObjectName(QStringLiteral("JobDowntimeDialogForm"));
    setWindowTitle(Caption());
    // Wider and taller than a mouse-driven list: rows and buttons are touch sized.
    resize(640, 520);
    FcdsJobDowntime->setObjectName(QStringLiteral("cdsJobDowntime"));
    DefineFields(*FcdsJobDowntime);

    FlbTitle = new QLabel(Caption());
    FlbTitle->setObjectName(QStringLiteral("lbTitle"));
    QFont font = FlbTitle->font();
    font.setBold(true);
    // Bold and one fifth larger than the label's default font; for example, 10 pt becomes 12 pt.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    FlbTitle->setFont(font);

    auto* view = new TGridTableView;
    view->setObjectName(QStringLiteral("grdJobDowntimeDBTableView"));
    view->setAccessibleName(Caption());
    FgrdJobDowntime = new TDataSetGrid(*FcdsJobDowntime, view);
    FgrdJobDowntime->setObjectName(QStringLiteral("grdJobDowntime"));
    // The Title column is fixed at 168 pixels, and Description takes the remaining width.
    view->SetColumns({{.FieldName = QStringLiteral("Title"), .Width = 168},
                      {.FieldName = QStringLiteral("Description"), .Stretch = true}});
    FlbTitle->setBuddy(view);

    ContentLayout()->addWidget(FlbTitle);
    ContentLayout()->addWidget(FgrdJobDowntime, 1);

    acOk()->SetOnExecute([this] { acOkExecute(); });
    // Activating a row confirms it through the same OK action as the button.
    connect(FgrdJobDowntime, &TDataSetGrid::RecordActivated, this, [this] { acOk()->trigger(); });
}

TJobDowntimeDialogForm::~TJobDowntimeDialogForm() = default;

bool TJobDowntimeDialogForm::SelectJobDowntimeId(int& AJobDowntimeId, QWidget* AParent)
{
    // Cleared first, so a cancelled dialog leaves 0 in AJobDowntimeId.
    AJobDowntimeId = 0;
    const auto dialog = TBaseForm::New<TJobDowntimeDialogForm>(AParent);
    // exec shows the dialog modally, and its showEvent starts the load.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    // The current row is the one acOkExecute accepted.
    AJobDowntimeId = dialog->cdsJobDowntime().FieldByName(QStringLiteral("Id")).AsInteger();
    return true;
}

void TJobDowntimeDialogForm::showEvent(QShowEvent* AEvent)
{
    TBaseDialogForm::showEvent(AEvent);
    // Shown by the program, not restored by the window system.
    if (!AEvent->spontaneous())
        LoadJobDowntimeList();
}

void TJobDowntimeDialogForm::LoadJobDowntimeList()
{
    struct TLoad
    {
        std::unique_ptr<TObjectList<TJobDowntimeDto>> List;
    };
    const auto load = std::make_shared<TLoad>();
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this](bool&) {
            Lock();
            // A second showing lists the reasons once, not twice.
            FcdsJobDowntime->EmptyDataSet();
        })
        .SetOnExecute([load] {
            // An unnamed query with a single equality criterion, Inactive = false, so only active
            // reasons come back.
            const std::shared_ptr<IQuerying> query = TQuerying::New(QString());
            query->GetCondition()
                ->AddEqualCriteria(TModelConsts::InactiveFieldName(), false)
                .EndConditionToQuerying();
            load->List = TMainDtoController::SelectAll<TJobDowntimeDto>(*query);
        })
        .SetOnSuccess([this, load] { InsertObjects(*FcdsJobDowntime, *load->List); })
        .SetOnTerminate([this, load](bool) {
            // Runs after success and after failure, so the dialog is unlocked and the list is
            // freed either way.
            Unlock();
            load->List.reset();
        })
        .Execute();
}

// With no rows or no current row, OK does nothing and the dialog stays open.
void TJobDowntimeDialogForm::acOkExecute()
{
    // A reason hidden by the search is not the one the user sees chosen.
    if (HasRecords(*FcdsJobDowntime) && FgrdJobDowntime->HasCurrentRecord())
        done(QDialog::Accepted);
}
