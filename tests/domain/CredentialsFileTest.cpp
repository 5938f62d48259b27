/*
 * Tests the credentials file DTO: saving with an empty password and owner-only permissions,
 * reading back, deleting, reading a missing or damaged file, and system errors reaching the
 * caller. The Write, Read and Mode helpers touch the file directly, bypassing the DTO. TearDown
 * removes the file, or a folder left in its place, after every test.
 */
#include "domain/dto/Business.User.Credentials.Dto.h"
#include "framework/Nx.AppUtils.h"
#include "framework/Nx.FileErrors.h"
#include "framework/Nx.Hash.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class CredentialsFile : public testing::Test
{
protected:
    void TearDown() override
    {
        QFile::remove(TAppUtils::CredentialsFileName);
        // Handles the test that puts a folder where the file goes; whichever of the two removals
        // has nothing to remove just returns false.
        QDir().rmdir(TAppUtils::CredentialsFileName);
    }

    static void Write(const QByteArray& AContent)
    {
        QFile file(TAppUtils::CredentialsFileName);
        // ASSERT inside a helper ends only the helper, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
    }

    static QByteArray Read()
    {
        QFile file(TAppUtils::CredentialsFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file's permission bits.
    static int Mode()
    {
        struct stat info = {};
        if (stat(QFile::encodeName(TAppUtils::CredentialsFileName).constData(), &info) != 0)
            return -1;
        // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file
        // type; -1 means stat failed.
        return info.st_mode & 07777;
    }
};

} // namespace

TEST_F(CredentialsFile, RoundTripWithoutThePasswordReadableByTheOwnerOnly)
{
    // An older file that anyone could read is replaced, not just overwritten.
    Write("{}");
    ASSERT_EQ(chmod(QFile::encodeName(TAppUtils::CredentialsFileName).constData(), 0644), 0);

    TCredentialsFileDto credentials;
    credentials.SetTenantId("acme");
    credentials.SetEmailOrUsername("ana");
    credentials.SetRawPassword(TEncodedString("segredo"));
    credentials.SetRememberMe(true);
    credentials.SaveToCredentialsFile();

    // The password set above is written as an empty string, and the members keep this order.
    EXPECT_EQ(Read(), R"({"TenantId":"acme","EmailOrUsername":"ana","RawPassword":"",)"
                      R"("RememberMe":true})");
    EXPECT_EQ(Mode(), 0600);
    EXPECT_EQ(credentials.RawPassword().Value, "segredo"); // the object keeps its own

    const auto read = TCredentialsFileDto::CreateFromCredentialsFile();
    EXPECT_EQ(read->TenantId(), "acme");
    EXPECT_EQ(read->EmailOrUsername(), "ana");
    // The saved password was empty, so none comes back.
    EXPECT_EQ(read->RawPassword().Value, "");
    EXPECT_TRUE(read->RememberMe());

    TCredentialsFileDto::DeleteCredentialsFile();
    EXPECT_FALSE(QFile::exists(TAppUtils::CredentialsFileName));
    TCredentialsFileDto::DeleteCredentialsFile(); // nothing left to delete
}

TEST_F(CredentialsFile, WithoutAFileNothingIsReadAndNoFileIsMade)
{
    const auto read = TCredentialsFileDto::CreateFromCredentialsFile();
    // With no file, the object keeps its defaults: empty strings and RememberMe false.
    EXPECT_EQ(read->SaveToString(),
              R"({"TenantId":"","EmailOrUsername":"","RawPassword":"","RememberMe":false})");
    EXPECT_FALSE(QFile::exists(TAppUtils::CredentialsFileName));
}

TEST_F(CredentialsFile, AFileHoldingAPasswordStillGivesIt)
{
    // The password here is encoded by hand, since saving never writes one; loading must still
    // decode it.
    Write(R"({"TenantId":"acme","EmailOrUsername":"ana","RawPassword":")" +
          THashRandom::Encode("segredo").toLatin1() + R"(","RememberMe":true})");
    EXPECT_EQ(TCredentialsFileDto::CreateFromCredentialsFile()->RawPassword().Value, "segredo");
}

TEST_F(CredentialsFile, AnUnreadableFileIsDeletedAndLeavesTheObjectAsItWas)
{
    const QByteArray contents[] = {
        "abc",
        "",
        // A good member before a bad one would otherwise be half read.
        R"({"TenantId":"outra","EmailOrUsername":"bruno","RememberMe":"sim"})",
        R"({"TenantId":5})",
    };
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        Write(content);
        TCredentialsFileDto credentials;
        credentials.SetTenantId("acme");
        credentials.SetEmailOrUsername("ana");
        // Each damaged file is deleted, and the values set before loading stay untouched, with
        // none of the file's members applied.
        credentials.LoadFromCredentialsFile();
        EXPECT_FALSE(QFile::exists(TAppUtils::CredentialsFileName));
        EXPECT_EQ(credentials.TenantId(), "acme");
        EXPECT_EQ(credentials.EmailOrUsername(), "ana");
        EXPECT_FALSE(credentials.RememberMe());

        // Written again because loading just deleted it.
        Write(content);
        EXPECT_EQ(TCredentialsFileDto::CreateFromCredentialsFile()->TenantId(), "");
        EXPECT_FALSE(QFile::exists(TAppUtils::CredentialsFileName));
    }
}

TEST_F(CredentialsFile, ADeletionTheSystemRefusesReachesTheCaller)
{
    // A folder in the file's place can be neither read nor deleted as a file.
    ASSERT_TRUE(QDir().mkpath(TAppUtils::CredentialsFileName));
    // A folder in the file's place makes the read raise EInOutError instead of being treated as no
    // file.
    EXPECT_THROW(TCredentialsFileDto::CreateFromCredentialsFile(), EInOutError);
    try {
        TCredentialsFileDto::DeleteCredentialsFile();
        ADD_FAILURE() << "nothing raised";
    } catch (const EInOutError& e) {
        // The error's message must name the credentials file's path.
        EXPECT_TRUE(e.Message().contains(TAppUtils::CredentialsFileName)) << e.what();
    }
}
