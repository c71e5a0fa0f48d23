// Saving when things go wrong: a full disk, a read-only folder or file, a
// short write, an error in the middle, a kill before the rename. The old
// file must come through byte for byte, nothing may be left beside it, and
// the message must name the file and the cause.

#include "documents/ImageCodecs.h"

#include "documents/CodecFixtures.h"
#include "support/CliFaultRigs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <random>
#include <unistd.h>

using fixtures::ReadFile;
using fixtures::WriteFile;

namespace {

const QByteArray OldContents = "the old picture";
const char *const Formats[] = {"bmp", "png", "jpg"};

// Random colours: no format compresses it below 64 KiB.
TBitmap32 Noise()
{
    std::mt19937 random(7);
    TBitmap32 picture(200, 200);
    for (std::size_t i = 0; i < picture.PixelCount(); ++i)
        picture.Bits()[i] = TColor32(random()) | 0xFF000000u;
    return picture;
}

class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString &name) const { return dir.filePath(name); }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SaveFaults, FailedWritesKeepTheOldFileAndNameTheCause)
{
    const TBitmap32 picture = Noise();
    for (const char *format : Formats) {
        for (const TWriteFaultCase &c : FailingWrites()) {
            const QString target = Path(QStringLiteral("photo.") + QLatin1String(format));
            WriteFile(target, OldContents);
            const std::string label = std::string(format) + ", " + c.name;
            try {
                SavePhotoFile(target, picture, c.fault);
                ADD_FAILURE() << label;
            } catch (const EImageWrite &e) {
                const std::string message = e.what();
                EXPECT_NE(message.find(target.toStdString()), std::string::npos) << message;
                EXPECT_NE(message.find(c.cause), std::string::npos) << label << ": " << message;
            }
            EXPECT_EQ(ReadFile(target), OldContents) << label;
            EXPECT_EQ(Entries(), QStringList{QStringLiteral("photo.") + QLatin1String(format)}) << label;
            QFile::remove(target);
        }
    }
}

// Writes the system cuts short are carried on where they stopped.
TEST_F(SaveFaults, ShortWritesStillGiveTheWholeFile)
{
    const TBitmap32 picture = Noise();
    for (const char *format : Formats) {
        const QString plain = Path(QStringLiteral("plain.") + QLatin1String(format));
        const QString choppy = Path(QStringLiteral("choppy.") + QLatin1String(format));
        SavePhotoFile(plain, picture);
        SavePhotoFile(choppy, picture, ChoppyWrites);
        EXPECT_EQ(ReadFile(choppy), ReadFile(plain)) << format;
    }
}

// Killed once the temporary has its name and before it replaces the old
// file: the old file stays whole, and the next save into the folder removes
// the temporary (those of running processes stay).
TEST_F(SaveFaults, AKillBeforeTheRenameLeavesTheOldFileAndTheNextSaveSweeps)
{
    const QString target = Path("photo.png");
    WriteFile(target, OldContents);
    const QString running = Path(QStringLiteral(".vellumi-save-%1-0.tmp").arg(getppid()));
    WriteFile(running, "a save still under way");
    EXPECT_EXIT(SavePhotoFile(target, Noise(),
                              [](qint64, qint64 length) {
                                  if (length < 0)
                                      raise(SIGKILL);
                                  return length;
                              }),
                testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile(target), OldContents);
    EXPECT_EQ(Entries().size(), 3) << Entries().join(' ').toStdString();

    SavePhotoFile(Path("other.png"), fixtures::Gradient(2, 2));
    EXPECT_EQ(ReadFile(target), OldContents);
    QStringList expected{QFileInfo(running).fileName(), "other.png", "photo.png"};
    EXPECT_EQ(Entries(), expected);
}

namespace {

// The CLI's save into a folder the test makes full or read-only, each run in
// mounts of its own so that nothing outside the test sees it.
class CliSaveFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        unshare = UnshareMountOption();
        SavePhotoFile(dir.filePath("noise.png"), Noise());
    }

    int InPrivateMounts(const QString &script)
    {
        return RunCliScriptInPrivateMounts(unshare, dir.path(), QStringLiteral(VELLUMI_CLI), script);
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString unshare;
};

} // namespace

TEST_F(CliSaveFaults, AFullDiskSaysDiskFullForEveryFormat)
{
    if (unshare.isEmpty())
        GTEST_SKIP() << "no private mount namespace: unshare -m and unshare -rm both fail here";
    for (const char *format : Formats) {
        const QString name = QStringLiteral("out.") + QLatin1String(format);
        // The folder is a 64 KiB file system holding the old file; what it
        // holds afterwards is copied out before the namespace ends.
        QDir(dir.path()).mkpath("disk");
        const QString script = QStringLiteral(
                                   "set -e; mount -t tmpfs -o size=64k vellumi-test \"$D/disk\"\n"
                                   "printf '%1' > \"$D/disk/%2\"\n"
                                   "\"$CLI\" effect \"$D/noise.png\" \"$D/disk/%2\" 28 1 2> \"$D/errors\" && exit 9\n"
                                   "ls -A \"$D/disk\" > \"$D/listing\"; cp \"$D/disk/%2\" \"$D/after\"")
                                   .arg(QString::fromLatin1(OldContents), name);
        ASSERT_EQ(InPrivateMounts(script), 0) << format;
        const QString errors = QString::fromUtf8(ReadFile(Path("errors")));
        EXPECT_TRUE(errors.contains(QStringLiteral("\"%1/disk/%2\": disk full").arg(dir.path(), name)))
            << errors.toStdString();
        EXPECT_EQ(ReadFile(Path("after")), OldContents) << format;
        EXPECT_EQ(ReadFile(Path("listing")), name.toUtf8() + '\n') << format;
    }
}

TEST_F(CliSaveFaults, AReadOnlyFolderKeepsTheOldFile)
{
    if (unshare.isEmpty())
        GTEST_SKIP() << "no private mount namespace: unshare -m and unshare -rm both fail here";
    QDir(dir.path()).mkpath("locked");
    WriteFile(Path("locked/out.jpg"), OldContents);
    const QString script = QStringLiteral(
        "set -e; mount --bind \"$D/locked\" \"$D/locked\"; mount -o remount,bind,ro \"$D/locked\"\n"
        "\"$CLI\" effect \"$D/noise.png\" \"$D/locked/out.jpg\" 28 1 2> \"$D/errors\" && exit 9; exit 0");
    ASSERT_EQ(InPrivateMounts(script), 0);
    const QString errors = QString::fromUtf8(ReadFile(Path("errors")));
    EXPECT_TRUE(errors.contains(QStringLiteral("\"%1\": read-only file system").arg(Path("locked/out.jpg"))))
        << errors.toStdString();
    EXPECT_EQ(ReadFile(Path("locked/out.jpg")), OldContents);
    EXPECT_EQ(QDir(Path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"out.jpg"});
}

// Permission bits do not stop root: the CLI runs as nobody, over a file
// nobody may not write in a folder nobody may write.
TEST(CliSaveFaultsAsNobody, AReadOnlyFileKeepsItsContents)
{
    if (getuid() != 0)
        GTEST_SKIP() << "changing to another user needs root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString in = dir.filePath("in.png"), out = dir.filePath("out.png");
    SavePhotoFile(in, Noise());
    WriteFile(out, OldContents);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    QFile::setPermissions(in, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    if (!NobodyCanRun(QStringLiteral(VELLUMI_CLI)))
        GTEST_SKIP() << "nobody cannot run " << VELLUMI_CLI << " here (setpriv missing or the build folder closed)";

    const TCliRun run = RunAsNobody(QStringLiteral(VELLUMI_CLI), QStringList{"effect", in, out, "28", "1"});
    EXPECT_EQ(run.exitCode, 1);
    const QString &errors = run.errors;
    EXPECT_TRUE(errors.contains(QStringLiteral("\"%1\": permission denied").arg(out))) << errors.toStdString();
    EXPECT_EQ(ReadFile(out), OldContents);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"in.png", "out.png"}));
}
