#pragma once

#include "Business.GlobalData.Employee.h"
#include "framework/Nx.Async.h"
#include "ui/base/Base.ProfileFrame.h"

// The logged-in employee's card (in the main window's title-bar pop-up): it
// shows the employee of EmployeeGlobalData from its creation on and follows
// every change until it is destroyed or the observer has gone. The logout
// button runs the callback given; there is no "Meu Perfil" link.
class TEmployeeProfileMainFrame final : public TBaseProfileFrame, public IEmployeeGlobalDataListener
{
    Q_OBJECT

public:
    TEmployeeProfileMainFrame(QObject* AOwner, TProc AOnLogout);
    ~TEmployeeProfileMainFrame() override;

    // The card takes the employee's FullName, Email, Username and Avatar;
    // none empties it.
    void GlobalDataChanged(TEmployeeDto* AData) override;
};

class TEmployeeProfileUtils final
{
public:
    TEmployeeProfileUtils() = delete;

    static QString NotAllowedToRecordTimeMessage()
    {
        return QStringLiteral(
            "O usuário em questão não está configurado para realizar apontamento de horas.");
    }

    // Fetches the logged-in employee on a worker thread and returns at once.
    // An employee who does not record time is refused with an error dialog;
    // otherwise the employee is published in EmployeeGlobalData and
    // AOnSucessProc (when given) runs, on the main thread. A failure goes to
    // the tasks' exception handler and leaves the global data as it was.
    // AOnTerminateProc (when given) runs after either, before an error dialog,
    // so a caller that held its screen still for the fetch can let go of it.
    // Bound to AContext (when given): once that object is destroyed nothing
    // more of the fetch runs, neither the publishing nor a dialog.
    static void UpdateGlobalData(TProc AOnSucessProc = {},
                                 TAsyncTerminateProc AOnTerminateProc = {},
                                 QObject* AContext = nullptr);
};
