/*
 * Sends the authentication calls to the server's "/auth" resource, one fresh request per call,
 * built by NewAuthRequest and sent with Post. The two credential overloads of Login fill a
 * TCredentialsDto and pass it to the DTO overload, which sends it as the JSON body and reads the
 * token from the answer's header. No state is kept between calls; the token reaches the caller
 * only through the out-parameter.
 */
#include "Controller.Auth.h"

#include "Controller.Utils.h"
#include "framework/Nx.RestClient.h"

namespace {

const QString AuthResource = QStringLiteral("/auth");

// Builds a fresh request for "/auth" plus AAction, for example "/auth/login". The caller adds
// parameters or a body and sends it.
std::shared_ptr<IRequest> NewAuthRequest(const QString& AAction)
{
    const std::shared_ptr<IRequest> request = TRestClient::New();
    request->Resource(AuthResource + AAction);
    return request;
}

} // namespace

void TAuthController::Login(const TCredentialsDto& ACredentials, QString& AAuthToken)
{
    AAuthToken.clear();
    const std::shared_ptr<IRequest> request = NewAuthRequest(QStringLiteral("/login"));
    const std::shared_ptr<IResponse> response =
        TControllerUtils::SetBody(*request, ACredentials).Post();
    AAuthToken = response->Header(TRestConsts::AuthorizationHeaderKey());
}

void TAuthController::Login(const QString& AEmailOrUsername, const QString& ARawPassword,
                            QString& AAuthToken)
{
    // Passes an empty QString as the tenant id through the four-argument overload.
    Login(QString(), AEmailOrUsername, ARawPassword, AAuthToken);
}

void TAuthController::Login(const QString& ATenantId, const QString& AEmailOrUsername,
                            const QString& ARawPassword, QString& AAuthToken)
{
    AAuthToken.clear();
    TCredentialsDto credentials;
    credentials.SetTenantId(ATenantId);
    credentials.SetEmailOrUsername(AEmailOrUsername);
    // The raw password is wrapped in TEncodedString before it goes into the DTO that SetBody
    // serializes.
    credentials.SetRawPassword(TEncodedString(ARawPassword));
    Login(credentials, AAuthToken);
}

void TAuthController::Recover(const QString& AEmailOrUsername)
{
    // The user goes as a request parameter, not a JSON body, and the answer is not read.
    NewAuthRequest(QStringLiteral("/recover"))
        ->AddParam(QStringLiteral("EmailOrUsername"), AEmailOrUsername)
        .Post();
}

void TAuthController::Recover(const QString& ATenantId, const QString& AEmailOrUsername)
{
    NewAuthRequest(QStringLiteral("/recover"))
        ->AddParam(QStringLiteral("TenantId"), ATenantId)
        .AddParam(QStringLiteral("EmailOrUsername"), AEmailOrUsername)
        .Post();
}

void TAuthController::Logout()
{
    // Sends no body or parameters; the answer is discarded.
    NewAuthRequest(QStringLiteral("/logout"))->Post();
}
