/*
 * Reads a JSON text in one recursive pass into the tape's flat node vector, one node per value in
 * document order. An object or array node is pushed before its contents and afterwards gets its
 * element count and the index just past its last descendant, so a reader can skip a whole subtree
 * in one step. A string node keeps only its byte range and an escape flag, and ToString decodes it
 * later from the text Parse kept. Any failure clears the nodes and returns false.
 */
#include "Nx.Json.Tape.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Only JSON's four whitespace characters count; any other byte here fails at the next syntax
// check.
bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at AText (its first byte 0x80
// or above), 0 when it is not one: no overlong forms, no surrogates, nothing
// past U+10FFFF.
qsizetype Utf8SequenceLength(const unsigned char* AText, qsizetype AAvailable)
{
    const unsigned char lead = AText[0];
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 needs a second byte of at least A0 to exclude overlong forms; ED allows at most 9F,
        // which excludes the surrogates U+D800 to U+DFFF.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs at least 90 to exclude overlong forms; F4 allows at most 8F, because F4 90
        // would start U+110000.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so AText[1] is only read when the sequence fits in the bytes
    // left.
    if (length > AAvailable || AText[1] < low || AText[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i)
        if (AText[i] < 0x80 || AText[i] > 0xBF)
            return 0;
    return length;
}

} // namespace

class TJsonTape::TParser final
{
public:
    TParser(QByteArrayView AText, std::vector<TNode>& ANodes)
        : FText(AText.data()), FSize(AText.size()), FNodes(ANodes)
    {}

    bool Document()
    {
        SkipWhitespace();
        // Fails on an empty or blank text and on any root that is not an object or array.
        if (FPos >= FSize || (FText[FPos] != '{' && FText[FPos] != '['))
            return false;
        if (!Value(0))
            return false;
        SkipWhitespace();
        // Bytes after the root, as in "{} x", make the document fail.
        return FPos == FSize;
    }

private:
    void SkipWhitespace()
    {
        while (FPos < FSize && IsWhitespace(FText[FPos]))
            ++FPos;
    }

    bool Value(int ADepth)
    {
        if (FPos >= FSize)
            return false;
        switch (FText[FPos]) {
        case '{':
            return Container(ADepth, TType::Object, '}');
        case '[':
            return Container(ADepth, TType::Array, ']');
        case '"':
            return String();
        case 't':
            return Literal("true", TType::True);
        case 'f':
            return Literal("false", TType::False);
        case 'n':
            return Literal("null", TType::Null);
        default:
            // Every other byte goes to Number, which fails unless it sees '-' or a digit.
            return Number();
        }
    }

    bool Literal(QByteArrayView AWord, TType AType)
    {
        // The view is cut to the bytes left, so a text that ends in "tru" compares unequal without
        // reading past its end.
        if (QByteArrayView(FText + FPos, std::min<qsizetype>(AWord.size(), FSize - FPos)) != AWord)
            return false;
        FPos += AWord.size();
        TNode node;
        node.Type = AType;
        FNodes.push_back(node);
        return true;
    }

    // An object's members are a key (a string) and a value each.
    bool Container(int ADepth, TType AType, char AClose)
    {
        // The root is depth 0, so containers at depths 0 to 255 are taken, 256 levels in all.
        if (ADepth >= MaxDepth)
            return false;
        // The container is kept by index, not by reference, because pushing its children may
        // reallocate the vector.
        const size_t index = FNodes.size();
        TNode node;
        node.Type = AType;
        FNodes.push_back(node);
        ++FPos;
        SkipWhitespace();
        quint32 count = 0;
        if (FPos < FSize && FText[FPos] == AClose) {
            ++FPos;
        } else {
            while (true) {
                if (AType == TType::Object) {
                    // String expects the opening quote at FPos, so the quote is checked here
                    // first.
                    if (FPos >= FSize || FText[FPos] != '"' || !String())
                        return false;
                    SkipWhitespace();
                    if (FPos >= FSize || FText[FPos] != ':')
                        return false;
                    ++FPos;
                    SkipWhitespace();
                }
                if (!Value(ADepth + 1))
                    return false;
                ++count;
                SkipWhitespace();
                if (FPos >= FSize)
                    return false;
                if (FText[FPos] == AClose) {
                    ++FPos;
                    break;
                }
                // Only ',' or the closing bracket may follow a value. A trailing comma as in
                // "[1,]" fails because Value then hands ']' to Number.
                if (FText[FPos] != ',')
                    return false;
                ++FPos;
                SkipWhitespace();
            }
        }
        // For [1,[2]] the nodes are Array, 1, Array, 2: the inner array gets End 4 and Count 1,
        // and the outer one gets End 4 and Count 2.
        FNodes[index].Count = count;
        FNodes[index].End = static_cast<quint32>(FNodes.size());
        return true;
    }

    bool String()
    {
        // Begin is set after the opening quote, so the node's range covers the content only.
        const qsizetype begin = ++FPos;
        bool escaped = false;
        while (true) {
            if (FPos >= FSize)
                return false;
            const auto c = static_cast<unsigned char>(FText[FPos]);
            if (c == '"')
                break;
            if (c < 0x20)
                return false;
            if (c == '\\') {
                escaped = true;
                if (FPos + 1 >= FSize)
                    return false;
                switch (FText[FPos + 1]) {
                case '"':
                case '\\':
                case '/':
                case 'b':
                case 'f':
                case 'n':
                case 'r':
                case 't':
                    // Escapes are only checked here; the Escaped flag tells ToString to decode
                    // them.
                    FPos += 2;
                    break;
                case 'u':
                    if (FPos + 6 > FSize)
                        return false;
                    for (int i = 2; i < 6; ++i)
                        if (HexValue(FText[FPos + i]) < 0)
                            return false;
                    FPos += 6;
                    break;
                default:
                    return false;
                }
            } else if (c < 0x80) {
                ++FPos;
            } else {
                const auto* sequence = reinterpret_cast<const unsigned char*>(FText + FPos);
                const qsizetype length = Utf8SequenceLength(sequence, FSize - FPos);
                // A raw byte-order mark (U+FEFF) is dropped or kept by where it
                // stands in Qt's values and names: those texts are left to Qt.
                if (length == 0 || (length == 3 && sequence[0] == 0xEF && sequence[1] == 0xBB &&
                                    sequence[2] == 0xBF))
                    return false;
                FPos += length;
            }
        }
        TNode node;
        node.Type = TType::String;
        node.Escaped = escaped;
        node.Begin = static_cast<quint32>(begin);
        node.Count = static_cast<quint32>(FPos - begin);
        FNodes.push_back(node);
        // Skips the closing quote, which the node's byte count leaves out.
        ++FPos;
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, read as the nearest double.
    bool Number()
    {
        const qsizetype begin = FPos;
        bool significant = false; // a digit other than 0 before the exponent
        if (FText[FPos] == '-')
            ++FPos;
        if (FPos >= FSize || !IsDigit(FText[FPos]))
            return false;
        if (FText[FPos] == '0') {
            ++FPos;
        } else {
            significant = true;
            while (FPos < FSize && IsDigit(FText[FPos]))
                ++FPos;
        }
        if (FPos < FSize && FText[FPos] == '.') {
            ++FPos;
            if (FPos >= FSize || !IsDigit(FText[FPos]))
                return false;
            for (; FPos < FSize && IsDigit(FText[FPos]); ++FPos)
                significant = significant || FText[FPos] != '0';
        }
        if (FPos < FSize && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
            ++FPos;
            if (FPos < FSize && (FText[FPos] == '+' || FText[FPos] == '-'))
                ++FPos;
            if (FPos >= FSize || !IsDigit(FText[FPos]))
                return false;
            while (FPos < FSize && IsDigit(FText[FPos]))
                ++FPos;
        }
        double value = 0;
        // from_chars must take exactly the scanned bytes; an overflow such as 1e400 comes back as
        // an error and is rejected.
        const auto [end, error] = std::from_chars(FText + begin, FText + FPos, value);
        if (error != std::errc() || end != FText + FPos || !std::isfinite(value))
            return false;
        // Qt refuses a number that comes out as 0 without being 0, and holds
        // every 0 as an integer (so without a sign); denormal numbers are left
        // to it.
        if (value == 0) {
            if (significant)
                return false;
            // Turns -0 into +0, so every zero is stored without a sign.
            value = 0;
        } else if (!std::isnormal(value)) {
            // Denormal results such as 1e-310 are refused and left to Qt's parser.
            return false;
        }
        TNode node;
        node.Type = TType::Number;
        node.Number = value;
        FNodes.push_back(node);
        return true;
    }

    const char* FText;
    qsizetype FSize;
    qsizetype FPos = 0;
    std::vector<TNode>& FNodes;
};

bool TJsonTape::Parse(QByteArrayView AText)
{
    FNodes.clear();
    // The view is kept, not copied: Raw and ToString slice string nodes out of it later.
    FText = AText;
    // Positions are kept in 32 bits; a text that large goes to Qt's parser.
    if (AText.size() >= std::numeric_limits<qint32>::max())
        return false;
    // A server's list holds about one value per sixteen bytes.
    FNodes.reserve(static_cast<size_t>(AText.size() / 16 + 1));
    // The parser appends straight into FNodes.
    if (TParser(AText, FNodes).Document())
        return true;
    // A partial tape could be read as if it were complete, so a failed parse leaves it empty.
    FNodes.clear();
    return false;
}

TJsonTape::TValue TJsonTape::Root() const
{
    // Index 0 is the outer container, since Document's first Value call pushes it first.
    return TValue(*this, 0);
}

QByteArrayView TJsonTape::TValue::Raw() const
{
    const TNode& node = Node();
    return node.Type == TType::String ? FTape->FText.sliced(node.Begin, node.Count)
                                      : QByteArrayView();
}

QString TJsonTape::TValue::ToString() const
{
    const TNode& node = Node();
    if (node.Type != TType::String)
        return QString();
    const QByteArrayView raw = FTape->FText.sliced(node.Begin, node.Count);
    // Without escapes the bytes are already checked UTF-8 and can be decoded in one step.
    if (!node.Escaped)
        return QString::fromUtf8(raw);
    QString text;
    text.reserve(raw.size());
    qsizetype run = 0; // the start of the bytes not yet taken
    // For raw a\nb this appends "a", then the newline, moves run to 'b', and the final append adds
    // "b".
    for (qsizetype i = 0; i < raw.size();) {
        if (raw[i] != '\\') {
            ++i;
            continue;
        }
        text += QString::fromUtf8(raw.sliced(run, i - run));
        // raw[i + 1] is always in range, because String accepted only complete escapes.
        const char kind = raw[i + 1];
        switch (kind) {
        case 'b':
            text += u'\b';
            break;
        case 'f':
            text += u'\f';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        case 'u': {
            // One UTF-16 unit each, as Qt keeps them: a surrogate stays one,
            // paired or not.
            char16_t unit = 0;
            for (int k = 2; k < 6; ++k)
                unit = static_cast<char16_t>(unit * 16 + HexValue(raw[i + k]));
            text += QChar(unit);
            // Together with the += 2 below, this skips all six bytes of the escape.
            i += 4;
            break;
        }
        default: // '"', '\\' and '/' stand for themselves
            text += QChar::fromLatin1(kind);
            break;
        }
        i += 2;
        run = i;
    }
    // Appends the bytes after the last escape, or the whole string when no escape was decoded.
    text += QString::fromUtf8(raw.sliced(run));
    return text;
}
