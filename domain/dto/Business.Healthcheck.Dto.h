/*
 * Declares the data object for the server's health-check answer as six plain string properties,
 * each held in its own private field behind a getter and a setter that the Qt property system
 * reads and writes by name.
 */
#pragma once

#include "framework/Nx.Model.h"

#include <QString>

// The server's answer to the health check: which product answers, its version
// and how long it has been running. Only ever read, never sent.
class THealthcheckDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QString LegalCopyright READ LegalCopyright WRITE SetLegalCopyright)
    Q_PROPERTY(QString ProductName READ ProductName WRITE SetProductName)
    Q_PROPERTY(QString Homepage READ Homepage WRITE SetHomepage)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(QString Comments READ Comments WRITE SetComments)
    Q_PROPERTY(QString OnlineTimespan READ OnlineTimespan WRITE SetOnlineTimespan)
public:
    // Q_INVOKABLE lets the Qt meta-object system create an instance by type, and every field then
    // starts as an empty string until it is set.
    Q_INVOKABLE THealthcheckDto() = default;

    const QString& LegalCopyright() const { return FLegalCopyright; }
    void SetLegalCopyright(const QString& AValue) { FLegalCopyright = AValue; }
    const QString& ProductName() const { return FProductName; }
    void SetProductName(const QString& AValue) { FProductName = AValue; }
    const QString& Homepage() const { return FHomepage; }
    void SetHomepage(const QString& AValue) { FHomepage = AValue; }
    const QString& Version() const { return FVersion; }
    void SetVersion(const QString& AValue) { FVersion = AValue; }
    const QString& Comments() const { return FComments; }
    void SetComments(const QString& AValue) { FComments = AValue; }
    // OnlineTimespan stays text exactly as set; nothing in this type parses it into a duration.
    const QString& OnlineTimespan() const { return FOnlineTimespan; }
    void SetOnlineTimespan(const QString& AValue) { FOnlineTimespan = AValue; }

private:
    QString FLegalCopyright;
    QString FProductName;
    QString FHomepage;
    QString FVersion;
    QString FComments;
    QString FOnlineTimespan;
};
