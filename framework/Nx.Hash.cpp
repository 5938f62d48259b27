#include "Nx.Hash.h"

#include "Nx.Functions.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr int CharsPerLine = 76;

// Runs AWork and re-raises any failure as E, its message after APrefix.
template <typename E, typename TWork> QString Guarded(const char* APrefix, TWork&& AWork)
{
    try {
        return AWork();
    } catch (const std::exception& e) {
        throw E(QString::fromLatin1(APrefix) + ExceptionMessage(e));
    }
}

QString Utf8ToString(const QByteArray& ABytes)
{
    // Stateless: a sequence cut off at the end is an error, not pending input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(ABytes);
    if (decoder.hasError())
        throw Exception(QStringLiteral("Invalid UTF-8 byte sequence"));
    return text;
}

} // namespace

QByteArray THashBase64::EncodeBytes(const QByteArray& ABytes)
{
    // Qt's encoder, then a CR LF after every complete line.
    const QByteArray plain = ABytes.toBase64();
    const qsizetype lines = plain.size() / CharsPerLine;
    if (lines == 0)
        return plain;
    QByteArray result(plain.size() + lines * 2, Qt::Uninitialized);
    char* out = result.data();
    for (qsizetype i = 0; i < plain.size(); i += CharsPerLine) {
        const qsizetype length = std::min<qsizetype>(CharsPerLine, plain.size() - i);
        out = std::copy_n(plain.constData() + i, length, out);
        if (length == CharsPerLine)
            out = std::copy_n("\r\n", 2, out);
    }
    return result;
}

QByteArray THashBase64::DecodeBytes(QStringView AValue)
{
    // Qt's lenient decoder skips every character outside the alphabet (line
    // breaks, padding anywhere, and whatever Latin-1 makes of other characters)
    // and drops the bits of an incomplete group.
    return QByteArray::fromBase64(AValue.toLatin1());
}

QString THashBase64::Encode(const QString& AValue)
{
    return Guarded<EHashBase64EncodeException>("Error encoding base64 string: ", [&] {
        return QString::fromLatin1(EncodeBytes(AValue.toUtf8()));
    });
}

QString THashBase64::Decode(const QString& AValue)
{
    return Guarded<EHashBase64DecodeException>("Error decoding base64 string: ",
                                               [&] { return Utf8ToString(DecodeBytes(AValue)); });
}

QString THashRandom::Encode(const QString& AValue)
{
    if (IsEmpty(AValue))
        return QString();
    return Guarded<EHashRandomEncodeException>("Error encoding random string: ", [&] {
        const QString base64 = THashBase64::Encode(AValue);
        QString result;
        result.reserve(base64.size() * 2);
        for (const QChar c : base64) {
            result.append(RandomLetterOrDigit(false));
            result.append(c);
        }
        return result;
    });
}

QString THashRandom::Decode(const QString& AValue)
{
    if (IsEmpty(AValue))
        return QString();
    return Guarded<EHashRandomDecodeException>("Error decoding random string: ", [&] {
        // The Base64 characters stand at the odd indexes; the fillers (and a
        // last character without a partner) are dropped.
        QString base64;
        base64.reserve(AValue.size() / 2);
        for (qsizetype i = 1; i < AValue.size(); i += 2)
            base64.append(AValue[i]);
        return THashBase64::Decode(base64);
    });
}
