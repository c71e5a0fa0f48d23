/*
 * Exercises the photo edit history: per-photo record logs, replay of those records through
 * registered appliers, and the session-level undo, redo, reload, switch and back-to-original
 * steps. Most fixture tests log text records built by the small helpers into a photo's list. They
 * then drive the free step functions over a THistorySession that joins the replay engine, the
 * photo list and the view to a decode callback producing a fixed 8×6 gradient. The test appliers
 * act directly on the view's bitmap or add overlay layers, so pixel and layer checks show which
 * records were replayed. Separate suites cover the step backup, button-state rules, list rewriting
 * and filter argument order.
 */
#include "history/HistorySteps.h"
#include "history/StepBackup.h"
#include "history/ResizeApplier.h"

#include <gtest/gtest.h>

namespace {

// Colour of pixel (x, y) in the decoded photo, distinct per position; e.g. (2, 2) is (20, 20, 77),
// so a check can tell which source pixel landed where after a resize or crop.
TColor32 Original(int x, int y) { return Color32(x * 10, y * 10, 77); }

// Each helper builds one record of a kind with its named arguments and returns the text form,
// which is what a photo's log stores and what replay parses back.
QString Resize(int w, int h) { return TOpRecord(rkSizeChange).Set("AW", w).Set("AH", h).ToString(); }
QString Crop(TRecordRect r) { return TOpRecord(rkCut).Set("ARect", r).ToString(); }
// Kind 3 mirrors left to right.
QString Flip() { return TOpRecord(rkRotate).Set("ARotate_Index", 3).ToString(); }
QString Stamp(TRecordRect r) { return TOpRecord(rkStamp).Set("ARect", r).ToString(); }
QString Delete(int tag) { return TOpRecord(rkDelLayer).Set("ATag", tag).ToString(); }
QString Line(int x, int y) { return TOpRecord(rkPaint, 3).Set("AStartX", x).Set("AStartY", y).ToString(); }
// The filter applier registered below throws for this name, so this record makes any replay that
// reaches it fail partway.
QString FailingFilter() { return TOpRecord(rkFilter, 0).Set("AFilterName", "Fail").ToString(); }

// Appliers standing in for the geometry, overlay and drawing subsystems.
void RegisterTestAppliers(TApplierTable &table)
{
    // A real nearest-pixel resize, so resize records change the bitmap's size and pixels.
    table.Register(rkSizeChange, -1, ResizeNearest);
    // Copies the bitmap, shrinks it to the rect's size and draws the copy shifted by (-Left,
    // -Top), so the old (Left, Top) becomes (0, 0); e.g. {1, 1, 3, 3} leaves a 2×2 image starting
    // at the old (1, 1). Returns no layer.
    table.Register(rkCut, -1, [](const TOpRecord &r, TReplayContext &c) -> TImageLayer * {
        const TRecordRect k = r.Rect("ARect");
        TBitmap32 copy;
        copy.Assign(c.View.Bitmap());
        c.View.Bitmap().SetSize(k.Right - k.Left, k.Bottom - k.Top);
        c.View.Bitmap().Draw(-k.Left, -k.Top, copy);
        return nullptr;
    });
    // Only index 3 does anything; any other rotate index leaves the bitmap as it is.
    table.Register(rkRotate, -1, [](const TOpRecord &r, TReplayContext &c) -> TImageLayer * {
        if (r.Int("ARotate_Index") == 3)
            c.View.Bitmap().FlipHorz();
        return nullptr;
    });
    // Adds a sticker layer covering the record's rect and holding a single blue pixel. It returns
    // the layer, and the identity, tag and hidden-state checks further down rely on that.
    table.Register(rkStamp, -1, [](const TOpRecord &r, TReplayContext &c) {
        const TRecordRect k = r.Rect("ARect");
        TImageLayer &layer = c.View.AddLayer(lkBitmap, lrSticker);
        layer.SetLocation(QRectF(k.Left, k.Top, k.Right - k.Left, k.Bottom - k.Top));
        auto blue = std::make_unique<TBitmap32>(1, 1);
        blue->Clear(Color32(0, 0, 255));
        layer.SetBitmap(std::move(blue));
        return &layer;
    });
    // Whitens one raster pixel and also adds a drawing layer, so the stepping test can see both
    // that the pixel survives and that layers do not pile up.
    table.Register(rkPaint, 3, [](const TOpRecord &r, TReplayContext &c) {
        *c.View.Bitmap().PixelPtr(r.Int("AStartX"), r.Int("AStartY")) = Color32(255, 255, 255);
        return &c.View.AddLayer(lkBitmap, lrDrawing);
    });
    // The text compare decides failure; any other filter name replays as a no-op.
    table.Register(rkFilter, 0, [](const TOpRecord &r, TReplayContext &) -> TImageLayer * {
        if (r.Text("AFilterName") == QLatin1String("Fail"))
            throw std::runtime_error("the effect failed");
        return nullptr;
    });
}

class HistoryTest : public testing::Test {
protected:
    // Every fixture test starts with the test appliers registered and one photo, a.png, with an
    // empty log.
    HistoryTest()
    {
        RegisterTestAppliers(engine.Appliers);
        photos.AddItem(-1, QStringLiteral("a.png"), nullptr);
    }

    TUndoRedoImgListItem &Photo(int i = 0) { return photos.GetItem(i); }
    // Null unless exactly one layer exists, so ASSERT_TRUE(OnlyLayer()) also asserts the layer
    // count.
    const TImageLayer *OnlyLayer() { return view.LayerCount() == 1 ? &view.Layer(0) : nullptr; }
    // After any step, whether it succeeded or threw, the replay flags and the view's update state
    // must be back off.
    void ExpectFlagsClear() const
    {
        EXPECT_FALSE(engine.Flags.FUndoRedoMode);
        EXPECT_FALSE(engine.Flags.FUndoRedoMode3);
        EXPECT_FALSE(engine.Flags.FBlockApply);
        EXPECT_FALSE(view.Updating());
    }

    TReplayEngine engine;
    TUndoRedoImgList photos;
    TImgView32 view;
    // Counts calls to the decode callback, so tests can tell whether a step reloaded the file.
    int decodes = 0;
    // The decode callback throws for gone.png; for any other path it produces the same 8×6 picture
    // built from Original.
    THistorySession session{engine, photos, view, [this](const QString &path, TBitmap32 &target) {
                                ++decodes;
                                if (path == QLatin1String("gone.png"))
                                    throw std::runtime_error("cannot decode gone.png");
                                target.SetSize(8, 6);
                                for (int y = 0; y < 6; ++y)
                                    for (int x = 0; x < 8; ++x)
                                        *target.PixelPtr(x, y) = Original(x, y);
                            }};
};

// Resize 8×6 to 4×3 halves each axis, so resized (1, 1) is original (2, 2); the crop {1, 1, 3, 3}
// then makes that pixel (0, 0) of a 2×2 image.
TEST_F(HistoryTest, ResizeCropUndoRedo)
{
    Photo().LogRecord(Resize(4, 3));
    Photo().LogRecord(Crop({1, 1, 3, 3}));
    ReloadPhoto(session, 0);
    ASSERT_EQ(view.Bitmap().Width(), 2);
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), Original(2, 2));

    // Undo must decode exactly once and empty the filter list, which is seeded here to show that.
    decodes = 0;
    engine.FFilterList.AddItem(QStringLiteral("Blur"), 3, 0, 0, 4);
    ASSERT_TRUE(UndoStep(session, 0));
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(engine.FFilterList.Count(), 0);
    EXPECT_EQ(Photo().Index, 0);
    ASSERT_EQ(view.Bitmap().Width(), 4);
    EXPECT_EQ(view.Bitmap().Height(), 3);
    // Resized (3, 2) comes from original (6, 4) under the halving scale.
    EXPECT_EQ(view.Bitmap().Pixel(3, 2), Original(6, 4));

    ASSERT_TRUE(RedoStep(session, 0));
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(Photo().Index, 1);
    EXPECT_EQ(view.Bitmap().Width(), 2);
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), Original(2, 2));
    // At the last record a redo returns false and does not decode.
    EXPECT_FALSE(RedoStep(session, 0));
    EXPECT_EQ(decodes, 2);
    ExpectFlagsClear();
}

// Undo only moves the position (2 to 0), so the count stays 3 until the next record is logged at
// position 1, which drops the two undone records.
TEST_F(HistoryTest, NewEditAfterTwoUndosDropsTheTail)
{
    Photo().LogRecord(Resize(4, 3));
    Photo().LogRecord(Flip());
    Photo().LogRecord(Crop({0, 0, 2, 2}));
    ASSERT_TRUE(UndoStep(session, 0));
    ASSERT_TRUE(UndoStep(session, 0));
    EXPECT_EQ(Photo().UndoRedoList->Count(), 3);
    EXPECT_EQ(Photo().LogRecord(Resize(2, 2)), 1);
    EXPECT_EQ(Photo().UndoRedoList->Count(), 2);
    EXPECT_EQ(Photo().UndoRedoList->GetItem(1).Apply_Str, Resize(2, 2));
}

// Four mirrors cancel out and the stamp adds one layer; going back must clear the log, the layers
// and the filter list, leave position -1, and make both undo and redo refuse.
TEST_F(HistoryTest, BackToOriginalDiscardsFiveRecords)
{
    for (int i = 0; i < 4; ++i)
        Photo().LogRecord(Flip());
    Photo().LogRecord(Stamp({0, 0, 2, 2}));
    ReloadPhoto(session, 0);
    engine.FFilterList.AddItem(QStringLiteral("Blur"), 3, 0, 0, 4);
    ASSERT_EQ(view.LayerCount(), 1);

    BackToOriginal(session, 0);
    EXPECT_EQ(Photo().Index, -1);
    EXPECT_EQ(Photo().UndoRedoList->Count(), 0);
    EXPECT_EQ(view.LayerCount(), 0);
    EXPECT_EQ(engine.FFilterList.Count(), 0);
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), Original(0, 0));
    EXPECT_FALSE(UndoStep(session, 0));
    EXPECT_FALSE(RedoStep(session, 0));
    ExpectFlagsClear();
}

// Positions before the shared record are 2, 1 and -1. Photo 1 has an undone tail, which logging
// drops, so each photo ends with position + 1 records.
TEST_F(HistoryTest, AllPhotosLoggingAdvancesEveryPhoto)
{
    photos.AddItem(-1, QStringLiteral("b.png"), nullptr);
    photos.AddItem(-1, QStringLiteral("c.png"), nullptr);
    Photo(0).LogRecord(Flip());
    Photo(0).LogRecord(Flip());
    Photo(0).LogRecord(Flip());
    Photo(1).LogRecord(Flip());
    Photo(1).LogRecord(Flip());
    Photo(1).Index = 0; // one record undone
    ASSERT_EQ(Photo(2).Index, -1);

    LogRecordForAllPhotos(photos, TOpRecord::Parse(Resize(640, 480)));
    const int expected[] = {3, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Photo(i).Index, expected[i]);
        EXPECT_EQ(Photo(i).UndoRedoList->Count(), expected[i] + 1);
        EXPECT_EQ(Photo(i).UndoRedoList->GetItem(expected[i]).Apply_Str, QStringLiteral("크기변경 (640,480)"));
    }

    // A sticker for all photos carries each photo's own list position.
    LogRecordForAllPhotos(photos, TOpRecord::Parse(Stamp({1, 1, 2, 2})).Set("AAllApply", 1));
    // AListTag equals the position each photo had before this record (expected + 1), not a shared
    // value.
    for (int i = 0; i < 3; ++i) {
        const TOpRecord copy = TOpRecord::Parse(Photo(i).UndoRedoList->GetItem(Photo(i).Index).Apply_Str);
        EXPECT_EQ(copy.Int("AListTag"), expected[i] + 1);
        EXPECT_EQ(copy.Int("AAllApply"), 1);
    }

    // Undo on one photo removes only its own copy.
    ASSERT_TRUE(UndoStep(session, 1));
    // Photo 1 goes from 2 back to 1 while photo 0 stays at its last record, 4.
    EXPECT_EQ(Photo(1).Index, 1);
    EXPECT_EQ(Photo(0).Index, 4);
}

// With no photos every step is a no-op that never calls the decoder.
TEST_F(HistoryTest, UndoWithoutPhotosChangesNothing)
{
    photos.Clear();
    EXPECT_FALSE(UndoStep(session, 0));
    EXPECT_FALSE(RedoStep(session, 0));
    BackToOriginal(session, 0);
    EXPECT_EQ(decodes, 0);
    ExpectFlagsClear();
}

// Undoing from 2 to 1 must parse records 0..1. The malformed record 1 is rejected before decoding,
// so the exception carries its index and text, and the bitmap, position and log stay as they were.
TEST_F(HistoryTest, UnreadableRecordStopsBeforeAnythingChanges)
{
    Photo().LogRecord(Flip());
    Photo().LogRecord(QStringLiteral("크기변경 (4,x)"));
    Photo().LogRecord(Flip());
    view.Bitmap().SetSize(3, 3);
    view.Bitmap().Clear(Color32(1, 2, 3));
    try {
        UndoStep(session, 0);
        ADD_FAILURE() << "the bad record was accepted";
    } catch (const EReplay &e) {
        EXPECT_EQ(e.RecordIndex(), 1);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("크기변경 (4,x)"))) << e.what();
    }
    EXPECT_EQ(Photo().Index, 2);
    EXPECT_EQ(Photo().UndoRedoList->Count(), 3);
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(view.Bitmap().Pixel(2, 2), Color32(1, 2, 3));
    ExpectFlagsClear();
}

// Undo to 1 replays the failing filter and switching replays up to 2, so both throw. The added
// gone.png photo then fails inside decoding; each time the position is kept and the flags are
// reset.
TEST_F(HistoryTest, FailingApplierKeepsThePositionAndRestoresTheFlags)
{
    Photo().LogRecord(Flip());
    Photo().LogRecord(FailingFilter());
    Photo().LogRecord(Flip());
    EXPECT_THROW(UndoStep(session, 0), EReplay);
    EXPECT_EQ(Photo().Index, 2);
    ExpectFlagsClear();
    EXPECT_THROW(SwitchToPhoto(session, 0), EReplay);
    ExpectFlagsClear();

    photos.AddItem(-1, QStringLiteral("gone.png"), nullptr).LogRecord(Flip());
    EXPECT_THROW(UndoStep(session, 1), std::runtime_error);
    EXPECT_EQ(Photo(1).Index, 0);
    ExpectFlagsClear();
}

// An engine with no appliers registered must report the kind name of the record it could not
// replay.
TEST_F(HistoryTest, MissingApplierIsNamed)
{
    TReplayEngine bare;
    THistorySession other{bare, photos, view, session.Decode};
    Photo().LogRecord(Resize(2, 2));
    try {
        ReloadPhoto(other, 0);
        ADD_FAILURE() << "replayed without an applier";
    } catch (const EReplay &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("UndoRedo_SizeChange"))) << e.what();
    }
}

// The sticker's record stores the identity of the layer it created, and the layer's Tag is the
// record's list position, 0.
TEST_F(HistoryTest, UndoneOverlayStaysHiddenAndRedoBringsItBack)
{
    Photo().LogRecord(Stamp({2, 1, 4, 3}));
    Photo().LogRecord(Flip());
    ReloadPhoto(session, 0);
    ASSERT_TRUE(OnlyLayer());
    const std::int32_t identity = OnlyLayer()->Identity();
    EXPECT_EQ(TOpRecord::Parse(Photo().UndoRedoList->GetItem(0).Apply_Str).Identity(), identity);
    EXPECT_EQ(OnlyLayer()->Tag, 0);

    // Stepping back past the stamp keeps the same layer, with its place unchanged, but hidden, so
    // the rendered view shows the photo pixel where the sticker sat.
    ASSERT_TRUE(UndoStep(session, 0));
    ASSERT_TRUE(UndoStep(session, 0));
    ASSERT_TRUE(OnlyLayer());
    EXPECT_EQ(OnlyLayer()->Identity(), identity);
    EXPECT_TRUE(OnlyLayer()->Hidden());
    EXPECT_EQ(OnlyLayer()->Location(), QRectF(2, 1, 2, 2));
    TBitmap32 picture;
    view.RenderViewToBitmap(picture);
    EXPECT_EQ(picture.Pixel(2, 1), Original(2, 1));

    // Redo shows the very same layer again, and the render has the sticker's blue at (2, 1).
    ASSERT_TRUE(RedoStep(session, 0));
    ASSERT_TRUE(OnlyLayer());
    EXPECT_FALSE(OnlyLayer()->Hidden());
    view.RenderViewToBitmap(picture);
    EXPECT_EQ(picture.Pixel(2, 1), Color32(0, 0, 255));
}

// The deletion record hides the sticker's layer rather than removing it, so undo and redo only
// toggle its visibility.
TEST_F(HistoryTest, UndoingADeletionShowsTheOverlayAgain)
{
    Photo().LogRecord(Stamp({0, 0, 1, 1}));
    Photo().LogRecord(Delete(0));
    ReloadPhoto(session, 0);
    ASSERT_TRUE(OnlyLayer());
    EXPECT_TRUE(OnlyLayer()->Hidden());
    ASSERT_TRUE(UndoStep(session, 0));
    EXPECT_FALSE(OnlyLayer()->Hidden());
    ASSERT_TRUE(RedoStep(session, 0));
    EXPECT_TRUE(OnlyLayer()->Hidden());
}

// Position 0 of three records: only the first stamp counts, and the flip and the second stamp lie
// beyond it.
TEST_F(HistoryTest, SwitchAndReloadShowExactlyTheRecordsUpToThePosition)
{
    Photo().LogRecord(Stamp({0, 0, 1, 1}));
    Photo().LogRecord(Flip());
    Photo().LogRecord(Stamp({5, 5, 6, 6}));
    Photo().Index = 0;
    photos.AddItem(-1, QStringLiteral("b.png"), nullptr);

    // Each switch decodes once, so two switches give decodes == 2. The second stamp's layer exists
    // but is hidden.
    SwitchToPhoto(session, 1);
    EXPECT_EQ(view.LayerCount(), 0);
    SwitchToPhoto(session, 0);
    EXPECT_EQ(Photo().Index, 0);
    EXPECT_EQ(decodes, 2);
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), Original(0, 0));
    ASSERT_EQ(view.LayerCount(), 2);
    EXPECT_FALSE(view.Layer(0).Hidden());
    EXPECT_TRUE(view.Layer(1).Hidden());

    ReloadPhoto(session, 0);
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), Original(0, 0));
    ASSERT_EQ(view.LayerCount(), 2);
    EXPECT_TRUE(view.Layer(1).Hidden());

    // Two redos apply the flip, so (0, 0) now holds original (7, 0) of the 8-wide photo, and the
    // second sticker shows at its place.
    ASSERT_TRUE(RedoStep(session, 0));
    ASSERT_TRUE(RedoStep(session, 0));
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), Original(7, 0));
    EXPECT_EQ(view.Layer(1).Location(), QRectF(5, 5, 1, 1));
    EXPECT_FALSE(view.Layer(1).Hidden());
}

// Three undo/redo cycles must leave exactly the drawing and sticker layers and keep the painted
// pixel.
TEST_F(HistoryTest, SteppingReplaysNeitherPileUpNorKeepStaleLayers)
{
    Photo().LogRecord(Line(1, 1));
    Photo().LogRecord(Stamp({0, 0, 1, 1}));
    ReloadPhoto(session, 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(UndoStep(session, 0));
        ASSERT_TRUE(RedoStep(session, 0));
    }
    EXPECT_EQ(view.LayerCount(), 2);
    EXPECT_EQ(view.Bitmap().Pixel(1, 1), Color32(255, 255, 255));

    // A new edit takes the undone sticker's list position; its layer goes.
    ASSERT_TRUE(UndoStep(session, 0));
    Photo().LogRecord(Flip());
    ASSERT_TRUE(UndoStep(session, 0));
    ASSERT_TRUE(OnlyLayer());
    EXPECT_EQ(OnlyLayer()->Tag, 0);
}

// Record 0 created the layer, record 1 (the deletion) refers to it, and record 2 (a flip) has
// none.
TEST_F(HistoryTest, ShiftRecordLayerLeavesRecordsWithoutALiveLayerAlone)
{
    Photo().LogRecord(Stamp({3, 0, 4, 1}));
    Photo().LogRecord(Delete(0));
    Photo().LogRecord(Flip());
    ReloadPhoto(session, 0);
    TUndoRedoList &log = *Photo().UndoRedoList;

    ASSERT_TRUE(view.Layer(0).Hidden());
    // Showing through the deletion record unhides layer 0, and repeating it changes nothing.
    ShiftRecordLayer(smShow, 1, log, view);
    EXPECT_FALSE(view.Layer(0).Hidden());
    ShiftRecordLayer(smShow, 1, log, view);
    EXPECT_FALSE(view.Layer(0).Hidden());
    ShiftRecordLayer(smToggle, 0, log, view);
    EXPECT_TRUE(view.Layer(0).Hidden());
    // A record without a layer (2) and a position past the log's end (7) both leave the layer as
    // it was.
    ShiftRecordLayer(smToggle, 2, log, view);
    ShiftRecordLayer(smToggle, 7, log, view);
    EXPECT_TRUE(view.Layer(0).Hidden());
    EXPECT_EQ(view.Layer(0).Location().left(), 3);

    // With no layers left, shifting must still not throw.
    view.ClearLayers();
    EXPECT_NO_THROW(ShiftRecordLayer(smToggle, 0, log, view));
}

// A failed step puts back the raster, the layers' places and states, and the log.
TEST(StepBackup, RestoresCanvasLayersAndLog)
{
    // Take snapshots the raster, each layer's place and states, and every record's text. Restore
    // puts them back and removes layers added after Take.
    TImgView32 view;
    view.Bitmap().SetSize(4, 3);
    view.Bitmap().Clear(Color32(1, 2, 3));
    TImageLayer &kept = view.AddLayer(lkBitmap, lrSticker);
    kept.SetLocation(QRectF(1, 1, 2, 2));
    TUndoRedoList log;
    log.AddItem(Resize(2, 2));
    log.AddItem(FailingFilter());

    TStepBackup backup;
    backup.Take(view, log);
    view.Bitmap().SetSize(9, 9);
    view.Bitmap().Clear(Color32(9, 9, 9));
    kept.SetLocation(QRectF(5, 5, 1, 1));
    kept.SetHidden(true);
    kept.SetVisible(false);
    view.AddLayer(lkBitmap, lrSticker);
    log.GetItem(1).Apply_Str = Resize(3, 3);
    backup.Restore(view, log);

    EXPECT_EQ(view.Bitmap().Width(), 4);
    EXPECT_EQ(view.Bitmap().Pixel(3, 2), Color32(1, 2, 3));
    ASSERT_EQ(view.LayerCount(), 1);
    EXPECT_EQ(view.Layer(0).Location(), QRectF(1, 1, 2, 2));
    EXPECT_TRUE(view.Layer(0).Shows());
    EXPECT_EQ(log.GetItem(1).Apply_Str, FailingFilter());
}

} // namespace

namespace {

// Each row gives records, position, selected photo, GIF mode, join mode, then the expected Undo,
// Redo, Original and Save. E.g. {3, 1, 0, ...}: undo is possible since 1 ≥ 0, redo since 1 < 2,
// and original since the log is non-empty.
TEST(HistoryButtons, FollowThePhotosPosition)
{
    TUndoRedoImgList photos;
    TUndoRedoImgListItem &photo = photos.AddItem(-1, QStringLiteral("a.png"), nullptr);
    struct TCase {
        int Records, Position, Selected;
        bool Gif, Join;
        bool Undo, Redo, Original;
        std::optional<bool> Save;
    };
    // No selection or GIF mode gives Save false. Join mode gives no Save value at all (nullopt),
    // and the test compares that directly.
    const TCase cases[] = {
        {0, -1, 0, false, false, false, false, false, true},
        {3, -1, 0, false, false, false, true, true, true},
        {3, 1, 0, false, false, true, true, true, true},
        {3, 2, 0, false, false, true, false, true, true},
        {1, 0, 0, false, false, true, false, true, true},
        {3, 1, -1, false, false, false, false, false, false},
        {3, 1, 0, true, false, false, false, false, false},
        {3, 1, 0, false, true, false, false, false, std::nullopt},
    };
    for (const TCase &c : cases) {
        photo.UndoRedoList->Clear();
        for (int i = 0; i < c.Records; ++i)
            photo.UndoRedoList->AddItem(Flip());
        photo.Index = c.Position;
        const THistoryButtons b = HistoryButtonStates(photos, c.Selected, c.Gif, c.Join);
        EXPECT_EQ(b.Undo, c.Undo) << c.Records << " " << c.Position;
        EXPECT_EQ(b.Redo, c.Redo) << c.Records << " " << c.Position;
        EXPECT_EQ(b.Original, c.Original) << c.Records << " " << c.Position;
        EXPECT_EQ(b.Save, c.Save) << c.Records << " " << c.Position;
    }
}

} // namespace

namespace {

// RewriteRecord replaces one record's text in place, unlike LogRecord, which would drop the
// records after the position.
TEST(UndoRedoLists, RewritingKeepsPositionAndCount)
{
    TUndoRedoImgList photos;
    TUndoRedoImgListItem &photo = photos.AddItem(-1, QStringLiteral("C:/Photos/A.JPG"), nullptr);
    EXPECT_EQ(photo.LogRecord(Flip()), 0);
    EXPECT_EQ(photo.LogRecord(Stamp({0, 0, 1, 1})), 1);
    photo.Index = 0;
    photo.RewriteRecord(1, Stamp({4, 4, 5, 5}));
    EXPECT_EQ(photo.Index, 0);
    EXPECT_EQ(photo.UndoRedoList->Count(), 2);
    EXPECT_EQ(photo.UndoRedoList->GetItem(1).Apply_Str, Stamp({4, 4, 5, 5}));
    EXPECT_THROW(photo.RewriteRecord(2, Flip()), std::out_of_range);

    photo.UndoRedoList->InsertItem(0, Resize(1, 1));
    EXPECT_EQ(photo.UndoRedoList->GetItem(0).Apply_Str, Resize(1, 1));
    photo.UndoRedoList->DelItem(0);
    EXPECT_THROW(photo.UndoRedoList->DelItem(2), std::out_of_range);
    // Path lookup ignores case: the stored upper-case path matches its lower-case spelling.
    EXPECT_EQ(photos.IndexOfPath(QStringLiteral("c:/photos/a.jpg")), 0);
    EXPECT_EQ(photos.IndexOfPath(QStringLiteral("c:/photos/b.jpg")), -1);
    // An insert position past the list's end throws and adds nothing, so the count stays 1.
    EXPECT_THROW(photos.AddItem(3, QStringLiteral("b.png"), nullptr), std::out_of_range);
    EXPECT_EQ(photos.Count(), 1);
}

// AddItem takes (name, index, value3, value2, value1), while InsertItem takes (position, name,
// value3, value2, value1, index). In this test Blur gets index 3 and value1 10, and Noise gets
// index 1.
TEST(FilterLists, KeepTheirArgumentOrder)
{
    TFilterList filters;
    filters.AddItem(QStringLiteral("Blur"), 3, 30, 20, 10);
    filters.InsertItem(0, QStringLiteral("Noise"), 3, 2, 1, 1);
    ASSERT_EQ(filters.Count(), 2);
    const TFilterItem &blur = filters.GetFilterItem(1);
    EXPECT_EQ(blur.FilterIndex, 3);
    EXPECT_EQ(blur.FilterValue1, 10);
    EXPECT_EQ(blur.FilterValue3, 30);
    EXPECT_EQ(filters.GetFilterItem(0).FilterIndex, 1);
    EXPECT_EQ(filters.GetFilterItem(0).FilterValue1, 1);
    filters.DeleteItem(0);
    EXPECT_EQ(filters.GetFilterItem(0).FilterName, QStringLiteral("Blur"));
    EXPECT_THROW(filters.GetFilterItem(1), std::out_of_range);
}

} // namespace
