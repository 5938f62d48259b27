/*
 * Tests for application utilities. APPINFO define lines are parsed by key into values. Facts about
 * the running program are fixed at start: name, version, titles, file paths and the local IPv4
 * address. The data folder and files written into it are kept private to the user, and a write
 * never follows a symlink at its path. Compiled-in resources are read as bytes, text, lines or a
 * file, and a missing resource raises EResNotFound.
 */
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.FileErrors.h"
#include "framework/Nx.ResourceUtils.h"

#include "tests/support/TestSupport.h"
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// An APPINFO line with the value starting in column 38.
QString Line(const QString& AKey, const QString& AValue)
{
    // "#define " is 8 characters and the key is padded to 29, so the value starts at index 37; a
    // space follows it.
    return QStringLiteral("#define ") + AKey.leftJustified(29) + AValue + u' ';
}

} // namespace

TEST(AppUtils, AppInfoValueRules)
{
    // The last line is padded with 'x' to exactly 38 characters, yet its expected value is empty.
    const QStringList lines = {
        Line("APPINFO_VERSION_NO_MAJOR", "2"),
        Line("APPINFO_VERSION_NO", "\"2.0.0\\0\""),
        Line("APPINFO_PRODUCT_NAME", "\"Fabora\\0\""),
        QString("#define APPINFO_SHORT").leftJustified(38, u'x'),
    };
    // Guards the layout the value rules depend on: the opening quote sits at index 37.
    ASSERT_EQ(lines[2].indexOf(u'"'), 37);
    // The quotes and the trailing \0 around the value are stripped.
    EXPECT_EQ(TAppUtils::AppInfoValue(lines, "APPINFO_PRODUCT_NAME"), "Fabora");
    // The first line holding the key wins, even inside a longer key.
    EXPECT_EQ(TAppUtils::AppInfoValue(lines, "APPINFO_VERSION_NO"), "2");
    EXPECT_EQ(TAppUtils::AppInfoValue(lines, "APPINFO_SHORT"), "");
    // An absent key gives an empty value, not an exception.
    EXPECT_EQ(TAppUtils::AppInfoValue(lines, "APPINFO_MISSING"), "");
}

TEST(AppUtils, FactsOfTheRunningProgram)
{
    EXPECT_EQ(TAppUtils::AppName, "FaboraWin");
    EXPECT_EQ(TAppUtils::VersionNo, "2.0.0");
    EXPECT_EQ(TAppUtils::ProductName, "Fabora");
    EXPECT_FALSE(TAppUtils::LegalCopyright.isEmpty());
    EXPECT_FALSE(TAppUtils::HomePage.contains(u'"'));
    EXPECT_EQ(TAppUtils::GetAppTitle(), "FaboraWin v2.0.0");
    // The full title adds the platform and bitness to the short title.
    EXPECT_EQ(TAppUtils::GetAppFullTitle(), "FaboraWin v2.0.0 Linux 64bits");

    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The data folder sits under the generic data location and already exists after start-up.
    EXPECT_EQ(TAppUtils::AppDataDir, dataHome + "/FaboraWin");
    EXPECT_TRUE(QFileInfo(TAppUtils::AppDataDir).isDir());
    EXPECT_EQ(TAppUtils::CfgFileName, TAppUtils::AppDataDir + "/FaboraWin.cfg");
    EXPECT_EQ(TAppUtils::CredentialsFileName, TAppUtils::AppDataDir + "/FaboraWin.credentials");
    EXPECT_EQ(TAppUtils::LogFileName, TAppUtils::ExeDir + "/FaboraWin.log");
    EXPECT_FALSE(QFileInfo::exists(TAppUtils::CfgFileName)); // names only

    // The local address is a dotted IPv4 one other than loopback, or none at all.
    const QStringList octets = TAppUtils::LocalIP.split(u'.');
    // An empty address is accepted when no address other than loopback is found.
    EXPECT_TRUE(TAppUtils::LocalIP.isEmpty() || (octets.size() == 4 && octets[0] != "127"))
        << TAppUtils::LocalIP.toStdString();
}

namespace {

// lstat reports a symlink's own mode, not its target's; the mask keeps permission and special
// bits, and a missing path gives 0.
mode_t ModeOf(const QString& APath)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(APath).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(AppUtils, TheDataFolderIsTheUsersAloneAndSoAreTheFilesWrittenIntoIt)
{
    EXPECT_EQ(ModeOf(TAppUtils::AppDataDir), 0700u);
    // A folder left open by an older version is closed at the next start.
    ASSERT_EQ(::chmod(QFile::encodeName(TAppUtils::AppDataDir).constData(), 0755), 0);
    TAppUtils::Initialize(TAppUtils::ExePath);
    EXPECT_EQ(ModeOf(TAppUtils::AppDataDir), 0700u);

    // A zero umask keeps the process mask from hiding the mode WriteFileBytes itself chooses; the
    // old mask is restored right after.
    const mode_t oldMask = ::umask(0);
    WriteFileBytes(TAppUtils::CredentialsFileName, "{}");
    ::umask(oldMask);
    EXPECT_EQ(ModeOf(TAppUtils::CredentialsFileName), 0600u);
    QFile::remove(TAppUtils::CredentialsFileName);
}

TEST(AppUtils, WritingAFileNeverFollowsALinkPlantedAtItsPlace)
{
    QTemporaryDir folder;
    const QString outside = folder.filePath("outside.txt");
    const QString planted = folder.filePath("FaboraWin.cfg");
    WriteFileBytes(outside, "keep");
    // A symlink with the config file's name points at a file that must stay untouched.
    ASSERT_TRUE(QFile::link(outside, planted));

    // The write replaces the link with a regular 0600 file and leaves the link's target unchanged.
    WriteFileBytes(planted, "new");
    EXPECT_EQ(ReadFileBytes(outside), "keep");
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    EXPECT_EQ(ReadFileBytes(planted), "new");
    EXPECT_EQ(ModeOf(planted), 0600u);

    // A dangling link is not followed either.
    const QString dangling = folder.filePath("FaboraWin.credentials");
    // The link target does not exist, so following it would create a file elsewhere.
    ASSERT_TRUE(QFile::link(folder.filePath("created-elsewhere"), dangling));
    WriteFileBytes(dangling, "secret");
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("created-elsewhere")));
    EXPECT_EQ(ReadFileBytes(dangling), "secret");
}

TEST(ResourceUtils, ReadsCompiledInResources)
{
    EXPECT_TRUE(TResourceUtils::ResourceExists("APPINFO"));
    EXPECT_FALSE(TResourceUtils::ResourceExists("NOPE"));

    QByteArray stream("old contents that must go");
    // The buffer starts with unrelated bytes, and the expectation shows they are replaced rather
    // than appended to.
    TResourceUtils::SaveResourceToStream("APPINFO", stream);
    EXPECT_TRUE(stream.startsWith("#define APPINFO_VERSION_NO "));

    const QString text = TResourceUtils::SaveResourceToString("APPINFO");
    // The resource text has CRLF line endings after a trailing space.
    EXPECT_TRUE(text.endsWith(" \r\n"));
    EXPECT_EQ(TResourceUtils::SaveResourceToStrings("APPINFO").size(), 11);

    const QString file = QDir(TAppUtils::AppDataDir).filePath("appinfo.txt");
    TResourceUtils::SaveResourceToFile("APPINFO", file);
    // The saved file holds the same number of bytes as the stream copy.
    EXPECT_EQ(QFileInfo(file).size(), stream.size());
    QFile::remove(file);
}

TEST(ResourceUtils, MissingResourceRaises)
{
    try {
        TResourceUtils::SaveResourceToStream("IM_NOTHING");
        FAIL();
    } catch (const EResNotFound& E) {
        // The message names the missing resource.
        EXPECT_EQ(E.Message(), "Resource IM_NOTHING not found");
    }
    EXPECT_THROW(TResourceUtils::SaveResourceToStrings("IM_NOTHING"), EResNotFound);
}
