/*
 * Tests the REST client container, from building it to requests reaching a local fake server. Each
 * test builds the container through TRestClientBuilder with a config from NewConfig, then takes
 * presets from TRestClient::New. TearDown removes the settings file and releases the singleton, so
 * the next test starts unbuilt. Whether the settings file exists is shared state that GetBaseUrl
 * reads at each call: with the file present, the sub-domain is left out of the host.
 * RestClientPreset builds against FServer before each test, while the plain RestClient fixture
 * leaves building to the test.
 */
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Querying.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeServer.h"
#include "tests/support/FakeServerDemo.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Creates an empty settings file or deletes it; only its existence matters to the client here. A
// failed open ends only this helper, because gtest fatal assertions return from the current
// function, so the calling test goes on with the failure recorded.
void SetSettingsFile(bool AExists)
{
    if (AExists) {
        QFile file(TAppUtils::CfgFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    } else {
        QFile::remove(TAppUtils::CfgFileName);
    }
}

// The setters chain, so one statement fills the config; an empty sub-domain is the default for
// configs that need none.
std::shared_ptr<IRestClientConfig> NewConfig(THttpProtocolEnum AProtocol, const QString& AServer,
                                             int APort, const QString& ASubDomain = QString())
{
    auto config = TRestClientBuilder::NewConfig();
    config->SetProtocol(AProtocol).SetServer(AServer).SetPort(APort).SetSubDomain(ASubDomain);
    return config;
}

// Every test leaves neither a settings file nor a container behind.
class RestClient : public testing::Test
{
protected:
    // Releasing the singleton lets the next test's Build take effect, since a second Build is
    // ignored while a container exists.
    void TearDown() override
    {
        SetSettingsFile(false);
        TRestClientContainerSingleton::ReleaseInstance();
    }
};

// A container built as start-up builds it, pointing at a fake server through
// a settings file (so the base URL carries no sub-domain).
class RestClientPreset : public RestClient
{
protected:
    void SetUp() override
    {
        SetSettingsFile(true);
        TRestClientBuilder::Build(NewConfig(THttpProtocolEnum::Http, "127.0.0.1", FServer.Port()),
                                  nullptr, nullptr);
        // SetUserAgent throws until a container is built, so it has to follow Build.
        TRestClient::SetUserAgent(TAppUtils::AppName);
    }

    // Constructed before SetUp runs, so its port is known when the config is built.
    TFakeServer FServer;
};

} // namespace

TEST_F(RestClient, BaseUrlFollowsTheSettingsFileAtEveryCall)
{
    struct TCase
    {
        THttpProtocolEnum Protocol;
        QString Server;
        QString SubDomain;
        int Port;
        bool SettingsFile;
        QString BaseUrl;
    };
    // Port 0 falls back to the protocol's default, 443 for https and 9010 for http; any other
    // port, even 8080 or -1, is kept as given. The sub-domain is joined in front of the server
    // with a dot only when there is no settings file, so "T" and "S" give "T.S" without the file
    // and "S" with it.
    const TCase cases[] = {
        {THttpProtocolEnum::Https, "S", "T", 0, false, "https:\\\\T.S:443"},
        {THttpProtocolEnum::Https, "S", "T", 0, true, "https:\\\\S:443"},
        {THttpProtocolEnum::Https, "S", "", 0, false, "https:\\\\.S:443"},
        {THttpProtocolEnum::Http, "S", "T", 0, false, "http:\\\\T.S:9010"},
        {THttpProtocolEnum::Http, "10.0.0.5", "T", 8080, true, "http:\\\\10.0.0.5:8080"},
        {THttpProtocolEnum::Http, "S", "", -1, true, "http:\\\\S:-1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.BaseUrl.toStdString());
        // Each case sets the file before building its config, but the block below shows the config
        // reads the file at call time anyway.
        SetSettingsFile(c.SettingsFile);
        EXPECT_EQ(NewConfig(c.Protocol, c.Server, c.Port, c.SubDomain)->GetBaseUrl(), c.BaseUrl);
    }

    // The same object changes form as soon as the file comes or goes.
    const auto config = NewConfig(THttpProtocolEnum::Https, "S", 0, "T");
    SetSettingsFile(false);
    EXPECT_EQ(config->GetBaseUrl(), "https:\\\\T.S:443");
    SetSettingsFile(true);
    EXPECT_EQ(config->GetBaseUrl(), "https:\\\\S:443");
    SetSettingsFile(false);
    EXPECT_EQ(config->GetBaseUrl(), "https:\\\\T.S:443");
}

TEST_F(RestClient, ConfigurationIsValidatedWhenTheContainerIsBuilt)
{
    struct TCase
    {
        QString Server;
        int Port;
        QString Message; // empty: accepted
    };
    const QString noServer = "Rest client error: no server address specified.";
    const QString noPort = "Rest client error: no port specified.";
    // Whitespace-only servers count as missing. The server is checked before the port, so " " with
    // port -1 reports the server. Port 0 passes because it later means the protocol default, while
    // -1 is refused.
    const TCase cases[] = {
        {"", 443, noServer},  {"  \t ", 443, noServer}, {" ", -1, noServer},
        {"host", -1, noPort}, {"host", 0, ""},          {"host", 1, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Server.toStdString() + " " + std::to_string(c.Port));
        try {
            TRestClientBuilder::Build(NewConfig(THttpProtocolEnum::Https, c.Server, c.Port),
                                      nullptr, nullptr);
            EXPECT_EQ(c.Message, "");
            EXPECT_TRUE(TRestClientContainerSingleton::Instantiated());
        } catch (const ERestClientInvalidConfigException& e) {
            EXPECT_EQ(e.Message(), c.Message);
            // A refused configuration leaves the singleton empty.
            EXPECT_FALSE(TRestClientContainerSingleton::Instantiated());
        }
        // Released after every case so each Build sees an empty singleton instead of being
        // ignored.
        TRestClientContainerSingleton::ReleaseInstance();
    }
}

TEST_F(RestClient, TheFirstBuildWinsAndNothingWorksBeforeIt)
{
    const QString notInitialized = "RestClientContainer container not initialized yet!";
    // Each of these four static calls needs a built container; before Build, each throws a plain
    // Exception, not a subclass, with the same message.
    for (const auto& use : std::initializer_list<std::function<void()>>{
             [] { TRestClient::New(); }, [] { TRestClient::GetRestClientConfig(); },
             [] { TRestClient::SetAuthToken("x"); }, [] { TRestClient::SetUserAgent("x"); }}) {
        try {
            use();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(ExceptionClassName(e), "Exception");
            EXPECT_EQ(e.Message(), notInitialized);
        }
    }

    const auto first = NewConfig(THttpProtocolEnum::Https, "first", 0);
    TRestClientBuilder::Build(first, nullptr, nullptr);
    // Ignored: the container from the first Build stays, so the config read back is the very same
    // shared object.
    TRestClientBuilder::Build(NewConfig(THttpProtocolEnum::Http, "second", 80), nullptr, nullptr);
    EXPECT_EQ(TRestClient::GetRestClientConfig(), first);

    // The configuration is shared: changes through it reach every later preset.
    TRestClient::GetRestClientConfig()->SetSubDomain("acme");
    // No settings file exists in this fixture, so the sub-domain goes in front of the host and
    // port 0 becomes 443.
    EXPECT_EQ(TRestClient::New()->GetBaseUrl(), "https:\\\\acme.first:443");

    TRestClientContainerSingleton::ReleaseInstance();
    EXPECT_FALSE(TRestClientContainerSingleton::Instantiated());
    // Once released, the static calls fail again exactly as they did before the first Build.
    EXPECT_THROW(TRestClient::New(), Exception);
}

TEST_F(RestClientPreset, HeadersOnTheWireBeforeAndAfterLogin)
{
    const auto beforeLogin = TRestClient::New();
    // The timeout a fresh preset starts with, before any request.
    EXPECT_EQ(beforeLogin->GetTimeout(), 30000);
    beforeLogin->Resource("/healthcheck").Get();
    TFakeRequest arrived = FServer.LastRequest();
    // The literal pins the exact header text, trailing comma included; the next check ties it to
    // the constant the client sends.
    EXPECT_EQ(arrived.Header("Accept"), "application/json, text/plain; q=0.9, text/html; q=0.8,");
    EXPECT_EQ(arrived.Header("Accept"), TRestClientConsts::DefaultAccept());
    EXPECT_EQ(arrived.Header("Accept-Charset"), "utf-8, *;q=0.8");
    // This is the user agent set in SetUp, sent unchanged.
    EXPECT_EQ(arrived.Header("User-Agent"), "FaboraWin");
    EXPECT_FALSE(arrived.HasHeader("Authorization"));
    EXPECT_FALSE(arrived.HasHeader("Accept-Language"));

    // A preset copies the token when it is built: later presets carry it.
    const auto builtBeforeToken = TRestClient::New();
    // The token holds '+', '/' and '=' characters and must arrive unchanged after "Bearer ".
    TRestClient::SetAuthToken("eyJ0.a+b/c=");
    TRestClient::New()->Resource("/timesheets/employees").Get();
    arrived = FServer.LastRequest();
    EXPECT_EQ(arrived.Header("Authorization"), "Bearer eyJ0.a+b/c=");
    EXPECT_FALSE(arrived.HasHeader("Accept-Language"));

    // Built before SetAuthToken, so its headers carry no token even though the container now holds
    // one.
    builtBeforeToken->Resource("/x").Get();
    EXPECT_FALSE(FServer.LastRequest().HasHeader("Authorization"));

    // Blank accept languages never become a header.
    TRestClientContainerSingleton::Instance()->SetAcceptLanguage("  ");
    TRestClient::New()->Resource("/x").Get();
    EXPECT_FALSE(FServer.LastRequest().HasHeader("Accept-Language"));
}

TEST_F(RestClientPreset, QueryParametersTravelEncodedTwice)
{
    // A new query carries only its options.
    TRestClient::New(*TQuerying::New())->Resource("/dtos/tjobdowntimedto").Get();
    TFakeRequest arrived = FServer.LastRequest();
    // The literal pins the exact bytes on the wire, padding included, while the next check reads
    // the same parameter back as the JSON object the client sent.
    EXPECT_EQ(arrived.Query, "options=eyJMb2FkQmxvYnMiOnRydWUsIkxvYWREZXRhaWxzIjpmYWxzZX0%253D");
    EXPECT_EQ(arrived.QueryDocument("options").object(),
              (QJsonObject{{"LoadBlobs", true}, {"LoadDetails", false}}));

    // Condition, pagination, sort, options: in that order, each only with a value.
    const auto query = TQuerying::New();
    query->GetCondition()->AddEqualCriteria("Id", 42);
    query->GetSort()->AddItem("Code", TQueryingSortEnum::Desc);
    // With LoadBlobs turned off, the options parameter is left out, and so is pagination, which is
    // never set here; only condition and sort go out.
    query->GetOptions()->SetLoadBlobs(false);
    TRestClient::New(*query)->Resource("/dtos/tjobdowntimedto").Get();
    arrived = FServer.LastRequest();
    QStringList names;
    for (const auto& param : arrived.Params)
        names << param.first;
    EXPECT_EQ(names, QStringList({"condition", "sort"}));
    // The single equality criterion on Id is the only item of the condition.
    EXPECT_EQ(arrived.QueryDocument("condition").object()["Items"].toArray().size(), 1);
}

TEST_F(RestClient, PresetsCarryTheContainersHooks)
{
    TFakeServer server;
    SetSettingsFile(true);
    server.Answer("GET", "/fails", TFakeAnswer::Json("", 500));
    QStringList calls;
    // The before hook runs ahead of sending and the after hook sees the response. Throwing from
    // the after hook turns the 500 into an exception that Get does not catch.
    TRestClientBuilder::Build(
        NewConfig(THttpProtocolEnum::Http, "127.0.0.1", server.Port()),
        [&](IRequest&) { calls << "before"; },
        [&](IRequest&, IResponse& AResponse) {
            calls << Format("after %d", AResponse.StatusCode());
            if (AResponse.StatusCode() >= 400)
                throw ERestClientException("judged by the hook");
        });

    // The exception comes out of Get, and the call log shows the before hook ran once, ahead of
    // the after hook with the 500.
    EXPECT_THROW(TRestClient::New()->Resource("/fails").Get(), ERestClientException);
    EXPECT_EQ(calls, (QStringList{"before", "after 500"}));
}

TEST_F(RestClient, TenantSubDomainComesFirstInTheHost)
{
    // Without a settings file the tenant is a sub-domain of the server; names
    // below localhost lead back to this machine.
    TFakeServer server;
    // No settings file is created in this test, so the sub-domain set below becomes part of the
    // host.
    TRestClientBuilder::Build(NewConfig(THttpProtocolEnum::Http, "localhost", server.Port()),
                              nullptr, nullptr);
    TRestClient::GetRestClientConfig()->SetSubDomain("acme");
    TRestClient::New()->Resource("/auth/login").Post();
    EXPECT_EQ(server.LastRequest().Header("Host"), Format("acme.localhost:%d", server.Port()));

    // Presets read the shared config when they are built, so the next one sends the new tenant.
    TRestClient::GetRestClientConfig()->SetSubDomain("beta");
    TRestClient::New()->Resource("/auth/login").Post();
    EXPECT_EQ(server.LastRequest().Header("Host"), Format("beta.localhost:%d", server.Port()));
}

TEST_F(RestClientPreset, TheDevelopmentServerNamesTheProduct)
{
    // Registers the development server's answers on FServer, /healthcheck among them.
    AddDemoAnswers(FServer);
    const auto response = TRestClient::New()->Resource("/healthcheck").Get();
    // ASSERT stops the test on any other status, so the body is never parsed.
    ASSERT_EQ(response->StatusCode(), 200);
    const QJsonObject body = QJsonDocument::fromJson(response->RawBytes()).object();
    EXPECT_EQ(body["ProductName"].toString(), TAppUtils::ProductName);
    EXPECT_EQ(body["ProductName"].toString(), "Fabora");
    EXPECT_EQ(body["Version"].toString(), TAppUtils::VersionNo);
    // Only the type of these members is checked, not their text.
    for (const char* member : {"LegalCopyright", "Homepage", "Comments", "OnlineTimespan"})
        EXPECT_TRUE(body[member].isString()) << member;
}
