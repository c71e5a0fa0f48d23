// The session on disk: what a write leaves, what a read accepts, and the
// photos whose files changed since.

#include "session/SessionStore.h"
#include "session/SessionWriter.h"
#include "support/PrivateMounts.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

namespace {

// Replaces the file's contents. ASSERT_TRUE in a void helper returns only from the helper, so the
// calling test goes on after a failed open.
void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable or missing file gives an empty array.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test has its own temporary root, and Folder is the session folder under it.
class SessionStoreTest : public ::testing::Test {
protected:
    QTemporaryDir FDir;
    QString Root() const { return FDir.path(); }
    QString Folder() const { return SessionFolder(Root()); }

    // Two photos: the first with a redo tail, the second unedited.
    TSession TwoPhotos() const
    {
        TSession session;
        session.Photos << TSessionPhoto{"/photos/sea.jpg", 1234, 1765000000000, 0, {"회전 (0)", "회전 (3)"}}
                       << TSessionPhoto{"/photos/park.png", 99, 1765000000123, -1, {}};
        session.Selected = 1;
        session.Mode = 4;
        return session;
    }
    // Only photo-*.log names are listed. The tests compare these names to tell whether a log was
    // written again.
    QStringList Logs() const { return QDir(Folder()).entryList({"photo-*.log"}, QDir::Files); }
};

TEST_F(SessionStoreTest, WrittenSessionReadsBackAsItWas)
{
    TSessionFiles files(Folder());
    files.Write(TwoPhotos());
    EXPECT_EQ(ReadSession(Folder()), TwoPhotos());
    EXPECT_EQ(TwoPhotos().RecordCount(), 2);
    // A clean end leaves nothing to restore.
    files.Write({});
    EXPECT_TRUE(ReadSession(Folder()).Empty());
    EXPECT_FALSE(QFileInfo::exists(Folder()));
}

TEST_F(SessionStoreTest, OnlyTheChangedLogIsWrittenAgain)
{
    TSessionFiles files(Folder());
    TSession session = TwoPhotos();
    files.Write(session);
    const QStringList before = Logs();
    // One log per photo, the unedited photo included.
    ASSERT_EQ(before.size(), 2);

    // An undo moves only a position: the logs stay, the index follows.
    session.Photos[0].Position = -1;
    files.Write(session);
    EXPECT_EQ(Logs(), before);
    EXPECT_EQ(ReadSession(Folder()).Photos[0].Position, -1);

    // A new record on the second photo replaces its log under a new name.
    session.Photos[1].Records << "회전 (1)";
    session.Photos[1].Position = 0;
    files.Write(session);
    const QStringList after = Logs();
    ASSERT_EQ(after.size(), 2);
    // Exactly one of the earlier names survives: the first photo's log is kept, and the second
    // photo's log is replaced under a new name.
    EXPECT_TRUE(after.contains(before[0]) != after.contains(before[1]));
    EXPECT_EQ(ReadSession(Folder()), session);

    // A removed photo's log goes.
    session.Photos.removeFirst();
    session.Selected = 0;
    files.Write(session);
    EXPECT_EQ(Logs().size(), 1);
    EXPECT_EQ(ReadSession(Folder()), session);
}

TEST_F(SessionStoreTest, AWriterOfALaterRunReplacesTheLogsItFound)
{
    // Each temporary TSessionFiles is a writer of its own. The second replaces every log the first
    // left, checked name by name below, even though the second photo did not change.
    TSessionFiles(Folder()).Write(TwoPhotos());
    const QStringList earlier = Logs();
    TSession next = TwoPhotos();
    next.Photos[0].Records << "회전 (2)";
    TSessionFiles(Folder()).Write(next);
    EXPECT_EQ(ReadSession(Folder()), next);
    for (const QString &log : Logs())
        EXPECT_FALSE(earlier.contains(log));
}

TEST_F(SessionStoreTest, ThreadedWriterLeavesTheLastSessionPosted)
{
    TSession last;
    {
        TSessionWriter writer(Folder());
        for (int i = 0; i < 20; ++i) {
            last = TwoPhotos();
            // The records differ from post to post: i = 19, the last, gives 19 % 4 = 3.
            last.Photos[0].Records << QStringLiteral("회전 (%1)").arg(i % 4);
            writer.Post(last);
        }
        // Twenty posts may be merged; after Flush, the folder must hold the last one.
        writer.Flush();
        EXPECT_EQ(ReadSession(Folder()), last);
        last.Photos[1].Position = -1;
        last.Mode = 0;
        // This post has no Flush; the closing brace destroys the writer.
        writer.Post(last);
    }
    // Destroying the writer finishes what was posted.
    EXPECT_EQ(ReadSession(Folder()), last);
}

// A full disk (a 64 KiB file system over the session folder, in mounts of
// this process's own): the session on disk stays the last one written, the
// failure names its cause once per run of failed writes, and writing works
// again when there is room.
TEST_F(SessionStoreTest, AFullDiskKeepsTheLastSessionAndIsToldOnce)
{
    // EnterPrivateMounts returns false where the process may not mount, and the test is then
    // skipped.
    if (!EnterPrivateMounts())
        GTEST_SKIP() << "this process cannot have mounts of its own (root only)";
    ASSERT_TRUE(QDir().mkpath(Folder()));
    const QByteArray mountPoint = Folder().toLocal8Bit();
    // A 64 KiB tmpfs is mounted over the session folder. TUnmount undoes the mount at scope exit,
    // also when an ASSERT returns early.
    ASSERT_EQ(mount("vellumi-test", mountPoint.constData(), "tmpfs", 0, "size=64k"), 0);
    struct TUnmount {
        const QByteArray &point;
        ~TUnmount() { umount(point.constData()); }
    } unmount{mountPoint};

    TSession large = TwoPhotos();
    // Each record is at least 51 bytes: 40 'x' plus a pair of four-digit numbers with a comma and
    // brackets. 2000 of them exceed 100,000 bytes, more than the 64 KiB mount holds.
    for (int i = 0; i < 2000; ++i)
        large.Photos[1].Records << QStringLiteral("크기변경 (%1,%1)").arg(1000 + i) + QString(40, u'x');
    std::atomic<int> told{0};
    QString cause;
    {
        TSessionWriter writer(Folder(), [&](const QString &failure) {
            cause = failure;
            ++told;
        });
        const TSession small = TwoPhotos();
        writer.Post(small);
        writer.Flush();
        writer.Post(large);
        writer.Flush();
        // The failed write of large must leave the small session readable.
        EXPECT_EQ(ReadSession(Folder()), small);
        writer.Post(large);
        writer.Flush();
        // Two failed writes in a row call the callback once: the failure is told once per run of
        // failures.
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(cause.contains(QStringLiteral("disk full"))) << cause.toStdString();
        EXPECT_TRUE(writer.LastFailure().contains(QStringLiteral("disk full")));

        TSession edited = small;
        edited.Photos[0].Position = 1;
        writer.Post(edited);
        writer.Flush();
        // A successful write clears LastFailure and ends the run, so the next failure is told
        // again, making told 2.
        EXPECT_TRUE(writer.LastFailure().isEmpty());
        EXPECT_EQ(ReadSession(Folder()), edited);
        writer.Post(large);
        writer.Flush();
        EXPECT_EQ(told, 2);
    }
    // After the failures, the folder holds only index.json and photo-* files.
    for (const QString &name : QDir(Folder()).entryList(QDir::Files))
        EXPECT_TRUE(name == QStringLiteral("index.json") || name.startsWith(QStringLiteral("photo-"))) << name.toStdString();
}

TEST_F(SessionStoreTest, DamagedSessionsAreRefused)
{
    TSessionFiles(Folder()).Write(TwoPhotos());
    const QByteArray index = ReadBytes(Folder() + "/index.json");
    // The first photo's log name is read from the parsed index, since the writer chooses the
    // names.
    const QString firstLog = Folder() + "/" + ParseSessionIndex(index).Photos[0].Log;
    const QByteArray log = ReadBytes(firstLog);

    struct TCase {
        const char *what;
        QByteArray index;
        QByteArray log;
    };
    // Each case alters one thing in a valid index or log. Examples: position 2 for a log of two
    // records; selected 2 with two photos; "/PHOTOS/SEA.JPG" next to "/photos/sea.jpg", so paths
    // differing only in case count as one path.
    QByteArray outside = index;
    outside.replace(ParseSessionIndex(index).Photos[0].Log.toUtf8(), "../../etc/passwd");
    QByteArray position = index;
    position.replace("\"position\": 0", "\"position\": 2");
    QByteArray selected = index;
    selected.replace("\"selected\": 1", "\"selected\": 2");
    QByteArray twice = index;
    twice.replace("/photos/park.png", "/PHOTOS/SEA.JPG");
    QByteArray relative = index;
    relative.replace("/photos/park.png", "park.png");
    QByteArray format = index;
    format.replace("\"format\": 1", "\"format\": 2");
    const TCase cases[] = {
        {"not JSON", "{\"format\": 1, ", log},
        {"cut short", index.left(index.size() / 2), log},
        {"a log name leading outside", outside, log},
        {"a position past the log", position, log},
        {"a selected photo that is not there", selected, log},
        {"one path twice", twice, log},
        {"a relative path", relative, log},
        {"a later format", format, log},
        {"a log with a record less", index, log.left(log.indexOf('\n') + 1)},
        {"a log with a record that does not read", index, "회전 (0)\n(((\n"},
        {"an index beyond its limit", QByteArray(MaxSessionIndexBytes + 1, ' '), log},
    };
    // Each case overwrites index.json and the first log in the same folder, and every one must
    // make ReadSession throw ESessionDamaged.
    for (const TCase &c : cases) {
        WriteBytes(Folder() + "/index.json", c.index);
        WriteBytes(firstLog, c.log);
        EXPECT_THROW(ReadSession(Folder()), ESessionDamaged) << c.what;
    }
    // Last case: the valid index is restored, but the log it names is missing.
    QFile::remove(firstLog);
    WriteBytes(Folder() + "/index.json", index);
    EXPECT_THROW(ReadSession(Folder()), ESessionDamaged) << "a missing log";
}

TEST_F(SessionStoreTest, SettingAsideKeepsOneGeneration)
{
    TSessionFiles(Folder()).Write(TwoPhotos());
    // Setting aside moves the current session into the previous-session folder, leaving no current
    // session.
    ASSERT_TRUE(SetSessionAside(Root()));
    EXPECT_TRUE(ReadSession(Folder()).Empty());
    EXPECT_EQ(ReadSession(PreviousSessionFolder(Root())), TwoPhotos());

    TSession other = TwoPhotos();
    other.Photos.removeLast();
    other.Selected = 0;
    TSessionFiles(Folder()).Write(other);
    // A second set-aside replaces the earlier previous session, so only one generation is kept.
    // With no current session left, SetSessionAside returns false.
    ASSERT_TRUE(SetSessionAside(Root()));
    EXPECT_EQ(ReadSession(PreviousSessionFolder(Root())), other);
    EXPECT_FALSE(SetSessionAside(Root()));
}

TEST_F(SessionStoreTest, ChangedFilesAreTold)
{
    const QString photo = FDir.filePath("sea.jpg");
    WriteBytes(photo, "four");
    // The stamp records the file's size and modification time. A file counts as unchanged only
    // when both still match.
    const TSessionPhoto stamp = PhotoFileStamp(photo);
    EXPECT_EQ(stamp.Size, 4);
    EXPECT_TRUE(PhotoFileUnchanged(stamp));

    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The time goes back 5000 ms while the size stays at 4 bytes.
    ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(stamp.Modified - 5000), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(PhotoFileUnchanged(stamp)) << "same size, another time";
    // "five!" is 5 bytes; the original time is then put back, so only the size differs.
    WriteBytes(photo, "five!");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(stamp.Modified), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(PhotoFileUnchanged(stamp)) << "same time, another size";
    QFile::remove(photo);
    // A removed file counts as changed, and its stamp has Size -1.
    EXPECT_FALSE(PhotoFileUnchanged(stamp));
    EXPECT_EQ(PhotoFileStamp(photo).Size, -1);
}

TEST(SessionRootTest, FollowsTheStateFolderOfTheUser)
{
    // The variable is saved here and put back at the end, so that other tests see the value they
    // started with.
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/tmp/state");
    EXPECT_EQ(SessionRoot(), "/var/tmp/state/Vellumi");
    // A relative value is ignored, as the base directory rules say.
    qputenv("XDG_STATE_HOME", "state");
    EXPECT_EQ(SessionRoot(), QDir::homePath() + "/.local/state/Vellumi");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(SessionRoot(), QDir::homePath() + "/.local/state/Vellumi");
    // The value is put back only if it was set before; otherwise it stays unset, as the line
    // before it left it.
    if (!saved.isNull())
        qputenv("XDG_STATE_HOME", saved);
}

} // namespace
