// vellumi-cli replay of overlay records, run as the built program.

#include "documents/ImageCodecs.h"
#include "history/OpRecord.h"
#include "overlays/Captions.h"
#include "overlays/Frames.h"
#include "overlays/Stickers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/CliTestSupport.h"

namespace {

class OverlayCliTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A photo of one colour, so any pixel that changes belongs to an overlay.
        TBitmap32 photo(120, 90);
        photo.Clear(Color32(30, 60, 90));
        SavePhotoFile(Path("in.png"), photo);
        // A sticker of our own: its left half opaque red, its right half clear.
        QImage sticker(60, 60, QImage::Format_ARGB32);
        sticker.fill(Qt::transparent);
        // Red only in columns 0 to 29.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 30; ++x)
                sticker.setPixel(x, y, qRgba(255, 0, 0, 255));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("iMAGE/Stamp")));
        ASSERT_TRUE(sticker.save(Path("iMAGE/Stamp/RED.Png"), "PNG"));
        // The CLI runs as a child process that inherits this environment, so it finds the sticker
        // here.
        qputenv("VELLUMI_ARTWORK_DIR", dir.path().toUtf8());
    }
    void TearDown() override { qunsetenv("VELLUMI_ARTWORK_DIR"); }
    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    TBitmap32 Replay(const QStringList &records, const QStringList &options = {})
    {
        // Arguments are the input, the output, any options, then one --record pair per record in
        // replay order.
        QStringList args = QStringList{Path("in.png"), Path("out.png")} + options;
        for (const QString &record : records)
            args << QStringLiteral("--record") << record;
        const TCliRun run = RunCli(QStringLiteral(VELLUMI_CLI), QStringLiteral("replay"), args);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        // stderr is kept so tests can look for warnings; out.png is loaded even when the exit code
        // check has failed.
        lastErrors = run.errors;
        TBitmap32 out;
        LoadPhotoFile(Path("out.png"), out);
        return out;
    }
    // The photo with the sticker's opaque half at (left, top), or without it.
    static void ExpectSticker(const TBitmap32 &picture, bool shown, int left = 20, int top = 10)
    {
        // The sticker's right half is clear, so only a 30 × 60 red block at (left, top) may differ
        // from the ground.
        ASSERT_EQ(picture.Width(), 120);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool red = shown && x >= left && x < left + 30 && y >= top && y < top + 60;
                ASSERT_EQ(picture.Pixel(x, y), red ? Color32(255, 0, 0) : Color32(30, 60, 90)) << x << "," << y;
            }
    }

    QTemporaryDir dir;
    QString lastErrors;
};

TEST_F(OverlayCliTest, AStickerShowsAndItsDeletionRecordHidesIt)
{
    // 20, 10 to 80, 70 is the sticker's own 60 × 60 size, so red covers columns 20 to 49 and rows
    // 10 to 69.
    const QString sticker =
        TOpRecord(rkStamp).Set("ARect", TRecordRect{20, 10, 80, 70}).Set("AFIleName", "RED").ToString();
    ExpectSticker(Replay({sticker}), true);
    // ATag 0 names the first layer.
    const QString deletion = TOpRecord(rkDelLayer).Set("ATag", 0).ToString();
    ExpectSticker(Replay({sticker, deletion}), false);
    // A second deletion record brings it back, as toggling does in the window.
    ExpectSticker(Replay({sticker, deletion, deletion}), true);
}

TEST_F(OverlayCliTest, AStickerWithoutItsPictureIsLeftOutWithAWarning)
{
    const QString missing =
        TOpRecord(rkStamp).Set("ARect", TRecordRect{20, 10, 80, 70}).Set("AFIleName", "GONE").ToString();
    // The picture is skipped, the run still exits 0, and the warning names the path relative to
    // the artwork directory.
    ExpectSticker(Replay({missing}), false);
    EXPECT_TRUE(lastErrors.contains(QStringLiteral("warning: iMAGE/Stamp/GONE.Png: 파일이 없습니다."))) << lastErrors.toStdString();
}

TEST_F(OverlayCliTest, AStickerForAllFilesIsCentredOnTheViewWhereItIsFirstMade)
{
    // StickerRecord has no rectangle, so replay centres the 60 × 60 sticker on the view.
    const QString allFiles = StickerRecord(QStringLiteral("RED")).ToString();
    // The corner must be red while the pixel to its left-below is ground; the check above-right is
    // skipped on row 0, where there is no row above.
    const auto expectCornerAt = [](const TBitmap32 &picture, int left, int top) {
        const TColor32 red = Color32(255, 0, 0), ground = Color32(30, 60, 90);
        EXPECT_EQ(picture.Pixel(left, top), red);
        EXPECT_EQ(picture.Pixel(left - 1, top + 1), ground);
        if (top > 0) {
            EXPECT_EQ(picture.Pixel(left + 1, top - 1), ground);
        }
    };
    // The view is the photo's size unless told: centre (60, 45).
    expectCornerAt(Replay({allFiles}), 30, 15);
    // A view of 100 x 50 at the photo's top-left: centre (50, 25), pulled in at the top.
    expectCornerAt(Replay({allFiles}, {QStringLiteral("--viewport"), QStringLiteral("100x50")}), 20, 0);
}

TEST_F(OverlayCliTest, FrameRecordsGiveThePixelsOfThePreview)
{
    const QString album = Path("iMAGE/Album");
    ASSERT_TRUE(QDir().mkpath(album));
    // A 40 × 40 border whose pixels all differ, with 8-pixel corners and a 24-pixel tiling period.
    TBitmap32 border(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            *border.PixelPtr(x, y) = Color32(x * 6, y * 6, 50);
    SavePhotoFile(album + QStringLiteral("/Beads.bmp"), border);
    QFile ini(album + QStringLiteral("/Beads.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Information]\nTopLeft=8,8\nTopRight=32,8\nBottomLeft=8,32\nBottomRight=32,32\n"
              "StartPoint=8,8\nEndPoint=32,32\nBorderType=Repeat\n");
    ini.close();
    // Overlay with an opaque 3-pixel rim, clear inside except a dark band in columns 3 to 5 at
    // alpha 100.
    QImage ring(30, 20, QImage::Format_ARGB32);
    ring.fill(qRgba(250, 200, 0, 255));
    for (int y = 3; y < 17; ++y)
        for (int x = 3; x < 27; ++x)
            ring.setPixel(x, y, qRgba(0, 0, 0, x < 6 ? 100 : 0));
    ASSERT_TRUE(ring.save(album + QStringLiteral("/Ring.png"), "PNG"));

    const struct {
        const char *Frame;
        bool Fit;
        QSize PreviewView, ReplayView;
    } cases[] = {
        {"Beads.bmp", false, {200, 150}, {300, 300}},
        // Fitted to the view the preview was made in, whatever view replays it.
        {"Beads.bmp", true, {200, 150}, {300, 300}},
        {"Ring.png", false, {200, 150}, {300, 300}},
        {"Ring.png", true, {200, 150}, {300, 300}},
    };
    // Each case previews at one view and replays at another.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Frame << " fit " << c.Fit);
        const QString name = QString::fromLatin1(c.Frame);
        TBitmap32 preview;
        LoadPhotoFile(Path("in.png"), preview);
        // The in-process result is the expectation for the CLI's replay.
        ApplyFrame(preview, FrameFile(name), c.PreviewView, c.Fit);
        const QString viewport = QStringLiteral("%1x%2").arg(c.ReplayView.width()).arg(c.ReplayView.height());
        const TBitmap32 replayed =
            Replay({AlbumRecord(name, c.Fit, c.PreviewView).ToString()}, {QStringLiteral("--viewport"), viewport});
        ASSERT_EQ(replayed.Width(), preview.Width());
        ASSERT_EQ(replayed.Height(), preview.Height());
        for (int y = 0; y < preview.Height(); ++y)
            for (int x = 0; x < preview.Width(); ++x)
                ASSERT_EQ(replayed.Pixel(x, y) | 0xFF000000u, preview.Pixel(x, y) | 0xFF000000u) << x << "," << y;
    }
    // A fitted border set logged without its view takes the one given.
    EXPECT_EQ(Replay({QStringLiteral("액자 (Beads.bmp)|(1)")}, {QStringLiteral("--viewport"), QStringLiteral("64x48")})
                  .Width(),
              64);
}

} // namespace

TEST_F(OverlayCliTest, CaptionsAreDrawnInsideTheirRectanglesAndAMissingBalloonIsToldOf)
{
    // Balloon shape 0 of our own: opaque white.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Image/Balloon")));
    // Opaque white, so every balloon pixel must be white or yellow text over white.
    QImage white(30, 30, QImage::Format_ARGB32);
    white.fill(Qt::white);
    // Shape index 0 is stored as BALLOON1.png, one above its index.
    ASSERT_TRUE(white.save(Path("Image/Balloon/BALLOON1.png"), "PNG"));
    TBalloonItem box;
    box.Caption = {QStringLiteral("글자 text")};
    // Yellow outlined text on a ground of (30, 60, 90), so drawn text shows as changed pixels.
    box.Font = {QStringLiteral("NanumGothic"), 14, Color32(255, 255, 0)};
    box.FontOutLine = true;
    TBalloonItem balloon = box;
    balloon.CreateType = ckBalloon;
    const QString boxRecord = TextBoxRecord(box, QRectF(5, 5, 50, 30)).ToString();
    const QString balloonRecord = BalloonRecord(balloon, QRectF(60, 40, 50, 40)).ToString();
    // Both records run in one replay; nothing outside their two rectangles may change.
    const TBitmap32 picture = Replay({boxRecord, balloonRecord});
    ASSERT_EQ(picture.Width(), 120);
    int boxPixels = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) {
            const TColor32 p = picture.Pixel(x, y);
            if (QRect(5, 5, 50, 30).contains(x, y))
                boxPixels += p != Color32(30, 60, 90);
            else if (QRect(60, 40, 50, 40).contains(x, y))
                // White, or yellow text over it.
                ASSERT_TRUE(RedComponent(p) == 255 && GreenComponent(p) == 255) << x << "," << y;
            else
                ASSERT_EQ(p, Color32(30, 60, 90)) << x << "," << y;
        }
    // More than 50 changed pixels in the box rectangle shows its caption was drawn there.
    EXPECT_GT(boxPixels, 50);

    // The 43 shapes are 0 to 42: a later number has no picture anywhere.
    balloon.BmpFileIndex = 50;
    Replay({BalloonRecord(balloon, QRectF(60, 40, 50, 40)).ToString()});
    EXPECT_TRUE(lastErrors.contains(QStringLiteral("warning: Image/Balloon/BALLOON51.png: 파일이 없습니다.")))
        << lastErrors.toStdString();
}
