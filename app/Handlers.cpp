/*
 * Turns failed REST answers into exceptions and exceptions into modal dialogs.
 * TRequestHandler::OnAfterExecute runs after each request: an answer below 400 passes, and any
 * other becomes ERestClientRequestException when its body loads as the server's message, or
 * EDialogException otherwise. TExceptionHandler::OnHandleException later takes any exception and
 * shows one dialog for the first branch that fits: the server's message by its error class, a
 * dialog exception's own text, a connection failure, or an unexpected error. The unnamed helpers
 * build the dialogs' content and details text.
 */
#include "Handlers.h"

#include "framework/Nx.Async.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"
#include "framework/Nx.Rest.Message.h"
#include "framework/Nx.RestClient.h"
#include "ui/dialogs/Nx.Dialogs.h"
#include "ui/frontend/Frontend.Msgs.h"

#include <QStringList>

namespace {

// Separates lines both in dialog content and in dialog details.
const QString LineBreak = QStringLiteral("\r\n");

// 399 still passes and 400 is the first answer that raises.
constexpr int FirstFailedStatus = 400;
// Both statuses get the maintenance notice, but only when the body is not a server message.
constexpr int ServiceUnavailableStatus = 503;
constexpr int GatewayTimeoutStatus = 504;

// A task hands on exceptions from outside the framework wrapped; the name
// rules look at the original class.
QString ClassNameOf(const std::exception& E)
{
    // Without this, a wrapped exception would be judged by the wrapper's class name and miss the
    // name rules below.
    if (const auto* wrapped = dynamic_cast<const EWrappedException*>(&E))
        return wrapped->OriginalClassName();
    return ExceptionClassName(E);
}

bool ContainsAny(const QString& AText, std::initializer_list<const char*> AParts)
{
    for (const char* part : AParts)
        if (AText.contains(QLatin1String(part)))
            return true;
    return false;
}

// The server could not be reached: the request layer's own transport failures,
// and the names and codes other network layers use for them.
bool IsConnectionError(const std::exception& E)
{
    // The request layer's own type is checked before any name, so its transport failures match
    // whatever their text.
    if (dynamic_cast<const ERequestConnectionException*>(&E))
        return true;
    // Lower-cased once, so "EIdSocketError" and "eidsocketerror" both match the first name.
    const QString className = ClassNameOf(E).toLower();
    if (className == QLatin1String("eidsocketerror") ||
        className == QLatin1String("enethttpclientexception") ||
        className == QLatin1String("tdsrestprotocolexception"))
        return true;
    // Substrings, so any class name holding "timeout", such as "esockettimeout", counts as a
    // connection failure.
    if (ContainsAny(className, {"unknownhostexception", "noroutetohostexception", "timeout"}))
        return true;
    // The last resort: the message text, lower-cased, so "Timeout" in a message counts too.
    return ContainsAny(ExceptionMessage(E).toLower(), {"12029", "12002", "timeout"});
}

void Show(const std::shared_ptr<IDialogsMessage>& ADialog, const QString& AContent,
          const QString& ADetails)
{
    // ShowModal blocks until the user closes the dialog.
    ADialog->SetContent(AContent).AddDetails(ADetails).ShowModal();
}

// One message as it is; several as a list under a heading.
QString ServerMessageContent(const TRestMessage& AMessage)
{
    // With exactly one message the text stands alone; zero or several give the heading, in the
    // zero case with nothing under it.
    const TRestMessage::TMessages& messages = AMessage.Messages();
    if (messages.size() == 1)
        return messages.first();
    QStringList items;
    for (const QString& text : messages)
        items << QStringLiteral("- ") + text;
    // Two messages a and b give the heading, a space, a blank line, a space, then "- a", a blank
    // line and "- b".
    return Format("%s %s%s %s", TFrontendMsgs::SeveralErrorsFound(), LineBreak, LineBreak,
                  items.join(LineBreak + LineBreak));
}

// The error code of a single message and the request id, for support.
QString ServerMessageDetails(const TRestMessage& AMessage)
{
    QString details;
    // Only a single message has an unambiguous code: its key.
    if (AMessage.Messages().size() == 1)
        details = Format("Código do erro: %s", AMessage.Messages().firstKey());
    if (!AMessage.HttpRequestId().isEmpty()) {
        // The line break goes in only when both the code and the request id are present.
        if (!details.isEmpty())
            details += LineBreak;
        details += Format("Id da requisição: %s", AMessage.HttpRequestId());
    }
    return details;
}

void ShowServerError(const TRestMessage& AMessage)
{
    // Business errors show the server's own text as an error, "eorm" classes in any letter case as
    // a warning, and every other class the generic text with the class and its details.
    if (IsSameText(AMessage.ErrorClass(), QStringLiteral("EBusinessException")))
        Show(TDialogs::NewError(), ServerMessageContent(AMessage), ServerMessageDetails(AMessage));
    else if (AMessage.ErrorClass().toLower().startsWith(QLatin1String("eorm")))
        Show(TDialogs::NewWarning(), ServerMessageContent(AMessage),
             ServerMessageDetails(AMessage));
    else
        Show(TDialogs::NewError(), TFrontendMsgs::UnexpectedError(),
             Format("%s: %s", AMessage.ErrorClass(), AMessage.ErrorDetails()));
}

} // namespace

void TRequestHandler::OnBeforeExecute(IRequest&)
{
    // Nothing to switch off: the request layer raises no error of its own for
    // any status, so every answer reaches OnAfterExecute.
}

void TRequestHandler::OnAfterExecute(IRequest&, IResponse& Res)
{
    const int status = Res.StatusCode();
    // Any answer below 400, redirects included, leaves the request untouched.
    if (status < FirstFailedStatus)
        return;
    // Read once: used both for the parse and as details.
    const QString body = Res.Content();
    TRestMessage message;
    // The body wins over the status: a 503 whose body is a server message raises
    // ERestClientRequestException, not the maintenance notice.
    if (message.TryLoadFromString(body))
        throw ERestClientRequestException(message);
    if (status == ServiceUnavailableStatus || status == GatewayTimeoutStatus)
        throw EDialogException(TFrontendMsgs::ServerMaintenance());
    // The raw body goes into the details so the answer can be seen.
    throw EDialogException(TFrontendMsgs::InvalidServerResponse())
        .AddDetails(Format("Server response: %s", body));
}

void TExceptionHandler::OnHandleException(const std::exception& AException)
{
    // The first branch that fits wins, so a dialog exception is never treated as a connection
    // failure.
    if (const auto* request = dynamic_cast<const ERestClientRequestException*>(&AException))
        ShowServerError(request->RestMessage());
    else if (const auto* dialog = dynamic_cast<const EDialogException*>(&AException))
        Show(TDialogs::NewError(), dialog->Message(), dialog->Details());
    else if (IsConnectionError(AException))
        Show(TDialogs::NewError(), TFrontendMsgs::ServerConnectionError(),
             ExceptionMessage(AException));
    else
        Show(TDialogs::NewError(), TFrontendMsgs::UnexpectedError(), ExceptionMessage(AException));
}

void TExceptionHandler::OnHandleException(QObject*, const std::exception& E)
{
    // Sender is dropped; both events share one path.
    OnHandleException(E);
}
