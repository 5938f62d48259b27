/*
 * Drives the timesheet terminal's main window as a three-step wizard. Each Show...Step reloads its
 * list, clears what the step chooses, switches the stacked page, and shows or hides the step's
 * actions together with their buttons. Choosing copies the current row of a list data set into a
 * one-row selected data set, and the ids sent to the server are read from those sets before each
 * reload starts. Every reload is a TAsync task: its start locks the window and empties the list,
 * its execute step only calls the controller with ids captured beforehand, its success step fills
 * the list only if no newer reload of that list has begun, and its terminate step unlocks and
 * frees the fetched list. Status helpers turn a status value name into an enum, falling back to
 * idle, and from it into a card style, words or a text colour.
 */
#include "System.MainForm.h"

#include "Business.GlobalData.Employee.h"
#include "domain/Business.Functions.h"
#include "domain/controller/Controller.Timesheet.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Helpers.h"
#include "framework/Nx.RttiUtils.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.ComponentFunctions.h"
#include "ui/platform/Platform.FormattedLabel.h"
#include "ui/platform/Platform.Glyphs.h"
#include "ui/platform/Platform.GridKit.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>
#include <utility>

namespace {

// One shared break, so the list cards, the side bar descriptions and the operation summary all
// split their lines the same way.
const QString LineBreak = QStringLiteral("\r\n");

// Raised as a dialog error both when the employee list has no usable row and when no employee is
// logged in, so both cases read the same to the operator.
QString NoEmployeeChosen()
{
    return QStringLiteral("Necessário escolher um colaborador para realizar o apontamento.");
}

QString NoJobResourceChosen()
{
    return QStringLiteral("Necessário escolher um recurso para realizar o apontamento.");
}

// An idle operation shows no status text; an idle card, red, still says its status.
QString TimesheetIdleWords()
{
    return QStringLiteral("Sem apontamento em andamento");
}

// QString(2, QChar(13)) adds two carriage returns, leaving a blank line between the statement and
// the question that ShowLinkJobResourcesQuestion asks.
QString LinkJobResourcesQuestion()
{
    return QStringLiteral("Parece que até o momento nenhum recurso de trabalho foi vinculado ao "
                          "operador selecionado.") +
           QString(2, QChar(13)) + QStringLiteral("Deseja vincular agora?");
}

// A picture from a blob field; none when it holds no picture.
QPixmap PictureOf(const TClientDataSet& ADataSet, const QString& AFieldName, int ASize)
{
    // An empty data set leaves the pixmap null, and so do bytes that loadFromData cannot read as
    // an image.
    QPixmap picture;
    if (HasRecords(ADataSet))
        picture.loadFromData(ADataSet.FieldByName(AFieldName).Value().toByteArray());
    // A null pixmap is returned unscaled, so the label it is set on shows no picture rather than
    // the previous one.
    if (picture.isNull())
        return picture;
    // Scaling fits the picture inside an ASize square and keeps its proportions: with ASize 60, a
    // 120x80 picture becomes 60x40.
    return picture.scaled(ASize, ASize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A field's text in the current row; empty while nothing is chosen.
QString ChosenText(const TClientDataSet& ADataSet, const char* AFieldName)
{
    return HasRecords(ADataSet) ? ADataSet.FieldByName(QLatin1StringView(AFieldName)).AsString()
                                : QString();
}

} // namespace

int TSystemMainForm::ChosenId(const TClientDataSet& ADataSet)
{
    // The reloads below pass this 0 to the controller unchanged when the selected set is empty.
    return HasRecords(ADataSet) ? ADataSet.FieldByName(QStringLiteral("Id")).AsInteger() : 0;
}

TTimesheetStatusEnum TSystemMainForm::TimesheetStatusOf(const QString& AStatus)
{
    try {
        // Only an Exception raised by the conversion is caught; any other exception type still
        // reaches the caller.
        return TRttiUtils::StringToEnum<TTimesheetStatusEnum>(AStatus);
    } catch (const Exception&) {
        // A status this terminal does not know yet is shown as idle.
        return TTimesheetStatusEnum::Idle;
    }
}

// Creation runs in a fixed order: data sets, then actions, then layout. The image, label and
// status bar members used after CreateLayout start as nullptr in the header, so they are only
// usable once the three Create calls have run.
TSystemMainForm::TSystemMainForm(QWidget* AOwner)
    : TBaseLayoutForm(AOwner), FstySetup{QStringLiteral("stySetup")}, FstyProduction{QStringLiteral(
                                                                          "styProduction")},
      FstyDowntime{QStringLiteral("styDowntime")}, FstyIdle{QStringLiteral("styIdle")}
{
    setObjectName(QStringLiteral("SystemMainForm"));
    // Without an application instance, the window keeps Qt's default title.
    if (TApplication* application = TApplication::Instance())
        setWindowTitle(application->Title());
    resize(1076, 727);

    CreateDataSets();
    CreateActions();
    CreateLayout();

    TComponentFunctions::SetImageReadOnlyProps(FimgSelectedEmployee);
    TComponentFunctions::SetImageReadOnlyProps(FimgSelectedJobResource);
    FStatusBarConnection->setText(TFrontendConsts::GetConnectionInfo());
    FStatusBarVersion->setText(TFrontendConsts::GetVersionInfo());

    // Setup and production share the same green, so their cards differ only in the style's Name,
    // not in colour.
    FstySetup.Color = TSkinMaterialColors::Green300();
    FstyProduction.Color = TSkinMaterialColors::Green300();
    FstyDowntime.Color = TSkinMaterialColors::Orange300();
    FstyIdle.Color = TSkinMaterialColors::Red300();
}

TSystemMainForm::~TSystemMainForm() = default;

void TSystemMainForm::InitializeForm()
{
    // The base initialization runs first. ShowFirstStep then starts the first list's reload, and
    // the employee card pop-up is loaded last.
    TBaseLayoutForm::InitializeForm();
    ShowFirstStep();
    LoadFrames();
}

// Rebuilds every action icon from the current palette and skin. It is called at the end of
// OnSkinChanged, so the glyphs follow a skin switch.
void TSystemMainForm::UpdateGlyphs()
{
    const QPalette palette = QWidget::palette();
    FacSelectEmployee->setIcon(TGlyphs::Icon(TGlyphEnum::ArrowBack, palette));
    FacSelectJobResourcePrior->setIcon(TGlyphs::Icon(TGlyphEnum::ArrowBack, palette));
    FacJobResources->setIcon(TGlyphs::Icon(TGlyphEnum::Machine, palette));
    // The forward buttons are the default ones, drawn on the accent.
    const QColor onAccent = TSkinPainter::Current()
                                ? TSkinPainter::Current()->Q(QStringLiteral("AccentTextColor"))
                                : palette.color(QPalette::ButtonText);
    // Built by hand from two pixmaps: the enabled arrow takes the accent's text colour, and the
    // disabled one takes the palette's disabled button text. Both are drawn at the screen's pixel
    // ratio.
    QIcon forward;
    const qreal ratio = devicePixelRatioF();
    forward.addPixmap(
        TGlyphs::Pixmap(TGlyphEnum::ArrowForward, onAccent, TGlyphs::DefaultSize, ratio),
        QIcon::Normal);
    forward.addPixmap(TGlyphs::Pixmap(TGlyphEnum::ArrowForward,
                                      palette.color(QPalette::Disabled, QPalette::ButtonText),
                                      TGlyphs::DefaultSize, ratio),
                      QIcon::Disabled);
    FacSelectJobResourceNext->setIcon(forward);
    FacSelectProdOrdItemOperation->setIcon(forward);
    // The person button sits on the title bar, so it takes the bar's text colour when a skin
    // painter exists, and the window text otherwise.
    QColor titleText = palette.color(QPalette::WindowText);
    if (TSkinPainter::Current())
        titleText = ToQColor(TSkinColors::GetColorByElement(QStringLiteral("HamburgerMenu"),
                                                            QStringLiteral("Text")));
    FacCurrentEmployee->setIcon(QIcon(TGlyphs::Pixmap(TGlyphEnum::Person, titleText, 28, ratio)));
}

void TSystemMainForm::OnSkinChanged(TSkinNameEnum ASkin)
{
    // The base handling runs before the title bar is recoloured and the glyphs are rebuilt from
    // the palette.
    TBaseLayoutForm::OnSkinChanged(ASkin);
    // The bar's background is set through its own palette, taking the hamburger menu's background
    // colour.
    QPalette bar = FLayoutGroupTitleBar->palette();
    bar.setColor(QPalette::Window, ToQColor(TSkinColors::GetHamburgerMenuBackgroundColor()));
    FLayoutGroupTitleBar->setPalette(bar);
    // The title takes the bar's own text colour; the application's look would
    // give it the window's.
    QPalette title = FTitleLabel->palette();
    title.setColor(QPalette::WindowText,
                   ToQColor(TSkinColors::GetColorByElement(QStringLiteral("HamburgerMenu"),
                                                           QStringLiteral("Text"))));
    FTitleLabel->setPalette(title);
    UpdateGlyphs();
}

// --- the steps -------------------------------------------------------------------

void TSystemMainForm::acSelectEmployeeExecute()
{
    // Going back to step 1 reloads the employees and drops the chosen one.
    ShowEmployeeStep();
}

void TSystemMainForm::acSelectJobResourceNextExecute()
{
    // SelectEmployee raises before the step changes, so with no usable row the window stays on
    // step 1 and the dialog error reaches the caller.
    SelectEmployee();
    ShowJobResourceStep();
}

void TSystemMainForm::acSelectJobResourcePriorExecute()
{
    // Going back from step 3 keeps the chosen employee, but reloads the job resources, clears the
    // chosen one, and may ask again to link resources when none come back.
    ShowJobResourceStep();
}

void TSystemMainForm::acSelectProdOrdItemOperationExecute()
{
    // As with step 1, a missing job resource raises before step 3 is shown.
    SelectJobResource();
    ShowProdOrdItemOperationStep();
}

void TSystemMainForm::ShowFirstStep()
{
    // Only an employee who manages timesheets chooses among operators; anyone else is recorded as
    // themselves.
    const TEmployeeDto* employee = EmployeeGlobalData() ? EmployeeGlobalData()->Data() : nullptr;
    if (employee && employee->ManagesTimeSheet()) {
        ShowEmployeeStep();
        return;
    }
    // Without a logged-in employee this raises: start-up fetches one first.
    SelectLoggedEmployee();
    // SelectLoggedEmployee wrote the logged employee into FcdsEmployee, and SelectEmployee copies
    // that row into the selected set before step 2 is shown.
    acSelectJobResourceNextExecute();
}

void TSystemMainForm::ShowStep(QWidget* AStepGroup, const QString& ACaption)
{
    FLayoutGroupStepsCaption->setText(ACaption);
    FLayoutGroupStepPages->setCurrentWidget(AStepGroup);
}

// Starts the employee reload and then empties the chosen employee, so returning here always begins
// with nobody chosen. Only Next stays offered.
void TSystemMainForm::ShowEmployeeStep()
{
    RefreshEmployees();
    ClearSelectedEmployee();
    ShowStep(FLayoutGroupEmployee, FLayoutGroupEmployee->property("caption").toString());
    SetActionAvailable(FacSelectEmployee, FbtSelectEmployee, false);
    SetActionAvailable(FacSelectJobResourcePrior, FbtSelectJobResourcePrior, false);
    SetActionAvailable(FacSelectJobResourceNext, FbtSelectJobResourceNext, true);
    SetActionAvailable(FacJobResources, FbtJobResources, false);
    SetActionAvailable(FacSelectProdOrdItemOperation, FbtSelectProdOrdItemOperation, false);
    for (const auto& [action, button] : FTimesheetActions)
        SetActionAvailable(action, button, false);
    FLayoutGroupActions->setVisible(false);
}

void TSystemMainForm::ShowJobResourceStep()
{
    // Reads the chosen employee's id when it starts, so it must follow SelectEmployee. The true
    // asks to link resources when the list comes back empty.
    RefreshJobResources(true);
    ClearSelectedJobResource();
    ShowStep(FLayoutGroupJobResource, FLayoutGroupJobResource->property("caption").toString());
    const TEmployeeDto* employee = EmployeeGlobalData() ? EmployeeGlobalData()->Data() : nullptr;
    // Back to step 1 is offered only to an employee who manages timesheets, the same rule
    // ShowFirstStep uses.
    SetActionAvailable(FacSelectEmployee, FbtSelectEmployee,
                       employee && employee->ManagesTimeSheet());
    SetActionAvailable(FacSelectJobResourcePrior, FbtSelectJobResourcePrior, false);
    SetActionAvailable(FacSelectJobResourceNext, FbtSelectJobResourceNext, false);
    SetActionAvailable(FacJobResources, FbtJobResources, true);
    SetActionAvailable(FacSelectProdOrdItemOperation, FbtSelectProdOrdItemOperation, true);
    for (const auto& [action, button] : FTimesheetActions)
        SetActionAvailable(action, button, false);
    FLayoutGroupActions->setVisible(false);
}

// The timesheet actions are left as they were; UpdateTimesheetActions sets them once the latest
// operations reload ends.
void TSystemMainForm::ShowProdOrdItemOperationStep()
{
    RefreshProdOrdItemOperations();
    ShowStep(FLayoutGroupProdOrdItemOperation,
             FLayoutGroupProdOrdItemOperation->property("caption").toString());
    SetActionAvailable(FacSelectEmployee, FbtSelectEmployee, false);
    SetActionAvailable(FacSelectJobResourcePrior, FbtSelectJobResourcePrior, true);
    SetActionAvailable(FacSelectJobResourceNext, FbtSelectJobResourceNext, false);
    SetActionAvailable(FacJobResources, FbtJobResources, false);
    SetActionAvailable(FacSelectProdOrdItemOperation, FbtSelectProdOrdItemOperation, false);
    FLayoutGroupActions->setVisible(true);
}

// Either pointer may be null and is then skipped. The action and its button are either both shown
// and enabled, or both hidden and disabled.
void TSystemMainForm::SetActionAvailable(QAction* AAction, QWidget* ALayoutItem, bool AValue)
{
    if (AAction) {
        AAction->setEnabled(AValue);
        AAction->setVisible(AValue);
    }
    if (ALayoutItem) {
        ALayoutItem->setVisible(AValue);
        ALayoutItem->setEnabled(AValue);
    }
}

// --- choosing --------------------------------------------------------------------

void TSystemMainForm::SelectEmployee()
{
    // A search that hides every card leaves nobody chosen, whatever row the
    // list's cursor still stands on.
    if (!HasRecords(*FcdsEmployee) ||
        (FgrdEmployee && !FgrdEmployee->HasCurrentRecord() &&
         FLayoutGroupStepPages->currentWidget() == FLayoutGroupEmployee))
        throw EDialogException(NoEmployeeChosen());
    // Emptying first keeps the selected set at the single copied row.
    ClearSelectedEmployee();
    CopyRecordFrom(*FcdsSelectedEmployee, *FcdsEmployee, false);
}

void TSystemMainForm::SelectLoggedEmployee()
{
    // Raises the same message as an unchosen employee when no employee data is logged in.
    if (!EmployeeGlobalData() || !EmployeeGlobalData()->HasData())
        throw EDialogException(NoEmployeeChosen());
    ClearSelectedEmployee();
    EditObject(*FcdsEmployee, *EmployeeGlobalData()->Data());
}

void TSystemMainForm::ClearSelectedEmployee()
{
    FcdsSelectedEmployee->EmptyDataSet();
}

void TSystemMainForm::SelectJobResource()
{
    // Unlike SelectEmployee, the grid's current record is required whichever page is shown.
    if (!HasRecords(*FcdsJobResource) || (FgrdJobResource && !FgrdJobResource->HasCurrentRecord()))
        throw EDialogException(NoJobResourceChosen());
    ClearSelectedJobResource();
    CopyRecordFrom(*FcdsSelectedJobResource, *FcdsJobResource, false);
}

void TSystemMainForm::ClearSelectedJobResource()
{
    FcdsSelectedJobResource->EmptyDataSet();
}

// --- the reloads -----------------------------------------------------------------

void TSystemMainForm::RefreshEmployees()
{
    // The fetched list lives in a shared state captured by the lambdas, so it outlives this call
    // and is freed in the terminate step.
    struct TState
    {
        std::unique_ptr<TObjectList<TTimesheetEmployeeDto>> EmployeeList;
    };
    const auto state = std::make_shared<TState>();
    // The counter rises before the task starts, and the captured value tells the success step
    // whether a newer reload began meanwhile. For example, if reloads 4 and 5 overlap and 4
    // finishes last, reload 4 sees 5 and adds nothing.
    const int reload = ++FEmployeeReload;
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this](bool&) {
            // Emptying at start clears the list at once, stale reload or not, so the only rows
            // that remain are the latest reload's.
            Lock();
            FcdsEmployee->EmptyDataSet();
        })
        .SetOnExecute([state] { state->EmployeeList = TTimesheetController::ListEmployees(); })
        .SetOnSuccess([this, state, reload] {
            if (reload != FEmployeeReload)
                return;
            InsertPicturedObjects(*FcdsEmployee, *state->EmployeeList, QStringLiteral("Avatar"),
                                  TEmployeeConsts::EmptyEmployeeImageResourceName());
        })
        .SetOnTerminate([this, state](bool) {
            // Unlock sits in the terminate step, which receives the success flag, so it pairs with
            // the start's Lock whether the fetch succeeded or not.
            Unlock();
            state->EmployeeList.reset();
        })
        .Execute();
}

void TSystemMainForm::RefreshJobResources(bool AShowJobResourcesDialogs)
{
    struct TState
    {
        std::unique_ptr<TObjectList<TTimesheetJobResourceDto>> JobResourceList;
    };
    const auto state = std::make_shared<TState>();
    const int reload = ++FJobResourceReload;
    // Read here, on the main thread: the worker never reads a data set.
    const int employeeId = ChosenId(*FcdsSelectedEmployee);
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this](bool&) {
            Lock();
            FcdsJobResource->EmptyDataSet();
        })
        .SetOnExecute([state, employeeId] {
            state->JobResourceList = TTimesheetController::ListJobResources(employeeId);
        })
        .SetOnSuccess([this, state, reload] {
            if (reload != FJobResourceReload)
                return;
            InsertPicturedObjects(*FcdsJobResource, *state->JobResourceList,
                                  QStringLiteral("Picture"),
                                  TJobResourceConsts::EmptyJobResourceImageResourceName());
        })
        .SetOnTerminate([this, state, reload, AShowJobResourcesDialogs](bool ASuccess) {
            // Unlocking comes before the question, so the modal dialog, and the linking it may
            // start, run on an unlocked window.
            Unlock();
            state->JobResourceList.reset();
            // Only a list that did come back empty means nothing is linked; a
            // failed reload says nothing about the links, and its error follows.
            if (ASuccess && AShowJobResourcesDialogs && reload == FJobResourceReload &&
                !HasRecords(*FcdsJobResource))
                ShowLinkJobResourcesQuestion();
        })
        .Execute();
}

void TSystemMainForm::ShowLinkJobResourcesQuestion()
{
    const auto question = TDialogs::NewQuestion();
    // ShowModal returns once the question is answered; only a positive answer opens the linking.
    question->SetContent(LinkJobResourcesQuestion()).ShowModal();
    if (question->IsPositiveResult())
        acJobResourcesExecute();
}

void TSystemMainForm::RefreshProdOrdItemOperations()
{
    struct TState
    {
        std::unique_ptr<TObjectList<TTimesheetProdOrdItemOperationDto>> List;
    };
    const auto state = std::make_shared<TState>();
    const int reload = ++FProdOrdItemOperationReload;
    // Read before the start step empties the set, so the operation that is current now can be
    // found again after the reload.
    const QString selectedSlug =
        HasRecords(*FcdsProdOrdItemOperation)
            ? FcdsProdOrdItemOperation->FieldByName(QStringLiteral("ProdOrdItemOperationSlug"))
                  .AsString()
            : QString();
    // Read here, on the main thread: the worker never reads a data set.
    const int employeeId = ChosenId(*FcdsSelectedEmployee);
    const int jobResourceId = ChosenId(*FcdsSelectedJobResource);
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this](bool&) {
            Lock();
            // Controls are detached while the list is emptied and refilled. They are attached
            // again in the terminate step of every reload, stale or not.
            FcdsProdOrdItemOperation->DisableControls();
            FcdsProdOrdItemOperation->EmptyDataSet();
        })
        .SetOnExecute([state, employeeId, jobResourceId] {
            state->List =
                TTimesheetController::ListProdOrdItemOperations(employeeId, jobResourceId);
        })
        .SetOnSuccess([this, state, reload] {
            if (reload != FProdOrdItemOperationReload)
                return;
            // The fields each row fills, looked up once for the whole list.
            TClientDataSet& table = *FcdsProdOrdItemOperation;
            const auto field = [&table](const char* AName) {
                return &table.FieldByName(QLatin1StringView(AName));
            };
            TField* const status = field("TimesheetStatus");
            TField* const statusText = field("TimesheetStatusDesc");
            // Fixed caption texts are stored in every row alongside its data.
            const std::pair<TField*, QString> captions[] = {
                {field("CaptionQualifiedCode"), QStringLiteral("Nº da OP")},
                {field("CaptionProdOrdItemOperation"), QStringLiteral("Operação")},
                {field("CaptionProdOrd"), QStringLiteral("Ordem de produção")},
                {field("CaptionQuantity"), QStringLiteral("Quantidade")},
                {field("CaptionExpectedTime"), QStringLiteral("Tempo previsto")},
            };
            // The callback turns each row's status value name into its description; a name
            // TimesheetStatusOf does not know gets Idle's description.
            InsertObjects(table, *state->List, {}, [&](TClientDataSet&) {
                statusText->SetAsString(TTimesheetStatusEnumHelper::GetDescription(
                    TimesheetStatusOf(status->AsString())));
                for (const auto& [caption, text] : captions)
                    caption->SetAsString(text);
            });
        })
        .SetOnTerminate([this, state, reload, selectedSlug](bool) {
            // Only the latest reload restores the cursor and updates the actions and the summary.
            // A stale reload just undoes its own DisableControls and Lock.
            const bool latest = reload == FProdOrdItemOperationReload;
            // The operation that was current is found again; when it is gone
            // the cursor stays where filling the list left it.
            if (latest && !selectedSlug.isEmpty())
                FcdsProdOrdItemOperation->Locate(QStringLiteral("ProdOrdItemOperationSlug"),
                                                 selectedSlug, loCaseInsensitive);
            else if (latest)
                FcdsProdOrdItemOperation->First();
            // Re-attached after the cursor moves, so the grid shows the final position.
            FcdsProdOrdItemOperation->EnableControls();
            if (latest) {
                UpdateTimesheetActions();
                // Passed before the list is freed below. A null list, from a fetch that never
                // assigned it, leaves the summary unchanged.
                UpdateJobResourceSummary(state->List.get());
            }
            Unlock();
            state->List.reset();
        })
        .Execute();
}

void TSystemMainForm::UpdateJobResourceSummary(
    const TObjectList<TTimesheetProdOrdItemOperationDto>* AList)
{
    // Nothing is written without a fetched list or a chosen job resource.
    if (!AList || !HasRecords(*FcdsSelectedJobResource))
        return;
    // For example, items of 3600 and 1800 seconds give a count of 2 and a total of 5400 seconds,
    // which SecondsToTimeString formats.
    qint64 seconds = 0;
    for (const TTimesheetProdOrdItemOperationDto* item : *AList)
        seconds = SaturatedAdd(seconds, item->ProdOrdItemOperationTotalQuantityTimeInSeconds());
    // Edit and Post wrap the three writes; the Description calculated field is built from the
    // count and the formatted hours.
    FcdsSelectedJobResource->Edit();
    FcdsSelectedJobResource->FieldByName(QStringLiteral("ProdOrdItemOperationQuantity"))
        .SetAsInteger(int(AList->Count()));
    FcdsSelectedJobResource->FieldByName(QStringLiteral("HourQuantityInSeconds"))
        .SetAsLargeInt(seconds);
    FcdsSelectedJobResource->FieldByName(QStringLiteral("HourQuantityFormatted"))
        .SetAsString(SecondsToTimeString(seconds));
    FcdsSelectedJobResource->Post();
}

// --- texts and colours -----------------------------------------------------------

QString TSystemMainForm::EmployeeDisplayName(const QString& ANickName, const QString& AFullName)
{
    // For example, nick name N and full name F give "[B]N[/B]", CR LF, "F": the nick name in bold
    // above the full name.
    return Format("[B]%s[/B]%s%s", ANickName, LineBreak, AFullName);
}

QString TSystemMainForm::JobResourceDisplayName(const QString& AMainJobTypeName,
                                                const QString& AName)
{
    return Format("[B]%s[/B]%s%s", AMainJobTypeName, LineBreak, AName);
}

QString TSystemMainForm::SelectedJobResourceDescription(const QString& AMainJobTypeName,
                                                        const QString& AName,
                                                        qint64 AOperationCount,
                                                        const QString& AHours)
{
    // Four lines: the job type in bold, the name, the operation count, and the hours, the last
    // line with no trailing break. For example, hours "01:30" end the text with "[B]Qtde. de
    // horas:[/B] 01:30".
    return Format("[B]%s[/B]%s", AMainJobTypeName, LineBreak) + Format("%s%s", AName, LineBreak) +
           Format("[B]Qtde. de operações:[/B] %d%s", AOperationCount, LineBreak) +
           Format("[B]Qtde. de horas:[/B] %s", AHours);
}

void TSystemMainForm::cdsEmployeeCalcFields(TClientDataSet& ADataSet)
{
    ADataSet.FieldByName(QStringLiteral("DisplayName"))
        .SetAsString(
            EmployeeDisplayName(ADataSet.FieldByName(QStringLiteral("NickName")).AsString(),
                                ADataSet.FieldByName(QStringLiteral("FullName")).AsString()));
}

void TSystemMainForm::cdsJobResourceCalcFields(TClientDataSet& ADataSet)
{
    ADataSet.FieldByName(QStringLiteral("DisplayName"))
        .SetAsString(JobResourceDisplayName(
            ADataSet.FieldByName(QStringLiteral("MainJobTypeName")).AsString(),
            ADataSet.FieldByName(QStringLiteral("Name")).AsString()));
}

void TSystemMainForm::cdsSelectedEmployeeCalcFields(TClientDataSet& ADataSet)
{
    // The reverse of the list card: the full name in bold first, with the nick name below it.
    ADataSet.FieldByName(QStringLiteral("Description"))
        .SetAsString(Format("[B]%s[/B]%s%s",
                            ADataSet.FieldByName(QStringLiteral("FullName")).AsString(), LineBreak,
                            ADataSet.FieldByName(QStringLiteral("NickName")).AsString()));
}

void TSystemMainForm::cdsSelectedJobResourceCalcFields(TClientDataSet& ADataSet)
{
    const auto text = [&ADataSet](const char* AName) {
        return ADataSet.FieldByName(QString::fromLatin1(AName)).AsString();
    };
    ADataSet.FieldByName(QStringLiteral("Description"))
        .SetAsString(SelectedJobResourceDescription(
            text("MainJobTypeName"), text("Name"),
            ADataSet.FieldByName(QStringLiteral("ProdOrdItemOperationQuantity")).AsInteger(),
            text("HourQuantityFormatted")));
}

void TSystemMainForm::ShowSelectedEmployee()
{
    // With no chosen row or no picture, the label gets a null pixmap and shows none.
    FimgSelectedEmployee->setPixmap(
        PictureOf(*FcdsSelectedEmployee, QStringLiteral("Avatar"), SideBarPictureSize));
    // The picture is named after the person it shows.
    FimgSelectedEmployee->setAccessibleName(ChosenText(*FcdsSelectedEmployee, "FullName"));
    FlblSelectedEmployee->SetFormattedText(ChosenText(*FcdsSelectedEmployee, "Description"));
}

void TSystemMainForm::ShowSelectedJobResource()
{
    FimgSelectedJobResource->setPixmap(
        PictureOf(*FcdsSelectedJobResource, QStringLiteral("Picture"), SideBarPictureSize));
    FimgSelectedJobResource->setAccessibleName(ChosenText(*FcdsSelectedJobResource, "Name"));
    FlblSelectedJobResource->SetFormattedText(ChosenText(*FcdsSelectedJobResource, "Description"));
}

const TTimesheetStatusStyle& TSystemMainForm::GetTimesheetStatusStyle(const QString& AStatus) const
{
    // Idle and any other value fall to the default. The returned reference is to a member, so it
    // stays valid as long as the form.
    switch (TimesheetStatusOf(AStatus)) {
    case TTimesheetStatusEnum::Setup:
        return FstySetup;
    case TTimesheetStatusEnum::Production:
        return FstyProduction;
    case TTimesheetStatusEnum::Downtime:
        return FstyDowntime;
    default:
        return FstyIdle;
    }
}

QString TSystemMainForm::TimesheetStatusWords(const QString& AStatus)
{
    const TTimesheetStatusEnum status = TimesheetStatusOf(AStatus);
    // Idle gets this file's own words instead of the enum's description, which the operations list
    // still shows for idle rows.
    return status == TTimesheetStatusEnum::Idle
               ? TimesheetIdleWords()
               : TTimesheetStatusEnumHelper::GetDescription(status);
}

QColor TSystemMainForm::TimesheetStatusTextColor(const QString& AStatus, bool ADarkSkin)
{
    // The dark skin takes the light tones of the same colours, so the text
    // stays readable on its dark rows.
    switch (TimesheetStatusOf(AStatus)) {
    // Setup and production share the green; the light skin takes the 800 tones.
    case TTimesheetStatusEnum::Setup:
    case TTimesheetStatusEnum::Production:
        return ToQColor(ADarkSkin ? TSkinMaterialColors::Green300()
                                  : TSkinMaterialColors::Green800());
    case TTimesheetStatusEnum::Downtime:
        return ToQColor(ADarkSkin ? TSkinMaterialColors::Orange300()
                                  : TSkinMaterialColors::Orange800());
    default:
        return ToQColor(ADarkSkin ? TSkinMaterialColors::Red300() : TSkinMaterialColors::Red800());
    }
}
