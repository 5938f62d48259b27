#include "FakeServer.h"

#include <QDateTime>
#include <QJsonObject>
#include <QUuid>
#include <arpa/inet.h>
#include <cstdlib>
#include <dirent.h>
#include <httplib.h>
#include <limits>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// Form-style decoding: each '+' becomes a space before the %XX sequences are decoded, and the
// bytes are read as UTF-8. For example, 'a+b%2Bc' gives 'a b+c'.
QString UrlDecode(const QByteArray& AText)
{
    QByteArray text = AText;
    text.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

// Returns the still-encoded value of the first piece whose decoded name equals AName. A piece
// without '=' is compared on its whole text, because left(-1) returns everything, and it gives an
// empty value, as does no match at all.
QByteArray RawParam(const QByteArray& AQuery, const QString& AName)
{
    for (const QByteArray& piece : AQuery.split('&')) {
        const qsizetype equals = piece.indexOf('=');
        if (UrlDecode(piece.left(equals)) == AName)
            return equals < 0 ? QByteArray() : piece.mid(equals + 1);
    }
    return QByteArray();
}

// Linear search that returns a pointer into AList, valid only while the list is unchanged. The
// first match wins, so later duplicates are never found.
const QPair<QString, QString>* FindNamed(const QList<QPair<QString, QString>>& AList,
                                         const QString& AName, Qt::CaseSensitivity ACase)
{
    for (const auto& item : AList)
        if (item.first.compare(AName, ACase) == 0)
            return &item;
    return nullptr;
}

// Path comes already decoded from cpp-httplib, while RawPath and Query are cut from the target at
// the first '?' and keep the wire bytes. Each '&' piece of the query adds one decoded pair. An
// empty piece, as in 'a=1&&b=2', still adds a pair with an empty name and an empty value.
TFakeRequest ToFakeRequest(const httplib::Request& ARequest)
{
    TFakeRequest request;
    request.Method = QString::fromStdString(ARequest.method);
    request.Path = QString::fromStdString(ARequest.path);
    const QByteArray target = QByteArray::fromStdString(ARequest.target);
    const qsizetype question = target.indexOf('?');
    request.RawPath = question < 0 ? target : target.left(question);
    request.Query = question < 0 ? QByteArray() : target.mid(question + 1);
    if (!request.Query.isEmpty()) {
        for (const QByteArray& piece : request.Query.split('&')) {
            const qsizetype equals = piece.indexOf('=');
            request.Params.append({UrlDecode(piece.left(equals)),
                                   equals < 0 ? QString() : UrlDecode(piece.mid(equals + 1))});
        }
    }
    // Each header, including repeated names, becomes its own pair.
    for (const auto& [name, value] : ARequest.headers)
        request.Headers.append({QString::fromStdString(name), QString::fromStdString(value)});
    request.Body = QByteArray::fromStdString(ARequest.body);
    return request;
}

// The server's workers, counting connections: the server hands each accepted
// connection over as one task, which ends when the connection is closed.
class TCountingTaskQueue final : public httplib::TaskQueue
{
public:
    // The counters are held by reference and belong to the TFakeServer, which must outlive this
    // queue. The pool gets cpp-httplib's default thread count.
    TCountingTaskQueue(std::atomic<int>& AOpened, std::atomic<int>& AClosed)
        : FPool(CPPHTTPLIB_THREAD_POOL_COUNT), FOpened(AOpened), FClosed(AClosed)
    {}

    // FOpened rises when a connection is handed over, and FClosed rises only after that
    // connection's task has returned on a pool thread. The difference between them is the number
    // of connections queued or still being served.
    void enqueue(std::function<void()> AConnection) override
    {
        ++FOpened;
        FPool.enqueue([this, connection = std::move(AConnection)] {
            connection();
            ++FClosed;
        });
    }
    void shutdown() override { FPool.shutdown(); }

private:
    httplib::ThreadPool FPool;
    std::atomic<int>& FOpened;
    std::atomic<int>& FClosed;
};

// The server lets an idle keep-alive connection run out its time before it
// stops, and the request layer keeps its connections for reuse: the server's
// end of every connection to APort is shut down, found among the process's
// descriptors, so that stopping does not wait.
void ShutDownAcceptedConnections(int APort, int APeerPort = -1)
{
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return;
    // Each entry name is a descriptor number. The entries '.' and '..' give 0 from atoi and are
    // skipped, together with stdin, stdout and stderr, by the fd <= 2 test.
    while (const dirent* entry = readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        // A descriptor qualifies only if it is an IPv4 socket whose local port is APort and that
        // has a peer. This excludes the listening socket, which has no peer, and client sockets in
        // this process, whose local port is an ephemeral one. With APeerPort set, only the
        // connection from that client port is cut.
        if (fd <= 2 || getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            local.sin_family != AF_INET || ntohs(local.sin_port) != APort ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 ||
            (APeerPort >= 0 && ntohs(peer.sin_port) != APeerPort))
            continue;
        ::shutdown(fd, SHUT_RDWR);
    }
    closedir(folder);
}

// Sends half of ABody, then fails the transfer, which drops the connection.
void AnswerHalfAndDrop(httplib::Response& AResponse, const QByteArray& ABody,
                       const QByteArray& AContentType)
{
    // An empty body becomes '{}' so that there is a half to send. The announced length is the full
    // size, so the client sees a short body: a 10-byte body announces 10 and sends 5.
    const std::string body = ABody.isEmpty() ? std::string("{}") : ABody.toStdString();
    AResponse.set_content_provider(body.size(), AContentType.toStdString(),
                                   [body](size_t, size_t, httplib::DataSink& ASink) {
                                       ASink.write(body.data(), body.size() / 2);
                                       return false;
                                   });
}

} // namespace

// The flag is set under the lock, and waiters are woken after the lock is released. The gate never
// closes again, so a later Wait returns at once.
void TFakeGate::Release()
{
    {
        std::lock_guard lock(FLock);
        FOpen = true;
    }
    FReleased.notify_all();
}

// The predicate covers spurious wakeups as well as a Release that came before the Wait.
void TFakeGate::Wait()
{
    std::unique_lock lock(FLock);
    FReleased.wait(lock, [this] { return FOpen; });
}

// Leaves ContentType at its JSON default and sends Body exactly as given.
TFakeAnswer TFakeAnswer::Json(const QByteArray& ABody, int AStatus)
{
    TFakeAnswer answer;
    answer.Status = AStatus;
    answer.Body = ABody;
    return answer;
}

// Body stays empty here; the handler in Start builds it from ServerError for the request being
// answered.
TFakeAnswer TFakeAnswer::Error(int AStatus, TFakeServerError AError)
{
    TFakeAnswer answer;
    answer.Status = AStatus;
    answer.ServerError = std::move(AError);
    return answer;
}

// Names compare case-sensitively. A name sent without '=' counts as present, with an empty value.
bool TFakeRequest::HasParam(const QString& AName) const
{
    return FindNamed(Params, AName, Qt::CaseSensitive) != nullptr;
}

// Gives the first value sent under the name, or an empty string when there is none.
QString TFakeRequest::Param(const QString& AName) const
{
    const auto* param = FindNamed(Params, AName, Qt::CaseSensitive);
    return param ? param->second : QString();
}

// Header names compare case-insensitively, as HTTP requires.
bool TFakeRequest::HasHeader(const QString& AName) const
{
    return FindNamed(Headers, AName, Qt::CaseInsensitive) != nullptr;
}

QString TFakeRequest::Header(const QString& AName) const
{
    const auto* header = FindNamed(Headers, AName, Qt::CaseInsensitive);
    return header ? header->second : QString();
}

// Takes the raw value so that both decodings happen here. An absent or empty parameter gives a
// null document, and so does text that does not parse as JSON after Base64 decoding.
QJsonDocument TFakeRequest::QueryDocument(const QString& AName) const
{
    const QByteArray raw = RawParam(Query, AName);
    if (raw.isEmpty())
        return QJsonDocument();
    const QString once = UrlDecode(raw);
    // Each round turns a bare '+' into a space. A Base64 '+' therefore has to arrive as %252B,
    // which becomes %2B after the first round and '+' after the second.
    const QString twice = UrlDecode(once.toUtf8());
    // The Base64 text carries CR LF after every 76 characters; the decoder skips them.
    return QJsonDocument::fromJson(QByteArray::fromBase64(twice.toLatin1()));
}

// Plain HTTP. Start binds and begins listening before the constructor returns, so Port and Url are
// valid at once.
TFakeServer::TFakeServer(int APort) : FServer(std::make_unique<httplib::Server>())
{
    Start(APort);
}

TFakeServer::TFakeServer(const QString& ACertificateFile, const QString& AKeyFile, int APort)
    : FServer(std::make_unique<httplib::SSLServer>(ACertificateFile.toLocal8Bit().constData(),
                                                   AKeyFile.toLocal8Bit().constData())),
      FSecure(true)
{
    // An SSL server that cannot load its certificate or key reports itself invalid, and throwing
    // here keeps Start from listening with it.
    if (!FServer->is_valid())
        throw std::runtime_error("The fake server cannot use its certificate or key");
    Start(APort);
}

// Order matters. Setting FStopping and releasing the gates under the lock frees handlers held in
// Hold, and notify_all ends delays and chunk pauses. stop then ends the accept loop, and shutting
// down the accepted sockets ends idle keep-alive reads, after which the listen thread can be
// joined.
TFakeServer::~TFakeServer()
{
    {
        std::lock_guard lock(FLock);
        FStopping = true;
        for (const auto& gate : FHeldGates)
            gate->Release();
    }
    FStopped.notify_all();
    FServer->stop();
    ShutDownAcceptedConnections(FPort);
    if (FThread.joinable())
        FThread.join();
}

void TFakeServer::Start(int APort)
{
    const auto handler = [this](const httplib::Request& ARequest, httplib::Response& AResponse) {
        // The request is logged before dispatch, so a test sees it even while its answer is still
        // held by a gate or a delay.
        const TFakeRequest request = ToFakeRequest(ARequest);
        {
            std::lock_guard lock(FLock);
            FRequests.append(request);
        }
        // The chosen handler runs outside FLock, so it may call server methods that take the lock.
        TFakeAnswer answer = Dispatch(request);
        // Hold runs before any response field is set, so the status and headers go out only after
        // the gate and the delays.
        Hold(answer);
        AResponse.status = answer.Status;
        for (const auto& [name, value] : answer.Headers)
            AResponse.set_header(name.toStdString(), value.toStdString());
        // ServerError replaces any Body, and it is built after Hold, so its Timestamp is the time
        // the answer leaves.
        if (answer.ServerError)
            answer.Body = ErrorBody(request, answer.Status, *answer.ServerError);
        // Cuts only this client's connection, found by its port, before anything is written.
        if (answer.Drop == TFakeDrop::BeforeAnswer)
            ShutDownAcceptedConnections(FPort, ARequest.remote_port);
        // The branches exclude each other: MidAnswer wins over NextChunk, which wins over Body.
        // With none of them set, the answer has no body.
        if (answer.Drop == TFakeDrop::MidAnswer) {
            AnswerHalfAndDrop(AResponse, answer.Body, answer.ContentType);
        } else if (answer.NextChunk) {
            AResponse.set_chunked_content_provider(
                answer.ContentType.toStdString(),
                [this, next = answer.NextChunk,
                 delay = answer.ChunkDelayMs](size_t, httplib::DataSink& ASink) {
                    // The wait before each chunk, the first one included, is also a stop check:
                    // once the server is stopping, the provider returns false and the transfer
                    // ends.
                    if (WaitForStop(delay))
                        return false;
                    const std::optional<QByteArray> chunk = next();
                    if (!chunk) {
                        // No further chunk ends the chunked body properly.
                        ASink.done();
                        return true;
                    }
                    // A failed write, for example after the client has gone, returns false and
                    // ends the stream.
                    return ASink.write(chunk->constData(), size_t(chunk->size()));
                });
        } else if (!answer.Body.isEmpty()) {
            AResponse.set_content(answer.Body.toStdString(), answer.ContentType.toStdString());
        }
    };
    // Every queue the server creates counts into the same two atomics, which ConnectionCount and
    // ClosedConnectionCount read.
    FServer->new_task_queue = [this] {
        return new TCountingTaskQueue(FConnections, FClosedConnections);
    };
    // Keep-alive connections serve any number of requests, as the real server's do.
    FServer->set_keep_alive_max_count(std::numeric_limits<int>::max());
    // Headers and body go out in separate writes; without this each answer on a
    // reused connection waits for the client's delayed acknowledgement.
    FServer->set_tcp_nodelay(true);
    // One handler serves all six methods on every path; the routing itself happens in Dispatch.
    const httplib::Server::Handler route = handler;
    FServer->Get(".*", route);
    FServer->Post(".*", route);
    FServer->Put(".*", route);
    FServer->Patch(".*", route);
    FServer->Delete(".*", route);
    FServer->Options(".*", route);

    // Port 0 lets the system choose the port and returns it. A fixed port that cannot be bound
    // gives -1, and any non-positive result throws.
    if (APort == 0)
        FPort = FServer->bind_to_any_port("127.0.0.1");
    else
        FPort = FServer->bind_to_port("127.0.0.1", APort) ? APort : -1;
    if (FPort <= 0)
        throw std::runtime_error("The fake server cannot listen on 127.0.0.1");
    // The socket listens from here on; connections wait until the loop accepts them.
    FThread = std::thread([this] {
        FServer->listen_after_bind();
        FListenEnded = true;
    });
    // Stopping works only once the loop runs.
    while (!FServer->is_running() && !FListenEnded)
        std::this_thread::yield();
    // The loop ended before it ever ran. The thread is joined first, because destroying a joinable
    // std::thread terminates the process.
    if (FListenEnded) {
        FThread.join();
        throw std::runtime_error("The fake server stopped at once");
    }
}

QString TFakeServer::Url() const
{
    return QStringLiteral("%1://%2:%3")
        .arg(FSecure ? QStringLiteral("https") : QStringLiteral("http"), Host())
        .arg(FPort);
}

void TFakeServer::Answer(const QString& AMethod, const QString& APath, TFakeAnswer AAnswer)
{
    // The answer is copied into the handler, and each request gets its own copy. A Gate is a
    // shared pointer, so all those copies share it, and one Release frees every request held on
    // that route.
    Answer(AMethod, APath, [AAnswer](const TFakeRequest&) { return AAnswer; });
}

void TFakeServer::Answer(const QString& AMethod, const QString& APath, TFakeHandler AHandler)
{
    std::lock_guard lock(FLock);
    // Upper-casing the method makes 'get' and 'GET' script the same route. The path must equal the
    // decoded path exactly, without the query. A later call for the same pair replaces the earlier
    // handler.
    FRoutes[{AMethod.toUpper(), APath}] = std::move(AHandler);
}

void TFakeServer::AnswerBelow(const QString& AMethod, const QString& APrefix, TFakeHandler AHandler)
{
    std::lock_guard lock(FLock);
    // The appended '/' keeps '/dtos' from matching '/dtosx'; '/dtos' itself is not below the
    // prefix.
    FPrefixRoutes[{AMethod.toUpper(), APrefix + u'/'}] = std::move(AHandler);
}

void TFakeServer::SetIdleTimeout(int ASeconds)
{
    FServer->set_keep_alive_timeout(ASeconds);
}

QList<TFakeRequest> TFakeServer::Requests() const
{
    // A copy of its own, made under the lock: a copy sharing the list's buffer
    // would be detached later on the test's thread while the server's threads
    // append to the list.
    std::lock_guard lock(FLock);
    QList<TFakeRequest> copy;
    copy.reserve(FRequests.size());
    for (const TFakeRequest& request : FRequests)
        copy.append(request);
    return copy;
}

qsizetype TFakeServer::RequestCount() const
{
    std::lock_guard lock(FLock);
    return FRequests.size();
}

// Gives a default request, with empty method and path, when nothing has arrived yet.
TFakeRequest TFakeServer::LastRequest() const
{
    std::lock_guard lock(FLock);
    return FRequests.isEmpty() ? TFakeRequest() : FRequests.last();
}

// An exact method and path match wins over every prefix. Among the prefixes, the longest one that
// starts the path is taken: for '/dtos/x/y', '/dtos/x/' (8 characters) beats '/dtos/' (6). The
// handler is copied out under the lock and called after the lock is released.
TFakeAnswer TFakeServer::Dispatch(const TFakeRequest& ARequest)
{
    TFakeHandler handler;
    {
        std::lock_guard lock(FLock);
        const auto route = FRoutes.find({ARequest.Method.toUpper(), ARequest.Path});
        if (route != FRoutes.end()) {
            handler = route->second;
        } else {
            qsizetype longest = 0;
            for (const auto& [key, below] : FPrefixRoutes)
                if (key.first == ARequest.Method.toUpper() &&
                    ARequest.Path.startsWith(key.second) && key.second.size() > longest) {
                    longest = key.second.size();
                    handler = below;
                }
        }
    }
    if (handler)
        return handler(ARequest);
    // Unrouted requests get 404 with the error body that Start builds.
    return TFakeAnswer::Error(
        404, {QStringLiteral("ERouteNotFoundException"),
              QStringLiteral("No resource %1 %2").arg(ARequest.Method, ARequest.Path),
              {{QStringLiteral("404"), QStringLiteral("Recurso não encontrado.")}},
              QString()});
}

// The gate is registered under the lock so that the destructor can release it. Once stopping has
// begun, the answer goes out at once, with neither the gate nor any delay.
void TFakeServer::Hold(const TFakeAnswer& AAnswer)
{
    if (AAnswer.Gate) {
        {
            std::lock_guard lock(FLock);
            if (FStopping)
                return;
            FHeldGates.append(AAnswer.Gate);
        }
        AAnswer.Gate->Wait();
    }
    // The server-wide delay and the answer's own delay are added in 64 bits, and a stop during the
    // wait ends it early.
    WaitForStop(qint64(FAnswerDelayMs) + AAnswer.DelayMs);
}

// Negative sums are clamped to zero, which only checks the flag. A stop that happened before the
// call returns true at once.
bool TFakeServer::WaitForStop(qint64 AMs)
{
    std::unique_lock lock(FLock);
    return FStopped.wait_for(lock, std::chrono::milliseconds(qMax(AMs, qint64(0))),
                             [this] { return FStopping; });
}

// Messages become an object keyed by code, so a repeated code keeps its last text. A missing
// request id gets a fresh UUID, without braces, on every call.
QByteArray TFakeServer::ErrorBody(const TFakeRequest& ARequest, int AStatus,
                                  const TFakeServerError& AError)
{
    QJsonObject messages;
    for (const auto& [code, text] : AError.Messages)
        messages.insert(code, text);
    const QString requestId = AError.HttpRequestId.isEmpty()
                                  ? QUuid::createUuid().toString(QUuid::WithoutBraces)
                                  : AError.HttpRequestId;
    const QJsonObject body{
        {QStringLiteral("Timestamp"),
         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"))},
        {QStringLiteral("ErrorClass"), AError.ErrorClass},
        {QStringLiteral("ErrorDetails"), AError.ErrorDetails},
        {QStringLiteral("HttpStatus"), AStatus},
        {QStringLiteral("HttpMethod"), ARequest.Method},
        {QStringLiteral("HttpResource"), ARequest.Path},
        {QStringLiteral("HttpRequestId"), requestId},
        {QStringLiteral("Messages"), messages},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}
