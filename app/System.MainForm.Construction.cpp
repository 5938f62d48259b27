// The main window's construction: its data sets, actions, layout and grids.
#include "System.MainForm.h"

#include "framework/Nx.ClientDataSet.h"
#include "ui/platform/Platform.Actions.h"
#include "ui/platform/Platform.Areas.h"
#include "ui/platform/Platform.FormattedLabel.h"
#include "ui/platform/Platform.Glyphs.h"
#include "ui/platform/Platform.GridKit.h"
#include "ui/platform/Platform.GridRowLayout.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Design sizes at 96 dpi; layouts let them grow with the font and the scale.
constexpr int TitleBarHeight = 44;
// Floor width for the footer buttons; the two forward buttons may grow past it in
// CreateStepsPanel().
constexpr int FooterButtonWidth = 150;
// Also used as the height of the side bar action buttons, so both rows of buttons keep one height.
constexpr int FooterButtonHeight = 42;
// Width of each side bar action button; it is wider than the footer ones.
constexpr int SideBarButtonWidth = 215;
// Wide enough for "Qtde. de operações:" and its count on one line.
constexpr int SideBarLabelWidth = 180;
// Passed to each card view as its picture size; CardTextHeight is the room for the DisplayName
// text under it.
constexpr int CardPictureSize = 115;
constexpr int CardTextHeight = 45;
// Fixed height of each operation row; the row delegate stacks up to three lines per block inside
// it.
constexpr int OperationRowHeight = 100;
// Minimum height of the status bar; StatusBarRightPanelWidth is the least width of its
// right-aligned panel.
constexpr int StatusBarHeight = 20;
constexpr int StatusBarRightPanelWidth = 100;

// Only appends a definition; the field exists once CreateDataSet() runs. A size of 0 fits types
// without a length, such as integers, booleans, dates and blobs.
void AddField(TClientDataSet& ADataSet, const QString& AName, TFieldType AType, int ASize = 0)
{
    ADataSet.FieldDefs().Add(AName, AType, ASize);
}

// The value of a calculated field is not stored; the data set's OnCalcFields handler fills it.
// Each data set here that adds one also registers such a handler.
void AddCalcField(TClientDataSet& ADataSet, const QString& AName, int ASize)
{
    ADataSet.FieldDefs().Add(AName, ftString, ASize).Kind = fkCalculated;
}

// Every call here passes the form as owner, so the data set is freed with the form; the object
// name lets it be found by name.
TClientDataSet* NewDataSet(QObject* AOwner, const QString& AName)
{
    auto* dataSet = new TClientDataSet(AOwner);
    dataSet->setObjectName(AName);
    return dataSet;
}

// The label has no parent until a layout takes it.
QLabel* NewCaption(const QString& AName, const QString& AText)
{
    auto* caption = new QLabel(AText);
    caption->setObjectName(AName);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    return caption;
}

// Sets a minimum, not a fixed, size, so layouts may still grow the button. autoDefault is off, so
// focus alone does not make a button the default; the forward buttons are made default explicitly
// in CreateStepsPanel().
QPushButton* NewButton(const QString& AName, TAction* AAction, int AWidth, int AHeight)
{
    auto* button = new QPushButton;
    button->setObjectName(AName);
    button->setMinimumSize(AWidth, AHeight);
    button->setAutoDefault(false);
    BindButtonToAction(button, AAction);
    return button;
}

} // namespace

// Builds the five in-memory data sets that back the window. Each follows the same order: field
// definitions, index, event handlers, then CreateDataSet(), which opens the empty data set with
// the definitions made so far. CreateGrids() binds grids to these pointers, so this must have run
// before it.
void TSystemMainForm::CreateDataSets()
{
    FcdsEmployee = NewDataSet(this, QStringLiteral("cdsEmployee"));
    AddField(*FcdsEmployee, QStringLiteral("Id"), ftInteger);
    AddField(*FcdsEmployee, QStringLiteral("Slug"), ftString, 33);
    AddField(*FcdsEmployee, QStringLiteral("FirstName"), ftString, 100);
    AddField(*FcdsEmployee, QStringLiteral("LastName"), ftString, 100);
    AddField(*FcdsEmployee, QStringLiteral("NickName"), ftString, 50);
    AddField(*FcdsEmployee, QStringLiteral("ManagesTimesheet"), ftBoolean);
    AddField(*FcdsEmployee, QStringLiteral("ExecutesTimesheet"), ftBoolean);
    AddField(*FcdsEmployee, QStringLiteral("TimesheetStatus"), ftString, 25);
    AddField(*FcdsEmployee, QStringLiteral("Avatar"), ftBlob);
    AddField(*FcdsEmployee, QStringLiteral("FullName"), ftString, 600);
    // DisplayName is the text each employee card shows (see SetCardFields in CreateGrids()).
    AddCalcField(*FcdsEmployee, QStringLiteral("DisplayName"), 255);
    // Keeps records ordered by Id whatever order they are appended in.
    FcdsEmployee->SetIndexFieldNames(QStringLiteral("Id"));
    FcdsEmployee->SetOnCalcFields([this](TClientDataSet& A) { cdsEmployeeCalcFields(A); });
    FcdsEmployee->CreateDataSet();

    FcdsJobResource = NewDataSet(this, QStringLiteral("cdsJobResource"));
    AddField(*FcdsJobResource, QStringLiteral("Id"), ftInteger);
    AddField(*FcdsJobResource, QStringLiteral("Name"), ftString, 50);
    AddField(*FcdsJobResource, QStringLiteral("Picture"), ftBlob);
    AddField(*FcdsJobResource, QStringLiteral("MainJobTypeId"), ftInteger);
    AddField(*FcdsJobResource, QStringLiteral("MainJobTypeName"), ftString, 100);
    AddField(*FcdsJobResource, QStringLiteral("TimesheetStatus"), ftString, 25);
    AddCalcField(*FcdsJobResource, QStringLiteral("DisplayName"), 255);
    // Indexes 0 and 1 are Id and Name because of the order of the AddField calls above; moving
    // those calls moves these labels.
    FcdsJobResource->FieldDefs()[0].DisplayLabel = QStringLiteral("Identificação");
    FcdsJobResource->FieldDefs()[1].DisplayLabel = QStringLiteral("Nome");
    FcdsJobResource->SetIndexFieldNames(QStringLiteral("Id"));
    FcdsJobResource->SetOnCalcFields([this](TClientDataSet& A) { cdsJobResourceCalcFields(A); });
    FcdsJobResource->CreateDataSet();

    // Backs the operations table; OrderIndex, set as the index below, fixes the order its rows are
    // shown in.
    FcdsProdOrdItemOperation = NewDataSet(this, QStringLiteral("cdsProdOrdItemOperation"));
    TClientDataSet& operations = *FcdsProdOrdItemOperation;
    AddField(operations, QStringLiteral("OrderIndex"), ftInteger);
    AddField(operations, QStringLiteral("ProdOrdId"), ftInteger);
    AddField(operations, QStringLiteral("ProdOrdSlug"), ftString, 33);
    AddField(operations, QStringLiteral("ProdOrdTitle"), ftString, 100);
    AddField(operations, QStringLiteral("ProdOrdDeliveryDate"), ftDateTime);
    AddField(operations, QStringLiteral("ProdOrdQuantity"), ftInteger);
    AddField(operations, QStringLiteral("ProdOrdItemId"), ftInteger);
    AddField(operations, QStringLiteral("ProdOrdItemSlug"), ftString, 33);
    AddField(operations, QStringLiteral("ProdOrdItemCode"), ftInteger);
    AddField(operations, QStringLiteral("ProdOrdItemQualifiedCode"), ftString, 50);
    AddField(operations, QStringLiteral("ProdOrdItemTitle"), ftString, 100);
    AddField(operations, QStringLiteral("ProdOrdItemQuantity"), ftInteger);
    // The products of quantities and times are 64-bit, as the transfer object's.
    AddField(operations, QStringLiteral("ProdOrdItemTotalQuantity"), ftLargeint);
    AddField(operations, QStringLiteral("ProdOrdItemOperationId"), ftInteger);
    AddField(operations, QStringLiteral("ProdOrdItemOperationSlug"), ftString, 33);
    AddField(operations, QStringLiteral("ProdOrdItemOperationSequence"), ftInteger);
    AddField(operations, QStringLiteral("ProdOrdItemOperationJobTypeName"), ftString, 50);
    AddField(operations, QStringLiteral("ProdOrdItemOperationUnitaryTimeInSeconds"), ftInteger);
    AddField(operations, QStringLiteral("ProdOrdItemOperationUnitaryTimeFormatted"), ftString, 35);
    AddField(operations, QStringLiteral("ProdOrdItemOperationTotalQuantityTimeInSeconds"),
             ftLargeint);
    AddField(operations, QStringLiteral("ProdOrdItemOperationTotalQuantityTimeFormatted"), ftString,
             35);
    // TimesheetStatus feeds the colour of the status text and the spoken status;
    // TimesheetStatusDesc is the text drawn in the row and searched by the filter.
    AddField(operations, QStringLiteral("TimesheetStatus"), ftString, 50);
    AddField(operations, QStringLiteral("TimesheetStatusDesc"), ftString, 50);
    AddField(operations, QStringLiteral("IsMainJobType"), ftBoolean);
    // Five 50-character fields, one per caption; the row delegate draws them by FieldName like any
    // other field, so each record carries its own caption text.
    for (const char* caption : {"CaptionQualifiedCode", "CaptionProdOrdItemOperation",
                                "CaptionProdOrd", "CaptionQuantity", "CaptionExpectedTime"})
        AddField(operations, QString::fromLatin1(caption), ftString, 50);
    operations.SetIndexFieldNames(QStringLiteral("OrderIndex"));
    // Each move of the current record re-evaluates the timesheet actions, so the side bar's
    // buttons follow the chosen operation.
    operations.SetAfterScroll([this](TClientDataSet&) { UpdateTimesheetActions(); });
    operations.CreateDataSet();

    // The same fields as cdsEmployee except DisplayName, plus a calculated Description; no index
    // is set on it.
    FcdsSelectedEmployee = NewDataSet(this, QStringLiteral("cdsSelectedEmployee"));
    AddField(*FcdsSelectedEmployee, QStringLiteral("Id"), ftInteger);
    AddField(*FcdsSelectedEmployee, QStringLiteral("Slug"), ftString, 33);
    AddField(*FcdsSelectedEmployee, QStringLiteral("FirstName"), ftString, 100);
    AddField(*FcdsSelectedEmployee, QStringLiteral("LastName"), ftString, 100);
    AddField(*FcdsSelectedEmployee, QStringLiteral("NickName"), ftString, 50);
    AddField(*FcdsSelectedEmployee, QStringLiteral("FullName"), ftString, 255);
    AddField(*FcdsSelectedEmployee, QStringLiteral("ManagesTimesheet"), ftBoolean);
    AddField(*FcdsSelectedEmployee, QStringLiteral("ExecutesTimesheet"), ftBoolean);
    AddField(*FcdsSelectedEmployee, QStringLiteral("TimesheetStatus"), ftString, 25);
    AddField(*FcdsSelectedEmployee, QStringLiteral("Avatar"), ftBlob);
    AddCalcField(*FcdsSelectedEmployee, QStringLiteral("Description"), 600);
    FcdsSelectedEmployee->SetOnCalcFields(
        [this](TClientDataSet& A) { cdsSelectedEmployeeCalcFields(A); });
    FcdsSelectedEmployee->CreateDataSet();

    // Like cdsJobResource, with the operation's quantity and the hours worked added; its
    // Description is calculated.
    FcdsSelectedJobResource = NewDataSet(this, QStringLiteral("cdsSelectedJobResource"));
    AddField(*FcdsSelectedJobResource, QStringLiteral("Id"), ftInteger);
    AddField(*FcdsSelectedJobResource, QStringLiteral("Name"), ftString, 50);
    AddField(*FcdsSelectedJobResource, QStringLiteral("Picture"), ftBlob);
    AddField(*FcdsSelectedJobResource, QStringLiteral("MainJobTypeId"), ftInteger);
    AddField(*FcdsSelectedJobResource, QStringLiteral("MainJobTypeName"), ftString, 100);
    AddField(*FcdsSelectedJobResource, QStringLiteral("TimesheetStatus"), ftString, 25);
    AddField(*FcdsSelectedJobResource, QStringLiteral("ProdOrdItemOperationQuantity"), ftInteger);
    // A day of work per operation soon passes what 32 bits of seconds can hold.
    AddField(*FcdsSelectedJobResource, QStringLiteral("HourQuantityInSeconds"), ftLargeint);
    AddField(*FcdsSelectedJobResource, QStringLiteral("HourQuantityFormatted"), ftString, 35);
    AddCalcField(*FcdsSelectedJobResource, QStringLiteral("Description"), 600);
    FcdsSelectedJobResource->SetOnCalcFields(
        [this](TClientDataSet& A) { cdsSelectedJobResourceCalcFields(A); });
    FcdsSelectedJobResource->CreateDataSet();

    // The side bar follows the chosen operator and job resource.
    for (const auto signal : {&TClientDataSet::DataSetChanged, &TClientDataSet::StateChanged}) {
        // Both whole-set signals refresh both panels, so a reload or a state change updates the
        // side bar; one change may thus run the Show methods more than once.
        connect(FcdsSelectedEmployee, signal, this, &TSystemMainForm::ShowSelectedEmployee);
        connect(FcdsSelectedJobResource, signal, this, &TSystemMainForm::ShowSelectedJobResource);
    }
    // The per-record signals make single inserts, edits and removals reach the side bar as well.
    for (const auto signal : {&TClientDataSet::RecordInserted, &TClientDataSet::RecordChanged,
                              &TClientDataSet::RecordRemoved}) {
        connect(FcdsSelectedEmployee, signal, this, &TSystemMainForm::ShowSelectedEmployee);
        connect(FcdsSelectedJobResource, signal, this, &TSystemMainForm::ShowSelectedJobResource);
    }
}

// Creates the window's actions in the form's action list and wires their handlers. Buttons built
// later bind to these pointers, so this must run before CreateLayout().
void TSystemMainForm::CreateActions()
{
    TActionList& list = *ActionList();
    // The buttons take each other's places: once "Iniciar setup" has run and
    // the list has reloaded, "Parar setup" stands where it stood, and a step's
    // "next" where the previous step's was. A press right after the window
    // shows that was aimed at the button before: it must not undo or skip
    // what the first one did, however long the server took to answer.
    list.SetGuardsPresses(true);
    // Next and Prior share the caption "Escolher recurso"; only their object names and handlers
    // differ.
    FacSelectEmployee =
        list.Add(QStringLiteral("acSelectEmployee"), QStringLiteral("Escolher operador"));
    FacSelectJobResourceNext =
        list.Add(QStringLiteral("acSelectJobResourceNext"), QStringLiteral("Escolher recurso"));
    FacSelectJobResourcePrior =
        list.Add(QStringLiteral("acSelectJobResourcePrior"), QStringLiteral("Escolher recurso"));
    FacSelectProdOrdItemOperation = list.Add(QStringLiteral("acSelectProdOrdItemOperation"),
                                             QStringLiteral("Escolher operação"));
    FacJobResources = list.Add(QStringLiteral("acJobResources"), QStringLiteral("Recursos..."));
    // No text: the action shows as an icon in the title bar, and its tooltip "Perfil" also becomes
    // the button's accessible name.
    FacCurrentEmployee = list.Add(QStringLiteral("acCurrentEmployee"), QString());
    FacCurrentEmployee->setToolTip(QStringLiteral("Perfil"));
    FacStartSetup = list.Add(QStringLiteral("acStartSetup"), QStringLiteral("Iniciar setup"));
    FacStopSetup = list.Add(QStringLiteral("acStopSetup"), QStringLiteral("Parar setup"));
    FacStartProduction =
        list.Add(QStringLiteral("acStartProduction"), QStringLiteral("Iniciar produção"));
    FacStopProduction =
        list.Add(QStringLiteral("acStopProduction"), QStringLiteral("Parar produção"));
    FacStartDowntime =
        list.Add(QStringLiteral("acStartDowntime"), QStringLiteral("Iniciar motivo de parada"));
    FacStopDowntime =
        list.Add(QStringLiteral("acStopDowntime"), QStringLiteral("Parar motivo de parada"));
    FacFinishProdOrdItemOperation = list.Add(QStringLiteral("acFinishProdOrdItemOperation"),
                                             QStringLiteral("Finalizar operação"));
    FacRefreshEmployees =
        list.Add(QStringLiteral("acRefreshEmployees"), QStringLiteral("Atualizar listagem."));
    FacRefreshJobResources =
        list.Add(QStringLiteral("acRefreshJobResources"), QStringLiteral("Atualizar listagem."));
    FacRefreshProdOrdItemOperations = list.Add(QStringLiteral("acRefreshProdOrdItemOperations"),
                                               QStringLiteral("Atualizar listagem."));
    // The three refresh actions share one caption; each tooltip is copied from it so the two stay
    // equal.
    for (TAction* refresh :
         {FacRefreshEmployees, FacRefreshJobResources, FacRefreshProdOrdItemOperations})
        refresh->setToolTip(refresh->text());

    // Handlers are attached once every action exists; the lambdas capture the form, which owns the
    // action list.
    FacSelectEmployee->SetOnExecute([this] { acSelectEmployeeExecute(); });
    FacSelectJobResourceNext->SetOnExecute([this] { acSelectJobResourceNextExecute(); });
    FacSelectJobResourcePrior->SetOnExecute([this] { acSelectJobResourcePriorExecute(); });
    FacSelectProdOrdItemOperation->SetOnExecute([this] { acSelectProdOrdItemOperationExecute(); });
    FacJobResources->SetOnExecute([this] { acJobResourcesExecute(); });
    FacCurrentEmployee->SetOnExecute([this] { acCurrentEmployeeExecute(); });
    FacStartSetup->SetOnExecute([this] { acStartSetupExecute(); });
    FacStopSetup->SetOnExecute([this] { acStopSetupExecute(); });
    FacStartProduction->SetOnExecute([this] { acStartProductionExecute(); });
    FacStopProduction->SetOnExecute([this] { acStopProductionExecute(); });
    FacStartDowntime->SetOnExecute([this] { acStartDowntimeExecute(); });
    FacStopDowntime->SetOnExecute([this] { acStopDowntimeExecute(); });
    FacFinishProdOrdItemOperation->SetOnExecute([this] { acFinishProdOrdItemOperationExecute(); });
    FacRefreshEmployees->SetOnExecute([this] { RefreshEmployees(); });
    // The job resource refresh is the only one called with an argument, true.
    FacRefreshJobResources->SetOnExecute([this] { RefreshJobResources(true); });
    FacRefreshProdOrdItemOperations->SetOnExecute([this] { RefreshProdOrdItemOperations(); });
}

// Stacks title bar, body and status bar in the root layout. Order matters: the title bar and the
// steps panel bind to the actions, CreateGrids() fills the step pages made by CreateStepsPanel(),
// and UpdateGlyphs() runs last, when every button exists.
void TSystemMainForm::CreateLayout()
{
    QBoxLayout* root = MainLayoutControlGroup_Root();
    root->addWidget(CreateTitleBar());
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // Stretch 1 gives the steps panel all spare width; the side bar keeps its size hint.
    body->addWidget(CreateStepsPanel(), 1);
    body->addWidget(NewSeparator(Qt::Vertical, QStringLiteral("LayoutSeparatorSideBar")));
    body->addWidget(CreateSideBar());
    // Stretch 1 gives the body all spare height between the title bar and the status bar.
    root->addLayout(body, 1);
    root->addWidget(CreateStatusBar());
    CreateGrids();
    UpdateGlyphs();
}

// Builds the coloured title bar: the title on the left, the profile button on the right.
QWidget* TSystemMainForm::CreateTitleBar()
{
    FLayoutGroupTitleBar = new QWidget;
    FLayoutGroupTitleBar->setObjectName(QStringLiteral("LayoutGroupTitleBar"));
    FLayoutGroupTitleBar->setAutoFillBackground(true);
    FLayoutGroupTitleBar->setMinimumHeight(TitleBarHeight);
    auto* layout = new QHBoxLayout(FLayoutGroupTitleBar);
    layout->setContentsMargins(16, 2, 8, 2);

    // The label copies windowTitle() once; it does not follow later title changes by itself.
    FTitleLabel = new QLabel(windowTitle());
    FTitleLabel->setObjectName(QStringLiteral("lblTitle"));
    QFont font = FTitleLabel->font();
    font.setBold(true);
    // Scales the inherited size, e.g. 10 pt becomes 12 pt.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    FTitleLabel->setFont(font);

    FbtCurrentEmployee = new QToolButton;
    FbtCurrentEmployee->setObjectName(QStringLiteral("btCurrentEmployee"));
    FbtCurrentEmployee->setAutoRaise(true);
    BindToolButtonToAction(FbtCurrentEmployee, FacCurrentEmployee);
    FbtCurrentEmployee->setToolButtonStyle(Qt::ToolButtonIconOnly);
    FbtCurrentEmployee->setIconSize(QSize(28, 28));
    FbtCurrentEmployee->setMinimumSize(40, 40);
    // The button draws no text, so it takes its spoken name from the action's tooltip.
    FbtCurrentEmployee->setAccessibleName(FacCurrentEmployee->toolTip());

    layout->addWidget(FTitleLabel);
    // The stretch pushes the profile button to the right edge.
    layout->addStretch(1);
    layout->addWidget(FbtCurrentEmployee);
    return FLayoutGroupTitleBar;
}

// Builds the left panel: a large caption, a stack of three step pages, a separator and a footer of
// navigation buttons.
QWidget* TSystemMainForm::CreateStepsPanel()
{
    auto* steps = new QWidget;
    steps->setObjectName(QStringLiteral("LayoutGroupSteps"));
    auto* layout = new QVBoxLayout(steps);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);

    // Starts with no text.
    FLayoutGroupStepsCaption = new QLabel;
    FLayoutGroupStepsCaption->setObjectName(QStringLiteral("LayoutGroupStepsCaption"));
    QFont font = FLayoutGroupStepsCaption->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.5);
    FLayoutGroupStepsCaption->setFont(font);
    layout->addWidget(FLayoutGroupStepsCaption);

    FLayoutGroupStepPages = new QStackedWidget;
    FLayoutGroupStepPages->setObjectName(QStringLiteral("LayoutGroupStepPages"));
    // Each page joins the stack in call order: employee at index 0, job resource at 1, operations
    // at 2. Its "caption" property is read back by CreateGrids() for the views' accessible names;
    // its empty layout receives a grid there.
    const auto page = [this](const QString& AName, const QString& ACaption) {
        auto* group = new QWidget;
        group->setObjectName(AName);
        group->setProperty("caption", ACaption);
        group->setAccessibleName(ACaption);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        FLayoutGroupStepPages->addWidget(group);
        return group;
    };
    FLayoutGroupEmployee =
        page(QStringLiteral("LayoutGroupEmployee"), QStringLiteral("Escolha o operador"));
    FLayoutGroupJobResource =
        page(QStringLiteral("LayoutGroupJobResource"), QStringLiteral("Escolha o recurso"));
    FLayoutGroupProdOrdItemOperation = page(QStringLiteral("LayoutGroupProdOrdItemOperation"),
                                            QStringLiteral("Operações disponíveis"));
    layout->addWidget(FLayoutGroupStepPages, 1);

    layout->addWidget(NewSeparator(Qt::Horizontal, QStringLiteral("LayoutSeparatorFooter")));

    FbtSelectEmployee = NewButton(QStringLiteral("btSelectEmployee"), FacSelectEmployee,
                                  FooterButtonWidth, FooterButtonHeight);
    FbtSelectJobResourcePrior =
        NewButton(QStringLiteral("btSelectJobResourcePrior"), FacSelectJobResourcePrior,
                  FooterButtonWidth, FooterButtonHeight);
    FbtJobResources = NewButton(QStringLiteral("btJobResources"), FacJobResources,
                                FooterButtonWidth, FooterButtonHeight);
    FbtSelectJobResourceNext =
        NewButton(QStringLiteral("btSelectJobResourceNext"), FacSelectJobResourceNext,
                  FooterButtonWidth, FooterButtonHeight);
    FbtSelectProdOrdItemOperation =
        NewButton(QStringLiteral("btSelectProdOrdItemOperation"), FacSelectProdOrdItemOperation,
                  FooterButtonWidth, FooterButtonHeight);
    // The ways forward carry their arrow right of the text and the accent colour.
    for (QPushButton* forward : {FbtSelectJobResourceNext, FbtSelectProdOrdItemOperation}) {
        // Right-to-left direction puts the button's icon after its text.
        forward->setLayoutDirection(Qt::RightToLeft);
        forward->setDefault(true);
        // Drawn bold: room for the bold text, the arrow and the padding.
        QFont bold = forward->font();
        bold.setBold(true);
        // E.g. with a 90 px bold text and a 24 px glyph: 90 + 24 + 48 = 162, above 150, so 162; a
        // 60 px text gives 132, so the floor of 150 holds.
        forward->setMinimumWidth(
            std::max(FooterButtonWidth, QFontMetrics(bold).horizontalAdvance(forward->text()) +
                                            TGlyphs::DefaultSize + 48));
    }
    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    footer->addWidget(FbtSelectEmployee);
    footer->addWidget(FbtSelectJobResourcePrior);
    footer->addWidget(FbtJobResources);
    // The stretch splits the footer: back and side buttons on the left, forward buttons on the
    // right.
    footer->addStretch(1);
    footer->addWidget(FbtSelectJobResourceNext);
    footer->addWidget(FbtSelectProdOrdItemOperation);
    layout->addLayout(footer);
    return steps;
}

// Builds the right panel: the chosen operator and job resource, each with picture and text, then
// the timesheet action buttons.
QWidget* TSystemMainForm::CreateSideBar()
{
    auto* sideBar = new QWidget;
    sideBar->setObjectName(QStringLiteral("LayoutGroupSideBar"));
    sideBar->setAutoFillBackground(true);
    // The Base role sets the side bar apart from the window colour of the steps panel.
    sideBar->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(sideBar);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);

    // Returns the new picture and label through the reference parameters; groups join the side bar
    // in call order. The caption's name is the group's name plus "Caption".
    const auto selection = [layout](const QString& AName, const QString& ACaption,
                                    QLabel*& APicture, TFormattedLabel*& ALabel) {
        auto* group = new QWidget;
        group->setObjectName(AName);
        group->setAccessibleName(ACaption);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 8);
        groupLayout->setSpacing(8);
        groupLayout->addWidget(NewCaption(AName + QStringLiteral("Caption"), ACaption));
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        APicture = new QLabel;
        APicture->setFixedSize(SideBarPictureSize, SideBarPictureSize);
        ALabel = new TFormattedLabel;
        ALabel->setWordWrap(true);
        ALabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ALabel->setMinimumWidth(SideBarLabelWidth);
        // Top alignment keeps the picture in place while wrapped text grows downward.
        row->addWidget(APicture, 0, Qt::AlignTop);
        row->addWidget(ALabel, 1);
        groupLayout->addLayout(row);
        layout->addWidget(group);
    };
    selection(QStringLiteral("LayoutGroupSelectedEmployee"), QStringLiteral("Operador selecionado"),
              FimgSelectedEmployee, FlblSelectedEmployee);
    // Names are set after the call because the lambda does not know them.
    FimgSelectedEmployee->setObjectName(QStringLiteral("imgSelectedEmployee"));
    FlblSelectedEmployee->setObjectName(QStringLiteral("lblSelectedEmployee"));
    selection(QStringLiteral("LayoutGroupSelectedJobResource"),
              QStringLiteral("Recurso selecionado"), FimgSelectedJobResource,
              FlblSelectedJobResource);
    FimgSelectedJobResource->setObjectName(QStringLiteral("imgSelectedJobResource"));
    FlblSelectedJobResource->setObjectName(QStringLiteral("lblSelectedJobResource"));

    FLayoutGroupActions = new QWidget;
    FLayoutGroupActions->setObjectName(QStringLiteral("LayoutGroupActions"));
    FLayoutGroupActions->setAccessibleName(QStringLiteral("Ações"));
    auto* actions = new QVBoxLayout(FLayoutGroupActions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    actions->addWidget(
        NewCaption(QStringLiteral("LayoutGroupActionsCaption"), QStringLiteral("Ações")));
    // The button's name swaps the first two characters of the action's name for "bt", e.g.
    // "acStartSetup" becomes "btStartSetup". Each action and its button is recorded in
    // FTimesheetActions, so the pairs can be walked later.
    const auto button = [this](TAction* AAction) {
        QPushButton* result = NewButton(QStringLiteral("bt") + AAction->objectName().mid(2),
                                        AAction, SideBarButtonWidth, FooterButtonHeight);
        FTimesheetActions.append({AAction, result});
        return result;
    };
    for (TAction* action : {FacStartSetup, FacStopSetup, FacStartProduction, FacStopProduction,
                            FacStartDowntime, FacStopDowntime})
        actions->addWidget(button(action));
    // The stretch sends the finish button to the bottom of the actions group.
    actions->addStretch(1);
    actions->addWidget(button(FacFinishProdOrdItemOperation));
    // Stretch 1 lets the actions group take the side bar's spare height while shown.
    layout->addWidget(FLayoutGroupActions, 1);
    // Keeps the chosen operator and job resource at the top while the
    // actions are hidden.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return sideBar;
}

// Builds the bottom strip: connection text on the left, a right-aligned panel of at least 100 px
// on the right.
QWidget* TSystemMainForm::CreateStatusBar()
{
    auto* statusBar = new QWidget;
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    statusBar->setAutoFillBackground(true);
    statusBar->setBackgroundRole(QPalette::Window);
    statusBar->setMinimumHeight(StatusBarHeight);
    auto* layout = new QHBoxLayout(statusBar);
    layout->setContentsMargins(12, 2, 12, 2);
    FStatusBarConnection = new QLabel;
    FStatusBarConnection->setObjectName(QStringLiteral("StatusBarPanelConnection"));
    FStatusBarVersion = new QLabel;
    FStatusBarVersion->setObjectName(QStringLiteral("StatusBarPanelVersion"));
    FStatusBarVersion->setMinimumWidth(StatusBarRightPanelWidth);
    FStatusBarVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The placeholder role draws both panels in the muted text colour.
    for (QLabel* panel : {FStatusBarConnection, FStatusBarVersion})
        panel->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(FStatusBarConnection, 1);
    layout->addWidget(FStatusBarVersion);
    return statusBar;
}

// Creates the two card grids and the operations table and puts each in its step page. It needs the
// data sets from CreateDataSets() and the pages from CreateStepsPanel().
void TSystemMainForm::CreateGrids()
{
    // Builds a card grid over ADataSet: DisplayName as text, APicture as image, a status colour
    // per card, search fields and a refresh button.
    const auto cards = [this](TClientDataSet& ADataSet, const QString& AName,
                              const QString& APicture, const QStringList& ASearchFields,
                              TAction* ARefresh, QWidget* AGroup) {
        auto* view = new TGridCardView;
        auto* grid = new TDataSetGrid(ADataSet, view);
        grid->setObjectName(AName);
        view->setObjectName(AName + QStringLiteral("DBLayoutView"));
        // Reads the "caption" property set when the page was made, e.g. "Escolha o operador".
        view->setAccessibleName(AGroup->property("caption").toString());
        view->SetCardFields({QStringLiteral("DisplayName"), APicture, QString()});
        view->SetPictureSize(CardPictureSize);
        view->SetTextHeight(CardTextHeight);
        // Yields no colour when the data set lacks TimesheetStatus or the row is outside 0 to
        // RecordCount() - 1; otherwise the colour comes from the status style of that row's text.
        view->SetOnGetContentStyle([this, &ADataSet](int ARecordRow) -> std::optional<QColor> {
            const TField* status = ADataSet.FindField(QStringLiteral("TimesheetStatus"));
            if (!status || ARecordRow < 0 || ARecordRow >= ADataSet.RecordCount())
                return std::nullopt;
            return ToQColor(
                GetTimesheetStatusStyle(ADataSet.TextAt(ARecordRow, status->Index())).Color);
        });
        // The colour says the status; the card says it in words as well.
        TGridFilterModel* filter = grid->FilterModel();
        filter->SetAccessibleDescription([filter](const QModelIndex& ACard) {
            return TimesheetStatusWords(
                filter->FieldData(ACard, QStringLiteral("TimesheetStatus")).toString());
        });
        // Typing in the grid's search matches only these fields.
        filter->SetSearchFields(ASearchFields);
        grid->Navigator()->SetRefreshAction(ARefresh);
        AGroup->layout()->addWidget(grid);
        return grid;
    };
    // Employee cards show Avatar and are searched by NickName and FullName.
    FgrdEmployee = cards(*FcdsEmployee, QStringLiteral("grdEmployee"), QStringLiteral("Avatar"),
                         {QStringLiteral("NickName"), QStringLiteral("FullName")},
                         FacRefreshEmployees, FLayoutGroupEmployee);
    FgrdJobResource =
        cards(*FcdsJobResource, QStringLiteral("grdJobResource"), QStringLiteral("Picture"),
              {QStringLiteral("MainJobTypeName"), QStringLiteral("Name")}, FacRefreshJobResources,
              FLayoutGroupJobResource);
    // A card moves on as the button in its step's footer does, and its next
    // step's cards take its place.
    BindActivationToCommand(FgrdEmployee->View(), *ActionList(),
                            [this] { acSelectJobResourceNextExecute(); });
    // Activating a job resource card runs the same handler as the operation footer button.
    BindActivationToCommand(FgrdJobResource->View(), *ActionList(),
                            [this] { acSelectProdOrdItemOperationExecute(); });

    // The operations show as a table, one drawn row per record, instead of cards.
    auto* table = new TGridTableView;
    table->setObjectName(QStringLiteral("grdProdOrdItemOperationDBTableView"));
    table->setAccessibleName(FLayoutGroupProdOrdItemOperation->property("caption").toString());
    FgrdProdOrdItemOperation = new TDataSetGrid(*FcdsProdOrdItemOperation, table);
    FgrdProdOrdItemOperation->setObjectName(QStringLiteral("grdProdOrdItemOperation"));
    FgrdProdOrdItemOperation->FilterModel()->SetSearchFields(
        {QStringLiteral("ProdOrdItemQualifiedCode"), QStringLiteral("ProdOrdTitle"),
         QStringLiteral("ProdOrdItemTitle"), QStringLiteral("ProdOrdItemOperationJobTypeName"),
         QStringLiteral("TimesheetStatusDesc")});
    FgrdProdOrdItemOperation->Navigator()->SetRefreshAction(FacRefreshProdOrdItemOperations);
    // A single column is set; the delegate below draws the whole row in it, so the header is
    // hidden.
    table->SetColumns({{QStringLiteral("ProdOrdItemQualifiedCode"), 0, true}});
    table->SetRowHeight(OperationRowHeight);
    table->horizontalHeader()->hide();

    // The four blocks of an operation row.
    QFont base = font();
    // Pixel sizes fix the block fonts regardless of the form's point size: 12 px captions, 29 px
    // code, 16 px content; the product order title keeps the base font.
    QFont caption = base;
    caption.setPixelSize(12);
    caption.setBold(true);
    QFont title = base;
    title.setPixelSize(29);
    title.setBold(true);
    QFont content = base;
    content.setPixelSize(16);
    // The status text is the content font made bold.
    QFont status = content;
    status.setBold(true);
    // Reads the row's TimesheetStatus and whether a dark skin is current at each paint, so a skin
    // switch takes effect on the next draw; with no current skin the light colours apply.
    const auto statusColor = [filter = FgrdProdOrdItemOperation->FilterModel()](
                                 const QModelIndex& ARow) {
        const QString value = filter->FieldData(ARow, QStringLiteral("TimesheetStatus")).toString();
        return TimesheetStatusTextColor(value, TSkinPainter::Current() &&
                                                   TSkinPainter::Current()->IsDark());
    };
    // The delegate is parented to the table and freed with it.
    auto* rows = new TGridRowLayoutDelegate(table);
    // Four blocks of 140, 125, stretch and 240 px; the stretch block takes what is left, e.g. 900
    // - 140 - 125 - 240 = 395 px in a 900 px row, before spacing. In the last block a 120 px
    // caption sits beside each right-aligned value.
    rows->SetBlocks({
        {.Width = 140,
         .Lines = {{{{.FieldName = "CaptionQualifiedCode",
                      .Font = caption,
                      .Role = QPalette::PlaceholderText}}},
                   {{{.FieldName = "ProdOrdItemQualifiedCode", .Font = title, .FitWidth = true}}}}},
        {.Width = 125,
         .Lines = {{{{.FieldName = "CaptionProdOrdItemOperation",
                      .Font = caption,
                      .Role = QPalette::PlaceholderText}}},
                   {{{.FieldName = "ProdOrdItemOperationSequence", .Font = content}}},
                   {{{.FieldName = "ProdOrdItemOperationJobTypeName",
                      .Font = content,
                      .WordWrap = true}}}}},
        {.Stretch = true,
         .Lines = {{{{.FieldName = "CaptionProdOrd",
                      .Font = caption,
                      .Role = QPalette::PlaceholderText}}},
                   {{{.FieldName = "ProdOrdTitle", .Font = base}}},
                   {{{.FieldName = "ProdOrdItemTitle", .Font = content, .WordWrap = true}}}}},
        {.Width = 240,
         .Lines = {{{{.FieldName = "TimesheetStatusDesc",
                      .Font = status,
                      .Alignment = Qt::AlignRight,
                      .FitWidth = true,
                      .Height = 28,
                      .Color = statusColor}}},
                   {{{.FieldName = "CaptionQuantity",
                      .Font = caption,
                      .Width = 120,
                      .Role = QPalette::PlaceholderText},
                     {.FieldName = "ProdOrdItemTotalQuantity",
                      .Font = content,
                      .Alignment = Qt::AlignRight}}},
                   {{{.FieldName = "CaptionExpectedTime",
                      .Font = caption,
                      .Width = 120,
                      .Role = QPalette::PlaceholderText},
                     {.FieldName = "ProdOrdItemOperationTotalQuantityTimeFormatted",
                      .Font = content,
                      .Alignment = Qt::AlignRight}}}}},
    });
    // Set after the blocks so the first paint already uses the row layout.
    table->setItemDelegate(rows);
    // A screen reader reads the whole row, as drawn, not only its code.
    FgrdProdOrdItemOperation->FilterModel()->SetAccessibleText(
        [rows](const QModelIndex& ARow) { return rows->AccessibleText(ARow); });
    // Fills the operations page, the last of the three step pages.
    FLayoutGroupProdOrdItemOperation->layout()->addWidget(FgrdProdOrdItemOperation);
}
