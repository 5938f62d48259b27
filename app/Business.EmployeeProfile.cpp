#include "Business.EmployeeProfile.h"

#include "domain/controller/Controller.Employee.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Helpers.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/platform/Platform.ElidedLabel.h"
#include "ui/platform/Platform.LinkLabel.h"

#include <memory>

TEmployeeProfileMainFrame::TEmployeeProfileMainFrame(QObject* AOwner, TProc AOnLogout)
    : TBaseProfileFrame(AOwner, nullptr, std::move(AOnLogout))
{
    // Registering tells the card the current employee at once.
    if (auto* observer = EmployeeGlobalData())
        observer->AddListener(*this);
    lbProfile()->setEnabled(false);
    lbProfile()->hide();
}

TEmployeeProfileMainFrame::~TEmployeeProfileMainFrame()
{
    // At the end of the run the observer may have gone before the window holding the card.
    if (auto* observer = EmployeeGlobalData())
        observer->RemoveListener(*this);
}

void TEmployeeProfileMainFrame::GlobalDataChanged(TEmployeeDto* AData)
{
    if (AData)
        EditObject(*cdsProfile(), *AData);
    else
        cdsProfile()->EmptyDataSet();
}

void TEmployeeProfileUtils::UpdateGlobalData(TProc AOnSucessProc,
                                             TAsyncTerminateProc AOnTerminateProc,
                                             QObject* AContext)
{
    // Made on the worker, read on the main thread after it; the task's
    // hand-over orders the two, and the terminate step frees it.
    auto employee = std::make_shared<std::unique_ptr<TEmployeeDto>>();
    TAsync::New()
        ->SetContext(AContext)
        .SetOnExecute([employee] {
            *employee = TEmployeeController::GetUserEmployee();
            if (*employee && !(*employee)->ExecutesTimeSheet())
                throw EDialogException(NotAllowedToRecordTimeMessage());
        })
        .SetOnSuccess([employee, AOnSucessProc] {
            if (auto* observer = EmployeeGlobalData())
                observer->SetData(employee->get());
            if (AOnSucessProc)
                AOnSucessProc();
        })
        .SetOnTerminate([employee, AOnTerminateProc](bool ASuccess) {
            employee->reset();
            if (AOnTerminateProc)
                AOnTerminateProc(ASuccess);
        })
        .Execute();
}
