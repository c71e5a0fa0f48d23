#pragma once
// The selection frame of crop and red-eye (and the mosaic area): a
// rubber-band layer without a child, which the mouse dispatch drags and
// resizes like any frame, the drag on the canvas that draws it, and the
// red-eye tool's companion layer over the same rectangle. The frame is
// found by its identity, so a replay that clears the layers leaves none.

#include "history/OpRecord.h"
#include "overlays/CanvasMouse.h"
#include "platform/ImageViewModel.h"

#include <QPoint>

#include <cstdint>
#include <functional>

// Left and top rounded up, right and bottom rounded down; right is raised to
// left and bottom to top where they cross.
TRecordRect RoundInwards(const QRectF &rect);
// Whether the point lies in the rectangle, its right and bottom edges excluded.
bool RectContains(const TRecordRect &rect, const QPoint &point);
// The corners ordered, then clipped to a width × height raster.
TRecordRect OrderAndClip(const TRecordRect &rect, int width, int height);

class TSelectionFrame {
public:
    explicit TSelectionFrame(TImgView32 &view);
    // The frame leaves the canvas with its owner.
    ~TSelectionFrame();
    TSelectionFrame(const TSelectionFrame &) = delete;
    TSelectionFrame &operator=(const TSelectionFrame &) = delete;

    // The frame layer (FRBLayer), or nullptr when none is shown.
    TImageLayer *Layer() const;
    bool Exists() const { return Layer() != nullptr; }
    QRectF Location() const;
    // Moves the frame and its companion, as typed sizes and the ratio list do.
    void SetLocation(const QRectF &rect);
    // ShowSelectionFrame: the frame, reused and brought to the front or made
    // anew, takes the rectangle.
    void Show(const QRectF &rect);
    // The frame and its companion leave the canvas.
    void Remove();
    // The layer count when the frame was made (FCut_Index); -1 before.
    int CutIndex() const { return FCut_Index; }

    // The drag that draws the frame, in image pixels: the press keeps the
    // start (Fxorg, Fyorg), every move the end (Fxmov, Fymov) and builds.
    void StartDrag(const QPoint &at);
    void DragTo(const QPoint &at);
    void EndDrag() { Fselectionenabled = false; }
    bool Dragging() const { return Fselectionenabled; }
    // BuildCropFrame from the two points: nothing when they share a row or
    // a column; the corners ordered and clipped to the photo; no frame when
    // nothing is left.
    void Build(const QPoint &start, const QPoint &end);

    // BuildCropFrame's ratio step (the crop page), on the corners as dragged.
    std::function<void(TRecordRect &rect)> FitDrag;
    // While a handle drags the frame: the proposed rectangle before the
    // clamp into the photo (the ratio), then what follows the new place.
    std::function<void(QRectF &proposed, TDragState state)> Resizing;
    std::function<void()> Resized;
    // The red-eye tool's companion: a layer over the frame that shows nothing.
    bool WithCompanion = false;

private:
    void ShowCompanion(const QRectF &rect);

    TImgView32 &FView;
    std::int32_t FFrame = 0;
    std::int32_t FCompanion = 0;
    QPoint FOrigin;
    bool Fselectionenabled = false;
    int FCut_Index = -1;
};

// What a page adds to the canvas tool that draws its frame.
struct TFrameToolSteps {
    std::function<void()> Pressed;       // a press is about to start a new frame
    std::function<void()> Built;         // a move of the drag built the frame
    std::function<void()> DoubleClicked; // a double-click inside the frame
};

// The canvas tool of a mode that draws the frame (crop, red-eye): presses
// on overlays reach the canvas, the cursor stays the given one, a press
// takes the shown frame away and starts a new drag, moves build the frame,
// and a double-click inside it (rounded inwards, right and bottom edges
// excluded) runs the page's step. Presses on the frame itself reach the
// frame through the dispatch and move or resize it.
TCanvasTool SelectionFrameTool(TSelectionFrame &frame, int cursor, TFrameToolSteps steps);
