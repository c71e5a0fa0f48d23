/*
 * Drives TCanvasMouse through the fixture's press, drag and release helpers over a 400×300
 * TImgView32. It checks how overlay layers are selected, moved, framed and sent back, how tool
 * modes receive presses, how panning scrolls and how the cursor follows the pointer. Each helper
 * builds a TCanvasEvent whose Layer is found by the view at the image point, so hit-testing is
 * done before the mouse sees the event. The free functions for point scaling, tool hotspots and
 * clamping to the photo are checked against tables of worked values.
 */
#include "overlays/CanvasMouse.h"
#include "overlays/OverlayCommands.h"
#include "overlays/ScalePoint.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A canvas shown 1:1 at the viewport's top-left, with the zoom slider at
// 0 so that the point conversion is the plain one.
class CanvasMouseTest : public testing::Test {
protected:
    // PhotoOpen is set as it would be with a photo loaded. ZoomValue always returning 0 keeps the
    // zoom term out of point conversion. ScrollBy records each requested delta so panning can be
    // checked afterwards.
    CanvasMouseTest()
    {
        view.Bitmap().SetSize(400, 300);
        view.Bitmap().Clear(Color32(10, 20, 30));
        mouse.PhotoOpen = true;
        mouse.ZoomValue = [] { return 0; };
        mouse.ScrollBy = [this](const QPoint &delta) { scrolled.push_back(delta); };
    }

    // Adds a bitmap layer of the given role, filled red and sized to the rectangle. Tag is the
    // layer count right after adding, so successive overlays get distinct tags.
    TImageLayer &Overlay(TLayerRole role, QRectF where)
    {
        TImageLayer &layer = view.AddLayer(lkBitmap, role);
        auto picture = std::make_unique<TBitmap32>(int(where.width()), int(where.height()));
        picture->Clear(Color32(200, 0, 0));
        layer.SetBitmap(std::move(picture));
        layer.SetLocation(where);
        layer.Tag = view.LayerCount();
        return layer;
    }

    // Layer is whatever view.LayerAt finds at the converted image point. An event at a position
    // off every layer therefore carries null.
    TCanvasEvent Event(Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
                       Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        TCanvasEvent e;
        e.Button = button;
        e.Buttons = held;
        e.Modifiers = keys;
        e.ViewPoint = at;
        e.Layer = view.LayerAt(view.Display().ViewToImage(at));
        return e;
    }
    // A press holds the button it presses, while a release holds none.
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        mouse.MouseDown(Event(button, button, at, keys));
    }
    // Drag always reports the left button held, whatever button began the gesture.
    void Drag(QPoint to) { mouse.MouseMove(Event(Qt::NoButton, Qt::LeftButton, to)); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse.MouseUp(Event(button, Qt::NoButton, at));
    }
    void Click(QPoint at)
    {
        Press(at);
        Release(at);
    }

    TImgView32 view;
    TCanvasMouse mouse{view};
    std::vector<QPoint> scrolled;
};

TEST(ScalePoint, HotspotsRoundingAndZeroCoordinates)
{
    const struct {
        int tool;
        QPoint hotspot;
    } table[] = {{dtPen, {-6, 10}},   {dtEraser, {-5, 5}},  {dtBrush, {-5, 9}},   {dtAirBrush, {-15, -5}},
                 {dtFludFill, {-5, 11}}, {dtCut, {0, 2}},    {dtStLine, {0, 2}},   {dtStArrow, {0, 2}},
                 {dtRect, {0, 2}},    {dtEllipse, {0, 2}},  {dtRoundRect, {0, 0}}, {dtText, {0, 0}},
                 {dtNone, {0, 0}}};
    for (const auto &row : table)
        EXPECT_EQ(ToolHotspot(row.tool), row.hotspot) << row.tool;

    // (X − ox − z/400 + dx) / s with halves to even: at scale 2 and zoom 0,
    // view 45 is 22.5 → 22, view 47 is 23.5 → 24.
    const TViewTransform half{QPointF(0, 0), 2.0};
    QPoint p;
    GetScalePoint(45, 47, dtNone, p, half, 0);
    EXPECT_EQ(p, QPoint(22, 24));
    // Origin, zoom term and hotspot: (100 − 20 − 400/400 − 6) / 1 = 73.
    GetScalePoint(100, 100, dtPen, p, TViewTransform{QPointF(20, 30), 1.0}, 400);
    // The y value is (100 − 30 − 400/400 + 10) / 1 = 79, adding the pen hotspot's y of 10.
    EXPECT_EQ(p, QPoint(73, 79));
    // A view coordinate of exactly 0 keeps that coordinate of the point.
    p = QPoint(5, 6);
    // p is both input and output. Here x stays 5 and y becomes 10 / 2 = 5. In the next call x
    // becomes 10 / 2 = 5 and y stays 5.
    GetScalePoint(0, 10, dtNone, p, half, 0);
    EXPECT_EQ(p, QPoint(5, 5));
    GetScalePoint(10, 0, dtNone, p, half, 0);
    EXPECT_EQ(p, QPoint(5, 5));
}

TEST_F(CanvasMouseTest, PressingAnUnselectedStickerDragsItInTheSameGesture)
{
    TImageLayer &sticker = Overlay(lrSticker, QRectF(50, 50, 40, 30));
    // One press both selects the sticker and starts its move. The drag of (15, 10) then moves it
    // from 50,50 to 65,60 without a second press, and the frame layer follows it.
    Press({60, 60});
    EXPECT_EQ(mouse.Selected(ofSticker), &sticker);
    ASSERT_TRUE(mouse.Frame(ofSticker));
    Drag({75, 70});
    Release({75, 70});
    EXPECT_EQ(sticker.Location(), QRectF(65, 60, 40, 30));
    EXPECT_EQ(mouse.Frame(ofSticker)->Location(), sticker.Location());
    // The frame is on top and shows; the render never has it.
    EXPECT_EQ(view.IndexOf(*mouse.Frame(ofSticker)), view.LayerCount() - 1);
    EXPECT_TRUE(mouse.Frame(ofSticker)->Shows());
}

TEST_F(CanvasMouseTest, ClicksOnASelectedOverlayWalkThroughTheStack)
{
    TImageLayer &lower = Overlay(lrSticker, QRectF(50, 50, 40, 40));
    TImageLayer &upper = Overlay(lrTextBox, QRectF(60, 60, 40, 40));
    // upper was added last, so it is the top layer at 70,70 and is chosen first.
    Click({70, 70});
    EXPECT_EQ(mouse.Selected(ofCaption), &upper);

    // A click without moving on the selected box sends it to the back and
    // selects the sticker that now lies on top there.
    Click({70, 70});
    // Index 0 is the bottom of the stack.
    EXPECT_EQ(view.IndexOf(upper), 0);
    EXPECT_EQ(mouse.Selected(ofCaption), nullptr);
    EXPECT_EQ(mouse.Selected(ofSticker), &lower);
    EXPECT_EQ(lower.Location(), QRectF(50, 50, 40, 40));
    EXPECT_EQ(upper.Location(), QRectF(60, 60, 40, 40));

    // A drag is no click: the selection stays and moves.
    Press({70, 70});
    Drag({72, 70});
    Release({72, 70});
    EXPECT_EQ(mouse.Selected(ofSticker), &lower);
    EXPECT_EQ(lower.Location(), QRectF(52, 50, 40, 40));
}

TEST_F(CanvasMouseTest, StickersTakeTheLeftButtonOnlyCaptionsAnyButton)
{
    TImageLayer &sticker = Overlay(lrSticker, QRectF(0, 0, 20, 20));
    TImageLayer &caption = Overlay(lrBalloon, QRectF(100, 100, 20, 20));
    Press({5, 5}, Qt::RightButton);
    Release({5, 5}, Qt::RightButton);
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);
    Press({105, 105}, Qt::RightButton);
    Release({105, 105}, Qt::RightButton);
    EXPECT_EQ(mouse.Selected(ofCaption), &caption);
    // Selecting the sticker clears the caption selection.
    Click({5, 5});
    EXPECT_EQ(mouse.Selected(ofSticker), &sticker);
    EXPECT_EQ(mouse.Selected(ofCaption), nullptr);
    // A plain left press on empty canvas drops them; a shifted one does not.
    Press({300, 250}, Qt::LeftButton, Qt::ShiftModifier);
    Release({300, 250});
    EXPECT_EQ(mouse.Selected(ofSticker), &sticker);
    Click({300, 250});
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);
}

TEST_F(CanvasMouseTest, ModesThatTakePressesOverOverlaysGetThemOnTheCanvas)
{
    Overlay(lrSticker, QRectF(0, 0, 50, 50));
    std::vector<std::pair<QPoint, bool>> downs;
    TOverlayPress press = opFallThrough;
    TCanvasTool crop;
    // The 7 among these traits comes back later as the cursor shown over empty canvas.
    crop.Traits = [&] { return TToolTraits{press, false, 7, false, dtNone}; };
    // Records the point and whether the event carried a layer. With opFallThrough the tool gets
    // this press with Layer null, even though (10, 12) lies on the sticker.
    crop.MouseDown = [&](const TCanvasEvent &e, const QPoint &at) { downs.push_back({at, e.Layer != nullptr}); };
    mouse.SetTool(iectCut, crop);
    mouse.Mode = iectCut;

    Click({10, 12});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_pair(QPoint(10, 12), false));
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);

    // The rectangle selection drops a selection first; the fill selects.
    mouse.Mode = iectResolution;
    // This test sets no tool for iectResolution, and a click in that mode selects the sticker, so
    // the next iectCut click has a selection to drop.
    Click({10, 10});
    ASSERT_TRUE(mouse.Selected(ofSticker));
    mouse.Mode = iectCut;
    press = opDropSelectionsFallThrough;
    Click({10, 10});
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);
    // The fill selects it and hands the press on as one on empty canvas,
    // which drops the selection again before the fill runs.
    press = opSelectFallThrough;
    Click({10, 10});
    // Three presses reached the crop tool, one for each iectCut click; the iectResolution click
    // never did.
    EXPECT_EQ(downs.size(), 3u);
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);
    // The cursor is still 0 right after the clicks. Only the move to (200, 200), off every layer,
    // brings the tool's 7.
    EXPECT_EQ(mouse.Cursor(), 0);
    mouse.MouseMove(Event(Qt::NoButton, Qt::NoButton, {200, 200}));
    EXPECT_EQ(mouse.Cursor(), 7);
}

TEST_F(CanvasMouseTest, PanningScrollsByTheDragAndNeverWithASelection)
{
    TCanvasTool resize;
    resize.Traits = [] {
        TToolTraits traits;
        traits.Pans = true;
        return traits;
    };
    mouse.SetTool(iectResolution, resize);
    Press({100, 100});
    // Each scroll delta is the previous point minus the new one. 100,100 to 90,95 gives (10, 5),
    // then 90,95 to 80,95 gives (10, 0). While panning the cursor is 8, and after the release it
    // returns to 0.
    Drag({90, 95});
    EXPECT_EQ(mouse.Cursor(), 8);
    Drag({80, 95});
    Release({80, 95});
    EXPECT_EQ(mouse.Cursor(), 0);
    ASSERT_EQ(scrolled.size(), 2u);
    EXPECT_EQ(scrolled[0], QPoint(10, 5));
    EXPECT_EQ(scrolled[1], QPoint(10, 0));

    TImageLayer &sticker = Overlay(lrSticker, QRectF(0, 0, 10, 10));
    mouse.SelectSticker(&sticker);
    // With a sticker selected, a Control-press on empty canvas far from it scrolls nothing, so
    // only the two earlier deltas remain.
    Press({300, 200}, Qt::LeftButton, Qt::ControlModifier);
    Drag({250, 200});
    EXPECT_EQ(scrolled.size(), 2u);
}

TEST_F(CanvasMouseTest, CursorOverLayersAndTheLastCursor)
{
    Overlay(lrSticker, QRectF(0, 0, 50, 50));
    mouse.SetCursor(5);
    // Over a layer the cursor becomes 12, while FLastCursor keeps the 5 set before. A second move
    // over the layer does not overwrite it, and leaving the layers restores 5.
    mouse.MouseMove(Event(Qt::NoButton, Qt::NoButton, {10, 10}));
    EXPECT_EQ(mouse.Cursor(), 12);
    EXPECT_EQ(mouse.FLastCursor, 5);
    mouse.MouseMove(Event(Qt::NoButton, Qt::NoButton, {20, 20}));
    EXPECT_EQ(mouse.FLastCursor, 5);
    mouse.MouseMove(Event(Qt::NoButton, Qt::NoButton, {200, 200}));
    EXPECT_EQ(mouse.Cursor(), 5);
}

TEST_F(CanvasMouseTest, TheCutPieceStopsTwentyPixelsInsideTheRightEdge)
{
    TImageLayer &piece = Overlay(lrCutPiece, QRectF(100, 100, 50, 40));
    mouse.SelectLayer(&piece);
    EXPECT_EQ(mouse.Frame(ofCut)->Frame()->Cursor, 9);
    Press({120, 120});
    // A drag of 500 to the right would put the left edge at 600. Instead the left edge stops at
    // 380 and the right at 400 on the 400-wide canvas, so the piece narrows to 20.
    Drag({620, 120});
    EXPECT_EQ(piece.Location().left(), 380);
    EXPECT_EQ(piece.Location().right(), 400);
    // The far drag up and to the left ends as 0,0 to 20,20, the same result as the last row of the
    // ClampToPhoto table.
    Drag({-500, -500});
    EXPECT_EQ(piece.Location(), QRectF(QPointF(0, 0), QPointF(20, 20)));
    Release({-500, -500});
}

TEST(ClampToPhoto, EdgesAsTheRuleSetsThem)
{
    const struct {
        QRectF in, out;
    } table[] = {
        {QRectF(QPointF(10, 10), QPointF(50, 50)), QRectF(QPointF(10, 10), QPointF(50, 50))},
        {QRectF(QPointF(-5, -5), QPointF(30, 30)), QRectF(QPointF(0, 0), QPointF(30, 30))},
        {QRectF(QPointF(350, 250), QPointF(450, 350)), QRectF(QPointF(350, 250), QPointF(400, 300))},
        {QRectF(QPointF(420, 310), QPointF(470, 330)), QRectF(QPointF(380, 280), QPointF(400, 300))},
        {QRectF(QPointF(-90, -90), QPointF(-40, -40)), QRectF(QPointF(0, 0), QPointF(20, 20))},
    };
    for (const auto &row : table) {
        QRectF r = row.in;
        ClampToPhoto(r, 400, 300);
        EXPECT_EQ(r, row.out) << row.in.left() << "," << row.in.top();
    }
}

TEST_F(CanvasMouseTest, TheDrawStageTakesEveryEventAndTheDualPageNone)
{
    int stage = 0, canvas = 0;
    TCanvasTool text;
    text.StageDown = text.StageMove = text.StageUp = [&](const TCanvasEvent &) { ++stage; };
    text.MouseDown = [&](const TCanvasEvent &, const QPoint &) { ++canvas; };
    mouse.SetTool(iectText, text);
    mouse.Mode = iectText;
    TImageLayer &sticker = Overlay(lrSticker, QRectF(0, 0, 50, 50));
    // The stage goes in as a layer after the sticker. Removing it leaves the sticker as the only
    // layer, and while it is present every event goes to the Stage calls.
    mouse.CreateDrawStage();
    Press({10, 10});
    Drag({20, 20});
    Release({20, 20});
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(canvas, 0);
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);
    mouse.RemoveDrawStage();
    EXPECT_EQ(view.LayerCount(), 1);
    EXPECT_EQ(&view.Layer(0), &sticker);

    // With DualPage set and the stage gone, a click on the sticker neither selects it nor reaches
    // the tool's MouseDown.
    mouse.DualPage = true;
    Click({10, 10});
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);
    EXPECT_EQ(canvas, 0);
}

TEST_F(CanvasMouseTest, SelectionsSurviveNoClearingOfTheStack)
{
    TImageLayer &sticker = Overlay(lrSticker, QRectF(0, 0, 50, 50));
    mouse.SelectSticker(&sticker);
    // Clearing the view's layers also clears the mouse's selection and frame, so no pointer to a
    // removed layer remains. A new overlay can then be selected by a click.
    view.ClearLayers();
    EXPECT_EQ(mouse.Selected(ofSticker), nullptr);
    EXPECT_EQ(mouse.Frame(ofSticker), nullptr);
    TImageLayer &again = Overlay(lrSticker, QRectF(0, 0, 50, 50));
    Click({10, 10});
    EXPECT_EQ(mouse.Selected(ofSticker), &again);
    // InitLayer empties the stack as well and leaves no selection of any kind.
    mouse.InitLayer();
    EXPECT_EQ(view.LayerCount(), 0);
    EXPECT_FALSE(mouse.AnySelection());
}

} // namespace
