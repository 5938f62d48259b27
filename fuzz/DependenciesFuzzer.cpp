// The dependency unpacker over any archive: nothing is ever written outside
// the target folder, every failure is the unpacker's own error, and when an
// archive unpacks, each of its files is there.

#include "FuzzSupport.h"
#include "framework/Nx.Dependencies.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <zip.h>

namespace {

// The folder around the target: anything in it but the target is an escape.
QTemporaryDir& Jail()
{
    static QTemporaryDir jail(QDir::tempPath() + QStringLiteral("/fuzz-dependencies-XXXXXX"));
    return jail;
}

QStringList EntriesOf(const QByteArray& AArchive)
{
    QStringList names;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(AArchive.constData(), zip_uint64_t(AArchive.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive && source)
        zip_source_free(source);
    zip_error_fini(&error);
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
        if (const char* name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    zip_discard(archive);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return Jail().isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QByteArray archive = BytesOf(AData, ASize);
    // Nested, so that an entry climbing out of the target lands in the jail.
    const QDir jail(Jail().path());
    const QStringList around = {jail.filePath("a"), jail.filePath("a/b"), jail.filePath("a/b/c")};
    const QString target = jail.filePath(QStringLiteral("a/b/c/program"));
    QDir(target).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(target), target);

    const QString listName = TDependenciesConsts::ResourceListName();
    const QString archiveName = TDependenciesConsts::ResourcePrefix() + QStringLiteral("_FUZZ");
    const TDependenciesSource source{
        [listName](const QString& AName) { return AName == listName; },
        [archiveName](const QString&) { return QStringList{archiveName}; },
        [archive](const QString&) { return archive; },
    };
    bool unpacked = false;
    try {
        TDependenciesContainer container(source, target);
        unpacked = true;
    } catch (const EDependenciesException&) {
    }

    QDirIterator everything(jail.path(),
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
    while (everything.hasNext()) {
        const QString path = everything.next();
        FUZZ_CHECK(around.contains(path) || path == target || path.startsWith(target + u'/'),
                   "written outside the target: " + path);
    }
    FUZZ_CHECK(!QFileInfo(target).isSymLink() && QFileInfo(target).isDir(), target);

    if (unpacked) {
        const QStringList entries = EntriesOf(archive);
        // The first entry standing for the folder itself keeps the archive
        // from being unpacked at all (nothing could be replaced).
        if (!entries.isEmpty() && QDir::cleanPath(target + u'/' + entries.first()) != target) {
            for (const QString& entry : entries) {
                const QFileInfo file(QDir::cleanPath(target + u'/' + entry));
                FUZZ_CHECK(entry.endsWith(u'/') ? file.isDir() : file.exists(), entry);
            }
        }
    }
    return 0;
}
