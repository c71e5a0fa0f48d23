/*
 * A press decides what owns the gesture and records it in FCapture: the draw stage, a handle
 * frame, a caption or sticker, or the canvas and its mode's tool; moves and releases are routed by
 * that capture, not by what lies under the pointer. Selections and frames are kept as layer
 * identities and looked up in the view on every use, so a layer that left the stack reads as no
 * selection. Each family has one frame layer, reused across selections. A click without a drag on
 * a selected overlay sends it back and replays a press and release through MouseDown and MouseUp.
 */
#include "overlays/CanvasMouse.h"

#include "overlays/OverlayCommands.h"
#include "overlays/ScalePoint.h"

#include <cmath>

namespace {

constexpr int CursorFist = 8;
constexpr int CursorDrag = 9;
constexpr int CursorLayer = 12;
// ofCut is left out, so dropping overlay selections and selecting a caption or sticker never touch
// the cut piece's selection.
constexpr TOverlayFamily OverlayFamilies[] = {ofCaption, ofSticker, ofDrawing};

bool IsCaption(const TImageLayer &layer) { return layer.Role() == lrTextBox || layer.Role() == lrBalloon; }

// Opposite edges and opposite corners share a cursor; -1 marks a part that does not size (the
// frame's body), for which ChooseCursor uses the frame's own cursor.
int SizeCursor(TDragState state)
{
    switch (state) {
    case dsSizeL:
    case dsSizeR: return ccSizeWE;
    case dsSizeT:
    case dsSizeB: return ccSizeNS;
    case dsSizeTL:
    case dsSizeBR: return ccSizeNWSE;
    case dsSizeTR:
    case dsSizeBL: return ccSizeNESW;
    default: return -1;
    }
}

} // namespace

// Only Traits is set: the tool has no event handlers, so a left drag on empty canvas does nothing
// but the dispatch's panning.
TCanvasTool PanningTool()
{
    TCanvasTool tool;
    tool.Traits = [] {
        TToolTraits traits;
        traits.Pans = true;
        return traits;
    };
    return tool;
}

// Right and bottom are capped at the photo's size and left and top raised to 0, each edge on its
// own, so a rectangle dragged past an edge shrinks rather than stops: (-5,-5)-(50,50) in a 40 x 30
// photo becomes (0,0)-(40,30). An edge wholly past the far side is put back 20 pixels inside: a
// left of 45 in a width of 40 becomes 20, a right of -3 becomes 20.
void ClampToPhoto(QRectF &rect, int width, int height)
{
    double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    r = std::min(r, double(width));
    if (l <= 0)
        l = 0;
    if (t <= 0)
        t = 0;
    b = std::min(b, double(height));
    if (l >= width)
        l = width - 20;
    if (t >= height)
        t = height - 20;
    if (b <= 0)
        b = 20;
    if (r <= 0)
        r = 20;
    rect = QRectF(QPointF(l, t), QPointF(r, b));
}

void SnapToWholePixels(QRectF &rect)
{
    // floor(v + 0.5) rounds halves toward positive infinity: 2.5 gives 3 and -2.5 gives -2.
    const auto whole = [](double v) { return std::floor(v + 0.5); };
    rect = QRectF(QPointF(whole(rect.left()), whole(rect.top())), QPointF(whole(rect.right()), whole(rect.bottom())));
}

TCanvasMouse::TCanvasMouse(TImgView32 &view) : FView(view) {}

void TCanvasMouse::SetTool(TIMGEDITCONTROLTYPE mode, TCanvasTool tool)
{
    // A later call for the same mode replaces the earlier tool.
    FTools[mode] = std::move(tool);
}

void TCanvasMouse::SetFamilyHandlers(TOverlayFamily family, TFamilyFrameHandlers handlers)
{
    FFamilyHandlers[family] = std::move(handlers);
}

bool TCanvasMouse::ToolDeletesLayer()
{
    // False when the mode has no tool or the tool has no DeleteLayer handler.
    const TCanvasTool *tool = CurrentTool();
    return tool && tool->DeleteLayer && tool->DeleteLayer();
}

const TCanvasTool *TCanvasMouse::CurrentTool() const
{
    const auto it = FTools.find(Mode);
    return it == FTools.end() ? nullptr : &it->second;
}

TToolTraits TCanvasMouse::Traits() const
{
    const TCanvasTool *tool = CurrentTool();
    // With no tool or no Traits handler the defaults hold: presses on overlays select and drag, no
    // panning, no fixed cursor.
    return tool && tool->Traits ? tool->Traits() : TToolTraits{};
}

QPoint TCanvasMouse::ImagePoint(const QPoint &viewPoint, int tool)
{
    QPoint point;
    // Without a zoom callback the point is scaled as at 400, which the header gives as 1:1.
    GetScalePoint(viewPoint.x(), viewPoint.y(), tool, point, FView.Display(), ZoomValue ? ZoomValue() : 400);
    return point;
}

void TCanvasMouse::SetCursor(int cursor)
{
    // CursorChanged fires only when the cursor actually changes.
    if (cursor == FCursor)
        return;
    FCursor = cursor;
    if (CursorChanged)
        CursorChanged(cursor);
}

TImageLayer *TCanvasMouse::Selected(TOverlayFamily family)
{
    // An identity whose layer has left the view yields nullptr, though the identity stays stored
    // until the next Select.
    return FSelected[family] ? FView.FindLayer(FSelected[family]) : nullptr;
}

TImageLayer *TCanvasMouse::Frame(TOverlayFamily family)
{
    return FFrames[family] ? FView.FindLayer(FFrames[family]) : nullptr;
}

bool TCanvasMouse::AnySelection()
{
    for (int f = 0; f < OverlayFamilyCount; ++f)
        if (Selected(TOverlayFamily(f)))
            return true;
    return false;
}

void TCanvasMouse::Select(TOverlayFamily family, TImageLayer *layer)
{
    TImageLayer *current = Selected(family);
    // Returns early when the layer is already selected, or when deselecting with nothing stored;
    // deselecting while a stale identity is stored still runs, so the identity is cleared and the
    // frame hidden.
    if (layer == current && (layer || !FSelected[family]))
        return;
    TImageLayer *frame = Frame(family);
    // The old frame lets go of its child and hides before anything else, so a deselection leaves
    // it invisible and detached.
    if (frame) {
        frame->Frame()->Child = 0;
        frame->SetVisible(false);
    }
    FSelected[family] = layer ? layer->Identity() : 0;
    if (layer) {
        // The family's frame is reused and brought to front so it lies above the newly selected
        // layer; only the first selection of a family creates it and remembers its identity.
        if (frame) {
            FView.BringToFront(*frame);
        } else {
            frame = &FView.AddLayer(lkRubberBand, lrHandleFrame);
            FFrames[family] = frame->Identity();
        }
        THandleFrame &handles = *frame->Frame();
        handles.MinWidth = handles.MinHeight = 1.0;
        handles.Child = layer->Identity();
        handles.LineColor = Color32(0, 0, 0);
        handles.HandleColor = Color32(255, 255, 255);
        // Only the cut piece's frame has its own cursor; 0 makes ChooseCursor fall back to
        // CursorLayer.
        handles.Cursor = family == ofCut ? CursorDrag : 0;
        handles.MouseSensitive = true;
        // The clamp into the photo always runs before the family's handler. The family's handlers
        // are copied in at selection time, so a later SetFamilyHandlers reaches the frame only at
        // the next Select.
        handles.OnResizing = [this, next = FFamilyHandlers[family].OnResizing](TImageLayer &f, QRectF &proposed,
                                                                              TDragState state) {
            ClampToPhoto(proposed, FView.Bitmap().Width(), FView.Bitmap().Height());
            if (next)
                next(f, proposed, state);
        };
        handles.OnResized = FFamilyHandlers[family].OnResized;
        frame->SetLocation(layer->Location());
        frame->SetVisible(true);
    }
    // Runs on deselection as well, with nullptr, and also when Select only hides the caption
    // frame.
    if (family == ofCaption)
        CaptionSelected.Run(layer);
}

void TCanvasMouse::DropOverlaySelections()
{
    for (TOverlayFamily family : OverlayFamilies)
        Select(family, nullptr);
}

TImageLayer *TCanvasMouse::DrawStage()
{
    return FView.FindRole(lrDrawStage);
}

TImageLayer &TCanvasMouse::CreateDrawStage()
{
    return ::CreateDrawStage(FView);
}

void TCanvasMouse::RemoveDrawStage()
{
    ::RemoveDrawStage(FView);
}

void TCanvasMouse::InitLayer()
{
    // The identities go before the layers are cleared, so nothing is looked up in an emptied
    // collection.
    FSelected.fill(0);
    FFrames.fill(0);
    FCapture = cpNone;
    FDragFrame = 0;
    FView.ClearLayers();
}

void TCanvasMouse::MouseDown(const TCanvasEvent &event)
{
    // Resetting here means a refused press leaves moves and the release with no capture.
    FCapture = cpNone;
    if (!PhotoOpen || DualPage)
        return;
    // A draw stage takes every press ahead of frames and overlays, even when the tool has no
    // StageDown.
    if (DrawStage()) {
        FCapture = cpStage;
        if (const TCanvasTool *tool = CurrentTool(); tool && tool->StageDown)
            tool->StageDown(event);
        return;
    }
    TDragState state = dsNone;
    // Frames are tested before the layer under the pointer because a selected overlay's frame lies
    // above it.
    if (TImageLayer *frame = FView.FrameAt(event.ViewPoint, state)) {
        bool family = false;
        const TOverlayFamily which = FamilyOfFrame(*frame, family);
        // A frame of no family, the cut frame, and modes that select all drag the frame; the
        // fall-through modes hand the press to the canvas instead.
        const TOverlayPress press = Traits().OverlayPress;
        // The cut piece belongs to the tool that lets the other overlays'
        // presses through: its frame keeps its own.
        if (!family || which == ofCut || press == opSelectAndDrag || press == opSelectFallThrough) {
            FrameDown(*frame, state, event);
            return;
        }
        // Where overlays let presses through, so do their frames.
        if (press == opDropSelectionsFallThrough)
            DropOverlaySelections();
        TCanvasEvent onCanvas = event;
        onCanvas.Layer = nullptr;
        CanvasDown(onCanvas);
        return;
    }
    // Only captions and stickers are pressed as overlays; a press on any other layer reaches the
    // canvas with the layer set, so CanvasDown keeps the selections.
    if (event.Layer && (IsCaption(*event.Layer) || event.Layer->Role() == lrSticker)) {
        OverlayDown(*event.Layer, event);
        return;
    }
    CanvasDown(event);
}

void TCanvasMouse::CanvasDown(const TCanvasEvent &event)
{
    FCapture = cpCanvas;
    // Reset on every canvas press, so it describes only the latest one; only a plain left press on
    // empty canvas ends selections.
    FCaptionDropped = false;
    if (event.PlainLeft() && !event.Layer) {
        FCaptionDropped = Selected(ofCaption) != nullptr;
        DropOverlaySelections();
    }
    // The panning start, in view pixels.
    FDragPoint = event.ViewPoint;
    const QPoint at = ImagePoint(event.ViewPoint, Traits().HotspotTool);
    if (const TCanvasTool *tool = CurrentTool(); tool && tool->MouseDown)
        tool->MouseDown(event, at);
}

void TCanvasMouse::OverlayDown(TImageLayer &layer, const TCanvasEvent &event)
{
    const bool caption = IsCaption(layer);
    // Stickers answer the left button only; captions any.
    if (!caption && event.Button != Qt::LeftButton)
        return;
    TCanvasEvent onCanvas = event;
    onCanvas.Layer = nullptr;
    const TOverlayPress press = Traits().OverlayPress;
    if (press == opFallThrough) {
        CanvasDown(onCanvas);
        return;
    }
    if (press == opDropSelectionsFallThrough) {
        DropOverlaySelections();
        CanvasDown(onCanvas);
        return;
    }
    const TOverlayFamily family = caption ? ofCaption : ofSticker;
    // Other families are deselected first, so at most one of caption, sticker and drawing stays
    // selected.
    for (TOverlayFamily other : OverlayFamilies)
        if (other != family)
            Select(other, nullptr);
    // True when the family had nothing selected, so FrameDown does not count this press as a click
    // on the selection.
    FFirstDown = Selected(family) == nullptr;
    Select(family, &layer);
    if (press == opSelectFallThrough) {
        CanvasDown(onCanvas);
        return;
    }
    // The replayed press of a click-through only selects the overlay beneath; the cpOverlay
    // capture makes its release end without reaching the tool.
    if (FRB_Down) {
        FRB_Down = false;
        FCapture = cpOverlay;
        return;
    }
    // The frame now lies under the pointer: the same press drags it.
    TImageLayer *frame = Frame(family);
    TDragState state = dsNone;
    // The frame's image location is turned into view pixels to test the press against its handles.
    if (frame)
        state = frame->Frame()->HitTest(FView.Display().ImageToView(frame->Location()), event.ViewPoint);
    // A press outside every part of the frame still selects, but only captures the overlay.
    if (frame && state != dsNone)
        FrameDown(*frame, state, event);
    else
        FCapture = cpOverlay;
}

TOverlayFamily TCanvasMouse::FamilyOfFrame(const TImageLayer &frame, bool &found) const
{
    // When no frame matches, found is false and ofCut is a mere filler; every caller checks found.
    for (int f = 0; f < OverlayFamilyCount; ++f)
        if (FFrames[f] == frame.Identity()) {
            found = true;
            return TOverlayFamily(f);
        }
    found = false;
    return ofCut;
}

void TCanvasMouse::FrameDown(TImageLayer &frame, TDragState state, const TCanvasEvent &event)
{
    FCapture = cpFrame;
    FDragFrame = frame.Identity();
    // Any button captures the frame, but only the left button drags it; FrameMove ignores dsNone.
    FDragState = event.Button == Qt::LeftButton ? state : dsNone;
    // The start rectangle and press point are kept so that each move is computed from the start,
    // not from the previous move.
    FDragStart = frame.Location();
    FDragOrigin = event.ViewPoint;
    bool family = false;
    const TOverlayFamily which = FamilyOfFrame(frame, family);
    // Only a second press on an already selected overlay records the click point that FrameUp
    // compares.
    if (family && which != ofCut) {
        // The press that made the selection does not count as a click on it.
        if (FFirstDown) {
            FFirstDown = false;
        } else {
            FLayerMousePt = event.ViewPoint;
            FLayerMousePtSet = true;
        }
    }
}

void TCanvasMouse::FrameMove(const TCanvasEvent &event)
{
    TImageLayer *frame = FView.FindLayer(FDragFrame);
    if (!frame || FDragState == dsNone || !event.LeftOnly())
        return;
    THandleFrame &handles = *frame->Frame();
    // View pixels become image units: 30 view pixels at a scale of 2 move the frame 15.
    const QPointF delta = QPointF(event.ViewPoint - FDragOrigin) / FView.Display().Scale;
    QRectF proposed = handles.Dragged(FDragStart, FDragState, delta);
    // The clamp and the family's handler adjust the rectangle before the child and the frame take
    // it, so both always show the same adjusted rectangle.
    if (handles.OnResizing)
        handles.OnResizing(*frame, proposed, FDragState);
    if (TImageLayer *child = handles.Child ? FView.FindLayer(handles.Child) : nullptr)
        child->SetLocation(proposed);
    frame->SetLocation(proposed);
    // Runs after both locations are set.
    if (handles.OnResized)
        handles.OnResized(*frame);
}

void TCanvasMouse::FrameUp(const TCanvasEvent &event)
{
    // Capture and drag frame are cleared first because the click-through below re-enters MouseDown
    // and MouseUp.
    FCapture = cpNone;
    TImageLayer *frame = FView.FindLayer(FDragFrame);
    FDragFrame = 0;
    if (!frame)
        return;
    bool family = false;
    const TOverlayFamily which = FamilyOfFrame(*frame, family);
    // A click only: the left button, a caption, sticker or drawing frame, and a release at exactly
    // the recorded press point.
    if (!family || which == ofCut || event.Button != Qt::LeftButton || !FLayerMousePtSet ||
        event.ViewPoint != FLayerMousePt)
        return;
    // A click without a drag on a selected overlay: it goes to the bottom
    // and the click reaches whatever lies beneath it now.
    TImageLayer *child = Selected(which);
    if (!child)
        return;
    // Sent back and deselected before the replay, so LayerAt finds what now lies on top at the
    // point.
    FView.SendToBack(*child);
    Select(which, nullptr);
    FRB_Down = true;
    TCanvasEvent press = event;
    // The replayed press holds the left button alone, and its release below holds none.
    press.Buttons = Qt::LeftButton;
    press.Layer = FView.LayerAt(FView.Display().ViewToImage(event.ViewPoint));
    MouseDown(press);
    TCanvasEvent release = press;
    release.Buttons = Qt::NoButton;
    MouseUp(release);
    // A click-through that met no overlay leaves no press pending.
    FRB_Down = false;
}

void TCanvasMouse::ChooseCursor(const TCanvasEvent &event, bool overFrame, TDragState frameState,
                                const TImageLayer *frame)
{
    // A fixed cursor wins everywhere; over a frame a sizing part gives its sizing cursor, else the
    // frame's own cursor or CursorLayer.
    const TToolTraits traits = Traits();
    if (traits.FixedCursor >= 0) {
        SetCursor(traits.FixedCursor);
        return;
    }
    if (overFrame) {
        const int sizing = SizeCursor(frameState);
        SetCursor(sizing >= 0 ? sizing : (frame->Frame()->Cursor ? frame->Frame()->Cursor : CursorLayer));
        return;
    }
    // Off layers, or in a mode that keeps its cursor, the cursor saved before entering a layer
    // returns.
    if (!event.Layer || traits.KeepCursorOverLayers) {
        SetCursor(FLastCursor);
        return;
    }
    // The current cursor is saved unless it is already the layer cursor, so moving across two
    // layers still restores the one before.
    if (FCursor != CursorLayer)
        FLastCursor = FCursor;
    SetCursor(CursorLayer);
}

void TCanvasMouse::MouseMove(const TCanvasEvent &event)
{
    // While a stage exists even moves without a press reach StageMove, unless a frame or overlay
    // capture is running.
    if (FCapture == cpStage || (FCapture == cpNone && DrawStage())) {
        if (const TCanvasTool *tool = CurrentTool(); tool && tool->StageMove && PhotoOpen && !DualPage)
            tool->StageMove(event);
        return;
    }
    // Frame drags continue without the photo and dual-view checks.
    if (FCapture == cpFrame) {
        FrameMove(event);
        return;
    }
    const TToolTraits traits = Traits();
    // Kept up to date on every uncaptured move, even with no photo open, for DoubleClick.
    FCutMousePt = ImagePoint(event.ViewPoint, traits.HotspotTool);
    if (!PhotoOpen || DualPage)
        return;
    // The cursor is chosen only while nothing is captured, so it stays put during a drag.
    if (FCapture == cpNone) {
        TDragState state = dsNone;
        const TImageLayer *frame = FView.FrameAt(event.ViewPoint, state);
        ChooseCursor(event, frame != nullptr, state, frame);
    }
    // Only a canvas capture with the left button held alone reaches the tool and panning.
    if (FCapture != cpCanvas || !event.LeftOnly())
        return;
    const QPoint at = ImagePoint(event.ViewPoint, traits.HotspotTool);
    if (const TCanvasTool *tool = CurrentTool(); tool && tool->MouseMove)
        tool->MouseMove(event, at);
    // Panning only with no selection; the view scrolls by the previous point minus the current
    // one, so a 10-pixel drag to the right passes (-10,0), and each move scrolls by its own step.
    if (traits.Pans && !AnySelection()) {
        SetCursor(CursorFist);
        if (ScrollBy)
            ScrollBy(FDragPoint - event.ViewPoint);
        FDragPoint = event.ViewPoint;
    }
}

void TCanvasMouse::MouseUp(const TCanvasEvent &event)
{
    // The capture is read before it is reset, since a frame release hands its end to FrameUp.
    const TCapture capture = FCapture;
    if (capture == cpStage) {
        FCapture = cpNone;
        if (const TCanvasTool *tool = CurrentTool(); tool && tool->StageUp && PhotoOpen && !DualPage)
            tool->StageUp(event);
        return;
    }
    if (capture == cpFrame) {
        FrameUp(event);
        return;
    }
    FCapture = cpNone;
    // An overlay capture, or a draw stage present, ends the release without the tool.
    if (capture == cpOverlay || !PhotoOpen || DualPage || DrawStage())
        return;
    // After panning the fist cursor goes back to 0.
    if (FCursor == CursorFist)
        SetCursor(0);
    // Drag points are raised to 0 before the tool reads them: (-3,7) becomes (0,7).
    FDrawPoint.StartPt = QPoint(std::max(FDrawPoint.StartPt.x(), 0), std::max(FDrawPoint.StartPt.y(), 0));
    FDrawPoint.EndPt = QPoint(std::max(FDrawPoint.EndPt.x(), 0), std::max(FDrawPoint.EndPt.y(), 0));
    const QPoint at = ImagePoint(event.ViewPoint, Traits().HotspotTool);
    if (const TCanvasTool *tool = CurrentTool(); tool && tool->MouseUp)
        tool->MouseUp(event, at);
}

void TCanvasMouse::DoubleClick(const TCanvasEvent &)
{
    if (!PhotoOpen || DualPage || DrawStage())
        return;
    // The point is the last move's, with the hotspot, not the event's own.
    if (const TCanvasTool *tool = CurrentTool(); tool && tool->DoubleClick)
        tool->DoubleClick(FCutMousePt);
}
