#include "platform/LayerCompositor.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace {

constexpr TColor32 Black = 0xFF000000u;

// The image column or row shown at each view pixel from first on, -1 where
// the photo does not reach.
std::vector<int> SourceIndices(int first, int count, double origin, double scale, int limit)
{
    std::vector<int> indices(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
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
                painter.setOpacity(bitmap.DrawMode() == dmBlend ? bitmap.MasterAlpha() / 255.0 : 1.0);
                painter.drawImage(where, image);
                painter.setOpacity(1.0);
            }
        }
        if (layer.Painter()) {
            painter.save();
            layer.Painter()->Paint(painter, where, transform.Scale);
            painter.restore();
        }
    }
}

QRectF FrameReach(const THandleFrame &frame, const QRectF &where)
{
    const double reach = frame.HandleSize + 2;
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
        const QRectF where = transform.ImageToView(layer.Location());
        const QRect box(QPoint(int(std::lround(where.left())), int(std::lround(where.top()))),
                        QPoint(int(std::lround(where.right())) - 1, int(std::lround(where.bottom())) - 1));
        painter.setPen(QPen(ToColor(frame->LineColor), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        const int h = frame->HandleSize;
        const int cx = (box.left() + box.right()) / 2, cy = (box.top() + box.bottom()) / 2;
        const QPoint centres[] = {box.topLeft(), {cx, box.top()},     box.topRight(), {box.right(), cy},
                                  box.bottomRight(), {cx, box.bottom()}, box.bottomLeft(), {box.left(), cy}};
        painter.setBrush(ToColor(frame->HandleColor));
        for (const QPoint &c : centres)
            painter.drawRect(QRect(c.x() - h, c.y() - h, 2 * h, 2 * h));
    }
}
