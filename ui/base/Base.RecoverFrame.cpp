/*
 * Builds the recovery card as one centred column: two fields, a shared place for the button or the
 * spinner, the link back to login and a hidden wait note. acRecoverExecute validates both fields,
 * applies the request interval against FLastRequestMs and then runs the request as a TAsync task.
 * The start callback marks the card busy and points the REST client at the tenant. The success
 * callback returns to login, clears the fields and shows the sent message. The terminate callback
 * clears busy. SetBusy swaps the button for the spinner, disables the inputs and the link, and
 * announces the change.
 */
#include "Base.RecoverFrame.h"

#include "Base.LoginFrame.h"
#include "domain/controller/Controller.Auth.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.RestClient.h"
#include "framework/Nx.Types.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/platform/Platform.Edits.h"
#include "ui/platform/Platform.LinkLabel.h"
#include "ui/platform/Platform.Wait.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace {

constexpr int FieldWidth = 250;

QString RecoverSentMessage()
{
    return QStringLiteral("Uma mensagem com as instruções para a redefinição de sua senha foi "
                          "enviada para endereço informado");
}

// Adds a caption over a required edit in the login card's field font. The caption is the edit's
// buddy and also its accessible name, so both name the same field.
TRequiredLineEdit* AddField(QBoxLayout* ALayout, const QString& AObjectName,
                            const QString& ACaption, const QString& ARequiredMessage)
{
    auto* caption = new QLabel(ACaption);
    auto* edit = new TRequiredLineEdit;
    edit->setObjectName(AObjectName);
    edit->setAccessibleName(ACaption);
    edit->SetRequiredMessage(ARequiredMessage);
    edit->setMinimumWidth(FieldWidth);
    TBaseLoginFrame::SetFieldFont(edit);
    caption->setBuddy(edit);
    // The caption sits close to its field.
    auto* field = new QVBoxLayout;
    field->setSpacing(4);
    field->addWidget(caption);
    field->addWidget(edit);
    ALayout->addLayout(field);
    return edit;
}

} // namespace

TBaseRecoverFrame::TBaseRecoverFrame(QObject* AOwner, TProc AOnLoginActive)
    : TBaseLayoutFrame(AOwner), FOnLoginActive(std::move(AOnLoginActive))
{
    setObjectName(QStringLiteral("BaseRecoverFrame"));
    resize(350, 288);

    // The inputs stand in one centred column.
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("LayoutGroupFields"));
    auto* fields = new QVBoxLayout(column);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    // Not required, but when given it must do as a login's tenant.
    FedTenantId =
        AddField(fields, QStringLiteral("edTenantId"), QStringLiteral("Empresa"), QString());
    FedTenantId->SetValueCheck(&TBaseLoginFrame::CheckTenantId);
    FedEmailOrUsername = AddField(
        fields, QStringLiteral("edEmailOrUsername"), QStringLiteral("Email ou nome de usuário"),
        QStringLiteral("Necessário informar um email ou nome de usuário."));
    fields->addSpacing(4);

    // The button and the spinner share one place; only one of them shows.
    FacRecover = ActionList()->Add(QStringLiteral("acRecover"), QStringLiteral("Recuperar senha"));
    FacRecover->SetOnExecute([this] { acRecoverExecute(); });
    FbtRecover = new QPushButton;
    FbtRecover->setObjectName(QStringLiteral("btRecover"));
    SetDefaultButton(FbtRecover);
    BindButtonToAction(FbtRecover, FacRecover);
    FActivityIndicator = new TActivityIndicator;
    FActivityIndicator->setObjectName(QStringLiteral("ActivityIndicator"));
    FActivityIndicator->hide();
    auto* place = new QWidget;
    place->setObjectName(QStringLiteral("LayoutItemRecover"));
    auto* shared = new QGridLayout(place);
    shared->setContentsMargins(0, 0, 0, 0);
    shared->addWidget(FbtRecover, 0, 0);
    shared->addWidget(FActivityIndicator, 0, 0, Qt::AlignCenter);
    // Holds the place at the button's height when the button is hidden and only the smaller
    // spinner shows.
    place->setMinimumHeight(FbtRecover->sizeHint().height());
    fields->addWidget(place);

    FlbLogin = new TLinkLabel(QStringLiteral("Já possui uma senha? Clique aqui"));
    FlbLogin->setObjectName(QStringLiteral("lbLogin"));
    connect(FlbLogin, &QPushButton::clicked, this, [this] { lbLoginClick(); });
    fields->addWidget(FlbLogin, 0, Qt::AlignHCenter);

    FLayoutItemWait = new QWidget;
    FLayoutItemWait->setObjectName(QStringLiteral("LayoutItemWait"));
    auto* wait = new QVBoxLayout(FLayoutItemWait);
    wait->setContentsMargins(0, 0, 0, 0);
    // 180 / 60 = 3, so the note reads "3 minutos"; an interval that is not a whole number of
    // minutes would be rounded down here.
    FlbWait = new QLabel(Format("Por favor aguarde %d minutos para uma nova solicitação",
                                RequestIntervalInSeconds / 60));
    FlbWait->setObjectName(QStringLiteral("lbWait"));
    FlbWait->setAlignment(Qt::AlignCenter);
    FlbWait->setWordWrap(true);
    // Greyed: a note, not an error.
    FlbWait->setEnabled(false);
    wait->addWidget(FlbWait);
    FLayoutItemWait->hide();
    fields->addWidget(FLayoutItemWait);

    // The equal stretches above and below centre the column vertically in the card.
    QBoxLayout* root = MainLayoutControlGroup_Root();
    root->setContentsMargins(16, 16, 16, 16);
    root->addStretch(1);
    root->addWidget(column, 0, Qt::AlignHCenter);
    root->addStretch(1);
}

void TBaseRecoverFrame::acRecoverExecute()
{
    // Both checks run, so each field shows its own error.
    const bool tenantValid = FedTenantId->ValidateEdit();
    if (!FedEmailOrUsername->ValidateEdit() || !tenantValid)
        return;
    const qint64 now = TClock::MonotonicMs();
    // Whole seconds are compared, so 180.5 seconds are still too early.
    if (FLastRequestMs && std::llabs(now - *FLastRequestMs) / 1000 <= RequestIntervalInSeconds) {
        // Refusing does not touch FLastRequestMs, so extra clicks do not push the wait further
        // out.
        FLayoutItemWait->show();
        return;
    }
    // Counted before the request goes, so a failed request blocks the next one too.
    FLastRequestMs = now;
    // Once a request is actually sent, a wait note left over from an earlier refusal is hidden.
    FLayoutItemWait->hide();
    // The texts are copied now and captured by value, so the task sends what was typed at the
    // click even if the edits change later.
    const QString tenantId = FedTenantId->text();
    const QString emailOrUsername = FedEmailOrUsername->text();
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this, tenantId](bool&) {
            SetBusy(true);
            // Before the request, so it goes to the tenant's server; trimmed
            // as the login's is.
            TRestClient::GetRestClientConfig()->SetSubDomain(Trim(tenantId));
        })
        .SetOnExecute(
            [tenantId, emailOrUsername] { TAuthController::Recover(tenantId, emailOrUsername); })
        .SetOnSuccess([this] {
            // Uses the same path as the link back to login; without that callback the card stays
            // where it is but is still cleared.
            lbLoginClick();
            FedTenantId->clear();
            FedEmailOrUsername->clear();
            TDialogs::NewInfo()->SetContent(RecoverSentMessage()).ShowModal();
        })
        .SetOnTerminate([this](bool) { SetBusy(false); })
        .Execute();
}

void TBaseRecoverFrame::lbLoginClick()
{
    if (FOnLoginActive)
        FOnLoginActive();
}

// Hiding the action takes the recovery button out of the place, and the inputs and the link are
// disabled so nothing changes or leaves the card mid-request.
void TBaseRecoverFrame::SetBusy(bool AValue)
{
    FacRecover->setVisible(!AValue);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{FedTenantId, FedEmailOrUsername, FlbLogin})
        widget->setEnabled(!AValue);
    FActivityIndicator->setVisible(AValue);
    if (AValue)
        FActivityIndicator->Start();
    else
        FActivityIndicator->Stop();
    // FBusy is set after the widgets are switched, so a BusyChanged handler finds them already in
    // their new state.
    FBusy = AValue;
    emit BusyChanged(FBusy);
}
