// The assembly of the GIF mode: canvas sizes, prepared frames, transitions
// and the frame list, against plain rules written out here.

#include "documents/ImageCodecs.h"
#include "geometry/Resize.h"
#include "gif/GifAssembly.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each channel is a different linear function of x, y and seed, masked to 0–255. Neighbouring
// pixels and different seeds therefore differ, so a shifted, swapped or wrong source pixel shows
// up.
TBitmap32 Pattern(int w, int h, int seed)
{
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *b.PixelPtr(x, y) = Color32((x * 7 + y * 3 + seed) & 255, (x * 13 + seed * 5) & 255, (y * 5 + seed) & 255);
    return b;
}

// Sizes are asserted first so the pixel loop never reads outside either bitmap. The first mismatch
// stops the test and reports its x,y.
void ExpectSame(const TBitmap32 &actual, const TBitmap32 &expected)
{
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

// With 800x600 and 600x800: gsFirst takes the first picture, gsLargest takes the larger value of
// each side (800x800), gsSmallest takes the smaller (600x600), and gsTyped ignores the pictures
// entirely.
TEST(GifCanvas, TheSizeModes)
{
    const std::vector<QSize> pictures = {{800, 600}, {600, 800}};
    EXPECT_EQ(GifCanvasSize(gsFirst, pictures, {}), QSize(800, 600));
    EXPECT_EQ(GifCanvasSize(gsLargest, pictures, {}), QSize(800, 800));
    EXPECT_EQ(GifCanvasSize(gsSmallest, pictures, {}), QSize(600, 600));
    EXPECT_EQ(GifCanvasSize(gsTyped, pictures, {128, 96}), QSize(128, 96));
    // Sides of the limit or more become the limit.
    EXPECT_EQ(GifCanvasSize(gsLargest, {{3000, 100}, {100, 1600}}, {}), QSize(2400, 1600));
    // How many pictures each mode must open: one for gsFirst, all five for gsSmallest, none for a
    // typed size.
    EXPECT_EQ(GifPicturesMeasured(gsFirst, 5), 1);
    EXPECT_EQ(GifPicturesMeasured(gsSmallest, 5), 5);
    EXPECT_EQ(GifPicturesMeasured(gsTyped, 5), 0);
}

TEST(GifCanvas, TheSliderPercentageRoundsHalvesToEven)
{
    EXPECT_EQ(GifPercentCanvas({1000, 800}, 50), QSize(500, 400));
    // 10% of 25 is 2.5, which rounds to 2; 10% of 35 is 3.5, which rounds to 4.
    EXPECT_EQ(GifPercentCanvas({25, 35}, 10), QSize(2, 4));           // 2.5 and 3.5
    EXPECT_EQ(GifPercentCanvas({5, 5}, 10), QSize(1, 1));             // never 0
    // 300% gives 6000x4500, and each side is cut to the limit on its own, so the proportions are
    // not kept.
    EXPECT_EQ(GifPercentCanvas({2000, 1500}, 300), QSize(2400, 1600)); // limited
}

// Writes test pictures into a temporary folder that SetUp has checked. Write returns the full path
// that AddItem needs.
class GifFiles : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Write(const char *name, const TBitmap32 &picture)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        SavePhotoFile(path, picture);
        return path;
    }
    QTemporaryDir dir;
};

// An 800x600 and a 600x800 picture. The largest canvas holds each one unscaled at the top left,
// and the smallest canvas with stretching resizes each one to 600x600.
TEST_F(GifFiles, LargestFitsEachPictureUnscaledAndSmallestStretchesThem)
{
    TBitmap32 wide = Pattern(800, 600, 1), tall = Pattern(600, 800, 2);
    // Pure white stays white: prepared frames are exact.
    wide.FillRect(0, 0, 10, 10, Color32(255, 255, 255));
    TGifList list;
    list.AddItem(0, Write("wide.png", wide), 0, 50, 0, gtNone);
    list.AddItem(1, Write("tall.png", tall), 0, 50, 0, gtNone);
    const TColor32 back = Color32(10, 200, 30);

    const QSize largest = GifCanvasSize(gsLargest, MeasureGifPictures(list, gsLargest), {});
    ASSERT_EQ(largest, QSize(800, 800));
    const std::vector<TBitmap32> fitted = PrepareGifFrames(list, largest, false, back);
    ASSERT_EQ(fitted.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const TBitmap32 &picture = i == 0 ? wide : tall;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool inside = x < picture.Width() && y < picture.Height();
                // A canvas pixel takes the picture's pixel only inside the picture's own width and
                // height; everywhere else it takes the background colour.
                ASSERT_EQ(fitted[std::size_t(i)].Pixel(x, y), inside ? picture.Pixel(x, y) : back) << i << ":" << x << "," << y;
            }
        // PrepareGifFrames also stores the background in each item's GifColor.
        EXPECT_EQ(list.GetItem(i).GifColor, back);
    }

    const QSize smallest = GifCanvasSize(gsSmallest, MeasureGifPictures(list, gsSmallest), {});
    ASSERT_EQ(smallest, QSize(600, 600));
    // The third argument, true, stretches: the tall picture must match exactly what ResizeBitmap
    // gives with rmPixels at 600x600.
    const std::vector<TBitmap32> stretched = PrepareGifFrames(list, smallest, true, back);
    TBitmap32 expected;
    ResizeBitmap(tall, expected, 600, 600, rmPixels);
    ExpectSame(stretched[1], expected);
}

// Without stretching, each side is the smaller of canvas and picture: 1000 is cut to 500 while 300
// stays, and a smaller picture is never enlarged. With stretching, the canvas size is used.
TEST(GifPrepared, FittingShrinksEachSideOnItsOwn)
{
    EXPECT_EQ(GifFittedSize({500, 400}, {1000, 300}, false), QSize(500, 300));
    EXPECT_EQ(GifFittedSize({500, 400}, {100, 300}, false), QSize(100, 300));
    EXPECT_EQ(GifFittedSize({500, 400}, {100, 300}, true), QSize(500, 400));
}

// The transition table, one pixel at a time.
TColor32 SlideReference(TGifType kind, const TBitmap32 &cur, const TBitmap32 &next, int k, int x, int y)
{
    // Offsets are k tenths of the side, using integer division. For 47 rows, H / 10 is 4, so at
    // step 3 dy is 12: for gtUp, rows 0–34 show cur rows 12–46 and rows 35–46 show next rows 0–11.
    const int W = cur.Width(), H = cur.Height(), dy = k * (H / 10), dx = k * (W / 10);
    switch (kind) {
    case gtUp:
        return y < H - dy ? cur.Pixel(x, y + dy) : next.Pixel(x, y - (H - dy));
    case gtDown:
        return y >= dy ? cur.Pixel(x, y - dy) : next.Pixel(x, y + H - dy);
    case gtLeft:
        return x < W - dx ? cur.Pixel(x + dx, y) : next.Pixel(x - (W - dx), y);
    // Reached only by gtRight, since the test passes no other kind.
    default:
        return x >= dx ? cur.Pixel(x - dx, y) : next.Pixel(x + W - dx, y);
    }
}

TEST(GifTransitions, SlidesFollowTheTableAtEveryStep)
{
    // 53x47 is not a multiple of 10, so the truncation of W / 10 and H / 10 gets checked.
    const TBitmap32 cur = Pattern(53, 47, 3), next = Pattern(53, 47, 9);
    TBitmap32 work;
    for (TGifType kind : {gtUp, gtDown, gtLeft, gtRight})
        for (int k = 1; k < 10; ++k) {
            GifTransitionStep(kind, cur, next, k, 0, work);
            for (int y = 0; y < 47; ++y)
                for (int x = 0; x < 53; ++x)
                    ASSERT_EQ(work.Pixel(x, y), SlideReference(kind, cur, next, k, x, y))
                        << "kind " << kind << " step " << k << " at " << x << "," << y;
        }
}

TEST(GifTransitions, UpAtStepThreeOnAHundredRows)
{
    // At step 3 on 100 rows, dy is 30: rows 0–69 show cur rows 30–99, and rows 70–99 show next
    // rows 0–29.
    const TBitmap32 cur = Pattern(20, 100, 1), next = Pattern(20, 100, 2);
    TBitmap32 work;
    GifTransitionStep(gtUp, cur, next, 3, 0, work);
    for (int y = 0; y < 70; ++y)
        ASSERT_EQ(work.Pixel(5, y), cur.Pixel(5, y + 30)) << y;
    for (int y = 70; y < 100; ++y)
        ASSERT_EQ(work.Pixel(5, y), next.Pixel(5, y - 70)) << y;
}

// Fades ignore next. Step k draws the picture at alpha 255 - 25k (230 at step 1, 30 at step 9)
// over black, white, or the back argument for gtBackColor.
TEST(GifTransitions, FadesDrawThePictureOverTheirColour)
{
    const TBitmap32 picture = Pattern(40, 30, 4), next = Pattern(40, 30, 8);
    const TColor32 back = Color32(20, 120, 220);
    const struct {
        TGifType kind;
        TColor32 color;
    } fades[] = {{gtBackColor, back}, {gtBlack, Color32(0, 0, 0)}, {gtWhite, Color32(255, 255, 255)}};
    for (const auto &fade : fades)
        for (int k = 1; k < 10; ++k) {
            // The rule through the raster's own source-over drawing: the
            // picture at alpha 255 - 25 k over the colour.
            TBitmap32 over(40, 30);
            over.Assign(picture);
            for (std::size_t i = 0; i < over.PixelCount(); ++i)
                over.Bits()[i] = (over.Bits()[i] & 0xFFFFFFu) | (TColor32(255 - 25 * k) << 24);
            // dmBlend makes Draw blend source-over instead of copying the pixels.
            over.SetDrawMode(dmBlend);
            TBitmap32 expected(40, 30);
            expected.Clear(fade.color);
            expected.Draw(0, 0, over);
            TBitmap32 work;
            GifTransitionStep(fade.kind, picture, next, k, back, work);
            ExpectSame(work, expected);
        }
}

// Picture a, then 9 transition steps at delay 10, then picture b, make 11 frames. Each
// GifPageCount, 9 and 10, is the index of that picture's last frame.
TEST(GifFrames, ATransitionIsTenFramesAndTheLastPictureLeadsBackToTheFirst)
{
    TGifList list;
    list.AddItem(0, "a", 0, 50, 0, gtLeft);
    list.AddItem(1, "b", 0, 50, 0, gtNone);
    std::vector<TBitmap32> prepared;
    prepared.push_back(Pattern(30, 20, 1));
    prepared.push_back(Pattern(30, 20, 2));
    TGifAnimation gif;
    CreateGif(list, std::move(prepared), gif);
    ASSERT_EQ(gif.FrameCount(), 11);
    std::vector<int> delays;
    for (const TGifFrame &frame : gif.Frames)
        delays.push_back(frame.Delay);
    EXPECT_EQ(delays, std::vector<int>({50, 10, 10, 10, 10, 10, 10, 10, 10, 10, 50}));
    EXPECT_EQ(list.GetItem(0).GifPageCount, 9);
    EXPECT_EQ(list.GetItem(1).GifPageCount, 10);
    EXPECT_TRUE(gif.Looping);
    EXPECT_EQ(gif.RepeatCount, 0);

    // The second picture given a transition slides into the first.
    list.GetItem(1).GifViewEffter = gtLeft;
    std::vector<TBitmap32> again;
    again.push_back(Pattern(30, 20, 1));
    again.push_back(Pattern(30, 20, 2));
    const TBitmap32 first = Pattern(30, 20, 1);
    // The prepared vector is moved in, so each call needs a freshly built set of pictures.
    CreateGif(list, std::move(again), gif);
    ASSERT_EQ(gif.FrameCount(), 20);
    TBitmap32 frame;
    gif.RenderFrame(19, frame);
    EXPECT_EQ(frame.Pixel(29, 0), first.Pixel(26, 0));
    EXPECT_EQ(frame.Pixel(0, 0), Pattern(30, 20, 2).Pixel(27, 0));
}

TEST(GifFrames, EmptyListsLeaveTheAnimationAsItWas)
{
    TGifList list;
    list.AddItem(0, "a", 0, 50, 0, gtNone);
    std::vector<TBitmap32> prepared;
    prepared.push_back(Pattern(4, 4, 1));
    TGifAnimation gif;
    CreateGif(list, std::move(prepared), gif);
    ASSERT_EQ(gif.FrameCount(), 1);
    // No pictures for a one-item list, and then an empty list, both leave the one earlier frame in
    // place.
    CreateGif(list, {}, gif);
    TGifList none;
    std::vector<TBitmap32> one;
    one.push_back(Pattern(4, 4, 1));
    CreateGif(none, std::move(one), gif);
    EXPECT_EQ(gif.FrameCount(), 1);
}

// GIF delays are 16-bit hundredths; values below 2 are raised to 2 and values above 65535 are cut
// to 65535.
TEST(GifFrames, FileDelaysAreTwoTo65535Hundredths)
{
    EXPECT_EQ(GifFileDelay(1), 2);
    EXPECT_EQ(GifFileDelay(2), 2);
    EXPECT_EQ(GifFileDelay(50), 50);
    EXPECT_EQ(GifFileDelay(65535), 65535);
    EXPECT_EQ(GifFileDelay(70000), 65535);
}

TEST(GifList, PathsTimesAndDroppedNames)
{
    TGifList list;
    list.AddItem(0, "/photos/Sea.JPG", 0, 50, 0, gtNone);
    // Path lookup ignores letter case; a path not in the list gives -1.
    EXPECT_EQ(list.IndexOfPath("/PHOTOS/sea.jpg"), 0);
    EXPECT_EQ(list.IndexOfPath("/photos/sea2.jpg"), -1);
    // Indices outside the list, past the end or negative, delete nothing.
    list.DeleteItem(3);
    list.DeleteItem(-1);
    EXPECT_EQ(list.Count(), 1);

    // Hundredths are printed as seconds with two decimals: 150 gives 1.50 and 5 gives 0.05.
    EXPECT_EQ(GifSecondsText(50), "0.50");
    EXPECT_EQ(GifSecondsText(150), "1.50");
    EXPECT_EQ(GifSecondsText(5), "0.05");
    EXPECT_EQ(GifSecondsText(9999), "99.99");

    for (const char *taken : {"a.png", "b.JPEG", "c.Gif", "d.bmp", "e.jpg"})
        EXPECT_TRUE(GifTakesFile(taken)) << taken;
    // Refused: an unknown extension, a bare name without a dot, a .png folder in the middle of the
    // path, and .tif.
    for (const char *refused : {"a.txt", "png", "folder.png/file", "a.tif"})
        EXPECT_FALSE(GifTakesFile(refused)) << refused;
}

} // namespace
