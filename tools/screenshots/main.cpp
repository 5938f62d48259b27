// Writes one PNG per screen and skin into a folder, so anyone can look at
// every screen in a minute:
//   screenshots OUT_DIR        (offscreen, on a screen of 1366 x 768, unless
//                               QT_QPA_PLATFORM says otherwise)
// A new screen is one line in Screens(); screens that show data call
// UseDemoServer() first and get the development server's demo data.
//   screenshots --check-accessibility OUT_DIR
// also reads every screen as a screen reader would (Accessibility.h), looks
// for anything its layout cuts or piles up (LayoutCheck.h), and fails, naming
// screen and control, on what it finds.

#include "Accessibility.h"
#include "app/Business.EmployeeProfile.h"
#include "app/Business.GlobalData.Employee.h"
#include "app/Business.System.StartupForm.h"
#include "app/Dialog.EmployeeJobResource.h"
#include "app/Dialog.JobDowntime.h"
#include "app/Handlers.h"
#include "app/System.MainForm.h"
#include "domain/dto/Business.Employee.Dto.h"
#include "domain/dto/Business.JobResource.Dto.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Json.h"
#include "framework/Nx.ResourceUtils.h"
#include "framework/Nx.Rest.Message.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/DesignScreen.h"
#include "tests/support/FakeServer.h"
#include "tests/support/FakeServerDemo.h"
#include "tests/support/LayoutCheck.h"
#include "ui/base/Base.Form.h"
#include "ui/base/Base.LoginFrame.h"
#include "ui/base/Base.ProfileFrame.h"
#include "ui/base/Base.RecoverFrame.h"
#include "ui/base/Base.ServerConfig.DialogForm.h"
#include "ui/components/Nx.Lookup.SearchForms.h"
#include "ui/components/Nx.Lookup.h"
#include "ui/dialogs/Nx.Dialogs.Progress.h"
#include "ui/dialogs/Nx.Dialogs.Snackbar.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.ContentSize.h"
#include "ui/platform/Platform.Edits.h"
#include "ui/platform/Platform.LinkLabel.h"
#include "ui/platform/Platform.MessageBox.h"
#include "ui/platform/Platform.Popup.h"
#include "ui/skin/Nx.Skin.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// While the screens are checked, what a screen reader would miss and what the
// layout cuts or piles up on each window photographed, and the screen being taken.
struct TAccessibilityCheck
{
    bool On = false;
    QString Screen;
    QStringList Findings;
};

TAccessibilityCheck& AccessibilityCheck()
{
    static TAccessibilityCheck check;
    return check;
}

// The picture of a window as it stands; a checked window is also read.
QPixmap Grab(QWidget& AWindow)
{
    TAccessibilityCheck& check = AccessibilityCheck();
    if (check.On)
        for (const QString& finding : AccessibilityFindings(AWindow) + LayoutFindings(AWindow))
            check.Findings << check.Screen + QStringLiteral(": ") + finding;
    return AWindow.grab();
}

// Shows the screen at the size the terminal opens it with, lets it paint, and
// takes its picture.
QPixmap Shoot(QWidget& AScreen)
{
    AScreen.show();
    QCoreApplication::processEvents();
    QPixmap picture = Grab(AScreen);
    AScreen.hide();
    return picture;
}

// The demo data's server, started the first time a screen needs it; the REST
// client points at it through a settings file (no tenant sub-domain), and
// tasks report to the application's exception handler.
TFakeServer& UseDemoServer()
{
    static std::unique_ptr<TFakeServer> server;
    if (server)
        return *server;
    server = std::make_unique<TFakeServer>();
    AddDemoAnswers(*server);
    QFile(TAppUtils::CfgFileName).open(QIODevice::WriteOnly);
    auto config = TRestClientBuilder::NewConfig();
    config->SetProtocol(THttpProtocolEnum::Http).SetServer("127.0.0.1").SetPort(server->Port());
    TRestClientBuilder::Build(config, &TRequestHandler::OnBeforeExecute,
                              &TRequestHandler::OnAfterExecute);
    TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
    return *server;
}

// A dialog form as the terminal's dialogs are built: a heading, labelled
// fields (one left blank and validated, so its error shows) and a check box.
class TSampleDialogForm final : public TBaseDialogForm
{
public:
    TSampleDialogForm()
    {
        setWindowTitle(QStringLiteral("Fabora Hour"));
        resize(480, 320);
        auto* heading = new QLabel(QStringLiteral("Identificação"));
        QFont font = heading->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.3);
        heading->setFont(font);
        ContentLayout()->addWidget(heading);
        AddField(QStringLiteral("Empresa"), QStringLiteral("fabora"), QString());
        AddField(QStringLiteral("Email ou nome de usuário"), QString(),
                 QStringLiteral("Necessário informar um email ou nome de usuário."));
        auto* remember = new QCheckBox(QStringLiteral("Lembrar-me"));
        remember->setChecked(true);
        ContentLayout()->addWidget(remember);
        ContentLayout()->addStretch(1);
        acOk()->SetOnExecute([this] { ValidateEdits(); });
    }

private:
    void AddField(const QString& ACaption, const QString& AText, const QString& ARequired)
    {
        auto* caption = new QLabel(ACaption);
        auto* edit = new TRequiredLineEdit;
        caption->setBuddy(edit);
        edit->setAccessibleName(ACaption);
        edit->setText(AText);
        edit->SetRequiredMessage(ARequired);
        edit->setMinimumWidth(320);
        // The caption sits close to its field.
        auto* field = new QVBoxLayout;
        field->setSpacing(4);
        field->addWidget(caption);
        field->addWidget(edit);
        ContentLayout()->addLayout(field);
    }
};

QPixmap SampleDialogForm(bool ALocked)
{
    auto form = TBaseForm::New<TSampleDialogForm>();
    form->ValidateEdits();
    if (ALocked)
        form->Lock();
    return Shoot(*form);
}

// Message boxes are photographed where they would be shown.
class TShootingPresenter final : public IDialogsPresenter
{
public:
    int Present(TDialogsKindEnum, TMessageBox& ABox) override
    {
        Picture = Shoot(ABox);
        return TMessageBox::mrNone;
    }
    QPixmap Picture;
};

// While it lives, the boxes shown are photographed instead of the presenter
// that stood before.
class TShootingScope final
{
public:
    TShootingScope() : FBefore(TDialogsContainerSingleton::Instance()->GetPresenter())
    {
        TDialogsContainerSingleton::Instance()->SetPresenter(FPresenter);
    }
    ~TShootingScope() { TDialogsContainerSingleton::Instance()->SetPresenter(FBefore); }
    TShootingScope(const TShootingScope&) = delete;
    TShootingScope& operator=(const TShootingScope&) = delete;

    const QPixmap& Picture() const { return FPresenter->Picture; }

private:
    std::shared_ptr<IDialogsPresenter> FBefore;
    std::shared_ptr<TShootingPresenter> FPresenter = std::make_shared<TShootingPresenter>();
};

// A box no screen asked for (a server call that failed on the way) would wait
// for a click nobody gives: it is told and closed, and the run fails.
class TUnexpectedBoxPresenter final : public IDialogsPresenter
{
public:
    int Present(TDialogsKindEnum, TMessageBox& ABox) override
    {
        std::fprintf(stderr, "screenshots: a box no screen asked for: %s | %s | %s\n",
                     qPrintable(ABox.Title()), qPrintable(ABox.Content()),
                     qPrintable(ABox.Details()));
        ++Count;
        return TMessageBox::mrNone;
    }
    int Count = 0;
};

QPixmap SampleMessageBox()
{
    const TShootingScope shooting;
    TDialogs::NewError()
        ->SetTitle(QStringLiteral("Não foi possível iniciar a produção"))
        .SetContent(QStringLiteral("O recurso selecionado já está em produção em outra "
                                   "operação. Finalize a operação atual e tente novamente."))
        .AddDetails(QStringLiteral("Server response: 409 Conflict"))
        .AddFooterNote(TDialogsKindEnum::Information,
                       QStringLiteral("Código do erro: 1042. Request id: r-9."))
        .ShowModal();
    return shooting.Picture();
}

// What the server wrote shown as the terminal shows it: through the exception
// handler, on the terminal's smallest screen.
QPixmap ServerErrorBox(const TRestMessage::TMessages& AMessages)
{
    const TShootingScope shooting;
    TRestMessage message;
    message.SetErrorClass(QStringLiteral("EBusinessException"));
    message.SetMessages(AMessages);
    message.SetHttpRequestId(QStringLiteral("r-9"));
    TExceptionHandler::OnHandleException(ERestClientRequestException(message));
    return shooting.Picture();
}

// A message of 5,000 characters.
QPixmap LongMessageBox()
{
    QString text;
    for (int operation = 1; text.size() < 5000; ++operation)
        text += QStringLiteral("Não é possível iniciar o setup da operação %1: o recurso está em "
                               "produção em outra operação e precisa ser liberado antes. ")
                    .arg(operation);
    text.truncate(5000);
    return ServerErrorBox({{QStringLiteral("TS001"), text}});
}

// An answer holding 200 messages.
QPixmap ManyMessagesBox()
{
    TRestMessage::TMessages messages;
    for (int i = 1; i <= 200; ++i)
        messages.insert(QStringLiteral("TS%1").arg(i, 3, 10, QLatin1Char('0')),
                        QStringLiteral("A operação %1 não está em andamento.").arg(i));
    return ServerErrorBox(messages);
}

// Waits until the snackbar has slid in fully.
void WaitForSnackbar()
{
    QDeadlineTimer deadline(5000);
    auto in = [] {
        const TSlideInStrip* strip = TDialogsSnackbarNotice::Instance().Strip();
        return strip && strip->isVisible() && strip->geometry() == strip->ShownGeometry();
    };
    while (!in() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QPixmap SnackbarOverDialogForm()
{
    auto form = TBaseForm::New<TSampleDialogForm>();
    form->show();
    TDialogs::NewSnackbar()
        ->SetMessage(QStringLiteral("Setup iniciado com sucesso!"))
        .SetKind(TDialogsKindEnum::Success)
        .Show(form.get());
    WaitForSnackbar();
    QPixmap picture = Grab(*form);
    TDialogsSnackbarNotice::Instance().Hide();
    return picture;
}

QPixmap ProgressMarquee()
{
    TDialogsProgressForm form(TDialogsContainerSingleton::Instance()->GetConfig());
    form.SetText(QStringLiteral("Procurando por atualizações..."));
    form.SetMarquee();
    return Shoot(form);
}

// Lets a screen's task run to its end, so the picture shows its data.
void WaitUntilUnlocked(const TBaseForm& AForm)
{
    QDeadlineTimer deadline(10000);
    while (AForm.IsLocked() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QPixmap JobDowntimeDialog()
{
    UseDemoServer();
    auto form = TBaseForm::New<TJobDowntimeDialogForm>();
    form->show();
    WaitUntilUnlocked(*form);
    return Shoot(*form);
}

QPixmap EmployeeJobResourceDialog()
{
    UseDemoServer();
    TEmployeeDto employee;
    employee.SetSlug(QStringLiteral("ana-souza"));
    employee.SetFirstName(QStringLiteral("Ana"));
    employee.SetLastName(QStringLiteral("Souza"));
    employee.SetNickName(QStringLiteral("Aninha"));
    auto form = TBaseForm::New<TEmployeeJobResourceSelectDialog>(employee);
    WaitUntilUnlocked(*form);
    return Shoot(*form);
}

// A lookup by name that found several of a resource's job types: the grid
// search form as it opens, prepared without its modal loop.
QPixmap LookupGridSearchForm()
{
    TClientDataSet origin;
    auto& defs = origin.FieldDefs();
    defs.Add("TypeId", ftInteger).DisplayLabel = QStringLiteral("Código");
    defs.Add("TypeName", ftString, 30).DisplayLabel = QStringLiteral("Tipo");
    defs.Add("TypeMain", ftBoolean).DisplayLabel = QStringLiteral("Principal");
    defs.Add("TypeJobTypeId", ftInteger).DisplayLabel = QStringLiteral("Tipo de trabalho");
    defs.Add("TypeInactive", ftBoolean);
    defs.Add("ResourceId", ftInteger).DisplayLabel = QStringLiteral("Recurso");
    origin.CreateDataSet();
    TLookupInfoItem info;
    info.ObjectClass = QStringLiteral("TJobResourceTypeDto");
    info.KeyFieldNames.Add("TypeId", "Id");
    info.ResultFieldNames.Add("TypeName", "JobTypeName");
    info.ResultFieldNames.Add("TypeMain", "MainType");
    info.ResultFieldNames.Add("TypeJobTypeId", "JobTypeId");
    info.ResultFieldNames.Add("TypeInactive", "Inactive");
    info.RelationshipFieldNames.Add("ResourceId", "JobResourceId");
    TObjectList<TJobResourceTypeDto> candidates;
    TJsonUtils::LoadObjectFromString(
        &candidates,
        QStringLiteral(
            R"([{"Id":14,"JobResourceId":7,"JobTypeId":3,"JobTypeName":"Soldagem MIG"},)"
            R"({"Id":11,"JobResourceId":7,"JobTypeId":1,"JobTypeName":"Torneamento",)"
            R"("MainType":true},{"Id":12,"JobResourceId":7,"JobTypeId":2,"JobTypeName":"Fresagem"},)"
            R"({"Id":15,"JobResourceId":7,"JobTypeId":5,"JobTypeName":"Inspeção dimensional"},)"
            R"({"Id":13,"JobResourceId":7,"JobTypeId":4,"JobTypeName":"Preparação de máquina"},)"
            R"({"Id":16,"JobResourceId":7,"JobTypeId":6,"JobTypeName":"Acabamento"}])"));
    auto form = TBaseForm::New<TBaseLookupGridSearchForm>();
    form->SetOriginDataSet(origin).SetLookupInfo(info).SetObjectList(candidates);
    form->Prepare();
    return Shoot(*form);
}

// The main window as Ana (who records for everyone) sees it on the demo
// data, in step 1, 2 or 3: in step 2 for herself, in step 3 on Centro de
// usinagem 01, whose operations show every status.
QPixmap MainWindow(int AStep, const std::function<QPixmap(TSystemMainForm&)>& ATake = {})
{
    UseDemoServer();
    TRestClient::SetAuthToken(QStringLiteral("demo-ana"));
    TRestClient::GetRestClientConfig()->SetSubDomain(QStringLiteral("demo"));
    TEmployeeGlobalDataScope employeeGlobalData;
    TEmployeeDto ana;
    ana.SetId(1);
    ana.SetFirstName(QStringLiteral("Ana"));
    ana.SetLastName(QStringLiteral("Souza"));
    ana.SetNickName(QStringLiteral("Aninha"));
    ana.SetEmail(QStringLiteral("ana.souza@fabora.example"));
    ana.SetUsername(QStringLiteral("operador"));
    ana.SetManagesTimeSheet(true);
    ana.SetExecutesTimeSheet(true);
    EmployeeGlobalData()->SetData(&ana);

    auto form = TBaseForm::New<TSystemMainForm>();
    const auto step = [&form](const char* AList, int AId, const char* AAction) {
        WaitUntilUnlocked(*form);
        form->findChild<TClientDataSet*>(QString::fromLatin1(AList))
            ->Locate(QStringLiteral("Id"), AId);
        form->findChild<TAction*>(QString::fromLatin1(AAction))->Execute();
    };
    if (AStep >= 2)
        step("cdsEmployee", 1, "acSelectJobResourceNext");
    if (AStep >= 3)
        step("cdsJobResource", 3, "acSelectProdOrdItemOperation");
    WaitUntilUnlocked(*form);
    if (ATake)
        return ATake(*form);
    return Shoot(*form);
}

// Step 3 on an operation in AStatus: the action group offers what it allows.
QPixmap MainWindowActions(const char* AStatus)
{
    return MainWindow(3, [AStatus](TSystemMainForm& AForm) {
        AForm.findChild<TClientDataSet*>(QStringLiteral("cdsProdOrdItemOperation"))
            ->Locate(QStringLiteral("TimesheetStatus"), QString::fromLatin1(AStatus));
        return Shoot(AForm);
    });
}

// Step 3 right after an action: the snackbar at the window's bottom edge.
QPixmap MainWindowSnackbar()
{
    return MainWindow(3, [](TSystemMainForm& AForm) {
        AForm.show();
        TDialogs::NewSnackbar()
            ->SetMessage(QStringLiteral("Setup iniciado com sucesso!"))
            .SetKind(TDialogsKindEnum::Success)
            .Show(&AForm);
        WaitForSnackbar();
        QPixmap picture = Grab(AForm);
        TDialogsSnackbarNotice::Instance().Hide();
        AForm.hide();
        return picture;
    });
}

// The logged-in employee's card opened from the title bar; the pop-up is a
// window of its own, so it is painted onto the window's picture where it stands.
QPixmap MainWindowProfilePopup()
{
    return MainWindow(2, [](TSystemMainForm& AForm) {
        AForm.show();
        QCoreApplication::processEvents();
        AForm.findChild<TAction*>(QStringLiteral("acCurrentEmployee"))->Execute();
        auto* popup = AForm.findChild<TCalloutPopup*>(QStringLiteral("CurrentEmployeePopup"));
        QCoreApplication::processEvents();
        QPixmap picture = Grab(AForm);
        {
            // Where it opens on a screen as wide as the window (the offscreen
            // screen is narrower and would push it to the left).
            const auto* button = AForm.findChild<QWidget*>(QStringLiteral("btCurrentEmployee"));
            const QPoint at = button->mapTo(
                &AForm, QPoint(button->width() - popup->width(), button->height() + 4));
            QPainter painter(&picture);
            painter.drawPixmap(at, Grab(*popup));
        }
        popup->ClosePopup();
        AForm.hide();
        return picture;
    });
}

enum class TStartupState
{
    Empty,
    Errors, // "Entrar" pressed on empty fields
    Busy,   // a login waiting for the server
    Recover // the recovery card, "Recuperar senha" pressed without a user
};

QPixmap StartupWindow(TStartupState AState)
{
    TFakeServer& server = UseDemoServer();
    auto form = TBaseForm::New<TSystemStartupForm>();
    auto* login = form->findChild<QPushButton*>("btLogin");
    if (AState == TStartupState::Errors) {
        form->show();
        login->click();
    }
    if (AState == TStartupState::Recover) {
        form->show();
        form->findChild<QPushButton*>("lbRecover")->click();
        form->RecoverFrame()->edTenantId()->setText(QStringLiteral("demo"));
        form->RecoverFrame()->btRecover()->click();
    }
    const auto gate = std::make_shared<TFakeGate>();
    if (AState == TStartupState::Busy) {
        TFakeAnswer held;
        held.Status = 204;
        held.Gate = gate;
        server.Answer("POST", "/auth/login", held);
        form->show(); // showing fills the card from the remembered login, so type after it
        form->LoginFrame()->findChild<QLineEdit*>("edTenantId")->setText(QStringLiteral("demo"));
        form->LoginFrame()
            ->findChild<QLineEdit*>("edEmailOrUsername")
            ->setText(QStringLiteral("operador"));
        form->LoginFrame()->findChild<QLineEdit*>("edPassword")->setText(QStringLiteral("1234"));
        const qsizetype before = server.RequestCount();
        login->click();
        QDeadlineTimer deadline(5000);
        while (server.RequestCount() == before && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QPixmap picture = Shoot(*form);
    // Let the held login end before its window goes.
    gate->Release();
    QDeadlineTimer deadline(5000);
    while (form->LoginFrame()->IsBusy() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return picture;
}

const QString LongEmail = QStringLiteral(
    "maria.aparecida.dos.santos.oliveira.planejamento.turno.noite@metalurgica-exemplo.com.br");

// The card as a derived card fills it, link and all, in the panel it sizes.
QPixmap ProfileCard()
{
    QFrame panel;
    auto* card = TBaseFrame::New<TBaseProfileFrame>(
        &panel, [] {}, [] {});
    card->cdsProfile()->Append();
    card->cdsProfileFullName().SetAsString(QStringLiteral("Maria Aparecida dos Santos"));
    card->cdsProfileEmail().SetAsString(LongEmail);
    card->cdsProfileUsername().SetAsString(QStringLiteral("maria.santos"));
    card->cdsProfileAvatar().LoadFromStream(
        TResourceUtils::SaveResourceToStream(TEmployeeConsts::EmptyEmployeeImageResourceName()));
    card->cdsProfile()->Post();
    return Shoot(panel);
}

// The logged-in employee's card of the main window, following the global data.
QPixmap EmployeeProfileCard()
{
    TEmployeeGlobalDataScope globalData;
    TEmployeeDto employee;
    employee.SetFirstName(QStringLiteral("Maria Aparecida"));
    employee.SetLastName(QStringLiteral("dos Santos Oliveira"));
    employee.SetEmail(LongEmail);
    employee.SetUsername(QStringLiteral("maria.santos"));
    EmployeeGlobalData()->SetData(&employee);
    QFrame panel;
    TBaseFrame::New<TEmployeeProfileMainFrame>(&panel, [] {});
    return Shoot(panel);
}

// ADesign grown to what AWidget's content needs, as a form grows its own
// design size: at least the layout's minimum width, and at that width at least
// the height it needs.
QSize GrownToContent(const QWidget& AWidget, QSize ADesign)
{
    const QLayout* layout = AWidget.layout();
    const int minimumWidth =
        layout ? layout->totalMinimumSize().width() : AWidget.minimumSizeHint().width();
    QSize size = ADesign.expandedTo(QSize(qMin(minimumWidth, AWidget.maximumWidth()), 0));
    size.setHeight(qMax(size.height(), ContentMinimumHeight(AWidget, size.width())));
    return size;
}

// The recovery card after a request refused by the interval (the wait line
// shows), in a card of the frame's design size grown as its window grows it.
QPixmap RecoverCard()
{
    QWidget card;
    card.setAutoFillBackground(true);
    card.setBackgroundRole(QPalette::Base);
    auto* frame = TBaseFrame::New<TBaseRecoverFrame>(&card, TProc());
    frame->edTenantId()->setText(QStringLiteral("acme"));
    frame->edEmailOrUsername()->setText(QStringLiteral("ana.souza@acme.com.br"));
    frame->LayoutItemWait()->show();
    card.resize(GrownToContent(card, {350, 288}));
    return Shoot(card);
}

// The settings dialog as a configured terminal opens it.
QPixmap ServerConfigDialog()
{
    // The demo server's settings file, when there is one, comes back afterwards.
    QFile settings(TAppUtils::CfgFileName);
    const bool existed = settings.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? settings.readAll() : QByteArray();
    settings.close();
    const auto write = [&settings](const QByteArray& AContent) {
        settings.open(QIODevice::WriteOnly);
        settings.write(AContent);
        settings.close();
    };
    write(R"({"RestProtocol":"Https","RestServer":"mes.acme.com.br","RestPort":8443})");
    auto dialog = TBaseForm::New<TBaseServerConfigDialogForm>();
    if (existed)
        write(before);
    else
        settings.remove();
    return Shoot(*dialog);
}

struct TScreen
{
    const char* Name;
    std::function<QPixmap()> Take;
};

std::vector<TScreen> Screens()
{
    return {
        {"dialog-form", [] { return SampleDialogForm(false); }},
        {"dialog-form-locked", [] { return SampleDialogForm(true); }},
        {"message-box", [] { return SampleMessageBox(); }},
        {"message-box-long-message", [] { return LongMessageBox(); }},
        {"message-box-many-messages", [] { return ManyMessagesBox(); }},
        {"progress-marquee", [] { return ProgressMarquee(); }},
        {"snackbar", [] { return SnackbarOverDialogForm(); }},
        {"job-downtime-dialog", [] { return JobDowntimeDialog(); }},
        {"job-resource-link-dialog", [] { return EmployeeJobResourceDialog(); }},
        {"lookup-grid-search-form", [] { return LookupGridSearchForm(); }},
        {"startup-login", [] { return StartupWindow(TStartupState::Empty); }},
        {"startup-login-errors", [] { return StartupWindow(TStartupState::Errors); }},
        {"startup-login-busy", [] { return StartupWindow(TStartupState::Busy); }},
        {"startup-recover", [] { return StartupWindow(TStartupState::Recover); }},
        {"recover-card", [] { return RecoverCard(); }},
        {"server-config-dialog", [] { return ServerConfigDialog(); }},
        {"profile-card", [] { return ProfileCard(); }},
        {"employee-profile-card", [] { return EmployeeProfileCard(); }},
        {"main-operators", [] { return MainWindow(1); }},
        {"main-job-resources", [] { return MainWindow(2); }},
        {"main-operations", [] { return MainWindow(3); }},
        {"main-actions-idle", [] { return MainWindowActions("Idle"); }},
        {"main-actions-setup", [] { return MainWindowActions("Setup"); }},
        {"main-actions-production", [] { return MainWindowActions("Production"); }},
        {"main-actions-downtime", [] { return MainWindowActions("Downtime"); }},
        {"main-snackbar", [] { return MainWindowSnackbar(); }},
        {"main-profile-popup", [] { return MainWindowProfilePopup(); }},
    };
}

// Pictures in every skin; checked, the screens are also read once (in the
// first skin: what a screen reader gets does not depend on it).
int Run(const QString& AOutDir, bool ACheckAccessibility)
{
    if (!QDir().mkpath(AOutDir)) {
        std::fprintf(stderr, "screenshots: cannot create %s\n", qPrintable(AOutDir));
        return 1;
    }
    TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
    TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), nullptr);
    const auto unexpected = std::make_shared<TUnexpectedBoxPresenter>();
    TDialogsContainerSingleton::Instance()->SetPresenter(unexpected);
    TAsyncBuilder::Build([](const Exception& E) { TExceptionHandler::OnHandleException(E); });
    int written = 0;
    for (const TSkinNameEnum skin : {TSkinNameEnum::White, TSkinNameEnum::Dark}) {
        TSkin::SetCurrentSkin(skin);
        const QString skinName = skin == TSkinNameEnum::Dark ? "dark" : "white";
        AccessibilityCheck().On = ACheckAccessibility && skin == TSkinNameEnum::White;
        for (const TScreen& screen : Screens()) {
            AccessibilityCheck().Screen = QString::fromLatin1(screen.Name);
            const QString file =
                QDir(AOutDir).filePath(QStringLiteral("%1-%2.png").arg(screen.Name, skinName));
            if (!screen.Take().save(file)) {
                std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
                return 1;
            }
            ++written;
        }
    }
    std::printf("%d pictures in %s\n", written, qPrintable(AOutDir));
    if (unexpected->Count > 0)
        return 1;
    const QStringList& findings = AccessibilityCheck().Findings;
    for (const QString& finding : findings)
        std::fprintf(stderr, "%s\n", qPrintable(finding));
    if (!findings.isEmpty()) {
        std::fprintf(stderr, "screenshots: %lld findings\n",
                     static_cast<long long>(findings.size()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 3 && qstrcmp(argv[1], "--check-accessibility") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: screenshots [--check-accessibility] OUT_DIR\n");
        return 2;
    }
    // The terminal's own files go to a throw-away place, never the user's.
    QTemporaryDir home;
    UseDesignScreen(home.path());
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QDir(home.path()).filePath(variable).toUtf8());
    QDir(home.path()).mkpath("bin");
    TAppUtils::Initialize(QDir(home.path()).filePath("bin/FaboraWin"));
    TApplication application(argc, argv);
    application.SetTitle(TAppUtils::ProductName + QStringLiteral(" Hour"));
    const QString outDir = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
    try {
        return Run(outDir, check);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "screenshots: %s\n", E.what());
        return 1;
    }
}
