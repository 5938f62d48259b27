#pragma once

#include "Nx.Exception.h"
#include "Nx.Singleton.h"

#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QObject;

// Blocking hand-over of calls from worker threads to the main thread. A main
// thread that waits for an asynchronous task keeps serving these calls without
// running an event loop, so the user cannot click anything meanwhile.
class TMainThread final
{
public:
    static bool IsCurrent();

    // Runs ACall on the main thread and returns true once it has run; an
    // exception it raises is raised again in the calling thread. On the main
    // thread ACall runs at once. With no application object, or once it is
    // being destroyed, nobody is left to run it: ACall is dropped, never run
    // on the calling thread, and the result is false.
    static bool Synchronize(const std::function<void()>& ACall);
};

// An exception from outside the framework's family, handed to the task's
// exception callbacks in its place: same message, and the original's class
// name for the handlers that judge exceptions by it.
class EWrappedException final : public Exception
{
public:
    EWrappedException(const QString& AOriginalClassName, const QString& AMessage,
                      std::exception_ptr AOriginal);

    const QString& OriginalClassName() const noexcept { return FOriginalClassName; }
    const std::exception_ptr& Original() const noexcept { return FOriginal; }

private:
    QString FOriginalClassName;
    std::exception_ptr FOriginal;
};

using TProc = std::function<void()>;
using TExceptionProc = std::function<void(const Exception& AException)>;
// AContinue is true on entry; setting it to false cancels the task.
using TAsyncStartProc = std::function<void(bool& AContinue)>;
using TAsyncTerminateProc = std::function<void(bool ASuccess)>;
// AHandle is true on entry; setting it to false keeps the exception handler from running.
using TAsyncInterceptExceptionHandleProc =
    std::function<void(const Exception& AException, bool& AHandle)>;

// A piece of work run on a worker thread, with its callbacks back on the main
// thread: on success OnSuccess, then OnTerminate(true); on failure
// OnTerminate(false), then the intercept callback, then the exception handler.
// OnStart and a cancelled task's OnTerminate(false) run on the calling thread.
class IAsync
{
public:
    virtual ~IAsync() = default;

    virtual IAsync& SetOnExecute(TProc AValue) = 0;
    virtual IAsync& SetOnStart(TAsyncStartProc AValue) = 0;
    virtual IAsync& SetOnSuccess(TProc AValue) = 0;
    virtual IAsync& SetOnTerminate(TAsyncTerminateProc AValue) = 0;
    virtual IAsync& SetOnExceptionHandle(TExceptionProc AValue) = 0;
    virtual IAsync& SetOnInterceptExceptionHandle(TAsyncInterceptExceptionHandleProc AValue) = 0;
    virtual IAsync& SetOmitExceptions(bool AValue) = 0;
    // With true, Execute returns only after the task's callbacks have run.
    virtual IAsync& SetWaitFor(bool AValue) = 0;
    // Binds the task to an object of the main thread (usually its screen): once
    // that object is destroyed, no further callback of the task runs, and
    // Execute does nothing.
    virtual IAsync& SetContext(QObject* AValue) = 0;
    // Starts the task with the callbacks set so far. The task need not be kept:
    // the running work holds its own copies of them.
    virtual IAsync& Execute() = 0;
};

// Where tasks start.
class TAsync final
{
public:
    TAsync() = delete;

    // A task whose exception handler is the process-wide default; raises
    // "Async container not initialized yet!" before TAsyncBuilder::Build.
    static std::shared_ptr<IAsync> New();
};

class TAsyncFactory final
{
public:
    // A task with no callbacks at all, not even an exception handler.
    static std::shared_ptr<IAsync> New();
};

class IAsyncContainer
{
public:
    virtual ~IAsyncContainer() = default;
    virtual TExceptionProc GetOnExceptionHandle() const = 0;
};

class TAsyncContainerFactory final
{
public:
    static std::shared_ptr<IAsyncContainer> New(TExceptionProc AOnExceptionHandleProc);
};

class TAsyncContainerSingleton final
    : public TContainerSingleton<IAsyncContainer, TAsyncContainerSingleton>
{
public:
    static constexpr const char* NotInitializedMessage = "Async container not initialized yet!";
};

class TAsyncBuilder final
{
public:
    // Sets the default exception handler of every task made by TAsync::New;
    // the first build wins, later ones change nothing.
    static void Build(TExceptionProc AOnExceptionHandleProc);
};
