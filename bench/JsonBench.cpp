// The JSON converter beside QJsonDocument with every member walked by hand.

#include "BenchSupport.h"
#include "domain/dto/Business.Timesheet.Dto.h"
#include "framework/Nx.Json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <vector>

namespace {

using TOperations = TObjectList<TTimesheetProdOrdItemOperationDto>;
// The number of operations in the array that both decoders read and both encoders write.
constexpr int Operations = 10000;

// One operation as the server answers it, calculated members included.
QString OperationJson(int AId)
{
    // %1 appears twice, so one arg call fills both: AId 7 gives "Id":7 and "Slug":"opr-7". Every
    // other member is the same for every operation.
    return QStringLiteral(
               R"({"Id":%1,"Slug":"opr-%1","Version":4,"Inactive":false,"OrderIndex":1,)"
               R"("ProdOrdId":12,"ProdOrdSlug":"op-12","ProdOrdTitle":"Pedido A",)"
               R"("ProdOrdDeliveryDate":"2024-06-03T00:00:00.000Z","ProdOrdQuantity":50000,)"
               R"("ProdOrdItemId":120,"ProdOrdItemSlug":"item-120","ProdOrdItemCode":5,)"
               R"("ProdOrdItemQualifiedCode":"12/5","ProdOrdItemTitle":"Eixo",)"
               R"("ProdOrdItemQuantity":20,"ProdOrdItemTotalQuantity":-1,)"
               R"("ProdOrdItemOperationId":3001,"ProdOrdItemOperationSlug":"opr-3001",)"
               R"("ProdOrdItemOperationSequence":20,"ProdOrdItemOperationJobTypeId":2,)"
               R"("ProdOrdItemOperationJobTypeName":"Usinagem",)"
               R"("ProdOrdItemOperationUnitaryTimeInSeconds":3600,)"
               R"("ProdOrdItemOperationUnitaryTimeFormatted":"1:00",)"
               R"("ProdOrdItemOperationTotalQuantityTimeInSeconds":72000000,)"
               R"("ProdOrdItemOperationTotalQuantityTimeFormatted":"20000:00:00",)"
               R"("TimesheetStatus":"Downtime","IsMainJobType":true})")
        .arg(AId);
}

QString OperationsJson()
{
    QStringList items;
    for (int i = 0; i < Operations; ++i)
        items.append(OperationJson(i + 1));
    // The result is "[" followed by the 10,000 objects joined by commas and then "]".
    return u'[' + items.join(u',') + u']';
}

// What a hand-written reader fills: the members that travel.
struct TOperation
{
    int Id = 0;
    QString Slug;
    int Version = 0;
    bool Inactive = false;
    int OrderIndex = 0;
    int ProdOrdId = 0;
    QString ProdOrdSlug;
    QString ProdOrdTitle;
    QDateTime ProdOrdDeliveryDate;
    int ProdOrdQuantity = 0;
    int ProdOrdItemId = 0;
    QString ProdOrdItemSlug;
    int ProdOrdItemCode = 0;
    QString ProdOrdItemTitle;
    int ProdOrdItemQuantity = 0;
    int ProdOrdItemOperationId = 0;
    QString ProdOrdItemOperationSlug;
    int ProdOrdItemOperationSequence = 0;
    int ProdOrdItemOperationJobTypeId = 0;
    QString ProdOrdItemOperationJobTypeName;
    int ProdOrdItemOperationUnitaryTimeInSeconds = 0;
    // The status is held as the enum's integer value and converted by name through QMetaEnum on
    // both the read and write sides.
    int TimesheetStatus = 0;
    bool IsMainJobType = false;
};

TOperation ReadOperation(const QJsonObject& AObject)
{
    // The static keeps the meta-enum lookup out of the per-object cost.
    static const QMetaEnum statuses = QMetaEnum::fromType<TTimesheetStatusEnum>();
    TOperation op;
    op.Id = AObject["Id"].toInt();
    op.Slug = AObject["Slug"].toString();
    op.Version = AObject["Version"].toInt();
    op.Inactive = AObject["Inactive"].toBool();
    op.OrderIndex = AObject["OrderIndex"].toInt();
    op.ProdOrdId = AObject["ProdOrdId"].toInt();
    op.ProdOrdSlug = AObject["ProdOrdSlug"].toString();
    op.ProdOrdTitle = AObject["ProdOrdTitle"].toString();
    // The text carries milliseconds and a trailing Z, so ISODateWithMs yields a UTC QDateTime.
    op.ProdOrdDeliveryDate =
        QDateTime::fromString(AObject["ProdOrdDeliveryDate"].toString(), Qt::ISODateWithMs);
    op.ProdOrdQuantity = AObject["ProdOrdQuantity"].toInt();
    op.ProdOrdItemId = AObject["ProdOrdItemId"].toInt();
    op.ProdOrdItemSlug = AObject["ProdOrdItemSlug"].toString();
    op.ProdOrdItemCode = AObject["ProdOrdItemCode"].toInt();
    op.ProdOrdItemTitle = AObject["ProdOrdItemTitle"].toString();
    op.ProdOrdItemQuantity = AObject["ProdOrdItemQuantity"].toInt();
    op.ProdOrdItemOperationId = AObject["ProdOrdItemOperationId"].toInt();
    op.ProdOrdItemOperationSlug = AObject["ProdOrdItemOperationSlug"].toString();
    op.ProdOrdItemOperationSequence = AObject["ProdOrdItemOperationSequence"].toInt();
    op.ProdOrdItemOperationJobTypeId = AObject["ProdOrdItemOperationJobTypeId"].toInt();
    op.ProdOrdItemOperationJobTypeName = AObject["ProdOrdItemOperationJobTypeName"].toString();
    op.ProdOrdItemOperationUnitaryTimeInSeconds =
        AObject["ProdOrdItemOperationUnitaryTimeInSeconds"].toInt();
    // keyToValue returns -1 for a name the enum does not have.
    op.TimesheetStatus =
        statuses.keyToValue(AObject["TimesheetStatus"].toString().toLatin1().constData());
    op.IsMainJobType = AObject["IsMainJobType"].toBool();
    return op;
}

QJsonObject WriteOperation(const TOperation& AOp)
{
    static const QMetaEnum statuses = QMetaEnum::fromType<TTimesheetStatusEnum>();
    QJsonObject object;
    object["Id"] = AOp.Id;
    object["Slug"] = AOp.Slug;
    object["Version"] = AOp.Version;
    object["Inactive"] = AOp.Inactive;
    object["OrderIndex"] = AOp.OrderIndex;
    object["ProdOrdId"] = AOp.ProdOrdId;
    object["ProdOrdSlug"] = AOp.ProdOrdSlug;
    object["ProdOrdTitle"] = AOp.ProdOrdTitle;
    // The date is written back in the same ISO form with milliseconds, so a UTC value ends in Z
    // again.
    object["ProdOrdDeliveryDate"] = AOp.ProdOrdDeliveryDate.toString(Qt::ISODateWithMs);
    object["ProdOrdQuantity"] = AOp.ProdOrdQuantity;
    object["ProdOrdItemId"] = AOp.ProdOrdItemId;
    object["ProdOrdItemSlug"] = AOp.ProdOrdItemSlug;
    object["ProdOrdItemCode"] = AOp.ProdOrdItemCode;
    object["ProdOrdItemTitle"] = AOp.ProdOrdItemTitle;
    object["ProdOrdItemQuantity"] = AOp.ProdOrdItemQuantity;
    object["ProdOrdItemOperationId"] = AOp.ProdOrdItemOperationId;
    object["ProdOrdItemOperationSlug"] = AOp.ProdOrdItemOperationSlug;
    object["ProdOrdItemOperationSequence"] = AOp.ProdOrdItemOperationSequence;
    object["ProdOrdItemOperationJobTypeId"] = AOp.ProdOrdItemOperationJobTypeId;
    object["ProdOrdItemOperationJobTypeName"] = AOp.ProdOrdItemOperationJobTypeName;
    object["ProdOrdItemOperationUnitaryTimeInSeconds"] =
        AOp.ProdOrdItemOperationUnitaryTimeInSeconds;
    object["TimesheetStatus"] = QString::fromLatin1(statuses.valueToKey(AOp.TimesheetStatus));
    object["IsMainJobType"] = AOp.IsMainJobType;
    return object;
}

std::vector<TOperation> ReadAll(const QByteArray& AJson)
{
    std::vector<TOperation> operations;
    // Text that is not a JSON array yields an empty array here, so ReadAll returns an empty vector
    // instead of failing.
    const QJsonArray array = QJsonDocument::fromJson(AJson).array();
    // Reserving the array's size lets the vector fill without regrowing.
    operations.reserve(static_cast<size_t>(array.size()));
    for (const QJsonValue& value : array)
        operations.push_back(ReadOperation(value.toObject()));
    return operations;
}

// As a controller reads the server's answer: from its bytes.
void JsonDecode(benchmark::State& AState)
{
    // The UTF-8 bytes are built once, outside the loop, so only decoding is timed on each side.
    const QByteArray json = OperationsJson().toUtf8();
    for (auto _ : AState) {
        // A fresh list is made on each iteration, so destroying its 10,000 objects is timed as
        // well, just as the vector in JsonDecodeQt is destroyed each time.
        TOperations operations;
        TJsonUtils::LoadObjectFromUtf8(&operations, json);
        benchmark::DoNotOptimize(operations.Count());
    }
}

void JsonDecodeQt(benchmark::State& AState)
{
    const QByteArray json = OperationsJson().toUtf8();
    for (auto _ : AState)
        benchmark::DoNotOptimize(ReadAll(json));
}

void JsonEncode(benchmark::State& AState)
{
    // Each encoder starts from its own decoder's result over the same text, and this decoding
    // happens before timing.
    const auto operations = TJsonUtils::LoadObjectFromString<TOperations>(OperationsJson());
    for (auto _ : AState)
        benchmark::DoNotOptimize(TJsonUtils::SaveObjectToString(operations.get()));
}

void JsonEncodeQt(benchmark::State& AState)
{
    const std::vector<TOperation> operations = ReadAll(OperationsJson().toUtf8());
    for (auto _ : AState) {
        // The array is rebuilt on each iteration, so the Qt side times building the objects and
        // the compact serialization together.
        QJsonArray array;
        for (const TOperation& op : operations)
            array.append(WriteOperation(op));
        benchmark::DoNotOptimize(QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
}

} // namespace

BENCHMARK(JsonDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonDecodeQt)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(JsonEncodeQt)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A goal of 1.0 means the converter must be no slower than the Qt baseline. For example, 40 ms
    // against 50 ms gives 0.80x, which meets the goal.
    return RunBenchmarks(
        argc, argv,
        {{"JSON decode of 10,000 operations into transfer objects vs QJsonDocument walked into "
          "structs",
          "JsonDecode", "JsonDecodeQt", 1.0},
         {"JSON encode of 10,000 operations vs QJsonDocument from structs", "JsonEncode",
          "JsonEncodeQt", 1.0}});
}
