#pragma once
// The mouse on the canvas: the widget feeds every press, move, release and
// double-click here. The dispatch selects and drags overlays through their
// handle frames, walks through stacks of overlapping overlays, pans the
// view, chooses the cursor, and hands the rest to the canvas tool that the
// panel of the current edit mode registered. It keeps the selection of each
// overlay family and the draw stage. No window code: the editor context
// connects it to the widget, and tests drive it directly.

#include "app/VL_Types.h"
#include "history/HookList.h"
#include "overlays/DrawTypes.h"
#include "platform/CanvasEvent.h"
#include "platform/ImageViewModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>

// The families of overlays that can be selected, each with its own frame.
enum TOverlayFamily { ofCut, ofCaption, ofSticker, ofDrawing };
constexpr int OverlayFamilyCount = 4;

// The cursors besides the program's numbers 0 (arrow) to 12: the sizing
// cursors over a frame's handles.
enum TSizeCursor { ccSizeWE = 100, ccSizeNS, ccSizeNWSE, ccSizeNESW };

// What a press on a text box, balloon or sticker does in a mode.
enum TOverlayPress {
    opSelectAndDrag,             // select it and drag it with the same press
    opFallThrough,               // the canvas takes the press (crop, red-eye)
    opDropSelectionsFallThrough, // drop the selections, then the canvas (rectangle selection, armed mosaic)
    opSelectFallThrough          // select it, then the canvas (fill)
};

// How the current mode's tool wants the mouse handled; asked at every event.
struct TToolTraits {
    TOverlayPress OverlayPress = opSelectAndDrag;
    // Left drags over empty canvas scroll the view (cursor 8).
    bool Pans = false;
    // The cursor over the canvas and over layers (7 in crop and red-eye), or -1.
    int FixedCursor = -1;
    // Over layers the last cursor stays (the fill tool).
    bool KeepCursorOverLayers = false;
    // The drawing tool whose hotspot corrects the point of the tool's events.
    int HotspotTool = dtNone;
};

// A panel's handlers for its edit mode. imagePoint is computed with the
// traits' hotspot; the events with the left button held alone reach Move.
struct TCanvasTool {
    std::function<TToolTraits()> Traits;
    std::function<void(const TCanvasEvent &, const QPoint &imagePoint)> MouseDown;
    std::function<void(const TCanvasEvent &, const QPoint &imagePoint)> MouseMove;
    std::function<void(const TCanvasEvent &, const QPoint &imagePoint)> MouseUp;
    // The point of the last move, with the tool's hotspot.
    std::function<void(const QPoint &imagePoint)> DoubleClick;
    // While a draw stage exists every event of the canvas comes here.
    std::function<void(const TCanvasEvent &)> StageDown, StageMove, StageUp;
    // "레이어 삭제" before the overlays are asked: true when the tool took it
    // (the cut piece, the GIF frame).
    std::function<bool()> DeleteLayer;
};

// What a family's frame does while it is dragged or resized, after the
// clamp into the photo that every family's frame applies first.
struct TFamilyFrameHandlers {
    std::function<void(TImageLayer &frame, QRectF &proposed, TDragState state)> OnResizing;
    std::function<void(TImageLayer &frame)> OnResized;
};

class TCanvasMouse {
public:
    explicit TCanvasMouse(TImgView32 &view);
    TCanvasMouse(const TCanvasMouse &) = delete;
    TCanvasMouse &operator=(const TCanvasMouse &) = delete;

    TImgView32 &View() { return FView; }

    // What the window keeps up to date.
    TIMGEDITCONTROLTYPE Mode = iectResolution;
    bool DualPage = false;  // the dual view is shown: every editing action is off
    bool PhotoOpen = false; // at least one photo is open
    std::function<int()> ZoomValue;            // the zoom slider's value (400 = 1:1)
    std::function<void(const QPoint &delta)> ScrollBy; // panning
    std::function<void(int cursor)> CursorChanged;
    // A caption was selected (or, with nullptr, deselected): the panels load it.
    THookList<TImageLayer *> CaptionSelected;
    // The last press on empty canvas ended a caption selection: the text
    // tool makes no box with it.
    bool CaptionDroppedByPress() const { return FCaptionDropped; }

    void SetTool(TIMGEDITCONTROLTYPE mode, TCanvasTool tool);
    // The current mode's tool takes "레이어 삭제"; false when it has none or declines.
    bool ToolDeletesLayer();
    void SetFamilyHandlers(TOverlayFamily family, TFamilyFrameHandlers handlers);

    void MouseDown(const TCanvasEvent &event);
    void MouseMove(const TCanvasEvent &event);
    void MouseUp(const TCanvasEvent &event);
    void DoubleClick(const TCanvasEvent &event);

    // The selected layer of a family, or nullptr.
    TImageLayer *Selected(TOverlayFamily family);
    TImageLayer *Frame(TOverlayFamily family);
    // SelectLayer, SelectCaption, SelectSticker, SelectDrawing: nullptr deselects.
    void Select(TOverlayFamily family, TImageLayer *layer);
    void SelectLayer(TImageLayer *layer) { Select(ofCut, layer); }
    void SelectCaption(TImageLayer *layer) { Select(ofCaption, layer); }
    void SelectSticker(TImageLayer *layer) { Select(ofSticker, layer); }
    void SelectDrawing(TImageLayer *layer) { Select(ofDrawing, layer); }
    // Caption, sticker and drawing selections go.
    void DropOverlaySelections();
    bool AnySelection();

    // The draw stage of the drawing tools and the empty layer above it.
    TImageLayer *DrawStage();
    TImageLayer &CreateDrawStage();
    void RemoveDrawStage();

    // Deselects everything, forgets the frames and the draw stage and clears
    // the layer collection.
    void InitLayer();

    int Cursor() const { return FCursor; }
    void SetCursor(int cursor);

    // Where drags start and end, in image pixels (tools read and set it).
    TdrawPoint FDrawPoint;
    // The last mouse position with the tool's hotspot, for double-click tests.
    QPoint FCutMousePt;
    int FLastCursor = 0;

private:
    enum TCapture { cpNone, cpCanvas, cpStage, cpFrame, cpOverlay };

    const TCanvasTool *CurrentTool() const;
    TToolTraits Traits() const;
    QPoint ImagePoint(const QPoint &viewPoint, int tool);
    void CanvasDown(const TCanvasEvent &event);
    void OverlayDown(TImageLayer &layer, const TCanvasEvent &event);
    void FrameDown(TImageLayer &frame, TDragState state, const TCanvasEvent &event);
    void FrameMove(const TCanvasEvent &event);
    void FrameUp(const TCanvasEvent &event);
    void ChooseCursor(const TCanvasEvent &event, bool overFrame, TDragState frameState, const TImageLayer *frame);
    TOverlayFamily FamilyOfFrame(const TImageLayer &frame, bool &found) const;

    TImgView32 &FView;
    std::map<int, TCanvasTool> FTools;
    std::array<TFamilyFrameHandlers, OverlayFamilyCount> FFamilyHandlers;
    // Selections and frames by layer identity, 0 for none: layers may leave
    // the stack behind the dispatch's back (a replay clears it).
    std::array<std::int32_t, OverlayFamilyCount> FSelected{};
    std::array<std::int32_t, OverlayFamilyCount> FFrames{};
    TCapture FCapture = cpNone;
    QPoint FDragPoint;     // view pixels, while panning
    bool FFirstDown = false;
    QPoint FLayerMousePt;  // view pixels of the last press on a family frame
    bool FLayerMousePtSet = false;
    bool FRB_Down = false; // a click-through press is on its way
    // The frame being dragged: its identity, part, start and press point.
    std::int32_t FDragFrame = 0;
    TDragState FDragState = dsNone;
    QRectF FDragStart;
    QPoint FDragOrigin;
    int FCursor = 0;
    bool FCaptionDropped = false;
};

// The tool of a mode whose empty canvas only pans (left drags scroll the
// view); overlay presses select and drag.
TCanvasTool PanningTool();

// The clamp of a dragged or resized overlay (the cut piece, captions,
// stickers) into a width × height photo.
void ClampToPhoto(QRectF &rect, int width, int height);

// A dragged overlay's rectangle on whole pixels, halves up, so that a move
// keeps its size and the record, rounded inward, is exactly what is shown.
void SnapToWholePixels(QRectF &rect);
