/*
 * Integer rectangle helpers, plus TSelectionFrame, which keeps a rubber-band frame layer and an
 * optional companion layer on the view. It stores them as identity numbers and looks each one up
 * on every use, so a layer deleted elsewhere simply reads as absent. Show creates or reuses the
 * frame and wires its handle callbacks. StartDrag, DragTo and Build turn two pressed points into a
 * shown frame, and SelectionFrameTool wraps that sequence as canvas mouse handlers that remove the
 * old frame on each press.
 */
#include "geometry/SelectionFrame.h"

#include <algorithm>
#include <cmath>

TRecordRect RoundInwards(const QRectF &rect)
{
    // Example: 10.2 to 20.7 gives 11 to 20, which keeps only the pixels lying wholly inside.
    TRecordRect r{int(std::ceil(rect.left())), int(std::ceil(rect.top())), int(std::floor(rect.right())),
                  int(std::floor(rect.bottom()))};
    // A span narrower than a pixel, such as 10.2 to 10.8, gives ceil 11 and floor 10; right is
    // raised to 11, so the width is zero instead of negative.
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    return r;
}

bool RectContains(const TRecordRect &rect, const QPoint &point)
{
    // Half-open test: a point on the right or bottom edge is outside.
    return point.x() >= rect.Left && point.x() < rect.Right && point.y() >= rect.Top && point.y() < rect.Bottom;
}

TRecordRect OrderAndClip(const TRecordRect &rect, int width, int height)
{
    // The corners are ordered before clamping, so a rectangle dragged up or left still clips
    // correctly; one entirely off the raster, such as -5 to -1 on a width of 100, ends as 0 to 0.
    TRecordRect r{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
                  std::max(rect.Top, rect.Bottom)};
    r.Left = std::clamp(r.Left, 0, width);
    r.Right = std::clamp(r.Right, 0, width);
    r.Top = std::clamp(r.Top, 0, height);
    r.Bottom = std::clamp(r.Bottom, 0, height);
    return r;
}

TSelectionFrame::TSelectionFrame(TImgView32 &view) : FView(view) {}

// Both layers are taken off the view when the owner is destroyed.
TSelectionFrame::~TSelectionFrame() { Remove(); }

// An identity of 0 means no frame was made, so no lookup is done.
TImageLayer *TSelectionFrame::Layer() const { return FFrame ? FView.FindLayer(FFrame) : nullptr; }

QRectF TSelectionFrame::Location() const
{
    const TImageLayer *frame = Layer();
    return frame ? frame->Location() : QRectF();
}

void TSelectionFrame::SetLocation(const QRectF &rect)
{
    if (TImageLayer *frame = Layer()) {
        frame->SetLocation(rect);
        ShowCompanion(rect);
    }
}

void TSelectionFrame::Show(const QRectF &rect)
{
    TImageLayer *frame = Layer();
    if (frame) {
        FView.BringToFront(*frame);
    } else {
        // Records the layer count before the frame layer is added.
        FCut_Index = FView.LayerCount();
        frame = &FView.AddLayer(lkRubberBand, lrSelectionFrame);
        FFrame = frame->Identity();
    }
    // The handle settings and callbacks are set again on every Show, for a reused layer as well as
    // a new one.
    THandleFrame &handles = *frame->Frame();
    handles.Child = 0;
    handles.MinWidth = handles.MinHeight = 1.0;
    handles.MouseSensitive = true;
    // The page's Resizing step runs before the clamp, so the clamp into the photo has the last
    // word on the proposed rectangle.
    handles.OnResizing = [this](TImageLayer &, QRectF &proposed, TDragState state) {
        if (Resizing)
            Resizing(proposed, state);
        ClampToPhoto(proposed, FView.Bitmap().Width(), FView.Bitmap().Height());
    };
    handles.OnResized = [this](TImageLayer &moved) {
        ShowCompanion(moved.Location());
        if (Resized)
            Resized();
    };
    // The location is set only after the callbacks are in place.
    frame->SetLocation(rect);
    frame->SetVisible(true);
    ShowCompanion(rect);
}

void TSelectionFrame::ShowCompanion(const QRectF &rect)
{
    if (!WithCompanion)
        return;
    // The companion is made again whenever its layer is gone, for example after the layers were
    // cleared.
    TImageLayer *companion = FCompanion ? FView.FindLayer(FCompanion) : nullptr;
    if (companion) {
        FView.BringToFront(*companion);
    } else {
        // Opaque white drawn with white as the transparent colour: nothing
        // shows, whatever the size it is stretched to.
        companion = &FView.AddLayer(lkBitmap, lrPlain);
        FCompanion = companion->Identity();
        auto white = std::make_unique<TBitmap32>(1, 1);
        white->Clear(Color32(255, 255, 255));
        white->SetDrawMode(dmTransparent);
        companion->SetBitmap(std::move(white));
        companion->SetTransparentColor(Color32(255, 255, 255));
    }
    companion->SetLocation(rect);
}

void TSelectionFrame::Remove()
{
    // The companion goes before the frame, and each identity is zeroed even when its layer was not
    // found, so a stale number is never looked up again.
    for (std::int32_t *identity : {&FCompanion, &FFrame}) {
        if (TImageLayer *layer = *identity ? FView.FindLayer(*identity) : nullptr)
            FView.DeleteLayer(*layer);
        *identity = 0;
    }
}

void TSelectionFrame::StartDrag(const QPoint &at)
{
    FOrigin = at;
    Fselectionenabled = true;
}

void TSelectionFrame::DragTo(const QPoint &at)
{
    if (Fselectionenabled)
        Build(FOrigin, at);
}

void TSelectionFrame::Build(const QPoint &start, const QPoint &end)
{
    // A drag with no width or no height shows nothing; since each press already removed the old
    // frame, the canvas is then left without one.
    if (end.x() == start.x() || end.y() == start.y())
        return;
    TRecordRect rect{start.x(), start.y(), end.x(), end.y()};
    // The page's ratio step sees the corners as dragged, before they are ordered and clipped.
    if (FitDrag)
        FitDrag(rect);
    rect = OrderAndClip(rect, FView.Bitmap().Width(), FView.Bitmap().Height());
    // A frame is shown only when some area is left after clipping.
    if (rect.Right > rect.Left && rect.Bottom > rect.Top)
        Show(QRectF(QPointF(rect.Left, rect.Top), QPointF(rect.Right, rect.Bottom)));
}

TCanvasTool SelectionFrameTool(TSelectionFrame &frame, int cursor, TFrameToolSteps steps)
{
    TCanvasTool tool;
    tool.Traits = [cursor] {
        TToolTraits traits;
        traits.OverlayPress = opFallThrough;
        traits.FixedCursor = cursor;
        return traits;
    };
    // Pressed runs before the old frame is removed and the new drag starts.
    tool.MouseDown = [&frame, pressed = steps.Pressed](const TCanvasEvent &, const QPoint &at) {
        if (pressed)
            pressed();
        frame.Remove();
        frame.StartDrag(at);
    };
    // Moves without a press through this tool are ignored, and Built runs only once a frame
    // actually exists.
    tool.MouseMove = [&frame, built = steps.Built](const TCanvasEvent &, const QPoint &at) {
        if (!frame.Dragging())
            return;
        frame.DragTo(at);
        if (built && frame.Exists())
            built();
    };
    // Release ends the drag, so later moves no longer rebuild the frame.
    tool.MouseUp = [&frame](const TCanvasEvent &, const QPoint &) { frame.EndDrag(); };
    tool.DoubleClick = [&frame, clicked = steps.DoubleClicked](const QPoint &at) {
        // The double-click is tested against the frame rounded inwards, so a pixel the frame only
        // partly covers does not count as inside.
        if (clicked && frame.Exists() && RectContains(RoundInwards(frame.Location()), at))
            clicked();
    };
    return tool;
}
