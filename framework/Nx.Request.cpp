#include "Nx.Request.h"

#include "Nx.Format.h"
#include "Nx.Functions.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <chrono>
#include <curl/curl.h>
#include <mutex>
#include <optional>
#include <vector>

namespace {

void EnsureCurlInitialized()
{
    // Global set-up is not thread-safe: it runs once, before the first handle
    // of whichever thread comes first.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK)
        throw ERequestException(
            Format("Request layer error: %s", QString::fromUtf8(curl_easy_strerror(result))));
}

char HexDigit(int AValue)
{
    return "0123456789ABCDEF"[AValue & 0xF];
}

void AppendEscaped(QByteArray& AOut, unsigned char AByte)
{
    AOut.append('%').append(HexDigit(AByte >> 4)).append(HexDigit(AByte));
}

// Query values are encoded once more whatever they hold, so a value that is
// already URL-safe goes out with each "%" as "%25": letters, digits and "*-._"
// stay, a blank becomes "+", every other byte of the UTF-8 text "%XX".
QByteArray EncodeQueryValue(const QString& AValue)
{
    return AValue.toUtf8().toPercentEncoding("* ", "~").replace(' ', '+');
}

// Paths are sent as given; only what cannot stand in a URL path is escaped.
QByteArray EncodePath(const QString& APath)
{
    QByteArray out;
    for (const char c : APath.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 32 && byte < 127 && !QByteArrayView("\"<>\\^`{|}#").contains(c))
            out.append(c);
        else
            AppendEscaped(out, byte);
    }
    return out;
}

struct TBaseUrlParts
{
    QString Scheme;
    QString Authority; // host and port
    QString Path;      // without a trailing slash
};

// The two characters after the scheme's colon are the separator, whatever they
// are: the terminal writes its base URLs with two backslashes.
TBaseUrlParts SplitBaseUrl(const QString& ABaseUrl)
{
    const QString text = Trim(ABaseUrl);
    const qsizetype colon = text.indexOf(u':');
    TBaseUrlParts parts;
    parts.Scheme = colon > 0 ? text.left(colon).toLower() : QString();
    if (parts.Scheme != u"http" && parts.Scheme != u"https")
        throw ERequestException(Format("Invalid base URL \"%s\": unsupported protocol", ABaseUrl));

    const QString rest = text.mid(colon + 3);
    qsizetype end = 0;
    while (end < rest.size() && !QStringView(u"/\\?#").contains(rest[end]))
        ++end;
    parts.Authority = rest.left(end);
    if (parts.Authority.isEmpty())
        throw ERequestException(Format("Invalid base URL \"%s\": no host", ABaseUrl));

    QString path = rest.mid(end);
    const auto pathEnd =
        std::find_if(path.cbegin(), path.cend(), [](QChar c) { return c == u'?' || c == u'#'; });
    path.truncate(pathEnd - path.cbegin());
    path.replace(u'\\', u'/');
    while (path.endsWith(u'/'))
        path.chop(1);
    parts.Path = path;
    return parts;
}

QString HostOf(const QString& AAuthority)
{
    const QString hostAndPort = AAuthority.mid(AAuthority.lastIndexOf(u'@') + 1);
    if (hostAndPort.startsWith(u'['))
        return hostAndPort.mid(1, hostAndPort.indexOf(u']') - 1);
    return hostAndPort.left(hostAndPort.indexOf(u':'));
}

bool IsLoopbackHost(const QString& AHost)
{
    const QByteArray text = AHost.toLatin1();
    in_addr ipv4{};
    if (inet_aton(text.constData(), &ipv4) != 0)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, text.constData(), &ipv6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&ipv6) ||
               (IN6_IS_ADDR_V4MAPPED(&ipv6) && ipv6.s6_addr[12] == 127);
    const QString host = AHost.toLower();
    return host == u"localhost" || host.endsWith(u".localhost");
}

// Errors of the request's own making; every other failure is the transport's.
bool IsLocalFailure(CURLcode ACode)
{
    switch (ACode) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_FAILED_INIT:
    case CURLE_URL_MALFORMAT:
    case CURLE_NOT_BUILT_IN:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_UNKNOWN_OPTION:
    case CURLE_WRITE_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
        return true;
    default:
        return false;
    }
}

// Requests that change nothing on the server, and so may be sent again.
bool IsRead(const char* AMethod)
{
    return qstrcmp(AMethod, "GET") == 0 || qstrcmp(AMethod, "HEAD") == 0;
}

class TResponse final : public IResponse
{
public:
    TResponse(int AStatusCode, THttpHeaders AHeaders, QByteArray ABody)
        : FStatusCode(AStatusCode), FHeaders(std::move(AHeaders)), FBody(std::move(ABody))
    {}

    int StatusCode() const override { return FStatusCode; }
    const THttpHeaders& Headers() const override { return FHeaders; }
    bool HasHeader(const QString& AName) const override { return Find(AName) != nullptr; }
    QString Header(const QString& AName) const override
    {
        const auto* header = Find(AName);
        return header ? header->second : QString();
    }
    const QByteArray& RawBytes() const override { return FBody; }
    QString Content() const override { return QString::fromUtf8(FBody); }

private:
    const QPair<QString, QString>* Find(const QString& AName) const
    {
        for (const auto& header : FHeaders)
            if (header.first.compare(AName, Qt::CaseInsensitive) == 0)
                return &header;
        return nullptr;
    }

    int FStatusCode;
    THttpHeaders FHeaders;
    QByteArray FBody;
};

// What the transfer's callbacks collect; the answer is built from it after the
// transfer, so no code of ours runs inside the transport. The callbacks also
// hold the answer to its size cap and the call to its deadline.
struct TTransfer
{
    using TClock = std::chrono::steady_clock;

    THttpHeaders Headers;
    qint64 HeaderBytes = 0;
    QByteArray Body;
    qint64 MaxBody = TRequestLimits::DefaultMaxResponseSize();
    std::chrono::milliseconds Timeout{0}; // none when zero
    TClock::time_point Deadline;
    qint64 BodyAtDeadline = 0;
    // Why a callback stopped the transfer, and whether the server is to blame
    // as for a lost connection.
    QString Refusal;
    bool RefusedAsConnection = false;

    void StartClock(int ATimeoutMs)
    {
        Timeout = std::chrono::milliseconds(qMax(ATimeoutMs, 0));
        Deadline = TClock::now() + Timeout;
    }
    // An answer that is really arriving earns a further time-out.
    void NoteProgress()
    {
        if (Body.size() - BodyAtDeadline < TRequestLimits::ProgressStep())
            return;
        BodyAtDeadline = Body.size();
        Deadline = TClock::now() + Timeout;
    }
    bool Refuse(const QString& AReason, bool AAsConnection)
    {
        Refusal = AReason;
        RefusedAsConnection = AAsConnection;
        Body = QByteArray(); // the memory goes now, not when the caller unwinds
        Headers.clear();
        return false;
    }
    bool AcceptBody(const char* AData, qsizetype ASize)
    {
        if (Body.size() + ASize > MaxBody)
            return Refuse(Format("the answer is larger than %d bytes", MaxBody), false);
        Body.append(AData, ASize);
        NoteProgress();
        return true;
    }
    bool AcceptHeaderBytes(qsizetype ASize)
    {
        HeaderBytes += ASize;
        if (HeaderBytes > TRequestLimits::MaxHeaderSize())
            return Refuse(Format("the answer's headers are larger than %d bytes",
                                 TRequestLimits::MaxHeaderSize()),
                          false);
        return true;
    }
    bool WithinDeadline()
    {
        if (Timeout.count() == 0 || TClock::now() < Deadline)
            return true;
        return Refuse(Format("Timeout was reached (no complete answer within %d ms)",
                             qlonglong(Timeout.count())),
                      true);
    }
};

size_t CollectBody(char* AData, size_t ASize, size_t ACount, void* ATransfer)
{
    try {
        const size_t size = ASize * ACount;
        return static_cast<TTransfer*>(ATransfer)->AcceptBody(AData, qsizetype(size)) ? size : 0;
    } catch (...) {
        return 0; // the transfer fails with a write error
    }
}

size_t CollectHeader(char* AData, size_t ASize, size_t ACount, void* ATransfer)
{
    try {
        auto& transfer = *static_cast<TTransfer*>(ATransfer);
        const size_t size = ASize * ACount;
        if (!transfer.AcceptHeaderBytes(qsizetype(size)))
            return 0;
        const QByteArray line = QByteArray(AData, qsizetype(size)).trimmed();
        if (line.startsWith("HTTP/")) {
            // a new answer (after 100 Continue): only the last one counts
            transfer.Headers.clear();
        } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
            transfer.Headers.append({QString::fromLatin1(line.left(colon).trimmed()),
                                     QString::fromUtf8(line.mid(colon + 1).trimmed())});
        }
        return size;
    } catch (...) {
        return 0;
    }
}

// Called by the transport while it waits and as data arrives, about once a
// second at the least.
int CheckDeadline(void* ATransfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TTransfer*>(ATransfer)->WithinDeadline() ? 0 : 1;
}

// A line break would smuggle further headers in; a NUL would cut the value short.
void CheckHeader(const QString& AName, const QString& AValue)
{
    for (const QString& text : {AName, AValue})
        for (const QChar c : text)
            if (c == u'\r' || c == u'\n' || c == u'\0')
                throw ERequestException(
                    Format("Invalid value of the request header %s", QString(AName).remove(u'\0')));
}

using TCurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using TCurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// --- connection reuse ----------------------------------------------------------
//
// Each task runs on a thread of its own, so handles kept per thread would reuse
// nothing. A finished request hands its transfer handle back to a small pool
// instead, and the next request, on whatever thread, takes the handle used last:
// a handle keeps its live connections, so sequential reads from a server travel
// over one connection, and concurrent ones each over their own (a write always
// opens a connection of its own, see Perform). libcurl's shared connection cache
// is not safe between concurrent threads, so connections stay with their
// handle; DNS answers and TLS sessions are shared by all handles through a share
// object, which libcurl locks through the callbacks below, so a write's new TLS
// connection resumes the session instead of a full handshake.

class TCurlShare final
{
public:
    TCurlShare() : FShare(curl_share_init())
    {
        if (!FShare)
            return;
        curl_share_setopt(FShare, CURLSHOPT_LOCKFUNC, &TCurlShare::Lock);
        curl_share_setopt(FShare, CURLSHOPT_UNLOCKFUNC, &TCurlShare::Unlock);
        curl_share_setopt(FShare, CURLSHOPT_USERDATA, this);
        curl_share_setopt(FShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(FShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    CURLSH* Get() const { return FShare; }

private:
    static void Lock(CURL*, curl_lock_data AData, curl_lock_access, void* AShare)
    {
        static_cast<TCurlShare*>(AShare)->FLocks[static_cast<size_t>(AData)].lock();
    }
    static void Unlock(CURL*, curl_lock_data AData, void* AShare)
    {
        static_cast<TCurlShare*>(AShare)->FLocks[static_cast<size_t>(AData)].unlock();
    }

    CURLSH* FShare;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> FLocks; // one per kind of shared data
};

class THandlePool final
{
public:
    // Lives as long as the process: a worker may still finish a request while
    // the program ends.
    static THandlePool& Instance()
    {
        static THandlePool* const pool = new THandlePool;
        return *pool;
    }

    TCurlHandle Take()
    {
        {
            std::lock_guard lock(FLock);
            if (!FIdle.empty()) {
                TCurlHandle handle = std::move(FIdle.back());
                FIdle.pop_back();
                return handle;
            }
        }
        TCurlHandle handle(curl_easy_init(), &curl_easy_cleanup);
        if (!handle)
            throw ERequestException(QStringLiteral("Request layer error: no transfer handle"));
        if (FShare.Get())
            curl_easy_setopt(handle.get(), CURLOPT_SHARE, FShare.Get());
        return handle;
    }

    void Give(TCurlHandle AHandle)
    {
        std::lock_guard lock(FLock);
        if (FIdle.size() < MaxIdle)
            FIdle.push_back(std::move(AHandle));
    }

private:
    static constexpr size_t MaxIdle = 4;
    TCurlShare FShare;
    std::mutex FLock;               // handles come and go on every worker thread
    std::vector<TCurlHandle> FIdle; // the handle used last at the back
};

// A pooled handle for one transfer. It is reset before it goes back, so no
// option, header or pointer of this request stays with it, only its connections.
class THandleLease final
{
public:
    THandleLease() : FHandle(THandlePool::Instance().Take()) {}
    ~THandleLease()
    {
        curl_easy_reset(FHandle.get());
        THandlePool::Instance().Give(std::move(FHandle));
    }
    THandleLease(const THandleLease&) = delete;
    THandleLease& operator=(const THandleLease&) = delete;
    CURL* Get() const { return FHandle.get(); }

private:
    TCurlHandle FHandle;
};

class TCurlRequest final : public IRequest
{
public:
    IRequest& Timeout(int AMilliseconds) override
    {
        FTimeout = AMilliseconds;
        return *this;
    }
    IRequest& MaxResponseSize(qint64 ABytes) override
    {
        FMaxResponseSize = ABytes;
        return *this;
    }
    IRequest& Accept(const QString& AValue) override
    {
        FAccept = AValue;
        return *this;
    }
    IRequest& AcceptCharset(const QString& AValue) override
    {
        FAcceptCharset = AValue;
        return *this;
    }
    IRequest& BaseUrl(const QString& AValue) override
    {
        FBaseUrl = AValue;
        return *this;
    }
    IRequest& Resource(const QString& AValue) override
    {
        FResource = AValue;
        return *this;
    }
    IRequest& AddHeader(const QString& AName, const QString& AValue) override
    {
        if (IsEmpty(AName) || IsEmpty(AValue))
            return *this;
        SetHeader(AName, AValue);
        return *this;
    }
    IRequest& UserAgent(const QString& AValue) override
    {
        if (!IsEmpty(AValue))
            FUserAgent = AValue;
        return *this;
    }
    IRequest& BearerToken(const QString& AToken) override
    {
        if (!IsEmpty(AToken))
            SetHeader(TRequestConsts::AuthorizationHeaderKey(),
                      TRequestConsts::BearerTokenHeaderKey() + u' ' + AToken);
        return *this;
    }
    IRequest& AddParam(const QString& AName, const QString& AValue) override
    {
        FParams.append({AName, AValue});
        return *this;
    }
    IRequest& AddBody(const QString& AJson) override
    {
        FBody = AJson.toUtf8();
        return *this;
    }
    IRequest& OnBeforeExecute(TOnBeforeExecuteRequest AHook) override
    {
        FOnBeforeExecute = std::move(AHook);
        return *this;
    }
    IRequest& OnAfterExecute(TOnAfterExecuteRequest AHook) override
    {
        FOnAfterExecute = std::move(AHook);
        return *this;
    }

    int GetTimeout() const override { return FTimeout; }
    QString GetBaseUrl() const override { return FBaseUrl; }
    QString FullUrl() const override
    {
        return QString::fromUtf8(BuildUrl(SplitBaseUrl(FBaseUrl), true));
    }

    std::shared_ptr<IResponse> Get() override { return Execute("GET"); }
    std::shared_ptr<IResponse> Post() override { return Execute("POST"); }
    std::shared_ptr<IResponse> Put() override { return Execute("PUT"); }
    std::shared_ptr<IResponse> Delete() override { return Execute("DELETE"); }

private:
    void SetHeader(const QString& AName, const QString& AValue)
    {
        for (auto& header : FHeaders) {
            if (header.first.compare(AName, Qt::CaseInsensitive) == 0) {
                header.second = AValue;
                return;
            }
        }
        FHeaders.append({AName, AValue});
    }

    QByteArray BuildUrl(const TBaseUrlParts& ABase, bool AWithQuery) const
    {
        QByteArray url = (ABase.Scheme + QStringLiteral("://") + ABase.Authority).toUtf8() +
                         EncodePath(ABase.Path);
        if (!FResource.isEmpty())
            url += (FResource.startsWith(u'/') ? "" : "/") + EncodePath(FResource);
        if (AWithQuery) {
            for (qsizetype i = 0; i < FParams.size(); ++i) {
                url += i == 0 ? '?' : '&';
                url +=
                    EncodeQueryValue(FParams[i].first) + '=' + EncodeQueryValue(FParams[i].second);
            }
        }
        return url;
    }

    std::shared_ptr<IResponse> Execute(const char* AMethod)
    {
        if (FOnBeforeExecute)
            FOnBeforeExecute(*this);
        std::shared_ptr<IResponse> response = Perform(AMethod);
        if (FOnAfterExecute)
            FOnAfterExecute(*this, *response);
        return response;
    }

    TCurlList BuildHeaderList() const
    {
        THttpHeaders headers;
        if (!FAccept.isEmpty())
            headers.append({TRequestConsts::AcceptHeaderKey(), FAccept});
        if (!FAcceptCharset.isEmpty())
            headers.append({TRequestConsts::AcceptCharsetHeaderKey(), FAcceptCharset});
        headers += FHeaders;

        TCurlList list(nullptr, &curl_slist_free_all);
        const auto append = [&list](const QByteArray& ALine) {
            curl_slist* extended = curl_slist_append(list.get(), ALine.constData());
            if (!extended)
                throw ERequestException(QStringLiteral("Request layer error: out of memory"));
            list.release();
            list.reset(extended);
        };
        for (const auto& [name, value] : headers) {
            CheckHeader(name, value);
            append(name.toUtf8() + ": " + value.toUtf8());
        }
        append("Expect:");
        // A body-less request carries no content type at all.
        const QByteArray contentType = TRequestConsts::ContentTypeHeaderKey().toLatin1() + ':';
        append(FBody ? contentType + ' ' + TRequestConsts::JsonContentType().toLatin1()
                     : contentType);
        return list;
    }

    std::shared_ptr<IResponse> Perform(const char* AMethod)
    {
        EnsureCurlInitialized();
        const TBaseUrlParts base = SplitBaseUrl(FBaseUrl);
        const QByteArray url = BuildUrl(base, true);
        const TCurlList headers = BuildHeaderList();
        CheckHeader(TRequestConsts::UserAgentHeaderKey(), FUserAgent);
        const QByteArray userAgent = FUserAgent.toUtf8();

        const THandleLease lease;
        CURL* handle = lease.Get();
        TTransfer transfer;
        transfer.MaxBody = FMaxResponseSize;
        char error[CURL_ERROR_SIZE] = {};

        curl_easy_setopt(handle, CURLOPT_URL, url.constData());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
        // Certificates are always checked; nothing can switch it off.
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        if (FTimeout > 0)
            curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(FTimeout));
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CheckDeadline);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        if (IsLoopbackHost(HostOf(base.Authority)))
            curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
        if (!userAgent.isEmpty())
            curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.constData());
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CollectBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CollectHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);

        // libcurl sends a request again when a reused connection turns out closed
        // before any answer, but the server may have read and carried it out by
        // then. Only a read may go out twice: every other request goes over a
        // connection of its own, which is never retried, and closes it afterwards
        // so that no connection is kept that only writes opened.
        if (!IsRead(AMethod)) {
            curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
        }

        static const char* const NoBody = "";
        if (qstrcmp(AMethod, "GET") == 0) {
            curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, AMethod);
            // POST and PUT always state their length, zero without a body.
            if (FBody || qstrcmp(AMethod, "DELETE") != 0) {
                curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                                 curl_off_t(FBody ? FBody->size() : 0));
                curl_easy_setopt(handle, CURLOPT_POSTFIELDS, FBody ? FBody->constData() : NoBody);
            }
        }

        transfer.StartClock(FTimeout);
        const CURLcode result = curl_easy_perform(handle);
        if (result != CURLE_OK && !transfer.Refusal.isEmpty())
            ThrowRefusal(AMethod, BuildUrl(base, false), transfer);
        if (result != CURLE_OK)
            ThrowFailure(AMethod, BuildUrl(base, false), result, error);

        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        return std::make_shared<TResponse>(int(status), std::move(transfer.Headers),
                                           std::move(transfer.Body));
    }

    [[noreturn]] static void ThrowRefusal(const char* AMethod, const QByteArray& AUrl,
                                          const TTransfer& ATransfer)
    {
        const QString message = Format("Request %s %s failed: %s", QString::fromLatin1(AMethod),
                                       QString::fromUtf8(AUrl), ATransfer.Refusal);
        if (ATransfer.RefusedAsConnection)
            throw ERequestConnectionException(message);
        throw ERequestException(message);
    }

    [[noreturn]] static void ThrowFailure(const char* AMethod, const QByteArray& AUrl,
                                          CURLcode ACode, const char* AError)
    {
        const QString reason = QString::fromUtf8(curl_easy_strerror(ACode));
        const QString detail = QString::fromUtf8(AError).trimmed();
        const QString message = Format(
            "Request %s %s failed: %s", QString::fromLatin1(AMethod), QString::fromUtf8(AUrl),
            detail.isEmpty() ? reason : Format("%s (%s)", reason, detail));
        if (IsLocalFailure(ACode))
            throw ERequestException(message);
        throw ERequestConnectionException(message);
    }

    int FTimeout = TRequestConsts::DefaultTimeout();
    qint64 FMaxResponseSize = TRequestLimits::DefaultMaxResponseSize();
    QString FAccept;
    QString FAcceptCharset;
    QString FBaseUrl;
    QString FResource;
    THttpHeaders FHeaders;
    QString FUserAgent;
    QList<QPair<QString, QString>> FParams;
    std::optional<QByteArray> FBody;
    TOnBeforeExecuteRequest FOnBeforeExecute;
    TOnAfterExecuteRequest FOnAfterExecute;
};

} // namespace

std::shared_ptr<IRequest> TRequest::New()
{
    return std::make_shared<TCurlRequest>();
}
