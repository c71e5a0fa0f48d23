// Red-eye removal in an ellipse: the filter of only the grown area against
// the plain rule (the whole picture filtered, copied through the ellipse),
// the outline of the preview, and the record's replay.

#include "effects/ApplyEffect.h"
#include "geometry/GeometryAppliers.h"
#include "geometry/RedEye.h"
#include "geometry/SelectionFrame.h"
#include "history/ReplayEngine.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Reddish noise: most pixels pass the filter's test at the usual amounts.
TBitmap32 RedPhoto(int w, int h, unsigned seed)
{
    TBitmap32 photo(w, h);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *photo.PixelPtr(x, y) = Color32(120 + random() % 136, random() % 160, random() % 160, 255);
    return photo;
}

// Whether the centre of pixel (x, y) lies on or inside the ellipse
// inscribed in e (right and bottom exclusive), in exact integers.
bool InEllipse(const TRecordRect &e, int x, int y)
{
    const __int128 w = e.Right - e.Left, h = e.Bottom - e.Top;
    const __int128 dx = 2 * x + 1 - (e.Left + e.Right), dy = 2 * y + 1 - (e.Top + e.Bottom);
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
}

// The rule as written: the area ordered and clipped to the photo, the whole
// picture filtered, then copied into the photo through the ellipse
// inscribed in the area grown by 2.
TBitmap32 PlainCorrection(const TBitmap32 &photo, const TRecordRect &area, int tolerance)
{
    const TRecordRect r = OrderAndClip(area, photo.Width(), photo.Height());
    TBitmap32 filtered, result;
    filtered.Assign(photo);
    result.Assign(photo);
    ApplyEffect(filtered, 30, tolerance, 0, 0);
    const TRecordRect grown{r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2};
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x)
            if (InEllipse(grown, x, y))
                *result.PixelPtr(x, y) = filtered.Pixel(x, y);
    return result;
}

} // namespace

TEST(RedEye, OnlyTheGrownAreaIsFilteredWithThePlainRulesPixels)
{
    const TBitmap32 photo = RedPhoto(97, 71, 7);
    const struct {
        TRecordRect area;
        int tolerance;
    } table[] = {{{20, 15, 60, 45}, 80},  {{20, 15, 61, 46}, 0},   {{0, 0, 97, 71}, 100}, {{-10, 50, 15, 90}, 80},
                 {{-2000000000, 3, 2000000000, 9}, 80},
                 {{40, 30, 41, 31}, 80},  {{40, 30, 40, 30}, 50},  {{90, 5, 97, 6}, 80},  {{3, 3, 1000, 4}, 30}};
    for (const auto &row : table) {
        TBitmap32 target;
        target.Assign(photo);
        const QRect written = CorrectRedEye(photo, target, row.area, row.tolerance);
        const TBitmap32 expected = PlainCorrection(photo, row.area, row.tolerance);
        for (int y = 0; y < photo.Height(); ++y)
            for (int x = 0; x < photo.Width(); ++x) {
                ASSERT_EQ(target.Pixel(x, y), expected.Pixel(x, y))
                    << row.area.Left << "," << row.area.Top << " at " << x << "," << y;
                if (!written.contains(x, y)) {
                    ASSERT_EQ(target.Pixel(x, y), photo.Pixel(x, y));
                }
            }
        // In place, as the replay runs it.
        TBitmap32 inPlace;
        inPlace.Assign(photo);
        CorrectRedEye(inPlace, inPlace, row.area, row.tolerance);
        for (int y = 0; y < photo.Height(); ++y)
            for (int x = 0; x < photo.Width(); ++x)
                ASSERT_EQ(inPlace.Pixel(x, y), expected.Pixel(x, y));
    }
}

TEST(RedEye, TheFramesCornersStayAsTheyWere)
{
    TBitmap32 photo(200, 180);
    photo.Clear(Color32(220, 30, 30));
    TBitmap32 corrected;
    corrected.Assign(photo);
    CorrectRedEye(photo, corrected, {100, 100, 140, 130}, 80);
    int changed = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool inside = InEllipse({98, 98, 142, 132}, x, y);
            EXPECT_EQ(corrected.Pixel(x, y) != photo.Pixel(x, y), inside) << x << "," << y;
            changed += inside;
        }
    EXPECT_GT(changed, 1000);
    for (QPoint corner : {QPoint(100, 100), QPoint(139, 100), QPoint(100, 129), QPoint(139, 129)})
        EXPECT_EQ(corrected.Pixel(corner.x(), corner.y()), photo.Pixel(corner.x(), corner.y()));
}

TEST(RedEye, OutlineIsDottedAndStaysInItsArea)
{
    for (double scale : {1.0, 0.25}) {
        TBitmap32 photo(120, 100);
        photo.Clear(Color32(200, 200, 200));
        const TRecordRect area{30, 20, 90, 70};
        const QRect touched = DrawRedEyeOutline(photo, area, scale);
        int black = 0, gaps = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool dark = photo.Pixel(x, y) == Color32(0, 0, 0);
                black += dark;
                if (dark) {
                    EXPECT_TRUE(touched.contains(x, y)) << scale << " " << x << "," << y;
                }
            }
        // Along the ellipse's top, dots and gaps alternate.
        for (int x = 50; x < 70; ++x)
            gaps += photo.Pixel(x, 20) != Color32(0, 0, 0) &&
                    photo.Pixel(x, 20 + (scale < 1 ? 2 : 0)) != Color32(0, 0, 0);
        EXPECT_GT(black, scale < 1 ? 200 : 20) << scale;
        EXPECT_GT(gaps, 0) << scale;
        EXPECT_EQ(photo.Pixel(60, 45), Color32(200, 200, 200)) << "the inside stays clear";
    }
}

TEST(RedEye, TheRecordReplaysTheCorrection)
{
    TReplayEngine engine;
    RegisterGeometryAppliers(engine.Appliers);
    TImgView32 view;
    view.Bitmap().Assign(RedPhoto(160, 120, 3));
    const TBitmap32 expected = PlainCorrection(view.Bitmap(), {100, 60, 140, 90}, 65);
    TUndoRedoList log;
    log.AddItem(QStringLiteral("적목제거 (140,90)-(100,60)|(3)|(65)"));
    engine.UndoRedoApply(0, log, view, rsFull);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(view.Bitmap().Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}
