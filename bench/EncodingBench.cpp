// Base64 and the query-parameter chain beside Qt's encoders doing the same by hand.

#include "BenchSupport.h"
#include "framework/Nx.Hash.h"
#include "framework/Nx.Querying.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray Payload()
{
    // The bytes are left uninitialized because every one is written next: i = 0 gives 7, i = 1
    // gives 138, and i = 2 gives 13. A size of 6,000 is a multiple of 3, so the Base64 text is
    // 8,000 characters long with no padding.
    QByteArray bytes(6000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    return bytes;
}

void Base64Encode(benchmark::State& AState)
{
    const QByteArray payload = Payload();
    for (auto _ : AState)
        benchmark::DoNotOptimize(THashBase64::EncodeBytes(payload));
}

void Base64EncodeQt(benchmark::State& AState)
{
    const QByteArray payload = Payload();
    for (auto _ : AState)
        benchmark::DoNotOptimize(payload.toBase64());
}

// A list screen's condition: three criteria of different types.
void QueryParams(benchmark::State& AState)
{
    const auto querying = TQuerying::New();
    // The condition is built once, outside the loop, so only BuildConditionParamValue is timed.
    querying->GetCondition()
        ->AddEqualCriteria("EmployeeId", 1234)
        .AddContainsCriteria("ProdOrdTitle", "Caixa de papelão")
        .AddEqualCriteria("Inactive", false);
    for (auto _ : AState)
        benchmark::DoNotOptimize(querying->BuildConditionParamValue());
}

// The same document built with Qt's JSON classes, Base64-encoded and
// percent-encoded by hand.
void QueryParamsQt(benchmark::State& AState)
{
    const auto item = [](const char* AField, const QString& AValue, const char* AType) {
        return QJsonObject{
            {"Field", AField}, {"Value", AValue}, {"FieldType", AType}, {"Relation", "Equal"}};
    };
    for (auto _ : AState) {
        // The Qt side rebuilds the whole object on each iteration, so its timing covers building,
        // serializing and both encodings. The values are given as text, such as "1234" and
        // "False".
        const QJsonObject condition{
            {"Logic", "IsAnd"},
            {"Items", QJsonArray{item("EmployeeId", "1234", "ftInteger"),
                                 item("ProdOrdTitle", "Caixa de papelão", "ftString"),
                                 item("Inactive", "False", "ftBoolean")}},
            {"Conditions", QJsonArray{}}};
        const QByteArray json = QJsonDocument(condition).toJson(QJsonDocument::Compact);
        // The first argument lists the characters left as they are, and the second forces '~' to
        // be encoded. Base64's '+', '/' and '=' are outside the first list, so '+' becomes "%2B".
        // The result is ASCII, so fromLatin1 is enough.
        benchmark::DoNotOptimize(
            QString::fromLatin1(json.toBase64().toPercentEncoding("!$'()*-.@_ ", "~")));
    }
}

} // namespace

BENCHMARK(Base64Encode);
BENCHMARK(Base64EncodeQt);
BENCHMARK(QueryParams);
BENCHMARK(QueryParamsQt);

int main(int argc, char** argv)
{
    // Each goal lets the framework take up to 1.5 times the Qt baseline's median.
    return RunBenchmarks(argc, argv,
                         {{"Base64 encode, 6,000 bytes, vs QByteArray::toBase64", "Base64Encode",
                           "Base64EncodeQt", 1.5},
                          {"query-parameter encoding (condition to wire text) vs Qt JSON, "
                           "Base64 and percent-encoding by hand",
                           "QueryParams", "QueryParamsQt", 1.5}});
}
