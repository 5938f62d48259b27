// One request through the REST preset beside bare libcurl reusing its handle,
// both against the fake application server on loopback.

#include "BenchSupport.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeServer.h"

#include <curl/curl.h>
#include <memory>
#include <string>

namespace {

// Two rows in the JSON form the fake server sends back for every GET of "/operations", so both
// benchmarks read the same short body.
const QByteArray Answer = R"([{"Id":1,"Name":"Torno CNC 01"},{"Id":2,"Name":"Fresa 02"}])";

// The server, its address as the terminal writes it, and the preset pointing at it.
struct TSetup
{
    // Registers the route before building the preset, so the first request already finds an
    // answer. The preset is built with no before- and after-execute hooks.
    TSetup()
    {
        Server.Answer("GET", "/operations", TFakeAnswer::Json(Answer));
        auto config = TRestClientBuilder::NewConfig();
        config->SetProtocol(THttpProtocolEnum::Http)
            .SetServer("localhost")
            .SetSubDomain("tenant")
            .SetPort(Server.Port());
        TRestClientBuilder::Build(config, nullptr, nullptr);
        // The curl baseline sends the same token in its own Authorization header, so both sides
        // send the same headers.
        TRestClient::SetAuthToken("token");
    }
    ~TSetup() { TRestClientContainerSingleton::ReleaseInstance(); }

    // The host is the sub-domain put before the server name, with the port the fake server chose.
    std::string Url() const
    {
        return "http://tenant.localhost:" + std::to_string(Server.Port()) + "/operations";
    }

    TFakeServer Server;
};

// Records the connections opened during the run next to the number of requests. When a connection
// is reused, the first count stays well below the second.
void CountConnections(benchmark::State& AState, const TFakeServer& AServer, int AOpenedBefore)
{
    AState.counters["connections"] = AServer.ConnectionCount() - AOpenedBefore;
    AState.counters["requests"] = static_cast<double>(AState.iterations());
}

void RestRequest(benchmark::State& AState)
{
    TSetup setup;
    // Taken before the loop, so connections opened while setting up are not counted.
    const int opened = setup.Server.ConnectionCount();
    for (auto _ : AState)
        benchmark::DoNotOptimize(TRestClient::New()->Resource("/operations").Get());
    CountConnections(AState, setup.Server, opened);
}

// libcurl's write callback appends each chunk to the string passed as write data. Returning a
// count other than the bytes given would make libcurl abort the transfer.
size_t Collect(char* AData, size_t ASize, size_t ACount, void* ABody)
{
    static_cast<std::string*>(ABody)->append(AData, ASize * ACount);
    return ASize * ACount;
}

// The baseline: one handle set up once and performed again for every request.
void CurlRequest(benchmark::State& AState)
{
    TSetup setup;
    const int opened = setup.Server.ConnectionCount();
    // Cleans up the handle on every way out of the function.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    std::string body;
    // The same headers as the preset's.
    curl_slist* headers = nullptr;
    for (const QString& line :
         {TRequestConsts::AcceptHeaderKey() + ": " + TRestClientConsts::DefaultAccept(),
          TRequestConsts::AcceptCharsetHeaderKey() + ": " +
              TRestClientConsts::DefaultAcceptCharset(),
          TRestConsts::AcceptLanguageHeaderKey() + ": " + TRestConsts::AcceptLanguageHeaderValue(),
          QStringLiteral("Authorization: Bearer token")})
        headers = curl_slist_append(headers, line.toUtf8().constData());
    curl_easy_setopt(curl.get(), CURLOPT_URL, setup.Url().c_str());
    // Bypasses any proxy named in the environment, so requests go straight to loopback.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    // Keeps libcurl from using signals, which matters when it runs beside other threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    for (auto _ : AState) {
        // Cleared on every request, so the body holds only the latest response.
        body.clear();
        if (curl_easy_perform(curl.get()) != CURLE_OK)
            AState.SkipWithError("request failed");
        benchmark::DoNotOptimize(body);
    }
    // Freed only after the last perform, because libcurl keeps a pointer to the list and does not
    // copy it.
    curl_slist_free_all(headers);
    CountConnections(AState, setup.Server, opened);
}

} // namespace

BENCHMARK(RestRequest)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurlRequest)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv,
                         {{"one GET through the REST preset vs bare libcurl with a reused handle",
                           "RestRequest", "CurlRequest", 1.2}});
}
