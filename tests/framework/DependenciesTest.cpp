/*
 * Tests that TDependenciesContainer unpacks the zip resources named in a list resource into a
 * program folder. Zip builds each test archive with libzip, and the fixture keeps resources in an
 * in-memory QMap served through the three callbacks of TDependenciesSource. Unpack stores the list
 * under ResourceListName and runs a container on Bin, which sits inside a scratch root so writes
 * outside it can be seen. The cases check list order and overwriting, which targets get deleted
 * first, skipping an archive, refusing paths that leave Bin, and stopping with one message at the
 * first error.
 */
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.Dependencies.h"
#include "framework/Nx.Format.h"
#include "framework/Nx.ResourceUtils.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <zip.h>

namespace {

using TZipEntries = std::vector<std::pair<QString, QByteArray>>;

// A zip archive with the entries in the given order; a name ending in "/" is a
// folder. Entries are stored uncompressed, so a test can find their bytes.
QByteArray Zip(const TZipEntries& AEntries)
{
    // The scratch folder is removed when it goes out of scope, after the archive bytes have been
    // read back.
    QTemporaryDir dir;
    const QByteArray path = QDir(dir.path()).filePath("a.zip").toUtf8();
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw Exception("cannot create test archive");
    for (const auto& [name, data] : AEntries) {
        const QByteArray utf8 = name.toUtf8();
        if (name.endsWith(u'/')) {
            zip_dir_add(archive, utf8.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // With the last argument 0 the source does not take the bytes over, so they must stay
        // alive until zip_close; they belong to AEntries, which outlives this function.
        zip_source_t* source = zip_source_buffer(archive, data.constData(), data.size(), 0);
        // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry.
        const zip_int64_t index =
            zip_file_add(archive, utf8.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // Stored entries keep their bytes as they are, so a test can find and alter them inside
        // the archive.
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw Exception("cannot write test archive");
    QFile file(QString::fromUtf8(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The program folder "bin" inside a scratch folder, so that what an archive
// could write beside the program folder can be seen too.
class Dependencies : public testing::Test
{
protected:
    void SetUp() override { Reset(); }

    // Each loop case calls this so it starts from an empty Bin and no resources.
    void Reset()
    {
        QDir(Bin).removeRecursively();
        QDir().mkpath(Bin);
        Resources.clear();
    }

    TDependenciesSource Source()
    {
        // The callbacks report whether a resource exists, read it as lines split on CRLF, and
        // return its bytes, throwing EResNotFound for a missing one.
        return {[this](const QString& AName) { return Resources.contains(AName); },
                [this](const QString& AName) {
                    return QString::fromUtf8(Resources.value(AName)).split("\r\n");
                },
                [this](const QString& AName) {
                    if (!Resources.contains(AName))
                        throw EResNotFound(Format("Resource %s not found", AName));
                    return Resources.value(AName);
                }};
    }

    void Unpack(const QStringList& AList)
    {
        // The list is joined with CRLF so the line callback above splits it back into names.
        Resources[TDependenciesConsts::ResourceListName()] = AList.join("\r\n").toUtf8();
        // The container is a temporary, so all unpacking happens while it is built.
        TDependenciesContainer(Source(), Bin);
    }

    QString InBin(const QString& AName) const { return QDir(Bin).filePath(AName); }

    void Write(const QString& AFileName, const QByteArray& AData)
    {
        QDir().mkpath(QFileInfo(AFileName).path());
        QFile file(AFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AData);
    }

    static QByteArray Read(const QString& AFileName)
    {
        QFile file(AFileName);
        // A missing file reads as "<missing>", which can never equal an expected content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The list "first", "bad", "last": the work must stop at "bad" with AMessage.
    void ExpectStopsAtBad(const QString& AMessage)
    {
        Resources["first"] = Zip({{"first.txt", "1"}});
        Resources["last"] = Zip({{"last.txt", "3"}});
        try {
            Unpack({"first", "bad", "last"});
            ADD_FAILURE() << "no exception";
        } catch (const EDependenciesException& e) {
            EXPECT_EQ(e.Message(), AMessage);
            EXPECT_EQ(ExceptionClassName(e), "EDependenciesException");
        }
        // The archive before "bad" stays unpacked and the one after it is never reached.
        EXPECT_EQ(Read(InBin("first.txt")), "1");
        EXPECT_FALSE(QFileInfo::exists(InBin("last.txt")));
    }

    QTemporaryDir Root;
    // Bin lies inside Root, so an entry escaping Bin lands in Root, where the test can see it.
    const QString Bin = QDir(Root.path()).filePath("bin");
    QMap<QString, QByteArray> Resources;
};

} // namespace

TEST(DependenciesProgram, WithoutListTouchesNothing)
{
    EXPECT_EQ(TDependenciesConsts::ResourceListName(), "dependencies64b");
    EXPECT_EQ(TDependenciesConsts::ResourcePrefix(), "DEP_64");
    // Running tests have no list resource, so New finds nothing to unpack and the program folder
    // keeps the same entries.
    ASSERT_FALSE(TResourceUtils::ResourceExists(TDependenciesConsts::ResourceListName()));

    const QDir exeDir(TAppUtils::ExeDir);
    const QStringList before = exeDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_NE(TDependencies::New(), nullptr);
    EXPECT_EQ(exeDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(Dependencies, UnpacksFoldersAndNestedFilesInListOrder)
{
    Write(InBin("readme.txt"), "old");
    Write(InBin("keep.txt"), "keep");
    Resources["DEP_A"] = Zip({{"readme.txt", "first"},
                              {"lib/", {}},
                              {"lib/x.so", "x"},
                              {"lib/sub/y.dat", "y"},
                              {"empty/", {}}});
    Resources["DEP_B"] = Zip({{"readme.txt", "second"}});

    Unpack({"DEP_A", "DEP_B"});

    // DEP_B comes later in the list, so its readme overwrites the one from DEP_A.
    EXPECT_EQ(Read(InBin("readme.txt")), "second");
    EXPECT_EQ(Read(InBin("lib/x.so")), "x");
    EXPECT_EQ(Read(InBin("lib/sub/y.dat")), "y");
    EXPECT_TRUE(QFileInfo(InBin("empty")).isDir());
    EXPECT_EQ(Read(InBin("keep.txt")), "keep");
}

TEST_F(Dependencies, ReplaceCheckDeletesTheEntrysOwnTarget)
{
    Write(InBin("x.dll"), "root");
    Write(InBin("lib/x.dll"), "old");
    Resources["DEP_A"] = Zip({{"lib/x.dll", "new"}, {"lib/y.dll", "y"}});

    Unpack({"DEP_A"});

    // Only the entry's own path, lib/x.dll, is replaced; a file with the same name at the top
    // stays.
    EXPECT_EQ(Read(InBin("x.dll")), "root");
    EXPECT_EQ(Read(InBin("lib/x.dll")), "new");
    EXPECT_EQ(Read(InBin("lib/y.dll")), "y");
}

TEST_F(Dependencies, ArchiveWhoseFirstTargetCannotBeReplacedIsSkipped)
{
    // A folder cannot be deleted as a file, whoever runs the program.
    Write(InBin("a.dll/inside.txt"), "inside");
    // Because a.dll cannot be replaced, all of DEP_A is skipped, including a.txt, yet no exception
    // is thrown and DEP_B still unpacks.
    Resources["DEP_A"] = Zip({{"a.dll", "a"}, {"a.txt", "a"}});
    Resources["DEP_B"] = Zip({{"b.dll", "b"}});

    Unpack({"DEP_A", "DEP_B"});

    EXPECT_EQ(Read(InBin("a.dll/inside.txt")), "inside");
    EXPECT_FALSE(QFileInfo::exists(InBin("a.txt")));
    EXPECT_EQ(Read(InBin("b.dll")), "b");
}

TEST_F(Dependencies, RefusesEntriesThatLeaveTheFolder)
{
    const QString victim = QDir(Root.path()).filePath("victim.txt");
    // The refused name, and the archive holding it.
    const std::vector<std::pair<QString, TZipEntries>> cases = {
        {"../victim.txt", {{"ok.txt", "ok"}, {"../victim.txt", "evil"}}},
        {"../victim.txt", {{"../victim.txt", "evil"}, {"ok.txt", "ok"}}},
        {"lib/../../victim.txt", {{"lib/../../victim.txt", "evil"}}},
        {"..\\victim.txt", {{"..\\victim.txt", "evil"}}},
        {victim, {{victim, "evil"}}},
    };
    // The cases cover an escape after a good entry, before it, through a nested "..", with a
    // backslash, and as an absolute path.
    for (const auto& [bad, entries] : cases) {
        SCOPED_TRACE(bad.toStdString());
        Reset();
        Write(victim, "victim");
        Resources["DEP_A"] = Zip(entries);

        try {
            Unpack({"DEP_A"});
            ADD_FAILURE() << "no exception";
        } catch (const EDependenciesException& e) {
            EXPECT_EQ(e.Message(),
                      Format("Entry \"%s\" of zip archive DEP_A leaves the folder %s", bad, Bin));
        }
        EXPECT_EQ(Read(victim), "victim");
        EXPECT_EQ(QDir(Root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({"bin", "victim.txt"}));
        // Bin stays empty even when ok.txt comes first in the archive, so no entry is written
        // before every entry has been checked.
        EXPECT_TRUE(QDir(Bin).isEmpty());
    }
}

TEST_F(Dependencies, FirstErrorStopsTheWorkWithItsMessage)
{
    {
        SCOPED_TRACE("missing resource");
        ExpectStopsAtBad("Resource bad not found");
    }
    {
        SCOPED_TRACE("not a zip archive");
        Reset();
        Resources["bad"] = "plain text";
        ExpectStopsAtBad("Resource bad is not a valid zip archive: Not a zip archive");
    }
    {
        SCOPED_TRACE("no entries");
        Reset();
        // The expected message says this archive holds no entries.
        Resources["bad"] = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        ExpectStopsAtBad("Zip archive bad holds no entries");
    }
    {
        SCOPED_TRACE("folder blocked by a file");
        Reset();
        Write(InBin("taken"), "file");
        // bad.txt unpacks first; then taken/inner.txt needs a folder where a file named taken
        // already is.
        Resources["bad"] = Zip({{"bad.txt", "b"}, {"taken/inner.txt", "i"}});
        ExpectStopsAtBad(Format("Unable to create directory %s", InBin("taken")));
    }
    {
        SCOPED_TRACE("damaged entry keeps the file it would replace");
        Reset();
        Write(InBin("data.bin"), "previous");
        QByteArray archive = Zip({{"bad.txt", "b"}, {"data.bin", "payload"}});
        // The payload appears exactly once because the entry is stored, so the replace below
        // changes only its data.
        ASSERT_EQ(archive.count("payload"), 1);
        // The altered text has the same length, so the archive still opens but the entry's CRC no
        // longer matches; entry 1 is data.bin, counting from 0.
        Resources["bad"] = archive.replace("payload", "paylaod");
        ExpectStopsAtBad("Cannot read entry 1 of zip archive bad: CRC error");
        EXPECT_EQ(Read(InBin("data.bin")), "previous");
    }
}
