// Writing a GIF when things go wrong, by the writer, the browser preview and
// vellumi-cli gif: a full disk, a read-only folder or file, a short write,
// an error in the middle, a kill before the rename. The old file must come
// through byte for byte, nothing may be left beside it, and the message
// must name the file and the cause.

#include "documents/CodecFixtures.h"
#include "documents/ImageCodecs.h"
#include "gif/GifPreview.h"
#include "gif/GifWriter.h"
#include "support/CliFaultRigs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <unistd.h>

using fixtures::ReadFile;
using fixtures::WriteFile;

namespace {

const QByteArray OldContents = "the old animation";

// Random colours: a 160 x 120 frame of them takes some 20 KB in a GIF.
TBitmap32 Noise(unsigned seed, int width = 160, int height = 120)
{
    std::mt19937 random(seed);
    TBitmap32 picture(width, height);
    for (std::size_t i = 0; i < picture.PixelCount(); ++i)
        picture.Bits()[i] = TColor32(random()) | 0xFF000000u;
    return picture;
}

TGifAnimation NoisyAnimation()
{
    TGifList list;
    std::vector<TBitmap32> pictures;
    for (int i = 0; i < 2; ++i) {
        list.AddItem(i, QString::number(i), Color32(0, 0, 0), 50, 0, gtNone);
        pictures.push_back(Noise(unsigned(i + 1)));
    }
    TGifAnimation gif;
    CreateGif(list, std::move(pictures), gif);
    return gif;
}

class GifSaveFaults : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString &name) const { return dir.filePath(name); }
    // The folder's files in code point order.
    QStringList Entries() const
    {
        QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        entries.sort();
        return entries;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(GifSaveFaults, FailedWritesKeepTheOldFilesAndNameTheCause)
{
    const TGifAnimation animation = NoisyAnimation();
    // The export, and the preview, whose page is not written once its
    // picture has failed.
    const QString gif = Path("AGif.gif"), page = Path("AGif.Html");
    const std::function<void(const TGifWriteOptions &)> writers[] = {
        [&](const TGifWriteOptions &options) { WriteGifFile(gif, animation, options); },
        [&](const TGifWriteOptions &options) { WriteGifPreview(dir.path(), animation, options); },
    };
    for (const auto &write : writers) {
        for (const TWriteFaultCase &c : FailingWrites()) {
            WriteFile(gif, OldContents);
            WriteFile(page, OldContents);
            TGifWriteOptions options;
            options.Fault = c.fault;
            try {
                write(options);
                ADD_FAILURE() << c.name;
            } catch (const EImageWrite &e) {
                const std::string message = e.what();
                EXPECT_NE(message.find(gif.toStdString()), std::string::npos) << message;
                EXPECT_NE(message.find(c.cause), std::string::npos) << c.name << ": " << message;
            }
            EXPECT_EQ(ReadFile(gif), OldContents) << c.name;
            EXPECT_EQ(ReadFile(page), OldContents) << c.name;
            EXPECT_EQ(Entries(), QStringList({"AGif.Html", "AGif.gif"})) << c.name;
        }
    }
}

// Writes the system cuts short are carried on where they stopped.
TEST_F(GifSaveFaults, ShortWritesStillGiveTheWholeFile)
{
    const TGifAnimation animation = NoisyAnimation();
    WriteGifFile(Path("plain.gif"), animation);
    TGifWriteOptions choppy;
    choppy.Fault = ChoppyWrites;
    WriteGifFile(Path("choppy.gif"), animation, choppy);
    EXPECT_EQ(ReadFile(Path("choppy.gif")), ReadFile(Path("plain.gif")));
}

// Killed once the temporary has its name and before it replaces the old
// file: the old file stays whole, and the next export into the folder
// removes the temporary.
TEST_F(GifSaveFaults, AKillBeforeTheRenameLeavesTheOldFileAndTheNextExportSweeps)
{
    const QString target = Path("out.gif");
    WriteFile(target, OldContents);
    const TGifAnimation animation = NoisyAnimation();
    TGifWriteOptions killed;
    killed.Fault = [](qint64, qint64 length) {
        if (length < 0)
            raise(SIGKILL);
        return length;
    };
    EXPECT_EXIT(WriteGifFile(target, animation, killed), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadFile(target), OldContents);
    EXPECT_EQ(Entries().size(), 2) << Entries().join(' ').toStdString();

    WriteGifFile(Path("other.gif"), animation);
    EXPECT_EQ(ReadFile(target), OldContents);
    EXPECT_EQ(Entries(), QStringList({"other.gif", "out.gif"}));
}

namespace {

// vellumi-cli gif into a folder the test makes full or read-only, in mounts
// of its own.
class GifCliSaveFaults : public GifSaveFaults {
protected:
    void SetUp() override
    {
        GifSaveFaults::SetUp();
        unshare = UnshareMountOption();
        // Three pictures whose GIF is well beyond 64 KiB.
        for (unsigned i = 1; i <= 3; ++i)
            SavePhotoFile(Path(QStringLiteral("noise%1.png").arg(i)), Noise(i, 240, 180));
    }

    int InPrivateMounts(const QString &script)
    {
        return RunCliScriptInPrivateMounts(unshare, dir.path(), QStringLiteral(VELLUMI_CLI), script);
    }

    QString unshare;
};

const char *const GifCommand = "\"$CLI\" gif \"$D/%1\" \"$D/noise1.png\" \"$D/noise2.png\" \"$D/noise3.png\"";

} // namespace

TEST_F(GifCliSaveFaults, AFullDiskSaysDiskFull)
{
    if (unshare.isEmpty())
        GTEST_SKIP() << "no private mount namespace: unshare -m and unshare -rm both fail here";
    // The folder is a 64 KiB file system holding the old file; what it holds
    // afterwards is copied out before the namespace ends.
    QDir(dir.path()).mkpath("disk");
    const QString script = QStringLiteral("set -e; mount -t tmpfs -o size=64k vellumi-test \"$D/disk\"\n"
                                          "printf '%1' > \"$D/disk/out.gif\"\n")
                               .arg(QString::fromLatin1(OldContents)) +
                           QString::fromLatin1(GifCommand).arg(QStringLiteral("disk/out.gif")) +
                           QStringLiteral(" 2> \"$D/errors\" && exit 9\n"
                                          "ls -A \"$D/disk\" > \"$D/listing\"; cp \"$D/disk/out.gif\" \"$D/after\"");
    ASSERT_EQ(InPrivateMounts(script), 0);
    const QString errors = QString::fromUtf8(ReadFile(Path("errors")));
    EXPECT_TRUE(errors.contains(QStringLiteral("\"%1\": disk full").arg(Path("disk/out.gif")))) << errors.toStdString();
    EXPECT_EQ(ReadFile(Path("after")), OldContents);
    EXPECT_EQ(ReadFile(Path("listing")), QByteArray("out.gif\n"));
}

TEST_F(GifCliSaveFaults, AReadOnlyFolderKeepsTheOldFile)
{
    if (unshare.isEmpty())
        GTEST_SKIP() << "no private mount namespace: unshare -m and unshare -rm both fail here";
    QDir(dir.path()).mkpath("locked");
    WriteFile(Path("locked/out.gif"), OldContents);
    const QString script =
        QStringLiteral("set -e; mount --bind \"$D/locked\" \"$D/locked\"; mount -o remount,bind,ro \"$D/locked\"\n") +
        QString::fromLatin1(GifCommand).arg(QStringLiteral("locked/out.gif")) +
        QStringLiteral(" 2> \"$D/errors\" && exit 9; exit 0");
    ASSERT_EQ(InPrivateMounts(script), 0);
    const QString errors = QString::fromUtf8(ReadFile(Path("errors")));
    EXPECT_TRUE(errors.contains(QStringLiteral("\"%1\": read-only file system").arg(Path("locked/out.gif"))))
        << errors.toStdString();
    EXPECT_EQ(ReadFile(Path("locked/out.gif")), OldContents);
    EXPECT_EQ(QDir(Path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"out.gif"});
}

// Permission bits do not stop root: the command runs as nobody, over a file
// nobody may not write in a folder nobody may write.
TEST_F(GifCliSaveFaults, AReadOnlyFileKeepsItsContents)
{
    if (getuid() != 0)
        GTEST_SKIP() << "changing to another user needs root";
    const QString out = Path("out.gif");
    WriteFile(out, OldContents);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    if (!NobodyCanRun(QStringLiteral(VELLUMI_CLI)))
        GTEST_SKIP() << "nobody cannot run " << VELLUMI_CLI << " here (setpriv missing or the build folder closed)";

    const TCliRun run = RunAsNobody(QStringLiteral(VELLUMI_CLI),
                                    {"gif", out, Path("noise1.png"), Path("noise2.png"), Path("noise3.png")});
    EXPECT_EQ(run.exitCode, 1);
    const QString &errors = run.errors;
    EXPECT_TRUE(errors.contains(QStringLiteral("\"%1\": permission denied").arg(out))) << errors.toStdString();
    EXPECT_EQ(ReadFile(out), OldContents);
    EXPECT_EQ(Entries(), QStringList({"noise1.png", "noise2.png", "noise3.png", "out.gif"}));
}
