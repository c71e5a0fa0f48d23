// Text boxes and balloons in the core: where a new one lands, the records
// and their round trip, the balloon orientations, replay (a full one keeps
// every setting, one for every photo centres the box where it first shows)
// and a balloon picture that is missing.

#include "overlays/CaptionPaint.h"
#include "overlays/Captions.h"
#include "OverlayReplayFixture.h"

#include <gtest/gtest.h>

#include "support/OffscreenGui.h"
#include "support/PixelPattern.h"

namespace {

// A 6 × 4 balloon picture whose every pixel tells where it came from.
TBitmap32 Marked(int width, int height)
{
    // Red grows by 10 per column and green by 10 per row, so only pixel (0, 0) is (0, 0, 77), and
    // the tests follow that pixel.
    return PixelPattern(width, height, [](int x, int y) { return Color32(x * 10, y * 10, 77); });
}

// The caption lines hold the characters a record uses around its fields ('#', '*', '|',
// parentheses, commas, '%'), plus an empty line; the font name holds ')', '|' and ','. This checks
// that any text survives the record's round trip.
TBalloonItem Item(TCaptionKind kind)
{
    TBalloonItem item;
    item.CreateType = kind;
    item.Caption = {QStringLiteral("첫 줄 * star"), QStringLiteral("#1310* (a|b), 50%"), QString(),
                    QStringLiteral("x#1310")};
    item.Font = {QStringLiteral("Nanum)Gothic|,"), 33, Color32(1, 2, 3), true, false, true};
    return item;
}

class CaptionsTest : public TOverlayReplayFixture {
protected:
    void SetUp() override
    {
        TOverlayReplayFixture::SetUp();
        // Registers the picture for shape index 5, since file numbers are the index plus one
        // (index 7 reads BALLOON8 below).
        AddArtwork(QStringLiteral("Image/Balloon/BALLOON6.png"), Marked(6, 4));
    }
};

} // namespace

TEST(CaptionRecords, EverySettingAndAnyTextSurviveTheRecord)
{
    TBalloonItem box = Item(ckTextBox);
    box.Font_Position = dfpCenter;
    box.FontOutLine = true;
    box.FontOutLine_Color = Color32(9, 8, 7);
    box.FontOutLIne_Width = 36;
    box.Shadow = true;
    box.shadow_Color = Color32(4, 5, 6);
    box.Shadow_Alpha = 99;
    box.LeftMargin = 20;
    box.TopMargin = 3;
    // The rectangle is rounded inward: left ceil(10.2) = 11, top ceil(20.7) = 21, right
    // floor(160.2) = 160, bottom floor(170.7) = 170.
    const QString boxText = TextBoxRecord(box, QRectF(10.2, 20.7, 150, 150)).ToString();
    const TOpRecord boxBack = TOpRecord::Parse(boxText);
    EXPECT_EQ(boxBack.Rect("ARect"), (TRecordRect{11, 21, 160, 170}));
    const TBalloonItem boxRead = TextBoxItem(boxBack);
    EXPECT_EQ(boxRead.Caption, box.Caption);
    EXPECT_EQ(boxRead.Font, box.Font);
    EXPECT_EQ(boxRead.Font_Position, dfpCenter);
    EXPECT_EQ(boxRead.FontOutLine_Color, box.FontOutLine_Color);
    EXPECT_EQ(boxRead.FontOutLIne_Width, 36);
    EXPECT_TRUE(boxRead.FontOutLine && boxRead.Shadow);
    EXPECT_EQ(boxRead.shadow_Color, box.shadow_Color);
    EXPECT_EQ(std::make_tuple(boxRead.Shadow_Alpha, boxRead.LeftMargin, boxRead.TopMargin), std::make_tuple(99, 20, 3));
    // Switches of text boxes are written 0 for on.
    EXPECT_TRUE(boxText.contains(QStringLiteral("|(0)|(1)|(0)|(1)|(1)|(0)|(9,8,7)|")));

    TBalloonItem balloon = Item(ckBalloon);
    balloon.BmpFileIndex = 5;
    balloon.BmpFIleOption = 6;
    balloon.FontAlpha = 128;
    const QString balloonText = BalloonRecord(balloon, QRectF(0, 0, 150, 150)).ToString();
    const TBalloonItem balloonRead = BalloonItem(TOpRecord::Parse(balloonText));
    EXPECT_EQ(balloonRead.Caption, balloon.Caption);
    EXPECT_EQ(balloonRead.Font, balloon.Font);
    EXPECT_EQ(std::make_tuple(balloonRead.BmpFileIndex, balloonRead.BmpFIleOption, balloonRead.FontAlpha),
              std::make_tuple(5, 6, 128));
    // ... and those of balloons 1 for on.
    EXPECT_TRUE(balloonText.contains(QStringLiteral("|(33)|(1)|(0)|(1)|")));
}

// The lone (0, 0, 77) pixel shows where each transform sends the source corner. Orientations 0–3
// keep 6 × 4; 4–7 swap to 4 × 6. For example, 6 moves (0, 0) to (3, 0), a quarter turn clockwise.
TEST(BalloonPictures, OrientationsTurnAndMirrorInTheirOrder)
{
    // Where source pixel (0, 0) of a 6 × 4 picture lands, and the size.
    const struct {
        int Orientation;
        QSize Size;
        QPoint Corner;
    } cases[] = {
        {0, {6, 4}, {0, 0}}, {1, {6, 4}, {5, 0}}, {2, {6, 4}, {5, 3}}, {3, {6, 4}, {0, 3}},
        {4, {4, 6}, {0, 5}}, {5, {4, 6}, {0, 0}}, {6, {4, 6}, {3, 0}}, {7, {4, 6}, {3, 5}},
    };
    for (const auto &c : cases) {
        TBitmap32 picture = Marked(6, 4);
        OrientBalloon(picture, c.Orientation);
        ASSERT_EQ(QSize(picture.Width(), picture.Height()), c.Size) << c.Orientation;
        EXPECT_EQ(picture.Pixel(c.Corner.x(), c.Corner.y()), Color32(0, 0, 77)) << c.Orientation;
    }
}

TEST_F(CaptionsTest, ANewBoxIs150SquareAtMostThePhotoCentredOnTheViewOrAtTheClick)
{
    Open({{800, 600}, {100, 80}});
    Show(0, {800, 600});
    // The view's middle, (400, 300), less half of 150 gives (325, 225). A click point becomes the
    // top-left corner unchanged, even where the box then passes the photo's right edge at 800.
    EXPECT_EQ(NewCaptionPlace(view), QRectF(325, 225, 150, 150));
    EXPECT_EQ(NewCaptionPlace(view, QPoint(700, 10)), QRectF(700, 10, 150, 150));
    // Scrolled to the top-left corner: moved right and down to 0.
    view.SetDisplay({QPointF(350, 250), 1.0});
    EXPECT_EQ(NewCaptionPlace(view), QRectF(0, 0, 150, 150));
    Show(1, {800, 600}, {350, 260});
    // On the 100 × 80 photo the box shrinks to the whole photo and sits at 0, 0.
    EXPECT_EQ(NewCaptionPlace(view), QRectF(0, 0, 100, 80));
}

TEST_F(CaptionsTest, AFullReplayMakesTheCaptionsAgainWithEverySetting)
{
    Open({{800, 600}});
    Show(0, {800, 600});
    TBalloonItem box = Item(ckTextBox);
    box.Font_Position = dfpCenter;
    const TCommitResult first = Commit(0, TextBoxRecord(box, QRectF(10, 20, 150, 150)));
    TBalloonItem balloon = Item(ckBalloon);
    balloon.BmpFileIndex = 5;
    balloon.BmpFIleOption = 6;
    balloon.FontAlpha = 128;
    balloon.FileName = BalloonFile(5);
    const TCommitResult second = Commit(0, BalloonRecord(balloon, QRectF(300, 200, 150, 150)));
    ASSERT_TRUE(first.Layer && second.Layer);
    // Captions are numbered in commit order: the box is item 0 and the balloon item 1.
    EXPECT_EQ(CaptionItem(*first.Layer)->Index, 0);
    EXPECT_EQ(FindBalloonItem(view, 1), second.Layer);

    // The identity is saved because a full replay makes new layers with new identities, and the
    // log's record is rewritten to name the new one.
    const std::int32_t firstIdentity = first.Layer->Identity();
    ReloadPhoto(session, 0);
    ASSERT_EQ(view.LayerCount(), 2);
    TImageLayer *boxLayer = FindBalloonItem(view, 0);
    TImageLayer *balloonLayer = FindBalloonItem(view, 1);
    ASSERT_TRUE(boxLayer && balloonLayer);
    EXPECT_NE(boxLayer->Identity(), firstIdentity);
    EXPECT_EQ(Logged(0, 0).Identity(), boxLayer->Identity());
    EXPECT_EQ(boxLayer->Role(), lrTextBox);
    EXPECT_EQ(boxLayer->Location(), QRectF(10, 20, 150, 150));
    EXPECT_EQ(CaptionItem(*boxLayer)->Font_Position, dfpCenter);
    EXPECT_EQ(CaptionItem(*boxLayer)->Caption, box.Caption);

    const TBalloonItem &read = *CaptionItem(*balloonLayer);
    EXPECT_EQ(balloonLayer->Role(), lrBalloon);
    EXPECT_EQ(std::make_tuple(read.BmpFileIndex, read.BmpFIleOption, read.FontAlpha, read.Caption),
              std::make_tuple(5, 6, 128, balloon.Caption));
    // Its picture turned clockwise (4 × 6), blended, stretched over the
    // rectangle when drawn.
    const TBitmap32 *picture = balloonLayer->Bitmap();
    ASSERT_TRUE(picture);
    EXPECT_EQ(QSize(picture->Width(), picture->Height()), QSize(4, 6));
    EXPECT_EQ(picture->DrawMode(), dmBlend);
    // Orientation 6 moves the source corner to (3, 0) of the 4 × 6 picture.
    EXPECT_EQ(picture->Pixel(3, 0), Color32(0, 0, 77));
    EXPECT_EQ(balloonLayer->Location(), QRectF(300, 200, 150, 150));
}

TEST_F(CaptionsTest, ABoxForEveryPhotoIsCentredWhereEachFirstShowsIt)
{
    Open({{800, 600}, {300, 200}});
    Show(0, {800, 600});
    TOpRecord record = TextBoxRecord(Item(ckTextBox), NewCaptionPlace(view));
    // With csAllPhotos every photo's log gets the record. The shown photo's copy is placed at once
    // (AAllApply 0); the other copy waits with AAllApply 1.
    const TCommitResult added = Commit(0, record, csAllPhotos);
    EXPECT_EQ(Logged(0, 0).Int("AAllApply"), 0);
    EXPECT_EQ(Logged(1, 0).Int("AAllApply"), 1);
    EXPECT_EQ(Logged(1, 0).Identity(), added.Layer->Identity());

    // The view's middle (50, 50) is (150, 100) of the small photo.
    view.SetViewportSize({100, 100});
    view.SetDisplay({QPointF(-100, -50), 1.0});
    SwitchToPhoto(session, 1);
    const TOpRecord placed = Logged(1, 0);
    // The small photo's view centre, (150, 100), less 75 gives the corner (75, 25); the 150 × 150
    // box ends at (225, 175) inside 300 × 200.
    EXPECT_EQ(placed.Rect("ARect"), (TRecordRect{75, 25, 225, 175}));
    EXPECT_EQ(placed.Int("AAllApply"), 0);
    ASSERT_EQ(view.LayerCount(), 1);
    EXPECT_EQ(view.Layer(0).Identity(), placed.Identity());
}

TEST_F(CaptionsTest, ACaptionsRecordFollowsItsChangesAndItsPlace)
{
    Open({{800, 600}});
    Show(0, {800, 600});
    const TCommitResult added = Commit(0, TextBoxRecord(Item(ckTextBox), QRectF(10, 20, 150, 150)));
    TImageLayer &box = *added.Layer;
    CaptionItem(box)->Caption = {QStringLiteral("새 글")};
    CaptionItem(box)->Font.Size = 48;
    box.SetLocation(QRectF(QPointF(30.4, 40.6), QPointF(100.2, 90.9)));
    TUndoRedoList &log = *photos.GetItem(0).UndoRedoList;
    // LogCaption rewrites the record whose identity matches the layer from its current item and
    // location. Inward rounding turns (30.4, 40.6)–(100.2, 90.9) into 31, 41, 100, 90.
    LogCaption(box, log);
    const TOpRecord rewritten = Logged(0, 0);
    EXPECT_EQ(rewritten.Lines("AMemo"), QStringList{QStringLiteral("새 글")});
    EXPECT_EQ(rewritten.Int("AFontSize"), 48);
    EXPECT_EQ(rewritten.Rect("ARect"), (TRecordRect{31, 41, 100, 90}));
    EXPECT_EQ(rewritten.Identity(), box.Identity());
    EXPECT_EQ(rewritten.Int("AListTag"), 0);

    // A record naming another layer is not this caption's.
    log.GetItem(0).Apply_Str = TOpRecord(rewritten).Set("ATag", box.Identity() + 1).ToString();
    const QString before = log.GetItem(0).Apply_Str;
    LogCaption(box, log);
    EXPECT_EQ(log.GetItem(0).Apply_Str, before);
}

TEST_F(CaptionsTest, AMissingBalloonPictureIsToldOnReplayAndRefusedOnCommit)
{
    Open({{800, 600}});
    Show(0, {800, 600});
    TBalloonItem balloon = Item(ckBalloon);
    balloon.BmpFileIndex = 7;
    // BALLOON8.png was never registered, so Commit throws EImageDecode and neither a record nor a
    // layer is left behind.
    EXPECT_THROW(Commit(0, BalloonRecord(balloon, QRectF(0, 0, 150, 150))), EImageDecode);
    EXPECT_EQ(photos.GetItem(0).UndoRedoList->Count(), 0);
    EXPECT_EQ(view.LayerCount(), 0);

    // An unreadable picture is refused the same way.
    QFile broken(dir.filePath(QStringLiteral("Image/Balloon/BALLOON8.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    balloon.BmpFileIndex = 7;
    // LogRecord writes the records straight into the log without Commit, so only the replay meets
    // the unreadable BALLOON8 and the absent BALLOON51. Each is skipped with one notice, in log
    // order.
    photos.GetItem(0).LogRecord(BalloonRecord(balloon, QRectF(0, 0, 150, 150)).ToString());
    balloon.BmpFileIndex = 50;
    photos.GetItem(0).LogRecord(BalloonRecord(balloon, QRectF(0, 0, 150, 150)).ToString());
    ReloadPhoto(session, 0);
    EXPECT_EQ(view.LayerCount(), 0);
    EXPECT_EQ(notices, (QStringList{QStringLiteral("파일이 없습니다. Image/Balloon/BALLOON8.png"),
                                    QStringLiteral("파일이 없습니다. Image/Balloon/BALLOON51.png")}));
}

TEST_F(CaptionsTest, TheRenderedPictureHasTheCaptionAtImageResolution)
{
    Open({{300, 200}});
    Show(0, {300, 200});
    TBalloonItem box = Item(ckTextBox);
    box.Caption = {QStringLiteral("Hello 안녕")};
    box.Font.Name = QStringLiteral("NanumGothic");
    box.FontOutLine = true;
    box.FontOutLIne_Width = 1;
    Commit(0, TextBoxRecord(box, QRectF(20, 30, 150, 60)));
    // Even at scale 3 the render is 300 × 200 image pixels, matching the caption painted directly
    // at scale 1 on the grey that an empty view shows; alpha is forced to full before each pixel
    // comparison.
    view.SetScale(3.0);
    TBitmap32 picture;
    view.RenderViewToBitmap(picture);
    QImage expected(300, 200, QImage::Format_RGB32);
    expected.fill(qRgb(128, 128, 128));
    PaintCaptionInto(expected, QRect(20, 30, 150, 60), expected.rect(), 1.0, box);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(picture.Pixel(x, y) | 0xFF000000u, expected.pixel(x, y)) << x << "," << y;
}
