// vellumi-cli batch, run as the built program on folders of small photos.

#include "documents/ImageCodecs.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>
#include <thread>

namespace {

// Record line used by most tests, passed unchanged to both batch and replay.
const QString Brightness = QStringLiteral("필터 (0)|(28)|(Brightness)|(40)|(0)|(0)");

struct TBatchRun {
    int ExitCode; // -1 when the program crashed
    QString Out, Errors;
};

// Runs VELLUMI_CLI with batch put before the given arguments and waits up to two minutes; a crash
// maps to -1 so it matches no expected exit code.
TBatchRun RunBatch(const QStringList &args)
{
    QProcess cli;
    cli.start(QStringLiteral(VELLUMI_CLI), QStringList{"batch"} + args);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; a timeout is reported and a result is still returned.
    EXPECT_TRUE(cli.waitForFinished(120000));
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()), QString::fromUtf8(cli.readAllStandardError())};
}

QByteArray Bytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // In a void helper, ASSERT only returns from the helper, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file under folder, hidden ones included, relative to it and sorted.
QStringList FilesUnder(const QString &folder)
{
    QStringList files;
    // Hidden and System are included so that leftover temporaries or special files show up in the
    // listings the tests compare.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

class BatchCliTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString &name) const { return dir.filePath(name); }
    // Writes a width by height photo, creating parent folders as needed; its pixels depend on x, y
    // and seed, so photos with different seeds differ.
    void Photo(const QString &name, int width, int height, int seed = 0)
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        TBitmap32 photo(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                *photo.PixelPtr(x, y) = Color32((x * 7 + seed * 31) & 255, (y * 5 + seed) & 255, (x * y + seed) & 255);
        SavePhotoFile(Path(name), photo);
    }

    QTemporaryDir dir;
};

TEST_F(BatchCliTest, DamagedFilesFailAloneWithTheirReasons)
{
    Photo("in/good.png", 20, 10);
    Photo("in/Good2.JPG", 16, 16, 1);
    Photo("in/sub/deep.bmp", 8, 8, 2);
    // A PNG signature followed by junk; cut.jpg is the first half of a real JPEG.
    WriteBytes(Path("in/bad.png"), "\x89PNG\r\n\x1A\n garbage");
    const QByteArray jpeg = Bytes(Path("in/Good2.JPG"));
    WriteBytes(Path("in/cut.jpg"), jpeg.left(jpeg.size() / 2));

    const TBatchRun run = RunBatch({"--record", Brightness, "--out", Path("out"), Path("in")});
    // Exit code 1 means some photos failed while the others were still written.
    EXPECT_EQ(run.ExitCode, 1) << run.Out.toStdString() << run.Errors.toStdString();
    // The base name is kept but the extension is lower-cased (Good2.JPG becomes Good2.jpg), and
    // sub/deep.bmp in the subfolder yields no output.
    EXPECT_EQ(FilesUnder(Path("out")), (QStringList{"Good2.jpg", "good.png"}));
    const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    // Four per-photo lines in sorted order, then the summary; Good2.JPG comes first because upper
    // case sorts before lower case.
    ASSERT_EQ(lines.size(), 5) << run.Out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("written  " + Path("in/Good2.JPG")));
    EXPECT_TRUE(lines[1].startsWith("failed   " + Path("in/bad.png") + ": Cannot read the picture")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("failed   " + Path("in/cut.jpg") + ": Cannot read the picture")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("written  " + Path("in/good.png")));
    EXPECT_TRUE(lines[4].startsWith("2 written, 0 skipped, 2 failed in ")) << lines[4].toStdString();

    // The written photo is the replay of the same record.
    QProcess replay;
    // Replaying the same record on the same input must give byte-identical output.
    replay.start(QStringLiteral(VELLUMI_CLI), {"replay", Path("in/good.png"), Path("replayed.png"), "--record", Brightness});
    ASSERT_TRUE(replay.waitForFinished());
    EXPECT_EQ(Bytes(Path("out/good.png")), Bytes(Path("replayed.png")));
}

// Outputs do not depend on how many photos run at once; names follow the
// pattern with {n} padded to the width of the count.
TEST_F(BatchCliTest, JobsGiveTheSameBytes)
{
    // Ten photos, 64 to 73 pixels wide, each with its own seed.
    for (int i = 0; i < 10; ++i)
        Photo(QStringLiteral("in/p%1.png").arg(i), 64 + i, 48, i);
    // Arguments shared by both runs; only --jobs and --out differ.
    const QStringList common{"--record", Brightness, "--record", "회전 (0)", "--format", "jpg", "--quality", "80",
                             "--name", "{n}-{name}.{ext}", Path("in")};
    const TBatchRun one = RunBatch(QStringList{"--jobs", "1", "--out", Path("one")} + common);
    const TBatchRun two = RunBatch(QStringList{"--jobs", "2", "--out", Path("two")} + common);
    ASSERT_EQ(one.ExitCode, 0) << one.Out.toStdString() << one.Errors.toStdString();
    ASSERT_EQ(two.ExitCode, 0) << two.Out.toStdString() << two.Errors.toStdString();
    const QStringList files = FilesUnder(Path("one"));
    ASSERT_EQ(files.size(), 10);
    // With 10 photos, {n} is padded to two digits and counts from 1, so p0 becomes 01 and p9
    // becomes 10.
    EXPECT_EQ(files.first(), "01-p0.jpg");
    EXPECT_EQ(files.last(), "10-p9.jpg");
    EXPECT_EQ(FilesUnder(Path("two")), files);
    for (const QString &file : files)
        EXPECT_EQ(Bytes(Path("one/" + file)), Bytes(Path("two/" + file))) << file.toStdString();
    TBitmap32 first;
    LoadPhotoFile(Path("one/01-p0.jpg"), first);
    // The 64 by 48 first photo comes out 48 wide, so the second record turned it.
    EXPECT_EQ(first.Width(), 48); // turned
}

TEST_F(BatchCliTest, RecordThatDoesNotFitFailsOnlyThatPhoto)
{
    Photo("big.png", 40, 40);
    Photo("small.png", 10, 10);
    const TBatchRun run =
        RunBatch({"--record", "자르기 (20,20)-(30,30)", "--out", Path("out"), Path("big.png"), Path("small.png")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Out.contains("failed   " + Path("small.png") + ": record 1: ")) << run.Out.toStdString();
    TBitmap32 cut;
    LoadPhotoFile(Path("out/big.png"), cut);
    EXPECT_EQ(cut.Width(), 10);
    EXPECT_FALSE(QFile::exists(Path("out/small.png")));
}

TEST_F(BatchCliTest, CollisionsStopBeforeAnythingIsWritten)
{
    Photo("in/a.png", 4, 4);
    Photo("in/a.bmp", 4, 4);
    // a.png and a.bmp both map to a.jpg, so the run exits with 2 and never creates the out folder,
    // because names are checked before any writing.
    const TBatchRun run = RunBatch({"--record", Brightness, "--format", "jpg", "--out", Path("out"), Path("in")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_TRUE(run.Errors.contains("would both be written to \"" + Path("out/a.jpg") + "\"")) << run.Errors.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out")));
}

TEST_F(BatchCliTest, ExistingOutputsAndInputsAreKept)
{
    Photo("in/a.png", 6, 6);
    Photo("in/b.jpg", 6, 6, 3);
    QDir().mkpath(Path("out"));
    WriteBytes(Path("out/a.png"), "keep me");
    const QByteArray a = Bytes(Path("in/a.png")), b = Bytes(Path("in/b.jpg"));

    // Without --overwrite, an existing output is skipped and the exit code stays 0.
    const TBatchRun kept = RunBatch({"--record", Brightness, "--out", Path("out"), Path("in")});
    EXPECT_EQ(kept.ExitCode, 0) << kept.Out.toStdString();
    EXPECT_EQ(Bytes(Path("out/a.png")), "keep me");
    EXPECT_TRUE(kept.Out.contains("skipped  " + Path("in/a.png") + ": the output \"" + Path("out/a.png") + "\" exists"));

    const TBatchRun replaced = RunBatch({"--record", Brightness, "--overwrite", "--out", Path("out"), Path("in")});
    EXPECT_EQ(replaced.ExitCode, 0);
    EXPECT_NE(Bytes(Path("out/a.png")), "keep me");

    // With the output folder equal to the input, both inputs are skipped even with --overwrite,
    // they stay byte-identical, and nothing is added.
    const TBatchRun inPlace = RunBatch({"--record", Brightness, "--overwrite", "--out", Path("in"), Path("in")});
    EXPECT_EQ(inPlace.ExitCode, 0);
    EXPECT_TRUE(inPlace.Out.contains("0 written, 2 skipped, 0 failed")) << inPlace.Out.toStdString();
    EXPECT_EQ(Bytes(Path("in/a.png")), a);
    EXPECT_EQ(Bytes(Path("in/b.jpg")), b);
    EXPECT_EQ(FilesUnder(Path("in")), (QStringList{"a.png", "b.jpg"}));
}

// On a terminal (script gives the program a pseudo-terminal) the bar is
// redrawn in place and no per-photo line is printed for the good ones.
TEST_F(BatchCliTest, ProgressBarOnATerminal)
{
    if (QStandardPaths::findExecutable("script").isEmpty())
        GTEST_SKIP() << "no script(1)";
    Photo("in/a.png", 8, 8);
    Photo("in/b.png", 8, 8, 1);
    const QString command = QStringLiteral("'%1' batch --record '%2' --out '%3' '%4'")
                                .arg(QStringLiteral(VELLUMI_CLI), Brightness, Path("out"), Path("in"));
    QProcess script;
    // -q suppresses script's own messages, -e returns the child's exit code, -c runs the command,
    // and the typescript goes to /dev/null so only terminal output is read.
    script.start("script", {"-qec", command, "/dev/null"});
    ASSERT_TRUE(script.waitForFinished(60000));
    const QString text = QString::fromUtf8(script.readAllStandardOutput());
    EXPECT_EQ(script.exitCode(), 0) << text.toStdString();
    // \r\033[K returns to the line start and erases the line before each redraw; the full bar is
    // 24 # marks.
    EXPECT_TRUE(text.contains("\r\033[K0/2 [")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\033[K2/2 [########################]")) << text.toStdString();
    EXPECT_TRUE(text.contains("2 written, 0 skipped, 0 failed in ")) << text.toStdString();
    // On a terminal, no per-photo written line is printed for good photos.
    EXPECT_FALSE(text.contains("written  "));
}

// Ctrl+C lets the photo in flight finish: the second input is a pipe that
// holds the run until the interrupt has come, the third is not run, and no
// temporary is left.
TEST_F(BatchCliTest, InterruptStopsAfterThePhotosInFlight)
{
    Photo("a.png", 30, 20);
    Photo("source.png", 25, 15, 1);
    Photo("c.png", 10, 10, 2);
    // b.png is a FIFO, so the single job blocks reading it until the test writes into it.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("b.png")).constData(), 0600), 0);
    QProcess cli;
    cli.start(QStringLiteral(VELLUMI_CLI), {"batch", "--jobs", "1", "--record", Brightness, "--out", Path("out"),
                                            Path("a.png"), Path("b.png"), Path("c.png")});
    ASSERT_TRUE(cli.waitForStarted());
    // The pipe opens for writing once the program reads it: b.png is in flight.
    int pipe = -1;
    // Opening a FIFO's write end with O_NONBLOCK fails until a reader has it open, so success
    // means the CLI is reading b.png; this polls up to 300 times at 100 ms each.
    for (int tries = 0; pipe < 0 && tries < 300 && cli.state() == QProcess::Running; ++tries) {
        pipe = ::open(QFile::encodeName(Path("b.png")).constData(), O_WRONLY | O_NONBLOCK);
        if (pipe < 0)
            cli.waitForFinished(100);
    }
    ASSERT_GE(pipe, 0);
    ::kill(pid_t(cli.processId()), SIGINT);
    // Lets the signal arrive before b.png's bytes are released.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const QByteArray photo = Bytes(Path("source.png"));
    // The bytes of source.png become the content of b.png, so its output is 25 wide.
    EXPECT_EQ(::write(pipe, photo.constData(), std::size_t(photo.size())), photo.size());
    ::close(pipe);
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QByteArray out = cli.readAllStandardOutput();
    // 130 is 128 plus SIGINT's number 2, the shell convention for a run ended by Ctrl+C.
    EXPECT_EQ(cli.exitCode(), 130) << out.toStdString();
    EXPECT_TRUE(out.contains("written  " + Path("b.png").toUtf8())) << out.toStdString();
    // c.png counts as not run, and out holds only a.png and b.png with no temporary.
    EXPECT_TRUE(out.contains("2 written, 0 skipped, 0 failed, 1 not run (stopped)")) << out.toStdString();
    EXPECT_EQ(FilesUnder(Path("out")), (QStringList{"a.png", "b.png"}));
    TBitmap32 piped;
    LoadPhotoFile(Path("out/b.png"), piped);
    EXPECT_EQ(piped.Width(), 25);
}

} // namespace
