// The filter page's rows, records and their replay, without the window.

#include "effects/ApplyEffect.h"
#include "effects/FilterRecords.h"
#include "effects/WaterColor.h"
#include "history/ApplierRegistry.h"
#include "history/HistorySteps.h"

#include "EffectsTestSupport.h"

namespace {

// Replays the records onto a copy of photo as the window would after a reload.
TBitmap32 Replay(const TBitmap32 &photo, const QStringList &records)
{
    // Replay builds the whole history stack: an engine with every applier registered, a photo list
    // with one item holding the records, and a view that receives the result of ReloadPhoto.
    TReplayEngine engine;
    RegisterAllAppliers(engine.Appliers);
    TUndoRedoImgList photos;
    TUndoRedoImgListItem &item = photos.AddItem(-1, QStringLiteral("photo.png"), nullptr);
    for (const QString &record : records)
        item.LogRecord(record);
    TImgView32 view;
    // The loader ignores the name it is given and assigns the photo, so each replay starts from
    // the same pixels.
    THistorySession session{engine, photos, view, [&](const QString &, TBitmap32 &target) { target.Assign(photo); }};
    ReloadPhoto(session, 0);
    // The view's bitmap is copied so that the result outlives the local view.
    return Copy(view.Bitmap());
}

} // namespace

TEST(FilterRecords, TextHasTheSixGroups)
{
    // The record is compared byte for byte: effect number, name and value fill the second to
    // fourth groups, and the last two stay 0 when no more values are passed.
    EXPECT_EQ(FilterRecordText(28, QStringLiteral("Brightness"), 12).toStdString(),
              "필터 (0)|(28)|(Brightness)|(12)|(0)|(0)");
    // A negative value is written as it is, so -1 gives the group "(-1)".
    EXPECT_EQ(FilterRecordText(3, QStringLiteral("Blur"), -1).toStdString(), "필터 (0)|(3)|(Blur)|(-1)|(0)|(0)");
}

TEST(FilterRecords, PreviewAndRecordedValuesDifferOnlyAtTheTops)
{
    // Each case pairs a row and slider value v with the value the preview uses (nullopt where none
    // is expected) and the value recorded. For example, row 5 at 100 previews 110 but records 120,
    // row 3 at 499 gives 549 for both, and row 6 at 50 gives 49.
    const struct {
        int row, v;
        std::optional<int> preview;
        int recorded;
    } cases[] = {{0, -50, -50, -50}, {3, 498, 498, 498}, {3, 499, 549, 549}, {5, 99, 99, 99},
                 {5, 100, 110, 120}, {6, 0, -1, -1},     {6, 50, 49, 49},     {11, 0, std::nullopt, 0},
                 {11, 49, 49, 49},   {11, 50, 60, 70},   {8, 1, 1, 1},        {10, 16, 16, 16}};
    for (const auto &c : cases) {
        EXPECT_EQ(FilterPreviewValue(c.row, c.v), c.preview) << c.row << " " << c.v;
        EXPECT_EQ(FilterRecordValue(c.row, c.v), c.recorded) << c.row << " " << c.v;
    }
}

TEST(FilterRecords, ReplayedEffectPutsBackItsSliderExceptChroma)
{
    // Effect numbers map to the slider row they put back; 26, 23 and any negative number give -1.
    EXPECT_EQ(FilterRowReplacedBy(27), 5);
    EXPECT_EQ(FilterRowReplacedBy(5), 8);
    EXPECT_EQ(FilterRowReplacedBy(1), 7);
    EXPECT_EQ(FilterRowReplacedBy(26), -1);
    EXPECT_EQ(FilterRowReplacedBy(23), -1);
    EXPECT_EQ(FilterRowReplacedBy(-5), -1);
    // Of the effect numbers 0 to 34, exactly 11 map to a row.
    int covered = 0;
    for (int effect = 0; effect <= 34; ++effect)
        covered += FilterRowReplacedBy(effect) >= 0;
    EXPECT_EQ(covered, 11);
}

TEST(FilterRecords, StartFilterReplacesTheSameNameIgnoringCase)
{
    TFilterList list;
    StartFilter(list, QStringLiteral("Sharp"), 27, 40, 0, 0);
    StartFilter(list, QStringLiteral("Blur"), 3, 5, 0, 0);
    // A name that differs only in case takes the first entry's slot and replaces its name, index
    // and all three values, so Blur stays second and the count stays 2.
    StartFilter(list, QStringLiteral("SHARP"), 27, 120, 1, 2);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetFilterItem(0).FilterName, QStringLiteral("SHARP"));
    EXPECT_EQ(list.GetFilterItem(0).FilterIndex, 27);
    EXPECT_EQ(list.GetFilterItem(0).FilterValue1, 120);
    EXPECT_EQ(list.GetFilterItem(0).FilterValue2, 1);
    EXPECT_EQ(list.GetFilterItem(0).FilterValue3, 2);
    EXPECT_EQ(list.GetFilterItem(1).FilterName, QStringLiteral("Blur"));
}

TEST(FilterRecords, ReplayRunsTheEffectWithTheRecordedValues)
{
    const TBitmap32 photo = RandomBitmap(23, 19, 5);
    TBitmap32 expected = Copy(photo);
    // The effects are applied in the same order as the records, because each one works on the
    // previous one's result.
    ApplyEffect(expected, 27, 120, 0, 0, 1);
    ApplyEffect(expected, 28, 12, 0, 0, 1);
    EXPECT_TRUE(SamePixels(Replay(photo, {FilterRecordText(27, QStringLiteral("Sharp"), 120),
                                          FilterRecordText(28, QStringLiteral("Brightness"), 12)}),
                           expected));
}

TEST(FilterRecords, DryBrushIgnoresTheRecordedValues)
{
    const TBitmap32 photo = RandomBitmap(20, 20, 9);
    TBitmap32 expected = Copy(photo);
    // Effect 23 replays with zero values even though its record carries 77, 5 and 6.
    ApplyEffect(expected, 23, 0, 0, 0, 1);
    EXPECT_TRUE(SamePixels(Replay(photo, {FilterRecordText(23, QStringLiteral("DryBrush"), 77, 5, 6)}), expected));
}

TEST(FilterRecords, NoiseIsTheSameOnEveryReplayAndDependsOnPhotoAndPosition)
{
    const TBitmap32 photo = BlockyBitmap(40, 30, 3);
    const QString noise = FilterRecordText(1, QStringLiteral("Noise"), 300);
    const QString blur = FilterRecordText(3, QStringLiteral("Blur"), -1); // leaves the pixels as they are
    TBitmap32 expected = Copy(photo);
    // The noise seed comes from the photo and the record's position, so replaying position 0 twice
    // must give identical pixels.
    ApplyEffect(expected, 1, 300, 0, 0, 1, FilterNoiseSeed(photo, 0));
    EXPECT_TRUE(SamePixels(Replay(photo, {noise}), expected));
    EXPECT_TRUE(SamePixels(Replay(photo, {noise}), expected));

    // A blur first that leaves the pixels unchanged moves the noise to position 1, so only the
    // seed differs from the first replay.
    const TBitmap32 later = Replay(photo, {blur, noise});
    EXPECT_FALSE(SamePixels(later, expected));
    TBitmap32 atOne = Copy(photo);
    ApplyEffect(atOne, 1, 300, 0, 0, 1, FilterNoiseSeed(photo, 1));
    EXPECT_TRUE(SamePixels(later, atOne));

    TBitmap32 other = Copy(photo);
    // Flipping one bit changes the seed, and so does swapping the width and height of two blank
    // bitmaps of six pixels.
    other.Bits()[7] ^= 1;
    EXPECT_NE(FilterNoiseSeed(other, 0), FilterNoiseSeed(photo, 0));
    EXPECT_NE(FilterNoiseSeed(TBitmap32(3, 4), 0), FilterNoiseSeed(TBitmap32(4, 3), 0));
}

TEST(FilterRecords, WaterColorRunsOnlyUnderItsExactName)
{
    const TBitmap32 photo = RandomBitmap(8, 8, 1);
    TBitmap32 expected = Copy(photo);
    WaterColorEffect(expected, 77);
    // Effect number 0 under this exact name runs WaterColorEffect with the recorded 77.
    EXPECT_TRUE(SamePixels(Replay(photo, {FilterRecordText(0, QStringLiteral("WaterColor"), 77)}), expected));
    // Another spelling is a plain effect record: number 0 does nothing.
    EXPECT_TRUE(SamePixels(Replay(photo, {FilterRecordText(0, QStringLiteral("watercolor"), 77)}), photo));
}
