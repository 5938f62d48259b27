/*
 * Reads resources compiled into the program under ":/" and hands them out as bytes, a file, CR LF
 * text or a list of lines. Every read goes through ResourcePath, which registers the resources on
 * first use, and ReadResource, which throws EResNotFound for an empty or absent name. SplitLines
 * does all line splitting, and TextToStrings picks the decoding from a byte-order mark.
 */
#include "Nx.ResourceUtils.h"

#include "Nx.Format.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

// The resources live in a static library: registering them by hand keeps the
// linker from dropping them.
static void RegisterResources()
{
    // A function-local static is initialized once, even when threads race, so the registration
    // runs on the first resource access only.
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

QString ResourcePath(const QString& AResourceName)
{
    RegisterResources();
    return QStringLiteral(":/") + AResourceName;
}

QByteArray ReadResource(const QString& AResourceName)
{
    QFile file(ResourcePath(AResourceName));
    if (AResourceName.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw EResNotFound(Format("Resource %s not found", AResourceName));
    return file.readAll();
}

QStringList SplitLines(const QString& AText)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = AText.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = AText[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines << AText.mid(start, i - start);
        // CR LF counts as one line end. Example: "a\r\nb\n\nc" gives "a", "b", "" and "c".
        if (c == u'\r' && i + 1 < size && AText[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line end is a line of its own; a final line end adds no empty line, and
    // empty text gives no lines at all.
    if (start < size)
        lines << AText.mid(start);
    return lines;
}

} // namespace

bool TResourceUtils::ResourceExists(const QString& AResourceName)
{
    return !AResourceName.isEmpty() && QFile::exists(ResourcePath(AResourceName));
}

void TResourceUtils::SaveResourceToFile(const QString& AResourceName, const QString& AFileName)
{
    // The resource is read before the file is opened, so a missing resource throws EResNotFound
    // without touching AFileName; QSaveFile writes aside and replaces the file only at commit.
    const QByteArray bytes = ReadResource(AResourceName);
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(Format("Cannot create file \"%s\". %s", AFileName, file.errorString()));
}

QString TResourceUtils::SaveResourceToString(const QString& AResourceName)
{
    // Example: "a\nb" comes out as "a\r\nb\r\n".
    const QStringList lines = SplitLines(QString::fromLatin1(ReadResource(AResourceName)));
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TResourceUtils::SaveResourceToStream(const QString& AResourceName, QByteArray& AStream)
{
    AStream = ReadResource(AResourceName);
}

QByteArray TResourceUtils::SaveResourceToStream(const QString& AResourceName)
{
    return ReadResource(AResourceName);
}

QStringList TResourceUtils::SaveResourceToStrings(const QString& AResourceName)
{
    return TextToStrings(ReadResource(AResourceName));
}

QStringList TResourceUtils::TextToStrings(const QByteArray& ABytes)
{
    const auto encoding = QStringConverter::encodingForData(ABytes);
    if (!encoding)
        return SplitLines(QString::fromLatin1(ABytes));
    // ConvertInitialBom makes the decoder keep the mark as U+FEFF instead of dropping it, so it is
    // removed by hand below.
    QStringDecoder decoder(*encoding, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(ABytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return SplitLines(text);
}
