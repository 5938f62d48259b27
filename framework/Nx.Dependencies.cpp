/*
 * Unpacks zip archives carried among the program's resources into a target folder. The
 * TDependenciesContainer constructor reads a list of resource names through a TDependenciesSource
 * and passes each archive's bytes to UnpackArchive, one archive after another. UnpackArchive opens
 * the bytes with TZipReader and checks every entry name with LeavesFolder. It then uses CanReplace
 * on the first entry as a gate before creating folders and extracting files in archive order.
 * Failures surface as EDependenciesException, with the libzip and file-system reasons folded into
 * the message.
 */
#include "Nx.Dependencies.h"

#include "Nx.AppUtils.h"
#include "Nx.Format.h"
#include "Nx.ResourceUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>
#include <zip.h>

namespace {

// Selects the 64-bit resource names, "dependencies64b" and "DEP_64".
constexpr int PlatformBits = 64;

struct TZipDiscard
{
    // zip_discard closes the archive without writing anything back, which is all a read-only
    // archive needs.
    void operator()(zip_t* AArchive) const { zip_discard(AArchive); }
};

struct TZipFileClose
{
    void operator()(zip_file_t* AFile) const { zip_fclose(AFile); }
};

// A zip archive read straight from memory.
class TZipReader final
{
public:
    TZipReader(const QString& AName, QByteArray AData) : FName(AName), FData(std::move(AData))
    {
        zip_error_t error;
        zip_error_init(&error);
        // The last argument 0 tells libzip not to free FData's buffer, so the archive only borrows
        // it from the member.
        if (zip_source_t* source =
                zip_source_buffer_create(FData.constData(), FData.size(), 0, &error)) {
            FArchive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
            // When opening fails, libzip leaves the source with the caller, so it is freed here;
            // on success the archive owns it.
            if (!FArchive)
                zip_source_free(source);
        }
        if (!FArchive) {
            const QString reason = QString::fromUtf8(zip_error_strerror(&error));
            // The reason is copied before zip_error_fini releases the text that zip_error_strerror
            // returned.
            zip_error_fini(&error);
            throw EDependenciesException(
                Format("Resource %s is not a valid zip archive: %s", FName, reason));
        }
        zip_error_fini(&error);
    }

    zip_int64_t Count() const { return zip_get_num_entries(FArchive.get(), 0); }

    QString EntryName(zip_int64_t AIndex) const
    {
        const char* name = zip_get_name(FArchive.get(), AIndex, ZIP_FL_ENC_GUESS);
        if (!name)
            throw ReadError(AIndex, zip_strerror(FArchive.get()));
        return QString::fromUtf8(name);
    }

    // Replaces AFileName only once the whole entry has been read and checked.
    void ExtractTo(zip_int64_t AIndex, const QString& AFileName) const
    {
        const std::unique_ptr<zip_file_t, TZipFileClose> entry(
            zip_fopen_index(FArchive.get(), AIndex, 0));
        if (!entry)
            throw ReadError(AIndex, zip_strerror(FArchive.get()));
        // QSaveFile writes to a temporary file; if an exception leaves before commit, its
        // destructor discards that file and AFileName stays as it was.
        QSaveFile file(AFileName);
        if (!file.open(QIODevice::WriteOnly))
            throw CreateError(file);
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            // zip_fread returns the number of bytes read, 0 at the end of the entry and a negative
            // value on error; the entry is copied in 64 KiB chunks.
            const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
            if (read < 0)
                throw ReadError(AIndex, zip_file_strerror(entry.get()));
            if (read == 0)
                break;
            if (file.write(buffer.data(), read) != read)
                throw CreateError(file);
        }
        if (!file.commit())
            throw CreateError(file);
    }

private:
    EDependenciesException ReadError(zip_int64_t AIndex, const char* AReason) const
    {
        return EDependenciesException(Format("Cannot read entry %d of zip archive %s: %s", AIndex,
                                             FName, QString::fromUtf8(AReason)));
    }

    static EDependenciesException CreateError(const QSaveFile& AFile)
    {
        return EDependenciesException(
            Format("Cannot create file \"%s\". %s", AFile.fileName(), AFile.errorString()));
    }

    QString FName;
    QByteArray FData; // read by the archive for as long as it is open
    // Declared after FData so that it is destroyed first, while the buffer it reads from is still
    // alive.
    std::unique_ptr<zip_t, TZipDiscard> FArchive;
};

struct TEntry
{
    QString Name;
    QString Target;
    // True for names ending in '/', the zip convention for folder entries.
    bool Folder;
};

// An entry name that is absolute or climbs with ".." could write anywhere.
bool LeavesFolder(const QString& AEntryName)
{
    // Backslashes count as separators too, so both "/etc/x" and "a\..\..\x" are refused, while
    // "a/b..c" passes.
    const QString name = QString(AEntryName).replace(u'\\', u'/');
    return name.startsWith(u'/') || name.split(u'/').contains(QStringLiteral(".."));
}

// Deleting the first entry's target is the test that the archive's files can be
// replaced at all; a folder in the way cannot be deleted as a file either.
bool CanReplace(const TEntry& AEntry)
{
    if (AEntry.Folder)
        return true;
    const QFileInfo target(AEntry.Target);
    // exists() follows links, so a dangling link reports false; isSymLink() catches that case so
    // the link is removed rather than left in place.
    if (!target.exists() && !target.isSymLink())
        return true;
    // A failed removal makes UnpackArchive skip the whole archive without raising.
    return QFile::remove(AEntry.Target);
}

void MakeFolder(const QString& AFolder)
{
    if (!QDir().mkpath(AFolder))
        throw EDependenciesException(Format("Unable to create directory %s", AFolder));
}

void UnpackArchive(const QString& AName, QByteArray AData, const QString& ATargetDir)
{
    const TZipReader zip(AName, std::move(AData));
    const zip_int64_t count = zip.Count();
    if (count <= 0)
        throw EDependenciesException(Format("Zip archive %s holds no entries", AName));

    // Every name is checked before anything is touched, so a refused archive
    // leaves no trace.
    std::vector<TEntry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = zip.EntryName(i);
        if (LeavesFolder(name))
            throw EDependenciesException(Format(
                "Entry \"%s\" of zip archive %s leaves the folder %s", name, AName, ATargetDir));
        // cleanPath folds "." parts and doubled slashes: for ATargetDir "/opt/app" and entry
        // "lib/x.so" the target is "/opt/app/lib/x.so".
        entries.push_back({name, QDir::cleanPath(ATargetDir + u'/' + name), name.endsWith(u'/')});
    }

    // entries cannot be empty here, because count > 0 was checked above.
    if (!CanReplace(entries.front()))
        return;

    for (zip_int64_t i = 0; i < count; ++i) {
        const TEntry& entry = entries[i];
        if (entry.Folder) {
            MakeFolder(entry.Target);
            continue;
        }
        // Archives may list files without their folder entries, so each file's parent folder is
        // created first.
        MakeFolder(QFileInfo(entry.Target).path());
        zip.ExtractTo(i, entry.Target);
    }
}

} // namespace

QString TDependenciesConsts::ResourceListName()
{
    return Format("dependencies%db", PlatformBits);
}

QString TDependenciesConsts::ResourcePrefix()
{
    return Format("DEP_%d", PlatformBits);
}

TDependenciesSource TDependenciesSource::Resources()
{
    return {&TResourceUtils::ResourceExists, &TResourceUtils::SaveResourceToStrings,
            [](const QString& AName) { return TResourceUtils::SaveResourceToStream(AName); }};
}

TDependenciesContainer::TDependenciesContainer(const TDependenciesSource& ASource,
                                               const QString& ATargetDir)
{
    try {
        const QString listName = TDependenciesConsts::ResourceListName();
        // A missing list resource means there is nothing to unpack, which is not an error.
        if (!ASource.ResourceExists(listName))
            return;
        for (const QString& name : ASource.ReadStrings(listName))
            UnpackArchive(name, ASource.ReadStream(name), ATargetDir);
    } catch (const EDependenciesException&) {
        // Our own exceptions pass through unchanged, other std::exception types are rewrapped with
        // the same message, and anything else propagates untouched.
        throw;
    } catch (const std::exception& e) {
        throw EDependenciesException(ExceptionMessage(e));
    }
}

std::shared_ptr<IDependenciesContainer> TDependenciesContainerFactory::New()
{
    return std::make_shared<TDependenciesContainer>(TDependenciesSource::Resources(),
                                                    TAppUtils::ExeDir);
}

std::shared_ptr<IDependenciesContainer> TDependencies::New()
{
    return TDependenciesContainerFactory::New();
}
