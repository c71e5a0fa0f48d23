// Joining photos: the size modes, the limits and their question, the black
// fill of own sizes, and the decode of the photos.

#include "geometry/JoinPhotos.h"
#include "geometry/Resize.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Builds the photo in memory at w x h in one colour. Its row 0 has a red channel of x & 255, as in
// the CLI test.
TBitmap32 Photo(int w, int h, TColor32 colour)
{
    TBitmap32 photo(w, h);
    photo.Clear(colour);
    // A gradient row keeps the resize honest.
    for (int x = 0; x < w; ++x)
        *photo.PixelPtr(x, 0) = Color32(x & 255, 7, 9);
    return photo;
}

// Black is what the join leaves where a photo does not cover the joined picture.
const TColor32 Red = Color32(200, 0, 0), Green = Color32(0, 200, 0), Blue = Color32(0, 0, 200);
const TColor32 Black = Color32(0, 0, 0);

// Photos of 800 x 600, 400 x 300 and 1000 x 500, matching the sizes in the CLI test.
std::vector<TBitmap32> ThreePhotos()
{
    std::vector<TBitmap32> photos;
    photos.push_back(Photo(800, 600, Red));
    photos.push_back(Photo(400, 300, Green));
    photos.push_back(Photo(1000, 500, Blue));
    return photos;
}

// PlanJoin works from the sizes alone; the pixels are needed only by BuildJoinPicture.
std::vector<QSize> SizesOf(const std::vector<TBitmap32> &photos)
{
    std::vector<QSize> sizes;
    for (const TBitmap32 &photo : photos)
        sizes.emplace_back(photo.Width(), photo.Height());
    return sizes;
}

// Plans the join of the three photos and checks that no limit question is asked, since all these
// cases stay within the limits. It then builds the picture and checks that the built size equals
// plan.Joined. An empty typed size is passed in every mode except jmReference.
TBitmap32 Join(int mode, bool beside, QSize typed = {})
{
    std::vector<TBitmap32> photos = ThreePhotos();
    const TJoinPlan plan = PlanJoin(mode, beside, typed, SizesOf(photos));
    EXPECT_FALSE(plan.AskLimit);
    TBitmap32 joined;
    BuildJoinPicture(photos, mode, beside, plan, joined);
    EXPECT_EQ(QSize(joined.Width(), joined.Height()), plan.Joined);
    return joined;
}

} // namespace

// The photos start at x = 0, 800 and 1200. Pixel (1000, 0) lies on the second photo's gradient row
// at its column 200, so its red is 200 & 255 = 200 and the colour is Color32(200, 7, 9). Black
// fills rows 300 to 599 under the green photo and rows 500 to 599 under the blue one.
TEST(JoinPhotos, OwnSizesBesideLeaveBlackBelowTheShorterPhotos)
{
    const TBitmap32 joined = Join(jmOwnSize, true);
    ASSERT_EQ(joined.Width(), 2200);
    ASSERT_EQ(joined.Height(), 600);
    EXPECT_EQ(joined.Pixel(10, 599), Red);
    EXPECT_EQ(joined.Pixel(1000, 299), Green);
    EXPECT_EQ(joined.Pixel(1000, 0), Color32(200, 7, 9));
    EXPECT_EQ(joined.Pixel(2000, 499), Blue);
    for (int y = 300; y < 600; ++y)
        for (int x : {800, 1000, 1199})
            ASSERT_EQ(joined.Pixel(x, y), Black) << x << "," << y;
    for (int y = 500; y < 600; ++y)
        for (int x : {1200, 1700, 2199})
            ASSERT_EQ(joined.Pixel(x, y), Black) << x << "," << y;
}

// Below, the width is the first photo's 800 and the height is 600 + 300 + 500 = 1400. The green
// photo covers rows 600 to 899 but only 400 columns, so x = 400 is black. The 1000-wide blue photo
// is cut at x = 799.
TEST(JoinPhotos, OwnSizesBelowCutWiderPhotos)
{
    const TBitmap32 joined = Join(jmOwnSize, false);
    ASSERT_EQ(joined.Width(), 800);
    ASSERT_EQ(joined.Height(), 1400);
    EXPECT_EQ(joined.Pixel(399, 700), Green);
    EXPECT_EQ(joined.Pixel(400, 700), Black);
    EXPECT_EQ(joined.Pixel(799, 1399), Blue);
}

// The last row types a reference of 0 x 0 and still gets 1 x 1 tiles, three of them side by side.
TEST(JoinPhotos, ScaledModesTileEveryPhotoAtOneSize)
{
    const struct {
        int mode;
        bool beside;
        QSize typed, tile, joined;
    } table[] = {
        {jmSmallest, true, {}, {400, 300}, {1200, 300}},
        {jmLargest, true, {}, {1000, 600}, {3000, 600}},
        {jmFirst, true, {}, {800, 600}, {2400, 600}},
        {jmFirst, false, {}, {800, 600}, {800, 1800}},
        {jmReference, true, TypedJoinReference(200, true), {400, 200}, {1200, 200}},
        {jmReference, false, TypedJoinReference(200, false), {200, 400}, {200, 1200}},
        {jmReference, true, {0, 0}, {1, 1}, {3, 1}},
    };
    for (const auto &row : table) {
        const TBitmap32 joined = Join(row.mode, row.beside, row.typed);
        ASSERT_EQ(QSize(joined.Width(), joined.Height()), row.joined) << row.mode;
        std::vector<TBitmap32> photos = ThreePhotos();
        for (int i = 0; i < 3; ++i) {
            TBitmap32 tile;
            ResizeBitmap(photos[std::size_t(i)], tile, row.tile.width(), row.tile.height(), rmPixels);
            // Tile i starts i tile widths across when beside, or i tile heights down when below.
            const int x0 = row.beside ? i * row.tile.width() : 0, y0 = row.beside ? 0 : i * row.tile.height();
            // The sampling steps have a floor of 1, so the 1 x 1 tiles are still checked.
            for (int y = 0; y < tile.Height(); y += std::max(1, tile.Height() / 7))
                for (int x = 0; x < tile.Width(); x += std::max(1, tile.Width() / 9))
                    ASSERT_EQ(joined.Pixel(x0 + x, y0 + y), tile.Pixel(x, y)) << row.mode << " tile " << i;
        }
    }
}

// Four 3000-wide photos make 12000 across, so the plan asks. The offered length is 2499 because 4
// x 2499 = 9996 stays below 9999. Accepting changes only the tile width; the height of 2000 is
// kept.
TEST(JoinPhotos, TheLengthLimitOffersALengthEachPhotoMayHave)
{
    const std::vector<QSize> four(4, QSize(3000, 2000));
    TJoinPlan plan = PlanJoin(jmFirst, true, {}, four);
    EXPECT_TRUE(plan.AskLimit);
    EXPECT_EQ(plan.Offered, 2499);
    AcceptJoinLimit(plan, true);
    EXPECT_EQ(plan.Tile, QSize(2499, 2000));
    EXPECT_EQ(plan.Joined, QSize(9996, 2000));

    // 9999 is reached (not only passed); 9998 is not.
    EXPECT_TRUE(PlanJoin(jmFirst, false, {}, std::vector<QSize>(3, QSize(10, 3333))).AskLimit);
    // Two photos of 4999 make 9998, which stays below 9999, so nothing is asked. Three photos of
    // 3333 make exactly 9999, and that does ask.
    EXPECT_FALSE(PlanJoin(jmFirst, false, {}, std::vector<QSize>(2, QSize(10, 4999))).AskLimit);
    EXPECT_EQ(PlanJoin(jmFirst, false, {}, std::vector<QSize>(3, QSize(10, 3333))).Offered, 3333);

    // Across the join at most 4500, asked or not.
    EXPECT_EQ(PlanJoin(jmLargest, true, {}, {QSize(100, 6000), QSize(200, 10)}).Tile, QSize(200, 4500));
    // Below, the width runs across the join: 5000 becomes 4500, the height of 100 is unchanged,
    // and 4500 itself is left as it is.
    EXPECT_EQ(PlanJoin(jmFirst, false, {}, {QSize(5000, 100)}).Tile, QSize(4500, 100));
    EXPECT_EQ(PlanJoin(jmFirst, false, {}, {QSize(4500, 100)}).Tile, QSize(4500, 100));
}

// Beside, 5000 + 4998 = 9998 fits, but 5000 + 4999 = 9999 does not, and a height of 4501 does not
// either. Below, the first width of 4500 fits, 4501 does not, and one 9999-high photo does not.
// Own sizes never ask about the limit.
TEST(JoinPhotos, OwnSizesAreCheckedAgainstTheLimitsToo)
{
    const struct {
        bool beside;
        std::vector<QSize> sizes;
        bool fits;
    } table[] = {
        {true, {QSize(5000, 4500), QSize(4998, 10)}, true},
        {true, {QSize(5000, 4500), QSize(4999, 10)}, false},
        {true, {QSize(100, 4501), QSize(100, 10)}, false},
        {true, {QSize(100, 10), QSize(100, 6000)}, true}, // the first sets the height; the second is cut
        {false, {QSize(4500, 5000), QSize(10, 4998)}, true},
        {false, {QSize(4501, 10)}, false},
        {false, {QSize(10, 9999)}, false},
    };
    for (const auto &row : table) {
        const TJoinPlan plan = PlanJoin(jmOwnSize, row.beside, {}, row.sizes);
        EXPECT_EQ(plan.OwnSizeFits, row.fits) << row.beside << " " << row.sizes.front().width();
        EXPECT_FALSE(plan.AskLimit);
    }
}

// Joined is forced to 70000 x 10 after planning. BuildJoinPicture must throw ERasterTooLarge and
// leave the 3 x 2 green target untouched.
TEST(JoinPhotos, APictureBeyondTheLimitsIsRefusedAndTheOldOneKept)
{
    std::vector<TBitmap32> photos;
    photos.push_back(Photo(10, 10, Red));
    TJoinPlan plan = PlanJoin(jmFirst, true, {}, SizesOf(photos));
    plan.Joined = QSize(70000, 10);
    TBitmap32 joined(3, 2);
    joined.Clear(Green);
    EXPECT_THROW(BuildJoinPicture(photos, jmFirst, true, plan, joined), ERasterTooLarge);
    EXPECT_EQ(joined.Width(), 3);
    EXPECT_EQ(joined.Pixel(1, 1), Green);
}

// The callback fills the target for index i, and the photos come back in index order. When indices
// 2 and 4 both throw, the error that reaches the caller is the one from index 2.
TEST(JoinPhotos, DecodesEveryPhotoAndTellsTheFirstFailure)
{
    const auto photos = DecodeJoinPhotos(5, [](int i, TBitmap32 &target) { target.SetSize(i + 1, 2); });
    ASSERT_EQ(photos.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(photos[std::size_t(i)].Width(), i + 1);
    try {
        DecodeJoinPhotos(6, [](int i, TBitmap32 &target) {
            if (i == 2 || i == 4)
                throw std::runtime_error("photo " + std::to_string(i));
            target.SetSize(1, 1);
        });
        FAIL() << "no failure told";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "photo 2");
    }
}
