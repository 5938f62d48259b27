// The main window's operations list reloaded with many operations, as the
// terminal does it: the real window offscreen against the fake server over
// loopback. What counts is how long the main thread is blocked at a time, so
// the time reported per reload is its longest block (a heartbeat timer on the
// main thread measures the gaps between its ticks).

#include "BenchSupport.h"
#include "app/Business.GlobalData.Employee.h"
#include "app/Handlers.h"
#include "app/System.MainForm.h"
#include "domain/dto/Business.Employee.Dto.h"
#include "domain/dto/Dto.Registration.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Async.h"
#include "framework/Nx.ClientDataSet.h"
#include "framework/Nx.RestClient.h"
#include "tests/support/FakeServer.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Consts.h"
#include "ui/platform/Platform.Actions.h"
#include "ui/platform/Platform.Application.h"
#include "ui/skin/Nx.Skin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int Operations = 10000;

// One operation as the server sends it, calculated members included.
QByteArray OperationJson(int AIndex)
{
    static const char* const Statuses[] = {"Idle", "Setup", "Production", "Downtime"};
    return QStringLiteral(
               R"({"Id":%1,"Slug":"opr-%1","Version":4,"Inactive":false,"OrderIndex":%1,)"
               R"("ProdOrdId":12,"ProdOrdSlug":"op-12","ProdOrdTitle":"Pedido %2",)"
               R"("ProdOrdDeliveryDate":"2024-06-03T00:00:00.000Z","ProdOrdQuantity":50,)"
               R"("ProdOrdItemId":120,"ProdOrdItemSlug":"item-120","ProdOrdItemCode":5,)"
               R"("ProdOrdItemQualifiedCode":"12/5","ProdOrdItemTitle":"Eixo",)"
               R"("ProdOrdItemQuantity":20,"ProdOrdItemTotalQuantity":40,)"
               R"("ProdOrdItemOperationId":%1,"ProdOrdItemOperationSlug":"opr-%1",)"
               R"("ProdOrdItemOperationSequence":20,"ProdOrdItemOperationJobTypeId":2,)"
               R"("ProdOrdItemOperationJobTypeName":"Usinagem",)"
               R"("ProdOrdItemOperationUnitaryTimeInSeconds":3600,)"
               R"("ProdOrdItemOperationUnitaryTimeFormatted":"1:00",)"
               R"("ProdOrdItemOperationTotalQuantityTimeInSeconds":144000,)"
               R"("ProdOrdItemOperationTotalQuantityTimeFormatted":"40:00:00",)"
               R"("TimesheetStatus":"%3","IsMainJobType":true})")
        .arg(AIndex)
        .arg(AIndex % 97)
        .arg(QString::fromLatin1(Statuses[AIndex % 4]))
        .toUtf8();
}

QByteArray OperationsJson(int ACount)
{
    QByteArrayList items;
    for (int i = 0; i < ACount; ++i)
        items.append(OperationJson(i + 1));
    return '[' + items.join(',') + ']';
}

// The services start-up builds, the fake server with one job resource and
// ACount operations, the employee logged in (no timesheet manager, so the
// window opens on the job resources), and the window on its operations.
class TReloadScene final
{
public:
    explicit TReloadScene(int ACount)
    {
        TSkinBuilder::Build(TSkinNameEnum::White, TSkinPaletteEnum::Forest);
        TDialogsBuilder::Build(TFrontendConsts::ConfigDialogs(), nullptr);
        TAsyncBuilder::Build([](const Exception& E) {
            std::fprintf(stderr, "reload failed: %s\n", qPrintable(E.Message()));
        });
        QFile(TAppUtils::CfgFileName).open(QIODevice::WriteOnly);
        const auto config = TRestClientBuilder::NewConfig();
        config->SetProtocol(THttpProtocolEnum::Http)
            .SetServer(FServer.Host())
            .SetPort(FServer.Port());
        TRestClientBuilder::Build(config, &TRequestHandler::OnBeforeExecute,
                                  &TRequestHandler::OnAfterExecute);
        FServer.Answer(
            "GET", "/timesheets/jobresources/7",
            TFakeAnswer::Json(R"([{"Id":3,"Name":"Centro 01","MainJobTypeId":30,)"
                              R"("MainJobTypeName":"Fresagem","TimesheetStatus":"Idle"}])"));
        FServer.Answer("GET", "/timesheets/operations/7/3",
                       TFakeAnswer::Json(OperationsJson(ACount)));

        TEmployeeDto employee;
        employee.SetId(7);
        employee.SetSlug("lia");
        employee.SetFirstName("Lia");
        employee.SetLastName("Costa");
        employee.SetNickName("Li");
        employee.SetExecutesTimeSheet(true);
        EmployeeGlobalData()->SetData(&employee);

        FForm = TBaseForm::New<TSystemMainForm>();
        FForm->resize(1076, 727);
        FForm->show();
        WaitUnlocked();
        Action("acSelectProdOrdItemOperation").Execute();
        WaitUnlocked();
    }

    ~TReloadScene()
    {
        FForm.reset();
        TRestClientContainerSingleton::ReleaseInstance();
        TAsyncContainerSingleton::ReleaseInstance();
        TDialogsContainerSingleton::ReleaseInstance();
        TSkinContainerSingleton::ReleaseInstance();
    }

    struct TTimes
    {
        double Total = 0;   // from the reload's start until the window is unlocked
        double Longest = 0; // the longest block of the main thread meanwhile
        double Busy = 0;    // all blocks of a millisecond or more together
        int Rows = 0;
    };

    // One reload as the navigator's refresh starts it, from the event loop.
    TTimes Reload()
    {
        TTimes times;
        QEventLoop loop;
        QElapsedTimer clock;
        QElapsedTimer sinceTick;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.setInterval(1);
        bool started = false;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const double gap = sinceTick.nsecsElapsed() / 1e6 - 1.0;
            sinceTick.start();
            times.Longest = std::max(times.Longest, gap);
            if (gap >= 1.0)
                times.Busy += gap;
            if (started && !FForm->IsLocked()) {
                times.Total = clock.nsecsElapsed() / 1e6;
                loop.quit();
            }
        });
        QTimer::singleShot(0, [&] {
            clock.start();
            started = true;
            Action("acRefreshProdOrdItemOperations").Execute();
        });
        sinceTick.start();
        heartbeat.start();
        loop.exec();
        times.Rows = FForm->findChild<TClientDataSet*>("cdsProdOrdItemOperation")->RecordCount();
        return times;
    }

private:
    TAction& Action(const QString& AName) const { return *FForm->findChild<TAction*>(AName); }

    void WaitUnlocked()
    {
        QElapsedTimer clock;
        clock.start();
        while (FForm->IsLocked() && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    TFakeServer FServer;
    TEmployeeGlobalDataScope FEmployeeGlobalData;
    std::unique_ptr<TSystemMainForm> FForm;
};

void MainFormReloadOperations(benchmark::State& AState)
{
    TReloadScene scene(static_cast<int>(AState.range(0)));
    double total = 0;
    double busy = 0;
    for (auto _ : AState) {
        const TReloadScene::TTimes times = scene.Reload();
        if (times.Rows != AState.range(0)) {
            AState.SkipWithError("the list did not load whole");
            break;
        }
        AState.SetIterationTime(times.Longest / 1e3);
        total += times.Total;
        busy += times.Busy;
    }
    AState.counters["total_ms"] =
        benchmark::Counter(total / 1.0, benchmark::Counter::kAvgIterations);
    AState.counters["main_busy_ms"] = benchmark::Counter(busy, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(MainFormReloadOperations)
    ->Arg(1000)
    ->Arg(Operations)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The offscreen platform says for every window that it cannot size it.
    static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType AType, const QMessageLogContext& AContext, const QString& AMessage) {
            if (!AMessage.contains(QLatin1String("propagateSizeHints")))
                standard(AType, AContext, AMessage);
        });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The terminal's own files go to a throw-away place, never the user's.
    QTemporaryDir home;
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QDir(home.path()).filePath(variable).toUtf8());
    QDir(home.path()).mkpath("bin");
    TAppUtils::Initialize(QDir(home.path()).filePath("bin/FaboraWin"));
    TApplication application(argc, argv);
    RegisterTransferObjects();
    return RunBenchmarks(argc, argv,
                         {{"step-3 reload of 10,000 operations: longest main-thread block",
                           "MainFormReloadOperations/10000/iterations:5/manual_time", "", 100e6}});
}
