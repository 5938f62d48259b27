#pragma once

#include "framework/Nx.Request.h"

#include <QObject>
#include <exception>

// The hooks of every request built from the REST client's preset: they turn
// the answers of 400 or more into exceptions. They run on the sending thread
// and touch nothing shared.
class TRequestHandler final
{
public:
    TRequestHandler() = delete;

    static void OnBeforeExecute(IRequest& Req);
    // An answer below 400 passes. Otherwise it raises, in this order of
    // preference: ERestClientRequestException when the body is the server's
    // error message (whatever the status), the maintenance notice for 503 and
    // 504, the invalid-answer notice with the body as details.
    static void OnAfterExecute(IRequest& Req, IResponse& Res);
};

// The one place where exceptions become dialogs: the application's exception
// event and the default exception callback of tasks and dialogs. Runs on the
// main thread and returns when the user has closed the dialog. It never raises
// on its own; a failure to show the dialog reaches the caller.
class TExceptionHandler final
{
public:
    TExceptionHandler() = delete;

    static void OnHandleException(const std::exception& AException);
    // The form of the application's exception event; Sender plays no part.
    static void OnHandleException(QObject* Sender, const std::exception& E);
};
