// Resizing against the raster limits, and the row bands that a failure in
// any of them must not take the process down.

#include "effects/ParallelRows.h"
#include "geometry/Resize.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <new>

namespace {

bool SamePixels(const TBitmap32 &a, const TBitmap32 &b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

TBitmap32 Small()
{
    TBitmap32 b(3, 2);
    for (std::size_t i = 0; i < b.PixelCount(); ++i)
        b.Bits()[i] = Color32(int(i) * 40, 255 - int(i) * 30, 7);
    return b;
}

} // namespace

// Sizes the decoders would refuse to read are refused before any table or
// buffer exists, in place or into another raster, and nothing changes.
TEST(ResizeLimits, BeyondTheLimitsNothingChanges)
{
    const struct {
        int w, h, mode;
    } cases[] = {
        {16385, 16385, rmPixels}, // a few pixels over the limit
        {65501, 1, rmPixels},     // a side over JPEG's
        {1, 100000000, rmPixels},
        {2147483647, 1, rmPixels},
        {46340, 46340, rmPixels},
        {INT_MAX, INT_MAX, rmPercent},
    };
    for (const auto &c : cases) {
        TBitmap32 photo = Small();
        TBitmap32 other = Small();
        EXPECT_THROW(ResizeBitmap(photo, photo, c.w, c.h, c.mode), ERasterTooLarge) << c.w << "x" << c.h;
        EXPECT_THROW(ResizeBitmap(photo, other, c.w, c.h, c.mode), ERasterTooLarge) << c.w << "x" << c.h;
        EXPECT_TRUE(SamePixels(photo, Small()));
        EXPECT_TRUE(SamePixels(other, Small()));
    }
    TBitmap32 photo = Small();
    ResizeBitmap(photo, photo, int(MaxRasterSide), 1, rmPixels);
    EXPECT_EQ(photo.Width(), MaxRasterSide);
}

TEST(ResizeLimits, TheErrorSaysWhichLimit)
{
    try {
        TBitmap32 photo = Small();
        ResizeBitmap(photo, photo, 16385, 16385, rmPixels);
    } catch (const ERasterTooLarge &e) {
        EXPECT_EQ(e.RequestedWidth(), 16385);
        EXPECT_STREQ(e.what(), "A picture of 16385 x 16385 pixels is beyond the limit of 268435456 pixels and 65500 "
                               "pixels a side");
    }
}

// An exception in a band on another thread reaches the caller once every
// band has ended, instead of ending the process.
TEST(RowBands, AFailureInAnyBandIsThrownOnTheCaller)
{
    for (const int failing : {0, 1, 2}) {
        std::atomic<int> finished{0};
        EXPECT_THROW(RunRowBands({0, 10, 20, 30},
                                 [&](int y0, int) {
                                     if (y0 == failing * 10)
                                         throw std::bad_alloc();
                                     ++finished;
                                 }),
                     std::bad_alloc)
            << failing;
        EXPECT_EQ(finished, 2) << failing;
    }
}
