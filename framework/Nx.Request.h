#pragma once

#include "Nx.Exception.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

// The request layer: one HTTP request, built with chaining setters and sent
// synchronously. It is meant for worker threads; a request is used by one
// thread at a time.

// A failure of the request layer itself (a base URL it cannot read, a request
// it cannot build).
class ERequestException : public Exception
{
public:
    using Exception::Exception;
};

// The server could not be reached or stopped answering: name not resolved,
// connection refused or reset, time-out, TLS failure. The message names the
// request and the transport's own description.
class ERequestConnectionException : public ERequestException
{
public:
    using ERequestException::ERequestException;
};

using THttpHeaders = QList<QPair<QString, QString>>;

// The HTTP vocabulary, written once for the request layer and the layers above it.
class TRequestConsts
{
public:
    static constexpr int DefaultTimeout() { return 30000; }
    static QString AcceptHeaderKey() { return QStringLiteral("Accept"); }
    static QString AcceptCharsetHeaderKey() { return QStringLiteral("Accept-Charset"); }
    static QString AcceptLanguageHeaderKey() { return QStringLiteral("Accept-Language"); }
    static QString AuthorizationHeaderKey() { return QStringLiteral("Authorization"); }
    static QString BearerTokenHeaderKey() { return QStringLiteral("Bearer"); }
    static QString ContentTypeHeaderKey() { return QStringLiteral("Content-Type"); }
    static QString UserAgentHeaderKey() { return QStringLiteral("User-Agent"); }
    static QString JsonContentType() { return QStringLiteral("application/json"); }
};

// Bounds on what a server may send back, so a hostile or broken one cannot
// grow the process without end.
struct TRequestLimits final
{
    // JSON calls: far above the longest list, far below what would hurt.
    static constexpr qint64 DefaultMaxResponseSize() { return qint64(64) << 20; }
    // The program's own upgrade download.
    static constexpr qint64 DownloadMaxResponseSize() { return qint64(1) << 30; }
    // The header lines of one answer together.
    static constexpr qint64 MaxHeaderSize() { return qint64(256) << 10; }
    // A call whose answer keeps arriving is given another time-out for each
    // piece of this size; a trickle earns nothing.
    static constexpr qint64 ProgressStep() { return qint64(64) << 10; }
};

// The answer to a request, whatever its status.
class IResponse
{
public:
    virtual ~IResponse() = default;

    virtual int StatusCode() const = 0;
    // Headers of the final answer, in the order they arrived.
    virtual const THttpHeaders& Headers() const = 0;
    // Header names are compared without regard to case; the first one wins.
    virtual bool HasHeader(const QString& AName) const = 0;
    virtual QString Header(const QString& AName) const = 0;
    virtual const QByteArray& RawBytes() const = 0;
    // The body read as UTF-8.
    virtual QString Content() const = 0;
};

class IRequest;

// Run before a request is sent, and when its answer has arrived, on the
// sending thread. An exception from the after-hook leaves Get/Post/Put/Delete.
using TOnBeforeExecuteRequest = std::function<void(IRequest&)>;
using TOnAfterExecuteRequest = std::function<void(IRequest&, IResponse&)>;

class IRequest
{
public:
    virtual ~IRequest() = default;

    // Connect time-out and the call's deadline: the answer must be complete
    // within this time, and only an answer that keeps delivering
    // TRequestLimits::ProgressStep() bytes per time-out is given longer.
    virtual IRequest& Timeout(int AMilliseconds) = 0;
    // The largest answer body accepted; past it the call fails.
    virtual IRequest& MaxResponseSize(qint64 ABytes) = 0;
    virtual IRequest& Accept(const QString& AValue) = 0;
    virtual IRequest& AcceptCharset(const QString& AValue) = 0;
    // "scheme:" then any two separator characters, then host and port up to
    // the next slash, backslash, "?" or "#", then an optional base path.
    virtual IRequest& BaseUrl(const QString& AValue) = 0;
    virtual IRequest& Resource(const QString& AValue) = 0;
    // Ignored unless name and value are both non-blank; replaces a header of
    // the same name. A line break or NUL in a header (the user agent too)
    // fails the call when it is sent.
    virtual IRequest& AddHeader(const QString& AName, const QString& AValue) = 0;
    // Ignored when blank.
    virtual IRequest& UserAgent(const QString& AValue) = 0;
    // "Authorization: Bearer <token>", the token sent as given; ignored when blank.
    virtual IRequest& BearerToken(const QString& AToken) = 0;
    // A query parameter; the value is percent-encoded once more on the wire and
    // parameters go out in the order added.
    virtual IRequest& AddParam(const QString& AName, const QString& AValue) = 0;
    // A JSON text sent as UTF-8 with the content type application/json.
    virtual IRequest& AddBody(const QString& AJson) = 0;
    virtual IRequest& OnBeforeExecute(TOnBeforeExecuteRequest AHook) = 0;
    virtual IRequest& OnAfterExecute(TOnAfterExecuteRequest AHook) = 0;

    virtual int GetTimeout() const = 0;
    virtual QString GetBaseUrl() const = 0;
    // The URL the request goes to, query included.
    virtual QString FullUrl() const = 0;

    // No status raises an error here: judging the answer is the after-hook's job.
    virtual std::shared_ptr<IResponse> Get() = 0;
    virtual std::shared_ptr<IResponse> Post() = 0;
    virtual std::shared_ptr<IResponse> Put() = 0;
    virtual std::shared_ptr<IResponse> Delete() = 0;
};

class TRequest final
{
public:
    static std::shared_ptr<IRequest> New();
};
