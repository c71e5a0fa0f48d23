#pragma once
// One layer of the canvas: a float rectangle in image pixels, what it shows
// (a bitmap, a painter, or the eight handles of a frame), its tag and
// identity, and whether it is hidden. Every change goes through a setter,
// so the view it belongs to hears of it and repaints what changed.

#include "platform/Bitmap32.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class TImgView32;
class TImageLayer;

// How a layer is drawn.
enum TLayerKind {
    lkPositioned, // a location only; drawn by its painter, if any
    lkBitmap,     // a bitmap stretched onto its location (nearest pixel)
    lkRubberBand  // a frame with eight handles; never part of the picture
};

// What a layer is for; selection, the mouse and the reset of pending work
// go by it.
enum TLayerRole {
    lrPlain,          // a tool's companion layer (above the draw stage, the red-eye preview)
    lrDrawStage,      // catches the drawing tools' mouse; shows nothing
    lrTextBox,        // a caption painted by its painter
    lrBalloon,        // a balloon picture with a caption over it
    lrSticker,        // a sticker picture
    lrDrawing,        // the empty placeholder of a replayed drawing
    lrCutPiece,       // the floating piece of the rectangle selection
    lrSelectionFrame, // the frame of crop, red-eye and the mosaic area
    lrHandleFrame     // the frame around the selected overlay
};

// The draw stage's key colour, 13434777 as a window-system colour.
constexpr TColor32 DrawStageKeyColor = Color32(0x99, 0xFF, 0xCC);

// What a layer without a bitmap of its own (a caption) implements to
// appear. where is the layer's rectangle in the painter's pixels; scale is
// painter pixels per image pixel (the view's zoom on screen, 1 when the
// picture is rendered for saving), so one painter serves both.
class TLayerPainter {
public:
    virtual ~TLayerPainter() = default;
    virtual void Paint(QPainter &painter, const QRectF &where, double scale) const = 0;
};

// Where a press on a frame takes hold of it.
enum TDragState { dsNone, dsMove, dsSizeL, dsSizeT, dsSizeR, dsSizeB, dsSizeTL, dsSizeTR, dsSizeBL, dsSizeBR };

// The frame part of a rubber-band layer.
struct THandleFrame {
    // The layer the frame moves and resizes with itself; 0 for none (the
    // selection frame of crop and red-eye).
    std::int32_t Child = 0;
    double MinWidth = 1.0, MinHeight = 1.0;
    TColor32 LineColor = Color32(0, 0, 0);
    TColor32 HandleColor = Color32(255, 255, 255);
    // Handles reach this many view pixels either side of their centre.
    int HandleSize = 3;
    // The cursor number shown over the frame (9 for the cut piece); 0 the arrow.
    int Cursor = 0;
    // Whether presses reach the frame.
    bool MouseSensitive = true;
    // While the frame is dragged: the rectangle it is about to take, which
    // the handler may change (the clamp into the photo); then what follows
    // the new place (a record rewritten). Either may be empty.
    std::function<void(TImageLayer &frame, QRectF &proposed, TDragState state)> OnResizing;
    std::function<void(TImageLayer &frame)> OnResized;

    // Which part of the frame lies under a view point, for a frame shown at
    // where (view pixels): a handle, the inside, or nothing.
    TDragState HitTest(const QRectF &where, const QPointF &viewPoint) const;
    // The rectangle a drag from start by delta (image pixels) gives.
    QRectF Dragged(const QRectF &start, TDragState state, const QPointF &delta) const;
};

class TImageLayer {
public:
    TImageLayer(TImgView32 &view, TLayerKind kind, TLayerRole role, std::int32_t identity);
    TImageLayer(const TImageLayer &) = delete;
    TImageLayer &operator=(const TImageLayer &) = delete;

    TLayerKind Kind() const { return FKind; }
    TLayerRole Role() const { return FRole; }
    // Unique among the layers alive in this process; records name their
    // layer by it.
    std::int32_t Identity() const { return FIdentity; }

    // The log index of the record that made the layer; -1 for the tools'
    // layers (draw stage, frames) that belong to no record.
    int Tag = -1;

    const QRectF &Location() const { return FLocation; }
    void SetLocation(const QRectF &location);

    // Visible is the layer's own switch (a frame without a selection is
    // invisible); Hidden is the history's: the overlay of an undone or
    // deleted record. A layer shows when it is visible and not hidden.
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Hidden() const { return FHidden; }
    void SetHidden(bool hidden);
    bool Shows() const { return FVisible && !FHidden; }

    // Whether presses reach the layer (placeholders take none).
    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool value) { FHitTest = value; }

    // Bitmap layers: the picture, drawn with its draw mode and master alpha;
    // in dmTransparent the pixels of TransparentColor (its colour, any
    // alpha) are left out.
    TBitmap32 *Bitmap() { return FBitmap.get(); }
    const TBitmap32 *Bitmap() const { return FBitmap.get(); }
    void SetBitmap(std::unique_ptr<TBitmap32> bitmap);
    TColor32 TransparentColor() const { return FTransparentColor; }
    void SetTransparentColor(TColor32 color);

    const std::shared_ptr<TLayerPainter> &Painter() const { return FPainter; }
    void SetPainter(std::shared_ptr<TLayerPainter> painter);

    // Rubber-band layers only.
    THandleFrame *Frame() { return FFrame.get(); }
    const THandleFrame *Frame() const { return FFrame.get(); }

    // After the bitmap's pixels or what the painter shows changed in place.
    void Changed();

    // The bitmap as the compositor draws it: opaque, blended or keyed, kept
    // until the bitmap changes. Null when nothing would show.
    const QImage &PaintImage() const;

private:
    void Damage(const QRectF &area);

    TImgView32 &FView;
    TLayerKind FKind;
    TLayerRole FRole;
    std::int32_t FIdentity;
    QRectF FLocation;
    bool FVisible = true;
    bool FHidden = false;
    bool FHitTest = true;
    std::unique_ptr<TBitmap32> FBitmap;
    TColor32 FTransparentColor = 0;
    std::shared_ptr<TLayerPainter> FPainter;
    std::unique_ptr<THandleFrame> FFrame;
    mutable QImage FPaintImage;
    mutable bool FPaintImageValid = false;
};
