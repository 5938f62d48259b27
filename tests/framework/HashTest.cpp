/*
 * Checks UTF-8 Base64 coding and the scrambled form that puts a random letter or digit before each
 * Base64 character. Encoding cases are decoded back to the same text, while decoding cases cover
 * skipped characters, dropped leftovers and the exception type and message prefix of each family.
 */
#include "framework/Nx.Hash.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct TBase64Case
{
    QString Text;
    QString Base64;
};

// ASCII only, unlike QChar::isLetterOrNumber, which also accepts accented letters.
bool IsLetterOrDigit(QChar AChar)
{
    const char16_t c = AChar.unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// Takes indexes 1, 3, 5 and so on: the Base64 character that follows each random one.
QString EvenPositions(const QString& AText)
{
    QString result;
    for (qsizetype i = 1; i < AText.size(); i += 2)
        result.append(AText[i]);
    return result;
}

} // namespace

TEST(HashBase64Test, EncodesUtf8WithLineBreakAfterEveryFullLine)
{
    // Fifty-seven input bytes make one full 76-character line. A CR LF follows every full line,
    // the last one included, while a shorter tail gets none.
    const QString line76 = QString("YWFh").repeated(19);
    const std::vector<TBase64Case> cases = {
        {"", ""},
        {"abc", "YWJj"},
        {"ab", "YWI="},
        {"a", "YQ=="},
        {QString::fromUtf8("ação"), "YcOnw6Nv"},
        {QString(57, 'a'), line76 + "\r\n"},
        {QString(58, 'a'), line76 + "\r\nYQ=="},
        {QString(114, 'a'), line76 + "\r\n" + line76 + "\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(THashBase64::Encode(c.Text), c.Base64) << c.Text.toStdString();
        EXPECT_EQ(THashBase64::Decode(c.Base64), c.Text) << c.Base64.toStdString();
    }
}

TEST(HashBase64Test, DecodingSkipsEverythingOutsideTheAlphabet)
{
    // Characters outside the alphabet, padding included, are dropped, and a lone leftover
    // character gives no byte.
    const std::vector<TBase64Case> cases = {
        {"abc", "YW Jj\r\n"},
        {"abc", "YWJj="},
        {"a", "YQ"},
        {"a", QString::fromUtf8("YéQ")},
        {"", "="},
        {"", "Y"},
        {"abcd", "YWJj\r\nZA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(THashBase64::Decode(c.Base64), c.Text) << c.Base64.toStdString();
}

TEST(HashBase64Test, InvalidUtf8FailsWithTheFamilysMessage)
{
    for (const QString& base64 : {QString("/w=="), QString("w6")}) { // 0xFF; 0xC3 cut off
        try {
            THashBase64::Decode(base64);
            FAIL() << "no exception for " << base64.toStdString();
        } catch (const EHashBase64DecodeException& e) {
            EXPECT_TRUE(e.Message().startsWith("Error decoding base64 string: ")) << e.what();
        }
    }
}

TEST(HashRandomTest, BlankTextsGiveEmptyText)
{
    for (const QString& blank : {QString(), QString("   "), QString("\t\r\n ")}) {
        EXPECT_EQ(THashRandom::Encode(blank), "");
        EXPECT_EQ(THashRandom::Decode(blank), "");
    }
}

TEST(HashRandomTest, PutsALetterOrDigitBeforeEveryBase64Character)
{
    const QString scrambled = THashRandom::Encode("abc");
    // Four Base64 characters, each preceded by one random character.
    ASSERT_EQ(scrambled.size(), 8);
    EXPECT_EQ(EvenPositions(scrambled), "YWJj");
    for (qsizetype i = 0; i < scrambled.size(); i += 2)
        EXPECT_TRUE(IsLetterOrDigit(scrambled[i])) << scrambled.toStdString();

    // Not trimmed: the leading blank is part of what is scrambled.
    EXPECT_EQ(EvenPositions(THashRandom::Encode(" a")), "IGE=");
}

TEST(HashRandomTest, RoundTripsEveryNonBlankText)
{
    const QString longText = QString::fromUtf8("senha com acentuação ").repeated(5);
    ASSERT_GT(longText.toUtf8().size(), 57); // its Base64 text holds CR LF
    for (const QString& text :
         {QString("abc"), QString(" a "), QString::fromUtf8("São Paulo"), longText}) {
        const QString scrambled = THashRandom::Encode(text);
        // The length is twice the Base64 length, because the CR and LF of each line break get a
        // random character too.
        EXPECT_EQ(scrambled.size(), THashBase64::Encode(text).size() * 2);
        EXPECT_EQ(THashRandom::Decode(scrambled), text);
    }
}

TEST(HashRandomTest, DecodingIgnoresALastCharacterAtAnOddPosition)
{
    // The pairs xY zW kJ qj give YWJj, and the trailing Q has no partner, so it is dropped.
    EXPECT_EQ(THashRandom::Decode("xYzWkJqjQ"), "abc");
}

TEST(HashRandomTest, InvalidUtf8FailsWithTheRandomFamilysMessage)
{
    try {
        // Dropping every other character leaves /w==, so decoding fails on the same byte as the
        // Base64 test, but with the random family's exception.
        THashRandom::Decode("x/xwx=x=");
        FAIL() << "no exception";
    } catch (const EHashRandomDecodeException& e) {
        EXPECT_TRUE(e.Message().startsWith("Error decoding random string: ")) << e.what();
    }
}
