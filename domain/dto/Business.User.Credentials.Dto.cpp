/*
 * Moves the remembered login between this object and the file at TAppUtils::CredentialsFileName.
 * Loads go through a scratch object, and only the final CopyPropsFrom commits the values. Saves
 * serialize a second object built from this one.
 */
#include "Business.User.Credentials.Dto.h"

#include "framework/Nx.AppUtils.h"
#include "framework/Nx.FileErrors.h"

#include <QFile>
#include <exception>

std::unique_ptr<TCredentialsFileDto> TCredentialsFileDto::CreateFromCredentialsFile()
{
    auto result = std::make_unique<TCredentialsFileDto>();
    result->LoadFromCredentialsFile();
    return result;
}

void TCredentialsFileDto::LoadFromCredentialsFile()
{
    if (!QFile::exists(TAppUtils::CredentialsFileName))
        return;
    TCredentialsFileDto read;
    try {
        read.LoadFromFile(TAppUtils::CredentialsFileName);
    } catch (const std::exception&) {
        // Whatever it holds is of no use to the login screen; it goes.
        DeleteCredentialsFile();
        return;
    }
    CopyPropsFrom(&read);
}

void TCredentialsFileDto::SaveToCredentialsFile() const
{
    TCredentialsFileDto written;
    written.CopyPropsFrom(this);
    // The copy loses its password, not this object, so the caller keeps the password it holds.
    written.SetRawPassword(TEncodedString());
    WriteFileBytes(TAppUtils::CredentialsFileName, written.SaveToStream());
}

void TCredentialsFileDto::DeleteCredentialsFile()
{
    DeleteFileIfExists(TAppUtils::CredentialsFileName);
}
