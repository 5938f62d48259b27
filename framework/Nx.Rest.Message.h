#pragma once

#include "Nx.JsonObject.h"
#include "Nx.Types.h"

#include <QMap>
#include <QString>

// The body with which the application server answers a failed request.
class TRestMessage : public TJsonObject
{
    Q_OBJECT
    Q_PROPERTY(TDateTime Timestamp READ Timestamp WRITE SetTimestamp)
    Q_PROPERTY(QString ErrorClass READ ErrorClass WRITE SetErrorClass)
    Q_PROPERTY(QString ErrorDetails READ ErrorDetails WRITE SetErrorDetails)
    Q_PROPERTY(int HttpStatus READ HttpStatus WRITE SetHttpStatus)
    Q_PROPERTY(QString HttpMethod READ HttpMethod WRITE SetHttpMethod)
    Q_PROPERTY(QString HttpResource READ HttpResource WRITE SetHttpResource)
    Q_PROPERTY(QString HttpRequestId READ HttpRequestId WRITE SetHttpRequestId)
    Q_PROPERTY(QMap<QString, QString> Messages READ Messages WRITE SetMessages)

public:
    using TMessages = QMap<QString, QString>; // error code -> text for the user

    // Stamped with the current time.
    Q_INVOKABLE TRestMessage();

    TDateTime Timestamp() const { return FTimestamp; }
    // The class of the server-side error: it decides between error and warning.
    const QString& ErrorClass() const { return FErrorClass; }
    // The server's technical description.
    const QString& ErrorDetails() const { return FErrorDetails; }
    int HttpStatus() const { return FHttpStatus; }
    const QString& HttpMethod() const { return FHttpMethod; }
    const QString& HttpResource() const { return FHttpResource; }
    // The server's id of the request, shown to the user for support.
    const QString& HttpRequestId() const { return FHttpRequestId; }
    const TMessages& Messages() const { return FMessages; }

    void SetTimestamp(TDateTime AValue) { FTimestamp = AValue; }
    void SetErrorClass(const QString& AValue) { FErrorClass = AValue; }
    void SetErrorDetails(const QString& AValue) { FErrorDetails = AValue; }
    void SetHttpStatus(int AValue) { FHttpStatus = AValue; }
    void SetHttpMethod(const QString& AValue) { FHttpMethod = AValue; }
    void SetHttpResource(const QString& AValue) { FHttpResource = AValue; }
    void SetHttpRequestId(const QString& AValue) { FHttpRequestId = AValue; }
    void SetMessages(const TMessages& AValue) { FMessages = AValue; }

    // "Error class: ...; Error details: ... (Status: n)", then the messages.
    QString ToLogString() const;

private:
    TDateTime FTimestamp;
    QString FErrorClass;
    QString FErrorDetails;
    int FHttpStatus = 0;
    QString FHttpMethod;
    QString FHttpResource;
    QString FHttpRequestId;
    TMessages FMessages;
};
