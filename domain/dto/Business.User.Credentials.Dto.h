#pragma once

// What a login sends, and the login that the login screen remembers on disk.

#include "framework/Nx.Model.h"
#include "framework/Nx.Types.h"

#include <QString>
#include <memory>

// The body of a login: company (tenant), e-mail or user name, and the
// password, which travels scrambled.
class TCredentialsDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QString TenantId READ TenantId WRITE SetTenantId)
    Q_PROPERTY(QString EmailOrUsername READ EmailOrUsername WRITE SetEmailOrUsername)
    Q_PROPERTY(TEncodedString RawPassword READ RawPassword WRITE SetRawPassword)
public:
    Q_INVOKABLE TCredentialsDto() = default;

    const QString& TenantId() const { return FTenantId; }
    void SetTenantId(const QString& AValue) { FTenantId = AValue; }
    const QString& EmailOrUsername() const { return FEmailOrUsername; }
    void SetEmailOrUsername(const QString& AValue) { FEmailOrUsername = AValue; }
    const TEncodedString& RawPassword() const { return FRawPassword; }
    void SetRawPassword(const TEncodedString& AValue) { FRawPassword = AValue; }

private:
    QString FTenantId;
    QString FEmailOrUsername;
    TEncodedString FRawPassword;
};

// The remembered login, kept in the credentials file of the per-user data
// folder. It is read and written on the main thread only.
class TCredentialsFileDto : public TCredentialsDto
{
    Q_OBJECT
    Q_PROPERTY(bool RememberMe READ RememberMe WRITE SetRememberMe)
public:
    Q_INVOKABLE TCredentialsFileDto() = default;

    // A new object with what the credentials file holds (see
    // LoadFromCredentialsFile).
    static std::unique_ptr<TCredentialsFileDto> CreateFromCredentialsFile();

    // Takes the file's values when the file exists and reads as a whole. A file
    // that cannot be read is deleted and leaves the object as it was, so no
    // half-read values are acted upon.
    void LoadFromCredentialsFile();
    // Replaces the file in one step; only its owner may read it. The password
    // is never written: a remembered login fills in tenant and user only.
    void SaveToCredentialsFile() const;
    // Deletes the file when it exists; raises EInOutError when the system
    // refuses.
    static void DeleteCredentialsFile();

    bool RememberMe() const { return FRememberMe; }
    void SetRememberMe(bool AValue) { FRememberMe = AValue; }

private:
    bool FRememberMe = false;
};
