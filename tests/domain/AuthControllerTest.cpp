/*
 * Tests the auth controller's login, recover and logout calls against the fake server that
 * ControllerTest sets up. Each test checks what a call sends and how the answer reaches the
 * caller. For login, that means the JSON body's shape and order, a password sent only in encoded
 * form, and a token taken from the answer's Authorization header, or left empty when the header is
 * missing or the login is refused. Recover is checked for ordered query parameters and no body,
 * and both recover and logout for passing the server's error body up as
 * ERestClientRequestException.
 */
#include "ControllerFixture.h"
#include "domain/controller/Controller.Auth.h"
#include "framework/Nx.Hash.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using AuthController = ControllerTest;

// A 204 answer whose only added header is Authorization holding AToken, which is where Login is
// expected to find the token.
TFakeAnswer LoggedIn(const QString& AToken)
{
    TFakeAnswer answer;
    answer.Status = 204;
    answer.Headers.append({"Authorization", AToken});
    return answer;
}

} // namespace

TEST_F(AuthController, LoginPostsTheCredentialsAndTakesTheTokenFromTheHeader)
{
    // One row per Login overload, with what its body must carry: the overload without a tenant
    // sends an empty TenantId, and the DTO overload with no password set sends an empty
    // RawPassword.
    struct TCase
    {
        std::function<void(QString&)> Call;
        QString TenantId;
        QString Password;
    };
    const TCase cases[] = {
        {.Call =
             [](QString& AToken) { TAuthController::Login("acme", "ana", "s3nh@ forte", AToken); },
         .TenantId = "acme",
         .Password = "s3nh@ forte"},
        {.Call = [](QString& AToken) { TAuthController::Login("ana", "s3nh@ forte", AToken); },
         .TenantId = "",
         .Password = "s3nh@ forte"},
        {.Call =
             [](QString& AToken) {
                 TCredentialsDto credentials;
                 credentials.SetTenantId("acme");
                 credentials.SetEmailOrUsername("ana");
                 TAuthController::Login(credentials, AToken);
             },
         .TenantId = "acme",
         .Password = ""},
    };
    // The token is whatever the header holds, blanks and all.
    const QString token = "eyJhbGciOi.J9 x";
    FServer.Answer("POST", "/auth/login", LoggedIn(token));
    for (const TCase& c : cases) {
        // Seeded with a stale value so the next check proves Login overwrites it.
        QString received = "from an earlier login";
        c.Call(received);
        EXPECT_EQ(received, token);

        // ExpectRequest gets the request's own body, so here it checks only that exactly one new
        // request came, plus its method, path and headers; the lines below check the body's
        // content.
        const QByteArray body = FServer.LastRequest().Body;
        ExpectRequest("POST", "/auth/login", body);
        const QJsonObject json = QJsonDocument::fromJson(body).object();
        // Checked on the raw bytes because a parsed QJsonObject does not keep member order:
        // TenantId must come first and EmailOrUsername before RawPassword.
        EXPECT_TRUE(body.startsWith(R"({"TenantId":)")) << body.toStdString();
        EXPECT_LT(body.indexOf("EmailOrUsername"), body.indexOf("RawPassword"));
        EXPECT_EQ(json.keys().size(), 3);
        EXPECT_EQ(json["TenantId"].toString(), c.TenantId);
        EXPECT_EQ(json["EmailOrUsername"].toString(), "ana");
        if (c.Password.isEmpty()) {
            EXPECT_EQ(json["RawPassword"].toString(), "");
        } else {
            // The plain password must appear nowhere in the body; only THashRandom::Decode of
            // RawPassword gives it back.
            EXPECT_FALSE(body.contains(c.Password.toUtf8()));
            EXPECT_EQ(THashRandom::Decode(json["RawPassword"].toString()), c.Password);
        }
    }
}

TEST_F(AuthController, AnAnswerWithoutTheHeaderGivesTheEmptyToken)
{
    TFakeAnswer noContent;
    noContent.Status = 204;
    FServer.Answer("POST", "/auth/login", noContent);
    // The stale value must become empty, not stay, when the 204 answer has no Authorization
    // header.
    QString token = "from an earlier login";
    TAuthController::Login("acme", "ana", "1234", token);
    EXPECT_EQ(token, "");
}

TEST_F(AuthController, ARefusedLoginRaisesTheServersMessageAndLeavesNoToken)
{
    FServer.Answer("POST", "/auth/login",
                   TFakeAnswer::Error(401, {"EUnauthorizedException",
                                            "Invalid tenant, user or password",
                                            {{"AUTH001", "Empresa, usuário ou senha inválidos."}},
                                            "req-7"}));
    QString token = "from an earlier login";
    try {
        TAuthController::Login("acme", "ana", "errada", token);
        ADD_FAILURE() << "nothing raised";
    } catch (const ERestClientRequestException& e) {
        EXPECT_EQ(e.Message(), "Invalid tenant, user or password");
        EXPECT_EQ(e.RestMessage().HttpStatus(), 401);
        EXPECT_EQ(e.RestMessage().Messages().value("AUTH001"),
                  "Empresa, usuário ou senha inválidos.");
    }
    // Checked after the catch: Login is expected to have emptied the stale token even though it
    // raised.
    EXPECT_EQ(token, "");
}

TEST_F(AuthController, RecoverSendsItsQueryParametersInOrderAndNoBody)
{
    TFakeAnswer noContent;
    noContent.Status = 204;
    FServer.Answer("POST", "/auth/recover", noContent);
    // Params are compared as an ordered list, so TenantId must precede EmailOrUsername; the
    // one-argument overload sends EmailOrUsername alone.
    const std::pair<std::function<void()>, QList<QPair<QString, QString>>> cases[] = {
        {[] { TAuthController::Recover("acme", "ana"); },
         {{"TenantId", "acme"}, {"EmailOrUsername", "ana"}}},
        {[] { TAuthController::Recover("ana@acme.com.br"); },
         {{"EmailOrUsername", "ana@acme.com.br"}}},
    };
    for (const auto& [call, params] : cases) {
        call();
        const TFakeRequest request = FServer.LastRequest();
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Path, "/auth/recover");
        EXPECT_EQ(request.Params, params);
        EXPECT_TRUE(request.Body.isEmpty());
    }
}

TEST_F(AuthController, LogoutAndEveryRefusalReachTheCaller)
{
    TFakeAnswer noContent;
    noContent.Status = 204;
    FServer.Answer("POST", "/auth/logout", noContent);
    TAuthController::Logout();
    // With no body given, ExpectRequest also requires that no Content-Type header was sent.
    ExpectRequest("POST", "/auth/logout");

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"/auth/recover", [] { TAuthController::Recover("acme", "ana"); }},
        {"/auth/logout", [] { TAuthController::Logout(); }},
    };
    for (const auto& [path, call] : cases) {
        SCOPED_TRACE(path);
        // Re-answers the path with a 409 error body, then moves FSeen past the request it caused.
        ExpectServerErrorReachesCaller("POST", path, call);
    }
}
