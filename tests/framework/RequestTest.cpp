/*
 * Tests the HTTP request builder against an in-process fake server on the loopback interface. Each
 * test scripts answers with Answer(method, path, answer), sends through the fluent IRequest chain,
 * and then checks what reached the server through LastRequest, Requests and the request and
 * connection counters. Between them, the tests cover URL joining, query encoding, bodies and
 * headers, the before and after hooks, how failures are classified, size caps and deadlines,
 * certificate trust, proxy bypass for loopback, and when connections are reused. The helpers build
 * requests aimed at one server and set environment variables for a single test.
 */
#include "framework/Nx.Format.h"
#include "framework/Nx.Request.h"
#include "tests/support/FakeServer.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {

// Writes the base URL in the backslash form, which the first case of
// BaseUrlSeparatorBasePathAndResource shows is accepted like the slash form.
QString BaseUrlOf(const TFakeServer& AServer)
{
    return Format("http:\\\\127.0.0.1:%d", AServer.Port());
}

// Each call builds a fresh request, so headers, hooks and bodies of one call never carry over to
// the next.
std::shared_ptr<IRequest> NewRequest(const TFakeServer& AServer, const QString& AResource)
{
    std::shared_ptr<IRequest> request = TRequest::New();
    request->BaseUrl(BaseUrlOf(AServer)).Resource(AResource);
    return request;
}

// A port on which nothing listens any more.
int ClosedPort()
{
    // The temporary server is destroyed at the end of the return statement, so the port is read
    // while it listens and returned after it has stopped.
    return TFakeServer().Port();
}

// Sets environment variables for one test and restores them afterwards.
class TScopedEnvironment
{
public:
    // Each name's earlier value and whether it was set at all are saved before it is overwritten,
    // because qgetenv alone returns an empty array both for an unset variable and for an empty
    // one.
    explicit TScopedEnvironment(const QList<QPair<const char*, QByteArray>>& AValues)
    {
        for (const auto& [name, value] : AValues) {
            FSaved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qputenv(name, value);
        }
    }
    ~TScopedEnvironment()
    {
        // A variable that did not exist before is removed rather than set to empty, so the process
        // environment is left as it was found.
        for (const auto& saved : FSaved)
            saved.WasSet ? qputenv(saved.Name, saved.Value) : qunsetenv(saved.Name);
    }

private:
    struct TSaved
    {
        // Only the pointer is kept, so the name must outlive this object; the string literals
        // passed in the tests do.
        const char* Name;
        QByteArray Value;
        bool WasSet;
    };
    QList<TSaved> FSaved;
};

} // namespace

// The request must percent-encode every value itself, even one that already contains escapes, and
// keep the parameters in the order they were added.
TEST(Request, QueryValuesAreEncodedOnceMoreInTheOrderAdded)
{
    TFakeServer server;
    server.Answer("GET", "/items", TFakeAnswer::Json("[]"));
    const QString options = "eyJMb2FkQmxvYnMiOnRydWUsIkxvYWREZXRhaWxzIjpmYWxzZX0%3D";
    // The value covers every ASCII punctuation mark, a space, a two-byte UTF-8 letter and a tab,
    // so each encoding rule shows in the expected query.
    const QString special = QString::fromUtf8("a z!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~\xC3\xA9\t");

    NewRequest(server, "/items")
        ->AddParam("sort", "Id")
        .AddParam("options", options)
        .AddParam("text", special)
        .Get();

    const TFakeRequest arrived = server.LastRequest();
    // Worked through: the '%' in "%3D" becomes "%25", so options arrives ending in "%253D". A
    // space becomes '+', a literal '+' becomes "%2B", the UTF-8 bytes C3 A9 become "%C3%A9" and
    // the tab becomes "%09". Only '*', '-', '.' and '_' pass unescaped.
    EXPECT_EQ(arrived.Query,
              "sort=Id&options=eyJMb2FkQmxvYnMiOnRydWUsIkxvYWREZXRhaWxzIjpmYWxzZX0%253D"
              "&text=a+z%21%22%23%24%25%26%27%28%29*%2B%2C-.%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E_"
              "%60%7B%7C%7D%7E%C3%A9%09");
    const QList<QPair<QString, QString>> expected = {
        {"sort", "Id"}, {"options", options}, {"text", special}};
    // Params must equal the values exactly as added, so the fake server undoes exactly one layer
    // of encoding. The options value still ends in "%3D" there.
    EXPECT_EQ(arrived.Params, expected);
    // Read as the real server must: twice URL-decoded, then Base64, then JSON.
    EXPECT_EQ(arrived.QueryDocument("options").object(),
              (QJsonObject{{"LoadBlobs", true}, {"LoadDetails", false}}));
}

TEST(Request, BaseUrlSeparatorBasePathAndResource)
{
    TFakeServer server;
    const QString hostPort = Format("127.0.0.1:%d", server.Port());
    struct TCase
    {
        QString BaseUrl;
        QString Resource;
        QString ArrivedPath;
    };
    // The third case expects an upper-case scheme, an unusual two-character separator and a base
    // path written with backslashes to be accepted. The resource, given without a leading slash,
    // must be joined under "/api/" with a single slash.
    const TCase cases[] = {
        {"http:\\\\" + hostPort, "/healthcheck", "/healthcheck"},
        {"http://" + hostPort, "/healthcheck", "/healthcheck"},
        {"HTTP:xx" + hostPort + "\\api\\", "dtos/abc", "/api/dtos/abc"},
        {"http:\\\\" + hostPort, QString::fromUtf8("/dtos/a b\xC3\xA9#1"),
         QString::fromUtf8("/dtos/a b\xC3\xA9#1")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.BaseUrl.toStdString() + " " + c.Resource.toStdString());
        TRequest::New()->BaseUrl(c.BaseUrl).Resource(c.Resource).Get();
        EXPECT_EQ(server.LastRequest().Path, c.ArrivedPath);
    }

    // The cases are an unsupported scheme, no scheme, no host, and an empty string. Each must be
    // rejected as an invalid base URL, not reported as a failed connection.
    for (const QString& invalid :
         {QString("ftp:\\\\" + hostPort), QString("127.0.0.1"), QString("http:\\\\"), QString()}) {
        SCOPED_TRACE(invalid.toStdString());
        try {
            TRequest::New()->BaseUrl(invalid).Get();
            // Reached only when Get returned normally.
            ADD_FAILURE() << "no exception";
        } catch (const ERequestConnectionException&) {
            ADD_FAILURE() << "not a connection failure";
        } catch (const ERequestException& e) {
            EXPECT_TRUE(e.Message().startsWith("Invalid base URL")) << e.what();
        }
    }
}

TEST(Request, BodiesAndContentTypesOnTheWire)
{
    TFakeServer server;
    for (const char* method : {"POST", "PUT", "DELETE"})
        server.Answer(method, "/x", TFakeAnswer::Json(""));
    const QString json = QString::fromUtf8("{\"Name\":\"Jo\xC3\xA3o\"}");
    struct TCase
    {
        QString Method;
        bool WithBody;
    };
    const TCase cases[] = {
        {"POST", true}, {"POST", false}, {"PUT", true}, {"PUT", false}, {"DELETE", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Method.toStdString() + (c.WithBody ? " with body" : " without body"));
        auto request = NewRequest(server, "/x");
        if (c.WithBody)
            request->AddBody(json);
        // Picks the send method by name; DELETE is only tested without a body.
        const auto response = c.Method == "POST"  ? request->Post()
                              : c.Method == "PUT" ? request->Put()
                                                  : request->Delete();
        EXPECT_EQ(response->StatusCode(), 200);
        const TFakeRequest arrived = server.LastRequest();
        EXPECT_EQ(arrived.Method, c.Method);
        // A send without a body must put nothing on the wire, not even an empty JSON text.
        EXPECT_EQ(arrived.Body, c.WithBody ? json.toUtf8() : QByteArray());
        // The content type goes with the body: it is set only when AddBody was called.
        EXPECT_EQ(arrived.Header("Content-Type"), c.WithBody ? "application/json" : "");
        // No Expect header may be sent, so the body goes out at once instead of waiting for an
        // interim answer from the server.
        EXPECT_FALSE(arrived.HasHeader("Expect"));
    }
}

TEST(Request, HeaderRulesOnTheWire)
{
    TFakeServer server;
    // The chain adds a header whose value is only blanks, a header whose name is only blanks, the
    // same name twice in different case, and a blank user agent and token.
    NewRequest(server, "/x")
        ->Accept("application/json")
        .AcceptCharset("utf-8")
        .AddHeader("X-Blank", "  ")
        .AddHeader("  ", "value")
        .AddHeader("X-Tenant", "one")
        .AddHeader("x-tenant", "two")
        .UserAgent(" ")
        .BearerToken(" \t")
        .Get();
    TFakeRequest arrived = server.LastRequest();
    EXPECT_EQ(arrived.Header("Accept"), "application/json");
    EXPECT_EQ(arrived.Header("Accept-Charset"), "utf-8");
    // A header with a blank value is left out entirely, not sent empty.
    EXPECT_FALSE(arrived.HasHeader("X-Blank"));
    // Header names are matched without regard to case, and the later value replaces the earlier
    // one.
    EXPECT_EQ(arrived.Header("X-Tenant"), "two");
    EXPECT_FALSE(arrived.HasHeader("User-Agent"));
    // A token of only whitespace sends no Authorization header, rather than a bare "Bearer".
    EXPECT_FALSE(arrived.HasHeader("Authorization"));

    NewRequest(server, "/x")->UserAgent("FaboraWin").BearerToken("a+b/c==").Get();
    arrived = server.LastRequest();
    EXPECT_EQ(arrived.Header("User-Agent"), "FaboraWin");
    // The token's '+', '/' and '=' characters are sent as given, behind the "Bearer " prefix.
    EXPECT_EQ(arrived.Header("Authorization"), "Bearer a+b/c==");

    // A line break would smuggle further headers in, a NUL would cut the value
    // short; the user agent (the program file's name) is no exception.
    const qsizetype sent = server.RequestCount();
    EXPECT_THROW(NewRequest(server, "/x")->AddHeader("X-Evil", "a\r\nX-More: b").Get(),
                 ERequestException);
    EXPECT_THROW(NewRequest(server, "/x")->AddHeader("X-Cut", QString::fromLatin1("a\0b", 3)).Get(),
                 ERequestException);
    EXPECT_THROW(NewRequest(server, "/x")->UserAgent("Fabora\nX-More: b").Get(), ERequestException);
    EXPECT_THROW(NewRequest(server, "/x")->UserAgent(QString::fromLatin1("Fabora\0X", 8)).Get(),
                 ERequestException);
    // An unchanged count shows that each header was refused before anything reached the server.
    EXPECT_EQ(server.RequestCount(), sent);
}

TEST(Request, EveryStatusReachesTheAfterHookWithTheWholeAnswer)
{
    TFakeServer server;
    TFakeAnswer answer = TFakeAnswer::Json(QString::fromUtf8("falhou \xC3\xA9").toUtf8(), 500);
    answer.Headers = {{"Content-Disposition", "attachment; filename=\"x.exe\""}};
    server.Answer("GET", "/fails", answer);

    // -1 tells "hook never ran" apart from a hook that ran and saw no requests.
    qsizetype arrivedBeforeHook = -1;
    int statusInHook = 0;
    const auto response = NewRequest(server, "/fails")
                              ->OnBeforeExecute([&](IRequest& ARequest) {
                                  // Records how many requests the server had seen when the hook
                                  // ran; 0 proves the hook runs before sending.
                                  arrivedBeforeHook = server.RequestCount();
                                  // A header added inside the before hook must still go out with
                                  // this request.
                                  ARequest.AddHeader("X-From-Hook", "yes");
                              })
                              .OnAfterExecute([&](IRequest&, IResponse& AResponse) {
                                  statusInHook = AResponse.StatusCode();
                              })
                              .Get();

    EXPECT_EQ(arrivedBeforeHook, 0);
    EXPECT_EQ(server.LastRequest().Header("X-From-Hook"), "yes");
    EXPECT_EQ(statusInHook, 500);
    EXPECT_EQ(response->StatusCode(), 500);
    // The text content is decoded as UTF-8, while RawBytes keeps the bytes exactly as they
    // arrived.
    EXPECT_EQ(response->Content(), QString::fromUtf8("falhou \xC3\xA9"));
    EXPECT_EQ(response->RawBytes(), QString::fromUtf8("falhou \xC3\xA9").toUtf8());
    EXPECT_TRUE(response->HasHeader("content-disposition"));
    // Response header lookups ignore case, and a missing header reads as an empty string.
    EXPECT_EQ(response->Header("CONTENT-DISPOSITION"), "attachment; filename=\"x.exe\"");
    EXPECT_FALSE(response->HasHeader("X-Missing"));
    EXPECT_EQ(response->Header("X-Missing"), "");
}

TEST(Request, AnExceptionOfTheAfterHookLeavesTheSendingOperation)
{
    TFakeServer server;
    server.Answer("POST", "/refused", TFakeAnswer::Json("{}", 409));
    auto request = NewRequest(server, "/refused");
    // A hook that throws on status 409 must see its exception leave Post unchanged, with its own
    // message rather than a wrapped one.
    request->OnAfterExecute([](IRequest&, IResponse& AResponse) {
        if (AResponse.StatusCode() >= 400)
            throw Exception(Format("status %d", AResponse.StatusCode()));
    });
    try {
        request->Post();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "status 409");
    }
}

TEST(Request, RefusedConnectionAndTimeOutAreConnectionFailures)
{
    bool afterHookRan = false;
    const auto afterHook = [&](IRequest&, IResponse&) { afterHookRan = true; };

    auto refused = TRequest::New();
    // Nothing listens on the closed port, so the connection is refused at once.
    refused->BaseUrl(Format("http:\\\\127.0.0.1:%d", ClosedPort()))
        .Resource("/healthcheck")
        .OnAfterExecute(afterHook);
    try {
        refused->Get();
        ADD_FAILURE() << "no exception";
    } catch (const ERequestConnectionException& e) {
        // The message names the method and the URL normalized to forward slashes.
        EXPECT_TRUE(e.Message().startsWith("Request GET http://127.0.0.1:")) << e.what();
    }

    TFakeServer server;
    TFakeAnswer stalled = TFakeAnswer::Json("{}");
    stalled.Gate = std::make_shared<TFakeGate>(); // released only when the server stops
    server.Answer("GET", "/slow", stalled);
    QElapsedTimer timer;
    timer.start();
    // A gate that never opens stalls the answer, so only the time-out can end the call; the
    // elapsed check makes sure it does so promptly.
    EXPECT_THROW(NewRequest(server, "/slow")->Timeout(1000).OnAfterExecute(afterHook).Get(),
                 ERequestConnectionException);
    EXPECT_LT(timer.elapsed(), 5000);
    // Neither failure reaches the after hook, because that hook runs only once a response exists.
    EXPECT_FALSE(afterHookRan);
}

// The server's delay and an answer's own, each as long as an int holds, add
// up to a longer wait, not to a negative one that answers at once.
TEST(Request, LongestDelaysOfTheFakeServerStillHoldTheAnswer)
{
    TFakeServer server;
    TFakeAnswer late = TFakeAnswer::Json("{}");
    late.DelayMs = std::numeric_limits<int>::max();
    server.Answer("GET", "/late", late);
    server.SetAnswerDelay(std::numeric_limits<int>::max());
    // If the two delays wrapped into a negative value, the answer would come at once and Get would
    // return instead of timing out after 300.
    EXPECT_THROW(NewRequest(server, "/late")->Timeout(300).Get(), ERequestConnectionException);
}

TEST(Request, AnswersPastTheirSizeCapFail)
{
    TFakeServer server;
    // 64 << 10 is 65536 bytes per chunk.
    const QByteArray piece(64 << 10, 'x');
    // Past the default cap, which an endless answer would reach as well.
    TFakeAnswer huge;
    // The generator yields floor(cap / 65536) + 16 chunks. Their total therefore passes the
    // default cap by more than fifteen chunks.
    huge.NextChunk = [piece, left = (TRequestLimits::DefaultMaxResponseSize() / piece.size()) +
                                    16]() mutable -> std::optional<QByteArray> {
        // The post-decrement yields exactly the starting count of chunks and then ends the answer.
        if (left-- <= 0)
            return std::nullopt;
        return piece;
    };
    server.Answer("GET", "/huge", huge);
    try {
        NewRequest(server, "/huge")->Get();
        ADD_FAILURE() << "an answer past the cap was taken";
    } catch (const ERequestConnectionException& e) {
        ADD_FAILURE() << e.what();
    } catch (const ERequestException& e) {
        // Exceeding the cap is a request failure, not a connection failure, and the message states
        // the limit in bytes.
        EXPECT_TRUE(e.Message().contains("larger than 67108864 bytes")) << e.what();
    }

    server.Answer("GET", "/kilo", TFakeAnswer::Json(QByteArray(1000, ' ')));
    // The cap is inclusive: an answer of exactly 1000 bytes passes, while a limit of 999 rejects
    // it.
    EXPECT_EQ(NewRequest(server, "/kilo")->MaxResponseSize(1000).Get()->RawBytes().size(), 1000);
    EXPECT_THROW(NewRequest(server, "/kilo")->MaxResponseSize(999).Get(), ERequestException);

    TFakeAnswer manyHeaders = TFakeAnswer::Json("{}");
    // With a two-byte body, only the roughly 330000 bytes of header lines, each over 100 bytes
    // long, can trip a limit.
    for (int i = 0; i < 3000; ++i)
        manyHeaders.Headers.append({Format("X-Pad-%d", i), QString(100, u'p')});
    server.Answer("GET", "/headers", manyHeaders);
    EXPECT_THROW(NewRequest(server, "/headers")->Get(), ERequestException);
}

TEST(Request, ACallEndsByItsDeadlineUnlessTheAnswerKeepsArriving)
{
    TFakeServer server;
    const auto chunks = [](int ACount, QByteArray APiece) {
        // Captured by value and mutable, so each answer gets its own countdown that drops by one
        // per chunk served.
        return [ACount, APiece]() mutable -> std::optional<QByteArray> {
            if (ACount-- <= 0)
                return std::nullopt;
            return APiece;
        };
    };
    TFakeAnswer trickle;
    trickle.NextChunk = chunks(60, "x"); // a byte every 100 ms: always "active"
    trickle.ChunkDelayMs = 100;
    server.Answer("GET", "/trickle", trickle);
    QElapsedTimer timer;
    timer.start();
    try {
        // The trickle would last six seconds. The two answers differ only in chunk size: single
        // bytes must not keep the call alive past its deadline, while chunks of ProgressStep bytes
        // must.
        NewRequest(server, "/trickle")->Timeout(1000).Get();
        ADD_FAILURE() << "a trickling answer was waited for";
    } catch (const ERequestConnectionException& e) {
        EXPECT_TRUE(e.Message().contains("Timeout")) << e.what();
    }
    EXPECT_LT(timer.elapsed(), 4000);

    TFakeAnswer download;
    download.NextChunk = chunks(30, QByteArray(TRequestLimits::ProgressStep(), 'd'));
    download.ChunkDelayMs = 100; // three seconds in all, three times the time-out
    server.Answer("GET", "/download", download);
    const auto response = NewRequest(server, "/download")->Timeout(1000).Get();
    // All 30 chunks must arrive, although the whole transfer takes three times the time-out.
    EXPECT_EQ(response->RawBytes().size(), 30 * TRequestLimits::ProgressStep());
}

TEST(Request, AHeldAnswerArrivesWhenTheGateOpens)
{
    TFakeServer server;
    TFakeAnswer held = TFakeAnswer::Json("{\"ok\":true}");
    held.Gate = std::make_shared<TFakeGate>();
    server.Answer("GET", "/held", held);

    // The worker thread writes the status while the main thread reads it, so the value is atomic.
    std::atomic<int> status = 0;
    std::thread worker([&] { status = NewRequest(server, "/held")->Get()->StatusCode(); });
    // Once the server has counted the request, a status still at 0 proves that Get is waiting on
    // the gate.
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount() == 1; }));
    EXPECT_EQ(status, 0);
    // Releasing the gate lets the held answer go out; join then waits for Get to return.
    held.Gate->Release();
    worker.join();
    EXPECT_EQ(status, 200);
}

TEST(Request, LoopbackNeverGoesThroughAProxy)
{
    TFakeServer server;
    const QByteArray deadProxy = Format("http://127.0.0.1:%d", ClosedPort()).toUtf8();
    // Every proxy variable points at a dead port and the exclusion lists are emptied, so a request
    // that honoured them would fail.
    const TScopedEnvironment proxies({{"http_proxy", deadProxy},
                                      {"HTTP_PROXY", deadProxy},
                                      {"all_proxy", deadProxy},
                                      {"ALL_PROXY", deadProxy},
                                      {"no_proxy", ""},
                                      {"NO_PROXY", ""}});
    // 404 comes from the fake server, which answers unscripted paths with it, so the request went
    // straight to the server.
    EXPECT_EQ(NewRequest(server, "/x")->Get()->StatusCode(), 404);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST(Request, HttpsRefusesAnUntrustedCertificate)
{
    QTemporaryDir folder;
    const QString certificate = folder.filePath("cert.pem");
    const QString key = folder.filePath("key.pem");
    QProcess openssl;
    // Generates a self-signed certificate valid for one day, with its name and subject alternative
    // IP both set to 127.0.0.1. A name mismatch is thus ruled out, and only trust can reject it.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                              "-keyout", key, "-out", certificate});
    // Allows up to 60 seconds for key generation; the error output is shown if openssl fails.
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();

    TFakeServer server(certificate, key);
    server.Answer("GET", "/healthcheck", TFakeAnswer::Json("{}"));
    auto request = TRequest::New();
    request->BaseUrl(Format("https:\\\\127.0.0.1:%d", server.Port())).Resource("/healthcheck");
    try {
        request->Get();
        ADD_FAILURE() << "a self-signed certificate was accepted";
    } catch (const ERequestConnectionException& e) {
        EXPECT_TRUE(e.Message().contains("certificate", Qt::CaseInsensitive)) << e.what();
    }
    // The handshake fails before any HTTP request reaches the server.
    EXPECT_EQ(server.RequestCount(), 0);
}

// Sequential reads from one server travel over one connection, and a reused
// handle carries nothing of the request before: headers are per request.
TEST(RequestConnections, SequentialRequestsShareOneConnectionNotTheirHeaders)
{
    TFakeServer server;
    for (const char* method : {"GET", "PUT", "DELETE"})
        server.Answer(method, "/operations", TFakeAnswer::Json("[]"));

    // Only the first request carries a token and a tenant header.
    NewRequest(server, "/operations")->BearerToken("token-1").AddHeader("X-Tenant", "one").Get();
    NewRequest(server, "/operations")->Get();
    NewRequest(server, "/operations")->AddBody("{}").Put();
    NewRequest(server, "/operations")->Delete();
    NewRequest(server, "/operations")->Get();

    // The sequence is GET, GET, PUT, DELETE and GET. The three GETs share a connection, and the
    // PUT and DELETE open one each.
    EXPECT_EQ(server.ConnectionCount(), 3) << "the reads share one, each write has its own";
    const QList<TFakeRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer token-1");
    for (qsizetype i = 1; i < requests.size(); ++i) {
        EXPECT_FALSE(requests[i].HasHeader("Authorization")) << i;
        EXPECT_FALSE(requests[i].HasHeader("X-Tenant")) << i;
    }
    // Index 3 is the DELETE, sent right after the PUT with a body.
    EXPECT_FALSE(requests[3].HasHeader("Content-Type")) << "the PUT's body type stays with it";
}

TEST(RequestConnections, AConnectionTheServerClosedWhileIdleIsReplaced)
{
    TFakeServer server;
    // The server closes idle connections after 1, so the pooled connection is gone before the next
    // request.
    server.SetIdleTimeout(1);
    server.Answer("GET", "/operations", TFakeAnswer::Json("[]"));
    server.Answer("POST", "/setups", TFakeAnswer::Json("{}", 201));

    NewRequest(server, "/operations")->Get();
    // The test waits until the server has actually closed the connection, so the next GET is sure
    // to meet a dead pooled connection.
    ASSERT_TRUE(WaitFor([&] { return server.ClosedConnectionCount() == 1; }));
    EXPECT_EQ(NewRequest(server, "/operations")->Get()->StatusCode(), 200);
    EXPECT_EQ(NewRequest(server, "/setups")->AddBody("{}").Post()->StatusCode(), 201);
    // A count of exactly 3 means the dead connection did not lead to any request arriving twice.
    EXPECT_EQ(server.RequestCount(), 3) << "each request arrived once";
}

// A write may have been carried out even when no answer or only part of one
// arrived: it fails as a lost connection and is never sent a second time, even
// where a reused connection would have let the transport try again. Reads
// still share their connection.
TEST(RequestConnections, AWriteWhoseConnectionDroppedIsNotSentAgain)
{
    using TSend = std::shared_ptr<IResponse> (IRequest::*)();
    struct TCase
    {
        QString Method;
        TSend Send;
    };
    const TCase cases[] = {
        {.Method = "POST", .Send = &IRequest::Post},
        {.Method = "PUT", .Send = &IRequest::Put},
        {.Method = "DELETE", .Send = &IRequest::Delete},
    };
    for (const TCase& c : cases) {
        // The server drops the connection either before sending any answer or partway through one.
        for (const TFakeDrop drop : {TFakeDrop::BeforeAnswer, TFakeDrop::MidAnswer}) {
            SCOPED_TRACE(Format("%s, drop %d", c.Method, static_cast<int>(drop)).toStdString());
            TFakeServer server;
            server.Answer("GET", "/operations", TFakeAnswer::Json("[]"));
            TFakeAnswer dropped = TFakeAnswer::Json(R"({"Id":1,"Status":"Stopped"})");
            dropped.Drop = drop;
            server.Answer(c.Method, "/timesheets/setups/1", dropped);

            // Reads leave their connection idle for the next request.
            for (int i = 0; i < 3; ++i)
                NewRequest(server, "/operations")->Get();
            ASSERT_EQ(server.ConnectionCount(), 1) << "the reads shared one connection";

            auto write = NewRequest(server, "/timesheets/setups/1");
            write->AddBody("{}");
            // Calls the chosen send method through the member pointer on the request object.
            EXPECT_THROW(((*write).*c.Send)(), ERequestConnectionException);
            // Three reads plus one write make four. A retried write would make five.
            EXPECT_EQ(server.RequestCount(), 4) << "the write arrived once";
            EXPECT_EQ(server.Requests().last().Method, c.Method);
            // The write opened a second connection rather than taking the reads' idle one.
            EXPECT_EQ(server.ConnectionCount(), 2) << "the write went over a connection of its own";

            EXPECT_EQ(NewRequest(server, "/operations")->Get()->StatusCode(), 200)
                << "the next request finds a working connection";
            EXPECT_EQ(server.ConnectionCount(), 2) << "the next read reused the reads' connection";
        }
    }
}

TEST(FakeServer, AnswersUnscriptedAndErrorRequestsWithTheErrorBody)
{
    TFakeServer server;
    // Scripts a 409 error answer from a class name, details, a message map and a request id.
    server.Answer(
        "POST", "/timesheets/setups",
        TFakeAnswer::Error(409, {"EBusinessException",
                                 "Operation already started",
                                 {{"TS001", QString::fromUtf8("Setup j\xC3\xA1 iniciado.")}},
                                 "req-1"}));

    const auto refused = NewRequest(server, "/timesheets/setups")->Post();
    EXPECT_EQ(refused->StatusCode(), 409);
    const QJsonObject body = QJsonDocument::fromJson(refused->RawBytes()).object();
    EXPECT_EQ(body["ErrorClass"], "EBusinessException");
    EXPECT_EQ(body["ErrorDetails"], "Operation already started");
    // The status, method and resource in the body are filled in from the answer and the request.
    EXPECT_EQ(body["HttpStatus"], 409);
    EXPECT_EQ(body["HttpMethod"], "POST");
    EXPECT_EQ(body["HttpResource"], "/timesheets/setups");
    EXPECT_EQ(body["HttpRequestId"], "req-1");
    // The timestamp is written in UTC, marked by the trailing 'Z'.
    EXPECT_TRUE(body["Timestamp"].toString().endsWith('Z'));
    EXPECT_EQ(body["Messages"].toObject(),
              (QJsonObject{{"TS001", QString::fromUtf8("Setup j\xC3\xA1 iniciado.")}}));

    const auto missing = NewRequest(server, "/nothing")->Get();
    EXPECT_EQ(missing->StatusCode(), 404);
    const QJsonObject missingBody = QJsonDocument::fromJson(missing->RawBytes()).object();
    EXPECT_EQ(missingBody["HttpResource"], "/nothing");
    // An unscripted path gets the same error body with status 404, and it still carries a request
    // id that the server generated.
    EXPECT_FALSE(missingBody["HttpRequestId"].toString().isEmpty());
}
