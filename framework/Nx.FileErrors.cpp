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
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(AFileName, file.errorString());
    if (file.write(ABytes) != ABytes.size() || !file.commit())
        throw EWriteError();
}
