#pragma once

#include "Nx.Exception.h"

#include <QByteArray>
#include <QStringList>

// A named resource that the program does not carry.
class EResNotFound : public Exception
{
public:
    using Exception::Exception;
};

// Reads the resources compiled into the program (":/NAME") by their names.
class TResourceUtils final
{
public:
    static bool ResourceExists(const QString& AResourceName);
    static void SaveResourceToFile(const QString& AResourceName, const QString& AFileName);
    // The text in the ANSI code page (Latin-1), every line ended with CR LF.
    static QString SaveResourceToString(const QString& AResourceName);
    // Replaces the contents of AStream with the resource's bytes.
    static void SaveResourceToStream(const QString& AResourceName, QByteArray& AStream);
    static QByteArray SaveResourceToStream(const QString& AResourceName);
    // The lines of the text; a byte-order mark selects the encoding, Latin-1 otherwise.
    static QStringList SaveResourceToStrings(const QString& AResourceName);
    // The same reading over bytes from anywhere.
    static QStringList TextToStrings(const QByteArray& ABytes);
};
