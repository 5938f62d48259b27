/*
 * Builds the login frame as a centred column of tenant, user and password fields with a
 * remember-me box and a login button, and runs the login as an asynchronous task. acLoginExecute
 * validates the three fields and copies their texts. It then points the REST client at the
 * tenant's subdomain and calls the auth controller on the worker. On success the token is
 * installed, the credentials are saved or deleted, and the fields are cleared before the success
 * callback runs. LoadCredentials refills the fields from the credentials file and may start the
 * login itself.
 */
#include "Base.LoginFrame.h"

#include "domain/controller/Controller.Auth.h"
#include "domain/dto/Business.User.Credentials.Dto.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.RestClient.h"
#include "ui/platform/Platform.Actions.h"
#include "ui/platform/Platform.Edits.h"
#include "ui/platform/Platform.LinkLabel.h"
#include "ui/platform/Platform.Wait.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The column of inputs: the design's 250 pixels, a little more where there is room.
constexpr int FieldMinimumWidth = 250;
constexpr int FieldMaximumWidth = 290;

// A caption above its field, close to it; the caption also names the field
// for assistive technology.
QLayout* Captioned(const QString& ACaption, QWidget* AField)
{
    auto* caption = new QLabel(ACaption);
    caption->setBuddy(AField);
    AField->setAccessibleName(ACaption);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(AField);
    return layout;
}

TRequiredLineEdit* NewField(const QString& AName, const QString& ARequiredMessage)
{
    auto* edit = new TRequiredLineEdit;
    edit->setObjectName(AName);
    edit->SetRequiredMessage(ARequiredMessage);
    TBaseLoginFrame::SetFieldFont(edit);
    return edit;
}

} // namespace

TBaseLoginFrame::TBaseLoginFrame(QObject* AOwner, TProc AOnLoginSuccess, TProc AOnRecoverActivate)
    : TBaseLayoutFrame(AOwner), FOnLoginSuccess(std::move(AOnLoginSuccess)),
      FOnRecoverActivate(std::move(AOnRecoverActivate))
{
    setObjectName(QStringLiteral("BaseLoginFrame"));
    // btLogin and the automatic login in LoadCredentials both go through this action.
    FacLogin = ActionList()->Add(QStringLiteral("acLogin"), QStringLiteral("Entrar"));
    FacLogin->SetOnExecute([this] { acLoginExecute(); });

    FedTenantId = NewField(QStringLiteral("edTenantId"), TBaseLoginFrameMsgs::TenantIdRequired());
    // The tenant is the only field with a value check beyond being required. CheckTenantId returns
    // an empty string when the value is acceptable.
    FedTenantId->SetValueCheck(&TBaseLoginFrame::CheckTenantId);
    FedEmailOrUsername = NewField(QStringLiteral("edEmailOrUsername"),
                                  TBaseLoginFrameMsgs::EmailOrUsernameRequired());
    FedPassword = NewField(QStringLiteral("edPassword"), TBaseLoginFrameMsgs::PasswordRequired());
    AddPasswordReveal(FedPassword);

    FcbRememberMe = new QCheckBox(QStringLiteral("Lembrar-me"));
    FcbRememberMe->setObjectName(QStringLiteral("cbRememberMe"));
    // The box starts checked, and LoadCredentials then sets it from the file.
    FcbRememberMe->setChecked(true);

    // Button and spinner share one place: the spinner shows while the button is hidden.
    FbtLogin = new QPushButton;
    FbtLogin->setObjectName(QStringLiteral("btLogin"));
    BindButtonToAction(FbtLogin, FacLogin);
    // Enter presses login whenever this frame is shown.
    SetDefaultButton(FbtLogin);
    FActivityIndicator = new TActivityIndicator;
    FActivityIndicator->setObjectName(QStringLiteral("ActivityIndicator"));
    FActivityIndicator->setAccessibleName(QStringLiteral("Entrando"));
    FActivityIndicator->hide();
    auto* loginPlace = new QWidget;
    loginPlace->setObjectName(QStringLiteral("LayoutItemLogin"));
    auto* place = new QGridLayout(loginPlace);
    place->setContentsMargins(0, 0, 0, 0);
    place->addWidget(FbtLogin, 0, 0);
    place->addWidget(FActivityIndicator, 0, 0, Qt::AlignCenter);
    // Both widgets share cell 0,0. The cell's minimum is the taller of the two, so swapping the
    // button for the spinner does not change the column's height.
    loginPlace->setMinimumHeight(
        qMax(FActivityIndicator->sizeHint().height(), FbtLogin->sizeHint().height()));

    // A link that is a real button, so keyboards and assistive technology reach it.
    FlbRecover = new TLinkLabel(QStringLiteral("Esqueceu sua senha? Clique aqui"));
    FlbRecover->setObjectName(QStringLiteral("lbRecover"));
    connect(FlbRecover, &QPushButton::clicked, this, [this] { lbRecoverClick(); });
    // Without a recovery callback the link stays hidden, so it never appears without an action
    // behind it.
    FlbRecover->setVisible(bool(FOnRecoverActivate));

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("LayoutGroupLogin"));
    column->setMinimumWidth(FieldMinimumWidth);
    column->setMaximumWidth(FieldMaximumWidth);
    auto* fields = new QVBoxLayout(column);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    fields->addLayout(Captioned(QStringLiteral("Empresa"), FedTenantId));
    fields->addLayout(Captioned(QStringLiteral("Email ou nome de usuário"), FedEmailOrUsername));
    fields->addLayout(Captioned(QStringLiteral("Senha"), FedPassword));
    fields->addWidget(FcbRememberMe);
    fields->addWidget(loginPlace);

    // The equal stretches above and below centre the column vertically.
    MainLayoutControlGroup_Root()->addStretch(1);
    MainLayoutControlGroup_Root()->addWidget(column, 0, Qt::AlignHCenter);
    // Below the column, not in it: with large fonts the link is the wider.
    MainLayoutControlGroup_Root()->addSpacing(fields->spacing());
    MainLayoutControlGroup_Root()->addWidget(FlbRecover, 0, Qt::AlignHCenter);
    MainLayoutControlGroup_Root()->addStretch(1);
}

void TBaseLoginFrame::SetFieldFont(QWidget* AField)
{
    QFont font = AField->font();
    font.setPixelSize(FieldFontPixels);
    AField->setFont(font);
}

bool TBaseLoginFrame::IsValidHostLabel(const QString& AText)
{
    // A label is 1 to 63 characters of ASCII letters, digits and hyphens, with no hyphen at either
    // end. For example "acme-1" passes, "-acme" fails and "açme" fails because ç is outside the
    // ASCII ranges.
    if (AText.isEmpty() || AText.size() > 63 || AText.startsWith(u'-') || AText.endsWith(u'-'))
        return false;
    for (const QChar character : AText) {
        const char16_t code = character.unicode();
        const bool letter = (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z');
        const bool digit = code >= u'0' && code <= u'9';
        if (!letter && !digit && code != u'-')
            return false;
    }
    return true;
}

QString TBaseLoginFrame::CheckTenantId(const QString& AText)
{
    // With a settings file the host is fixed and the tenant is only data.
    if (QFileInfo::exists(TAppUtils::CfgFileName) || IsValidHostLabel(Trim(AText)))
        return QString();
    return TBaseLoginFrameMsgs::InvalidTenantId();
}

void TBaseLoginFrame::acLoginExecute()
{
    // Every field is checked, so each invalid one shows its error at once.
    bool valid = true;
    for (TRequiredLineEdit* edit : {FedTenantId, FedEmailOrUsername, FedPassword})
        valid = edit->ValidateEdit() && valid;
    if (!valid)
        return;

    // The worker reads copies: the fields are disabled while it runs anyway.
    const QString tenantId = FedTenantId->text();
    const QString emailOrUsername = FedEmailOrUsername->text();
    const QString password = FedPassword->text();
    // The worker writes the token and the success handler reads it; the shared pointer keeps it
    // alive across both lambdas.
    const auto token = std::make_shared<QString>();
    TAsync::New()
        ->SetContext(this)
        .SetOnStart([this, tenantId](bool&) {
            SetBusy(true);
            // Before the request, so the login itself goes to the tenant's server.
            TRestClient::GetRestClientConfig()->SetSubDomain(Trim(tenantId));
        })
        .SetOnExecute([tenantId, emailOrUsername, password, token] {
            TAuthController::Login(tenantId, emailOrUsername, password, *token);
        })
        .SetOnSuccess([this, token] {
            // The token is installed before FOnLoginSuccess runs.
            TRestClient::SetAuthToken(*token);
            // SaveCredentials reads the fields, so it must run before they are cleared.
            SaveCredentials();
            for (TRequiredLineEdit* edit : {FedTenantId, FedEmailOrUsername, FedPassword})
                edit->clear();
            if (FOnLoginSuccess)
                FOnLoginSuccess();
        })
        .SetOnTerminate([this](bool) { SetBusy(false); })
        .SetOnInterceptExceptionHandle([this](const Exception&, bool&) {
            // The user retypes the password; the handler then shows what failed.
            FedPassword->setFocus();
        })
        .Execute();
}

void TBaseLoginFrame::LoadCredentials()
{
    {
        // The braces end the file DTO's life before the login may start below.
        const auto credentials = TCredentialsFileDto::CreateFromCredentialsFile();
        FedTenantId->setText(credentials->TenantId());
        FedEmailOrUsername->setText(credentials->EmailOrUsername());
        FedPassword->setText(credentials->RawPassword().Value);
        FcbRememberMe->setChecked(credentials->RememberMe());
    }
    // Without a tenant or a user nothing more happens: focus does not move and no login starts.
    if (IsEmpty(FedTenantId->text()) || IsEmpty(FedEmailOrUsername->text()))
        return;
    // A password from the file starts the login at once. With tenant and user set, an empty
    // password and the box checked, focus goes to the password.
    if (IsNotEmpty(FedPassword->text()))
        FacLogin->Execute();
    else if (FcbRememberMe->isChecked())
        FedPassword->setFocus();
    else
        FedTenantId->setFocus();
}

void TBaseLoginFrame::SaveCredentials()
{
    // An unchecked box removes any file saved earlier.
    if (!FcbRememberMe->isChecked()) {
        TCredentialsFileDto::DeleteCredentialsFile();
        return;
    }
    // Only tenant, user and remember-me are written here; the password is not set.
    TCredentialsFileDto credentials;
    credentials.SetTenantId(FedTenantId->text());
    credentials.SetEmailOrUsername(FedEmailOrUsername->text());
    credentials.SetRememberMe(true);
    credentials.SaveToCredentialsFile();
}

void TBaseLoginFrame::lbRecoverClick()
{
    if (FOnRecoverActivate)
        FOnRecoverActivate();
}

void TBaseLoginFrame::SetBusy(bool AValue)
{
    // Hiding the action hides the bound button, which leaves the shared cell to the spinner.
    FacLogin->setVisible(!AValue);
    FacLogin->setEnabled(!AValue);
    for (QWidget* input : std::initializer_list<QWidget*>{FedTenantId, FedEmailOrUsername,
                                                          FedPassword, FcbRememberMe, FlbRecover})
        input->setEnabled(!AValue);
    FActivityIndicator->setVisible(AValue);
    if (AValue)
        FActivityIndicator->Start();
    else
        FActivityIndicator->Stop();
    // The widgets are updated on every call, but BusyChanged fires only on a real change.
    // SetBusy(false) while idle emits nothing.
    if (FBusy == AValue)
        return;
    FBusy = AValue;
    emit BusyChanged(FBusy);
}
