// Stickers in the core: where a new sticker lands, its record and how the
// record follows a move, stickers for every photo on their first replay
// there, and a sticker whose picture is missing.

#include "OverlayReplayFixture.h"

#include <gtest/gtest.h>

namespace {

class StickersTest : public TOverlayReplayFixture {
protected:
    void SetUp() override
    {
        TOverlayReplayFixture::SetUp();
        // A 100 × 80 sticker picture, opaque red.
        TBitmap32 red(100, 80);
        red.Clear(Color32(255, 0, 0));
        AddArtwork(QStringLiteral("iMAGE/Stamp/RED.png"), red);
    }

    TCommitResult Add(int photo, TCommitScope scope)
    {
        return Commit(photo, StickerRecord(QStringLiteral("RED")), scope);
    }
};

TEST_F(StickersTest, ANewStickerIsCentredOnTheVisiblePartOfTheViewAndSqueezedIntoThePhoto)
{
    const struct {
        QSize Viewport;
        QPointF Origin;
        TRecordRect Expected;
    } cases[] = {
        // The view shows the photo's centre (400, 300).
        {{800, 600}, {0, 0}, {350, 260, 449, 339}},
        {{200, 100}, {-300, -250}, {350, 260, 449, 339}},
        // Scrolled to the top-right corner: centre (790, 5), pulled in.
        {{200, 100}, {-690, 45}, {740, 0, 800, 44}},
    };
    Open({{800, 600}});
    for (const auto &c : cases) {
        Show(0, c.Viewport, c.Origin);
        const TCommitResult added = Add(0, csCurrentPhoto);
        const TOpRecord logged = Logged(0, added.Position);
        EXPECT_EQ(logged.Rect("ARect"), c.Expected);
        EXPECT_EQ(logged.Int("AAllApply"), 0);
        EXPECT_EQ(logged.Identity(), added.Layer->Identity());
        EXPECT_EQ(added.Layer->Location(),
                  QRectF(QPointF(c.Expected.Left, c.Expected.Top), QPointF(c.Expected.Right, c.Expected.Bottom)));
    }
}

TEST_F(StickersTest, TheVisibleCentreRoundsHalvesToEven)
{
    // The middle pixel 200 at scale 2: image x = (200 - origin) / 2.
    view.SetViewportSize({401, 300});
    for (const auto &[origin, x] : std::vector<std::pair<double, int>>{{-1, 100}, {-3, 102}, {0, 100}, {1, 100}}) {
        view.SetDisplay({QPointF(origin, 0), 2.0});
        EXPECT_EQ(VisibleCentre(view).x(), x) << origin;
    }
}

TEST_F(StickersTest, AllPhotosGetTheStickerWhereEachFirstShowsIt)
{
    // Three photos, the second current; positions 2 (two more undone), 0 and -1.
    Open({{800, 600}, {800, 600}, {300, 200}});
    for (int i = 0; i < 5; ++i)
        photos.GetItem(0).LogRecord(TOpRecord(rkRotate).Set("ARotate_Index", 0).ToString());
    photos.GetItem(0).Index = 2;
    photos.GetItem(1).LogRecord(TOpRecord(rkRotate).Set("ARotate_Index", 0).ToString());
    engine.Appliers.Register(rkRotate, -1, [](const TOpRecord &, TReplayContext &) { return nullptr; });
    Show(1, {800, 600});
    const TCommitResult added = Add(1, csAllPhotos);
    photos.AddItem(-1, QStringLiteral("3"), nullptr);
    sizes.push_back({50, 50});

    const int positions[] = {3, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const TUndoRedoImgListItem &photo = photos.GetItem(i);
        EXPECT_EQ(photo.Index, positions[i]);
        ASSERT_EQ(photo.UndoRedoList->Count(), positions[i] + 1);
        const TOpRecord copy = Logged(i, positions[i]);
        EXPECT_EQ(copy.Identity(), added.Layer->Identity());
        EXPECT_EQ(copy.Int("AListTag"), positions[i]);
        EXPECT_EQ(copy.Rect("ARect"), (TRecordRect{350, 260, 449, 339}));
        // This photo shows it already; the others place it when they first do.
        EXPECT_EQ(copy.Int("AAllApply"), i == 1 ? 0 : 1);
    }
    EXPECT_EQ(photos.GetItem(3).UndoRedoList->Count(), 0);

    // A plain switch shows it, centred on the view of the small photo:
    // the middle (50, 50) of the view is (150, 100) of the photo.
    view.SetViewportSize({100, 100});
    view.SetDisplay({QPointF(-100, -50), 1.0});
    SwitchToPhoto(session, 2);
    const TOpRecord placed = Logged(2, 0);
    EXPECT_EQ(placed.Rect("ARect"), (TRecordRect{100, 60, 199, 139}));
    EXPECT_EQ(placed.Int("AAllApply"), 0);
    ASSERT_EQ(view.LayerCount(), 1);
    EXPECT_EQ(view.Layer(0).Identity(), placed.Identity());
    // Later replays keep that place whatever the view shows.
    view.SetDisplay({QPointF(0, 0), 1.0});
    ReloadPhoto(session, 2);
    EXPECT_EQ(view.Layer(0).Location(), QRectF(QPointF(100, 60), QPointF(199, 139)));

    // Undo on one photo takes only its own copy back.
    SwitchToPhoto(session, 1);
    ASSERT_TRUE(UndoStep(session, 1));
    EXPECT_TRUE(view.Layer(0).Hidden());
    EXPECT_EQ(photos.GetItem(0).Index, 3);
    EXPECT_EQ(photos.GetItem(2).Index, 0);
}

TEST_F(StickersTest, MovingAStickerRewritesItsRecordAtItsPlace)
{
    Open({{800, 600}});
    Show(0, {800, 600});
    Add(0, csCurrentPhoto);
    TUndoRedoList &log = *photos.GetItem(0).UndoRedoList;
    TOpRecord allFiles = Logged(0, 0);
    log.GetItem(0).Apply_Str = allFiles.Set("AAllApply", 1).ToString();
    TImageLayer &sticker = view.Layer(0);
    sticker.SetLocation(QRectF(QPointF(20.5, 10.2), QPointF(60.7, 50.9)));
    StickerResizing(sticker, log);
    const TOpRecord moved = Logged(0, 0);
    EXPECT_EQ(moved.Rect("ARect"), (TRecordRect{21, 11, 60, 50}));
    EXPECT_EQ(moved.Int("AAllApply"), 0);
    EXPECT_EQ(moved.Identity(), sticker.Identity());
    EXPECT_EQ(moved.Text("AFIleName"), QStringLiteral("RED"));

    // A record that names another layer is not this sticker's.
    TOpRecord other = moved;
    log.GetItem(0).Apply_Str = other.Set("ATag", sticker.Identity() + 1).ToString();
    const QString before = log.GetItem(0).Apply_Str;
    StickerResizing(sticker, log);
    EXPECT_EQ(log.GetItem(0).Apply_Str, before);
}

TEST_F(StickersTest, AMissingPictureIsToldOnReplayAndRefusedOnCommit)
{
    Open({{800, 600}});
    Show(0, {800, 600});
    TCommitTarget target{photos, 0, view, engine.Appliers};
    EXPECT_THROW(CommitEdit(target, StickerRecord(QStringLiteral("GONE")), csCurrentPhoto, caRunApplier),
                 EImageDecode);
    EXPECT_EQ(photos.GetItem(0).UndoRedoList->Count(), 0);
    EXPECT_TRUE(notices.isEmpty());

    photos.GetItem(0).LogRecord(TOpRecord(rkStamp).Set("AFIleName", "GONE").ToString());
    ReloadPhoto(session, 0);
    EXPECT_EQ(view.LayerCount(), 0);
    EXPECT_EQ(notices, QStringList{QStringLiteral("파일이 없습니다. iMAGE/Stamp/GONE.Png")});
}

TEST(StickerThumbnails, TheLongerSideFillsTheSquareAndTheShorterRoundsHalvesToEven)
{
    const struct {
        QSize Picture, Thumbnail;
    } cases[] = {{{246, 150}, {24, 15}}, {{150, 260}, {14, 24}}, {{200, 200}, {24, 24}},
                 {{48, 5}, {24, 2}},     {{48, 7}, {24, 4}},      {{9, 48}, {4, 24}}};
    for (const auto &c : cases)
        EXPECT_EQ(StickerThumbSize(c.Picture, 24), c.Thumbnail) << c.Picture.width() << "x" << c.Picture.height();

    QImage wide(48, 5, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    const QImage thumbnail = StickerThumbnail(wide, 24);
    ASSERT_EQ(thumbnail.size(), QSize(24, 24));
    for (int y = 0; y < 24; ++y)
        EXPECT_EQ(qAlpha(thumbnail.pixel(12, y)), y == 11 || y == 12 ? 255 : 0) << y;
}

} // namespace
