/*
 * Holds the canvas model: the photo raster, the layers as a vector of owned pointers whose order
 * is the z-order, the zoom and display transform, and the repaint listeners. Lookups by point or
 * role search from the top of the stack down. Removing a layer also releases it from any frame
 * that followed it. Every repaint request goes through Changed, which calls the listeners at once
 * or, between BeginUpdate and EndUpdate, merges the areas until the outermost EndUpdate reports
 * them once.
 */
#include "platform/ImageViewModel.h"

#include "platform/LayerCompositor.h"

#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace {

// One process-wide counter starting at 1 makes identities unique across views, so
// THandleFrame::Child can use 0 for none; relaxed order is enough since only uniqueness matters.
std::int32_t NextLayerIdentity()
{
    static std::atomic<std::int32_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

TImgView32::TImgView32() = default;

TImgView32::~TImgView32() = default;

TImageLayer &TImgView32::Layer(int index)
{
    if (index < 0 || index >= LayerCount())
        throw std::out_of_range("layer index out of range");
    return *FLayers[std::size_t(index)];
}

const TImageLayer &TImgView32::Layer(int index) const
{
    if (index < 0 || index >= LayerCount())
        throw std::out_of_range("layer index out of range");
    return *FLayers[std::size_t(index)];
}

TImageLayer &TImgView32::AddLayer(TLayerKind kind, TLayerRole role)
{
    FLayers.push_back(std::make_unique<TImageLayer>(*this, kind, role, NextLayerIdentity()));
    return *FLayers.back();
}

std::vector<std::unique_ptr<TImageLayer>>::iterator TImgView32::Find(const TImageLayer &layer)
{
    auto it = std::find_if(FLayers.begin(), FLayers.end(), [&](const auto &l) { return l.get() == &layer; });
    if (it == FLayers.end())
        throw std::invalid_argument("the layer is not in this view");
    return it;
}

int TImgView32::IndexOf(const TImageLayer &layer) const
{
    for (std::size_t i = 0; i < FLayers.size(); ++i)
        if (FLayers[i].get() == &layer)
            return int(i);
    return -1;
}

TImageLayer *TImgView32::FindLayer(std::int32_t identity)
{
    for (const auto &layer : FLayers)
        if (layer->Identity() == identity)
            return layer.get();
    return nullptr;
}

TImageLayer *TImgView32::FindRole(TLayerRole role)
{
    for (auto it = FLayers.rbegin(); it != FLayers.rend(); ++it)
        if ((*it)->Role() == role)
            return it->get();
    return nullptr;
}

// The test is half-open: a layer at x 10 with width 5 holds 10 to 14.99 but not 15, so two
// touching layers never both claim their shared edge. Frames are skipped because their handles
// reach outside the location.
TImageLayer *TImgView32::LayerAt(const QPointF &point)
{
    for (auto it = FLayers.rbegin(); it != FLayers.rend(); ++it) {
        TImageLayer &layer = **it;
        const QRectF &r = layer.Location();
        if (layer.Shows() && layer.HitTest() && layer.Kind() != lkRubberBand && point.x() >= r.left() &&
            point.x() < r.right() && point.y() >= r.top() && point.y() < r.bottom())
            return &layer;
    }
    return nullptr;
}

TImageLayer *TImgView32::FrameAt(const QPointF &viewPoint, TDragState &state)
{
    state = dsNone;
    for (auto it = FLayers.rbegin(); it != FLayers.rend(); ++it) {
        TImageLayer &layer = **it;
        if (layer.Kind() != lkRubberBand || !layer.Shows() || !layer.Frame()->MouseSensitive)
            continue;
        state = layer.Frame()->HitTest(FDisplay.ImageToView(layer.Location()), viewPoint);
        if (state != dsNone)
            return &layer;
    }
    return nullptr;
}

// Called once the layer has left FLayers; a frame that loses its child is hidden as well, so it is
// not drawn around nothing.
void TImgView32::Forget(const TImageLayer &layer)
{
    // Frames let go of a child that leaves the stack.
    for (const auto &other : FLayers)
        if (THandleFrame *frame = other->Frame(); frame && frame->Child == layer.Identity()) {
            frame->Child = 0;
            other->SetVisible(false);
        }
    if (layer.Shows())
        Changed(layer.Location());
}

// The layer is moved into gone before the erase, so it stays alive while Forget reads its identity
// and location; it is destroyed on return.
void TImgView32::DeleteLayer(const TImageLayer &layer)
{
    auto it = Find(layer);
    std::unique_ptr<TImageLayer> gone = std::move(*it);
    FLayers.erase(it);
    Forget(*gone);
}

void TImgView32::DeleteLayerAt(int index)
{
    DeleteLayer(Layer(index));
}

// Count is clamped to 0..LayerCount, so 5 with 3 layers deletes 3 and a negative count deletes
// none.
void TImgView32::DeleteTopLayers(int count)
{
    for (int n = std::clamp(count, 0, LayerCount()); n > 0; --n)
        DeleteLayerAt(LayerCount() - 1);
}

void TImgView32::ClearLayers()
{
    if (FLayers.empty())
        return;
    FLayers.clear();
    Changed();
}

// The rotate moves the layer to the last slot and shifts the ones above it down: A B C with B
// brought to front gives A C B.
void TImgView32::BringToFront(const TImageLayer &layer)
{
    auto it = Find(layer);
    std::rotate(it, it + 1, FLayers.end());
    if (layer.Shows())
        Changed(layer.Location());
}

void TImgView32::SendToBack(const TImageLayer &layer)
{
    auto it = Find(layer);
    std::rotate(FLayers.begin(), it, it + 1);
    if (layer.Shows())
        Changed(layer.Location());
}

void TImgView32::LayerMoved(TImageLayer &layer)
{
    for (const auto &other : FLayers)
        if (THandleFrame *frame = other->Frame(); frame && frame->Child == layer.Identity())
            other->SetLocation(layer.Location());
}

// NaN, infinities, zero and negatives are refused because ViewToImage divides by the scale;
// FDisplay follows so headless code maps points at the new zoom.
void TImgView32::SetScale(double scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        throw std::invalid_argument("the view scale must be a positive number");
    if (scale == FScale)
        return;
    FScale = scale;
    FDisplay.Scale = scale;
    // Everything on screen moves; a widget also takes its new transform.
    Changed();
}

void TImgView32::SetOffset(double x, double y)
{
    FOffsetX = x;
    FOffsetY = y;
}

void TImgView32::SetViewportSize(const QSize &size)
{
    FViewport = size.expandedTo(QSize(0, 0));
}

// The target takes the photo's size and pixels with the alpha byte forced to 255, then the layers
// are painted through an identity transform, so layer locations are target pixels and painters get
// scale 1.
void TImgView32::RenderViewToBitmap(TBitmap32 &target) const
{
    target.SetSize(FBitmap.Width(), FBitmap.Height());
    target.SetDrawMode(dmOpaque);
    target.SetMasterAlpha(255);
    if (target.Empty())
        return;
    const TColor32 *source = FBitmap.Bits();
    TColor32 *out = target.Bits();
    for (std::size_t i = 0, n = FBitmap.PixelCount(); i < n; ++i)
        out[i] = source[i] | 0xFF000000u;
    QImage canvas = target.OpaqueImageView();
    QPainter painter(&canvas);
    PaintLayers(painter, *this, TViewTransform{}, QRectF(0, 0, FBitmap.Width(), FBitmap.Height()));
}

int TImgView32::AddChangeListener(ChangeListener listener)
{
    FListeners.emplace_back(FNextListenerId, std::move(listener));
    return FNextListenerId++;
}

void TImgView32::RemoveChangeListener(int id)
{
    std::erase_if(FListeners, [id](const auto &entry) { return entry.first == id; });
}

void TImgView32::Changed()
{
    Changed(QRectF());
}

// While suspended, the first change after a report resets the gathered state and an empty area
// marks the whole view: (0,0,10,10) then (20,0,5,5) gather as (0,0,25,10). The listener list is
// copied so a listener may add or remove listeners while called.
void TImgView32::Changed(const QRectF &area)
{
    if (FUpdateCount > 0) {
        if (!FChangePending)
            FPendingAll = false, FPendingArea = QRectF();
        FChangePending = true;
        if (area.isEmpty())
            FPendingAll = true;
        else
            FPendingArea = FPendingArea.isEmpty() ? area : FPendingArea.united(area);
        return;
    }
    const auto listeners = FListeners;
    for (const auto &entry : listeners)
        entry.second(area);
}

// An unmatched EndUpdate is ignored; only the call that brings the count to zero reports what
// gathered.
void TImgView32::EndUpdate()
{
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0 && FChangePending) {
        FChangePending = false;
        Changed(FPendingAll ? QRectF() : FPendingArea);
    }
}
