/*
 * Implements the handle frame's hit testing and dragging and the image layer's state. Each setter
 * stores its value and passes the affected rectangle to Damage, which reports non-empty areas to
 * the view; Changed also drops the cached paint image, which PaintImage rebuilds on demand from
 * the bitmap by its draw mode.
 */
#include "platform/ImageLayer.h"

#include "platform/ImageViewModel.h"

#include <algorithm>
#include <cmath>

namespace {

// The handles' centres, in the order of TDragState from dsSizeL.
QPointF HandleCentre(const QRectF &r, TDragState state)
{
    const double cx = (r.left() + r.right()) / 2, cy = (r.top() + r.bottom()) / 2;
    switch (state) {
    case dsSizeL: return {r.left(), cy};
    case dsSizeT: return {cx, r.top()};
    case dsSizeR: return {r.right(), cy};
    case dsSizeB: return {cx, r.bottom()};
    case dsSizeTL: return r.topLeft();
    case dsSizeTR: return r.topRight();
    case dsSizeBL: return r.bottomLeft();
    case dsSizeBR: return r.bottomRight();
    default: return {};
    }
}

QImage KeyedImage(const TBitmap32 &bitmap, TColor32 key)
{
    // Only the RGB bits are compared, so a pixel of the key colour vanishes whatever its alpha and
    // every other pixel becomes fully opaque.
    const TColor32 rgbKey = key & 0xFFFFFF;
    bool anyShown = false;
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        const TColor32 *s = bitmap.ScanLine(y);
        auto *d = reinterpret_cast<TColor32 *>(image.scanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool shown = (s[x] & 0xFFFFFF) != rgbKey;
            d[x] = shown ? (s[x] | 0xFF000000u) : 0u;
            anyShown |= shown;
        }
    }
    // A draw stage is all key colour: nothing to draw, nothing to keep.
    return anyShown ? image : QImage();
}

} // namespace

TDragState THandleFrame::HitTest(const QRectF &where, const QPointF &viewPoint) const
{
    // Each handle is hit within HandleSize + 1 of its centre along both axes, a square test.
    const double reach = HandleSize + 1;
    // The handles from dsSizeTL to dsSizeBR are tried before those from dsSizeL to dsSizeB, so
    // where two handles of a small frame overlap the first range wins; a point inside the
    // rectangle, its edges included, then means a move.
    for (int s = dsSizeTL; s <= dsSizeBR; ++s) {
        const QPointF c = HandleCentre(where, TDragState(s));
        if (std::fabs(viewPoint.x() - c.x()) <= reach && std::fabs(viewPoint.y() - c.y()) <= reach)
            return TDragState(s);
    }
    for (int s = dsSizeL; s <= dsSizeB; ++s) {
        const QPointF c = HandleCentre(where, TDragState(s));
        if (std::fabs(viewPoint.x() - c.x()) <= reach && std::fabs(viewPoint.y() - c.y()) <= reach)
            return TDragState(s);
    }
    if (viewPoint.x() >= where.left() && viewPoint.x() <= where.right() && viewPoint.y() >= where.top() &&
        viewPoint.y() <= where.bottom())
        return dsMove;
    return dsNone;
}

QRectF THandleFrame::Dragged(const QRectF &start, TDragState state, const QPointF &delta) const
{
    double l = start.left(), t = start.top(), r = start.right(), b = start.bottom();
    const double dx = delta.x(), dy = delta.y();
    switch (state) {
    case dsMove: return start.translated(delta);
    case dsSizeL: l += dx; break;
    case dsSizeT: t += dy; break;
    case dsSizeR: r += dx; break;
    case dsSizeB: b += dy; break;
    case dsSizeTL: l += dx; t += dy; break;
    case dsSizeTR: r += dx; t += dy; break;
    case dsSizeBL: l += dx; b += dy; break;
    case dsSizeBR: r += dx; b += dy; break;
    case dsNone: return start;
    }
    // A handle dragged past the opposite edge stops at the minimum size.
    if (r - l < MinWidth) {
        if (state == dsSizeL || state == dsSizeTL || state == dsSizeBL)
            l = r - MinWidth;
        else
            r = l + MinWidth;
    }
    if (b - t < MinHeight) {
        if (state == dsSizeT || state == dsSizeTL || state == dsSizeTR)
            t = b - MinHeight;
        else
            b = t + MinHeight;
    }
    return QRectF(QPointF(l, t), QPointF(r, b));
}

TImageLayer::TImageLayer(TImgView32 &view, TLayerKind kind, TLayerRole role, std::int32_t identity)
    : FView(view), FKind(kind), FRole(role), FIdentity(identity)
{
    // Only rubber-band layers get a handle frame; FFrame stays null for every other kind.
    if (kind == lkRubberBand)
        FFrame = std::make_unique<THandleFrame>();
}

void TImageLayer::Damage(const QRectF &area)
{
    // Frames reach past their rectangle by their handles, which are a fixed
    // size on screen: the widget widens what it repaints for them. An empty
    // area shows nothing (and would stand for the whole view).
    if (area.isValid() && !area.isEmpty())
        FView.Changed(area);
}

void TImageLayer::SetLocation(const QRectF &location)
{
    // An unchanged location returns before any damage or LayerMoved call.
    if (location == FLocation)
        return;
    const QRectF old = FLocation;
    FLocation = location;
    // The union repaints where the layer was and where it is; without Shows() nothing is damaged,
    // but LayerMoved is still called.
    if (Shows())
        Damage(old.united(location));
    FView.LayerMoved(*this);
}

void TImageLayer::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    // Changing one flag repaints only if the other flag lets the layer show.
    if (!FHidden)
        Damage(FLocation);
}

void TImageLayer::SetHidden(bool hidden)
{
    if (hidden == FHidden)
        return;
    FHidden = hidden;
    if (FVisible)
        Damage(FLocation);
}

void TImageLayer::SetBitmap(std::unique_ptr<TBitmap32> bitmap)
{
    FBitmap = std::move(bitmap);
    Changed();
}

void TImageLayer::SetTransparentColor(TColor32 color)
{
    FTransparentColor = color;
    Changed();
}

void TImageLayer::SetPainter(std::shared_ptr<TLayerPainter> painter)
{
    FPainter = std::move(painter);
    Changed();
}

void TImageLayer::Changed()
{
    FPaintImageValid = false;
    if (Shows())
        Damage(FLocation);
}

const QImage &TImageLayer::PaintImage() const
{
    if (FPaintImageValid)
        return FPaintImage;
    // Marked valid before building, so every early return leaves a null image that stays cached
    // until the next Changed.
    FPaintImageValid = true;
    FPaintImage = QImage();
    // Every kind but lkBitmap, and a missing or empty bitmap, yield a null image.
    if (FKind != lkBitmap || !FBitmap || FBitmap->Empty())
        return FPaintImage;
    switch (FBitmap->DrawMode()) {
    // The layer's transparent colour keys the pixels; the bitmap's alpha is not used.
    case dmTransparent:
        FPaintImage = KeyedImage(*FBitmap, FTransparentColor);
        break;
    case dmBlend:
        // Straight alpha, converted once to what QPainter blends fastest.
        FPaintImage = FBitmap->ToImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        break;
    // dmOpaque and dmCustom are drawn with alpha ignored.
    default:
        FPaintImage = FBitmap->ToOpaqueImage();
        break;
    }
    return FPaintImage;
}
