#pragma once

#include "Nx.Exception.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// The errors of reading and writing files, raised as they are (never wrapped
// into a caller's own family), with the messages users know from them.
class EStreamError : public Exception
{
public:
    using Exception::Exception;
};

class EFileStreamError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

// "Cannot open file "<name>". <reason>"
class EFOpenError : public EFileStreamError
{
public:
    EFOpenError(const QString& AFileName, const QString& AReason);
};

// "Cannot create file "<name>". <reason>"
class EFCreateError : public EFileStreamError
{
public:
    EFCreateError(const QString& AFileName, const QString& AReason);
};

// "Stream read error"
class EReadError : public EStreamError
{
public:
    EReadError();
};

// "Stream write error"
class EWriteError : public EStreamError
{
public:
    EWriteError();
};

// "Cannot delete file "<name>". <reason>"
class EInOutError : public Exception
{
public:
    EInOutError(const QString& AFileName, const QString& AReason);
};

// The whole content of a file.
QByteArray ReadFileBytes(const QString& AFileName);

// Creates or overwrites a file with ABytes. The new content replaces the old
// one only once it is completely written, so a failed write leaves the old
// file intact. The file is readable and writable by its user only, and a link
// at its place is replaced rather than followed.
void WriteFileBytes(const QString& AFileName, const QByteArray& ABytes);

// Deletes the file when it exists; raises EInOutError when the system refuses.
void DeleteFileIfExists(const QString& AFileName);
