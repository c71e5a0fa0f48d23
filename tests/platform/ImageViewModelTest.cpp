/*
 * Tests the image view model and its compositor. It covers layer identity and stacking, hit tests
 * through LayerAt and FrameAt, and frame dragging limits. It also covers change reports with
 * BeginUpdate and EndUpdate batching, and rendering at image resolution through
 * RenderViewToBitmap. PaintPhoto and PaintFrames are exercised separately onto QImage buffers at a
 * given display offset and scale. The helpers build filled bitmap layers, a painter that records
 * its scale, a listener that keeps every reported area, and a letter grid of rendered pixels so
 * whole pictures compare as strings.
 */
#include "platform/ImageViewModel.h"
#include "platform/LayerCompositor.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Letters recognises only exact pixel values, including alpha, so these three plus black and white
// are all the colours it can name.
constexpr TColor32 Red = Color32(255, 0, 0), Blue = Color32(0, 0, 255), Green = Color32(0, 255, 0);

// The draw mode defaults to opaque; the blending test passes dmTransparent and dmBlend.
std::unique_ptr<TBitmap32> Filled(int w, int h, TColor32 color, TDrawMode mode = dmOpaque)
{
    auto bitmap = std::make_unique<TBitmap32>(w, h);
    bitmap->Clear(color);
    bitmap->SetDrawMode(mode);
    return bitmap;
}

// The new layer goes on top of the stack and has the sticker role unless another role is given.
TImageLayer &BitmapLayer(TImgView32 &view, QRectF location, std::unique_ptr<TBitmap32> bitmap,
                         TLayerRole role = lrSticker)
{
    TImageLayer &layer = view.AddLayer(lkBitmap, role);
    layer.SetBitmap(std::move(bitmap));
    layer.SetLocation(location);
    return layer;
}

// Fills its rectangle and remembers the scale it was asked to paint at.
class TFillPainter : public TLayerPainter {
public:
    explicit TFillPainter(TColor32 color) : FColor(color) {}
    void Paint(QPainter &painter, const QRectF &where, double scale) const override
    {
        painter.fillRect(where, QColor::fromRgba(FColor));
        // Paint is const, so the recorded scale is mutable.
        LastScale = scale;
    }
    mutable double LastScale = 0;

private:
    TColor32 FColor;
};

// Every area the view reports, in order; an empty one stands for the whole view.
struct TChangeLog {
    explicit TChangeLog(TImgView32 &view)
    {
        // Each report is pushed as given; an empty QRectF means the whole view changed.
        view.AddChangeListener([this](const QRectF &area) { Areas.push_back(area); });
    }
    std::vector<QRectF> Areas;
};

// The rendered picture as letters, one string per row: R, G, B, K (black),
// W (white), ? for anything else.
std::vector<std::string> Letters(const TBitmap32 &b)
{
    std::vector<std::string> rows;
    for (int y = 0; y < b.Height(); ++y) {
        std::string row;
        for (int x = 0; x < b.Width(); ++x) {
            // Exact comparison, so a red pixel whose alpha is not 255 shows as '?'.
            switch (b.Pixel(x, y)) {
            case Red: row += 'R'; break;
            case Green: row += 'G'; break;
            case Blue: row += 'B'; break;
            case Color32(0, 0, 0): row += 'K'; break;
            case Color32(255, 255, 255): row += 'W'; break;
            default: row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(ImageViewModel, LayersKeepTheirIdentityAndZOrder)
{
    TImgView32 view;
    TImageLayer &a = view.AddLayer(lkBitmap);
    TImageLayer &b = view.AddLayer(lkPositioned);
    TImageLayer &c = view.AddLayer(lkRubberBand, lrHandleFrame);
    EXPECT_NE(a.Identity(), b.Identity());
    EXPECT_NE(b.Identity(), c.Identity());
    EXPECT_EQ(view.FindLayer(b.Identity()), &b);
    EXPECT_EQ(view.FindRole(lrHandleFrame), &c);
    // Only rubber-band layers carry a frame.
    EXPECT_NE(c.Frame(), nullptr);
    EXPECT_EQ(a.Frame(), nullptr);

    // BringToFront moves a layer to the top index and SendToBack moves it to index 0; the others
    // keep their relative order.
    view.BringToFront(a);
    EXPECT_EQ((std::vector{view.IndexOf(b), view.IndexOf(c), view.IndexOf(a)}), (std::vector{0, 1, 2}));
    view.SendToBack(c);
    EXPECT_EQ((std::vector{view.IndexOf(c), view.IndexOf(b), view.IndexOf(a)}), (std::vector{0, 1, 2}));
    // Already in place: nothing moves.
    view.SendToBack(c);
    view.BringToFront(a);
    EXPECT_EQ(view.IndexOf(c), 0);
    EXPECT_EQ(view.IndexOf(a), 2);

    const auto idA = a.Identity(), idB = b.Identity();
    // The stack is c, b, a from the bottom, so removing the top two deletes a and b. Asking for 5
    // when one remains deletes all without error.
    view.DeleteTopLayers(2);
    EXPECT_EQ(view.LayerCount(), 1);
    EXPECT_EQ(view.FindLayer(idA), nullptr);
    EXPECT_EQ(view.FindLayer(idB), nullptr);
    view.DeleteTopLayers(5);
    EXPECT_EQ(view.LayerCount(), 0);

    // Identities are never reused while the program runs.
    EXPECT_NE(view.AddLayer(lkBitmap).Identity(), idA);
    // Misuse throws: an out-of-range index, a layer that belongs to another view, and a zero
    // scale.
    EXPECT_THROW(view.Layer(5), std::out_of_range);
    TImgView32 other;
    EXPECT_THROW(view.BringToFront(other.AddLayer(lkBitmap)), std::invalid_argument);
    EXPECT_THROW(view.SetScale(0), std::invalid_argument);
}

TEST(ImageViewModel, LayerAtWalksTheStackFromTheTop)
{
    TImgView32 view;
    // Bottom to top the stack is low, caption, a placeholder deaf to hits, a hidden layer, an
    // invisible layer and a frame. Only low and caption can be found.
    TImageLayer &low = BitmapLayer(view, QRectF(0, 0, 10, 10), Filled(10, 10, Red));
    TImageLayer &caption = view.AddLayer(lkPositioned, lrTextBox);
    caption.SetLocation(QRectF(5, 5, 10, 10));
    TImageLayer &placeholder = BitmapLayer(view, QRectF(0, 0, 20, 20), Filled(1, 1, Blue), lrDrawing);
    placeholder.SetHitTest(false);
    TImageLayer &deleted = BitmapLayer(view, QRectF(0, 0, 8, 8), Filled(1, 1, Blue));
    deleted.SetHidden(true);
    TImageLayer &off = BitmapLayer(view, QRectF(0, 0, 8, 8), Filled(1, 1, Blue));
    off.SetVisible(false);
    TImageLayer &frame = view.AddLayer(lkRubberBand, lrHandleFrame);
    frame.SetLocation(QRectF(0, 0, 20, 20));

    const struct {
        QPointF at;
        TImageLayer *want;
    } cases[] = {
        {{6, 6}, &caption},     {{4.5, 9.9}, &low},   {{0, 0}, &low},        {{14.9, 14.9}, &caption},
        {{15, 6}, nullptr},     {{10, 4}, nullptr},   {{-0.1, 3}, nullptr},  {{19, 19}, nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(view.LayerAt(c.at), c.want) << c.at.x() << "," << c.at.y();

    // Hidden is a state: the location stays where it was.
    caption.SetHidden(true);
    EXPECT_EQ(caption.Location(), QRectF(5, 5, 10, 10));
    EXPECT_FALSE(caption.Shows());
    // Hiding caption reveals low beneath it. Making low invisible leaves nothing. Unhiding the
    // layer above makes it the top hit.
    EXPECT_EQ(view.LayerAt(QPointF(6, 6)), &low);
    low.SetVisible(false);
    EXPECT_EQ(view.LayerAt(QPointF(6, 6)), nullptr);
    caption.SetHidden(false);
    EXPECT_EQ(view.LayerAt(QPointF(6, 6)), &caption);
    deleted.SetHidden(false);
    EXPECT_EQ(view.LayerAt(QPointF(6, 6)), &deleted);
}

TEST(ImageViewModel, FrameAtFindsEachHandleAndTheInside)
{
    TImgView32 view;
    // Image (10, 10, 40, 20) shown at twice its size from (100, 50): view
    // (120, 70) to (200, 110).
    view.SetDisplay({QPointF(100, 50), 2.0});
    TImageLayer &frame = view.AddLayer(lkRubberBand, lrHandleFrame);
    frame.SetLocation(QRectF(10, 10, 40, 20));
    // Handles catch the pointer up to HandleSize + 1 view pixels beyond them; half a pixel further
    // misses.
    const int reach = frame.Frame()->HandleSize + 1;

    const struct {
        QPointF at;
        TDragState want;
    } cases[] = {
        {{120, 70}, dsSizeTL},         {{160, 70}, dsSizeT},          {{200, 70}, dsSizeTR},
        {{200, 90}, dsSizeR},          {{200, 110}, dsSizeBR},        {{160, 110}, dsSizeB},
        {{120, 110}, dsSizeBL},        {{120, 90}, dsSizeL},          {{140, 80}, dsMove},
        {{120.0 - reach, 70.0 - reach}, dsSizeTL},                    {{160.0 + reach, 110.0 + reach}, dsSizeB},
        {{120.0 - reach - 0.5, 90}, dsNone},                          {{140, 70}, dsMove},
        {{140, 69}, dsNone},           {{50, 50}, dsNone},
    };
    for (const auto &c : cases) {
        // Starts from dsMove to check that a miss resets the state to dsNone.
        TDragState state = dsMove;
        TImageLayer *found = view.FrameAt(c.at, state);
        EXPECT_EQ(state, c.want) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(found, c.want == dsNone ? nullptr : &frame) << c.at.x() << "," << c.at.y();
    }

    // A frame above it at the same place wins; frames that are hidden,
    // invisible or deaf to the mouse are passed over.
    TImageLayer &upper = view.AddLayer(lkRubberBand, lrSelectionFrame);
    upper.SetLocation(QRectF(10, 10, 40, 20));
    TDragState state = dsNone;
    // The higher frame wins. Turning off its mouse sensitivity passes to the lower one, and an
    // invisible frame is skipped.
    EXPECT_EQ(view.FrameAt(QPointF(140, 80), state), &upper);
    upper.Frame()->MouseSensitive = false;
    EXPECT_EQ(view.FrameAt(QPointF(140, 80), state), &frame);
    frame.SetVisible(false);
    EXPECT_EQ(view.FrameAt(QPointF(140, 80), state), nullptr);
    EXPECT_EQ(state, dsNone);
    // Frames are not layers under the pointer.
    frame.SetVisible(true);
    // LayerAt ignores frames even where they cover the point.
    EXPECT_EQ(view.LayerAt(QPointF(20, 15)), nullptr);
}

TEST(ImageViewModel, DraggingAFrameKeepsTheMinimumSize)
{
    const THandleFrame frame;
    const QRectF start(10, 20, 30, 40); // right 40, bottom 60
    const struct {
        TDragState state;
        QPointF delta;
        QRectF want;
    } cases[] = {
        {dsMove, {-15, 5}, QRectF(-5, 25, 30, 40)},
        {dsSizeL, {5, 99}, QRectF(15, 20, 25, 40)},
        {dsSizeT, {99, -5}, QRectF(10, 15, 30, 45)},
        {dsSizeR, {2.5, 0}, QRectF(10, 20, 32.5, 40)},
        {dsSizeB, {0, -10}, QRectF(10, 20, 30, 30)},
        {dsSizeTL, {1, 2}, QRectF(11, 22, 29, 38)},
        {dsSizeTR, {1, 2}, QRectF(10, 22, 31, 38)},
        {dsSizeBL, {1, 2}, QRectF(11, 20, 29, 42)},
        {dsSizeBR, {-1, -2}, QRectF(10, 20, 29, 38)},
        {dsNone, {7, 7}, start},
        // Past the opposite edge the dragged edge stops 1.0 from the fixed one.
        {dsSizeL, {100, 0}, QRectF(39, 20, 1, 40)},
        {dsSizeR, {-100, 0}, QRectF(10, 20, 1, 40)},
        {dsSizeT, {0, 100}, QRectF(10, 59, 30, 1)},
        {dsSizeB, {0, -40}, QRectF(10, 20, 30, 1)},
        {dsSizeTL, {50, 50}, QRectF(39, 59, 1, 1)},
        {dsSizeBR, {-29.5, -39.5}, QRectF(10, 20, 1, 1)},
        {dsSizeTR, {-50, 50}, QRectF(10, 59, 1, 1)},
        {dsSizeBL, {50, -50}, QRectF(39, 20, 1, 1)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(frame.Dragged(start, c.state, c.delta), c.want) << c.state;
}

TEST(ImageViewModel, ChangesReportTheDamagedImageArea)
{
    TImgView32 view;
    TChangeLog log(view);
    TImageLayer &sticker = BitmapLayer(view, QRectF(10, 10, 20, 20), Filled(4, 4, Red));
    // Adding the layer reported its own area; the log is cleared so only the steps below count.
    log.Areas.clear();

    sticker.SetLocation(QRectF(15, 12, 20, 20));
    sticker.SetLocation(QRectF(15, 12, 20, 20));
    sticker.Changed();
    sticker.SetHidden(true);
    sticker.SetLocation(QRectF(100, 100, 20, 20)); // hidden: nothing on screen moves
    sticker.SetHidden(false);
    sticker.SetVisible(false);
    // A move reports old and new areas together: (10, 10, 20, 20) and (15, 12, 20, 20) give (10,
    // 10, 25, 22). The repeated location reports nothing, and the move made while hidden reports
    // nothing.
    EXPECT_EQ(log.Areas, (std::vector<QRectF>{QRectF(10, 10, 25, 22), QRectF(15, 12, 20, 20), QRectF(15, 12, 20, 20),
                                               QRectF(100, 100, 20, 20), QRectF(100, 100, 20, 20)}));

    // Suspended changes gather into one report at the outermost EndUpdate.
    log.Areas.clear();
    sticker.SetVisible(true);
    // Nested updates report nothing until the outer EndUpdate. The one entry seen after the inner
    // EndUpdate is the earlier SetVisible(true).
    view.BeginUpdate();
    view.BeginUpdate();
    sticker.SetLocation(QRectF(0, 0, 10, 10));
    view.Changed(QRectF(200, 200, 1, 1));
    view.EndUpdate();
    EXPECT_TRUE(log.Areas.size() == 1 && view.Updating());
    view.EndUpdate();
    // The move from (100, 100, 20, 20) to (0, 0, 10, 10), joined with (200, 200, 1, 1), gives (0,
    // 0, 201, 201).
    EXPECT_EQ(log.Areas, (std::vector<QRectF>{QRectF(100, 100, 20, 20), QRectF(0, 0, 201, 201)}));
    view.EndUpdate(); // unbalanced: ignored

    // One whole-view change among them makes the report the whole view.
    log.Areas.clear();
    view.BeginUpdate();
    sticker.SetLocation(QRectF(1, 1, 10, 10));
    view.Changed();
    view.EndUpdate();
    ASSERT_EQ(log.Areas.size(), 1u);
    EXPECT_TRUE(log.Areas[0].isEmpty());

    // A new zoom is a change of the whole view; the same zoom is none.
    log.Areas.clear();
    view.SetScale(0.5);
    view.SetScale(0.5);
    EXPECT_EQ(log.Areas, (std::vector<QRectF>{QRectF()}));
    EXPECT_EQ(view.Display().Scale, 0.5);

    // Restacking and deleting report the layer's place; clearing everything.
    log.Areas.clear();
    // The new layer lands at index 1 above the sticker, so SendToBack moves it to 0 and
    // DeleteLayer removes that same layer. Each step reports (50, 50, 5, 5), and ClearLayers
    // reports the whole view.
    BitmapLayer(view, QRectF(50, 50, 5, 5), Filled(1, 1, Blue));
    view.SendToBack(view.Layer(1));
    view.DeleteLayer(view.Layer(0));
    view.ClearLayers();
    EXPECT_EQ(log.Areas, (std::vector<QRectF>{QRectF(50, 50, 5, 5), QRectF(50, 50, 5, 5), QRectF(50, 50, 5, 5),
                                               QRectF()}));
}

TEST(ImageViewModel, FramesFollowTheirChildAndLetGoWhenItIsDeleted)
{
    TImgView32 view;
    TImageLayer &sticker = BitmapLayer(view, QRectF(10, 10, 20, 20), Filled(2, 2, Red));
    TImageLayer &frame = view.AddLayer(lkRubberBand, lrHandleFrame);
    // The frame follows the layer whose identity is set as its child.
    frame.Frame()->Child = sticker.Identity();
    frame.SetLocation(sticker.Location());
    TChangeLog log(view);

    sticker.SetLocation(QRectF(12, 11, 20, 20));
    EXPECT_EQ(frame.Location(), QRectF(12, 11, 20, 20));
    // The sticker's own move, then the frame's.
    EXPECT_EQ(log.Areas, (std::vector<QRectF>{QRectF(10, 10, 22, 21), QRectF(10, 10, 22, 21)}));
    // A hidden child still takes its frame along.
    sticker.SetHidden(true);
    sticker.SetLocation(QRectF(0, 0, 5, 5));
    EXPECT_EQ(frame.Location(), QRectF(0, 0, 5, 5));

    // Deleting the child resets the frame's child to 0 and hides the frame, which stays in the
    // stack.
    view.DeleteLayer(sticker);
    EXPECT_EQ(frame.Frame()->Child, 0);
    EXPECT_FALSE(frame.Visible());
    EXPECT_EQ(view.LayerCount(), 1);
}

TEST(ImageViewModel, RenderShowsOnlyShowingLayersAtImageResolution)
{
    TImgView32 view;
    view.Bitmap().SetSize(6, 4);
    // The photo shows opaque whatever alpha it holds.
    view.Bitmap().Clear(Red & 0x00FFFFFF);
    // The zoom and where the picture lies on screen do not matter.
    view.SetScale(0.25);
    view.SetDisplay({QPointF(37, -11), 3.0});

    BitmapLayer(view, QRectF(1, 1, 2, 2), Filled(2, 2, Blue));
    BitmapLayer(view, QRectF(0, 0, 6, 4), Filled(6, 4, Green)).SetHidden(true);
    BitmapLayer(view, QRectF(0, 0, 6, 4), Filled(6, 4, Green)).SetVisible(false);
    TImageLayer &frame = view.AddLayer(lkRubberBand, lrHandleFrame);
    frame.SetLocation(QRectF(0, 0, 6, 4));
    // A 1 by 1 picture stretched over 2 by 2 pixels.
    TImageLayer &stretched = BitmapLayer(view, QRectF(4, 2, 2, 2), Filled(1, 1, Blue));
    TImageLayer &caption = view.AddLayer(lkPositioned, lrTextBox);
    auto painter = std::make_shared<TFillPainter>(Green);
    caption.SetPainter(painter);
    caption.SetLocation(QRectF(0, 3, 1, 1));

    TBitmap32 out;
    view.RenderViewToBitmap(out);
    // The hidden and invisible greens and the frame are absent. The 1 × 1 blue fills its 2 × 2
    // location, and the painted caption is green at (0, 3), drawn at scale 1.
    EXPECT_EQ(Letters(out), (std::vector<std::string>{"RRRRRR", "RBBRRR", "RBBRBB", "GRRRBB"}));
    EXPECT_EQ(painter->LastScale, 1.0);
    EXPECT_EQ(view.Bitmap().Pixel(1, 1), Red & 0x00FFFFFF);

    // Pixels changed in place show once the layer is told.
    *stretched.Bitmap()->PixelPtr(0, 0) = Green;
    stretched.Changed();
    view.RenderViewToBitmap(out);
    EXPECT_EQ(Letters(out)[3], "GRRRGG");
}

TEST(ImageViewModel, RenderLeavesOutTheDrawStageKeyAndBlendsWithMasterAlpha)
{
    TImgView32 view;
    view.Bitmap().SetSize(4, 1);
    view.Bitmap().Clear(Color32(0, 0, 0));

    // The key colour is left out whatever its alpha; every other pixel of
    // the stage shows opaque.
    auto stage = Filled(4, 1, DrawStageKeyColor, dmTransparent);
    *stage->PixelPtr(1, 0) = Blue & 0x00FFFFFF;
    *stage->PixelPtr(2, 0) = DrawStageKeyColor & 0x00FFFFFF;
    // Stage pixels equal to the key colour in RGB are left out whatever their alpha; the alpha-0
    // blue shows as opaque blue.
    TImageLayer &drawStage = BitmapLayer(view, QRectF(0, 0, 4, 1), std::move(stage), lrDrawStage);
    drawStage.SetTransparentColor(DrawStageKeyColor);

    // White at alpha 128 with master alpha 128 over black: about a quarter.
    auto half = Filled(1, 1, Color32(255, 255, 255, 128), dmBlend);
    half->SetMasterAlpha(128);
    BitmapLayer(view, QRectF(3, 0, 1, 1), std::move(half));
    auto opaque = Filled(1, 1, Color32(255, 255, 255), dmBlend);
    opaque->SetMasterAlpha(128);
    BitmapLayer(view, QRectF(0, 0, 1, 1), std::move(opaque));

    TBitmap32 out;
    view.RenderViewToBitmap(out);
    EXPECT_EQ(out.Pixel(1, 0), Blue);
    EXPECT_EQ(out.Pixel(2, 0), Color32(0, 0, 0));
    const auto near = [](TColor32 pixel, int level) {
        return AlphaComponent(pixel) == 255 && std::abs(RedComponent(pixel) - level) <= 1 &&
               RedComponent(pixel) == GreenComponent(pixel) && GreenComponent(pixel) == BlueComponent(pixel);
    };
    EXPECT_PRED2(near, out.Pixel(0, 0), 128);
    EXPECT_PRED2(near, out.Pixel(3, 0), 64);

    // An all-key stage draws nothing at all.
    drawStage.Bitmap()->Clear(DrawStageKeyColor);
    drawStage.Changed();
    EXPECT_TRUE(drawStage.PaintImage().isNull());
}

TEST(ImageViewModel, RenderShowsALayerFarRightOnAWidePhoto)
{
    TImgView32 view;
    view.Bitmap().SetSize(6000, 1000);
    view.Bitmap().Clear(Red);
    TImageLayer &sticker = BitmapLayer(view, QRectF(5500, 100, 50, 50), Filled(50, 50, Blue));
    TBitmap32 out;
    view.RenderViewToBitmap(out);
    // 5525 is inside the 5500..5550 span and 5499 is just left of it; hiding the sticker brings
    // the red photo back there.
    EXPECT_EQ(out.Pixel(5525, 125), Blue);
    EXPECT_EQ(out.Pixel(5499, 125), Red);
    sticker.SetHidden(true);
    view.RenderViewToBitmap(out);
    EXPECT_EQ(out.Pixel(5525, 125), Red);
}

TEST(LayerCompositor, PhotoIsShownNearestPixelOpaqueOnBlack)
{
    TBitmap32 photo(2, 2);
    photo.Bits()[0] = Red & 0x00FFFFFF;
    photo.Bits()[1] = Green;
    photo.Bits()[2] = Blue;
    photo.Bits()[3] = Color32(255, 255, 255, 7);
    // Twice its size from (1, 1): view pixels 1..4 show it.
    QImage buffer(6, 6, QImage::Format_RGB32);
    // At scale 2 from offset (1, 1), photo pixel (px, py) covers view pixels 1 + 2px to 2 + 2px.
    // Pixels outside are black, and alpha is ignored, so the alpha-0 red and the alpha-7 white
    // both show.
    PaintPhoto(buffer, QRect(0, 0, 6, 6), photo, {QPointF(1, 1), 2.0});
    TBitmap32 seen(6, 6);
    for (int y = 0; y < 6; ++y)
        std::copy_n(reinterpret_cast<const TColor32 *>(buffer.constScanLine(y)), 6, seen.ScanLine(y));
    EXPECT_EQ(Letters(seen),
              (std::vector<std::string>{"KKKKKK", "KRRGGK", "KRRGGK", "KBBWWK", "KBBWWK", "KKKKKK"}));

    // A part of the view: the buffer stands for view (4, 4) to (6, 6).
    QImage part(2, 2, QImage::Format_RGB32);
    // The buffer's (0, 0) is view (4, 4), which is photo pixel (1, 1), white. Its (1, 0) is view
    // (5, 4), past the photo, so black.
    PaintPhoto(part, QRect(4, 4, 2, 2), photo, {QPointF(1, 1), 2.0});
    EXPECT_EQ(part.pixel(0, 0), Color32(255, 255, 255));
    EXPECT_EQ(part.pixel(1, 0), Color32(0, 0, 0));
    EXPECT_EQ(part.pixel(0, 1), Color32(0, 0, 0));
}

TEST(LayerCompositor, FrameLinesLieOnTheLayersEdgePixels)
{
    TImgView32 view;
    TImageLayer &frame = view.AddLayer(lkRubberBand, lrHandleFrame);
    frame.Frame()->HandleSize = 1;
    // View pixels 4..23 across, 4..15 down.
    frame.SetLocation(QRectF(2, 2, 10, 6));
    QImage canvas(30, 20, QImage::Format_RGB32);
    canvas.fill(Qt::red);
    QPainter painter(&canvas);
    PaintFrames(painter, view, {QPointF(0, 0), 2.0});
    painter.end();
    const QRgb black = 0xFF000000u, white = 0xFFFFFFFFu, red = 0xFFFF0000u;
    const struct {
        QPoint at;
        QRgb want;
    } cases[] = {
        {{4, 4}, white},   {{23, 4}, white},  {{4, 15}, white},  {{23, 15}, white}, // corner handles
        {{13, 4}, white},  {{23, 9}, white},  {{13, 15}, white}, {{4, 9}, white},   // side handles
        {{3, 3}, black},   {{24, 16}, black}, {{5, 5}, black},                      // handle outlines
        {{8, 4}, black},   {{8, 15}, black},  {{4, 12}, black},  {{23, 12}, black}, // frame lines
        {{8, 16}, red},    {{24, 12}, red},   {{8, 5}, red},     {{10, 10}, red},   // outside and inside
    };
    for (const auto &c : cases)
        EXPECT_EQ(canvas.pixel(c.at), c.want) << c.at.x() << "," << c.at.y();
}
