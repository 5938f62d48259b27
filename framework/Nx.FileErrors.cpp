#include "Nx.FileErrors.h"

#include "Nx.Format.h"

#include <QFile>
#include <QSaveFile>

EFOpenError::EFOpenError(const QString& AFileName, const QString& AReason)
    : EFileStreamError(Format("Cannot open file \"%s\". %s", AFileName, AReason))
{}

EFCreateError::EFCreateError(const QString& AFileName, const QString& AReason)
    : EFileStreamError(Format("Cannot create file \"%s\". %s", AFileName, AReason))
{}

EInOutError::EInOutError(const QString& AFileName, const QString& AReason)
    : Exception(Format("Cannot delete file \"%s\". %s", AFileName, AReason))
{}

EReadError::EReadError() : EStreamError(QStringLiteral("Stream read error")) {}

EWriteError::EWriteError() : EStreamError(QStringLiteral("Stream write error")) {}

QByteArray ReadFileBytes(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(AFileName, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EReadError();
    return bytes;
}

void WriteFileBytes(const QString& AFileName, const QByteArray& ABytes,
                    QFileDevice::Permissions APermissions)
{
    // The bytes go to a temporary file beside the target, which then takes the
    // target's place in one rename.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(AFileName, file.errorString());
    if (APermissions && !file.setPermissions(APermissions))
        throw EFCreateError(AFileName, file.errorString());
    if (file.write(ABytes) != ABytes.size() || !file.commit())
        throw EWriteError();
}

void DeleteFileIfExists(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.exists())
        return;
    if (!file.remove())
        throw EInOutError(AFileName, file.errorString());
}
