#pragma once
// The data of the canvas TImgView32: the photo's raster, the ordered layer
// collection above it and the view's scale, scroll offsets and viewport.
// The widget paints this model and forwards mouse events; headless code
// (tests, vellumi-cli) sets the viewport size itself.

#include "platform/Bitmap32.h"
#include "platform/ImageLayer.h"

#include <QRectF>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// How the picture lies in the view: the view pixel of the photo's top-left
// corner and view pixels per image pixel.
struct TViewTransform {
    QPointF Origin;
    double Scale = 1.0;

    QPointF ImageToView(const QPointF &point) const { return Origin + point * Scale; }
    QRectF ImageToView(const QRectF &rect) const { return {ImageToView(rect.topLeft()), rect.size() * Scale}; }
    QPointF ViewToImage(const QPointF &point) const { return (point - Origin) / Scale; }
};

class TImgView32 {
public:
    TImgView32();
    ~TImgView32();
    TImgView32(const TImgView32 &) = delete;
    TImgView32 &operator=(const TImgView32 &) = delete;

    TBitmap32 &Bitmap() { return FBitmap; }
    const TBitmap32 &Bitmap() const { return FBitmap; }

    // Layers in z-order: index 0 lies lowest, new layers go on top.
    int LayerCount() const { return int(FLayers.size()); }
    TImageLayer &Layer(int index);
    const TImageLayer &Layer(int index) const;
    TImageLayer &AddLayer(TLayerKind kind, TLayerRole role = lrPlain);
    // -1 when the layer is not in this view.
    int IndexOf(const TImageLayer &layer) const;
    TImageLayer *FindLayer(std::int32_t identity);
    // The topmost layer of the role, or nullptr.
    TImageLayer *FindRole(TLayerRole role);
    // The topmost showing, hit-testable layer other than a frame whose
    // location holds the image point, or nullptr. Frames are found by their
    // handles, in view pixels (FrameAt).
    TImageLayer *LayerAt(const QPointF &point);
    // The topmost showing, mouse-sensitive frame with a part under the view
    // point; state tells which part.
    TImageLayer *FrameAt(const QPointF &viewPoint, TDragState &state);
    void DeleteLayer(const TImageLayer &layer);
    void DeleteLayerAt(int index);
    // Deletes the count topmost layers (the tools make theirs in pairs).
    void DeleteTopLayers(int count);
    // Every layer goes; the view starts from an empty stack (InitLayer).
    void ClearLayers();
    void BringToFront(const TImageLayer &layer);
    void SendToBack(const TImageLayer &layer);

    // The zoom; a new value is a change of the whole view.
    double Scale() const { return FScale; }
    void SetScale(double scale);
    double OffsetX() const { return FOffsetX; }
    double OffsetY() const { return FOffsetY; }
    void SetOffset(double x, double y);
    QSize ViewportSize() const { return FViewport; }
    void SetViewportSize(const QSize &size);
    // Where the picture is shown now; the widget keeps it up to date. Without
    // a widget the photo lies at the viewport's top-left at the zoom scale
    // (SetScale sets both).
    const TViewTransform &Display() const { return FDisplay; }
    void SetDisplay(const TViewTransform &display) { FDisplay = display; }

    // The picture as it will be saved: the photo, opaque, with its showing
    // layers in z-order at image resolution, no frames. The photo itself is
    // unchanged.
    void RenderViewToBitmap(TBitmap32 &target) const;

    // Repaint requests. A listener hears the image area that changed; an
    // empty area means the whole view. While updates are suspended the
    // areas gather and are told once at the outermost EndUpdate.
    using ChangeListener = std::function<void(const QRectF &area)>;
    int AddChangeListener(ChangeListener listener);
    void RemoveChangeListener(int id);
    void Changed();
    void Changed(const QRectF &area);
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

private:
    friend class TImageLayer;
    // A layer moved: the frames that hold it follow.
    void LayerMoved(TImageLayer &layer);
    std::vector<std::unique_ptr<TImageLayer>>::iterator Find(const TImageLayer &layer);
    void Forget(const TImageLayer &layer);

    TBitmap32 FBitmap;
    std::vector<std::unique_ptr<TImageLayer>> FLayers;
    double FScale = 1.0;
    double FOffsetX = 0.0, FOffsetY = 0.0;
    QSize FViewport;
    TViewTransform FDisplay;
    std::vector<std::pair<int, ChangeListener>> FListeners;
    int FNextListenerId = 1;
    int FUpdateCount = 0;
    bool FChangePending = false;
    QRectF FPendingArea; // empty with FChangePending: everything
    bool FPendingAll = false;
};
