/*
 * These tests exercise CommitEdit, which runs a record through the applier table on a photo view
 * and logs it in the undo lists of one or all photos. The fixture holds three photos, with photo 1
 * as the target, a 4x4 view filled with (9, 9, 9) and a step backup. The stamp applier adds a
 * positioned sticker layer at the record's rectangle. The rotate applier clears the view and
 * throws when ARotate_Index is 9, so a rollback shows up as the grey coming back. The tests check
 * layer tags and positions, logging for all photos, records an applier rewrites, failure handling,
 * and edits logged without running the applier.
 */
#include "history/CommitPath.h"

#include <gtest/gtest.h>

namespace {

QString Sticker(TRecordRect r) { return TOpRecord(rkStamp).Set("ARect", r).ToString(); }

class CommitPathTest : public testing::Test {
protected:
    CommitPathTest()
    {
        // Converts the Left/Top/Right/Bottom rectangle into a location and size. For {1, 2, 3, 4}
        // that is (1, 2) with size 2x2.
        appliers.Register(rkStamp, -1, [](const TOpRecord &r, TReplayContext &c) {
            const TRecordRect k = r.Rect("ARect");
            TImageLayer &layer = c.View.AddLayer(lkPositioned, lrSticker);
            layer.SetLocation(QRectF(k.Left, k.Top, k.Right - k.Left, k.Bottom - k.Top));
            return &layer;
        });
        appliers.Register(rkRotate, -1, [](const TOpRecord &r, TReplayContext &c) -> TImageLayer * {
            // Half changes the photo, then fails: the backup must put it back.
            c.View.Bitmap().Clear(Color32(1, 2, 3));
            if (r.Int("ARotate_Index") == 9)
                throw std::runtime_error("no such turn");
            return nullptr;
        });
        // A known fill, so any change or rollback of the photo can be seen at pixel (0, 0).
        view.Bitmap().SetSize(4, 4);
        view.Bitmap().Clear(Color32(9, 9, 9));
        for (int i = 0; i < 3; ++i)
            photos.AddItem(-1, QStringLiteral("%1.png").arg(i), nullptr);
    }

    TOpRecord Stamp(TRecordRect r) { return TOpRecord::Parse(Sticker(r)); }

    TApplierTable appliers;
    TUndoRedoImgList photos;
    TImgView32 view;
    TStepBackup backup;
    // Targets photo 1 of the three and passes the backup, which restores the view when an applier
    // throws.
    TCommitTarget target{photos, 1, view, appliers, &backup};
};

TEST_F(CommitPathTest, AnOverlayIsTaggedAndItsRecordNamesItsLayerAndPosition)
{
    photos.GetItem(1).LogRecord(TOpRecord(rkRotate).Set("ARotate_Index", 0).ToString());
    // Photo 1 already holds one record, so the new one lands at position 1 and its layer takes 1
    // as its tag.
    const TCommitResult result = CommitEdit(target, Stamp({1, 2, 3, 4}), csCurrentPhoto, caRunApplier);
    ASSERT_TRUE(result.Layer);
    EXPECT_EQ(result.Position, 1);
    EXPECT_EQ(result.Layer->Tag, 1);
    const TOpRecord logged = TOpRecord::Parse(photos.GetItem(1).UndoRedoList->GetItem(1).Apply_Str);
    EXPECT_EQ(logged.Identity(), result.Layer->Identity());
    EXPECT_EQ(logged.Int("AListTag"), 1);
    EXPECT_EQ(photos.GetItem(0).UndoRedoList->Count(), 0);
}

TEST_F(CommitPathTest, AllPhotosGetTheRecordAtTheirOwnPositionWithOneIdentity)
{
    // Positions 2, 0 and -1, the first with two undone records.
    for (int i = 0; i < 4; ++i)
        photos.GetItem(0).LogRecord(Sticker({0, 0, 1, 1}));
    // Four records with Index at 1 leave two undone. The commit drops them and logs at position 2,
    // so the list holds 3.
    photos.GetItem(0).Index = 1;
    photos.GetItem(1).LogRecord(Sticker({0, 0, 1, 1}));
    // The expected positions are 2, 1 and 0: photo 0 after its trimmed tail, photo 1 after its one
    // record, and empty photo 2 at the start.
    const TCommitResult result = CommitEdit(target, Stamp({1, 1, 2, 2}), csAllPhotos, caRunApplier);
    const int expected[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const TUndoRedoImgListItem &photo = photos.GetItem(i);
        EXPECT_EQ(photo.Index, expected[i]);
        ASSERT_EQ(photo.UndoRedoList->Count(), expected[i] + 1);
        const TOpRecord logged = TOpRecord::Parse(photo.UndoRedoList->GetItem(photo.Index).Apply_Str);
        EXPECT_EQ(logged.Int("AListTag"), expected[i]);
        EXPECT_EQ(logged.Identity(), result.Layer->Identity());
    }
}

TEST_F(CommitPathTest, OtherPhotosPlaceAnAllPhotosOverlayAnewWhileThisOneKeepsWhatItsApplierSettled)
{
    // An applier that places the overlay where it likes and settles the record there.
    appliers.Register(rkStamp, -1, [](TOpRecord &r, TReplayContext &c) {
        TImageLayer &layer = c.View.AddLayer(lkPositioned, lrSticker);
        r.Set("ARect", TRecordRect{5, 6, 7, 8}).Set("AAllApply", 0);
        return &layer;
    });
    CommitEdit(target, Stamp({1, 1, 2, 2}), csAllPhotos, caRunApplier);
    for (int i = 0; i < 3; ++i) {
        const TOpRecord logged = TOpRecord::Parse(photos.GetItem(i).UndoRedoList->GetItem(0).Apply_Str);
        EXPECT_EQ(logged.Rect("ARect"), (TRecordRect{5, 6, 7, 8})) << i;
        // Only the current photo, 1, logs the settled AAllApply of 0. The others log 1, but all
        // three share the rewritten rectangle.
        EXPECT_EQ(logged.Int("AAllApply"), i == 1 ? 0 : 1) << i;
    }
    // A kind without the flag is logged alike everywhere.
    CommitEdit(target, TOpRecord(rkRotate).Set("ARotate_Index", 2), csAllPhotos, caRunApplier);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(photos.GetItem(i).UndoRedoList->GetItem(1).Apply_Str, QStringLiteral("회전 (2)"));
}

TEST_F(CommitPathTest, AFailedApplierLogsNothingAndLeavesThePhoto)
{
    photos.GetItem(1).LogRecord(Sticker({0, 0, 1, 1}));
    // Index -1 with one record means that record has been undone.
    photos.GetItem(1).Index = -1;
    EXPECT_THROW(CommitEdit(target, TOpRecord(rkRotate).Set("ARotate_Index", 9), csCurrentPhoto, caRunApplier),
                 std::runtime_error);
    // The rotate applier cleared the view before throwing, and the backup put the grey back.
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), Color32(9, 9, 9));
    // The redo tail is kept: nothing was logged.
    EXPECT_EQ(photos.GetItem(1).UndoRedoList->Count(), 1);
    EXPECT_EQ(photos.GetItem(1).Index, -1);
}

TEST_F(CommitPathTest, AShownEditIsOnlyLoggedAndDropsTheLayersOfTheRedoTail)
{
    TUndoRedoImgListItem &photo = photos.GetItem(1);
    CommitEdit(target, Stamp({0, 0, 1, 1}), csCurrentPhoto, caRunApplier);
    photo.Index = -1; // undone: its layer stays, hidden, for a redo
    view.Layer(0).SetHidden(true);
    // caShown logs the record without running the applier, so the bitmap keeps its grey and no
    // layer is returned.
    const TCommitResult result =
        CommitEdit(target, TOpRecord(rkRotate).Set("ARotate_Index", 0), csCurrentPhoto, caShown);
    // The undone record is replaced at position 0, leaving one record.
    EXPECT_EQ(result.Position, 0);
    EXPECT_EQ(result.Layer, nullptr);
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), Color32(9, 9, 9));
    EXPECT_EQ(photo.UndoRedoList->Count(), 1);
    // The hidden layer belonging to the dropped redo record is removed as well.
    EXPECT_EQ(view.LayerCount(), 0);
}

} // namespace
