#include "Nx.Hash.h"

#include "Nx.Functions.h"

#include <QStringDecoder>
#include <array>

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int CharsPerLine = 76;

// Value of each alphabet character, -1 for every other character.
constexpr std::array<int, 128> DecodeTable = [] {
    std::array<int, 128> table{};
    table.fill(-1);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = i;
    return table;
}();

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
    const qsizetype size = ABytes.size();
    const qsizetype chars = (size + 2) / 3 * 4;
    QByteArray result;
    result.reserve(chars + chars / CharsPerLine * 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(ABytes.constData());
    int lineLength = 0;
    for (qsizetype i = 0; i < size; i += 3) {
        const qsizetype left = size - i;
        const unsigned group =
            (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
        result.append(Alphabet[(group >> 18) & 63]);
        result.append(Alphabet[(group >> 12) & 63]);
        result.append(left > 1 ? Alphabet[(group >> 6) & 63] : '=');
        result.append(left > 2 ? Alphabet[group & 63] : '=');
        lineLength += 4;
        if (lineLength == CharsPerLine) {
            result.append("\r\n");
            lineLength = 0;
        }
    }
    return result;
}

QByteArray THashBase64::DecodeBytes(QStringView AValue)
{
    QByteArray result;
    result.reserve(AValue.size() * 3 / 4);
    unsigned bits = 0;
    int bitCount = 0;
    for (const QChar c : AValue) {
        const char16_t code = c.unicode();
        const int value = code < DecodeTable.size() ? DecodeTable[code] : -1;
        if (value < 0)
            continue;
        bits = (bits << 6) | static_cast<unsigned>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            result.append(static_cast<char>((bits >> bitCount) & 0xFF));
        }
    }
    // Leftover bits of an incomplete group are dropped.
    return result;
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
