#include "history/HistorySteps.h"
#include "overlays/CanvasMouse.h"
#include "overlays/OverlayCommands.h"

#include <gtest/gtest.h>

namespace {

// Every decoded photo is cleared to Ground and every sticker is Blue, so one rendered pixel shows
// whether the sticker is drawn there.
constexpr TColor32 Ground = Color32(10, 20, 30), Blue = Color32(0, 0, 255);

// LogRecord takes record text, so this serialises a stamp record that holds only its rectangle.
QString Sticker(TRecordRect r) { return TOpRecord(rkStamp).Set("ARect", r).ToString(); }

// A sticker applier standing in for the sticker panel: a blue bitmap layer
// at the record's rectangle.
TImageLayer *BlueSticker(const TOpRecord &record, TReplayContext &context)
{
    // The rectangle is stored as edges, so size is Right - Left by Bottom - Top; {10, 10, 30, 30}
    // gives a 20 × 20 bitmap.
    const TRecordRect k = record.Rect("ARect");
    TImageLayer &layer = context.View.AddLayer(lkBitmap, lrSticker);
    auto picture = std::make_unique<TBitmap32>(k.Right - k.Left, k.Bottom - k.Top);
    picture->Clear(Blue);
    layer.SetBitmap(std::move(picture));
    // QRectF takes left, top, width and height, so {10, 10, 30, 30} becomes QRectF(10, 10, 20,
    // 20), the location the first test checks.
    layer.SetLocation(QRectF(k.Left, k.Top, k.Right - k.Left, k.Bottom - k.Top));
    return &layer;
}

class OverlayCommandsTest : public testing::Test {
protected:
    OverlayCommandsTest() { engine.Appliers.Register(rkStamp, -1, BlueSticker); }

    TUndoRedoImgListItem &Open(int width, int height)
    {
        // The size is read by the session's loader on the next replay; the photo itself is
        // appended at the end of the list, which is index 0 here.
        size = QSize(width, height);
        return photos.AddItem(-1, QStringLiteral("photo.png"), nullptr);
    }
    TColor32 Rendered(int x, int y)
    {
        TBitmap32 picture;
        // Renders at image resolution, so (x, y) is a photo pixel whatever the zoom.
        view.RenderViewToBitmap(picture);
        return picture.Pixel(x, y);
    }

    TReplayEngine engine;
    TUndoRedoImgList photos;
    TImgView32 view;
    TCanvasMouse mouse{view};
    QSize size;
    THistorySession session{engine, photos, view, [this](const QString &, TBitmap32 &target) {
                                target.SetSize(size.width(), size.height());
                                target.Clear(Ground);
                            }};
    TCommitTarget target{photos, 0, view, engine.Appliers};
};

TEST_F(OverlayCommandsTest, DeletingAnOverlayLogsItsRecordAndUndoBringsItBack)
{
    TUndoRedoImgListItem &photo = Open(100, 80);
    photo.LogRecord(Sticker({10, 10, 30, 30}));
    // Replaying the one logged stamp record builds exactly one layer, which the mouse then
    // selects.
    ReloadPhoto(session, 0);
    ASSERT_EQ(view.LayerCount(), 1);
    TImageLayer &sticker = view.Layer(0);
    mouse.SelectSticker(&sticker);

    // A successful delete appends a second record and moves the photo's position onto it, and it
    // clears the selection.
    ASSERT_TRUE(DeleteSelectedOverlay(mouse, target));
    ASSERT_EQ(photo.UndoRedoList->Count(), 2);
    // The delete record's text names the layer by its stack position, 0.
    EXPECT_EQ(photo.UndoRedoList->GetItem(1).Apply_Str, QStringLiteral("회레이어지우기 (0)"));
    EXPECT_EQ(photo.Index, 1);
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);
    // The layer stays in the stack, hidden where it was.
    ASSERT_EQ(view.IndexOf(sticker), 0);
    EXPECT_TRUE(sticker.Hidden());
    EXPECT_EQ(sticker.Location(), QRectF(10, 10, 20, 20));
    EXPECT_EQ(Rendered(15, 15), Ground);

    ASSERT_TRUE(UndoStep(session, 0));
    EXPECT_FALSE(sticker.Hidden());
    EXPECT_EQ(sticker.Location(), QRectF(10, 10, 20, 20));
    EXPECT_EQ(Rendered(15, 15), Blue);
    ASSERT_TRUE(RedoStep(session, 0));
    EXPECT_EQ(Rendered(15, 15), Ground);

    // A full replay honours the record as well.
    ReloadPhoto(session, 0);
    ASSERT_EQ(view.LayerCount(), 1);
    EXPECT_TRUE(view.Layer(0).Hidden());
}

TEST_F(OverlayCommandsTest, DeletingWithNothingSelectedChangesNothing)
{
    TUndoRedoImgListItem &photo = Open(100, 80);
    photo.LogRecord(Sticker({10, 10, 30, 30}));
    ReloadPhoto(session, 0);
    // With nothing selected, delete reports false and the log keeps its single record.
    EXPECT_FALSE(DeleteSelectedOverlay(mouse, target));
    EXPECT_EQ(photo.UndoRedoList->Count(), 1);
    EXPECT_FALSE(view.Layer(0).Hidden());
}

TEST_F(OverlayCommandsTest, AnOverlayFarRightOnAWidePhotoSurvivesAFullReplay)
{
    TUndoRedoImgListItem &photo = Open(6000, 1000);
    photo.LogRecord(Sticker({5500, 10, 5540, 50}));
    // Replaying twice checks that a second full replay neither drops the layer nor adds a copy.
    ReloadPhoto(session, 0);
    ReloadPhoto(session, 0);
    ASSERT_EQ(view.LayerCount(), 1);
    EXPECT_FALSE(view.Layer(0).Hidden());
    EXPECT_EQ(view.Layer(0).Location(), QRectF(5500, 10, 40, 40));
    // x = 5510 lies inside the sticker's 5500..5540 span and 5490 lies just left of it.
    EXPECT_EQ(Rendered(5510, 20), Blue);
    EXPECT_EQ(Rendered(5490, 20), Ground);
}

TEST_F(OverlayCommandsTest, PlaceholdersReplaceTheDrawStageAndTakeNoPress)
{
    Open(100, 80);
    // The draw stage is built to the size of the view's bitmap, so the bitmap is sized first.
    view.Bitmap().SetSize(100, 80);
    mouse.CreateDrawStage();
    // CreateDrawStage adds two layers. The placeholder call below leaves exactly one, with the
    // drawing role and the given tag. Its location is empty and it takes no hit at (0, 0).
    ASSERT_EQ(view.LayerCount(), 2);
    TImageLayer &placeholder = UndoRedo_CreateDrawLayer(view, 4);
    ASSERT_EQ(view.LayerCount(), 1);
    EXPECT_EQ(placeholder.Role(), lrDrawing);
    EXPECT_EQ(placeholder.Tag, 4);
    EXPECT_EQ(view.LayerAt(QPointF(0, 0)), nullptr);
    EXPECT_TRUE(placeholder.Location().isEmpty());
}

} // namespace
