#include "Nx.Async.h"
#include "Platform.Application.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <atomic>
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

struct TOrderCase
{
    const char* Name;
    TWork Work;
    bool StartCancels;
    bool SuccessRaises;
    bool InterceptClears;
    bool OmitExceptions;
    bool WaitFor;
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
        {"success",
         TWork::Succeeds,
         false,
         false,
         false,
         false,
         false,
         {"start", "success", "terminate:1"}},
        {"failure", TWork::RaisesOwn, false, false, false, false, false, failed},
        {"foreign failure",
         TWork::RaisesForeign,
         false,
         false,
         false,
         false,
         false,
         {"start", "terminate:0", "intercept:std::runtime_error:boom",
          "handler:std::runtime_error:boom"}},
        {"intercept clears its flag",
         TWork::RaisesOwn,
         false,
         false,
         true,
         false,
         false,
         {"start", "terminate:0", "intercept:EAsyncTestException:falhou"}},
        {"omit exceptions",
         TWork::RaisesOwn,
         false,
         false,
         false,
         true,
         false,
         {"start", "terminate:0"}},
        {"start cancels",
         TWork::Succeeds,
         true,
         false,
         false,
         false,
         false,
         {"start", "terminate:0"}},
        {"success raises",
         TWork::Succeeds,
         false,
         true,
         false,
         false,
         false,
         {"start", "success", "terminate:0", "intercept:EAsyncTestException:sucesso falhou",
          "handler:EAsyncTestException:sucesso falhou"}},
        {"waiting success",
         TWork::Succeeds,
         false,
         false,
         false,
         false,
         true,
         {"start", "success", "terminate:1"}},
        {"waiting failure", TWork::RaisesOwn, false, false, false, false, true, failed},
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
