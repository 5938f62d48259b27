// The client data set beside the item model the views could have used instead,
// and the object-to-row copy beside the same rows filled field by field.

#include "BenchSupport.h"
#include "domain/dto/Business.Timesheet.Dto.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.Helpers.h"
#include "framework/Nx.RttiUtils.h"

#include <QDateTime>
#include <QStandardItemModel>
#include <memory>

namespace {

// This is the row count that the fill goals at 5,000 rows compare, and the only size at which
// ItemModelFill runs.
constexpr int FillRows = 5000;
// These rows are filled once, before timing, so Locate always searches Ids 1 to 10,000.
constexpr int LocateRows = 10000;
// The number of operations that both copy benchmarks write into the list on each iteration.
constexpr int CopiedOperations = 10000;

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
    // The index is set before CreateDataSet. DataSetLocateScan passes an empty list here, so its
    // data set has no index field.
    cds->SetIndexFieldNames(AIndex);
    cds->CreateDataSet();
    return cds;
}

QString NameOf(int ARow)
{
    // The 64 names are built once, on the first call, and then reused, so string building stays
    // out of the timed loops. Row 70 gets the name built for 6, because 70 % 64 is 6.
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
        // Descending keys run from ACount down to 1, so with ACount 3 the Ids are 3, 2, 1 and each
        // new row has the smallest key yet in the Id index. Ascending keys run from 1 up to
        // ACount.
        ACds.FieldByName("Id").SetAsInteger(ADescending ? ACount - i : i + 1);
        ACds.FieldByName("Name").SetAsString(NameOf(i));
        // Start advances by 1/96 per row, Hours by 0.25, and Done alternates, beginning with true
        // at row 0.
        ACds.FieldByName("Start").SetAsDateTime(TDateTime(45000.0 + i / 96.0));
        ACds.FieldByName("Hours").SetAsFloat(i * 0.25);
        ACds.FieldByName("Done").SetAsBoolean(i % 2 == 0);
        ACds.Post();
    }
    ACds.EnableControls();
}

void DataSetFill(benchmark::State& AState, bool ADescending)
{
    // range(0) is the row count from the registered Args: 1,000, 5,000 or 20,000.
    const int rows = static_cast<int>(AState.range(0));
    for (auto _ : AState) {
        // Each iteration creates a fresh data set, so its creation and destruction are timed along
        // with the fill.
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
        // The five columns match the data set's five fields. The rows start empty, and appendRow
        // hands the items to the model, which deletes them at the end of each iteration.
        QStandardItemModel model(0, 5);
        for (int i = 0; i < rows; ++i) {
            // These are the values Fill writes for row i in ascending order. They are stored only
            // under DisplayRole.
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
    // The data set is filled once, outside the loop, so only Locate is timed.
    auto cds = NewDataSet(AIndex);
    Fill(*cds, LocateRows, false);
    int key = 0;
    for (auto _ : AState) {
        // The stride scatters the lookups. From key 0 the first Locate is for Id 7920 and the next
        // for Id 5839. Because 7919 shares no factor with 10,000, all 10,000 Ids are visited
        // before the sequence repeats.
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
    // The same lookups, run on the data set that has no index field.
    Locate(AState, "");
}

// The main window's operations list, as the window defines it.
std::unique_ptr<TClientDataSet> NewOperationsDataSet()
{
    auto cds = std::make_unique<TClientDataSet>();
    auto& defs = cds->FieldDefs();
    defs.Add("OrderIndex", ftInteger);
    defs.Add("ProdOrdId", ftInteger);
    defs.Add("ProdOrdSlug", ftString, 33);
    defs.Add("ProdOrdTitle", ftString, 100);
    defs.Add("ProdOrdDeliveryDate", ftDateTime);
    defs.Add("ProdOrdQuantity", ftInteger);
    defs.Add("ProdOrdItemId", ftInteger);
    defs.Add("ProdOrdItemSlug", ftString, 33);
    defs.Add("ProdOrdItemCode", ftInteger);
    defs.Add("ProdOrdItemQualifiedCode", ftString, 50);
    defs.Add("ProdOrdItemTitle", ftString, 100);
    defs.Add("ProdOrdItemQuantity", ftInteger);
    defs.Add("ProdOrdItemTotalQuantity", ftLargeint);
    defs.Add("ProdOrdItemOperationId", ftInteger);
    defs.Add("ProdOrdItemOperationSlug", ftString, 33);
    defs.Add("ProdOrdItemOperationSequence", ftInteger);
    defs.Add("ProdOrdItemOperationJobTypeName", ftString, 50);
    defs.Add("ProdOrdItemOperationUnitaryTimeInSeconds", ftInteger);
    defs.Add("ProdOrdItemOperationUnitaryTimeFormatted", ftString, 35);
    defs.Add("ProdOrdItemOperationTotalQuantityTimeInSeconds", ftLargeint);
    defs.Add("ProdOrdItemOperationTotalQuantityTimeFormatted", ftString, 35);
    defs.Add("TimesheetStatus", ftString, 50);
    defs.Add("TimesheetStatusDesc", ftString, 50);
    defs.Add("IsMainJobType", ftBoolean);
    // FillOperationsByHand writes none of these five caption fields, nor TimesheetStatusDesc. The
    // cell check in NewCheckedOperations therefore passes only while InsertObjects leaves them
    // equal too.
    for (const char* caption : {"CaptionQualifiedCode", "CaptionProdOrdItemOperation",
                                "CaptionProdOrd", "CaptionQuantity", "CaptionExpectedTime"})
        defs.Add(QString::fromLatin1(caption), ftString, 50);
    // The list is indexed on OrderIndex, which NewOperations numbers from 1 in list order.
    cds->SetIndexFieldNames("OrderIndex");
    cds->CreateDataSet();
    return cds;
}

using TOperations = TObjectList<TTimesheetProdOrdItemOperationDto>;

// Operations as the server's answer becomes them, in their order; no value is
// an empty one, so that filling by hand needs no null rules.
std::unique_ptr<TOperations> NewOperations(int ACount)
{
    // The statuses repeat every four operations, so i = 4 is Idle again.
    static const TTimesheetStatusEnum statuses[] = {
        TTimesheetStatusEnum::Idle, TTimesheetStatusEnum::Setup, TTimesheetStatusEnum::Production,
        TTimesheetStatusEnum::Downtime};
    auto list = std::make_unique<TOperations>();
    for (int i = 0; i < ACount; ++i) {
        auto* op = list->AddNew();
        op->SetId(i + 1);
        op->SetOrderIndex(i + 1);
        // Each block of 20 operations shares one order: i 0 to 19 gives order 12, and i 20 to 39
        // gives order 13, with the slug following the same number.
        op->SetProdOrdId(12 + i / 20);
        op->SetProdOrdSlug(QStringLiteral("op-%1").arg(12 + i / 20));
        op->SetProdOrdTitle(NameOf(i));
        op->SetProdOrdDeliveryDate(TDateTime(45000.0 + i / 96.0));
        op->SetProdOrdQuantity(50);
        op->SetProdOrdItemId(120 + i);
        op->SetProdOrdItemSlug(QStringLiteral("item-%1").arg(120 + i));
        // Item codes cycle through 1 to 20, and sequences step 10, 20, 30, 40, 50 before
        // repeating.
        op->SetProdOrdItemCode(i % 20 + 1);
        op->SetProdOrdItemTitle(QStringLiteral("Eixo"));
        op->SetProdOrdItemQuantity(20);
        op->SetProdOrdItemOperationId(3000 + i);
        op->SetProdOrdItemOperationSlug(QStringLiteral("opr-%1").arg(3000 + i));
        op->SetProdOrdItemOperationSequence(10 * (i % 5 + 1));
        op->SetProdOrdItemOperationJobTypeName(QStringLiteral("Usinagem"));
        // Unit seconds run from 60 upward: i = 3599 gives 3659, and i = 3600 wraps back to 60.
        op->SetProdOrdItemOperationUnitaryTimeInSeconds(60 + i % 3600);
        op->SetTimesheetStatus(statuses[i % 4]);
        op->SetIsMainJobType(true);
    }
    return list;
}

// The baseline: the same rows written field by field from the typed getters.
void FillOperationsByHand(TClientDataSet& ACds, const TOperations& AOperations)
{
    // Every field is looked up by name once, before the loop, so each row costs only setter calls.
    const auto field = [&ACds](const char* AName) {
        return &ACds.FieldByName(QLatin1StringView(AName));
    };
    TField* const orderIndex = field("OrderIndex");
    TField* const prodOrdId = field("ProdOrdId");
    TField* const prodOrdSlug = field("ProdOrdSlug");
    TField* const prodOrdTitle = field("ProdOrdTitle");
    TField* const deliveryDate = field("ProdOrdDeliveryDate");
    TField* const prodOrdQuantity = field("ProdOrdQuantity");
    TField* const itemId = field("ProdOrdItemId");
    TField* const itemSlug = field("ProdOrdItemSlug");
    TField* const itemCode = field("ProdOrdItemCode");
    TField* const qualifiedCode = field("ProdOrdItemQualifiedCode");
    TField* const itemTitle = field("ProdOrdItemTitle");
    TField* const itemQuantity = field("ProdOrdItemQuantity");
    TField* const totalQuantity = field("ProdOrdItemTotalQuantity");
    TField* const operationId = field("ProdOrdItemOperationId");
    TField* const operationSlug = field("ProdOrdItemOperationSlug");
    TField* const sequence = field("ProdOrdItemOperationSequence");
    TField* const jobTypeName = field("ProdOrdItemOperationJobTypeName");
    TField* const unitSeconds = field("ProdOrdItemOperationUnitaryTimeInSeconds");
    TField* const unitText = field("ProdOrdItemOperationUnitaryTimeFormatted");
    TField* const totalSeconds = field("ProdOrdItemOperationTotalQuantityTimeInSeconds");
    TField* const totalText = field("ProdOrdItemOperationTotalQuantityTimeFormatted");
    TField* const status = field("TimesheetStatus");
    TField* const mainJobType = field("IsMainJobType");
    for (const TTimesheetProdOrdItemOperationDto* op : AOperations) {
        ACds.Insert();
        orderIndex->SetAsInteger(op->OrderIndex());
        prodOrdId->SetAsInteger(op->ProdOrdId());
        prodOrdSlug->SetAsString(op->ProdOrdSlug());
        prodOrdTitle->SetAsString(op->ProdOrdTitle());
        deliveryDate->SetAsDateTime(op->ProdOrdDeliveryDate());
        prodOrdQuantity->SetAsInteger(op->ProdOrdQuantity());
        itemId->SetAsInteger(op->ProdOrdItemId());
        itemSlug->SetAsString(op->ProdOrdItemSlug());
        itemCode->SetAsInteger(op->ProdOrdItemCode());
        qualifiedCode->SetAsString(op->ProdOrdItemQualifiedCode());
        itemTitle->SetAsString(op->ProdOrdItemTitle());
        itemQuantity->SetAsInteger(op->ProdOrdItemQuantity());
        totalQuantity->SetAsLargeInt(op->ProdOrdItemTotalQuantity());
        operationId->SetAsInteger(op->ProdOrdItemOperationId());
        operationSlug->SetAsString(op->ProdOrdItemOperationSlug());
        sequence->SetAsInteger(op->ProdOrdItemOperationSequence());
        jobTypeName->SetAsString(op->ProdOrdItemOperationJobTypeName());
        unitSeconds->SetAsInteger(op->ProdOrdItemOperationUnitaryTimeInSeconds());
        unitText->SetAsString(op->ProdOrdItemOperationUnitaryTimeFormatted());
        // The members that NewOperations never sets, such as the qualified code, total quantity
        // and formatted times, are copied from whatever their getters return, just as
        // InsertObjects reads them.
        totalSeconds->SetAsLargeInt(op->ProdOrdItemOperationTotalQuantityTimeInSeconds());
        totalText->SetAsString(op->ProdOrdItemOperationTotalQuantityTimeFormatted());
        // The status is stored as the enum's name, not its number.
        status->SetAsString(TRttiUtils::EnumToString(op->TimesheetStatus()));
        mainJobType->SetAsBoolean(op->IsMainJobType());
        ACds.Post();
    }
}

// The operations, once both ways have given the same rows from them: else the
// comparison would mean nothing. Both benchmarks start from this, so the heap
// is in the same state for each.
std::unique_ptr<TOperations> NewCheckedOperations(benchmark::State& AState)
{
    // All of this runs before timing starts: the operations are built once and filled both ways
    // into two separate lists.
    auto operations = NewOperations(CopiedOperations);
    auto copied = NewOperationsDataSet();
    InsertObjects(*copied, *operations);
    auto byHand = NewOperationsDataSet();
    FillOperationsByHand(*byHand, *operations);
    // Every cell of every row is compared. Any difference calls SkipWithError before the timed
    // loop, so that benchmark reports an error, TMedianReporter drops it, and the goal row is not
    // printed.
    for (int row = 0; row < copied->RecordCount(); ++row)
        for (int field = 0; field < copied->FieldCount(); ++field)
            if (copied->ValueAt(row, field) != byHand->ValueAt(row, field))
                AState.SkipWithError("the rows filled by hand differ from the copied ones");
    return operations;
}

// As the window reloads its list: the same data set emptied and filled anew.
void ReloadOperations(benchmark::State& AState,
                      void (*AFill)(TClientDataSet& ACds, const TOperations& AOperations))
{
    const auto operations = NewCheckedOperations(AState);
    // One data set is reused for every iteration. EmptyDataSet at the top of each iteration clears
    // the previous rows, so every timed fill starts from an empty list while creating the data set
    // stays untimed.
    const auto cds = NewOperationsDataSet();
    for (auto _ : AState) {
        cds->EmptyDataSet();
        // The controls are disabled around the fill alone, so emptying the data set is timed
        // outside that bracket, the same way for both fill methods.
        cds->DisableControls();
        AFill(*cds, *operations);
        cds->EnableControls();
        benchmark::DoNotOptimize(cds->RecordCount());
    }
}

void OperationsInsertObjects(benchmark::State& AState)
{
    // This capture-free lambda converts to the function pointer that ReloadOperations expects,
    // with InsertObjects wrapped inside it.
    ReloadOperations(AState, [](TClientDataSet& ACds, const TOperations& AOperations) {
        InsertObjects(ACds, AOperations);
    });
}

void OperationsFieldByField(benchmark::State& AState)
{
    ReloadOperations(AState, FillOperationsByHand);
}

} // namespace

BENCHMARK(OperationsInsertObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(OperationsFieldByField)->Unit(benchmark::kMillisecond);
// The three Args produce names such as "DataSetFillAscending/5000", which are the keys the goals
// in main look up.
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
// The item model runs only at FillRows, because only the 5,000-row goal uses it as a baseline.
BENCHMARK(ItemModelFill)->Arg(FillRows)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetLocateIndexed)->Unit(benchmark::kMicrosecond);
// No goal names DataSetLocateScan, so it appears only in the console output.
BENCHMARK(DataSetLocateScan)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // A ratio goal of 1.2 lets descending keys take up to 20% longer than ascending ones. The
    // empty baseline on the Locate goal makes 1000.0 an absolute bound of 1 µs per lookup.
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
         {"Locate on the indexed key, 10,000 rows", "DataSetLocateIndexed", "", 1000.0},
         {"object-to-row copy of 10,000 operations into the main window's list (InsertObjects) "
          "vs the same rows filled field by field",
          "OperationsInsertObjects", "OperationsFieldByField", 1.3}});
}
