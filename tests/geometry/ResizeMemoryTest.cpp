// Records and inputs that ask for more than the program may take, run by
// the built vellumi-cli under a 1 GiB address-space limit and a time-out, so
// that a regression fails here instead of taking the machine: each is
// refused with a message, quickly, and never ends the process.

#include "documents/ImageCodecs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

struct TLimitedRun {
    bool finished;
    int exitCode; // -1 when the program crashed
    QString errors;
    qint64 milliseconds;
};

TLimitedRun RunLimited(const QStringList &args, int timeoutMs)
{
    QProcess cli;
    cli.setChildProcessModifier([] {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        setrlimit(RLIMIT_AS, &limit);
    });
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(VELLUMI_CLI), args);
    const bool finished = cli.waitForFinished(timeoutMs);
    if (!finished) {
        cli.kill();
        cli.waitForFinished();
    }
    return {finished, cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardError()), clock.elapsed()};
}

class ResizeMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TBitmap32 photo(4, 3);
        photo.Clear(Color32(10, 20, 30));
        SavePhotoFile(Path("in.png"), photo);
    }
    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ResizeMemory, HugeResizeRecordsAreRefusedWithTheirNumber)
{
    const char *records[] = {"(1,2147483647)", "(2,1073741824)", "(2147483647,1)",
                             "(46340,46340)",  "(16385,16385)",  "(1,100000000)"};
    for (const char *size : records) {
        const TLimitedRun run = RunLimited({"replay", Path("in.png"), Path("out.png"), "--record", "회전 (1)",
                                            "--record", QStringLiteral("크기변경 ") + QLatin1String(size)},
                                           20000);
        ASSERT_TRUE(run.finished) << size;
        EXPECT_EQ(run.exitCode, 1) << size << ": " << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("record 2:"))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("beyond the limit of 268435456 pixels"))) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(Path("out.png"))) << size;
    }
}

// Within the limits but beyond the memory the process may have: shrinking
// a tall photo to two rows needs a large scratch buffer in each band, on
// both cores. The failed allocations are the same message, not
// std::terminate.
TEST_F(ResizeMemory, AnAllocationThatFailsOnAWorkerThreadIsAMessage)
{
    TBitmap32 photo(4000, 4000);
    photo.Clear(Color32(10, 20, 30));
    SavePhotoFile(Path("big.png"), photo);
    const TLimitedRun run =
        RunLimited({"replay", Path("big.png"), Path("out.png"), "--record", "크기변경 (65500,2)"}, 20000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Not enough memory for a picture of 65500 x 2 pixels")))
        << run.errors.toStdString();
}

// The resampler's weights depend on the two sizes only: a picture made in
// chunks of rows once rebuilt them for every chunk, minutes for a tall one.
TEST_F(ResizeMemory, ATallResizeTakesNoTimeForItsWeights)
{
    const TLimitedRun run =
        RunLimited({"replay", Path("in.png"), Path("out.bmp"), "--record", "크기변경 (2,65500)"}, 20000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_LT(run.milliseconds, 2000);
}

TEST_F(ResizeMemory, InputsWithoutEndAreRefused)
{
    const QStringList cases[] = {
        {"effect", "/dev/zero", Path("out.png"), "28"},
        {"replay", Path("in.png"), Path("out.png"), "--log", "/dev/zero"},
    };
    for (const QStringList &args : cases) {
        const TLimitedRun run = RunLimited(args, 20000);
        ASSERT_TRUE(run.finished) << args.join(' ').toStdString();
        EXPECT_GT(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("/dev/zero"))) << run.errors.toStdString();
    }
}
