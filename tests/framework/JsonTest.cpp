/*
 * Checks TJsonUtils' conversion of DTOs to and from JSON text, files, parsed Qt values and UTF-8
 * bytes, using a sample DTO with one property of each supported kind. FillSample sets exactly the
 * values SampleText holds, so writing a filled sample must give that compact text and reading the
 * text must give those values back. Further tests cover escaping, date and time forms and their
 * year range, null and empty values, streams, passwords, error messages, agreement with Qt's own
 * parser, list loading, file encoding and file errors, and conversions run on several threads at
 * once.
 */
#include "JsonTestObjects.h"
#include "framework/Nx.FileErrors.h"
#include "framework/Nx.Hash.h"
#include "framework/Nx.Json.h"
#include "framework/Nx.Types.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace {

// The expected compact form of FillSample's values, in property order. Non-ASCII characters and
// the slash in Note appear escaped, Picture holds FillSample's three bytes in Base64, and the
// unset Password is written empty.
const QString SampleText = QString::fromLatin1(
    R"({"Id":7,"Name":"Ana","Ratio":1.5,"Active":true,"Color":"Blue",)"
    R"("When":"2024-03-01T14:05:09.120Z","Day":"2024-03-01","Hour":"14:05:09","Picture":"AQID",)"
    R"("Password":"","Codes":[1,2],"Messages":{"E1":"Falhou"},)"
    R"("Address":{"City":"S\u00E3o Paulo","Number":10,"District":"Centro"},)"
    R"("Lines":[{"Qty":2,"Note":"a\/b"},{"Qty":3,"Note":""}]})");

void FillSample(TJsonSampleDto& ASample)
{
    ASample.Id = 7;
    ASample.Name = "Ana";
    ASample.Ratio = 1.5;
    ASample.Active = true;
    ASample.Color = TJsonSampleDto::TJsonColorEnum::Blue;
    ASample.When = TDateTime::EncodeDateTime(2024, 3, 1, 14, 5, 9, 120);
    // Day is built from the date alone, so it holds the midnight value of 1 March 2024.
    ASample.Day = TDate(TDateTime::EncodeDateTime(2024, 3, 1).Value);
    // Times are fractions of a day: 14:05:09 is 50709 seconds, so Hour holds 50709 / 86400.
    ASample.Hour = TTime((14 * 3600 + 5 * 60 + 9) / 86400.0);
    ASample.Picture = QByteArray("\x01\x02\x03");
    ASample.Codes = {1, 2};
    ASample.Messages = {{"E1", "Falhou"}};
    ASample.Address()->City = QString::fromUtf8("São Paulo");
    ASample.Address()->Number = 10;
    ASample.Address()->District = "Centro";
    // AddNew returns the new item, so each line is filled as it is added; ItemAt(0) reaches back
    // to give the first line its note.
    ASample.Lines()->AddNew()->Qty = 2;
    ASample.Lines()->ItemAt(0)->Note = "a/b";
    ASample.Lines()->AddNew()->Qty = 3;
}

// Runs AWork and returns the Message of the E it raises. Any other exception passes through, and
// no exception yields a marker text that no expected message equals.
template <typename E, typename TWork> QString MessageOf(TWork&& AWork)
{
    try {
        AWork();
    } catch (const E& e) {
        return e.Message();
    }
    return "<no exception>";
}

// True when no character's code is above 127.
bool IsAscii(const QString& AText)
{
    for (const QChar c : AText)
        if (c.unicode() > 127)
            return false;
    return true;
}

} // namespace

TEST(JsonTest, WritesEveryValueFormCompactInPropertyOrder)
{
    TJsonSampleDto sample;
    FillSample(sample);
    // Any change in property order, spacing or escaping makes this comparison fail.
    EXPECT_EQ(TJsonUtils::SaveObjectToString(&sample), SampleText);
}

TEST(JsonTest, ReadsEveryValueForm)
{
    TJsonSampleDto sample;
    TJsonUtils::LoadObjectFromString(&sample, SampleText);
    TJsonSampleDto expected;
    FillSample(expected);

    EXPECT_EQ(sample.Id, 7);
    EXPECT_EQ(sample.Name, "Ana");
    EXPECT_EQ(sample.Ratio, 1.5);
    EXPECT_TRUE(sample.Active);
    EXPECT_EQ(sample.Color, TJsonSampleDto::TJsonColorEnum::Blue);
    // Date and time members are fractions of days, so they are compared as doubles against
    // FillSample's own encoded values.
    EXPECT_DOUBLE_EQ(sample.When.Value, expected.When.Value);
    EXPECT_DOUBLE_EQ(sample.Day.Value, expected.Day.Value);
    EXPECT_DOUBLE_EQ(sample.Hour.Value, expected.Hour.Value);
    EXPECT_EQ(sample.Picture, QByteArray("\x01\x02\x03"));
    EXPECT_EQ(sample.Codes, QList<int>({1, 2}));
    EXPECT_EQ(sample.Messages, expected.Messages);
    EXPECT_EQ(sample.Address()->City, QString::fromUtf8("São Paulo"));
    EXPECT_EQ(sample.Address()->District, "Centro");
    ASSERT_EQ(sample.Lines()->Count(), 2);
    EXPECT_EQ(sample.Lines()->ItemAt(0)->Note, "a/b");
    EXPECT_EQ(sample.Lines()->ItemAt(1)->Qty, 3);

    // Writing what was read gives the same text; so does the laid-out form.
    EXPECT_EQ(TJsonUtils::SaveObjectToString(&sample), SampleText);
    // The laid-out form must contain line breaks yet read back to the same values.
    const QString pretty = TJsonUtils::SaveObjectToString(&sample, true);
    EXPECT_TRUE(pretty.contains('\n'));
    TJsonSampleDto again;
    TJsonUtils::LoadObjectFromString(&again, pretty);
    EXPECT_EQ(TJsonUtils::SaveObjectToString(&again), SampleText);
}

TEST(JsonTest, ReadingAListReplacesItsItems)
{
    TJsonSampleDto sample;
    FillSample(sample);
    // The two filled lines are replaced by the single line in the text, not merged with it or
    // appended to.
    TJsonUtils::LoadObjectFromString(&sample, R"({"Lines":[{"Qty":9}]})");
    ASSERT_EQ(sample.Lines()->Count(), 1);
    EXPECT_EQ(sample.Lines()->ItemAt(0)->Qty, 9);
}

TEST(JsonTest, EscapesEverythingOutsidePrintableAscii)
{
    struct TCase
    {
        QString Value;
        QString Written;
    };
    const std::vector<TCase> cases = {
        {QString::fromUtf8("São Paulo"), R"("S\u00E3o Paulo")"},
        {"a/b", R"("a\/b")"},
        {R"(say "hi" \ )", R"("say \"hi\" \\ ")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {QString(QChar(1)) + QChar(0x1F) + QChar(0x7F), "\"\\u0001\\u001F\x7F\""},
        {QString::fromUtf8("ação ✓ 😀"), R"("a\u00E7\u00E3o \u2713 \uD83D\uDE00")"},
    };
    for (const auto& c : cases) {
        TJsonPersonDto person;
        person.Name = c.Value;
        const QString text = TJsonUtils::SaveObjectToString(&person);
        EXPECT_EQ(text, R"({"Id":0,"Name":)" + c.Written + "}");
        EXPECT_TRUE(IsAscii(text));
        TJsonPersonDto read;
        TJsonUtils::LoadObjectFromString(&read, text);
        EXPECT_EQ(read.Name, c.Value);
    }
}

TEST(JsonTest, WritesDateTimesAsHeldAndZeroAsEmpty)
{
    TJsonMomentDto moment;
    // A default moment writes all three members as empty strings, so a zero value travels as empty
    // text.
    EXPECT_EQ(TJsonUtils::SaveObjectToString(&moment), R"({"When":"","Day":"","Hour":""})");
    moment.When = TDateTime::EncodeDateTime(2024, 3, 1, 14, 5, 9, 120);
    moment.Day = TDate(TDateTime::EncodeDateTime(1999, 12, 31).Value);
    // Half a day is noon; When is written in UTC with milliseconds and a trailing Z.
    moment.Hour = TTime(0.5);
    EXPECT_EQ(TJsonUtils::SaveObjectToString(&moment),
              R"({"When":"2024-03-01T14:05:09.120Z","Day":"1999-12-31","Hour":"12:00:00"})");
}

TEST(JsonTest, ReadsDateTimesAsUtc)
{
    struct TCase
    {
        QString Text;
        double When;
        double Day;
        double Hour;
    };
    // Starting from 1.5 lets each check tell an untouched member from one the read set to zero.
    const double start = 1.5; // what every member holds before the read
    const auto at = [](int AHour, int AMinute, int ASecond, int AMSec) {
        return TDateTime::EncodeDateTime(2024, 3, 1, AHour, AMinute, ASecond, AMSec).Value;
    };
    const double march1 = TDateTime::EncodeDateTime(2024, 3, 1).Value;
    // Offsets are converted to UTC, so 14:05 at -03:00 is 17:05 and at +05:30 is 08:35. A text
    // without an offset is taken as UTC, seven fraction digits give 123 ms, and members missing
    // from the text keep start.
    const std::vector<TCase> cases = {
        {R"({"When":"2024-03-01T14:05:09.120-03:00"})", at(17, 5, 9, 120), start, start},
        {R"({"When":"2024-03-01T14:05:09.120+05:30"})", at(8, 35, 9, 120), start, start},
        {R"({"When":"2024-03-01T14:05:09.120Z"})", at(14, 5, 9, 120), start, start},
        {R"({"When":"2024-03-01T14:05:09"})", at(14, 5, 9, 0), start, start},
        {R"({"When":"2024-03-01T14:05:09.1234567Z"})", at(14, 5, 9, 123), start, start},
        {R"({"When":""})", 0, start, start},
        {R"({"Day":"2024-03-01","Hour":"14:05:09"})", start, march1, (14 * 3600 + 309) / 86400.0},
        {R"({"Day":"2024-3-1","Hour":"14:05"})", start, 0, 0}, // wrong length: 0, no error
        {R"({"Day":"","Hour":""})", start, 0, 0},
    };
    for (const auto& c : cases) {
        TJsonMomentDto moment;
        moment.When = TDateTime(start);
        moment.Day = TDate(start);
        moment.Hour = TTime(start);
        TJsonUtils::LoadObjectFromString(&moment, c.Text);
        EXPECT_DOUBLE_EQ(moment.When.Value, c.When) << c.Text.toStdString();
        EXPECT_DOUBLE_EQ(moment.Day.Value, c.Day) << c.Text.toStdString();
        EXPECT_DOUBLE_EQ(moment.Hour.Value, c.Hour) << c.Text.toStdString();
    }
}

TEST(JsonTest, MalformedDatesAndDatesPastTheFourDigitYearsAreRefused)
{
    // Each text must raise through a load. The offset cases have dates in range that only leave
    // the years 1 to 9999 once the offset is applied.
    const char* refused[] = {
        R"({"When":"abcd-01-01T00:00:00Z"})",      // not year -1
        R"({"When":"0000-01-01T00:00:00Z"})",      // there is no year 0
        R"({"When":"0001-01-01T00:00:00+01:00"})", // an offset into year 0
        R"({"When":"9999-12-31T23:30:00-01:00"})", // an offset into year 10000
        R"({"When":"2024-03-01T14:05:09+ab:00"})",
        R"({"Day":"abcd-01-01"})",
        R"({"Day":"2024x03x01"})",
        R"({"Hour":"14-05-09"})",
        R"({"Hour":"ab:05:09"})",
    };
    for (const char* text : refused) {
        TJsonMomentDto moment;
        EXPECT_THROW(TJsonUtils::LoadObjectFromString(&moment, text),
                     EJsonExceptionInvalidDeserialization)
            << text;
    }
    // Called directly, the converter raises EInvalidCast; through a load the same text arrives
    // wrapped as EJsonExceptionInvalidDeserialization.
    EXPECT_THROW(TJsonUtils::TextToDateTime("9999-12-31T23:30:00-01:00"), EInvalidCast);

    // The first and last instants that four digits hold read and write back as they were.
    for (const char* text : {"0001-01-01T00:00:00.000Z", "9999-12-31T23:59:59.999Z"})
        EXPECT_EQ(TJsonUtils::DateTimeToText(TJsonUtils::TextToDateTime(text)), text);
    // Subtracting the +01:00 offset gives 00:30 UTC on the same first day.
    EXPECT_EQ(TJsonUtils::DateTimeToText(TJsonUtils::TextToDateTime("0001-01-01T01:30:00+01:00")),
              "0001-01-01T00:30:00.000Z");

    // A value outside them is not written as a text nothing could read.
    for (const double value : {TDateTime::EncodeDateTime(1, 1, 1).Value - 1,
                               TDateTime::EncodeDateTime(9999, 12, 31).Value + 1,
                               std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        TJsonMomentDto moment;
        moment.When = TDateTime(value);
        EXPECT_THROW(TJsonUtils::SaveObjectToString(&moment), EJsonExceptionInvalidSerialization)
            << value;
        moment.When = TDateTime();
        moment.Day = TDate(value);
        EXPECT_THROW(TJsonUtils::SaveObjectToString(&moment), EJsonExceptionInvalidSerialization)
            << value;
    }
    TJsonMomentDto moment;
    moment.Hour = TTime(std::numeric_limits<double>::quiet_NaN());
    // A NaN time also refuses to be written.
    EXPECT_THROW(TJsonUtils::SaveObjectToString(&moment), EJsonExceptionInvalidSerialization);
}

TEST(JsonTest, AnInstantWithinHalfAMillisecondOfMidnightIsTheNextDay)
{
    // One millisecond as a fraction of a day.
    constexpr double MSec = 1.0 / 86400000.0;
    struct TCase
    {
        double Value;
        const char* Text;
    };
    // Writing rounds to the nearest millisecond. 0.4 ms short of day 1 rounds up to 31 Dec 1899,
    // while 0.6 ms short stays at 23:59:59.999 on 30 Dec. ToQDateTime must split each value into
    // the same parts.
    const TCase cases[] = {
        {1.0 - 0.4 * MSec, "1899-12-31T00:00:00.000Z"},
        {1.0 - 0.6 * MSec, "1899-12-30T23:59:59.999Z"},
        {-2.0 + 0.4 * MSec, "1899-12-30T00:00:00.000Z"}, // 29 Dec, 23:59:59.9996
        {TDateTime::EncodeDateTime(2024, 2, 29).Value - 0.3 * MSec, "2024-02-29T00:00:00.000Z"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TJsonUtils::DateTimeToText(TDateTime(c.Value)), c.Text) << c.Value;
        const QDateTime parts = TDateTime(c.Value).ToQDateTime(Qt::UTC);
        EXPECT_EQ(parts.toString("yyyy-MM-ddTHH:mm:ss.zzzZ"), c.Text);
    }
}

TEST(JsonTest, NullEmptyObjectsAndArraysLeavePropertiesUnchanged)
{
    // Each of null, [] and {} is given to properties of every kind. The sample must still save as
    // SampleText, so none of them clears or changes a value.
    for (const char* value : {"null", "[]", "{}"}) {
        TJsonSampleDto sample;
        FillSample(sample);
        const QString text =
            QString::fromLatin1(R"({"Name":%1,"When":%1,"Codes":%1,"Messages":%1,"Address":%1,)"
                                R"("Lines":%1,"Picture":%1,"Color":%1,"Id":%1})")
                .arg(value);
        TJsonUtils::LoadObjectFromString(&sample, text);
        EXPECT_EQ(TJsonUtils::SaveObjectToString(&sample), SampleText) << value;
    }
    // The empty string is a value.
    TJsonSampleDto sample;
    FillSample(sample);
    // An empty string, unlike null, clears Name, sets When to zero and empties Picture.
    TJsonUtils::LoadObjectFromString(&sample, R"({"Name":"","When":"","Picture":""})");
    EXPECT_EQ(sample.Name, "");
    EXPECT_EQ(sample.When.Value, 0);
    EXPECT_TRUE(sample.Picture.isEmpty());
}

TEST(JsonTest, CalculatedAndNilMembersDoNotTravel)
{
    TJsonSampleDto sample;
    sample.Name = "Ana";
    // FullName is calculated, Billing is nil and objectName belongs to QObject; none of them is
    // written.
    const QString text = TJsonUtils::SaveObjectToString(&sample);
    EXPECT_FALSE(text.contains("FullName"));
    EXPECT_FALSE(text.contains("Billing"));
    EXPECT_FALSE(text.contains("objectName"));

    // Carried in a text, they change nothing and fail nothing; a nil nested
    // object is not created.
    TJsonUtils::LoadObjectFromString(
        &sample, R"({"FullName":"X","Billing":{"City":"Y"},"objectName":"Z","Unknown":1})");
    // FullName still gives what it gave before the load, and Billing stays null rather than being
    // built from the text.
    EXPECT_EQ(sample.FullName(), "Ana #0");
    EXPECT_EQ(sample.Billing(), nullptr);
    EXPECT_EQ(sample.objectName(), "");
}

TEST(JsonTest, StreamsTravelAsBase64WithLineBreaks)
{
    TJsonSampleDto sample;
    // An empty stream is written as an empty string.
    EXPECT_TRUE(TJsonUtils::SaveObjectToString(&sample).contains(R"("Picture":"")"));

    // 58 bytes make 80 Base64 characters. The expected tail puts a CR LF after the first 76, which
    // leaves the last byte's "/w==" on its own line with each slash escaped as \/.
    sample.Picture = QByteArray(58, '\xFF');
    const QString text = TJsonUtils::SaveObjectToString(&sample);
    EXPECT_TRUE(text.contains(R"(\/\/\/\r\n\/w==")")) << text.toStdString();

    TJsonSampleDto read;
    // The old 100-byte value must be replaced outright, leaving no tail past the 58 bytes read.
    read.Picture = QByteArray(100, 'x'); // replaced, not overwritten in part
    TJsonUtils::LoadObjectFromString(&read, text);
    EXPECT_EQ(read.Picture, sample.Picture);
}

TEST(JsonTest, PasswordsTravelScrambled)
{
    TJsonSampleDto sample;
    sample.Password = TEncodedString("segredo");
    const QString text = TJsonUtils::SaveObjectToString(&sample);
    const QString written = text.section(R"("Password":")", 1).section('"', 0, 0);
    // The written text is twice the length of the password's Base64, yet does not contain that
    // Base64, so the plain Base64 form is not what is written.
    EXPECT_EQ(written.size(), THashBase64::Encode("segredo").size() * 2);
    EXPECT_FALSE(text.contains(THashBase64::Encode("segredo")));

    TJsonSampleDto read;
    TJsonUtils::LoadObjectFromString(&read, text);
    EXPECT_EQ(read.Password.Value, "segredo");

    // A number where the password text belongs fails with a message that names the class.
    EXPECT_EQ(MessageOf<EJsonExceptionInvalidDeserialization>(
                  [&] { TJsonUtils::LoadObjectFromString(&read, R"({"Password":5})"); }),
              R"(Error deserializing object "TJsonSampleDto": Invalid class typecast)");
}

TEST(JsonTest, ConversionErrorsNameTheClass)
{
    // Every deserialization failure must begin with this prefix naming the class.
    const QString prefix = R"(Error deserializing object "TJsonSampleDto": )";
    struct TCase
    {
        QString Text;
        QString Message; // empty: any message after the prefix
    };
    const std::vector<TCase> cases = {
        {"   ", prefix + "Empty Json string!"},
        {"{not json", ""},
        {"[1]", ""}, // an array where an object belongs
        {R"({"Id":"7"})", ""},
        {R"({"Id":7.5})", ""},
        {R"({"Color":"Purple"})", ""},
        {R"({"When":"yesterday"})", ""},
        {R"({"Day":"2024-13-01"})", ""},
        {R"({"Lines":{"Qty":1}})", ""},
    };
    for (const auto& c : cases) {
        TJsonSampleDto sample;
        const QString message = MessageOf<EJsonExceptionInvalidDeserialization>(
            [&] { TJsonUtils::LoadObjectFromString(&sample, c.Text); });
        if (c.Message.isEmpty())
            EXPECT_TRUE(message.startsWith(prefix) && message.size() > prefix.size())
                << c.Text.toStdString() << " -> " << message.toStdString();
        else
            EXPECT_EQ(message, c.Message);
    }

    // A null pointer still yields a message naming the class, which comes from the pointer's
    // static type.
    const TJsonSampleDto* nil = nullptr;
    EXPECT_EQ(
        MessageOf<EJsonExceptionInvalidSerialization>([&] { TJsonUtils::SaveObjectToString(nil); }),
        R"(Error serializing object "TJsonSampleDto": Unassigned object to serialize!)");
}

// What a load gave: the object written back, or the error.
template <typename TTarget, typename TLoad> QString Outcome(TLoad&& ALoad)
{
    TTarget target;
    try {
        ALoad(target);
    } catch (const Exception& e) {
        return "error: " + e.Message();
    }
    return TJsonUtils::SaveObjectToString(&target);
}

// AText reads as Qt's parser reads it: failing with that parser's error, then
// (AObjectOnly) wanting an object, else as the value it parses.
template <typename TTarget> void ExpectReadAsQtParses(const QString& AText, bool AObjectOnly)
{
    // The trace shows at most the first 80 characters of the text.
    SCOPED_TRACE(AText.left(80).toStdString());
    const QString read =
        Outcome<TTarget>([&](auto& ATarget) { TJsonUtils::LoadObjectFromString(&ATarget, AText); });
    QJsonParseError error;
    // Qt's parse of the same text, as UTF-8, decides what the reader must do.
    const QJsonDocument document = QJsonDocument::fromJson(AText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        // When Qt fails, the load must fail too, with Qt's own error text inside the message.
        EXPECT_TRUE(read.startsWith("error: ") && read.contains(error.errorString()))
            << read.toStdString();
        return;
    }
    if (AObjectOnly && !document.isObject()) {
        EXPECT_TRUE(read.endsWith("JSON object expected")) << read.toStdString();
        return;
    }
    // Otherwise the parsed array or object is loaded directly, and the text load must give the
    // very same outcome, errors included.
    const QJsonValue value =
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    EXPECT_EQ(read, Outcome<TTarget>(
                        [&](auto& ATarget) { TJsonUtils::LoadObjectFromValue(&ATarget, value); }));
}

// Texts are read by a reader of their own, which leaves to Qt's parser what
// it does not take: either way a text must read as Qt's parsed value reads.
TEST(JsonTest, TextsReadAsTheirValueParsedByQt)
{
    using TLines = TObjectList<TJsonLineDto>;
    // Arrays nested 300 and 1100 levels deep check that both paths treat deep nesting alike.
    const QString deep = QString(300, u'[') + QString(300, u']');
    const QString tooDeep = QString(1100, u'[') + QString(1100, u']');
    // The numbers cover signed zero, exponents, subnormals, underflow and overflow at the edges of
    // double, and integers beyond int and beyond a double's exact range.
    const QString objects[] = {
        SampleText,
        R"({"Zeta":[{"a":[1,{"b":null}],"c":"\u00e3"}],"Name":"x","Id":3,"Active":false})",
        " \r\n\t{\n\"Id\" : 1 ,\t\"Name\":\"a\" }\n",
        // A name given twice counts once, with its last value.
        R"({"Id":1,"Name":"a","Id":2})",
        R"({"Id":"x","Id":5})",
        R"({"Id":5,"Id":"x"})",
        R"({"Messages":{"E1":1,"E2":"b","E1":"a"}})",
        R"({"Messages":{"E1":"a","E1":1}})",
        // Names and texts with escapes, and text past ASCII.
        R"({"\u0049d":9,"N\u0061me":"q\"\\\/\b\f\n\r\t","Address":{"City":"\u0000"}})",
        R"({"Name":"Opera\u00e7\u00e3o \ud83d\ude00 \ud800 \udc00\ud800 \uFFFE"})",
        QString::fromUtf8("{\"Name\":\"São Paulo 😀 \xef\xbf\xbe\x7f\"}"),
        // Byte-order marks in names and texts, which Qt keeps or drops by where
        // they stand.
        QString::fromUtf8("{\"\xef\xbb\xbfName\":\"x\",\"Id\":1}"),
        QString::fromUtf8("{\"Name\":\"\xef\xbb\xbf\xef\xbb\xbfx\",\"Messages\":"
                          "{\"\xef\xbb\xbf\\u0045\":\"a\",\"\xef\xbb\xbf"
                          "E\":\"b\",\"E\":\"d\"}}"),
        QString::fromUtf8("{\"Name\":\"a\\n\xef\xbb\xbfx\",\"Messages\":{\"\\uFEFFE\":\"c\"}}"),
        // Forms Qt's parser tolerates besides strict JSON.
        R"({"Ratio":1.})",
        R"({"Name":"\x41"})",
        QString::fromUtf8("{\"Name\":\"a\tb\x01\"}"),
        QString(QChar(0xFEFF)) + R"({"Id":1})",
        // Numbers, exact or not.
        R"({"Ratio":-0.0,"Id":-0})",
        R"({"Ratio":2.5e-3,"Id":1E2,"Codes":[1,2.0,-3,1e0,10E-1]})",
        R"({"Ratio":1e-320})",
        R"({"Ratio":4.9e-324})",
        R"({"Ratio":2e-324})",
        R"({"Ratio":1e-400})",
        R"({"Ratio":0e-999})",
        R"({"Ratio":1.7976931348623157e308})",
        R"({"Ratio":1.7976931348623159e308})",
        R"({"Ratio":123456789012345678901234567890})",
        R"({"Ratio":0.1000000000000000055511151231257827})",
        R"({"Id":9007199254740993})",
        R"({"Id":2147483647,"Codes":[-2147483648]})",
        R"({"Id":2147483648})",
        R"({"Codes":[1,"x"]})",
        R"({"Name":null,"Codes":[],"Address":{},"Lines":[null,{}]})",
        // Not JSON, or not an object.
        R"({"Id":1,})",
        R"({"Id":01})",
        R"({"Id":1} x)",
        "[",
        R"({"Id":1)",
        R"({"Name":"abc)",
        R"({"Id":tru})",
        R"({"Id":-})",
        R"({"Id":.5})",
        R"({"Id":+1})",
        "{'Id':1}",
        R"({"Id":1}{})",
        "\"x\"",
        "5",
        "null",
        "[]",
        "[1]",
        "{\"Zeta\":" + deep + "}",
        "{\"Zeta\":" + tooDeep + "}",
    };
    // Every text is read into the sample DTO, which wants an object.
    for (const QString& text : objects)
        ExpectReadAsQtParses<TJsonSampleDto>(text, true);

    // Qt holds every 0 without a sign.
    TJsonSampleDto zero;
    TJsonUtils::LoadObjectFromString(&zero, R"({"Ratio":-0.0})");
    // The Ratio member, being a double, could keep a sign on zero; the check shows it does not.
    EXPECT_FALSE(std::signbit(zero.Ratio));

    // These texts are read into a list of lines with AObjectOnly false, so a top-level object is
    // handed to the list too, and its outcome must match that of its parsed value.
    const QString lists[] = {
        R"([{"Qty":1},{"Qty":2,"Note":"n","Qty":3}])",
        "[]",
        "{}",
        "[1]",
        "[null,{}]",
        R"([{"Qty":1.5}])",
        " [ ] ",
        "[{}",
        "[" + deep + "]",
    };
    for (const QString& text : lists)
        ExpectReadAsQtParses<TLines>(text, false);
}

// An answer's bytes read as their text would read: bytes that are no clean
// UTF-8 included.
TEST(JsonTest, AnswerBytesReadAsTheirText)
{
    const QByteArray answers[] = {
        R"({"Id":1,"Name":"S\u00e3o"})",
        "{\"Name\":\"S\xc3\xa3o\"}",
        "{\"Name\":\"a\xff\"}",         // not UTF-8
        "{\"Name\":\"a\xc0\xaf\"}",     // an overlong form
        "{\"Name\":\"a\xed\xa0\x80\"}", // a surrogate
        "\xef\xbb\xbf{\"Id\":2}",       // a byte-order mark
        "\xef\xbb\xbf\xef\xbb\xbf{\"Id\":2}",
        "\xef\xbb\xbf",
        "{\"Id\":1,\"Name\":\"x\"}\xff",
        "",
        " \t",
    };
    // Each answer is read straight from its bytes and also as the text fromUtf8 decodes from them;
    // the two outcomes must match, errors included.
    for (const QByteArray& bytes : answers) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_EQ(Outcome<TJsonSampleDto>(
                      [&](auto& ATarget) { TJsonUtils::LoadObjectFromUtf8(&ATarget, bytes); }),
                  Outcome<TJsonSampleDto>([&](auto& ATarget) {
                      TJsonUtils::LoadObjectFromString(&ATarget, QString::fromUtf8(bytes));
                  }));
        // The same comparison is made again with the answer wrapped in brackets and read as a list
        // of samples.
        const QByteArray list = '[' + bytes + ']';
        EXPECT_EQ(Outcome<TObjectList<TJsonSampleDto>>(
                      [&](auto& ATarget) { TJsonUtils::LoadObjectFromUtf8(&ATarget, list); }),
                  Outcome<TObjectList<TJsonSampleDto>>([&](auto& ATarget) {
                      TJsonUtils::LoadObjectFromString(&ATarget, QString::fromUtf8(list));
                  }));
    }
}

TEST(JsonTest, GenericLoadsCreateTheObjectOrNothing)
{
    // Blank or empty text creates no object and returns null instead of raising.
    EXPECT_EQ(TJsonUtils::LoadObjectFromString<TJsonSampleDto>("   "), nullptr);
    EXPECT_EQ(TJsonUtils::LoadObjectFromString(&TJsonAddressDto::staticMetaObject, ""), nullptr);

    const auto sample = TJsonUtils::LoadObjectFromString<TJsonSampleDto>(SampleText);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Address()->Number, 10);

    const auto address =
        TJsonUtils::LoadObjectFromString(&TJsonAddressDto::staticMetaObject, R"({"City":"Rio"})");
    // The metaobject form creates an instance of that class, as the cast proves.
    ASSERT_NE(qobject_cast<TJsonAddressDto*>(address.get()), nullptr);
    EXPECT_EQ(qobject_cast<TJsonAddressDto*>(address.get())->City, "Rio");

    const QString linesText = R"([{"Qty":1,"Note":"x"},{"Qty":2,"Note":"y"}])";
    const auto lines = TJsonUtils::LoadObjectFromString<TObjectList<TJsonLineDto>>(linesText);
    ASSERT_EQ(lines->Count(), 2);
    EXPECT_EQ((*lines)[1]->Note, "y");
    // A list loaded through the template saves back to the identical text.
    EXPECT_EQ(TJsonUtils::SaveObjectToString(lines.get()), linesText);

    // A value of the wrong type still raises in the generic form.
    EXPECT_THROW(TJsonUtils::LoadObjectFromString<TJsonSampleDto>(R"({"Id":"x"})"),
                 EJsonExceptionInvalidDeserialization);
}

TEST(JsonTest, AsObjectListNeedsAnArray)
{
    const QJsonArray addresses = {QJsonObject{{"City", "A"}}, QJsonObject{{"City", "B"}}};
    // Each array item becomes one item of the given class.
    const auto list = TJsonValueHelper::AsObjectList(addresses, &TJsonAddressDto::staticMetaObject);
    ASSERT_EQ(list->Count(), 2);
    ASSERT_NE(qobject_cast<TJsonAddressDto*>(list->ItemAt(1)), nullptr);
    EXPECT_EQ(qobject_cast<TJsonAddressDto*>(list->ItemAt(1))->City, "B");
    // The list knows its real item class: loading into it again makes addresses.
    EXPECT_EQ(list->ItemClass(), &TJsonAddressDto::staticMetaObject);
    TJsonUtils::LoadObjectFromString(list.get(), R"([{"City":"Recife"}])");
    EXPECT_EQ(qobject_cast<TJsonAddressDto*>(list->ItemAt(0))->City, "Recife");

    // An empty array gives an empty list, not an error.
    EXPECT_EQ(
        TJsonValueHelper::AsObjectList(QJsonArray(), &TJsonAddressDto::staticMetaObject)->Count(),
        0);
    // An object where an array belongs, and an undefined value, both raise EInvalidCast.
    for (const QJsonValue& value : {QJsonValue(QJsonObject{{"City", "A"}}), QJsonValue()})
        EXPECT_THROW(TJsonValueHelper::AsObjectList(value, &TJsonAddressDto::staticMetaObject),
                     EInvalidCast);

    // AsObject builds a single object from a JSON object.
    const auto address = TJsonValueHelper::AsObject<TJsonAddressDto>(QJsonObject{{"Number", 4}});
    EXPECT_EQ(address->Number, 4);
}

TEST(JsonTest, FilesHoldLatin1TextAndFileErrorsAreNotWrapped)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("sample.json");
    TJsonSampleDto sample;
    FillSample(sample);
    TJsonUtils::SaveObjectToFile(&sample, fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // SampleText is pure ASCII, so its Latin-1 bytes are exactly the characters written.
    EXPECT_EQ(file.readAll(), SampleText.toLatin1());
    file.close();

    TJsonSampleDto read;
    TJsonUtils::LoadObjectFromFile(&read, fileName);
    EXPECT_EQ(TJsonUtils::SaveObjectToString(&read), SampleText);

    // A byte above 127 written by another program is a Latin-1 character.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In Latin-1 the byte E3 is ã, which is why the city reads back as "São".
    file.write("{\"City\":\"S\xE3o\"}");
    file.close();
    TJsonAddressDto address;
    TJsonUtils::LoadObjectFromFile(&address, fileName);
    EXPECT_EQ(address.City, QString::fromUtf8("São"));

    const QString missing = dir.filePath("missing.json");
    // The EFOpenError arrives as it is, not wrapped, and its message starts with the quoted file
    // name.
    EXPECT_TRUE(MessageOf<EFOpenError>([&] {
                    TJsonUtils::LoadObjectFromFile(&read, missing);
                }).startsWith(QString("Cannot open file \"%1\". ").arg(missing)));
    // Saving into a directory that does not exist raises EFCreateError.
    EXPECT_THROW(TJsonUtils::SaveObjectToFile(&sample, dir.filePath("no/such/dir.json")),
                 EFCreateError);
}

TEST(JsonTest, ConvertsConcurrentlyOnSeveralThreads)
{
    // Eight threads of 200 rounds each make 1600 round trips.
    constexpr int Threads = 8;
    constexpr int Rounds = 200;
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < Rounds; ++i) {
                // Any exception counts as a failure, so nothing escapes a thread; the total is
                // checked once, after every thread has joined.
                try {
                    TJsonConcurrentDto source;
                    // t * Rounds + i is distinct for every round across all threads, so thread 2,
                    // round 5 uses Id 405.
                    source.Id = t * Rounds + i;
                    source.Name = QString::fromUtf8("operação %1").arg(i);
                    // The password differs between threads, so scrambling on one thread cannot
                    // pass for another's.
                    source.Password = TEncodedString(QString("senha-%1").arg(t));
                    source.Lines()->AddNew()->Qty = i;
                    const QString text = TJsonUtils::SaveObjectToString(&source);
                    TJsonConcurrentDto copy;
                    TJsonUtils::LoadObjectFromString(&copy, text);
                    // A round fails if any field, including the decoded password and the single
                    // line's Qty, differs after the round trip.
                    if (copy.Id != source.Id || copy.Name != source.Name ||
                        copy.Password.Value != source.Password.Value ||
                        copy.Lines()->Count() != 1 || copy.Lines()->ItemAt(0)->Qty != i)
                        ++failures;
                } catch (...) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // All 1600 round trips must have matched.
    EXPECT_EQ(failures, 0);
}
