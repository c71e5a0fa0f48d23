/*
 * Composes the canvas in three passes over the same pixels: PaintPhoto writes the photo by nearest
 * pixel straight into the RGB32 buffer, PaintLayers draws each showing non-frame layer in z-order
 * through a QPainter, and PaintFrames draws the handle frames last. ComposeView runs all three for
 * one view rectangle on a window into the canvas. ViewDamage, HandleReach and FrameReach turn a
 * changed image area or a frame into the view pixels to repaint.
 */
#include "platform/LayerCompositor.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Also the alpha mask: ORing it into a pixel makes it opaque without touching its colour.
constexpr TColor32 Black = 0xFF000000u;

// The image column or row shown at each view pixel from first on, -1 where
// the photo does not reach.
std::vector<int> SourceIndices(int first, int count, double origin, double scale, int limit)
{
    std::vector<int> indices(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // Each view pixel samples at its centre: with origin 10 and scale 2, view pixel 13 gives
        // floor(3.5 / 2) = 1, pixels 10 and 11 both show 0, and pixel 9 gives -1.
        const double at = std::floor((first + i + 0.5 - origin) / scale);
        indices[std::size_t(i)] = at >= 0 && at < limit ? int(at) : -1;
    }
    return indices;
}

QColor ToColor(TColor32 c) { return QColor(RedComponent(c), GreenComponent(c), BlueComponent(c), AlphaComponent(c)); }

} // namespace

void PaintPhoto(QImage &buffer, const QRect &area, const TBitmap32 &photo, const TViewTransform &transform)
{
    const std::vector<int> columns =
        SourceIndices(area.left(), area.width(), transform.Origin.x(), transform.Scale, photo.Width());
    const std::vector<int> rows =
        SourceIndices(area.top(), area.height(), transform.Origin.y(), transform.Scale, photo.Height());
    for (int y = 0; y < area.height(); ++y) {
        auto *out = reinterpret_cast<TColor32 *>(buffer.scanLine(y));
        const int row = rows[std::size_t(y)];
        if (row < 0) {
            std::fill(out, out + area.width(), Black);
            continue;
        }
        const TColor32 *in = photo.ScanLine(row);
        for (int x = 0; x < area.width(); ++x) {
            const int column = columns[std::size_t(x)];
            out[x] = column < 0 ? Black : (in[column] | Black);
        }
    }
}

void PaintLayers(QPainter &painter, const TImgView32 &view, const TViewTransform &transform, const QRectF &clip)
{
    // Smooth scaling is off so zoomed bitmaps keep hard pixel edges, like the photo.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (int i = 0; i < view.LayerCount(); ++i) {
        const TImageLayer &layer = view.Layer(i);
        if (!layer.Shows() || layer.Kind() == lkRubberBand)
            continue;
        const QRectF where = transform.ImageToView(layer.Location());
        if (!where.intersects(clip))
            continue;
        if (layer.Kind() == lkBitmap) {
            const QImage &image = layer.PaintImage();
            if (!image.isNull()) {
                const TBitmap32 &bitmap = *layer.Bitmap();
                // Only dmBlend uses the master alpha as opacity, 128 drawing at about 0.5;
                // PaintImage has already applied the opaque or keyed mode. Opacity goes back to 1
                // for the next layer.
                painter.setOpacity(bitmap.DrawMode() == dmBlend ? bitmap.MasterAlpha() / 255.0 : 1.0);
                painter.drawImage(where, image);
                painter.setOpacity(1.0);
            }
        }
        // A bitmap layer may have a painter too, which draws over its bitmap; save and restore
        // keep a painter's pen, clip or transform from leaking into later layers.
        if (layer.Painter()) {
            painter.save();
            layer.Painter()->Paint(painter, where, transform.Scale);
            painter.restore();
        }
    }
}

void ComposeView(QImage &canvas, const QRect &area, const TImgView32 &view, const TViewTransform &transform)
{
    const QRect within = area.intersected(canvas.rect());
    if (within.isEmpty())
        return;
    // The part of the canvas that stands for this view rectangle, no copy.
    QImage part(canvas.bits() + qsizetype(within.top()) * canvas.bytesPerLine() + qsizetype(within.left()) * 4,
                within.width(), within.height(), canvas.bytesPerLine(), QImage::Format_RGB32);
    PaintPhoto(part, within, view.Bitmap(), transform);
    QPainter painter(&part);
    // part's pixel (0,0) is canvas pixel within.topLeft(), so the painter is translated back to
    // draw in whole-view coordinates and clipped to within.
    painter.translate(-within.topLeft());
    painter.setClipRect(within);
    PaintLayers(painter, view, transform, QRectF(within));
    PaintFrames(painter, view, transform);
}

// normalized copes with a negative size, and toAlignedRect rounds outwards so partly covered
// pixels repaint: area (0,0,2,2) at scale 3, origin 0 and reach 5 gives -5 to 11, cut to the
// viewport from 0.
QRect ViewDamage(const QRectF &area, const TViewTransform &transform, double reach, const QSize &viewport)
{
    const QRectF where = transform.ImageToView(area).normalized().adjusted(-reach, -reach, reach, reach);
    return where.toAlignedRect().intersected(QRect(QPoint(0, 0), viewport));
}

double HandleReach(const THandleFrame &frame) { return frame.HandleSize + 2; }

QRectF FrameReach(const THandleFrame &frame, const QRectF &where)
{
    const double reach = HandleReach(frame);
    return where.normalized().adjusted(-reach, -reach, reach, reach);
}

void PaintFrames(QPainter &painter, const TImgView32 &view, const TViewTransform &transform)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < view.LayerCount(); ++i) {
        const TImageLayer &layer = view.Layer(i);
        const THandleFrame *frame = layer.Frame();
        if (!frame || !layer.Shows())
            continue;
        // The view pixels the layer covers, first and last included: the
        // lines lie on its edge pixels and the handles centre on its corners.
        const QRectF where = transform.ImageToView(layer.Location()).normalized();
        // right and bottom are the last covered pixel, never left of left or above top: a layer at
        // view x 10.4 to 20.6 gives left 10 and right 20.
        const int left = int(std::lround(where.left())), top = int(std::lround(where.top()));
        const int right = std::max(left, int(std::lround(where.right())) - 1);
        const int bottom = std::max(top, int(std::lround(where.bottom())) - 1);
        const QColor line = ToColor(frame->LineColor);
        painter.setPen(QPen(line, 0));
        painter.setBrush(Qt::NoBrush);
        // An outlined QRect covers one column and row more than its size.
        if (right - left >= 1 && bottom - top >= 1)
            painter.drawRect(QRect(left, top, right - left, bottom - top));
        else
            painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), line);
        // Handles are drawn after the lines so they cover them; each square spans HandleSize
        // either side of its centre, 7 by 7 view pixels for HandleSize 3.
        const int h = frame->HandleSize;
        const int cx = (left + right) / 2, cy = (top + bottom) / 2;
        const QPoint centres[] = {{left, top},     {cx, top},     {right, top}, {right, cy},
                                  {right, bottom}, {cx, bottom}, {left, bottom}, {left, cy}};
        painter.setBrush(ToColor(frame->HandleColor));
        for (const QPoint &c : centres)
            painter.drawRect(QRect(c.x() - h, c.y() - h, 2 * h, 2 * h));
    }
}
