#include "Nx.Async.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define NX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define NX_LEAK_CHECKED 1
#endif
#endif
#ifdef NX_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// What a task runs and calls back, copied into each run.
struct TAsyncCallbacks
{
    TProc OnExecute;
    TProc OnSuccess;
    TAsyncTerminateProc OnTerminate;
    TExceptionProc OnExceptionHandle;
    TAsyncInterceptExceptionHandleProc OnInterceptExceptionHandle;
};

// The optional object a task is bound to.
class TAsyncContext final
{
public:
    void Bind(QObject* AObject)
    {
        FBound = AObject != nullptr;
        FObject = AObject;
    }
    bool Alive() const { return !FBound || !FObject.isNull(); }

private:
    bool FBound = false;
    QPointer<QObject> FObject;
};
// Hands an object over to the end of the process on purpose; a leak checker is
// told so, and still sees every other leak.
template <typename T> void LeaveToProcessEnd(std::unique_ptr<T> AObject)
{
    T* object = AObject.release();
#ifdef NX_LEAK_CHECKED
    __lsan_ignore_object(object);
#else
    static_cast<void>(object);
#endif
}

// One call handed to the main thread; it lives on the stack of the worker that
// waits for it.
struct TPendingCall
{
    const std::function<void()>& Call;
    std::exception_ptr Error;
    bool Done = false;
};

// The calls waiting for the main thread. Every worker and the main thread meet
// here, so this is the one place that needs a lock: workers wait on FServed
// until their call has run, a main thread waiting for a task waits on FQueued.
// Once the application object goes, nobody serves calls any more: the queue
// closes, releasing every waiting worker without running its call.
class THandOverQueue final
{
public:
    // Never destroyed: workers still running at the end of the program may be
    // waiting here, or arrive, while static objects are destroyed, and
    // destroying a condition variable that a thread waits on blocks forever.
    static THandOverQueue& Instance()
    {
        static THandOverQueue* const queue = new THandOverQueue;
        return *queue;
    }

    // Worker side: queue the call, wake the main thread and wait until it ran.
    // Returns false, without running it, when there is no application or it is
    // going away.
    bool Submit(TPendingCall& ACall)
    {
        std::unique_lock lock(FLock);
        QCoreApplication* application = QCoreApplication::instance();
        if (FClosing || !application)
            return false;
        FCalls.push_back(&ACall);
        FQueued.notify_one();
        // The main thread's event loop (or a modal loop) serves it from here
        // unless a waiting task already did. The posted event carries nothing:
        // the call itself travels only through the locked queue. Posting under
        // the lock keeps Close, and so the application's end, from slipping in
        // between the check above and the post.
        QMetaObject::invokeMethod(
            application, [] { Instance().ServePending(); }, Qt::QueuedConnection);
        FServed.wait(lock, [&] { return ACall.Done || FClosing; });
        return ACall.Done;
    }

    // Main thread: run every call queued so far.
    void ServePending()
    {
        while (TPendingCall* call = TakeNext(false))
            Run(*call);
    }

    // Main thread: serve calls, blocking in between, until ADone holds. ADone
    // only changes through a call served here.
    void ServeUntil(const std::function<bool()>& ADone)
    {
        while (!ADone()) {
            TPendingCall* call = TakeNext(true);
            if (!call)
                return; // closed: no call will come any more
            Run(*call);
        }
    }

private:
    THandOverQueue()
    {
        // Runs while the application object is destroyed, before it stops
        // being the instance, so no worker can post to it afterwards.
        qAddPostRoutine([] { Instance().Close(); });
    }

    void Close()
    {
        {
            std::lock_guard lock(FLock);
            FClosing = true;
            FCalls.clear();
        }
        FServed.notify_all();
        FQueued.notify_all();
    }

    TPendingCall* TakeNext(bool AWait)
    {
        std::unique_lock lock(FLock);
        if (AWait)
            FQueued.wait(lock, [this] { return !FCalls.empty() || FClosing; });
        if (FCalls.empty())
            return nullptr;
        TPendingCall* call = FCalls.front();
        FCalls.pop_front();
        return call;
    }

    void Run(TPendingCall& ACall)
    {
        std::exception_ptr error;
        try {
            ACall.Call();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(FLock);
            ACall.Error = std::move(error);
            ACall.Done = true;
        }
        // The worker may free ACall from here on.
        FServed.notify_all();
    }

    std::mutex FLock;
    std::condition_variable FQueued;
    std::condition_variable FServed;
    std::deque<TPendingCall*> FCalls;
    bool FClosing = false;
};

// Calls AUse with the exception held by AError as the framework's exception.
void UseException(const std::exception_ptr& AError,
                  const std::function<void(const Exception&)>& AUse)
{
    try {
        std::rethrow_exception(AError);
    } catch (const Exception& E) {
        AUse(E);
    } catch (const std::exception& E) {
        AUse(EWrappedException(ExceptionClassName(E), ExceptionMessage(E), AError));
    } catch (...) {
        AUse(EWrappedException(QString(), QStringLiteral("Unknown exception"), AError));
    }
}

// One run of a task: the worker's body and the terminate phase it hands to the
// main thread. Shared by the worker and, while it waits, by Execute.
class TAsyncThread final
{
public:
    TAsyncThread(TAsyncCallbacks ACallbacks, TAsyncContext AContext, bool AOmitExceptions)
        : FCallbacks(std::move(ACallbacks)), FContext(std::move(AContext)),
          FOmitExceptions(AOmitExceptions)
    {}

    static void Start(std::shared_ptr<TAsyncThread> AThread, bool AWaitFor)
    {
        std::thread worker([AThread] { AThread->Execute(); });
        if (!AWaitFor) {
            worker.detach();
            return;
        }
        if (TMainThread::IsCurrent())
            THandOverQueue::Instance().ServeUntil([&] { return AThread->FTerminated; });
        worker.join();
    }

private:
    void Execute()
    {
        try {
            if (FCallbacks.OnExecute)
                FCallbacks.OnExecute();
            FSuccess = true;
        } catch (...) {
            FFatalException = std::current_exception();
        }
        if (!TMainThread::Synchronize([this] { DoTerminate(); })) {
            // No main thread serves calls any more (the application object is
            // gone: the process is ending). What the callbacks captured may
            // belong to the main thread, so they are not released here either
            // but left to the end of the process.
            LeaveToProcessEnd(std::make_unique<TAsyncCallbacks>(std::move(FCallbacks)));
        }
    }

    // Main thread. The callbacks are released here too, whatever they do: what
    // they captured may belong to the main thread.
    void DoTerminate()
    {
        const TAsyncCallbacks callbacks = std::exchange(FCallbacks, {});
        try {
            RunTerminatePhase(callbacks);
        } catch (...) {
            // A callback failed after the work had ended: the phase stops there and
            // the exception goes where any other of the main thread goes, to the
            // application's exception event.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [error = std::current_exception()] { std::rethrow_exception(error); },
                Qt::QueuedConnection);
        }
        FContext = {};
        FTerminated = true;
    }

    void RunTerminatePhase(const TAsyncCallbacks& ACallbacks)
    {
        bool success = FSuccess;
        std::exception_ptr error = FFatalException;
        if (success && ACallbacks.OnSuccess && FContext.Alive()) {
            // A failing OnSuccess counts as a failure of the task, so OnTerminate
            // still runs and screens that unlock there do not stay locked.
            try {
                ACallbacks.OnSuccess();
            } catch (...) {
                success = false;
                error = std::current_exception();
            }
        }
        if (ACallbacks.OnTerminate && FContext.Alive())
            ACallbacks.OnTerminate(success);
        if (success || FOmitExceptions || !error)
            return;
        UseException(error, [&](const Exception& E) {
            bool handle = true;
            if (ACallbacks.OnInterceptExceptionHandle && FContext.Alive())
                ACallbacks.OnInterceptExceptionHandle(E, handle);
            if (handle && ACallbacks.OnExceptionHandle && FContext.Alive())
                ACallbacks.OnExceptionHandle(E);
        });
    }

    TAsyncCallbacks FCallbacks;
    TAsyncContext FContext;
    bool FOmitExceptions;
    bool FSuccess = false;
    std::exception_ptr FFatalException;
    bool FTerminated = false;
};

// A task as the callers build it: its callbacks and options until Execute.
class TAsyncTask final : public IAsync
{
public:
    IAsync& SetOnExecute(TProc AValue) override;
    IAsync& SetOnStart(TAsyncStartProc AValue) override;
    IAsync& SetOnSuccess(TProc AValue) override;
    IAsync& SetOnTerminate(TAsyncTerminateProc AValue) override;
    IAsync& SetOnExceptionHandle(TExceptionProc AValue) override;
    IAsync& SetOnInterceptExceptionHandle(TAsyncInterceptExceptionHandleProc AValue) override;
    IAsync& SetOmitExceptions(bool AValue) override;
    IAsync& SetWaitFor(bool AValue) override;
    IAsync& SetContext(QObject* AValue) override;
    IAsync& Execute() override;

private:
    TAsyncStartProc FOnStart;
    TAsyncCallbacks FCallbacks;
    TAsyncContext FContext;
    bool FOmitExceptions = false;
    bool FWaitFor = false;
};

class TAsyncContainer final : public IAsyncContainer
{
public:
    explicit TAsyncContainer(TExceptionProc AOnExceptionHandleProc)
        : FOnExceptionHandle(std::move(AOnExceptionHandleProc))
    {}
    TExceptionProc GetOnExceptionHandle() const override { return FOnExceptionHandle; }

private:
    TExceptionProc FOnExceptionHandle;
};

} // namespace

bool TMainThread::IsCurrent()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

bool TMainThread::Synchronize(const std::function<void()>& ACall)
{
    if (IsCurrent()) {
        ACall();
        return true;
    }
    TPendingCall call{ACall, {}, false};
    if (!THandOverQueue::Instance().Submit(call))
        return false;
    if (call.Error)
        std::rethrow_exception(call.Error);
    return true;
}

EWrappedException::EWrappedException(const QString& AOriginalClassName, const QString& AMessage,
                                     std::exception_ptr AOriginal)
    : Exception(AMessage), FOriginalClassName(AOriginalClassName), FOriginal(std::move(AOriginal))
{}

std::shared_ptr<IAsync> TAsync::New()
{
    const TExceptionProc handler = TAsyncContainerSingleton::Instance()->GetOnExceptionHandle();
    auto task = TAsyncFactory::New();
    task->SetOnExceptionHandle(handler);
    return task;
}

IAsync& TAsyncTask::SetOnExecute(TProc AValue)
{
    FCallbacks.OnExecute = std::move(AValue);
    return *this;
}

IAsync& TAsyncTask::SetOnStart(TAsyncStartProc AValue)
{
    FOnStart = std::move(AValue);
    return *this;
}

IAsync& TAsyncTask::SetOnSuccess(TProc AValue)
{
    FCallbacks.OnSuccess = std::move(AValue);
    return *this;
}

IAsync& TAsyncTask::SetOnTerminate(TAsyncTerminateProc AValue)
{
    FCallbacks.OnTerminate = std::move(AValue);
    return *this;
}

IAsync& TAsyncTask::SetOnExceptionHandle(TExceptionProc AValue)
{
    FCallbacks.OnExceptionHandle = std::move(AValue);
    return *this;
}

IAsync& TAsyncTask::SetOnInterceptExceptionHandle(TAsyncInterceptExceptionHandleProc AValue)
{
    FCallbacks.OnInterceptExceptionHandle = std::move(AValue);
    return *this;
}

IAsync& TAsyncTask::SetOmitExceptions(bool AValue)
{
    FOmitExceptions = AValue;
    return *this;
}

IAsync& TAsyncTask::SetWaitFor(bool AValue)
{
    FWaitFor = AValue;
    return *this;
}

IAsync& TAsyncTask::SetContext(QObject* AValue)
{
    FContext.Bind(AValue);
    return *this;
}

IAsync& TAsyncTask::Execute()
{
    if (!FContext.Alive())
        return *this;
    bool proceed = true;
    if (FOnStart)
        FOnStart(proceed);
    if (!proceed) {
        if (FCallbacks.OnTerminate)
            FCallbacks.OnTerminate(false);
        return *this;
    }
    TAsyncThread::Start(std::make_shared<TAsyncThread>(FCallbacks, FContext, FOmitExceptions),
                        FWaitFor);
    return *this;
}

std::shared_ptr<IAsync> TAsyncFactory::New()
{
    return std::make_shared<TAsyncTask>();
}

std::shared_ptr<IAsyncContainer> TAsyncContainerFactory::New(TExceptionProc AOnExceptionHandleProc)
{
    return std::make_shared<TAsyncContainer>(std::move(AOnExceptionHandleProc));
}

void TAsyncBuilder::Build(TExceptionProc AOnExceptionHandleProc)
{
    TAsyncContainerSingleton::CreateInstance(
        [&] { return TAsyncContainerFactory::New(std::move(AOnExceptionHandleProc)); });
}
