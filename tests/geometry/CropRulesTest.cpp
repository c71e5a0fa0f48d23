// The crop frame's rules, the selection frame on the canvas and the cut of
// the raster.

#include "geometry/CropRules.h"
#include "geometry/GeometryAppliers.h"
#include "geometry/SelectionFrame.h"
#include "history/ReplayEngine.h"
#include "overlays/CanvasMouse.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TRecordRect Dragged(int x0, int y0, int x1, int y1, TCropRatio ratio, bool landscape)
{
    TRecordRect rect{x0, y0, x1, y1};
    FitDragToRatio(rect, ratio, landscape);
    return rect;
}

void Fill(TBitmap32 &bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            *bitmap.PixelPtr(x, y) = TColor32(y) * 65536u + TColor32(x) + 0x5A000000u;
}

} // namespace

TEST(CropRules, RatioTable)
{
    const struct {
        int index, w, h;
        float a, b;
    } table[] = {{0, 1200, 800, 1.5f, 1}, {0, 800, 1200, 1.5f, 1}, {0, 700, 300, 7.0f / 3.0f, 1},
                 {0, 500, 500, 1, 1},     {0, 0, 0, 1, 1},          {1, 1200, 800, 1, 1},
                 {2, 1200, 800, 3, 2},    {3, 1200, 800, 4, 3}};
    for (const auto &row : table) {
        const TCropRatio ratio = CropRatio(row.index, row.w, row.h);
        EXPECT_EQ(ratio.A, row.a) << row.index << " " << row.w << "x" << row.h;
        EXPECT_EQ(ratio.B, row.b) << row.index;
    }
}

TEST(CropRules, DragsFollowTheRatioInTheirDirection)
{
    const TCropRatio threeTwo{3, 2}, fourThree{4, 3}, panorama{10, 1};
    const struct {
        const char *what;
        TRecordRect drag;
        TCropRatio ratio;
        bool landscape;
        TRecordRect built;
    } table[] = {
        {"landscape down-right", {100, 100, 400, 150}, threeTwo, true, {100, 100, 400, 300}},
        {"portrait down-right", {100, 100, 130, 400}, threeTwo, false, {100, 100, 300, 400}},
        {"landscape up-right grows up", {100, 100, 400, 50}, threeTwo, true, {100, 100, 400, -100}},
        {"landscape down-left grows down", {100, 100, 10, 150}, threeTwo, true, {100, 100, 10, 160}},
        {"landscape up-left grows up", {100, 100, 10, 50}, threeTwo, true, {100, 100, 10, 40}},
        {"portrait up-left grows left", {100, 100, 90, 40}, threeTwo, false, {100, 100, 60, 40}},
        {"halves to even: 1.5 is 2", {0, 0, 2, 5}, fourThree, true, {0, 0, 2, 2}},
        {"halves to even: 4.5 is 4", {0, 0, 6, 5}, fourThree, true, {0, 0, 6, 4}},
        {"at least a pixel", {50, 50, 53, 60}, panorama, true, {50, 50, 53, 51}},
        {"at least a pixel, dragged left", {50, 50, 47, 60}, panorama, true, {50, 50, 47, 51}},
    };
    for (const auto &row : table)
        EXPECT_EQ(Dragged(row.drag.Left, row.drag.Top, row.drag.Right, row.drag.Bottom, row.ratio, row.landscape),
                  row.built)
            << row.what;
}

TEST(CropRules, HandlesHoldTheRatio)
{
    const TCropRatio threeTwo{3, 2};
    const struct {
        TDragState handle;
        bool landscape;
        QRectF proposed, held;
    } table[] = {
        {dsSizeR, true, {10, 10, 300, 50}, {10, 10, 300, 200}},
        {dsSizeL, true, {10, 10, 150, 50}, {10, 10, 150, 100}},
        {dsSizeBL, true, {10, 10, 90, 50}, {10, 10, 90, 60}},
        {dsSizeBR, false, {10, 10, 200, 50}, {10, 10, 200, 300}},
        {dsSizeB, true, {10, 10, 20, 200}, {10, 10, 300, 200}},
        {dsSizeT, false, {10, 10, 20, 300}, {10, 10, 200, 300}},
        {dsSizeTR, true, {10, 10, 20, 100}, {10, 10, 150, 100}},
        {dsSizeTL, true, {50, 40, 60, 100}, {-40, 40, 150, 100}},
        {dsMove, true, {10, 10, 77, 33}, {10, 10, 77, 33}},
    };
    for (const auto &row : table) {
        QRectF proposed = row.proposed;
        FitResizeToRatio(proposed, row.handle, threeTwo, row.landscape);
        EXPECT_EQ(proposed, row.held) << "handle " << row.handle;
    }
    // 32-bit floats: a third is the float nearest to it.
    QRectF proposed(0, 0, 1, 1);
    FitResizeToRatio(proposed, dsSizeR, {3, 1}, true);
    EXPECT_EQ(proposed.height(), double(1.0f / 3.0f));
}

TEST(CropRules, OrientationSwapAboutTheTopLeftCorner)
{
    QRectF frame(10, 20, 300, 200);
    EXPECT_EQ(SwapOrientation(frame, false), 100);
    EXPECT_EQ(frame, QRectF(10, 20, 200, 300));
    EXPECT_EQ(SwapOrientation(frame, true), 100);
    EXPECT_EQ(frame, QRectF(10, 20, 300, 200));
    QRectF square(0, 0, 50, 50);
    EXPECT_EQ(SwapOrientation(square, false), 0);
    EXPECT_EQ(square, QRectF(0, 0, 50, 50));

    QRectF nearTheEdge(900, 600, 300, 200);
    SwapOrientation(nearTheEdge, false);
    ClipFrameToImage(nearTheEdge, 1200, 800);
    EXPECT_EQ(nearTheEdge, QRectF(900, 600, 200, 200));
}

TEST(CropRules, UnitsAtAResolution)
{
    EXPECT_EQ(PixelsToUnit(600, cuInches, 300), 2.0);
    EXPECT_EQ(UnitToPixels(1.5, cuInches, 300), 450.0);
    EXPECT_DOUBLE_EQ(PixelsToUnit(300, cuCm, 300), 2.54);
    EXPECT_DOUBLE_EQ(PixelsToUnit(300, cuMm, 300), 25.4);
    EXPECT_EQ(PixelsToUnit(123, cuPixels, 72), 123.0);
    for (int unit : {cuPixels, cuInches, cuCm, cuMm})
        for (int dpi : {72, 96, 120, 300, 600})
            EXPECT_NEAR(UnitToPixels(PixelsToUnit(777, unit, dpi), unit, dpi), 777.0, 1e-9) << unit << " " << dpi;
}

TEST(CropRules, RoundingInwards)
{
    EXPECT_EQ(RoundInwards(QRectF(QPointF(10.4, 10.6), QPointF(100.6, 50.2))), (TRecordRect{11, 11, 100, 50}));
    EXPECT_EQ(RoundInwards(QRectF(QPointF(3, 4), QPointF(9, 12))), (TRecordRect{3, 4, 9, 12}));
    // Less than a pixel wide: the right edge is raised to the left.
    EXPECT_EQ(RoundInwards(QRectF(QPointF(10.4, 5), QPointF(10.9, 6))), (TRecordRect{11, 5, 11, 6}));
    const TRecordRect r{11, 11, 100, 50};
    EXPECT_TRUE(RectContains(r, {11, 11}));
    EXPECT_TRUE(RectContains(r, {99, 49}));
    EXPECT_FALSE(RectContains(r, {100, 20}));
    EXPECT_FALSE(RectContains(r, {20, 50}));
    EXPECT_FALSE(RectContains(r, {10, 20}));
}

TEST(CropBitmap, KeepsTheBlockAsAPlainCopyWould)
{
    // A small raster crops in its own buffer; a large one moves a large
    // block within its buffer and gives a small block a buffer of its own.
    const struct {
        int w, h;
        TRecordRect block;
    } table[] = {{64, 48, {5, 7, 60, 40}},         {64, 48, {0, 0, 64, 48}},        {64, 48, {63, 47, 64, 48}},
                 {2100, 2100, {10, 20, 1900, 1800}}, {2100, 2100, {300, 400, 350, 460}}, {64, 48, {-5, -5, 80, 10}}};
    for (const auto &row : table) {
        TBitmap32 raster(row.w, row.h);
        Fill(raster);
        TBitmap32 original;
        original.Assign(raster);
        raster.Crop(row.block.Left, row.block.Top, row.block.Right, row.block.Bottom);
        const TRecordRect b = OrderAndClip(row.block, row.w, row.h);
        ASSERT_EQ(raster.Width(), b.Right - b.Left);
        ASSERT_EQ(raster.Height(), b.Bottom - b.Top);
        for (int y = 0; y < raster.Height(); ++y)
            for (int x = 0; x < raster.Width(); ++x)
                ASSERT_EQ(raster.Pixel(x, y), original.Pixel(b.Left + x, b.Top + y)) << x << "," << y;
    }
}

TEST(CropBitmap, TheRecordCutsExactlyItsRectangle)
{
    TReplayEngine engine;
    RegisterGeometryAppliers(engine.Appliers);
    TImgView32 view;
    view.Bitmap().SetSize(200, 120);
    Fill(view.Bitmap());
    TBitmap32 original;
    original.Assign(view.Bitmap());
    TUndoRedoList log;
    log.AddItem(QStringLiteral("자르기 (11,11)-(100,50)"));
    engine.UndoRedoApply(0, log, view, rsFull);
    ASSERT_EQ(view.Bitmap().Width(), 89);
    ASSERT_EQ(view.Bitmap().Height(), 39);
    EXPECT_EQ(view.Bitmap().Pixel(0, 0), original.Pixel(11, 11));
    EXPECT_EQ(view.Bitmap().Pixel(88, 38), original.Pixel(99, 49));

    // Corners given the other way round, and a rectangle reaching past the photo.
    TBitmap32 raster;
    raster.Assign(original);
    UndoRedo_Cut(raster, {150, 100, 120, 300});
    EXPECT_EQ(raster.Width(), 30);
    EXPECT_EQ(raster.Height(), 20);
    EXPECT_EQ(raster.Pixel(0, 0), original.Pixel(120, 100));

    // Nothing of the photo in the rectangle: refused, the photo kept.
    raster.Assign(original);
    EXPECT_THROW(UndoRedo_Cut(raster, {300, 10, 400, 50}), std::invalid_argument);
    EXPECT_THROW(UndoRedo_Cut(raster, {30, 10, 30, 50}), std::invalid_argument);
    EXPECT_EQ(raster.Width(), 200);
    EXPECT_EQ(raster.Pixel(5, 5), original.Pixel(5, 5));
}

// The frame as the crop and red-eye tools use it, driven by the mouse
// dispatch: a canvas shown 1:1 at the viewport's top-left, zoom value 0.
class SelectionFrameTest : public testing::Test {
protected:
    SelectionFrameTest()
    {
        view.Bitmap().SetSize(1200, 800);
        view.Bitmap().Clear(Color32(10, 20, 30));
        mouse.PhotoOpen = true;
        mouse.ZoomValue = [] { return 0; };
        TFrameToolSteps steps;
        steps.DoubleClicked = [this] { ++doubleClicks; };
        const TCanvasTool tool = SelectionFrameTool(frame, 7, steps);
        mouse.SetTool(iectCut, tool);
        mouse.Mode = iectCut;
    }

    TCanvasEvent Event(Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
    {
        TCanvasEvent e;
        e.Button = button;
        e.Buttons = held;
        e.ViewPoint = at;
        e.Layer = view.LayerAt(at);
        return e;
    }
    void Drag(QPoint from, QPoint to)
    {
        mouse.MouseDown(Event(Qt::LeftButton, Qt::LeftButton, from));
        mouse.MouseMove(Event(Qt::NoButton, Qt::LeftButton, (from + to) / 2));
        mouse.MouseMove(Event(Qt::NoButton, Qt::LeftButton, to));
        mouse.MouseUp(Event(Qt::LeftButton, Qt::NoButton, to));
    }

    TImgView32 view;
    TCanvasMouse mouse{view};
    TSelectionFrame frame{view};
    int doubleClicks = 0;
};

TEST_F(SelectionFrameTest, DrawnOrderedAndClipped)
{
    frame.FitDrag = [](TRecordRect &rect) { FitDragToRatio(rect, {3, 2}, true); };
    Drag({100, 100}, {400, 150});
    ASSERT_TRUE(frame.Exists());
    EXPECT_EQ(frame.Location(), QRectF(100, 100, 300, 200));
    EXPECT_EQ(frame.Layer()->Role(), lrSelectionFrame);
    EXPECT_EQ(frame.Layer()->Frame()->Child, 0);
    // A double-click counts inside the frame only, its right edge excluded.
    for (QPoint at : {QPoint(399, 299), QPoint(400, 200), QPoint(99, 200)}) {
        mouse.MouseMove(Event(Qt::NoButton, Qt::NoButton, at));
        mouse.DoubleClick(Event(Qt::LeftButton, Qt::LeftButton, at));
    }
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(mouse.Cursor(), 7);

    // A press on the frame's corner would take its handle.
    frame.Remove();
    // Up and to the right past the photo's top: ordered, then clipped.
    Drag({100, 100}, {400, 50});
    EXPECT_EQ(frame.Location(), QRectF(100, 0, 300, 100));
    EXPECT_EQ(view.LayerCount(), 1);

    // A press and a move along one row builds nothing; the press took the old frame.
    Drag({600, 500}, {900, 500});
    EXPECT_FALSE(frame.Exists());
    // A drag wholly outside the photo leaves nothing.
    frame.Build({1300, 900}, {1400, 1000});
    EXPECT_FALSE(frame.Exists());
}

TEST_F(SelectionFrameTest, HandlesResizeWithTheRatioThenTheClamp)
{
    frame.Resizing = [](QRectF &proposed, TDragState state) { FitResizeToRatio(proposed, state, {3, 2}, true); };
    int resized = 0;
    frame.Resized = [&resized] { ++resized; };
    frame.Show(QRectF(100, 100, 300, 200));
    // The right handle: the bottom follows the width.
    Drag({400, 200}, {700, 200});
    EXPECT_EQ(frame.Location(), QRectF(100, 100, 600, 400));
    EXPECT_GT(resized, 0);
    // Past the photo's right edge the clamp holds the frame inside.
    Drag({700, 300}, {1500, 300});
    EXPECT_EQ(frame.Location().right(), 1200);
    EXPECT_EQ(frame.Location().bottom(), 800);
    // Moved to the left past the edge: the left edge stops at 0.
    const double width = frame.Location().width();
    Drag({300, 300}, {0, 300});
    EXPECT_EQ(frame.Location().left(), 0);
    EXPECT_LE(frame.Location().width(), width);
}

TEST_F(SelectionFrameTest, CompanionAndLifetime)
{
    view.AddLayer(lkPositioned);
    frame.WithCompanion = true;
    frame.Show(QRectF(10, 10, 40, 30));
    EXPECT_EQ(frame.CutIndex(), 1);
    ASSERT_EQ(view.LayerCount(), 3);
    const TImageLayer &companion = view.Layer(2);
    EXPECT_EQ(companion.Location(), QRectF(10, 10, 40, 30));
    EXPECT_TRUE(companion.PaintImage().isNull()); // shows nothing
    TBitmap32 picture;
    view.RenderViewToBitmap(picture);
    EXPECT_EQ(picture.Pixel(20, 20), view.Bitmap().Pixel(20, 20) | 0xFF000000u);

    // A handle drag moves the companion with the frame.
    Drag({50, 25}, {80, 25});
    EXPECT_EQ(view.Layer(2).Location(), frame.Location());

    frame.Remove();
    EXPECT_EQ(view.LayerCount(), 1);
    frame.Show(QRectF(10, 10, 40, 30));
    // A replay that clears the stack leaves no frame behind.
    view.ClearLayers();
    EXPECT_FALSE(frame.Exists());
}
