/*
 * Implements a small printf-style formatter. Each '%' starts a spec that is parsed into a TSpec
 * holding the '-' flag, width, '.precision' and type letter. Render turns the next argument into
 * text according to the type, and Pad widens that text to the width. Arguments are used in order
 * through the index next, one for each recognised specifier.
 */
#include "Nx.Format.h"

namespace {

// Widths and precisions past this are taken as this: the texts are the
// program's own, and no message needs more, while "%999999999s" would ask for
// gigabytes.
constexpr int MaxWidth = 1000;

struct TSpec
{
    bool LeftAlign = false;
    // -1 means that no width or precision was written.
    int Width = -1;
    int Precision = -1;
    QChar Type;
};

QString Pad(const QString& AText, const TSpec& ASpec)
{
    if (ASpec.Width <= AText.size())
        return AText;
    // "%-5d" with 42 gives "42   " and "%5d" gives "   42"; text longer than the width is never
    // cut.
    return ASpec.LeftAlign ? AText.leftJustified(ASpec.Width) : AText.rightJustified(ASpec.Width);
}

QString Integer(qlonglong AValue, int APrecision)
{
    // Unsigned, so that the smallest value has a magnitude too.
    QString digits = QString::number(AValue < 0 ? 0 - qulonglong(AValue) : qulonglong(AValue));
    if (APrecision > digits.size())
        digits = digits.rightJustified(APrecision, u'0');
    return AValue < 0 ? u'-' + digits : digits;
}

QString Render(const TSpec& ASpec, const QVariant& AValue)
{
    switch (ASpec.Type.unicode()) {
    case 's': {
        QString text = AValue.toString();
        return ASpec.Precision >= 0 ? text.left(ASpec.Precision) : text;
    }
    case 'd':
    case 'u':
        return Integer(AValue.toLongLong(), ASpec.Precision);
    case 'x':
    case 'X': {
        QString digits = QString::number(AValue.toULongLong(), 16);
        if (ASpec.Precision > digits.size())
            digits = digits.rightJustified(ASpec.Precision, u'0');
        return ASpec.Type == u'X' ? digits.toUpper() : digits;
    }
    case 'f':
    case 'n':
        // Without a precision, 'f' and 'n' show two decimals, and 'e' and 'g' show fifteen.
        return QString::number(AValue.toDouble(), 'f', ASpec.Precision < 0 ? 2 : ASpec.Precision);
    case 'e':
        return QString::number(AValue.toDouble(), 'e', ASpec.Precision < 0 ? 15 : ASpec.Precision);
    case 'g':
        return QString::number(AValue.toDouble(), 'g', ASpec.Precision < 0 ? 15 : ASpec.Precision);
    case 'p':
        // The result is always 16 upper-case hex digits, padded with zeros.
        return QString::number(AValue.toULongLong(), 16).toUpper().rightJustified(16, u'0');
    default:
        return {};
    }
}

} // namespace

QString FormatList(const QString& AFormat, const QVariantList& AArgs)
{
    QString result;
    result.reserve(AFormat.size() + 16 * AArgs.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < AFormat.size(); ++i) {
        const QChar c = AFormat[i];
        // A '%' that is the last character is copied as it stands.
        if (c != u'%' || i + 1 >= AFormat.size()) {
            result += c;
            continue;
        }
        if (AFormat[i + 1] == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        TSpec spec;
        qsizetype j = i + 1;
        if (AFormat[j] == u'-') {
            spec.LeftAlign = true;
            ++j;
        }
        auto readNumber = [&](int& AOut) {
            if (j >= AFormat.size() || !AFormat[j].isDigit())
                return;
            AOut = 0;
            for (; j < AFormat.size() && AFormat[j].isDigit(); ++j)
                AOut = qMin(AOut * 10 + AFormat[j].digitValue(), MaxWidth);
        };
        readNumber(spec.Width);
        if (j < AFormat.size() && AFormat[j] == u'.') {
            ++j;
            // A '.' with no digits after it means precision 0, so "%.s" prints nothing.
            spec.Precision = 0;
            readNumber(spec.Precision);
        }
        if (j >= AFormat.size() || !QStringLiteral("sduxXfnegp").contains(AFormat[j])) {
            // Only the '%' is copied and i advances by one, so the characters after it are copied
            // by the following iterations.
            result += c; // not a specifier: keep the text as written
            continue;
        }
        spec.Type = AFormat[j];
        // Past the last argument an invalid QVariant is rendered, which gives empty text for 's'
        // and zero for the numeric types.
        const QVariant value = next < AArgs.size() ? AArgs[next] : QVariant();
        ++next;
        result += Pad(Render(spec, value), spec);
        i = j;
    }
    return result;
}
