#pragma once

#include "Nx.Exception.h"
#include "Nx.Request.h"
#include "Nx.Rest.Message.h"
#include "Nx.Singleton.h"

#include <QObject>
#include <QString>
#include <memory>

class IQuerying;

// Travels by name ("Http", "Https") in the connection-settings file.
namespace TRestClientEnums {
Q_NAMESPACE

enum class THttpProtocolEnum
{
    Http,
    Https
};
Q_ENUM_NS(THttpProtocolEnum)

} // namespace TRestClientEnums

using THttpProtocolEnum = TRestClientEnums::THttpProtocolEnum;

// "http" or "https".
QString HttpProtocolToString(THttpProtocolEnum AProtocol);
// 9010 or 443.
int HttpProtocolDefPort(THttpProtocolEnum AProtocol);

// Constants of the REST layer.
class TRestConsts
{
public:
    static QString BearerTokenHeaderKey() { return TRequestConsts::BearerTokenHeaderKey(); }
    static QString AuthorizationHeaderKey() { return TRequestConsts::AuthorizationHeaderKey(); }
    static QString AcceptLanguageHeaderKey() { return TRequestConsts::AcceptLanguageHeaderKey(); }
    static QString AcceptLanguageHeaderValue() { return QStringLiteral("pt"); }
    static QString UserAgentHeaderKey() { return TRequestConsts::UserAgentHeaderKey(); }
    static constexpr int NotFoundHttpErrorCode() { return 404; }
};

// Constants of the REST client (it answers those of the REST layer too).
class TRestClientConsts : public TRestConsts
{
public:
    static QString DefaultAccept(); // ends with a comma
    static QString DefaultAcceptCharset() { return QStringLiteral("utf-8, *;q=0.8"); }
    static constexpr int DefaultTimeout() { return TRequestConsts::DefaultTimeout(); }
    static QString ContentTypeHeaderKey() { return TRequestConsts::ContentTypeHeaderKey(); }
    static QString HttpProtocol() { return QStringLiteral("http"); }
    static constexpr int HttpProtocolDefPort() { return 9010; }
    static QString HttpsProtocol() { return QStringLiteral("https"); }
    static constexpr int HttpsProtocolDefPort() { return 443; }
};

class ERestClientException : public Exception
{
public:
    using Exception::Exception;
};

class ERestClientInvalidConfigException : public ERestClientException
{
public:
    using ERestClientException::ERestClientException;
};

// An answer of 400 or more whose body is the server's error message; the
// message text is its ErrorDetails. The exception keeps a copy of its own (and
// every copy of the exception another one), so it outlives the message it was
// made from and may travel to another thread.
class ERestClientRequestException : public ERestClientException
{
public:
    explicit ERestClientRequestException(const TRestMessage& ARestMessage);
    ERestClientRequestException(const ERestClientRequestException& AOther);
    ERestClientRequestException& operator=(const ERestClientRequestException& AOther);
    ~ERestClientRequestException() override;

    const TRestMessage& RestMessage() const noexcept { return *FRestMessage; }

private:
    std::unique_ptr<TRestMessage> FRestMessage;
};

class TRestClientFunctions final
{
public:
    // "http:\\server:port": two backslashes after the colon, not slashes.
    static QString FormatBaseUrl(THttpProtocolEnum AProtocol, const QString& AServer, int APort);
    // "http:\\subdomain.server:port".
    static QString FormatBaseUrl(THttpProtocolEnum AProtocol, const QString& AServer,
                                 const QString& ASubDomain, int APort);
};

// The server address: protocol, server, tenant sub-domain and port.
class IRestClientConfig
{
public:
    virtual ~IRestClientConfig() = default;

    virtual THttpProtocolEnum GetProtocol() const = 0;
    virtual QString GetServer() const = 0;
    virtual QString GetSubDomain() const = 0;
    // The stored port, or the protocol's default port when it is 0.
    virtual int GetPort() const = 0;
    virtual IRestClientConfig& SetProtocol(THttpProtocolEnum AProtocol) = 0;
    virtual IRestClientConfig& SetServer(const QString& AServer) = 0;
    virtual IRestClientConfig& SetSubDomain(const QString& ASubDomain) = 0;
    virtual IRestClientConfig& SetPort(int APort) = 0;
    // Worked out anew at every call: without the sub-domain while the
    // connection-settings file exists, with it otherwise.
    virtual QString GetBaseUrl() const = 0;
};

class TRestClientConfigFactory final
{
public:
    static std::shared_ptr<IRestClientConfig> New();
};

// What every request starts from: the server address, the token, the user
// agent, the accept language and the hooks of every request.
class IRestClientContainer
{
public:
    virtual ~IRestClientContainer() = default;

    virtual QString AuthToken() const = 0;
    virtual QString UserAgent() const = 0;
    virtual QString AcceptLanguage() const = 0;
    virtual TOnBeforeExecuteRequest OnBeforeExecuteRequest() const = 0;
    virtual TOnAfterExecuteRequest OnAfterExecuteRequest() const = 0;
    virtual std::shared_ptr<IRestClientConfig> RestClientConfig() const = 0;
    virtual void SetAuthToken(const QString& AAuthToken) = 0;
    virtual void SetUserAgent(const QString& AUserAgent) = 0;
    virtual void SetAcceptLanguage(const QString& AAcceptLanguage) = 0;
};

class TRestClientContainerFactory final
{
public:
    static std::shared_ptr<IRestClientContainer>
    New(std::shared_ptr<IRestClientConfig> ARestClientConfig,
        TOnBeforeExecuteRequest AOnBeforeExecuteRequest,
        TOnAfterExecuteRequest AOnAfterExecuteRequest);
};

class TRestClientContainerSingleton final
    : public TContainerSingleton<IRestClientContainer, TRestClientContainerSingleton>
{
public:
    static constexpr const char* NotInitializedMessage =
        "RestClientContainer container not initialized yet!";
};

class TRestClientBuilder final
{
public:
    static std::shared_ptr<IRestClientConfig> NewConfig();
    static std::shared_ptr<IRestClientContainer>
    Build(std::shared_ptr<IRestClientConfig> ARestRequestConfig,
          TOnBeforeExecuteRequest AOnBeforeExecuteRequest,
          TOnAfterExecuteRequest AOnAfterExecuteRequest);
};

// The request preset every server call starts from.
class TRestClientRequestFactory final
{
public:
    static std::shared_ptr<IRequest> New();
    // The preset without the bearer token: for a server the user has only
    // typed in, which must not learn the token of the server in use.
    static std::shared_ptr<IRequest> NewAnonymous();
    // The preset with the query's condition, pagination, sort and options as
    // query parameters, each only when it has a value.
    static std::shared_ptr<IRequest> New(const IQuerying& AQuerying);
};

// Where every server call starts.
class TRestClient final
{
public:
    static std::shared_ptr<IRequest> New();
    static std::shared_ptr<IRequest> New(const IQuerying& AQuerying);
    static std::shared_ptr<IRequest> NewAnonymous();
    static std::shared_ptr<IRestClientConfig> GetRestClientConfig();
    static void SetAuthToken(const QString& AAuthToken);
    static void SetUserAgent(const QString& AUserAgent);
};
