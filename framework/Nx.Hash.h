#pragma once

#include "Nx.Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class EHashException : public Exception
{
public:
    using Exception::Exception;
};

class EHashBase64Exception : public EHashException
{
public:
    using EHashException::EHashException;
};

class EHashBase64EncodeException : public EHashBase64Exception
{
public:
    using EHashBase64Exception::EHashBase64Exception;
};

class EHashBase64DecodeException : public EHashBase64Exception
{
public:
    using EHashBase64Exception::EHashBase64Exception;
};

class EHashRandomException : public EHashException
{
public:
    using EHashException::EHashException;
};

class EHashRandomEncodeException : public EHashRandomException
{
public:
    using EHashRandomException::EHashRandomException;
};

class EHashRandomDecodeException : public EHashRandomException
{
public:
    using EHashRandomException::EHashRandomException;
};

// Standard Base64 of the UTF-8 bytes of a text, with a CR LF after every
// complete 76-character line. Decoding skips every character outside the
// alphabet, so line breaks, blanks and missing or extra padding are accepted.
class THashBase64 final
{
public:
    static QString Encode(const QString& AValue);
    static QString Decode(const QString& AValue);

    // The same encoding over raw bytes (memory streams); the text is ASCII.
    static QByteArray EncodeBytes(const QByteArray& ABytes);
    static QByteArray DecodeBytes(QStringView AValue);
};

// Keyless scrambler for password members: the Base64 text with a random letter
// or digit in front of every character. It hides a text from a casual glance;
// it is not encryption.
class THashRandom final
{
public:
    static QString Encode(const QString& AValue);
    static QString Decode(const QString& AValue);
};
