/*
 * Holds the process-wide REST client setup and builds the preset requests every server call starts
 * from. A TRestClientConfig keeps the server address, and a TRestClientContainer keeps that config
 * together with the token, user agent, accept language and request hooks. The container checks the
 * config when it is built, and TRestClientBuilder::Build installs it in
 * TRestClientContainerSingleton. TRestClientRequestFactory and TRestClient read the singleton at
 * each call, so Build must come first. A later token or config change reaches every request made
 * afterwards. ERestClientRequestException carries its own copy of the server's error message.
 */
#include "Nx.RestClient.h"

#include "Nx.AppUtils.h"
#include "Nx.Format.h"
#include "Nx.Functions.h"
#include "Nx.Querying.h"

#include <QFileInfo>
#include <mutex>

QString HttpProtocolToString(THttpProtocolEnum AProtocol)
{
    // Any value other than Https counts as Http, both for the scheme here and for the default port
    // below.
    return AProtocol == THttpProtocolEnum::Https ? TRestClientConsts::HttpsProtocol()
                                                 : TRestClientConsts::HttpProtocol();
}

int HttpProtocolDefPort(THttpProtocolEnum AProtocol)
{
    return AProtocol == THttpProtocolEnum::Https ? TRestClientConsts::HttpsProtocolDefPort()
                                                 : TRestClientConsts::HttpProtocolDefPort();
}

namespace {

// A new message with the values of ASource.
std::unique_ptr<TRestMessage> CopyOf(const TRestMessage& ASource)
{
    // TRestMessage derives from QObject and cannot be copied as a whole, so each property is
    // carried over one by one; a property added to TRestMessage must be added here too, or copies
    // made for exceptions lose it.
    auto copy = std::make_unique<TRestMessage>();
    copy->SetTimestamp(ASource.Timestamp());
    copy->SetErrorClass(ASource.ErrorClass());
    copy->SetErrorDetails(ASource.ErrorDetails());
    copy->SetHttpStatus(ASource.HttpStatus());
    copy->SetHttpMethod(ASource.HttpMethod());
    copy->SetHttpResource(ASource.HttpResource());
    copy->SetHttpRequestId(ASource.HttpRequestId());
    copy->SetMessages(ASource.Messages());
    return copy;
}

} // namespace

// The exception text is the server's ErrorDetails; the message itself is copied, so ARestMessage
// may be destroyed as soon as this returns.
ERestClientRequestException::ERestClientRequestException(const TRestMessage& ARestMessage)
    : ERestClientException(ARestMessage.ErrorDetails()), FRestMessage(CopyOf(ARestMessage))
{}

// A deep copy: two exceptions never share a message. FRestMessage is never null here, since both
// constructors fill it and the declared copy members leave the class without move operations.
ERestClientRequestException::ERestClientRequestException(const ERestClientRequestException& AOther)
    : ERestClientException(AOther), FRestMessage(CopyOf(*AOther.FRestMessage))
{}

ERestClientRequestException&
ERestClientRequestException::operator=(const ERestClientRequestException& AOther)
{
    if (this != &AOther) {
        ERestClientException::operator=(AOther);
        FRestMessage = CopyOf(*AOther.FRestMessage);
    }
    return *this;
}

ERestClientRequestException::~ERestClientRequestException() = default;

QString TRestClientConsts::DefaultAccept()
{
    // Gives "application/json, text/plain; q=0.9, text/html; q=0.8,": JSON preferred, then plain
    // text and HTML at falling weights.
    return Format("%s, %s; q=0.9, %s; q=0.8,", QStringLiteral("application/json"),
                  QStringLiteral("text/plain"), QStringLiteral("text/html"));
}

QString TRestClientFunctions::FormatBaseUrl(THttpProtocolEnum AProtocol, const QString& AServer,
                                            int APort)
{
    // Example: Http, server "srv", port 9010 gives "http:\\srv:9010".
    return Format("%s:\\\\%s:%d", HttpProtocolToString(AProtocol), AServer, APort);
}

QString TRestClientFunctions::FormatBaseUrl(THttpProtocolEnum AProtocol, const QString& AServer,
                                            const QString& ASubDomain, int APort)
{
    // The sub-domain comes before the server: Https, server "srv", sub-domain "tenant1", port 443
    // gives "https:\\tenant1.srv:443".
    return Format("%s:\\\\%s.%s:%d", HttpProtocolToString(AProtocol), ASubDomain, AServer, APort);
}

namespace {

// Workers read the configuration while the main thread may change the
// sub-domain for a login, so its values are read and written under a lock.
class TRestClientConfig final : public IRestClientConfig
{
public:
    THttpProtocolEnum GetProtocol() const override;
    QString GetServer() const override;
    QString GetSubDomain() const override;
    int GetPort() const override;
    IRestClientConfig& SetProtocol(THttpProtocolEnum AProtocol) override;
    IRestClientConfig& SetServer(const QString& AServer) override;
    IRestClientConfig& SetSubDomain(const QString& ASubDomain) override;
    IRestClientConfig& SetPort(int APort) override;
    QString GetBaseUrl() const override;

private:
    // Mutable so that the const getters can lock it too.
    mutable std::mutex FLock;
    THttpProtocolEnum FProtocol = THttpProtocolEnum::Http;
    QString FServer;
    QString FSubDomain;
    // 0 means not set: GetPort then answers the protocol's default port.
    int FPort = 0;
};

// The token is set on the main thread after a login while workers build
// requests, so the texts are read and written under a lock.
class TRestClientContainer final : public IRestClientContainer
{
public:
    // Refuses a configuration without server or with a port below 1.
    TRestClientContainer(std::shared_ptr<IRestClientConfig> ARestClientConfig,
                         TOnBeforeExecuteRequest AOnBeforeExecuteRequest,
                         TOnAfterExecuteRequest AOnAfterExecuteRequest);

    QString AuthToken() const override;
    QString UserAgent() const override;
    QString AcceptLanguage() const override;
    TOnBeforeExecuteRequest OnBeforeExecuteRequest() const override;
    TOnAfterExecuteRequest OnAfterExecuteRequest() const override;
    std::shared_ptr<IRestClientConfig> RestClientConfig() const override;
    void SetAuthToken(const QString& AAuthToken) override;
    void SetUserAgent(const QString& AUserAgent) override;
    void SetAcceptLanguage(const QString& AAcceptLanguage) override;

private:
    mutable std::mutex FLock;
    QString FAuthToken;
    QString FUserAgent;
    QString FAcceptLanguage;
    // The hooks and the config pointer are set once at construction and never change, so their
    // getters read them without the lock.
    const TOnBeforeExecuteRequest FOnBeforeExecuteRequest;
    const TOnAfterExecuteRequest FOnAfterExecuteRequest;
    // Shared with whoever created the config, who may keep changing it through their own pointer;
    // the config's own lock covers those changes.
    const std::shared_ptr<IRestClientConfig> FConfig;
};

} // namespace

THttpProtocolEnum TRestClientConfig::GetProtocol() const
{
    std::lock_guard lock(FLock);
    return FProtocol;
}

QString TRestClientConfig::GetServer() const
{
    std::lock_guard lock(FLock);
    return FServer;
}

QString TRestClientConfig::GetSubDomain() const
{
    std::lock_guard lock(FLock);
    return FSubDomain;
}

int TRestClientConfig::GetPort() const
{
    std::lock_guard lock(FLock);
    // Example: a stored 0 gives 9010 with Http and 443 with Https; a stored 8080 is returned as
    // is.
    return FPort != 0 ? FPort : HttpProtocolDefPort(FProtocol);
}

IRestClientConfig& TRestClientConfig::SetProtocol(THttpProtocolEnum AProtocol)
{
    std::lock_guard lock(FLock);
    FProtocol = AProtocol;
    return *this;
}

IRestClientConfig& TRestClientConfig::SetServer(const QString& AServer)
{
    std::lock_guard lock(FLock);
    FServer = AServer;
    return *this;
}

IRestClientConfig& TRestClientConfig::SetSubDomain(const QString& ASubDomain)
{
    std::lock_guard lock(FLock);
    FSubDomain = ASubDomain;
    return *this;
}

IRestClientConfig& TRestClientConfig::SetPort(int APort)
{
    std::lock_guard lock(FLock);
    FPort = APort;
    return *this;
}

QString TRestClientConfig::GetBaseUrl() const
{
    // A settings file names a dedicated server, which takes no tenant sub-domain.
    if (QFileInfo::exists(TAppUtils::CfgFileName))
        return TRestClientFunctions::FormatBaseUrl(GetProtocol(), GetServer(), GetPort());
    // Example: Https, server "srv", sub-domain "tenant1", stored port 0 gives
    // "https:\\tenant1.srv:443".
    return TRestClientFunctions::FormatBaseUrl(GetProtocol(), GetServer(), GetSubDomain(),
                                               GetPort());
}

std::shared_ptr<IRestClientConfig> TRestClientConfigFactory::New()
{
    // A fresh config is Http with no server and port 0; it needs a server before a container
    // accepts it.
    return std::make_shared<TRestClientConfig>();
}

namespace {

std::shared_ptr<IRestClientConfig> Validated(std::shared_ptr<IRestClientConfig> AConfig)
{
    const QString error = QStringLiteral("Rest client error: %s");
    // A server of only spaces counts as none.
    if (!AConfig || Trim(AConfig->GetServer()).isEmpty())
        throw ERestClientInvalidConfigException(
            Format(error, QStringLiteral("no server address specified.")));
    // The check goes through GetPort, so a stored 0 passes as the protocol's default port; only a
    // stored negative value, say -1, fails.
    if (AConfig->GetPort() < 1)
        throw ERestClientInvalidConfigException(
            Format(error, QStringLiteral("no port specified.")));
    return AConfig;
}

} // namespace

// If Validated throws, the constructor fails and no container is created. Members are initialized
// in their declared order, hooks first, then the checked config.
TRestClientContainer::TRestClientContainer(std::shared_ptr<IRestClientConfig> ARestClientConfig,
                                           TOnBeforeExecuteRequest AOnBeforeExecuteRequest,
                                           TOnAfterExecuteRequest AOnAfterExecuteRequest)
    : FOnBeforeExecuteRequest(std::move(AOnBeforeExecuteRequest)),
      FOnAfterExecuteRequest(std::move(AOnAfterExecuteRequest)),
      FConfig(Validated(std::move(ARestClientConfig)))
{}

QString TRestClientContainer::AuthToken() const
{
    std::lock_guard lock(FLock);
    return FAuthToken;
}

QString TRestClientContainer::UserAgent() const
{
    std::lock_guard lock(FLock);
    return FUserAgent;
}

QString TRestClientContainer::AcceptLanguage() const
{
    std::lock_guard lock(FLock);
    return FAcceptLanguage;
}

TOnBeforeExecuteRequest TRestClientContainer::OnBeforeExecuteRequest() const
{
    return FOnBeforeExecuteRequest;
}

TOnAfterExecuteRequest TRestClientContainer::OnAfterExecuteRequest() const
{
    return FOnAfterExecuteRequest;
}

std::shared_ptr<IRestClientConfig> TRestClientContainer::RestClientConfig() const
{
    return FConfig;
}

void TRestClientContainer::SetAuthToken(const QString& AAuthToken)
{
    std::lock_guard lock(FLock);
    FAuthToken = AAuthToken;
}

void TRestClientContainer::SetUserAgent(const QString& AUserAgent)
{
    std::lock_guard lock(FLock);
    FUserAgent = AUserAgent;
}

void TRestClientContainer::SetAcceptLanguage(const QString& AAcceptLanguage)
{
    std::lock_guard lock(FLock);
    FAcceptLanguage = AAcceptLanguage;
}

std::shared_ptr<IRestClientContainer>
TRestClientContainerFactory::New(std::shared_ptr<IRestClientConfig> ARestClientConfig,
                                 TOnBeforeExecuteRequest AOnBeforeExecuteRequest,
                                 TOnAfterExecuteRequest AOnAfterExecuteRequest)
{
    return std::make_shared<TRestClientContainer>(std::move(ARestClientConfig),
                                                  std::move(AOnBeforeExecuteRequest),
                                                  std::move(AOnAfterExecuteRequest));
}

std::shared_ptr<IRestClientConfig> TRestClientBuilder::NewConfig()
{
    return TRestClientConfigFactory::New();
}

std::shared_ptr<IRestClientContainer>
TRestClientBuilder::Build(std::shared_ptr<IRestClientConfig> ARestRequestConfig,
                          TOnBeforeExecuteRequest AOnBeforeExecuteRequest,
                          TOnAfterExecuteRequest AOnAfterExecuteRequest)
{
    // The lambda captures the arguments by reference and moves them out, so it is valid only while
    // Build is running.
    return TRestClientContainerSingleton::CreateInstance([&] {
        return TRestClientContainerFactory::New(std::move(ARestRequestConfig),
                                                std::move(AOnBeforeExecuteRequest),
                                                std::move(AOnAfterExecuteRequest));
    });
}

std::shared_ptr<IRequest> TRestClientRequestFactory::New()
{
    std::shared_ptr<IRequest> request = NewAnonymous();
    // Before a login the token is empty and the request matches NewAnonymous; the token is read at
    // this call, so a later SetAuthToken reaches only requests made afterwards.
    if (const QString token = TRestClientContainerSingleton::Instance()->AuthToken();
        !token.isEmpty())
        request->BearerToken(token);
    return request;
}

std::shared_ptr<IRequest> TRestClientRequestFactory::NewAnonymous()
{
    // The container is fetched once, so every preset value comes from the same container.
    const auto container = TRestClientContainerSingleton::Instance();
    std::shared_ptr<IRequest> request = TRequest::New();
    // The base URL is worked out now, so a config change after this call does not reach this
    // request. The accept-language header carries whatever the container holds, even an empty
    // value, unlike the user agent below.
    request->Timeout(TRestClientConsts::DefaultTimeout())
        .Accept(TRestClientConsts::DefaultAccept())
        .AcceptCharset(TRestClientConsts::DefaultAcceptCharset())
        .BaseUrl(container->RestClientConfig()->GetBaseUrl())
        .AddHeader(TRestConsts::AcceptLanguageHeaderKey(), container->AcceptLanguage())
        .OnBeforeExecute(container->OnBeforeExecuteRequest())
        .OnAfterExecute(container->OnAfterExecuteRequest());
    // Set only when the container holds one.
    if (const QString userAgent = container->UserAgent(); !userAgent.isEmpty())
        request->UserAgent(userAgent);
    return request;
}

std::shared_ptr<IRequest> TRestClientRequestFactory::New(const IQuerying& AQuerying)
{
    std::shared_ptr<IRequest> request = New();
    const std::pair<QString, QString> params[] = {
        {TQueryingConsts::ConditionKeyTag(), AQuerying.BuildConditionParamValue()},
        {TQueryingConsts::PaginationKeyTag(), AQuerying.BuildPaginationParamValue()},
        {TQueryingConsts::SortKeyTag(), AQuerying.BuildSortParamValue()},
        {TQueryingConsts::OptionsKeyTag(), AQuerying.BuildOptionsParamValue()},
    };
    // Values blank after Trim are left out; a querying with only a sort, say, adds just the sort
    // parameter.
    for (const auto& [name, value] : params)
        if (!Trim(value).isEmpty())
            request->AddParam(name, value);
    return request;
}

std::shared_ptr<IRequest> TRestClient::New()
{
    return TRestClientRequestFactory::New();
}

std::shared_ptr<IRequest> TRestClient::New(const IQuerying& AQuerying)
{
    return TRestClientRequestFactory::New(AQuerying);
}

std::shared_ptr<IRequest> TRestClient::NewAnonymous()
{
    return TRestClientRequestFactory::NewAnonymous();
}

// The shared config itself, not a copy: a change made through it, such as a new sub-domain at
// login, reaches the base URL of every request built afterwards.
std::shared_ptr<IRestClientConfig> TRestClient::GetRestClientConfig()
{
    return TRestClientContainerSingleton::Instance()->RestClientConfig();
}

void TRestClient::SetAuthToken(const QString& AAuthToken)
{
    // The token goes on every request that New builds from now on; an empty token makes them
    // anonymous.
    TRestClientContainerSingleton::Instance()->SetAuthToken(AAuthToken);
}

void TRestClient::SetUserAgent(const QString& AUserAgent)
{
    TRestClientContainerSingleton::Instance()->SetUserAgent(AUserAgent);
}
