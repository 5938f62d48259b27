#include "Nx.FileErrors.h"

#include "Nx.Format.h"

#include <QFile>
#include <QTemporaryFile>
#include <cstdio>
#include <unistd.h>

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

void WriteFileBytes(const QString& AFileName, const QByteArray& ABytes)
{
    // Written beside the target and renamed over it: the new content arrives
    // whole or not at all, the file is readable by its user alone (it may hold
    // credentials), and a link planted at its place is replaced, never followed.
    QTemporaryFile file(AFileName + QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw EFCreateError(AFileName, file.errorString());
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(ABytes) != ABytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw EWriteError();
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(AFileName).constData()) != 0)
        throw EWriteError();
    file.setAutoRemove(false);
}

void DeleteFileIfExists(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.exists())
        return;
    if (!file.remove())
        throw EInOutError(AFileName, file.errorString());
}
