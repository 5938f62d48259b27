// The client data set beside the item model the views could have used instead.

#include "BenchSupport.h"
#include "framework/Nx.ClientDataSet.h"

#include <QDateTime>
#include <QStandardItemModel>
#include <memory>

namespace {

constexpr int FillRows = 5000;
constexpr int LocateRows = 10000;

// A list as the screens show one: an id, a text, a date-time, a number and a flag.
std::unique_ptr<TClientDataSet> NewDataSet(const QString& AIndex)
{
    auto cds = std::make_unique<TClientDataSet>();
    auto& defs = cds->FieldDefs();
    defs.Add("Id", ftInteger);
    defs.Add("Name", ftString, 60);
    defs.Add("Start", ftDateTime);
    defs.Add("Hours", ftFloat);
    defs.Add("Done", ftBoolean);
    cds->SetIndexFieldNames(AIndex);
    cds->CreateDataSet();
    return cds;
}

QString NameOf(int ARow)
{
    static const QList<QString> names = [] {
        QList<QString> result;
        for (int i = 0; i < 64; ++i)
            result.append(QStringLiteral("Operation %1 of the order").arg(i));
        return result;
    }();
    return names[ARow % names.size()];
}

void Fill(TClientDataSet& ACds, int ACount, bool ADescending)
{
    ACds.DisableControls();
    for (int i = 0; i < ACount; ++i) {
        ACds.Append();
        ACds.FieldByName("Id").SetAsInteger(ADescending ? ACount - i : i + 1);
        ACds.FieldByName("Name").SetAsString(NameOf(i));
        ACds.FieldByName("Start").SetAsDateTime(TDateTime(45000.0 + i / 96.0));
        ACds.FieldByName("Hours").SetAsFloat(i * 0.25);
        ACds.FieldByName("Done").SetAsBoolean(i % 2 == 0);
        ACds.Post();
    }
    ACds.EnableControls();
}

void DataSetFill(benchmark::State& AState, bool ADescending)
{
    const int rows = static_cast<int>(AState.range(0));
    for (auto _ : AState) {
        auto cds = NewDataSet("Id");
        Fill(*cds, rows, ADescending);
        benchmark::DoNotOptimize(cds->RecordCount());
    }
}

void DataSetFillAscending(benchmark::State& AState)
{
    DataSetFill(AState, false);
}

void DataSetFillDescending(benchmark::State& AState)
{
    DataSetFill(AState, true);
}

// The baseline: the same rows as items of Qt's own model.
void ItemModelFill(benchmark::State& AState)
{
    const int rows = static_cast<int>(AState.range(0));
    for (auto _ : AState) {
        QStandardItemModel model(0, 5);
        for (int i = 0; i < rows; ++i) {
            const QVariant values[] = {i + 1, NameOf(i),
                                       QVariant::fromValue(TDateTime(45000.0 + i / 96.0)), i * 0.25,
                                       i % 2 == 0};
            QList<QStandardItem*> items;
            for (const QVariant& value : values) {
                auto* item = new QStandardItem;
                item->setData(value, Qt::DisplayRole);
                items.append(item);
            }
            model.appendRow(items);
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void Locate(benchmark::State& AState, const QString& AIndex)
{
    auto cds = NewDataSet(AIndex);
    Fill(*cds, LocateRows, false);
    int key = 0;
    for (auto _ : AState) {
        key = (key + 7919) % LocateRows;
        benchmark::DoNotOptimize(cds->Locate("Id", key + 1));
    }
}

void DataSetLocateIndexed(benchmark::State& AState)
{
    Locate(AState, "Id");
}

void DataSetLocateScan(benchmark::State& AState)
{
    Locate(AState, "");
}

} // namespace

BENCHMARK(DataSetFillAscending)
    ->Arg(1000)
    ->Arg(FillRows)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetFillDescending)
    ->Arg(1000)
    ->Arg(FillRows)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ItemModelFill)->Arg(FillRows)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetLocateIndexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(DataSetLocateScan)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunBenchmarks(
        argc, argv,
        {{"data-set fill, 5,000 rows, indexed by Id, ascending keys vs QStandardItemModel",
          "DataSetFillAscending/5000", "ItemModelFill/5000", 1.0},
         {"data-set fill, descending vs ascending keys, 1,000 rows", "DataSetFillDescending/1000",
          "DataSetFillAscending/1000", 1.2},
         {"data-set fill, descending vs ascending keys, 5,000 rows", "DataSetFillDescending/5000",
          "DataSetFillAscending/5000", 1.2},
         {"data-set fill, descending vs ascending keys, 20,000 rows", "DataSetFillDescending/20000",
          "DataSetFillAscending/20000", 1.2},
         {"Locate on the indexed key, 10,000 rows", "DataSetLocateIndexed", "", 1000.0}});
}
