// Colour reduction for GIF frames: the nearest-colour search against a
// plain scan of the palette, exact palettes, what is kept of a frame.

#include "gif/GifQuantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// The plain rule: the smallest squared distance, the lowest index first.
int NearestByScan(const std::vector<TColor32> &palette, int r, int g, int b)
{
    int best = -1, bestDistance = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = RedComponent(palette[i]) - r, dg = GreenComponent(palette[i]) - g,
                  db = BlueComponent(palette[i]) - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (best < 0 || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

TEST(GifNearestColor, AgreesWithAPlainScan)
{
    std::mt19937 random(7);
    for (int size : {1, 2, 16, 255, 256}) {
        std::vector<TColor32> palette;
        for (int i = 0; i < size; ++i)
            palette.push_back(Color32(int(random() % 256), int(random() % 256), int(random() % 256)));
        // Equal entries: the first of them is the answer.
        if (size > 2)
            palette[std::size_t(size - 1)] = palette[1];
        TNearestColor nearest(palette);
        for (int q = 0; q < 20000; ++q) {
            const int r = int(random() % 256), g = int(random() % 256), b = int(random() % 256);
            ASSERT_EQ(nearest.Find(r, g, b), NearestByScan(palette, r, g, b)) << size << ": " << r << "," << g << "," << b;
        }
        // The corners of the cube and every palette colour itself.
        for (int corner = 0; corner < 8; ++corner) {
            const int r = corner & 1 ? 255 : 0, g = corner & 2 ? 255 : 0, b = corner & 4 ? 255 : 0;
            ASSERT_EQ(nearest.Find(r, g, b), NearestByScan(palette, r, g, b));
        }
        for (const TColor32 c : palette)
            ASSERT_EQ(nearest.Find(RedComponent(c), GreenComponent(c), BlueComponent(c)),
                      NearestByScan(palette, RedComponent(c), GreenComponent(c), BlueComponent(c)));
    }
}

TBitmap32 Gradient(int w, int h)
{
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *b.PixelPtr(x, y) = Color32(x * 255 / (w - 1), y * 255 / (h - 1), (x + y) * 255 / (w + h - 2));
    return b;
}

// The frame as the decoder shows it over the previous one.
TBitmap32 Shown(const TIndexedFrame &frame, const TBitmap32 &under)
{
    TBitmap32 shown;
    shown.Assign(under);
    for (int y = 0; y < frame.Area.height(); ++y)
        for (int x = 0; x < frame.Area.width(); ++x) {
            const int index = frame.Indices[std::size_t(y * frame.Area.width() + x)];
            if (index != frame.Transparent)
                *shown.PixelPtr(frame.Area.left() + x, frame.Area.top() + y) = frame.Palette.at(std::size_t(index));
        }
    return shown;
}

TEST(GifReduceFrame, FewColoursStayExactAndUnchangedPixelsShowThrough)
{
    TBitmap32 first(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            *first.PixelPtr(x, y) = Color32((x / 4) * 25, (y / 2) * 16, 255); // 150 colours
    TIndexedFrame reduced;
    ReduceGifFrame(first, nullptr, reduced);
    EXPECT_EQ(reduced.Area, QRect(0, 0, 40, 30));
    EXPECT_EQ(reduced.Transparent, -1);
    TBitmap32 black(40, 30);
    black.Clear(Color32(0, 0, 0));
    const TBitmap32 shown = Shown(reduced, black);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(shown.Pixel(x, y), first.Pixel(x, y));

    // A changed square: only its box is written, the rest of the box shows
    // the frame before.
    TBitmap32 second;
    second.Assign(first);
    second.FillRect(10, 5, 14, 9, Color32(1, 2, 3));
    *second.PixelPtr(20, 12) = Color32(250, 0, 0);
    ReduceGifFrame(second, &first, reduced);
    EXPECT_EQ(reduced.Area, QRect(QPoint(10, 5), QPoint(20, 12)));
    ASSERT_GE(reduced.Transparent, 0);
    const TBitmap32 over = Shown(reduced, shown);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(over.Pixel(x, y), second.Pixel(x, y)) << x << "," << y;

    // Nothing changed: one transparent pixel.
    ReduceGifFrame(second, &second, reduced);
    EXPECT_EQ(reduced.Area, QRect(0, 0, 1, 1));
    EXPECT_EQ(reduced.Indices, std::vector<std::uint8_t>{std::uint8_t(reduced.Transparent)});
}

TEST(GifReduceFrame, ManyColoursStayCloseWithoutBands)
{
    const TBitmap32 gradient = Gradient(256, 256);
    TIndexedFrame reduced;
    ReduceGifFrame(gradient, nullptr, reduced);
    ASSERT_LE(reduced.Palette.size(), 256u);
    TBitmap32 black(256, 256);
    const TBitmap32 shown = Shown(reduced, black);
    double squares = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const TColor32 a = shown.Pixel(x, y), b = gradient.Pixel(x, y);
            for (int shift : {0, 8, 16}) {
                const int d = int((a >> shift) & 255) - int((b >> shift) & 255);
                squares += d * d;
            }
        }
    const double psnr = 10 * std::log10(255.0 * 255.0 / (squares / (3.0 * 256 * 256)));
    EXPECT_GT(psnr, 32.0);
    // Diffusion keeps a smooth ramp's average: the mean red of every column
    // away from the ends (where no colour lies beyond to balance the error)
    // follows the source's within a level and a half: no flat bands.
    for (int x = 16; x < 240; ++x) {
        int sum = 0;
        for (int y = 0; y < 256; ++y)
            sum += RedComponent(shown.Pixel(x, y));
        EXPECT_NEAR(sum / 256.0, RedComponent(gradient.Pixel(x, 0)), 1.5) << x;
    }
}

TEST(GifPalette, FewerColoursThanAskedGiveExactlyThose)
{
    std::vector<TColor32> pixels;
    for (int i = 0; i < 3000; ++i)
        pixels.push_back(i % 3 == 0 ? Color32(255, 0, 0) : i % 3 == 1 ? Color32(0, 0, 255) : Color32(9, 9, 9));
    std::vector<TColor32> palette = GifPalette(pixels, 256);
    std::sort(palette.begin(), palette.end());
    EXPECT_EQ(palette, std::vector<TColor32>({Color32(0, 0, 255), Color32(9, 9, 9), Color32(255, 0, 0)}));
}

} // namespace
