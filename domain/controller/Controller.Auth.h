#pragma once

// The authentication resource of the server: login, password recovery and
// logout. Every call builds one request from the REST client's preset and may
// run on any thread; failures (answers of 400 or more, a lost connection)
// reach the caller as raised.

#include "domain/dto/Business.User.Credentials.Dto.h"

#include <QString>

class TAuthController final
{
public:
    TAuthController() = delete;

    // AAuthToken is cleared first, then set to the answer's Authorization
    // header exactly as it stands (empty when the answer has none), so a
    // failed login leaves it empty. The caller hands it to the REST client.
    static void Login(const TCredentialsDto& ACredentials, QString& AAuthToken);
    static void Login(const QString& AEmailOrUsername, const QString& ARawPassword,
                      QString& AAuthToken);
    static void Login(const QString& ATenantId, const QString& AEmailOrUsername,
                      const QString& ARawPassword, QString& AAuthToken);

    // Asks the server to start a password recovery for the user.
    static void Recover(const QString& AEmailOrUsername);
    static void Recover(const QString& ATenantId, const QString& AEmailOrUsername);

    static void Logout();
};
