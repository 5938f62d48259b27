/*
 * Stamps each new server error message with the current time and renders it as a single log line.
 */
#include "Nx.Rest.Message.h"

#include "Nx.Format.h"

#include <QStringList>

TRestMessage::TRestMessage() : FTimestamp(TClock::Now()) {}

QString TRestMessage::ToLogString() const
{
    QString result = Format("Error class: %s; Error details: %s (Status: %d)", FErrorClass,
                            FErrorDetails, FHttpStatus);
    if (FMessages.isEmpty())
        return result;
    QStringList messages;
    // QMap iterates in key order, so the messages appear sorted by error code.
    for (auto it = FMessages.cbegin(); it != FMessages.cend(); ++it)
        messages << Format("%s: %s", it.key(), it.value());
    return result + QStringLiteral("; Messages: ") + messages.join(QStringLiteral("; "));
}
