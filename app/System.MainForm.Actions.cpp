// The acting half of the main window: the timesheet actions of step 3, the
// job-resource links of step 2, the logged-in employee's card and logging out.

#include "System.MainForm.h"

#include "Business.EmployeeProfile.h"
#include "Business.GlobalData.Employee.h"
#include "Business.System.StartupForm.h"
#include "Dialog.EmployeeJobResource.h"
#include "Dialog.JobDowntime.h"
#include "domain/controller/Controller.Timesheet.h"
#include "domain/dto/Business.Employee.Dto.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Helpers.h"
#include "ui/dialogs/Nx.Dialogs.Snackbar.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.GridKit.h"
#include "ui/platform/Platform.Popup.h"
#include "ui/skin/Nx.Skin.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace {

constexpr int EmployeePanelWidth = 325;
constexpr int EmployeePanelHeight = 160;

QString LogoutQuestion()
{
    return QStringLiteral("Deseja realmente realizar o logout?");
}

// What each of the six start and stop actions needs: the operation's status
// and whether the list has rows at all.
struct TTimesheetActionsAvailable
{
    bool StartSetup, StartProduction, StartDowntime, StopSetup, StopProduction, StopDowntime;
};

TTimesheetActionsAvailable AvailableFor(TTimesheetStatusEnum AStatus, bool AHasRows)
{
    switch (AStatus) {
    case TTimesheetStatusEnum::Setup:
        return {false, AHasRows, AHasRows, AHasRows, false, false};
    case TTimesheetStatusEnum::Production:
        return {false, false, AHasRows, false, AHasRows, false};
    case TTimesheetStatusEnum::Downtime:
        return {AHasRows, AHasRows, false, false, false, AHasRows};
    default:
        return {AHasRows, AHasRows, AHasRows, false, false, false};
    }
}

int LoggedEmployeeId()
{
    const auto* observer = EmployeeGlobalData();
    return observer && observer->HasData() ? observer->Data()->Id() : 0;
}

} // namespace

// --- the timesheet actions ---------------------------------------------------------

void TSystemMainForm::UpdateTimesheetActions()
{
    // Still being built, a reload is running (its end calls again), or step 3
    // is not shown.
    if (!FLayoutGroupActions || FcdsProdOrdItemOperation->ControlsDisabled() ||
        FLayoutGroupActions->isHidden())
        return;
    const bool hasRows = HasRecords(*FcdsProdOrdItemOperation);
    const TTimesheetStatusEnum status =
        hasRows ? TimesheetStatusOf(
                      FcdsProdOrdItemOperation->FieldByName(QStringLiteral("TimesheetStatus"))
                          .AsString())
                : TTimesheetStatusEnum::Idle;
    const TTimesheetActionsAvailable available = AvailableFor(status, hasRows);
    const auto apply = [this](TAction* AAction, bool AValue) {
        SetActionAvailable(AAction, ButtonOf(AAction), AValue);
    };
    apply(FacFinishProdOrdItemOperation, hasRows);
    apply(FacStartSetup, available.StartSetup);
    apply(FacStartProduction, available.StartProduction);
    apply(FacStartDowntime, available.StartDowntime);
    apply(FacStopSetup, available.StopSetup);
    apply(FacStopProduction, available.StopProduction);
    apply(FacStopDowntime, available.StopDowntime);
}

QPushButton* TSystemMainForm::ButtonOf(const TAction* AAction) const
{
    for (const auto& [action, button] : FTimesheetActions)
        if (action == AAction)
            return button;
    return nullptr;
}

TSystemMainForm::TTimesheetActionIds TSystemMainForm::CurrentTimesheetActionIds() const
{
    TTimesheetActionIds ids;
    if (HasRecords(*FcdsProdOrdItemOperation)) {
        ids.ProdOrdItemOperationId =
            FcdsProdOrdItemOperation->FieldByName(QStringLiteral("ProdOrdItemOperationId"))
                .AsInteger();
        ids.ProdOrdItemOperationSlug =
            FcdsProdOrdItemOperation->FieldByName(QStringLiteral("ProdOrdItemOperationSlug"))
                .AsString();
    }
    ids.JobResourceId = ChosenId(*FcdsSelectedJobResource);
    ids.EmployeeId = ChosenId(*FcdsSelectedEmployee);
    return ids;
}

void TSystemMainForm::RunTimesheetAction(TTimesheetActionWork AWork, const QString& ASuccessMessage)
{
    // Read here, on the main thread: the worker never reads a data set.
    const TTimesheetActionIds ids = CurrentTimesheetActionIds();
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this](bool&) { Lock(); })
        .SetOnExecute([AWork = std::move(AWork), ids] { AWork(ids); })
        .SetOnTerminate([this, ASuccessMessage](bool ASuccess) {
            // The window stays locked until the reload has ended (its own end
            // unlocks it): nobody acts on a half-loaded list or on the status
            // the operation had before this action.
            try {
                RefreshProdOrdItemOperations();
            } catch (...) {
                Unlock();
                throw;
            }
            if (ASuccess)
                TDialogs::NewSnackbar()
                    ->SetMessage(ASuccessMessage)
                    .SetKind(TDialogsKindEnum::Success)
                    .Show(this);
        })
        .Execute();
}

void TSystemMainForm::acStartSetupExecute()
{
    RunTimesheetAction(
        [](const TTimesheetActionIds& A) {
            TTimesheetSetupController::StartSetup(A.ProdOrdItemOperationId, A.JobResourceId,
                                                  A.EmployeeId, TTimesheetOriginEnum::Eletronic);
        },
        QStringLiteral("Setup iniciado com sucesso!"));
}

void TSystemMainForm::acStartProductionExecute()
{
    RunTimesheetAction(
        [](const TTimesheetActionIds& A) {
            TTimesheetProductionController::StartProduction(A.ProdOrdItemOperationId,
                                                            A.JobResourceId, A.EmployeeId,
                                                            TTimesheetOriginEnum::Eletronic);
        },
        QStringLiteral("Produção iniciada com sucesso!"));
}

void TSystemMainForm::acStartDowntimeExecute()
{
    int jobDowntimeId = 0;
    if (!TJobDowntimeDialogForm::SelectJobDowntimeId(jobDowntimeId, this))
        return;
    RunTimesheetAction(
        [jobDowntimeId](const TTimesheetActionIds& A) {
            TTimesheetDowntimeController::StartDowntime(jobDowntimeId, A.ProdOrdItemOperationId,
                                                        A.JobResourceId, A.EmployeeId,
                                                        TTimesheetOriginEnum::Eletronic);
        },
        QStringLiteral("Motivo de parada iniciado com sucesso!"));
}

void TSystemMainForm::acStopSetupExecute()
{
    RunTimesheetAction(
        [](const TTimesheetActionIds& A) {
            TTimesheetSetupController::FinishSetup(A.ProdOrdItemOperationId);
        },
        QStringLiteral("Apontamento parado com sucesso!"));
}

void TSystemMainForm::acStopProductionExecute()
{
    RunTimesheetAction(
        [](const TTimesheetActionIds& A) {
            TTimesheetProductionController::FinishProduction(A.ProdOrdItemOperationId);
        },
        QStringLiteral("Apontamento parado com sucesso!"));
}

void TSystemMainForm::acStopDowntimeExecute()
{
    RunTimesheetAction(
        [](const TTimesheetActionIds& A) {
            TTimesheetDowntimeController::FinishDowntime(A.ProdOrdItemOperationId);
        },
        QStringLiteral("Apontamento parado com sucesso!"));
}

void TSystemMainForm::acFinishProdOrdItemOperationExecute()
{
    RunTimesheetAction(
        [](const TTimesheetActionIds& A) {
            TProdOrdItemOperationFinishedController::FinishOperation(A.ProdOrdItemOperationSlug);
        },
        QStringLiteral("Operação finalizada com sucesso!"));
}

// --- the job-resource links ----------------------------------------------------------

void TSystemMainForm::acJobResourcesExecute()
{
    const std::unique_ptr<TEmployeeDto> employee = ToObject<TEmployeeDto>(*FcdsSelectedEmployee);
    const auto dialog = TBaseForm::New<TEmployeeJobResourceSelectDialog>(*employee, this);
    if (dialog->exec() == QDialog::Accepted)
        RefreshJobResources(false);
}

// --- the logged-in employee and logging out ---------------------------------------

void TSystemMainForm::LoadFrames()
{
    FCurrentEmployeePopup = new TCalloutPopup(this);
    FCurrentEmployeePopup->setObjectName(QStringLiteral("CurrentEmployeePopup"));
    FCurrentEmployeePopup->setAccessibleName(QStringLiteral("Perfil"));
    // A click on the person button while the card is open only closes it.
    FCurrentEmployeePopup->setAttribute(Qt::WA_NoMouseReplay);
    FCurrentEmployeePanel = new QWidget;
    FCurrentEmployeePanel->setObjectName(QStringLiteral("CurrentEmployeePanel"));
    FCurrentEmployeePanel->setMinimumSize(EmployeePanelWidth, EmployeePanelHeight);
    FCurrentEmployeePopup->SetContent(FCurrentEmployeePanel);
    FEmployeeProfileFrame =
        TBaseFrame::New<TEmployeeProfileMainFrame>(FCurrentEmployeePanel, [this] { Logout(); });
}

void TSystemMainForm::acCurrentEmployeeExecute()
{
    if (FCurrentEmployeePopup->IsShown())
        FCurrentEmployeePopup->ClosePopup();
    else
        FCurrentEmployeePopup->Popup(FbtCurrentEmployee);
}

void TSystemMainForm::Logout()
{
    if (FCurrentEmployeePopup->IsShown())
        FCurrentEmployeePopup->ClosePopup();
    const auto question = TDialogs::NewQuestion();
    question->SetContent(LogoutQuestion()).ShowModal();
    if (question->IsPositiveResult())
        DoLogout();
}

void TSystemMainForm::DoLogout()
{
    const int previousEmployeeId = LoggedEmployeeId();
    // While this window is hidden the start-up window may be the only one;
    // its closing must not end the program.
    const bool quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    hide();
    TSkin::SetDefaultSkin();
    int result = QDialog::Rejected;
    {
        const auto startup = TBaseForm::New<TSystemStartupForm>();
        // Empty fields, and the remembered login is forgotten.
        startup->SetLoadCredentials(false);
        result = startup->exec();
    }
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    if (result != QDialog::Accepted) {
        TApplication::Terminate();
        return;
    }
    // The window comes back whatever starting over raises: an error is then
    // shown over it, never instead of it.
    const auto showAgain = qScopeGuard([this] { show(); });
    // Someone else must not record time on the previous user's choices.
    if (LoggedEmployeeId() != previousEmployeeId)
        StartAgainForAnotherEmployee();
}

void TSystemMainForm::StartAgainForAnotherEmployee()
{
    // A search left behind could hide the new employee's own card.
    for (TDataSetGrid* grid : {FgrdEmployee, FgrdJobResource, FgrdProdOrdItemOperation})
        grid->FindBox()->clear();
    for (TClientDataSet* table : {FcdsSelectedJobResource, FcdsSelectedEmployee,
                                  FcdsProdOrdItemOperation, FcdsJobResource, FcdsEmployee})
        table->EmptyDataSet();
    ShowFirstStep();
}
