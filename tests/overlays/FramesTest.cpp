// Frames in the core: border sets against a plain per-pixel reading of the
// rule, descriptions that cannot be built, overlay pictures against a plain
// stretch-then-lay reference, the frame list and its thumbnails, and the
// "액자" record replaying what was previewed.

#include "documents/ImageCodecs.h"
#include "geometry/Resize.h"
#include "overlays/Frames.h"
#include "support/PixelPattern.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Frame pixels tell where they come from: red x, green y, blue 7.
TBitmap32 CoordinateFrame(int width, int height)
{
    return PixelPattern(width, height, [](int x, int y) { return Color32(x, y, 7); });
}

// Photo pixels carry blue 200.
TBitmap32 Photo(int width, int height)
{
    // The % 256 keeps each channel within a byte for photos wider or taller than 256. Blue 200
    // never appears in CoordinateFrame, whose blue is 7, so a photo pixel cannot pass for a frame
    // pixel.
    return PixelPattern(width, height, [](int x, int y) { return Color32(x % 256, y % 256, 200); });
}

// Corner pieces for a 100 × 80 frame: 10 × 12 at the top two corners and 10 × 10 at the bottom
// two. Tiled edge periods are 80 across and 58 down. The photo sits 10 and 12 in from the
// top-left, and 10 in from the right and bottom past EndPoint.
TFrameBorders Borders(bool repeat)
{
    TFrameBorders b;
    b.TopLeft = {10, 12};
    b.TopRight = {90, 12};
    b.BottomLeft = {10, 70};
    b.BottomRight = {90, 70};
    b.StartPoint = {10, 12};
    b.EndPoint = {90, 70};
    b.Repeat = repeat;
    return b;
}

// The rule read literally: every piece in the order it is drawn, each
// output pixel from the last piece that covers it, the source pixel under
// its centre; black where none does.
struct TPiece {
    // Dst is where the piece lands in the output, and Src is the rectangle of From that it is
    // stretched from. From points at the frame or at the photo, possibly fitted, and must outlive
    // the piece list.
    QRect Dst, Src;
    const TBitmap32 *From;
};

// Takes corner coordinates, so x2 and y2 are exclusive. An x2 below x1 gives a negative width, and
// the draw loop treats such a piece as covering nothing.
QRect Span(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1, y2 - y1); }

int Under(int d, int d0, int dLength, int s0, int sLength)
{
    // Nearest-neighbour mapping through pixel centres: the offset d - d0 is moved to its centre,
    // scaled by sLength / dLength and floored. Example: the top strip of a 400-wide photo spans
    // 400 output pixels from x 10 and reads a 2-pixel source at 10, so x 300 gives 10 + (581 × 2)
    // / 800 = 10 + 1 = 11. The 64-bit products keep large spans from overflowing.
    return s0 + int((2LL * (d - d0) + 1) * sLength / (2LL * dLength));
}

TBitmap32 ReferenceBorders(const TBitmap32 &photo, const TBitmap32 &frame, const TFrameBorders &b, QSize view, bool fit)
{
    const int fw = frame.Width(), fh = frame.Height();
    const QPoint tl = b.TopLeft, tr = b.TopRight, bl = b.BottomLeft, br = b.BottomRight;
    TBitmap32 fitted;
    const TBitmap32 *inner = &photo;
    // Unfitted output adds the frame's margins around the photo. For a 400 × 300 photo that is 400
    // + 10 + 100 − 90 = 420 wide and 300 + 12 + 80 − 70 = 322 high.
    int ow = photo.Width() + b.StartPoint.x() + fw - b.EndPoint.x();
    int oh = photo.Height() + b.StartPoint.y() + fh - b.EndPoint.y();
    // With fit, the output takes the view's size instead. The photo is first nearest-sampled to
    // the whole view, and that fitted picture is then sampled again into the smaller inner
    // rectangle below.
    if (fit) {
        ow = view.width();
        oh = view.height();
        fitted.SetSize(ow, oh);
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x)
                *fitted.PixelPtr(x, y) =
                    photo.Pixel(Under(x, 0, ow, 0, photo.Width()), Under(y, 0, oh, 0, photo.Height()));
        inner = &fitted;
    }
    std::vector<TPiece> pieces;
    if (b.Repeat) {
        // Periods of the tiled edges: top and bottom repeat across the width between their
        // corners, and left and right repeat down the height between theirs. With Borders these
        // are 80 and 58.
        const int top = tr.x() - tl.x(), left = bl.y() - tl.y(), bottom = br.x() - bl.x(), right = br.y() - tr.y();
        // k runs up to ow / period, so the last tile reaches past the output's end. Tiles are laid
        // at 1:1 from the corner's inner edge, and any part beyond ow or oh is never visited by
        // the pixel loop.
        for (int k = 0; k <= ow / top; ++k)
            pieces.push_back({Span(tl.x() + k * top, 0, tl.x() + (k + 1) * top, tl.y()), Span(tl.x(), 0, tr.x(), tl.y()), &frame});
        for (int k = 0; k <= oh / left; ++k)
            pieces.push_back({Span(0, tl.y() + k * left, tl.x(), tl.y() + (k + 1) * left), Span(0, tl.y(), tl.x(), bl.y()), &frame});
        for (int k = 0; k <= ow / bottom; ++k)
            pieces.push_back({Span(bl.x() + k * bottom, oh - fh + bl.y(), bl.x() + (k + 1) * bottom, oh),
                              Span(bl.x(), bl.y(), br.x(), fh), &frame});
        for (int k = 0; k <= oh / right; ++k)
            pieces.push_back({Span(ow - fw + tr.x(), tr.y() + k * right, ow, tr.y() + (k + 1) * right),
                              Span(tr.x(), tr.y(), fw, br.y()), &frame});
    } else {
        // Stretched edges read only a 2-pixel strip starting at the corner's inner edge and spread
        // it over the whole span between the corners, so that strip must lie inside the frame.
        pieces.push_back({Span(tl.x(), 0, ow - fw + tr.x(), tl.y()), Span(tl.x(), 0, tl.x() + 2, tl.y()), &frame});
        pieces.push_back({Span(bl.x(), oh - fh + bl.y(), ow - fw + br.x(), oh), Span(bl.x(), bl.y(), bl.x() + 2, fh), &frame});
        pieces.push_back({Span(0, tl.y(), tl.x(), oh - fh + bl.y()), Span(0, tl.y(), tl.x(), tl.y() + 2), &frame});
        pieces.push_back({Span(ow - fw + tr.x(), tr.y(), ow, oh - fh + br.y()), Span(tr.x(), tr.y(), fw, tr.y() + 2), &frame});
    }
    // Corners are pushed after the edges and the photo last. Since the last covering piece wins, a
    // corner covers any edge overlap and the photo covers everything it overlaps, as happens when
    // a small view makes the pieces meet.
    pieces.push_back({Span(0, 0, tl.x(), tl.y()), Span(0, 0, tl.x(), tl.y()), &frame});
    pieces.push_back({Span(ow - fw + tr.x(), 0, ow, tr.y()), Span(tr.x(), 0, fw, tr.y()), &frame});
    pieces.push_back({Span(0, oh - fh + bl.y(), bl.x(), oh), Span(0, bl.y(), bl.x(), fh), &frame});
    pieces.push_back({Span(ow - fw + br.x(), oh - fh + br.y(), ow, oh), Span(br.x(), br.y(), fw, fh), &frame});
    // The inner rectangle keeps the frame's margins: StartPoint from the top-left, and fw −
    // EndPoint.x and fh − EndPoint.y from the right and bottom.
    pieces.push_back({Span(b.StartPoint.x(), b.StartPoint.y(), ow - fw + b.EndPoint.x(), oh - fh + b.EndPoint.y()),
                      QRect(0, 0, inner->Width(), inner->Height()), inner});
    TBitmap32 out(ow, oh);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            // Black is what a pixel keeps when no piece covers it.
            TColor32 pixel = Color32(0, 0, 0);
            for (const TPiece &p : pieces)
                if (p.Dst.width() > 0 && p.Dst.height() > 0 && p.Dst.contains(x, y))
                    pixel = p.From->Pixel(Under(x, p.Dst.x(), p.Dst.width(), p.Src.x(), p.Src.width()),
                                          Under(y, p.Dst.y(), p.Dst.height(), p.Src.y(), p.Src.height()));
            *out.PixelPtr(x, y) = pixel;
        }
    return out;
}

void ExpectSamePixels(const TBitmap32 &actual, const TBitmap32 &expected)
{
    // Sizes are asserted first so the loop never reads outside either bitmap. The first differing
    // pixel stops the check and reports its coordinates.
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

// One worked case checked at chosen spots against values computed by hand rather than against the
// reference.
TEST(FrameBorders, ABorderSetAroundA400x300PhotoPutsEveryPieceWhereTheRuleDoes)
{
    const TBitmap32 frame = CoordinateFrame(100, 80);
    TBitmap32 photo = Photo(400, 300);
    // BuildFrameBorders replaces the photo in place with the framed picture. With an empty view
    // and fit off, the size comes from the margins alone: 420 × 322 here.
    BuildFrameBorders(photo, frame, Borders(false), {}, false);
    ASSERT_EQ(photo.Width(), 420);
    ASSERT_EQ(photo.Height(), 322);
    // Each spot gives the frame or photo pixel expected there. Example: (415, 250) lies in the
    // right strip, whose 300 rows from y 12 read frame rows 12 and 13; (2 × 238 + 1) × 2 / 600 = 1
    // picks row 13, and column 90 + 5 gives 95.
    const struct {
        QPoint At;
        TColor32 Expected;
    } spots[] = {
        {{0, 0}, Color32(0, 0, 7)},         {{9, 11}, Color32(9, 11, 7)},        // top-left corner
        {{410, 0}, Color32(90, 0, 7)},      {{419, 11}, Color32(99, 11, 7)},     // top-right corner
        {{0, 312}, Color32(0, 70, 7)},      {{419, 321}, Color32(99, 79, 7)},    // bottom corners
        {{200, 5}, Color32(10, 5, 7)},      {{300, 5}, Color32(11, 5, 7)},       // the top strip, stretched
        {{3, 100}, Color32(3, 12, 7)},      {{415, 250}, Color32(95, 13, 7)},    // left and right strips
        {{10, 12}, Color32(0, 0, 200)},     {{409, 311}, Color32(399 % 256, 299 % 256, 200)}, // the photo
    };
    for (const auto &s : spots)
        EXPECT_EQ(photo.Pixel(s.At.x(), s.At.y()), s.Expected) << s.At.x() << "," << s.At.y();
}

// Every combination of tiling and fitting, checked pixel for pixel against ReferenceBorders.
TEST(FrameBorders, StretchedAndTiledEdgesWithAndWithoutFitFollowThePlainRule)
{
    const TBitmap32 frame = CoordinateFrame(100, 80);
    const struct {
        bool Repeat, Fit;
        QSize View;
    } cases[] = {{false, false, {}}, {true, false, {}}, {false, true, {300, 200}}, {true, true, {300, 200}},
                 // A view smaller than the frame: the pieces overlap, nothing is read outside.
                 {true, true, {70, 50}}, {false, true, {70, 50}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "repeat " << c.Repeat << " fit " << c.Fit << " view " << c.View.width());
        // The original is kept apart because BuildFrameBorders overwrites its argument, and the
        // reference must start from the unframed photo.
        const TBitmap32 original = Photo(123, 77);
        TBitmap32 photo;
        photo.Assign(original);
        BuildFrameBorders(photo, frame, Borders(c.Repeat), c.View, c.Fit);
        ExpectSamePixels(photo, ReferenceBorders(original, frame, Borders(c.Repeat), c.View, c.Fit));
    }
}

TEST(FrameBorders, ADescriptionThatCannotBeBuiltLeavesThePhotoAndSaysWhy)
{
    const TBitmap32 frame = CoordinateFrame(100, 80);
    // Gives a Borders set with one field changed by the given lambda.
    const auto with = [](bool repeat, auto change) {
        TFrameBorders b = Borders(repeat);
        change(b);
        return b;
    };
    // Each case breaks one rule. Some give a tiled period of zero or less: TopRight.x of 10 makes
    // the top period 0, and BottomLeft.x of 95 makes the bottom period −5. Others put a start, an
    // end or a stretch strip outside the 100 × 80 frame. A start equal to the end in x is expected
    // as ffOutside too.
    const struct {
        TFrameBorders Borders;
        TFrameFault Fault;
    } cases[] = {
        {with(true, [](TFrameBorders &b) { b.TopRight.setX(10); }), ffZeroPeriod},
        {with(true, [](TFrameBorders &b) { b.BottomRight.setY(12); }), ffZeroPeriod},
        {with(true, [](TFrameBorders &b) { b.BottomLeft.setX(95); }), ffZeroPeriod},
        {with(false, [](TFrameBorders &b) { b.EndPoint = {101, 70}; }), ffOutside},
        {with(false, [](TFrameBorders &b) { b.StartPoint = {-1, 12}; }), ffOutside},
        {with(false, [](TFrameBorders &b) { b.StartPoint = {90, 12}; }), ffOutside},
        // The 2-pixel strips of stretched edges must lie in the picture.
        {with(false, [](TFrameBorders &b) { b.TopLeft = {99, 12}; }), ffOutside},
        {with(false, [](TFrameBorders &b) { b.TopRight.setY(79); }), ffOutside},
    };
    for (const auto &c : cases) {
        // A fresh photo for each case, so a photo altered before the throw shows up in the pixel
        // check below.
        TBitmap32 photo = Photo(40, 30);
        try {
            BuildFrameBorders(photo, frame, c.Borders, {}, false);
            // Reaching this line means the description was accepted, which no case may be.
            ADD_FAILURE() << "built";
        } catch (const EFrameDescription &e) {
            EXPECT_EQ(e.Fault(), c.Fault);
        }
        // A refused description must leave the photo's size and pixels as they were.
        ExpectSamePixels(photo, Photo(40, 30));
    }
}

// A plain reading of the overlay rule: the premultiplied frame stretched to
// the photo's size in one piece, then laid over pixel by pixel.
TBitmap32 ReferenceOverlay(const TBitmap32 &photo, const TBitmap32 &frame)
{
    // Premultiplies each channel by alpha with rounding: red 10 at alpha 128 becomes (1280 + 127)
    // / 255 = 5.
    TBitmap32 premultiplied(frame.Width(), frame.Height());
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const TColor32 c = frame.Pixel(x, y);
            const int a = AlphaComponent(c);
            *premultiplied.PixelPtr(x, y) = Color32((RedComponent(c) * a + 127) / 255, (GreenComponent(c) * a + 127) / 255,
                                                    (BlueComponent(c) * a + 127) / 255, a);
        }
    // Stretches the whole premultiplied frame to the photo's size in one call, so the lay below
    // maps pixels one to one.
    TBitmap32 stretched(photo.Width(), photo.Height());
    StretchLinear(stretched, QRect(0, 0, photo.Width(), photo.Height()), premultiplied,
                  QRect(0, 0, frame.Width(), frame.Height()));
    TBitmap32 out;
    out.Assign(photo);
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x) {
            const TColor32 s = stretched.Pixel(x, y), t = photo.Pixel(x, y);
            // Source-over with a premultiplied source. Each colour channel is the source plus the
            // photo's channel times 255 − alpha, divided by 255 with rounding and capped at 255;
            // alpha combines the same way.
            const int a = AlphaComponent(s), inv = 255 - a;
            const auto lay = [inv](int sc, int tc) { return std::min(255, sc + (tc * inv + 127) / 255); };
            *out.PixelPtr(x, y) = Color32(lay(RedComponent(s), RedComponent(t)), lay(GreenComponent(s), GreenComponent(t)),
                                          lay(BlueComponent(s), BlueComponent(t)),
                                          a + (AlphaComponent(t) * inv + 127) / 255);
        }
    return out;
}

// An overlay frame: an opaque border of 6 pixels, a half-transparent ring,
// a clear middle.
TBitmap32 OverlayFrame(int width, int height)
{
    TBitmap32 frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The distance to the nearest side picks the band: under 6 is opaque, under 12 is half
            // transparent, and anything further in is fully clear (0).
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            *frame.PixelPtr(x, y) = edge < 6 ? Color32(200, 40, 90) : edge < 12 ? Color32(10, 250, 30, 128) : 0u;
        }
    return frame;
}

// Clear but for a half-transparent column band and row.
TBitmap32 Stripes(int width, int height)
{
    TBitmap32 frame(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *frame.PixelPtr(x, y) = (x >= 30 && x < 33) || y == 20 ? Color32(90, 10, 200, 60 + y) : 0u;
    return frame;
}

// Unfitted, the frame is stretched over the 640 × 480 photo. Fitted, the photo is first resized to
// the frame's 80 × 60, so the middle pixel is compared with ResizeBitmap's output.
TEST(FrameOverlay, AnOverlayKeepsThePhotosSizeUnlessItIsFitted)
{
    const TBitmap32 frame = OverlayFrame(80, 60);
    const TBitmap32 original = Photo(640, 480);
    TBitmap32 resized;
    ResizeBitmap(original, resized, 80, 60, rmPixels);
    for (const bool fit : {false, true}) {
        SCOPED_TRACE(fit);
        TBitmap32 photo;
        photo.Assign(original);
        LayFrameOverlay(photo, frame, fit);
        EXPECT_EQ(photo.Width(), fit ? 80 : 640);
        EXPECT_EQ(photo.Height(), fit ? 60 : 480);
        // The corner is opaque frame in both modes, whatever the photo has there.
        EXPECT_EQ(photo.Pixel(0, 0), Color32(200, 40, 90));
        // The clear middle shows the photo, resized first with fit.
        EXPECT_EQ(photo.Pixel(photo.Width() / 2, photo.Height() / 2),
                  fit ? resized.Pixel(40, 30) : original.Pixel(320, 240));
    }
}

TEST(FrameOverlay, TheBandedLayFollowsThePlainStretchThenLay)
{
    // A ring, and stripes whose clear runs differ from row to row (the lay
    // leaves out the columns made only of clear pixels).
    const TBitmap32 ring = OverlayFrame(80, 60), stripes = Stripes(50, 40);
    for (const TBitmap32 *frame : {&ring, &stripes})
        for (const QSize size : {QSize(640, 480), QSize(80, 60), QSize(37, 411), QSize(1000, 33)}) {
            SCOPED_TRACE(testing::Message() << frame->Width() << " on " << size.width());
            const TBitmap32 original = Photo(size.width(), size.height());
            TBitmap32 photo;
            photo.Assign(original);
            LayFrameOverlay(photo, *frame, false);
            ExpectSamePixels(photo, ReferenceOverlay(original, *frame));
        }
}

// Builds an album under a temporary artwork directory: a border set with a description, one
// without, two overlays, and a directory named like a picture.
class FrameFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        album = dir.filePath(QStringLiteral("iMAGE/Album"));
        ASSERT_TRUE(QDir().mkpath(album));
        // A directory with a picture's extension, which the frame list must not report.
        ASSERT_TRUE(QDir().mkpath(album + QStringLiteral("/Folder.png")));
        SavePhotoFile(album + QStringLiteral("/Gold.bmp"), CoordinateFrame(100, 80));
        // Blanks, letter case and a comment as people write them.
        WriteText(QStringLiteral("Gold.ini"), "; gold\n[information]\nTopLeft = 10 , 12\nTopRight=90,12\n"
                                              "BottomLeft=10,70\nBottomRight=90,70\nstartpoint=10,12\n"
                                              "EndPoint=90,70\nBorderType=Repeat\n");
        // Photos are written opaque; overlay frames keep their alpha.
        const QImage overlay = OverlayFrame(80, 60).ToImage();
        // The two overlays differ in the letter case of their extension, and both must be listed.
        ASSERT_TRUE(overlay.save(album + QStringLiteral("/Ring.PNG"), "PNG"));
        ASSERT_TRUE(overlay.save(album + QStringLiteral("/Ash.png"), "PNG"));
        SavePhotoFile(album + QStringLiteral("/Zinc.BMP"), CoordinateFrame(100, 80));
        // Frame names are looked up under this directory. TearDown unsets the variable so it does
        // not reach other tests.
        qputenv("VELLUMI_ARTWORK_DIR", dir.path().toUtf8());
    }
    void TearDown() override { qunsetenv("VELLUMI_ARTWORK_DIR"); }
    void WriteText(const QString &name, const QByteArray &text)
    {
        // WriteOnly truncates, so each call replaces the previous text of the file.
        QFile file(album + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir dir;
    QString album;
};

TEST_F(FrameFilesTest, BorderSetsComeFirstThenOverlaysEachInNameOrder)
{
    // Border sets (bmp) come before overlays (png), each group sorted by name. Folder.png is a
    // directory and is left out.
    EXPECT_EQ(FrameFiles(album), (QStringList{QStringLiteral("Gold.bmp"), QStringLiteral("Zinc.BMP"),
                                              QStringLiteral("Ash.png"), QStringLiteral("Ring.PNG")}));
}

TEST_F(FrameFilesTest, ThumbnailsAreNearestSamplesOverTheListColourWithBlackLeftOut)
{
    // The left half is pure black and the right half is (1, 2, 3), a near-black that must survive
    // while pure black is made transparent.
    TBitmap32 black(64, 64);
    black.Clear(Color32(0, 0, 0));
    black.FillRect(32, 0, 64, 64, Color32(1, 2, 3));
    SavePhotoFile(album + QStringLiteral("/Black.bmp"), black);
    const QImage border = FrameThumbnail(album + QStringLiteral("/Black.bmp"), 32);
    ASSERT_EQ(border.size(), QSize(32, 32));
    // 0 is fully transparent black. Column 31 of the 32-pixel thumbnail samples the 64-pixel
    // picture's right half.
    EXPECT_EQ(border.pixel(0, 0), 0u);
    EXPECT_EQ(border.pixel(31, 0), qRgba(1, 2, 3, 255));

    const QImage overlay = FrameThumbnail(album + QStringLiteral("/Ash.png"), 32);
    EXPECT_EQ(overlay.pixel(0, 0), qRgb(200, 40, 90));
    // The clear middle of Ash shows the list colour given here in hex.
    EXPECT_EQ(overlay.pixel(16, 16), qRgb(0xC0, 0xDC, 0xC0));
    // The half-transparent ring, sampled at (x 10) of the 80-pixel frame.
    EXPECT_EQ(overlay.pixel(4, 16), qRgb((10 * 128 + 0xC0 * 127 + 127) / 255, (250 * 128 + 0xDC * 127 + 127) / 255,
                                         (30 * 128 + 0xC0 * 127 + 127) / 255));
}

TEST_F(FrameFilesTest, DescriptionsAreReadAndIncompleteOnesRefused)
{
    // Gold.ini has a comment line, a lower-case section, blanks around values and a lower-case
    // key, and all of them must parse; BorderType=Repeat sets Repeat.
    const TFrameBorders read = ReadFrameDescription(album + QStringLiteral("/Gold.bmp"));
    const TFrameBorders expected = Borders(true);
    EXPECT_EQ(read.TopLeft, expected.TopLeft);
    EXPECT_EQ(read.BottomRight, expected.BottomRight);
    EXPECT_EQ(read.StartPoint, expected.StartPoint);
    EXPECT_EQ(read.EndPoint, expected.EndPoint);
    EXPECT_TRUE(read.Repeat);
    // Zinc has no description at first, then incomplete ones.
    for (const QByteArray &bad : {QByteArray(), QByteArray("[Information]\nTopLeft=10,12\n"),
                                  QByteArray("[Other]\nTopLeft=10,12\n"),
                                  QByteArray("[Information]\nTopLeft=10;12\nTopRight=90,12\nBottomLeft=10,70\n"
                                             "BottomRight=90,70\nStartPoint=10,12\nEndPoint=90,70\n"),
                                  QByteArray("[Information]\nTopLeft=10,1x\nTopRight=90,12\nBottomLeft=10,70\n"
                                             "BottomRight=90,70\nStartPoint=10,12\nEndPoint=90,70\n")}) {
        if (!bad.isEmpty())
            WriteText(QStringLiteral("Zinc.ini"), bad);
        TBitmap32 photo = Photo(20, 10);
        try {
            // Each bad description must throw ffIncomplete naming the .ini rather than the
            // picture, and must keep the photo's width.
            ApplyFrame(photo, album + QStringLiteral("/Zinc.BMP"), {}, false);
            ADD_FAILURE() << bad.constData();
        } catch (const EFrameDescription &e) {
            EXPECT_EQ(e.Fault(), ffIncomplete);
            EXPECT_TRUE(e.File().endsWith(QStringLiteral("Zinc.ini")));
        }
        EXPECT_EQ(photo.Width(), 20);
    }
    // Both an unknown name and a name that climbs out of the album throw EImageDecode.
    EXPECT_THROW(FrameFile(QStringLiteral("None.png")), EImageDecode);
    EXPECT_THROW(FrameFile(QStringLiteral("../iMAGE/Album/Ash.png")), EImageDecode);
}

// A description is a few lines: one padded to the limit still reads, one
// byte more is refused, and a device under its name is not read to its end.
TEST_F(FrameFilesTest, DescriptionsAreReadUpToTheirLimit)
{
    const QByteArray gold = "[Information]\nTopLeft=10,12\nTopRight=90,12\nBottomLeft=10,70\nBottomRight=90,70\n"
                            "StartPoint=10,12\nEndPoint=90,70\n";
    // Builds exactly size bytes: the description, "; " (2 bytes), size − gold.size() − 3 x's, and
    // a newline (1 byte). The padding is a comment line, so parsing sees only the six keys.
    const auto padded = [&](qsizetype size) { return gold + "; " + QByteArray(size - gold.size() - 3, 'x') + '\n'; };
    WriteText(QStringLiteral("Zinc.ini"), padded(MaxFrameDescriptionBytes));
    EXPECT_EQ(ReadFrameDescription(album + QStringLiteral("/Zinc.BMP")).EndPoint, QPoint(90, 70));
    // ParseFrameDescription accepts the same bytes when given them directly with an empty file
    // name.
    EXPECT_EQ(ParseFrameDescription(padded(MaxFrameDescriptionBytes), QString()).TopRight, QPoint(90, 12));

    // One byte over MaxFrameDescriptionBytes is refused, though the content is otherwise the same.
    WriteText(QStringLiteral("Zinc.ini"), padded(MaxFrameDescriptionBytes + 1));
    EXPECT_THROW(ReadFrameDescription(album + QStringLiteral("/Zinc.BMP")), EFrameDescription);
    ASSERT_TRUE(QFile::remove(album + QStringLiteral("/Zinc.ini")));
    // A link to an endless device: reading must stop at the limit and fail as ffIncomplete naming
    // the .ini.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), album + QStringLiteral("/Zinc.ini")));
    try {
        ReadFrameDescription(album + QStringLiteral("/Zinc.BMP"));
        ADD_FAILURE() << "/dev/zero read as a description";
    } catch (const EFrameDescription &e) {
        EXPECT_EQ(e.Fault(), ffIncomplete);
        EXPECT_TRUE(e.File().endsWith(QStringLiteral("Zinc.ini")));
    }
}

TEST_F(FrameFilesTest, AReplayedFrameRecordGivesThePreviewsPixels)
{
    const struct {
        const char *Name;
        bool Fit;
        QString Logged;
    } cases[] = {{"Gold.bmp", true, QStringLiteral("액자 (Gold.bmp)|(1)|(300,200)")},
                 {"Gold.bmp", false, QStringLiteral("액자 (Gold.bmp)|(0)")},
                 {"Ash.png", true, QStringLiteral("액자 (Ash.png)|(1)")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QString::fromLatin1(c.Name);
        // The preview, made while the view is 300 × 200.
        TBitmap32 preview = Photo(123, 77);
        // The preview is made at 300 × 200 and the replay below runs at 640 × 480, so equal pixels
        // show that the logged view, not the current one, drives fitting.
        ApplyFrame(preview, FrameFile(name), {300, 200}, c.Fit);
        const TOpRecord record = AlbumRecord(name, c.Fit, {300, 200});
        EXPECT_EQ(record.ToString(), c.Logged);

        // Replayed on a view of another size.
        TImgView32 view;
        view.SetViewportSize({640, 480});
        view.Bitmap().Assign(Photo(123, 77));
        TUndoRedoList log;
        // The record passes through the undo list and back through Parse, so its string form alone
        // must carry everything replay needs.
        log.AddItem(record.ToString());
        TOpRecord replayed = TOpRecord::Parse(log.GetItem(0).Apply_Str);
        TReplayContext context{view, log, 0, rsFull};
        UndoRedo_Album(replayed, context);
        ExpectSamePixels(view.Bitmap(), preview);
    }
    // A fitted border set logged before the view size was kept takes the view at hand.
    TImgView32 view;
    view.SetViewportSize({250, 150});
    view.Bitmap().Assign(Photo(123, 77));
    TUndoRedoList log;
    TOpRecord old = TOpRecord::Parse(QStringLiteral("액자 (Gold.bmp)|(1)"));
    TReplayContext context{view, log, 0, rsFull};
    UndoRedo_Album(old, context);
    // With no view in the record, the fitted output takes the viewport's 250 × 150.
    EXPECT_EQ(view.Bitmap().Width(), 250);
    EXPECT_EQ(view.Bitmap().Height(), 150);
}

} // namespace
