/*
 * Checks the text, number, time and formatting helpers with tables of inputs and expected results.
 * Each table row runs one assertion that names its input. The Format tests compare printf-style
 * format strings with their filled texts, including widths, precisions and integers at both ends
 * of the 64-bit range.
 */
#include "framework/Nx.Format.h"
#include "framework/Nx.Functions.h"

#include "tests/support/TestSupport.h"
#include <QByteArray>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <limits>

TEST(Functions, IsSameText)
{
    // Leading and trailing blanks and control characters are trimmed before a comparison that
    // ignores case, also outside ASCII. A tab, CR, LF, x and a 0x01 byte equal X, an inner blank
    // still counts, and an empty text equals a blank one.
    struct TCase
    {
        const char* A;
        const char* B;
        bool Same;
    } cases[] = {
        {" Foo ", "FOO", true},     {"Fo o", "Foo", false}, {"ação", "AÇÃO", true},
        {"\t\r\nx\x01", "X", true}, {"", "  ", true},       {"a", "b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSameText(QString::fromUtf8(c.A), QString::fromUtf8(c.B)), c.Same)
            << c.A << " / " << c.B;
}

TEST(Functions, SplitText)
{
    // Empty pieces are dropped, so "a=1&&b=2" gives two. Leading blanks go but trailing ones stay,
    // so "  x " becomes "x ". Line breaks split like the separator, a separator inside double
    // quotes does not, and sorting also removes duplicates without regard to case.
    struct TCase
    {
        QString Text;
        bool Sorted;
        QStringList Pieces;
    } cases[] = {
        {"a=1&&b=2", false, {"a=1", "b=2"}},
        {"b&a&b", true, {"a", "b"}},
        {"b&B&a", true, {"a", "b"}},
        {"  x & y", false, {"x ", "y"}},
        {"a\r\nb", false, {"a", "b"}},
        {"k=\"1&2\"&z", false, {"k=\"1&2\"", "z"}},
        {"", false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitText(u'&', c.Text, c.Sorted), c.Pieces) << c.Text.toStdString();
}

TEST(Functions, ReplaceAllAndCopyBetween)
{
    // Replaced text is not searched again, so three a's become six; an empty pattern leaves the
    // text unchanged.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("a\\0b\\0", "\\0", ""), "ab");
    // The bounds 2 and 4 give b through d, equal bounds give nothing, and an end past the text
    // stops at its last character.
    EXPECT_EQ(CopyBetween("abcdef", 2, 4), "bcd");
    EXPECT_EQ(CopyBetween("abcdef", 3, 3), "");
    EXPECT_EQ(CopyBetween("abcdef", 5, 40), "ef");
}

TEST(Functions, IndexOfTextAndTextToBoolean)
{
    // The search text is trimmed and compared without case, and the first match wins: " b" finds
    // "B" at index 1 before "b" at 2.
    EXPECT_EQ(IndexOfText(" b", {"a", "B", "b"}), 1);
    EXPECT_EQ(IndexOfText("z", {"a"}), -1);
    // 1, true and t count, trimmed and in any case; other words, other numbers and partial words
    // are false.
    for (const char* text : {"1", "true", " t ", "TRUE", "T"})
        EXPECT_TRUE(TextToBoolean(text)) << text;
    for (const char* text : {"yes", "0", "", "11", "tr"})
        EXPECT_FALSE(TextToBoolean(text)) << text;
}

TEST(Functions, VariantTypeToFieldType)
{
    // 8- and 16-bit types, int, qint64 and float map to ftInteger, and double maps to ftFloat.
    // Null values and the unmatched types signed char, uint and quint64 fall back to ftString.
    struct TCase
    {
        QVariant Value;
        TFieldType Type;
    } cases[] = {
        {QVariant(), ftString},
        {QVariant::fromValue(nullptr), ftString},
        {QVariant("x"), ftString},
        {QVariant::fromValue<short>(1), ftInteger},
        {QVariant(1), ftInteger},
        {QVariant(1.5f), ftInteger},
        {QVariant::fromValue<uchar>(1), ftInteger},
        {QVariant::fromValue<ushort>(1), ftInteger},
        {QVariant::fromValue<qint64>(1), ftInteger},
        {QVariant(1.5), ftFloat},
        {QVariant::fromValue(TDateTime(1.5)), ftDateTime},
        {QVariant(true), ftBoolean},
        {QVariant::fromValue<signed char>(1), ftString},
        {QVariant::fromValue<uint>(1), ftString},
        {QVariant::fromValue<quint64>(1), ftString},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VariantTypeToFieldType(c.Value), c.Type) << c.Value.typeName();
}

TEST(Functions, IsEmpty)
{
    EXPECT_TRUE(IsEmpty(QString(" \t")));
    EXPECT_FALSE(IsNotEmpty(QString(" ")));
    // Zero, false and 0.0 are empty; the dates 0, 1, 2 and -700000 are empty as well, while 3 is
    // not.
    EXPECT_TRUE(IsEmpty(0));
    EXPECT_TRUE(IsEmpty(false));
    EXPECT_TRUE(IsEmpty(0.0));
    for (double v : {0.0, -700000.0, 1.0, 2.0})
        EXPECT_TRUE(IsEmpty(TDateTime(v))) << v;
    EXPECT_FALSE(IsEmpty(TDateTime(3.0)));
    const QByteArray empty;
    const QByteArray full("x");
    EXPECT_FALSE(IsEmpty(static_cast<const QByteArray*>(nullptr)));
    EXPECT_TRUE(IsEmpty(&empty));
    EXPECT_FALSE(IsEmpty(&full));
}

TEST(Functions, GuidAndRandomCharacters)
{
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(NewGuidString(true)).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\{[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\\}$")
                    .match(NewGuidString(false))
                    .hasMatch());
    // Two hundred draws make a wrong character class likely to show: the digit mode must give one
    // digit, the other mode an ASCII letter or digit.
    for (int i = 0; i < 200; ++i) {
        const QString digit = RandomLetterOrDigit(true);
        ASSERT_EQ(digit.size(), 1);
        ASSERT_TRUE(digit[0].isDigit()) << digit.toStdString();
        const QString any = RandomLetterOrDigit(false);
        ASSERT_TRUE(any[0].isLetterOrNumber() && any[0].unicode() < 128);
    }
}

TEST(Functions, TruncateDecimals)
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    // Hundredths past the 64-bit range stop at its ends.
    constexpr double Greatest = static_cast<double>(std::numeric_limits<qint64>::max()) / 100;
    // Out-of-range inputs, infinities included, give these clamped ends, while NaN of either sign
    // and the smallest subnormal give zero.
    constexpr double Least = static_cast<double>(std::numeric_limits<qint64>::min()) / 100;
    struct TCase
    {
        double Value;
        double Expected;
    } cases[] = {
        {12.349, 12.34},
        {-12.349, -12.34},
        {0.29, 0.29},
        {100 * 0.29 / 100, 0.29},
        {1.13, 1.13},
        {4.35, 4.35},
        {-0.29, -0.29},
        {0.0, 0.0},
        {12.0, 12.0},
        {0.019999, 0.01},
        {92233720368547758.07, Greatest},
        {-92233720368547758.08, Least},
        {1e300, Greatest},
        {-1e300, Least},
        {std::numeric_limits<double>::max(), Greatest},
        {Infinity, Greatest},
        {-Infinity, Least},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {-std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::denorm_min(), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TruncateDecimals(c.Value, 2), c.Expected) << c.Value;
    // Zero decimals keep only the whole part.
    EXPECT_DOUBLE_EQ(TruncateDecimals(1.999, 0), 1.0);
    // The factor holds nine decimals at most.
    EXPECT_DOUBLE_EQ(TruncateDecimals(1.0123456789123, 9), 1.012345678);
    EXPECT_DOUBLE_EQ(TruncateDecimals(1.0123456789123, 12), 1.012345678);
    EXPECT_DOUBLE_EQ(TruncateDecimals(1.0123456789123, std::numeric_limits<int>::max()),
                     1.012345678);
}

TEST(Functions, SecondsToTimeString)
{
    // Hours do not wrap at 24 and grow past two digits, and negative values get a leading minus.
    // The qint64 maximum is 2562047788015215 hours plus 1807 seconds, hence 30:07; the minimum,
    // whose magnitude qint64 cannot hold, is one second further and gives 30:08.
    struct TCase
    {
        qint64 Seconds;
        const char* Text;
    } cases[] = {
        {0, "00:00:00"},
        {3661, "01:01:01"},
        {90000, "25:00:00"},
        {360000, "100:00:00"},
        {-59, "-00:00:59"},
        {86399, "23:59:59"},
        {86400, "24:00:00"},
        {2147483647, "596523:14:07"},
        {3600000000LL, "1000000:00:00"},
        {std::numeric_limits<qint64>::max(), "2562047788015215:30:07"},
        {std::numeric_limits<qint64>::min(), "-2562047788015215:30:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecondsToTimeString(c.Seconds), c.Text) << c.Seconds;
}

TEST(Format, FillsTheSystemsFormatTexts)
{
    // Arguments fill the directives in order, and %s takes a QString.
    EXPECT_EQ(Format("Rest client error: %s", QString("no port specified.")),
              "Rest client error: no port specified.");
    // A precision on %d pads with zeros to four digits; the minus of -3 follows the literal dash.
    EXPECT_EQ(Format("%.4d-%d", 7, -3), "0007--3");
    EXPECT_EQ(Format("%.2f%%", 1.5), "1.50%");
    // A directive left without an argument is filled with nothing.
    EXPECT_EQ(Format("%s %s", QString("only")), "only ");
    // %p gives sixteen upper-case hex digits, zero-padded.
    EXPECT_EQ(Format("%p", quintptr(0xABC)), "0000000000000ABC");
    // %x is lower case, a width right-aligns and a minus flag left-aligns.
    EXPECT_EQ(Format("%x|%5s|%-3d|", 255, QString("ab"), 7), "ff|   ab|7  |");
    // With no arguments the text comes back as it is, percent sign included.
    EXPECT_EQ(Format("100% sure"), "100% sure");
}

TEST(Format, ExtremeIntegersAndWidthsStayWithinBounds)
{
    EXPECT_EQ(Format("%d", std::numeric_limits<qint64>::min()), "-9223372036854775808");
    // The precision counts digits only: the 19 digits are padded to 20, then the sign goes in
    // front.
    EXPECT_EQ(Format("%.20d", std::numeric_limits<qint64>::min()), "-09223372036854775808");
    EXPECT_EQ(Format("%d", std::numeric_limits<qint64>::max()), "9223372036854775807");
    // The width is held to 1000 characters: "x" padded to 1000 plus the bar gives 1001.
    EXPECT_EQ(Format("%999999999s|", QString("x")).size(), 1001);
    // An oversized precision neither fails nor cuts the text.
    EXPECT_EQ(Format("%.99999999999999s", QString("abc")), "abc");
    EXPECT_EQ(Format("%-1000d|", 7), "7" + QString(999, u' ') + "|");
}
