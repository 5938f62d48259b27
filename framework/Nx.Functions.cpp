/*
 * Collects the system's helpers for text, empty values, random text and number rounding.
 * IndexOfText compares with IsSameText, which trims both sides with Trim and compares without
 * regard to case. Most IsEmpty overloads compare against the matching Empty* value from the
 * header. TruncateDecimals relies on SaturatedIntegerPart to turn a scaled double into a 64-bit
 * count without leaving that range.
 */
#include "Nx.Functions.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

QString Trim(const QString& AText)
{
    qsizetype start = 0;
    qsizetype end = AText.size();
    // Code 32 or less covers space, tab, CR, LF and every other control character below space.
    while (start < end && AText[start].unicode() <= 32)
        ++start;
    while (end > start && AText[end - 1].unicode() <= 32)
        --end;
    return AText.mid(start, end - start);
}

QVariant VariantIfThen(bool ACondition, const QVariant& ATrue, const QVariant& AFalse)
{
    return ACondition ? ATrue : AFalse;
}

bool IsSameText(const QString& AText1, const QString& AText2, bool AUpperCase)
{
    const QLocale locale;
    // With AUpperCase, both texts are upper-cased using the current locale before the
    // case-insensitive comparison.
    const QString a = Trim(AUpperCase ? locale.toUpper(AText1) : AText1);
    const QString b = Trim(AUpperCase ? locale.toUpper(AText2) : AText2);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList SplitText(QChar ASeparator, const QString& AText, bool ASorted)
{
    QStringList pieces;
    const qsizetype size = AText.size();
    // Reading past the end yields '\0', which isStop treats as an end, so the scans need no
    // separate bounds test.
    auto at = [&](qsizetype i) { return i < size ? AText[i] : QChar(u'\0'); };
    auto isWhite = [](QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; };
    auto isStop = [&](QChar c) {
        return c == ASeparator || c == u'\0' || c == u'\r' || c == u'\n' || c == u'\'' || c == u'"';
    };

    qsizetype tail = 0;
    QChar quote(u'\0');
    bool endOfText = false;
    while (!endOfText) {
        while (tail < size && isWhite(at(tail)))
            ++tail;
        const qsizetype head = tail;
        for (;;) {
            while ((quote != u'\0' && at(tail) != u'\0' && at(tail) != quote) ||
                   (quote == u'\0' && !isStop(at(tail))))
                ++tail;
            const QChar c = at(tail);
            // Quotes switch quoted mode on and off and stay in the piece, so "a,'b,c',d" split at
            // ',' gives a, 'b,c' and d; an unclosed quote runs to the end of the text.
            if (c == u'\'' || c == u'"') {
                if (quote == c)
                    quote = u'\0';
                else if (quote == u'\0')
                    quote = c;
                ++tail;
            } else {
                break;
            }
        }
        endOfText = tail >= size;
        // Blanks after a piece's text are kept, and empty pieces, such as the one between two
        // adjacent separators, are dropped.
        if (tail > head)
            pieces << AText.mid(head, tail - head);
        // Steps over the character that ended the piece: a separator, CR or LF.
        ++tail;
    }

    if (ASorted) {
        // A sorted list ignores letter case, in order and in what counts as a repeat.
        pieces.sort(Qt::CaseInsensitive);
        QStringList unique;
        for (const QString& piece : pieces)
            if (unique.isEmpty() || unique.last().compare(piece, Qt::CaseInsensitive) != 0)
                unique << piece;
        pieces = unique;
    }
    return pieces;
}

QString ReplaceAll(const QString& AText, const QString& AOldPattern, const QString& ANewPattern)
{
    if (AOldPattern.isEmpty())
        return AText;
    QString result;
    qsizetype from = 0;
    // Only the original text is searched, starting just after the previous match, so
    // ReplaceAll("aaa", "aa", "a") gives "aa".
    for (qsizetype at = AText.indexOf(AOldPattern, from); at >= 0;
         at = AText.indexOf(AOldPattern, from)) {
        result += QStringView(AText).mid(from, at - from);
        result += ANewPattern;
        from = at + AOldPattern.size();
    }
    result += QStringView(AText).mid(from);
    return result;
}

QString CopyBetween(const QString& AText, int AStartIndex, int AEndIndex)
{
    if (AStartIndex >= AEndIndex)
        return QString();
    // A start below 1 counts as 1; ("abcdef", 2, 4) gives "bcd".
    const int start = qMax(AStartIndex, 1);
    return AText.mid(start - 1, AEndIndex - start + 1);
}

int IndexOfText(const QString& AText, const QStringList& AList)
{
    for (int i = 0; i < AList.size(); ++i)
        if (IsSameText(AText, AList[i], true))
            return i;
    return -1;
}

bool TextToBoolean(const QString& AText)
{
    // True for "1", "True" or "T" after trimming, ignoring case; any other text gives false.
    return Trim(AText) == QLatin1String("1") || IsSameText(AText, QStringLiteral("True")) ||
           IsSameText(AText, QStringLiteral("T"));
}

TFieldType VariantTypeToFieldType(const QVariant& AValue)
{
    // An invalid variant is treated as text.
    if (!AValue.isValid())
        return ftString;
    const int type = AValue.metaType().id();
    switch (type) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        return ftInteger;
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ftDateTime;
    default:
        break;
    }
    if (type == qMetaTypeId<TDateTime>() || type == qMetaTypeId<TDate>() ||
        type == qMetaTypeId<TTime>())
        return ftDateTime;
    return ftString;
}

bool IsEmpty(const QString& AValue)
{
    return Trim(AValue).isEmpty();
}

bool IsEmpty(int AValue)
{
    return AValue == EmptyInteger();
}

bool IsEmpty(bool AValue)
{
    return AValue == EmptyBoolean();
}

bool IsEmpty(double AValue)
{
    return AValue == EmptyDouble();
}

bool IsEmpty(TDateTime AValue)
{
    const double v = AValue.Value;
    return v == 0.0 || v == -700000.0 || v == 1.0 || v == 2.0;
}

bool IsEmpty(const QByteArray* AStream)
{
    return AStream != nullptr && AStream->size() <= 0;
}

bool IsNotEmpty(const QString& AValue)
{
    return !IsEmpty(AValue);
}

QString NewGuidString(bool ACompact)
{
    const QUuid id = QUuid::createUuid();
    // The compact form is 32 hex digits with no braces or hyphens; the other form keeps both; each
    // is lower-case.
    return (ACompact ? id.toString(QUuid::Id128) : id.toString(QUuid::WithBraces)).toLower();
}

QString RandomLetterOrDigit(bool ADigitsOnly)
{
    // The filler characters need no quality: the shared generator serves them.
    auto* random = QRandomGenerator::global();
    const auto digit = [&] { return QChar(u'0' + random->bounded(10)); };
    if (ADigitsOnly)
        return QString(digit());
    // One of three classes is chosen first, so a digit comes up a third of the time, which makes
    // any single digit likelier than any single letter.
    switch (random->bounded(3)) {
    case 0:
        return QString(QChar(u'A' + random->bounded(26)));
    case 1:
        return QString(QChar(u'a' + random->bounded(26)));
    default:
        return QString(digit());
    }
}

namespace {

// The integer part of AValue, saturated at the ends of the 64-bit range;
// converting a double outside it would be undefined.
qint64 SaturatedIntegerPart(double AValue)
{
    // 2^63 is exactly representable as a double, so these bounds are exact, and the values between
    // them convert without overflow, truncating towards zero.
    constexpr double TwoToThe63 = 9223372036854775808.0;
    if (AValue >= TwoToThe63)
        return std::numeric_limits<qint64>::max();
    if (AValue < -TwoToThe63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(AValue);
}

} // namespace

double TruncateDecimals(double AValue, int ADecimals)
{
    // 10^9 is the greatest power of ten that the 32-bit factor holds.
    const auto factor =
        static_cast<qint32>(std::pow(10.0f, static_cast<float>(std::min(ADecimals, 9))));
    if (factor == 0 || std::isnan(AValue))
        return 0.0;
    double product = AValue * factor;
    const double nearest = std::round(product);
    // Snaps products within a few ulps of an integer: for 0.29 with 2 decimals the product
    // 28.999999999999996 becomes 29, so 0.29 stays 0.29, while 1.239 gives 123.9, which is cut to
    // 123 for 1.23.
    if (std::abs(product - nearest) <= 16 * DBL_EPSILON * std::abs(nearest))
        product = nearest;
    // An infinity fails the snap test because inf - inf is NaN, and it saturates here.
    return static_cast<double>(SaturatedIntegerPart(product)) / factor;
}

QString SecondsToTimeString(qint64 ASeconds)
{
    // Unsigned, so that the smallest value has a magnitude too.
    const quint64 span = ASeconds < 0 ? 0 - quint64(ASeconds) : quint64(ASeconds);
    // Each part at least two digits wide. Lists show one of these per row, so
    // the text is printed in one go rather than through Format.
    char text[48];
    const int length =
        std::snprintf(text, sizeof text, "%s%.2llu:%.2llu:%.2llu", ASeconds < 0 ? "-" : "",
                      span / 3600ULL, span / 60 % 60ULL, span % 60ULL);
    return QString::fromLatin1(text, length);
}
