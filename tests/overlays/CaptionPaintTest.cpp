// Caption painting: measuring the block, where it goes in the layer, the
// passes of shadow, outline and text, the outline laid from one mask equal
// to laying every pass, and the cut at the layer's edges.

#include "overlays/CaptionPaint.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "support/OffscreenGui.h"

namespace {

// A caption item with the given lines in black NanumGothic at that size; every other field keeps
// its default.
TBalloonItem TextBox(const QStringList &lines, int size = 20)
{
    TBalloonItem item;
    item.Caption = lines;
    item.Font = {QStringLiteral("NanumGothic"), size, Color32(0, 0, 0)};
    return item;
}

// The plain rule: every pass laid over the whole clip, one after another.
void ReferenceLayPasses(QImage &target, const QRect &clip, const QImage &mask, const QRect &maskArea,
                        const std::vector<TTextPass> &passes)
{
    // Each pass is laid over every clip pixel in turn. The mask is read at the pixel shifted back
    // by the pass offset, and is 0 outside maskArea. That value is scaled by the pass alpha, and
    // the opaque pass colour is mixed into all four channels of the target by that weight.
    for (const TTextPass &pass : passes)
        for (int y = clip.top(); y <= clip.bottom(); ++y)
            for (int x = clip.left(); x <= clip.right(); ++x) {
                const QPoint at(x - pass.Dx, y - pass.Dy);
                const int m = maskArea.contains(at) ? qAlpha(mask.pixel(at - maskArea.topLeft())) : 0;
                // With m 255 and pass alpha 150, a = (38250 + 127) / 255 = 150. With m 0, a is 0
                // and the mix returns every channel unchanged.
                const int a = (m * pass.Alpha + 127) / 255;
                const QRgb d = target.pixel(x, y);
                const QRgb c = pass.Color | 0xFF000000u;
                // Rounded blend. With a 255, destination 200 and colour 0 give (0 + 0 + 127) / 255
                // = 0, so a full weight replaces the old value.
                const auto mix = [a](int dc, int cc) { return (dc * (255 - a) + cc * a + 127) / 255; };
                target.setPixel(x, y, qRgba(mix(qRed(d), qRed(c)), mix(qGreen(d), qGreen(c)), mix(qBlue(d), qBlue(c)),
                                            mix(qAlpha(d), 255)));
            }
}

// Counts the passes of one colour, used below to count outline passes.
int Passes(const TCaptionPlan &plan, TColor32 color)
{
    return int(std::count_if(plan.Passes.begin(), plan.Passes.end(), [color](const TTextPass &p) { return p.Color == color; }));
}

} // namespace

TEST(CaptionMeasure, WidestLineAndLineHeightsPlusTwoWithEmptyLinesAsHighAsText)
{
    const QFont font = CaptionFont({QStringLiteral("NanumGothic"), 12}, 12);
    const QFontMetrics metrics(font);
    const QStringList lines = {QStringLiteral("ab"), QString(), QStringLiteral("a much longer line 한글")};
    EXPECT_EQ(MeasureCaption(maWidth, lines, font), metrics.horizontalAdvance(lines[2]));
    EXPECT_EQ(MeasureCaption(maHeight, lines, font), 3 * (metrics.height() + 2));
    // When every line is empty, each line adds only its 2 pixels: 2 × 2 = 4.
    EXPECT_EQ(MeasureCaption(maHeight, {QString(), QString()}, font), 4);
    // 12 points at 96 pixels per inch.
    EXPECT_EQ(font.pixelSize(), 16);
}

TEST(CaptionPlan, TextBoxAlignmentsStartAtTheEdgeOrCentreAndNeverBeforeTheLeft)
{
    TBalloonItem item = TextBox({QStringLiteral("Centred words")});
    const int width = MeasureCaption(maWidth, item.Caption, CaptionFont(item.Font, 20));
    const double scale = 0.5;
    // The plan works at the layer's scale. The block width is the width at size 20 times 0.5,
    // rounded to the nearest integer, and Points is 20 × 0.5 = 10.
    const int scaled = int(std::nearbyint(width * scale));
    const struct {
        TDrawFontPosition Position;
        int LayerWidth;
        int Expected;
    } cases[] = {
        {dfpLeft, 400, 0},
        {dfpCenter, 400, (400 - scaled) / 2},
        {dfpRight, 400, 400 - scaled},
        // Wider than the box: every alignment starts at the left edge.
        {dfpCenter, scaled / 2, 0},
        {dfpRight, scaled / 2, 0},
    };
    for (const auto &c : cases) {
        item.Font_Position = c.Position;
        const TCaptionPlan plan = PlanCaption(item, QSize(c.LayerWidth, 100), scale);
        EXPECT_EQ(plan.BlockOrigin, QPoint(c.Expected, 0)) << c.Position << " " << c.LayerWidth;
        EXPECT_EQ(plan.Points, 10);
    }
}

TEST(CaptionPlan, OutlineShadowAndTextPassesInOrder)
{
    TBalloonItem item = TextBox({QStringLiteral("x")});
    const TColor32 outline = Color32(255, 0, 0), shadow = Color32(0, 0, 255), text = Color32(0, 0, 0);
    item.FontOutLine = true;
    item.FontOutLIne_Width = 3;
    // Outline width 3 lays one pass at each offset from −3 to 3 in both directions, including (0,
    // 0), giving 7 × 7 = 49 passes. They start at (−3, −3), and the text pass comes last at (0,
    // 0).
    TCaptionPlan plan = PlanCaption(item, QSize(150, 150), 1.0);
    ASSERT_EQ(plan.Passes.size(), 50u);
    EXPECT_EQ(Passes(plan, outline), 49);
    EXPECT_EQ(plan.Passes.back(), (TTextPass{0, 0, text, 255}));
    EXPECT_EQ(plan.Passes.front(), (TTextPass{-3, -3, outline, 255}));

    // Shadow (1, 1) with outline 2 lies 3 right and 3 down, under all else.
    item.FontOutLIne_Width = 2;
    item.Shadow = true;
    item.LeftMargin = item.TopMargin = 1;
    plan = PlanCaption(item, QSize(150, 150), 1.0);
    // Width 2 gives 5 × 5 = 25 outline passes, between one shadow pass at alpha 150 and the text
    // pass.
    ASSERT_EQ(plan.Passes.size(), 1u + 25u + 1u);
    EXPECT_EQ(plan.Passes.front(), (TTextPass{3, 3, shadow, 150}));
    // Without the outline the shadow keeps its own offsets.
    item.FontOutLine = false;
    plan = PlanCaption(item, QSize(150, 150), 1.0);
    ASSERT_EQ(plan.Passes.size(), 2u);
    EXPECT_EQ(plan.Passes.front(), (TTextPass{1, 1, shadow, 150}));
}

TEST(CaptionPlan, BalloonTextIsCentredAndRaisedForSpeechShapesOnce)
{
    TBalloonItem item = TextBox({QStringLiteral("말풍선"), QStringLiteral("two")});
    item.CreateType = ckBalloon;
    item.FontAlpha = 128;
    // Outline and shadow never apply to balloons.
    item.FontOutLine = item.Shadow = true;
    const QFont font = CaptionFont(item.Font, 20);
    const int w = MeasureCaption(maWidth, item.Caption, font), h = MeasureCaption(maHeight, item.Caption, font);
    const QPoint centred((300 - w) / 2, (300 - h) / 2);
    // BmpFileIndex 0 and 11 lift the centred block by 15 pixels, while 12 and 42 leave it centred.
    // Each plan has a single text pass at FontAlpha, with outline and shadow ignored.
    for (const auto &[shape, raise] : std::vector<std::pair<int, int>>{{0, 15}, {11, 15}, {12, 0}, {42, 0}}) {
        item.BmpFileIndex = shape;
        const TCaptionPlan plan = PlanCaption(item, QSize(300, 300), 1.0);
        EXPECT_EQ(plan.BlockOrigin, centred - QPoint(0, raise)) << shape;
        ASSERT_EQ(plan.Passes.size(), 1u);
        EXPECT_EQ(plan.Passes[0], (TTextPass{0, 0, item.Font.Color, 128}));
    }
}

TEST(CaptionPaint, TheOutlineFromOneMaskEqualsLayingEveryPass)
{
    // A fixed seed makes the mask and the photo the same on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(1310);
    // A mask with full, partial and empty pixels, as anti-aliased glyphs give.
    QImage mask(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            const int pick = int(random.bounded(10));
            // Half the pixels are empty, a fifth are full, and the rest are partial, between 1 and
            // 254.
            const int a = pick < 5 ? 0 : pick < 7 ? 255 : int(random.bounded(1, 255));
            // Premultiplied, so the colour channels equal the alpha.
            mask.setPixel(x, y, qRgba(a, a, a, a));
        }
    QImage photo(48, 36, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(int(random.bounded(256)), int(random.bounded(256)), int(random.bounded(256))));

    for (int w : {0, 1, 3, 5}) {
        TBalloonItem item = TextBox({QStringLiteral("x")});
        item.FontOutLine = true;
        item.FontOutLIne_Width = w;
        item.Shadow = true;
        item.LeftMargin = 2;
        item.TopMargin = 4;
        std::vector<TTextPass> passes = PlanCaption(item, QSize(10, 10), 1.0).Passes;
        // An outline run broken by a pass of another colour takes the plain way.
        std::vector<TTextPass> broken = passes;
        // The shadow pass comes first, so for widths of 1 and more the outline run starts at index
        // 1, and an insert at index 3 splits it.
        broken.insert(broken.begin() + 3, TTextPass{1, 0, Color32(9, 9, 9), 255});
        for (const auto &list : {passes, broken}) {
            const QRect maskArea(3, -2, 40, 30);
            // The clip reaches past the mask on the left, right and bottom, so pixels with no mask
            // under them must stay unchanged both ways. The mask's top lies above the clip.
            const QRect clip(1, 1, 44, 33);
            QImage fast = photo, plain = photo;
            LayPasses(fast, clip, mask, maskArea, list);
            ReferenceLayPasses(plain, clip, mask, maskArea, list);
            ASSERT_EQ(fast, plain) << "outline " << w << ", " << list.size() << " passes";
        }
    }
}

TEST(CaptionPaint, TextIsCutAtTheLayerAndDrawnWhereThePainterPutsIt)
{
    TBalloonItem item = TextBox({QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), QStringLiteral("이 줄은 상자보다 깁니다")}, 24);
    item.FontOutLine = true;
    item.FontOutLIne_Width = 2;
    QImage photo(200, 120, QImage::Format_RGB32);
    photo.fill(qRgb(200, 220, 240));
    const QRect layer(30, 20, 80, 50);

    QImage direct = photo;
    // Both lines are wider than the layer's 80 pixels, yet every changed pixel must lie inside the
    // layer rectangle.
    PaintCaptionInto(direct, layer, direct.rect(), 1.0, item);
    int changed = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            if (direct.pixel(x, y) == photo.pixel(x, y))
                continue;
            ++changed;
            ASSERT_TRUE(layer.contains(x, y)) << x << "," << y;
        }
    // Requiring more than 200 changed pixels makes sure something was drawn, so the containment
    // check above cannot pass on an empty result.
    EXPECT_GT(changed, 200);
    // The outline reaches the layer's left column, two pixels of text margin
    // minus two of outline.
    bool leftColumn = false;
    for (int y = layer.top(); y <= layer.bottom(); ++y)
        leftColumn |= direct.pixel(layer.left(), y) != photo.pixel(layer.left(), y);
    EXPECT_TRUE(leftColumn);

    // A painter translated as the canvas widget's is, and clipped: the same
    // pixels inside the clip, none outside.
    QImage viaPainter = photo;
    {
        QPainter painter(&viaPainter);
        painter.translate(-10, -5);
        painter.setClipRect(QRect(40, 25, 60, 200));
        PaintCaption(painter, QRectF(layer.translated(10, 5)), 1.0, item);
    }
    // The clip set at 40,25 in painter coordinates lands at 30,20 on the image after the −10,−5
    // translation. The layer, passed shifted by (10, 5), lands back on itself the same way.
    const QRect clip = QRect(30, 20, 60, 200) & layer;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            ASSERT_EQ(viaPainter.pixel(x, y), clip.contains(x, y) ? direct.pixel(x, y) : photo.pixel(x, y))
                << x << "," << y;

    // A device the caption cannot work on in place (straight alpha) gets it
    // laid over from a clear picture: within rounding of the same pixels.
    QImage straight = photo.convertToFormat(QImage::Format_ARGB32);
    {
        QPainter painter(&straight);
        PaintCaption(painter, QRectF(layer), 1.0, item);
    }
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb a = straight.pixel(x, y), b = direct.pixel(x, y);
            // The allowed difference is a sum of at most 6 over red, green and blue for each
            // pixel.
            ASSERT_LE(std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)), 6)
                << x << "," << y;
        }
}

TEST(CaptionPaint, BalloonTextWithHalfOpacityMixesHalfway)
{
    // Filled squares give pixels fully covered by glyphs, so the darkest pixel shows the pass
    // weight itself rather than anti-aliased edges.
    TBalloonItem item = TextBox({QStringLiteral("■■■■")}, 40);
    item.CreateType = ckBalloon;
    item.BmpFileIndex = 20;
    item.Font.Color = Color32(0, 0, 0);
    QImage white(300, 150, QImage::Format_RGB32);
    // Black at full weight over white reaches 0. At 128 the rounded mix gives (255 × 127 + 127) /
    // 255 = 127 for the darkest pixel, the same rule ReferenceLayPasses uses.
    for (const auto &[alpha, darkest] : std::vector<std::pair<int, int>>{{255, 0}, {128, 127}}) {
        item.FontAlpha = alpha;
        white.fill(qRgb(255, 255, 255));
        PaintCaptionInto(white, white.rect(), white.rect(), 1.0, item);
        int lowest = 255;
        for (int y = 0; y < white.height(); ++y)
            for (int x = 0; x < white.width(); ++x)
                lowest = std::min(lowest, qRed(white.pixel(x, y)));
        EXPECT_EQ(lowest, darkest) << alpha;
    }
}

TEST(CaptionFont, EveryGlyphComesFromAFontThatHasIt)
{
    // A family that is not installed takes one with Hangul; an installed
    // one without Hangul borrows its glyphs from another.
    const QString text = QStringLiteral("한글 Latin");
    for (const char *family : {"돋움체", "No Such Font", "DejaVu Sans"}) {
        const QFont font = CaptionFont({QString::fromUtf8(family), 20}, 20);
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            for (quint32 index : run.glyphIndexes()) {
                // Glyph index 0 is a font's missing-glyph slot, so a non-zero index means the
                // run's font really has that character.
                EXPECT_NE(index, 0u) << family << " " << raw.familyName().toStdString();
                ++glyphs;
            }
        }
        // The glyph count must equal the 8 characters of the text, space included, so no character
        // was dropped or merged.
        EXPECT_EQ(glyphs, text.size()) << family;
    }
    // The family put in place of one that is not installed is NanumGothic.
    EXPECT_EQ(CaptionFont({QStringLiteral("No Such Font"), 20}, 20).family(), QStringLiteral("NanumGothic"));
}
