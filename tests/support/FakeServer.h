#pragma once

#include "framework/Nx.Request.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace httplib {
class Server;
}

// Holds a scripted answer back until the test releases it (or the server stops).
class TFakeGate final
{
public:
    void Release();
    void Wait();

private:
    std::mutex FLock;
    std::condition_variable FReleased;
    bool FOpen = false;
};

// The application server's error body, answered for statuses of 400 or more.
// Status, method and resource are filled from the request being answered.
struct TFakeServerError
{
    QString ErrorClass;
    QString ErrorDetails{};
    QList<QPair<QString, QString>> Messages{}; // error code, text for the user
    QString HttpRequestId{};                   // a new id when empty
};

// How an answer ends when it does not arrive whole: the connection drops before
// the first byte of the answer, or after the status, the headers and half the body.
enum class TFakeDrop
{
    None,
    BeforeAnswer,
    MidAnswer
};

struct TFakeAnswer
{
    int Status = 200;
    THttpHeaders Headers{};
    QByteArray Body{};
    QByteArray ContentType = "application/json";   // sent with a non-empty body
    std::optional<TFakeServerError> ServerError{}; // the body, when set
    int DelayMs = 0;
    std::shared_ptr<TFakeGate> Gate{};
    TFakeDrop Drop = TFakeDrop::None;
    // A body sent in chunks, ChunkDelayMs apart, for as long as NextChunk gives
    // one: endless and trickling answers. Body is not sent then.
    std::function<std::optional<QByteArray>()> NextChunk{};
    int ChunkDelayMs = 0;

    static TFakeAnswer Json(const QByteArray& ABody, int AStatus = 200);
    static TFakeAnswer Error(int AStatus, TFakeServerError AError);
};

// A request as it arrived.
struct TFakeRequest
{
    QString Method;
    QString Path;                          // URL-decoded
    QByteArray RawPath;                    // as on the wire, before "?"
    QByteArray Query;                      // as on the wire, after "?"
    QList<QPair<QString, QString>> Params; // URL-decoded once, in the order sent
    THttpHeaders Headers;                  // cpp-httplib hands header values over with %XX decoded
    QByteArray Body;

    bool HasParam(const QString& AName) const;
    QString Param(const QString& AName) const;
    bool HasHeader(const QString& AName) const;
    QString Header(const QString& AName) const;
    // A query document (condition, sort, pagination, options) read as the real
    // server must: URL-decoded twice, then Base64, then JSON. Null when absent.
    QJsonDocument QueryDocument(const QString& AName) const;
};

using TFakeHandler = std::function<TFakeAnswer(const TFakeRequest&)>;

// The application server's stand-in: real HTTP on 127.0.0.1, answers scripted
// per method and path, and a log of what arrived. Unscripted requests get 404
// with the error body.
class TFakeServer final
{
public:
    // APort 0: a port the system picks.
    explicit TFakeServer(int APort = 0);
    // HTTPS with the given PEM certificate and key files.
    TFakeServer(const QString& ACertificateFile, const QString& AKeyFile, int APort = 0);
    ~TFakeServer();
    TFakeServer(const TFakeServer&) = delete;
    TFakeServer& operator=(const TFakeServer&) = delete;

    int Port() const { return FPort; }
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    QString Url() const; // "http://127.0.0.1:port" (https with a certificate)

    void Answer(const QString& AMethod, const QString& APath, TFakeAnswer AAnswer);
    void Answer(const QString& AMethod, const QString& APath, TFakeHandler AHandler);
    // Answers every path below APrefix ("/dtos" takes "/dtos/x/y") that has no
    // answer of its own; the longest matching prefix wins.
    void AnswerBelow(const QString& AMethod, const QString& APrefix, TFakeHandler AHandler);

    QList<TFakeRequest> Requests() const;
    qsizetype RequestCount() const;
    TFakeRequest LastRequest() const; // empty when none arrived

    // Connections accepted, and those closed again, since the server started.
    int ConnectionCount() const { return FConnections; }
    int ClosedConnectionCount() const { return FClosedConnections; }
    // How long an idle connection stays open (5 s unless set); set it before
    // the first request.
    void SetIdleTimeout(int ASeconds);
    // Every answer waits AMs before it goes out, on top of its own DelayMs:
    // a server across a network rather than on the same machine. 0 unless set;
    // it may change at any time and holds from the next request on.
    void SetAnswerDelay(int AMs) { FAnswerDelayMs = AMs; }

    // The error body for an answer with AStatus to ARequest.
    static QByteArray ErrorBody(const TFakeRequest& ARequest, int AStatus,
                                const TFakeServerError& AError);

private:
    void Start(int APort);
    TFakeAnswer Dispatch(const TFakeRequest& ARequest);
    void Hold(const TFakeAnswer& AAnswer);
    // Waits up to AMs; true when the server is stopping. Wide enough for two
    // delays added.
    bool WaitForStop(qint64 AMs);

    std::unique_ptr<httplib::Server> FServer;
    std::thread FThread;
    std::atomic<bool> FListenEnded = false;
    std::atomic<int> FConnections = 0;
    std::atomic<int> FClosedConnections = 0;
    std::atomic<int> FAnswerDelayMs = 0;
    int FPort = 0;
    bool FSecure = false;

    // Requests are answered on the server's own threads while the test scripts
    // answers and reads the log, so both live under this lock.
    mutable std::mutex FLock;
    std::condition_variable FStopped;
    bool FStopping = false;
    std::map<std::pair<QString, QString>, TFakeHandler> FRoutes;
    std::map<std::pair<QString, QString>, TFakeHandler> FPrefixRoutes;
    QList<TFakeRequest> FRequests;
    QList<std::shared_ptr<TFakeGate>> FHeldGates;
};
