/*
 * Checks the resize and turn/mirror routines on numbered rasters: the size each resize mode gives,
 * agreement with one linear stretch and with in-place use, the pixel mapping of every transform
 * kind, and the record texts replayed through the registered appliers. Rasters compare by size and
 * then by every 32-bit pixel, so any misplaced or altered pixel fails a test.
 */
#include "geometry/GeometryAppliers.h"
#include "geometry/Resize.h"
#include "geometry/Transform.h"
#include "history/ApplierRegistry.h"

#include <QRect>

#include <gtest/gtest.h>

namespace {

// Every pixel distinct, alpha included, so a misplaced pixel shows.
TBitmap32 Numbered(int w, int h)
{
    // Pixel (x, y) holds 0x10000000 + y*4096 + x, distinct while x stays below 4096; for example
    // (2, 1) is 0x10001002, and the top byte keeps alpha non-zero.
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *b.PixelPtr(x, y) = TColor32(0x10000000u + std::uint32_t(y) * 4096u + std::uint32_t(x));
    return b;
}

bool Same(const TBitmap32 &a, const TBitmap32 &b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // The sizes match at this point, so both rasters hold PixelCount pixels from Bits() and a raw
    // comparison covers every pixel.
    return std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

} // namespace

// Source size, the requested width and height, the mode, and the size expected back.
struct TSizeCase {
    int srcW, srcH, w, h, mode, wantW, wantH;
};

class ResizeSizes : public testing::TestWithParam<TSizeCase> {};

TEST_P(ResizeSizes, GivesTheSize)
{
    const TSizeCase c = GetParam();
    const TBitmap32 src = Numbered(c.srcW, c.srcH);
    TBitmap32 dst;
    ResizeBitmap(src, dst, c.w, c.h, c.mode);
    EXPECT_EQ(dst.Width(), c.wantW);
    EXPECT_EQ(dst.Height(), c.wantH);
}

// rmPercent multiplies the source size, so 200 doubles 640x480 and 50 halves it; rmPixels takes
// the size as given. A width or height below one pixel, whether 0, -3 or 0.3 from a percentage,
// becomes 1.
INSTANTIATE_TEST_SUITE_P(Modes, ResizeSizes,
                         testing::Values(
                             // 37.5 rounds to 38, 112.5 to 112 (halves to even)
                             TSizeCase{25, 75, 150, 150, rmPercent, 38, 112},
                             TSizeCase{640, 480, 200, 200, rmPercent, 1280, 960},
                             TSizeCase{640, 480, 50, 50, rmPercent, 320, 240},
                             TSizeCase{640, 480, 1024, 768, rmPixels, 1024, 768},
                             TSizeCase{30, 20, 0, 5, rmPixels, 1, 5},
                             TSizeCase{30, 20, 7, -3, rmPixels, 7, 1},
                             // 1 % of 30 is 0.3: raised to 1
                             TSizeCase{30, 20, 1, 1, rmPercent, 1, 1}));

// Mode value 2 must leave the target exactly as it was, size and pixels.
TEST(ResizeBitmap, OtherModesLeaveTheTargetAlone)
{
    const TBitmap32 src = Numbered(8, 6);
    TBitmap32 dst = Numbered(3, 2);
    ResizeBitmap(src, dst, 50, 50, 2);
    EXPECT_TRUE(Same(dst, Numbered(3, 2)));
}

// An unchanged size copies the pixels; the second call passes dst as both source and target at 100
// %.
TEST(ResizeBitmap, EqualSizesCopyThePixels)
{
    const TBitmap32 src = Numbered(17, 9);
    TBitmap32 dst;
    ResizeBitmap(src, dst, 17, 9, rmPixels);
    EXPECT_TRUE(Same(dst, src));
    ResizeBitmap(dst, dst, 100, 100, rmPercent);
    EXPECT_TRUE(Same(dst, src));
}

// Each channel follows its own pattern of x and y, so a band placed at the wrong rows or a seam
// between bands would differ from the single StretchLinear over the whole target; the three
// targets shrink, stretch and mix directions.
TEST(ResizeBitmap, BandsGiveThePixelsOfOneStretch)
{
    // Large enough to be split over the cores, small enough for the sanitizers.
    for (const QSize target : {QSize(700, 450), QSize(333, 1201), QSize(1500, 97)}) {
        TBitmap32 src(1000, 800);
        for (int y = 0; y < src.Height(); ++y)
            for (int x = 0; x < src.Width(); ++x)
                *src.PixelPtr(x, y) = Color32((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255, (x + y) & 255);
        TBitmap32 reference(target.width(), target.height());
        StretchLinear(reference, QRect(QPoint(0, 0), target), src, QRect(0, 0, 1000, 800));
        TBitmap32 dst;
        ResizeBitmap(src, dst, target.width(), target.height(), rmPixels);
        EXPECT_TRUE(Same(dst, reference)) << target.width() << "x" << target.height();
    }
}

// The in-place call must give what a separate target gets.
TEST(ResizeBitmap, SameRasterAsSourceAndTarget)
{
    TBitmap32 b = Numbered(40, 30);
    TBitmap32 expected;
    ResizeBitmap(b, expected, 20, 15, rmPixels);
    ResizeBitmap(b, b, 20, 15, rmPixels);
    EXPECT_TRUE(Same(b, expected));
}

// Two billion by two billion pixels is far past any raster; the throw must come before dst is
// touched.
TEST(ResizeBitmap, TooLargeThrowsAndKeepsTheTarget)
{
    const TBitmap32 src = Numbered(4, 4);
    TBitmap32 dst = Numbered(3, 3);
    EXPECT_THROW(ResizeBitmap(src, dst, 2000000000, 2000000000, rmPixels), ERasterTooLarge);
    EXPECT_TRUE(Same(dst, Numbered(3, 3)));
}

// The expected mappings: kind 0 sends the top-left pixel to the top-right (a clockwise turn), 1 is
// a half turn, 2 a counter-clockwise turn, 3 a mirror left to right and 4 a mirror top to bottom.
// Turns swap width and height.
TEST(TransformBitmap, EveryKindFollowsItsPixelMapping)
{
    const int W = 5, H = 3;
    const TBitmap32 src = Numbered(W, H);
    struct {
        int kind, w, h;
        QPoint (*to)(int x, int y);
    } kinds[] = {
        {0, H, W, [](int x, int y) { return QPoint(H - 1 - y, x); }},
        {1, W, H, [](int x, int y) { return QPoint(W - 1 - x, H - 1 - y); }},
        {2, H, W, [](int x, int y) { return QPoint(y, W - 1 - x); }},
        {3, W, H, [](int x, int y) { return QPoint(W - 1 - x, y); }},
        {4, W, H, [](int x, int y) { return QPoint(x, H - 1 - y); }},
    };
    for (const auto &k : kinds) {
        TBitmap32 b = Numbered(W, H);
        TransformBitmap(b, k.kind);
        ASSERT_EQ(b.Width(), k.w) << k.kind;
        ASSERT_EQ(b.Height(), k.h) << k.kind;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const QPoint at = k.to(x, y);
                EXPECT_EQ(b.Pixel(at.x(), at.y()), src.Pixel(x, y)) << "kind " << k.kind << " at " << x << "," << y;
            }
    }
    // Kinds outside 0 to 4 leave the raster unchanged.
    for (int other : {-1, 5, 7}) {
        TBitmap32 b = Numbered(W, H);
        TransformBitmap(b, other);
        EXPECT_TRUE(Same(b, src)) << other;
    }
}

TEST(TransformBitmap, TurnPutsTheTopLeftPixelTopRight)
{
    TBitmap32 b(300, 200);
    b.Clear(Color32(0, 0, 0));
    *b.PixelPtr(0, 0) = Color32(255, 0, 0);
    // 300x200 becomes 200x300, and pixel (0, 0) lands at (199, 0), the new top-right.
    TransformBitmap(b, tkTurnRight);
    EXPECT_EQ(b.Width(), 200);
    EXPECT_EQ(b.Height(), 300);
    EXPECT_EQ(b.Pixel(199, 0), Color32(255, 0, 0));
}

TEST(TransformBitmap, InversePairsRestoreThePhoto)
{
    const TBitmap32 src = Numbered(300, 200);
    // Kind 0 is undone by 2, and each of 3, 4 and 1 is its own inverse.
    for (const auto &pair : {std::pair{0, 2}, std::pair{3, 3}, std::pair{4, 4}, std::pair{1, 1}}) {
        TBitmap32 b = Numbered(300, 200);
        TransformBitmap(b, pair.first);
        TransformBitmap(b, pair.second);
        EXPECT_TRUE(Same(b, src)) << pair.first << " then " << pair.second;
    }
}

TEST(GeometryRecords, TextsOfTheTwoKinds)
{
    EXPECT_EQ(SizeChangeRecord(1024, 768).ToString(), QStringLiteral("크기변경 (1024,768)"));
    EXPECT_EQ(RotateRecord(3).ToString(), QStringLiteral("회전 (3)"));
}

// All appliers are registered on a fresh engine, and the canvas starts as a numbered 6x4 raster.
class GeometryReplay : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterAllAppliers(engine.Appliers);
        view.Bitmap() = Numbered(6, 4);
    }
    void Replay(const QStringList &records)
    {
        TUndoRedoList log;
        for (const QString &r : records)
            log.AddItem(r);
        // Count() - 1 is the newest record; the replay applies every record up to it, as
        // ResizeThenTurn needs both applied.
        engine.UndoRedoApply(log.Count() - 1, log, view, rsFull);
    }
    TReplayEngine engine;
    TImgView32 view;
};

// TransformBitmap leaves kind 7 alone, yet the rotate record with kind 7 must replay as a
// clockwise turn.
TEST_F(GeometryReplay, UnknownRotateKindReplaysAsClockwiseTurn)
{
    TBitmap32 expected = Numbered(6, 4);
    TransformBitmap(expected, tkTurnRight);
    Replay({QStringLiteral("회전 (7)")});
    EXPECT_TRUE(Same(view.Bitmap(), expected));
}

TEST_F(GeometryReplay, MirrorRecordMirrors)
{
    TBitmap32 expected = Numbered(6, 4);
    expected.FlipHorz();
    // Kind 3 in a record replays as FlipHorz.
    Replay({RotateRecord(3).ToString()});
    EXPECT_TRUE(Same(view.Bitmap(), expected));
}

TEST_F(GeometryReplay, ResizeToTheSameSizeKeepsThePixels)
{
    Replay({SizeChangeRecord(6, 4).ToString()});
    EXPECT_TRUE(Same(view.Bitmap(), Numbered(6, 4)));
}

TEST_F(GeometryReplay, ResizeThenTurn)
{
    TBitmap32 expected;
    ResizeBitmap(Numbered(6, 4), expected, 12, 2, rmPixels);
    TransformBitmap(expected, tkTurnLeft);
    // Records apply in order: the 6x4 raster is first stretched to 12x2, then kind 2 turns it as
    // tkTurnLeft does.
    Replay({SizeChangeRecord(12, 2).ToString(), RotateRecord(2).ToString()});
    EXPECT_TRUE(Same(view.Bitmap(), expected));
}
