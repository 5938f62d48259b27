#pragma once

#include "domain/dto/Business.Timesheet.Dto.h"
#include "framework/Nx.ObjectList.h"
#include "ui/base/Base.Form.h"
#include "ui/platform/Platform.Skin.h"

#include <QColor>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class TCalloutPopup;
class TEmployeeProfileMainFrame;
class QStackedWidget;
class QToolButton;
class TClientDataSet;
class TDataSetGrid;
class TFormattedLabel;

// The look a card or a status text takes for a timesheet status.
struct TTimesheetStatusStyle
{
    QString Name;
    TColor Color = 0;
};

// The terminal's main window: a wizard of three steps. Step 1 lists the
// operators, step 2 the job resources linked to the chosen operator, step 3
// the operations the server offers for that operator on that job resource.
// Whoever manages timesheets starts on step 1; anyone else records for
// themselves and starts on step 2. Every list comes from the server as a
// task that locks the window while it runs.
//
// Created with TBaseForm::New: the second phase of creation enters the first
// step, so the first list starts loading before the window is shown.
class TSystemMainForm : public TBaseLayoutForm
{
    Q_OBJECT

public:
    explicit TSystemMainForm(QWidget* AOwner = nullptr);
    ~TSystemMainForm() override;

    // The title bar follows the skin.
    void OnSkinChanged(TSkinNameEnum ASkin) override;

    // The handlers of the window's actions and lists.
    void acSelectEmployeeExecute();
    void acSelectJobResourceNextExecute();
    void acSelectJobResourcePriorExecute();
    void acSelectProdOrdItemOperationExecute();
    // The timesheet actions on the current operation: one request each while
    // the window is locked, then the operations reload and, on success, a
    // snackbar. Starting a downtime asks for its reason first.
    void acStartSetupExecute();
    void acStartProductionExecute();
    void acStartDowntimeExecute();
    void acStopSetupExecute();
    void acStopProductionExecute();
    void acStopDowntimeExecute();
    void acFinishProdOrdItemOperationExecute();
    // Links job resources to the chosen operator; OK reloads them without
    // asking to link again.
    void acJobResourcesExecute();
    // Opens the logged-in employee's card under the title bar's person
    // button, or closes it when open.
    void acCurrentEmployeeExecute();

    // A status held as its value name; the empty text and any text that
    // names no status read as idle.
    static TTimesheetStatusEnum TimesheetStatusOf(const QString& AStatus);
    // The card style of a status held as its value name; the empty text and
    // any text that names no status read as idle.
    const TTimesheetStatusStyle& GetTimesheetStatusStyle(const QString& AStatus) const;
    // A card's status in words, as its colour tells it: the operations' texts,
    // and one of its own for idle.
    static QString TimesheetStatusWords(const QString& AStatus);
    // The colour of an operation's status text on the skin in force.
    static QColor TimesheetStatusTextColor(const QString& AStatus, bool ADarkSkin);

    // The calculated texts, joined by CR LF, with "[B]"..."[/B]" for bold.
    static QString EmployeeDisplayName(const QString& ANickName, const QString& AFullName);
    static QString JobResourceDisplayName(const QString& AMainJobTypeName, const QString& AName);
    static QString SelectedJobResourceDescription(const QString& AMainJobTypeName,
                                                  const QString& AName, qint64 AOperationCount,
                                                  const QString& AHours);

protected:
    void InitializeForm() override;

    // Offers the timesheet actions the current operation's status allows;
    // nothing while the operations reload or outside step 3.
    void UpdateTimesheetActions();
    // The logged-in employee's card in the title bar's pop-up.
    void LoadFrames();
    // Hides the window for a new login. After it the window is shown again:
    // as it was left for the same employee, from its first step for another.
    // Without a login the program ends.
    void DoLogout();

    // The lists' reloads, also started by the timesheet actions and the link dialog.
    void RefreshEmployees();
    void RefreshJobResources(bool AShowJobResourcesDialogs);
    void RefreshProdOrdItemOperations();
    // Hides an action that is not available together with its button.
    static void SetActionAvailable(QAction* AAction, QWidget* ALayoutItem, bool AValue);

    TClientDataSet* cdsEmployee() const { return FcdsEmployee; }
    TClientDataSet* cdsJobResource() const { return FcdsJobResource; }
    TClientDataSet* cdsProdOrdItemOperation() const { return FcdsProdOrdItemOperation; }
    TClientDataSet* cdsSelectedEmployee() const { return FcdsSelectedEmployee; }
    TClientDataSet* cdsSelectedJobResource() const { return FcdsSelectedJobResource; }
    QWidget* LayoutGroupActions() const { return FLayoutGroupActions; }

private:
    // The side bar's pictures, a design size at 96 dpi.
    static constexpr int SideBarPictureSize = 60;

    void CreateDataSets();
    void CreateActions();
    void CreateLayout();
    QWidget* CreateTitleBar();
    QWidget* CreateStepsPanel();
    QWidget* CreateSideBar();
    QWidget* CreateStatusBar();
    void CreateGrids();
    void UpdateGlyphs();

    void ShowFirstStep();
    void ShowEmployeeStep();
    void ShowJobResourceStep();
    void ShowProdOrdItemOperationStep();
    void ShowStep(QWidget* AStepGroup, const QString& ACaption);
    void SelectEmployee();
    void SelectLoggedEmployee();
    void ClearSelectedEmployee();
    void SelectJobResource();
    void ClearSelectedJobResource();
    void UpdateJobResourceSummary(const TObjectList<TTimesheetProdOrdItemOperationDto>* AList);
    void ShowLinkJobResourcesQuestion();
    void ShowSelectedEmployee();
    void ShowSelectedJobResource();

    void cdsEmployeeCalcFields(TClientDataSet& ADataSet);
    void cdsJobResourceCalcFields(TClientDataSet& ADataSet);
    void cdsSelectedEmployeeCalcFields(TClientDataSet& ADataSet);
    void cdsSelectedJobResourceCalcFields(TClientDataSet& ADataSet);

    // The id of the row chosen in ADataSet; 0 while nothing is.
    static int ChosenId(const TClientDataSet& ADataSet);
    // The identifiers an action sends, read from the tables on the main thread.
    struct TTimesheetActionIds
    {
        int ProdOrdItemOperationId = 0;
        QString ProdOrdItemOperationSlug;
        int JobResourceId = 0;
        int EmployeeId = 0;
    };
    using TTimesheetActionWork = std::function<void(const TTimesheetActionIds&)>;
    TTimesheetActionIds CurrentTimesheetActionIds() const;
    void RunTimesheetAction(TTimesheetActionWork AWork, const QString& ASuccessMessage);
    QPushButton* ButtonOf(const TAction* AAction) const;
    void Logout();
    void StartAgainForAnotherEmployee();

    TClientDataSet* FcdsEmployee;
    TClientDataSet* FcdsJobResource;
    TClientDataSet* FcdsProdOrdItemOperation;
    TClientDataSet* FcdsSelectedEmployee;
    TClientDataSet* FcdsSelectedJobResource;

    TTimesheetStatusStyle FstySetup;
    TTimesheetStatusStyle FstyProduction;
    TTimesheetStatusStyle FstyDowntime;
    TTimesheetStatusStyle FstyIdle;

    TAction* FacSelectEmployee;
    TAction* FacSelectJobResourceNext;
    TAction* FacSelectJobResourcePrior;
    TAction* FacSelectProdOrdItemOperation;
    TAction* FacJobResources;
    TAction* FacCurrentEmployee;
    TAction* FacStartSetup;
    TAction* FacStopSetup;
    TAction* FacStartProduction;
    TAction* FacStopProduction;
    TAction* FacStartDowntime;
    TAction* FacStopDowntime;
    TAction* FacFinishProdOrdItemOperation;
    TAction* FacRefreshEmployees;
    TAction* FacRefreshJobResources;
    TAction* FacRefreshProdOrdItemOperations;

    QWidget* FLayoutGroupTitleBar = nullptr;
    QLabel* FTitleLabel = nullptr;
    QToolButton* FbtCurrentEmployee = nullptr;
    QLabel* FLayoutGroupStepsCaption = nullptr;
    QStackedWidget* FLayoutGroupStepPages = nullptr;
    QWidget* FLayoutGroupEmployee = nullptr;
    QWidget* FLayoutGroupJobResource = nullptr;
    QWidget* FLayoutGroupProdOrdItemOperation = nullptr;
    QPushButton* FbtSelectEmployee = nullptr;
    QPushButton* FbtSelectJobResourcePrior = nullptr;
    QPushButton* FbtJobResources = nullptr;
    QPushButton* FbtSelectJobResourceNext = nullptr;
    QPushButton* FbtSelectProdOrdItemOperation = nullptr;
    QLabel* FimgSelectedEmployee = nullptr;
    TFormattedLabel* FlblSelectedEmployee = nullptr;
    QLabel* FimgSelectedJobResource = nullptr;
    TFormattedLabel* FlblSelectedJobResource = nullptr;
    QWidget* FLayoutGroupActions = nullptr;
    QList<QPair<TAction*, QPushButton*>> FTimesheetActions;
    QWidget* FCurrentEmployeePanel = nullptr;
    TCalloutPopup* FCurrentEmployeePopup = nullptr;
    TEmployeeProfileMainFrame* FEmployeeProfileFrame = nullptr;
    QLabel* FStatusBarConnection = nullptr;
    QLabel* FStatusBarVersion = nullptr;
    TDataSetGrid* FgrdEmployee = nullptr;
    TDataSetGrid* FgrdJobResource = nullptr;
    TDataSetGrid* FgrdProdOrdItemOperation = nullptr;

    // Each reload counts itself; only the latest one of a list fills it, so a
    // reload overtaken by a newer one cannot add its rows to the newer ones.
    int FEmployeeReload = 0;
    int FJobResourceReload = 0;
    int FProdOrdItemOperationReload = 0;
};
