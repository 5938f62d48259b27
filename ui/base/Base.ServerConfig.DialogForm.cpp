/*
 * A dialog that edits the connection-settings file: protocol, server address and port.
 * InitializeForm fills the editors from the file, or with defaults when there is none. Test and Ok
 * both go through AcceptConfigs, which validates the editors, builds a base URL from them and asks
 * that server's health check in a TAsync task while the form is locked. Test only reports the
 * result. Ok, after a passing check, writes the file and ends the application so the settings take
 * effect at the next start. Reset deletes the file and ends the application the same way.
 */
#include "Base.ServerConfig.DialogForm.h"

#include "domain/dto/Business.Healthcheck.Dto.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.RestClient.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Config.h"
#include "ui/platform/Platform.Application.h"
#include "ui/platform/Platform.Skin.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {

QString ConnectionErrorMessage()
{
    return QStringLiteral("Erro ao estabelecer conexão com o servidor informado!");
}

QString ConnectionSuccessMessage()
{
    return QStringLiteral("Conexão realizada com sucesso!");
}

QString RestartMessage()
{
    return QStringLiteral("Para que as alterações sejam aplicadas é necessário reiniciar a "
                          "aplicação.\r\n\r\nA aplicação será encerrada agora.");
}

QLabel* NewNote(const QString& AText)
{
    auto* note = new QLabel(AText);
    note->setWordWrap(true);
    return note;
}

// The class the exception was raised as, also when the task had to wrap it.
QString RaisedClassName(const Exception& E)
{
    if (const auto* wrapped = dynamic_cast<const EWrappedException*>(&E))
        return wrapped->OriginalClassName();
    return ExceptionClassName(E);
}

// Asks AUrl's health check which product answers; anything but this one's
// raises ENotSupportedException. The token of the server in use stays home:
// the typed address may be any server at all.
void CheckServer(const QString& AUrl)
{
    const std::shared_ptr<IRequest> request = TRestClient::NewAnonymous();
    request->Timeout(TRestClientConsts::DefaultTimeout())
        .BaseUrl(AUrl)
        .Resource(QStringLiteral("/healthcheck"));
    const std::shared_ptr<IResponse> response = request->Get();
    THealthcheckDto health;
    // A reply that cannot be read and a reply from another product both end in the same exception,
    // which the error dialog shows as a failed connection.
    if (!health.TryLoadFromString(response->Content()) ||
        !IsSameText(health.ProductName(), TAppUtils::ProductName))
        throw ENotSupportedException(Format("Endpoint \"%s\" not supported!", AUrl));
}

// Gives an exception to the application's handling, which shows it.
void ReportException(const std::exception& E)
{
    // With no exception handle registered, the exception is dropped and nothing is shown.
    if (const TDialogsExceptionHandle handle =
            TDialogsContainerSingleton::Instance()->GetOnExceptionHandle())
        handle(E);
}

} // namespace

TBaseServerConfigDialogForm::TBaseServerConfigDialogForm(QWidget* AParent)
    : TBaseDialogForm(AParent)
{
    setObjectName(QStringLiteral("BaseServerConfigDialogForm"));
    setWindowTitle(QStringLiteral("Configurações de conexão com servidor"));
    resize(427, 359);

    QBoxLayout* content = ContentLayout();
    content->addWidget(NewNote(QStringLiteral(
        "As configuraçoes abaixo determinam a qual servidor de aplicações você irá se "
        "conectar.")));
    content->addWidget(NewNote(QStringLiteral(
        "Essas configurações são úteis caso você utilize um servidor de aplicações dedicado, ou "
        "seja, o servidor de aplicações está alocado em uma infra-estrutura de seu próprio "
        "domínio ou gerenciamento.")));
    content->addWidget(NewNote(QStringLiteral(
        "Caso não tenha certeza do uso dessas configurações, recomenda-se que altere-as para as "
        "configurações padrões através da opção \"Resetar\" localizada no canto inferior "
        "esquerdo deste diálogo.")));

    FedRestServer = new QLineEdit;
    FedRestServer->setObjectName(QStringLiteral("edRestServer"));
    FedRestServer->setPlaceholderText(QStringLiteral("192.168.0.1"));
    FedRestServer->setMinimumWidth(207);
    FedRestProtocol = new QComboBox;
    FedRestProtocol->setObjectName(QStringLiteral("edRestProtocol"));
    // Item index and protocol value are the same number.
    FedRestProtocol->addItems({QStringLiteral("Http"), QStringLiteral("Https")});
    // As tall as the editors beside it: a touch target like them.
    FedRestProtocol->setMinimumHeight(TSkinPainter::ControlHeight(TSkinPainter::TouchMode()));
    FedRestProtocol->setMinimumWidth(96);
    FedRestPort = new QLineEdit;
    FedRestPort->setObjectName(QStringLiteral("edRestPort"));
    // Any whole number may be typed; the check refuses 0 and below.
    FedRestPort->setValidator(new QIntValidator(std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max(), FedRestPort));
    FedRestPort->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    FedRestPort->setMinimumWidth(82);
    FedRestPort->setMaximumWidth(120);

    FacTest = ActionList()->Add(QStringLiteral("acTest"), QStringLiteral("Testar"));
    // The empty callback makes AcceptConfigs end with the success dialog instead of saving.
    FacTest->SetOnExecute([this] { AcceptConfigs({}); });
    FbtTest = new QPushButton;
    FbtTest->setObjectName(QStringLiteral("btTest"));
    // The button does not become the default when it has focus, so Enter does not start a test.
    FbtTest->setAutoDefault(false);
    FbtTest->setMinimumWidth(75);
    // Expanding height together with the two-row span below lets it match both editor rows.
    FbtTest->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    BindButtonToAction(FbtTest, FacTest);

    auto* group = new QGroupBox;
    group->setObjectName(QStringLiteral("LayoutGroupServer"));
    group->setAccessibleName(QStringLiteral("Servidor de aplicações"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Each caption is the buddy of its editor and also gives the editor its accessible name.
    const auto addCaption = [grid](const QString& AText, QWidget* AEdit, int ARow, int AColumn) {
        auto* caption = new QLabel(AText);
        caption->setBuddy(AEdit);
        AEdit->setAccessibleName(AText);
        grid->addWidget(caption, ARow, AColumn);
    };
    addCaption(QStringLiteral("Endereço"), FedRestServer, 0, 0);
    // The address spans columns 1 to 3, above the protocol, the "Porta" caption and the port.
    grid->addWidget(FedRestServer, 0, 1, 1, 3);
    addCaption(QStringLiteral("Protocolo"), FedRestProtocol, 1, 0);
    grid->addWidget(FedRestProtocol, 1, 1);
    addCaption(QStringLiteral("Porta"), FedRestPort, 1, 2);
    grid->addWidget(FedRestPort, 1, 3);
    grid->addWidget(FbtTest, 0, 4, 2, 1);
    // Only column 1 stretches, so extra width goes to the address and the protocol, not to the
    // port or the Test button.
    grid->setColumnStretch(1, 1);
    content->addWidget(group);
    content->addStretch(1);

    // Saving and ending happen only after the check passes; a failed check leaves the dialog open
    // and the file as it was.
    acOk()->SetOnExecute([this] {
        AcceptConfigs([this] {
            SaveConfigs();
            RestartApplication();
        });
    });
    FacReset = ActionList()->Add(QStringLiteral("acReset"), QStringLiteral("Resetar"));
    FacReset->SetOnExecute([this] { acResetExecute(); });
    FbtReset = new QPushButton;
    FbtReset->setObjectName(QStringLiteral("btReset"));
    FbtReset->setAutoDefault(false);
    // Sized like Cancel so the footer's buttons line up.
    FbtReset->setMinimumWidth(btCancel()->minimumWidth());
    BindButtonToAction(FbtReset, FacReset);
    // At the footer's left, across from "&Ok" and "&Cancelar".
    static_cast<QBoxLayout*>(LayoutGroupFooter()->layout())->insertWidget(0, FbtReset);
}

void TBaseServerConfigDialogForm::InitializeForm()
{
    // The base class is initialised first, then the editors are filled.
    TBaseDialogForm::InitializeForm();
    try {
        LoadConfigs();
    } catch (const std::exception& E) {
        // The dialog still opens, as if there were no file, so it can be
        // mended from here.
        FedRestProtocol->setCurrentIndex(0);
        FedRestServer->clear();
        FedRestPort->setText(QStringLiteral("0"));
        ReportException(E);
    }
}

void TBaseServerConfigDialogForm::LoadConfigs()
{
    // Without a file: "Http", no address and port 0, not the built-in server,
    // which needs no settings at all.
    FedRestProtocol->setCurrentIndex(0);
    FedRestServer->clear();
    FedRestPort->setText(QStringLiteral("0"));
    // With no file the defaults set above stay.
    if (!QFile::exists(TAppUtils::CfgFileName))
        return;
    const auto config = TFrontendConfig::CreateFromFile<TFrontendConfig>(TAppUtils::CfgFileName);
    FedRestProtocol->setCurrentIndex(static_cast<int>(config->RestProtocol()));
    FedRestServer->setText(config->RestServer());
    FedRestPort->setText(QString::number(config->RestPort()));
}

int TBaseServerConfigDialogForm::RestPort() const
{
    // The text is trimmed and converted; " 8080 " gives 8080, while empty or non-numeric text
    // gives 0, which ValidateConfigs refuses.
    return FedRestPort->text().trimmed().toInt();
}

void TBaseServerConfigDialogForm::ValidateConfigs() const
{
    if (IsEmpty(FedRestServer->text()))
        throw EDialogException(QStringLiteral("Necessário informar o endereço do servidor!"));
    // A negative number passes the validator, so it has to be refused here.
    if (RestPort() <= 0)
        throw EDialogException(QStringLiteral("Necessário informar a porta do servidor!"));
    // -1 means no item is selected.
    if (FedRestProtocol->currentIndex() < 0)
        throw EDialogException(
            QStringLiteral("Necessário informar o protocolo de conexão com o servidor!"));
}

void TBaseServerConfigDialogForm::AcceptConfigs(TProc AOnSuccess)
{
    // A validation error is thrown before any task starts, so the form is never locked for it.
    ValidateConfigs();
    // Only what is typed is tested, never the running connection, and never
    // with a tenant sub-domain.
    const QString url = TRestClientFunctions::FormatBaseUrl(
        static_cast<THttpProtocolEnum>(FedRestProtocol->currentIndex()), FedRestServer->text(),
        RestPort());
    // Lock in the start callback and Unlock in the terminate callback bracket the check; Unlock
    // runs before the outcome is looked at.
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this](bool&) { Lock(); })
        .SetOnExecute([url] { CheckServer(url); })
        .SetOnExceptionHandle([](const Exception& E) {
            TDialogs::NewError()
                ->SetContent(ConnectionErrorMessage())
                .AddDetails(RaisedClassName(E) + QStringLiteral(": ") + E.Message())
                .ShowModal();
        })
        .SetOnTerminate([this, onSuccess = std::move(AOnSuccess)](bool ASuccess) {
            Unlock();
            if (!ASuccess)
                return;
            if (onSuccess)
                onSuccess();
            else
                TDialogs::NewInfo()->SetContent(ConnectionSuccessMessage()).ShowModal();
        })
        .Execute();
}

void TBaseServerConfigDialogForm::SaveConfigs() const
{
    TFrontendConfig config;
    // The cast relies on the order of the combo box items matching the protocol enum.
    config.SetRestProtocol(static_cast<THttpProtocolEnum>(FedRestProtocol->currentIndex()));
    // The address as typed, as it was tested.
    config.SetRestServer(FedRestServer->text());
    // The port is stored as the trimmed number that was tested, not as the raw text.
    config.SetRestPort(RestPort());
    config.SaveToFile(TAppUtils::CfgFileName);
}

void TBaseServerConfigDialogForm::acResetExecute()
{
    // A file that stays would be read at the next start: saying the settings
    // were reset would then be untrue.
    if (QFile::exists(TAppUtils::CfgFileName) && !QFile::remove(TAppUtils::CfgFileName))
        throw EDialogException(Format("Não foi possível remover o arquivo de configurações \"%s\".",
                                      TAppUtils::CfgFileName));
    // When there is no file, Reset only ends the application.
    RestartApplication();
}

// The user is told first, and the application then ends; it is started again by the user, not by
// this code.
void TBaseServerConfigDialogForm::RestartApplication()
{
    TDialogs::NewInfo()->SetContent(RestartMessage()).ShowModal();
    TApplication::Terminate();
}
