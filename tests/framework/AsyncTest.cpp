#include "framework/Nx.Async.h"
#include "tests/support/TestSupport.h"
#include "ui/platform/Platform.Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>

// Outside any namespace, as the system's own exception classes: handlers see its plain name.
class EAsyncTestException : public Exception
{
public:
    using Exception::Exception;
};

namespace {

bool OnMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

QString Describe(const Exception& E)
{
    const auto* wrapped = dynamic_cast<const EWrappedException*>(&E);
    return (wrapped ? wrapped->OriginalClassName() : ExceptionClassName(E)) + ":" + E.Message();
}

enum class TWork
{
    Succeeds,
    RaisesOwn,
    RaisesForeign,
};

// A case names only the switches it turns on.
struct TOrderCase
{
    const char* Name;
    TWork Work;
    bool StartCancels = false;
    bool SuccessRaises = false;
    bool InterceptClears = false;
    bool OmitExceptions = false;
    bool WaitFor = false;
    QStringList Expected;
};

} // namespace

// Every callback set, run on a real worker thread; the log holds what reached
// the main thread, in order.
TEST(Async, CallbackOrder)
{
    const QStringList failed = {"start", "terminate:0", "intercept:EAsyncTestException:falhou",
                                "handler:EAsyncTestException:falhou"};
    const TOrderCase cases[] = {
        {.Name = "success",
         .Work = TWork::Succeeds,
         .Expected = {"start", "success", "terminate:1"}},
        {.Name = "failure", .Work = TWork::RaisesOwn, .Expected = failed},
        {.Name = "foreign failure",
         .Work = TWork::RaisesForeign,
         .Expected = {"start", "terminate:0", "intercept:std::runtime_error:boom",
                      "handler:std::runtime_error:boom"}},
        {.Name = "intercept clears its flag",
         .Work = TWork::RaisesOwn,
         .InterceptClears = true,
         .Expected = {"start", "terminate:0", "intercept:EAsyncTestException:falhou"}},
        {.Name = "omit exceptions",
         .Work = TWork::RaisesOwn,
         .OmitExceptions = true,
         .Expected = {"start", "terminate:0"}},
        {.Name = "start cancels",
         .Work = TWork::Succeeds,
         .StartCancels = true,
         .Expected = {"start", "terminate:0"}},
        {.Name = "success raises",
         .Work = TWork::Succeeds,
         .SuccessRaises = true,
         .Expected = {"start", "success", "terminate:0",
                      "intercept:EAsyncTestException:sucesso falhou",
                      "handler:EAsyncTestException:sucesso falhou"}},
        {.Name = "waiting success",
         .Work = TWork::Succeeds,
         .WaitFor = true,
         .Expected = {"start", "success", "terminate:1"}},
        {.Name = "waiting failure", .Work = TWork::RaisesOwn, .WaitFor = true, .Expected = failed},
    };
    for (const TOrderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList log;
        auto record = [&log](const QString& AEntry) {
            EXPECT_TRUE(OnMainThread()) << AEntry.toStdString();
            log << AEntry;
        };
        QThread* workThread = nullptr;
        TAsyncFactory::New()
            ->SetOnStart([&](bool& AContinue) {
                record("start");
                AContinue = !c.StartCancels;
            })
            .SetOnExecute([&, work = c.Work] {
                workThread = QThread::currentThread();
                if (work == TWork::RaisesOwn)
                    throw EAsyncTestException("falhou");
                if (work == TWork::RaisesForeign)
                    throw std::runtime_error("boom");
            })
            .SetOnSuccess([&] {
                record("success");
                if (c.SuccessRaises)
                    throw EAsyncTestException("sucesso falhou");
            })
            .SetOnTerminate([&](bool ASuccess) { record(QString("terminate:%1").arg(ASuccess)); })
            .SetOnInterceptExceptionHandle([&](const Exception& E, bool& AHandle) {
                record("intercept:" + Describe(E));
                AHandle = !c.InterceptClears;
            })
            .SetOnExceptionHandle([&](const Exception& E) { record("handler:" + Describe(E)); })
            .SetOmitExceptions(c.OmitExceptions)
            .SetWaitFor(c.WaitFor)
            .Execute();

        // Cancelled and waiting tasks are done when Execute returns; the others
        // report back later, from the event loop.
        const bool done = c.StartCancels || c.WaitFor;
        EXPECT_EQ(log, done ? c.Expected : QStringList{"start"});
        if (!done) {
            ASSERT_TRUE(WaitFor([&] { return log.size() >= c.Expected.size(); }));
        }
        EXPECT_EQ(log, c.Expected);
        if (c.StartCancels) {
            EXPECT_EQ(workThread, nullptr);
        } else {
            EXPECT_NE(workThread, QThread::currentThread());
        }
    }
}

// The caller drops its task at once; what the callbacks captured lives until
// the task has ended and is released on the main thread.
TEST(Async, CallbacksOutliveTheTaskAndAreReleasedOnTheMainThread)
{
    struct TProbe
    {
        std::atomic<bool>* ReleasedOnMain;
        ~TProbe() { *ReleasedOnMain = OnMainThread(); }
    };
    std::atomic<bool> releasedOnMain = false;
    auto probe = std::make_shared<TProbe>(TProbe{&releasedOnMain});
    const std::weak_ptr<TProbe> watch = probe;
    bool terminated = false;

    TAsyncFactory::New()
        ->SetOnExecute([probe] {})
        .SetOnTerminate([probe, &terminated](bool) { terminated = true; })
        .Execute();
    probe.reset();

    ASSERT_TRUE(WaitFor([&] { return watch.expired(); }));
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(releasedOnMain);
}

// A screen closed while its task runs is never called back; one still open is.
TEST(Async, ContextDestroyedDropsTheCallbacks)
{
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "alive");
        auto context = std::make_unique<QObject>();
        std::promise<void> release;
        auto token = std::make_shared<int>();
        const std::weak_ptr<int> watch = token;
        QStringList log;

        TAsyncFactory::New()
            ->SetContext(context.get())
            .SetOnExecute([gate = release.get_future().share(), token] {
                gate.wait();
                throw EAsyncTestException("falhou");
            })
            .SetOnTerminate([&, token](bool) { log << "terminate"; })
            .SetOnInterceptExceptionHandle([&](const Exception&, bool&) { log << "intercept"; })
            .SetOnExceptionHandle([&](const Exception&) { log << "handler"; })
            .Execute();
        token.reset();
        if (destroy)
            context.reset();
        release.set_value();

        ASSERT_TRUE(WaitFor([&] { return watch.expired(); }));
        const QStringList expected =
            destroy ? QStringList{} : QStringList{"terminate", "intercept", "handler"};
        EXPECT_EQ(log, expected);
    }
}

// The work hands a call to the main thread while the main thread waits for the
// task: it is served there without an event loop, so events posted meanwhile
// (a user's click) stay queued until the caller gets back to its loop.
TEST(Async, WaitingMainThreadServesHandOversWithoutAnEventLoop)
{
    bool posted = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { posted = true; }, Qt::QueuedConnection);
    bool handedOverOnMain = false;
    bool terminated = false;

    TAsyncFactory::New()
        ->SetOnExecute(
            [&] { TMainThread::Synchronize([&] { handedOverOnMain = OnMainThread(); }); })
        .SetOnTerminate([&](bool) { terminated = true; })
        .SetWaitFor(true)
        .Execute();

    EXPECT_TRUE(handedOverOnMain);
    EXPECT_TRUE(terminated);
    EXPECT_FALSE(posted);
    EXPECT_TRUE(WaitFor([&] { return posted; }));
}

// A hand-over blocks the worker until it has run and raises its exception
// there, so the work fails with it.
TEST(Async, SynchronizeRaisesInTheWorker)
{
    std::atomic<bool> afterHandOver = false;
    QString handled;

    TAsyncFactory::New()
        ->SetOnExecute([&] {
            TMainThread::Synchronize([] { throw EAsyncTestException("no main"); });
            afterHandOver = true;
        })
        .SetOnExceptionHandle([&](const Exception& E) { handled = Describe(E); })
        .Execute();

    ASSERT_TRUE(WaitFor([&] { return !handled.isEmpty(); }));
    EXPECT_EQ(handled, "EAsyncTestException:no main");
    EXPECT_FALSE(afterHandOver);
}

// A callback failing after the work has ended stops the terminate phase; its
// exception goes to the application's exception event, like any other raised
// on the main thread.
TEST(Async, TerminateCallbackFailureReachesTheApplication)
{
    QString reported;
    TApplication::Instance()->SetOnException(
        [&](QObject*, const std::exception& E) { reported = ExceptionMessage(E); });
    bool handlerCalled = false;

    TAsyncFactory::New()
        ->SetOnExecute([] { throw EAsyncTestException("falhou"); })
        .SetOnTerminate([](bool) { throw EAsyncTestException("desbloqueio falhou"); })
        .SetOnExceptionHandle([&](const Exception&) { handlerCalled = true; })
        .SetWaitFor(true)
        .Execute();

    EXPECT_TRUE(WaitFor([&] { return !reported.isEmpty(); }));
    TApplication::Instance()->SetOnException(nullptr);
    EXPECT_EQ(reported, "desbloqueio falhou");
    EXPECT_FALSE(handlerCalled);
}

TEST(Async, ContainerAndFacade)
{
    TAsyncContainerSingleton::ReleaseInstance();
    EXPECT_FALSE(TAsyncContainerSingleton::Instantiated());
    try {
        TAsync::New();
        ADD_FAILURE() << "TAsync::New worked without a container";
    } catch (const std::exception& E) {
        EXPECT_EQ(ExceptionClassName(E), "Exception");
        EXPECT_EQ(ExceptionMessage(E), "Async container not initialized yet!");
    }

    QStringList handled;
    TAsyncBuilder::Build([&](const Exception& E) { handled << "first:" + E.Message(); });
    TAsyncBuilder::Build([&](const Exception& E) { handled << "second:" + E.Message(); });
    EXPECT_TRUE(TAsyncContainerSingleton::Instantiated());

    TAsync::New()->SetOnExecute([] { throw EAsyncTestException("falhou"); }).Execute();
    EXPECT_TRUE(WaitFor([&] { return !handled.isEmpty(); }));
    EXPECT_EQ(handled, QStringList{"first:falhou"});
    TAsyncContainerSingleton::ReleaseInstance();
}

namespace {

// Lines the exit child prints for its parent; gtest's own output goes around them.
constexpr char ExitProbePrefix[] = "exit-probe: ";

void PrintProbe(const QString& ALine)
{
    std::printf("%s%s\n", ExitProbePrefix, qPrintable(ALine));
    std::fflush(stdout);
}

// Reports, from the process's static clean-up (the application object is gone
// by then), whether the workers of the tasks left in flight got back from their
// hand-overs; opens the gate of the task that reaches its hand-over only then.
struct TExitProbe
{
    std::promise<void> WaitingReleased;
    std::promise<void> LateGate;
    std::promise<void> LateReleased;

    ~TExitProbe()
    {
        LateGate.set_value();
        Report("waiting task", WaitingReleased);
        Report("late task", LateReleased);
    }

    static void Report(const QString& AName, std::promise<void>& AReleased)
    {
        const bool released =
            AReleased.get_future().wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        PrintProbe(AName + (released ? " released" : " still waiting"));
    }
};

// Stands for a main event loop that has stopped: the hand-over's event is seen
// (so its call is queued) but never served.
class TPostedCallsIgnored final : public QObject
{
public:
    bool Seen = false;

protected:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() != QEvent::MetaCall)
            return false;
        Seen = true;
        return true;
    }
};

void StartTaskThatMustNotCallBack(const QString& AName, std::function<void()> AWork)
{
    TAsyncFactory::New()
        ->SetOnExecute(std::move(AWork))
        .SetOnSuccess([AName] { PrintProbe(AName + " OnSuccess ran"); })
        .SetOnTerminate([AName](bool) { PrintProbe(AName + " OnTerminate ran"); })
        .SetOnExceptionHandle([AName](const Exception&) { PrintProbe(AName + " handler ran"); })
        .Execute();
}

} // namespace

// Run only as the child of the test below, hence disabled, which its name
// says where ctest lists it (without the prefix): it returns with two tasks in
// flight, one waiting for the main thread, one that reaches the main thread
// only after the application object is gone.
TEST(AsyncAtExit, DISABLED_RunOnlyAsChildProcessOfTheOtherTest)
{
    static TExitProbe probe;
    TPostedCallsIgnored loopStopped;
    QCoreApplication::instance()->installEventFilter(&loopStopped);

    StartTaskThatMustNotCallBack("waiting task", [] {
        TMainThread::Synchronize([] { PrintProbe("waiting task hand-over ran"); });
        probe.WaitingReleased.set_value();
    });
    ASSERT_TRUE(WaitFor([&] { return loopStopped.Seen; }));

    StartTaskThatMustNotCallBack("late task", [gate = probe.LateGate.get_future().share()] {
        gate.wait();
        TMainThread::Synchronize([] { PrintProbe("late task hand-over ran"); });
        probe.LateReleased.set_value();
    });
}

// A program that ends while tasks are in flight exits at once, and none of
// their main-thread calls runs, on the main thread or on a worker.
TEST(AsyncAtExit, TasksInFlightNeitherHangTheExitNorCallBack)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=AsyncAtExit.DISABLED_RunOnlyAsChildProcessOfTheOtherTest"});
    const bool exited = child.waitForFinished(30000);
    if (!exited) {
        child.kill();
        child.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(exited) << "the child hung at exit:\n" << output.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();

    QStringList probes;
    for (const QString& line : output.split('\n'))
        if (line.startsWith(ExitProbePrefix))
            probes << line.mid(qstrlen(ExitProbePrefix));
    EXPECT_EQ(probes, QStringList({"waiting task released", "late task released"}))
        << output.toStdString();
}
