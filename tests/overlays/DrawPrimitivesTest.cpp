// The drawing primitives: aliased shapes in exactly the pen's and brush's
// colours, the arrow head's corners, and the fill against a plain
// breadth-first reference.

#include "overlays/ArrowHead.h"
#include "overlays/BitmapCanvas.h"
#include "overlays/FloodFill.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <set>

namespace {

constexpr TColor32 Ground = Color32(250, 250, 250);
constexpr TColor32 Red = Color32(255, 0, 0);
constexpr TColor32 Blue = Color32(0, 0, 255);

TBitmap32 Blank(int width = 120, int height = 90, TColor32 color = Ground)
{
    TBitmap32 bitmap(width, height);
    bitmap.Clear(color);
    return bitmap;
}

// Rows (or columns) of the bitmap where colour appears along the column x (row y).
int ColumnSpan(const TBitmap32 &bitmap, int x, TColor32 color)
{
    int count = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        count += bitmap.Pixel(x, y) == color;
    return count;
}

struct TPrimitiveCase {
    const char *Name;
    int Width;
    TBrushStyle Brush;
    std::function<void(TBitmapCanvas &)> Draw;
};

TEST(BitmapCanvasTest, EveryTouchedPixelTakesExactlyThePenOrBrushColour)
{
    const auto line = [](TBitmapCanvas &c) {
        c.MoveTo({7, 9});
        c.LineTo({101, 63});
        c.LineTo({20, 80});
    };
    const auto dot = [](TBitmapCanvas &c) {
        c.MoveTo({50, 40});
        c.LineTo({50, 40});
    };
    const auto rect = [](TBitmapCanvas &c) { c.Rectangle({90, 70}, {13, 11}); };
    const auto ellipse = [](TBitmapCanvas &c) { c.Ellipse({10, 5}, {97, 77}); };
    const auto round = [](TBitmapCanvas &c) { c.RoundRect({10, 5}, {110, 85}, 100, 100); };
    const auto arrow = [](TBitmapCanvas &c) { DrawArrow(c, {10, 80}, {100, 12}, 3); };
    const TPrimitiveCase cases[] = {
        {"thin line", 1, bsClear, line},         {"wide line", 7, bsClear, line},
        {"dot", 12, bsClear, dot},                {"outlined rectangle", 5, bsClear, rect},
        {"filled rectangle", 3, bsSolid, rect},   {"filled ellipse", 4, bsSolid, ellipse},
        {"thin ellipse", 1, bsClear, ellipse},    {"rounded rectangle", 6, bsSolid, round},
        {"arrow", 3, bsSolid, arrow},
    };
    for (const TPrimitiveCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap32 bitmap = Blank();
        TBitmapCanvas canvas(bitmap);
        canvas.Pen = {Red, c.Width, psSolid, pkRound};
        canvas.Brush = {Blue, c.Brush};
        c.Draw(canvas);
        std::set<TColor32> seen;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                seen.insert(bitmap.Pixel(x, y));
        seen.erase(Ground);
        seen.erase(Red);
        seen.erase(Blue);
        EXPECT_TRUE(seen.empty()) << "blended pixels, first " << std::hex << *seen.begin();
    }
}

TEST(BitmapCanvasTest, WidePensLieCentredOnTheirPixels)
{
    for (int width : {1, 2, 3, 9, 18}) {
        SCOPED_TRACE(width);
        TBitmap32 bitmap = Blank(100, 100);
        TBitmapCanvas canvas(bitmap);
        canvas.Pen = {Red, width, psSolid, pkRound};
        canvas.MoveTo({20, 50});
        canvas.LineTo({80, 50});
        EXPECT_EQ(ColumnSpan(bitmap, 50, Red), width);
        EXPECT_EQ(bitmap.Pixel(50, 50), Red);
        // Odd widths reach as far either side.
        if (width % 2 == 1) {
            EXPECT_EQ(bitmap.Pixel(50, 50 - width / 2), Red);
            EXPECT_EQ(bitmap.Pixel(50, 50 + width / 2), Red);
        }
    }
}

TEST(BitmapCanvasTest, AThinRectangleOutlinesItsCornerPixelsAndPixelsOutsideAreLeftAlone)
{
    TBitmap32 bitmap = Blank(40, 30);
    TBitmapCanvas canvas(bitmap);
    canvas.Pen = {Red, 1, psSolid, pkRound};
    canvas.Brush.Style = bsClear;
    canvas.Rectangle({30, 20}, {5, 4});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool edge = ((x == 5 || x == 30) && y >= 4 && y <= 20) || ((y == 4 || y == 20) && x >= 5 && x <= 30);
            ASSERT_EQ(bitmap.Pixel(x, y), edge ? Red : Ground) << x << "," << y;
        }
    canvas.SetPixel({-1, 3}, Red);
    canvas.SetPixel({40, 3}, Red);
    EXPECT_EQ(ColumnSpan(bitmap, 39, Red), 0);
}

struct TArrowCase {
    QPoint Start, End;
    int Size;
    QPoint A, B;
};

TEST(ArrowHeadTest, TheBaseCornersLieLengthBeforeTheTipAndWidthApart)
{
    const TArrowCase cases[] = {
        // Width 1: a head 17 long and 12 wide.
        {{0, 0}, {100, 0}, 1, {83, 6}, {83, -6}},
        {{10, 10}, {10, 110}, 1, {4, 93}, {16, 93}},
        {{50, 50}, {0, 50}, 1, {17, 44}, {17, 56}},
        // Width 25: 65 long, 60 wide.
        {{0, 0}, {200, 0}, 25, {135, 30}, {135, -30}},
        // 3-4-5 diagonal: d = 50 − 17 = 33, h = 6.
        {{0, 0}, {30, 40}, 1, {15, 30}, {25, 23}},
        // No length at all: the head points back along the x axis.
        {{5, 5}, {5, 5}, 1, {-12, 11}, {-12, -1}},
    };
    for (const TArrowCase &c : cases) {
        QPoint a, b;
        GetArrowPoint(c.Start, c.End, c.Size, a, b);
        EXPECT_EQ(a, c.A) << c.End.x() << "," << c.End.y();
        EXPECT_EQ(b, c.B) << c.End.x() << "," << c.End.y();
    }
}

// The rule itself: every pixel 4-connected to the seed through pixels of
// the seed's colour (alpha aside) takes the new colour.
void ReferenceFill(TBitmap32 &bitmap, QPoint seed, TColor32 color)
{
    const auto rgb = [](TColor32 c) { return c & 0xFFFFFFu; };
    const TColor32 target = rgb(bitmap.Pixel(seed.x(), seed.y()));
    if (rgb(color) == target)
        return;
    std::vector<bool> seen(bitmap.PixelCount(), false);
    std::deque<QPoint> queue{seed};
    seen[std::size_t(seed.y()) * bitmap.Width() + seed.x()] = true;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        *bitmap.PixelPtr(p.x(), p.y()) = color | 0xFF000000u;
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + d;
            if (n.x() < 0 || n.y() < 0 || n.x() >= bitmap.Width() || n.y() >= bitmap.Height())
                continue;
            const std::size_t i = std::size_t(n.y()) * bitmap.Width() + n.x();
            if (!seen[i] && rgb(bitmap.Pixel(n.x(), n.y())) == target) {
                seen[i] = true;
                queue.push_back(n);
            }
        }
    }
}

// A maze of walls with gaps, corners touching only diagonally, pockets
// and an alpha-only difference, so that every branch of the fill is taken.
TBitmap32 Maze(int width, int height, int walls = 70)
{
    TBitmap32 maze = Blank(width, height);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int roll = int(state >> 24);
            if (roll < walls)
                *maze.PixelPtr(x, y) = Color32(30, 30, 30);
            else if (roll < walls + 10)
                *maze.PixelPtr(x, y) = Ground & 0x00FFFFFFu; // same colour, no alpha
        }
    return maze;
}

// The fill from seed compared pixel by pixel with the plain rule, and the
// box it reports with the pixels it changed.
void ExpectFillLikeThePlainRule(const TBitmap32 &maze, QPoint seed)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed.x() << "," << seed.y() << " in " << maze.Width() << " x "
                                    << maze.Height());
    TBitmap32 fast, plain;
    fast.Assign(maze);
    plain.Assign(maze);
    const QRect filled = FloodFill(fast, seed, Red);
    ReferenceFill(plain, seed, Red);
    QRect expected;
    for (int y = 0; y < maze.Height(); ++y)
        for (int x = 0; x < maze.Width(); ++x) {
            ASSERT_EQ(fast.Pixel(x, y), plain.Pixel(x, y)) << "at " << x << "," << y;
            if (fast.Pixel(x, y) != maze.Pixel(x, y))
                expected |= QRect(x, y, 1, 1);
        }
    EXPECT_EQ(filled, expected);
}

TEST(FloodFillTest, FillsWhatThePlainRuleFillsFromEverySeed)
{
    // Dense walls give short runs; sparse ones long runs across the
    // four-pixel blocks the fill compares at once.
    const std::array<TBitmap32, 2> mazes = {Maze(61, 47), Maze(203, 61, 8)};
    for (const TBitmap32 &maze : mazes)
        for (const QPoint seed : {QPoint(0, 0), QPoint(30, 20), QPoint(60, 46), QPoint(13, 40), QPoint(45, 3)})
            ExpectFillLikeThePlainRule(maze, seed);
}

TEST(FloodFillTest, ASeedOutsideOrTheAreasOwnColourChangesNothing)
{
    TBitmap32 maze = Maze(30, 20);
    *maze.PixelPtr(0, 0) = Ground;
    TBitmap32 bitmap;
    bitmap.Assign(maze);
    for (const QPoint seed : {QPoint(-1, 5), QPoint(5, -1), QPoint(30, 5), QPoint(5, 20)})
        EXPECT_TRUE(FloodFill(bitmap, seed, Red).isEmpty());
    EXPECT_TRUE(FloodFill(bitmap, {0, 0}, Ground).isEmpty());
    EXPECT_EQ(std::memcmp(bitmap.Bits(), maze.Bits(), maze.PixelCount() * 4), 0);
}

TEST(FloodFillTest, AWindingAreaOfMillionsOfPixelsNeedsNoDeepStack)
{
    // A serpentine of one-pixel corridors: every row a separate run, joined
    // at alternate ends, which a recursive fill would follow pixel by pixel.
    const int width = 1500, height = 1400;
    TBitmap32 bitmap = Blank(width, height);
    for (int y = 1; y < height; y += 2)
        bitmap.FillRect((y / 2) % 2 == 0 ? 0 : 1, y, (y / 2) % 2 == 0 ? width - 1 : width, y + 1, Blue);
    const QRect filled = FloodFill(bitmap, {0, 0}, Red);
    EXPECT_EQ(filled, QRect(0, 0, width, height));
    for (int y = 0; y < height; y += 2)
        ASSERT_EQ(bitmap.Pixel(y % 4 == 0 ? width - 1 : 0, y), Red) << y;
}

} // namespace
