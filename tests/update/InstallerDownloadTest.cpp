/*
 * Tests of the update code's guards: which addresses a request may reach, how a description read
 * is capped and a hanging transfer cancelled, how an asked-for installer name is cut to a bare
 * file name, how the installer folder is kept private, and how a stored update date holds the
 * update window back. Tests that touch the file system or the registry first point TMPDIR or
 * VELLUMI_REGISTRY at a temporary folder of their own, so nothing they write outlives them.
 */
#include "app/DataModule.h"
#include "update/InstallerDownload.h"
#include "update/LocalServer.h"
#include "update/NetRequest.h"
#include "update/UpdateDate.h"
#include "update/VersionUpdateThread.h"

#include <QDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(NetRequest, OnlyHttpsOrLoopbackHttpAddressesAreUsed)
{
    const struct {
        const char *address;
        bool allowed;
    } cases[] = {
        {"https://update.example.com/info", true}, {"HTTPS://update.example.com", true},
        {"http://127.0.0.1:8080/x", true},        {"http://127.9.8.7/", true},
        {"http://localhost/x", true},             {"http://[::1]:99/", true},
        {"http://update.example.com/info", false}, {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false}, {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},            {"https://", false},
        {"about:blank", false},                   {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsAllowedAddress(QUrl(c.address)), c.allowed) << c.address;

    // A refused address opens no socket: the answer is an error of our own.
    for (const char *address : {"http://update.example.invalid/info", "http://user@127.0.0.1.example.invalid/"}) {
        TNetRequest request;
        request.Url = address;
        const TNetReply reply = PerformRequest(request);
        EXPECT_FALSE(reply.Ok);
        EXPECT_TRUE(reply.Error.startsWith("address not allowed")) << reply.Error.toStdString();
    }
}

TEST(NetRequest, ADescriptionIsReadToItsCapAndACancelStopsAHangingTransfer)
{
    TLocalServer server;
    ASSERT_TRUE(server.Running());
    // /big serves 5000 bytes, more than the cap, and /hang never answers.
    server.SetRoutes({{"/big", Route(QByteArray(5000, 'a'))}, {"/hang", QJsonObject{{"hang", true}}}});
    TNetRequest request;
    request.Url = server.Url("/big");
    request.MaxBytes = MaxDescriptionBytes;
    const TNetReply reply = PerformRequest(request);
    EXPECT_TRUE(reply.Ok);
    EXPECT_TRUE(reply.Truncated);
    // Of the 5000 bytes, 4095 are kept and Truncated is set, yet the reply still counts as Ok.
    EXPECT_EQ(reply.Body, QByteArray(4095, 'a'));

    TNetCancel cancel;
    request.Url = server.Url("/hang");
    TNetReply hung;
    // hung is written only on the transfer thread and read only after join.
    std::thread transfer([&] { hung = PerformRequest(request, &cancel); });
    // Polls the server's log for up to 500 × 10 ms until a second request, /hang after /big, has
    // arrived, so the cancel lands while the transfer is really in flight.
    for (int i = 0; i < 500 && server.Targets().size() < 2; ++i)
        QThread::msleep(10);
    cancel.Cancel();
    transfer.join();
    EXPECT_FALSE(hung.Ok);
    EXPECT_EQ(hung.Error, "cancelled");
}

TEST(InstallerDownload, TheNameAskedForIsReducedToABareFileName)
{
    // Path parts are dropped whichever slash separates them, and spaces are trimmed. Dot entries,
    // names ending in a slash, empty names and names holding a newline come out empty.
    const struct {
        const char *name, *bare;
    } cases[] = {
        {"setup.exe", "setup.exe"},   {"../../etc/passwd", "passwd"}, {"..\\..\\Windows\\a.exe", "a.exe"},
        {"/tmp/x/setup.bin", "setup.bin"}, {" name.bin ", "name.bin"}, {"..", ""},
        {"dir/.", ""},                 {"dir/", ""},                   {"", ""},
        {"a\nb", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BareFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.bare)) << c.name;
}

TEST(InstallerDownload, TheFolderIsPrivateAndNeverAnotherOnesOrALink)
{
    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toUtf8());
    // The folder is TMPDIR plus "/Vellumi-update-" plus the effective uid, so each user gets a
    // folder of their own.
    const QString expected = temp.path() + "/Vellumi-update-" + QString::number(geteuid());
    // lstat judges a link itself rather than its target; the mask keeps the permission and special
    // bits; 0 means the path is missing.
    const auto mode = [](const QString &path) {
        struct stat info {};
        return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    EXPECT_EQ(InstallerFolder(), expected);
    EXPECT_EQ(mode(expected), 0700u);
    // Loosened by hand to 0777, the folder must be set back to 0700 by the next call.
    chmod(QFile::encodeName(expected).constData(), 0777);
    EXPECT_EQ(InstallerFolder(), expected);
    EXPECT_EQ(mode(expected), 0700u);

    ASSERT_TRUE(QDir(expected).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(temp.filePath("elsewhere")));
    // A link to another folder at the expected path must be refused rather than followed, and so
    // must a plain file there.
    ASSERT_TRUE(QFile::link(temp.filePath("elsewhere"), expected));
    EXPECT_TRUE(InstallerFolder().isEmpty());
    QFile::remove(expected);
    QFile plain(expected);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_TRUE(InstallerFolder().isEmpty());
}

TEST(UpdateDate, AnIsoDateHoldsTheWindowBackUntilThatDay)
{
    QTemporaryDir temp;
    qputenv("VELLUMI_REGISTRY", temp.filePath("registry.json").toUtf8());
    const QDate today(2026, 12, 28);
    EXPECT_TRUE(UpdateWindowAllowed(today));
    EXPECT_FALSE(UpdateWeekSkipped(today));

    // From Monday 2026-12-28 at 23:30 this gives 2027-01-04, the Monday seven days on, and
    // StoreUpdateDate writes it as ISO text.
    const QDate week = WeekFrom(QDateTime(today, QTime(23, 30)));
    EXPECT_EQ(week, QDate(2027, 1, 4));
    StoreUpdateDate(week);
    EXPECT_EQ(TVL_DM::Update(), "2027-01-04");
    EXPECT_FALSE(UpdateWindowAllowed(today));
    EXPECT_TRUE(UpdateWeekSkipped(today));
    // The window stays shut through 2027-01-03 and opens again on 2027-01-04 itself.
    EXPECT_FALSE(UpdateWindowAllowed(QDate(2027, 1, 3)));
    EXPECT_TRUE(UpdateWindowAllowed(QDate(2027, 1, 4)));
    EXPECT_FALSE(UpdateWeekSkipped(QDate(2027, 1, 4)));

    // A short date of another form (which sorts wrongly across months and
    // years) reads as no date.
    for (const char *other : {"2027.01.04", "01/04/2027", "next week", "2027-13-01"}) {
        // Each of these forms, and the ISO-looking date with month 13, reads as no stored date, so
        // the window stays open.
        TVL_DM::SetUpdate(other);
        EXPECT_FALSE(StoredUpdateDate().isValid()) << other;
        EXPECT_TRUE(UpdateWindowAllowed(today)) << other;
    }
    // A number of 5 stored under Update, in place of text, also counts as no date.
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, "Update", 5);
    EXPECT_TRUE(UpdateWindowAllowed(today));
}

} // namespace
