// vellumi-cli gif, run as the built program.

#include "GifFileReader.h"
#include "documents/ImageCodecs.h"
#include "support/CliTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Three solid pictures: 80x60 red, 60x80 blue and 1000x800 green, so any pixel read back shows
// which picture or background it came from.
class GifCliTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Write("wide.png", 80, 60, Color32(200, 30, 30));
        Write("tall.png", 60, 80, Color32(30, 30, 200));
        Write("big.png", 1000, 800, Color32(30, 200, 30));
    }
    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    void Write(const char *name, int w, int h, TColor32 color)
    {
        TBitmap32 picture(w, h);
        picture.Clear(color);
        SavePhotoFile(Path(name), picture);
    }
    TCliRun Gif(const QStringList &args) { return RunCli(QStringLiteral(VELLUMI_CLI), QStringLiteral("gif"), args); }
    // The output path comes first. The run must exit with 0 before the file is read back through
    // ReadGifFile.
    TReadGif Made(const QStringList &args)
    {
        const TCliRun run = Gif(QStringList{Path("out.gif")} + args);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return ReadGifFile(Path("out.gif"));
    }
    QTemporaryDir dir;
};

// With no options the canvas is the first picture's 80x60, each picture shows for 50 hundredths,
// and the loop count is 0.
TEST_F(GifCliTest, TheWindowsDefaults)
{
    const TReadGif gif = Made({Path("wide.png"), Path("tall.png")});
    EXPECT_EQ(QSize(gif.Width, gif.Height), QSize(80, 60));
    EXPECT_EQ(gif.Delays, std::vector<int>({50, 50}));
    EXPECT_EQ(gif.LoopCount, 0);
    // The tall picture is cut to the first one's canvas, black around nothing.
    EXPECT_EQ(gif.Frames[1].Pixel(10, 10), Color32(30, 30, 200));
    // x 70 lies beyond the tall picture's 60 columns, so it shows the default black background.
    EXPECT_EQ(gif.Frames[1].Pixel(70, 10), Color32(0, 0, 0));
}

TEST_F(GifCliTest, TimesAndTransitionsPerPicture)
{
    // A path:time:transition argument overrides --time for that picture only. This gives 30 for
    // wide, nine 10s for the slide, and 20 for tall.
    const TReadGif gif = Made({"--time", "20", Path("wide.png") + ":30:left", Path("tall.png")});
    EXPECT_EQ(gif.Delays, std::vector<int>({30, 10, 10, 10, 10, 10, 10, 10, 10, 10, 20}));
    const TReadGif faded = Made({"--transition", "white", "--background", "102030", Path("wide.png")});
    // A single picture with a transition gives itself plus 9 fade steps back to itself.
    EXPECT_EQ(faded.Frames.size(), 10u);
    // Step 9: the picture at 30/255 over white.
    const int r = (200 * 30 + 255 * 225 + 127) / 255, g = (30 * 30 + 255 * 225 + 127) / 255;
    EXPECT_EQ(faded.Frames[9].Pixel(5, 5), Color32(r, g, g));
}

TEST_F(GifCliTest, CanvasSizesAndThePercentage)
{
    const TReadGif largest = Made({"--size", "largest", "--background", "FFFFFF", Path("wide.png"), Path("tall.png")});
    EXPECT_EQ(QSize(largest.Width, largest.Height), QSize(80, 80));
    // Row 70 lies below the wide picture's 60 rows, so it shows the white background.
    EXPECT_EQ(largest.Frames[0].Pixel(5, 70), Color32(255, 255, 255));
    const TReadGif smallest = Made({"--size", "smallest", Path("wide.png"), Path("tall.png")});
    EXPECT_EQ(QSize(smallest.Width, smallest.Height), QSize(60, 60));
    const TReadGif typed = Made({"--size", "100x50", Path("wide.png")});
    EXPECT_EQ(QSize(typed.Width, typed.Height), QSize(100, 50));
    // The bottom-right corner is still red, so the 80x60 picture was stretched to 100x50 rather
    // than placed unscaled.
    EXPECT_EQ(typed.Frames[0].Pixel(99, 49), Color32(200, 30, 30)); // stretched
    const TReadGif half = Made({"--percent", "50", Path("big.png")});
    // 50% of 1000x800 gives 500x400.
    EXPECT_EQ(QSize(half.Width, half.Height), QSize(500, 400));
}

TEST_F(GifCliTest, TimesBeyondWhatTheFileHoldsAreNoted)
{
    // 70000 is beyond what the file can hold and 1 is below the minimum. The run still succeeds, a
    // note naming 65535 goes to the error output, and the file stores 65535 and 2.
    const TCliRun run = Gif({Path("out.gif"), Path("wide.png") + ":70000", Path("tall.png") + ":1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains("65535")) << run.errors.toStdString();
    EXPECT_EQ(ReadGifFile(Path("out.gif")).Delays, std::vector<int>({65535, 2}));
}

TEST_F(GifCliTest, APathInOtherLettersIsUsedOnce)
{
    Write("Same.png", 20, 20, Color32(1, 2, 3));
    // The second path differs only in letter case, and the result has one frame, so the duplicate
    // is matched without regard to case.
    const TCliRun run = Gif({Path("out.gif"), Path("Same.png"), dir.filePath("SAME.PNG")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(ReadGifFile(Path("out.gif")).Frames.size(), 1u);
}

TEST_F(GifCliTest, WrongUseIsRefusedAndNothingWritten)
{
    // Each list is a usage error: --percent combined with --size, a width of 2001, a zero side, an
    // unknown transition, time 0, a background that is not hex, 5 percent, an unknown option, an
    // unknown per-picture transition, and no pictures at all.
    const QStringList wrong[] = {
        {"--percent", "50", "--size", "20x20", Path("wide.png")},
        {"--size", "2001x100", Path("wide.png")},
        {"--size", "0x10", Path("wide.png")},
        {"--transition", "sideways", Path("wide.png")},
        {"--time", "0", Path("wide.png")},
        {"--background", "red", Path("wide.png")},
        {"--percent", "5", Path("wide.png")},
        {"--shuffle", "1", Path("wide.png")},
        {Path("wide.png") + ":20:spin"},
        {},
    };
    for (const QStringList &args : wrong) {
        const TCliRun run = Gif(QStringList{Path("bad.gif")} + args);
        // Usage errors exit with 2, while a picture that cannot be read exits with 1.
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(run.errors.isEmpty());
    }
    const TCliRun missing = Gif({Path("bad.gif"), Path("wide.png"), Path("gone.png")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains("gone.png")) << missing.errors.toStdString();
    // Every run targets bad.gif, so this single check covers all of them.
    EXPECT_FALSE(QFile::exists(Path("bad.gif")));
}

} // namespace
