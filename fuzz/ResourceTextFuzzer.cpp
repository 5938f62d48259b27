// The resource text reader (lines of a text whose byte-order mark, if any,
// names its encoding) and the application-information lines read from it.
// No line keeps a line break; without a mark, the lines are the Latin-1 text.

#include "FuzzSupport.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.ResourceUtils.h"

#include <QStringConverter>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QByteArray bytes = BytesOf(AData, ASize);
    const QStringList lines = TResourceUtils::TextToStrings(bytes);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'), line);

    if (!QStringConverter::encodingForData(bytes)) {
        QString expected = QString::fromLatin1(bytes);
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (expected.endsWith(u'\n'))
            expected.chop(1);
        FUZZ_CHECK(lines.join(u'\n') == expected, expected);
    }

    for (const char* key : {"APPINFO_VERSION_NO", "APPINFO_PRODUCT_NAME", ""}) {
        const QString value = TAppUtils::AppInfoValue(lines, QString::fromLatin1(key));
        FUZZ_CHECK(!value.contains(u'"'), value);
        FUZZ_CHECK(value.isEmpty() || (value.front().unicode() > 32 && value.back().unicode() > 32),
                   value);
    }
    return 0;
}
