/*
 * Each primitive opens a QPainter on the bitmap's ImageView, lets Prepare set it up from the
 * canvas's current Pen and Brush, and draws one shape; the painter lives only for that call.
 * LineTo also keeps the pen position and writes a thin dot straight into the pixels, and
 * TouchedArea gives callers the rectangle such drawings may have changed.
 */
#include "overlays/BitmapCanvas.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {

// The three-component QColor is opaque, so whatever the top byte of a TColor32 holds plays no part
// in painting.
QColor ToColor(TColor32 c) { return QColor(RedComponent(c), GreenComponent(c), BlueComponent(c)); }

// Qt puts pixel centres at half coordinates: the half-pixel shift puts
// integer points on them, so wide pens lie centred on their pixels.
void Prepare(QPainter &painter, const TCanvasPen &pen, const TCanvasBrush &brush)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(0.5, 0.5);
    QPen qpen(ToColor(pen.Color));
    // Widths of 1 and below become Qt's cosmetic width 0, which draws one pixel wide regardless of
    // the half-pixel translation.
    qpen.setWidth(pen.Width <= 1 ? 0 : pen.Width);
    // Any style other than psDot draws solid; any shape other than pkSquare gets round caps and
    // joins, and any brush other than bsSolid fills nothing.
    qpen.setStyle(pen.Style == psDot ? Qt::DotLine : Qt::SolidLine);
    qpen.setCapStyle(pen.Shape == pkSquare ? Qt::SquareCap : Qt::RoundCap);
    qpen.setJoinStyle(pen.Shape == pkSquare ? Qt::BevelJoin : Qt::RoundJoin);
    painter.setPen(qpen);
    painter.setBrush(brush.Style == bsSolid ? QBrush(ToColor(brush.Color)) : QBrush(Qt::NoBrush));
}

// Normalises the corners so their order does not matter: (5,8) and (2,3) both give the rectangle
// from (2,3) to (5,8).
QRectF Corners(const QPoint &a, const QPoint &b)
{
    return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                  QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

void TBitmapCanvas::LineTo(const QPoint &point)
{
    const QPoint from = FPenPos;
    FPenPos = point;
    // The pen position moves before drawing, so the dot path also leaves it at point; a thin dot
    // skips the painter and goes through the bounds-checked SetPixel.
    if (point == from && Pen.Width <= 1) {
        SetPixel(point, Pen.Color);
        return;
    }
    QImage image = FBitmap.ImageView();
    QPainter painter(&image);
    Prepare(painter, Pen, Brush);
    // A wider pen drawing a zero-length line gets one point of the pen's width and cap instead.
    if (point == from)
        painter.drawPoint(point);
    else
        painter.drawLine(from, point);
}

void TBitmapCanvas::SetPixel(const QPoint &point, TColor32 color)
{
    // Points off the bitmap are dropped silently; a written pixel gets its top byte forced to all
    // ones.
    if (point.x() >= 0 && point.y() >= 0 && point.x() < FBitmap.Width() && point.y() < FBitmap.Height())
        *FBitmap.PixelPtr(point.x(), point.y()) = color | 0xFF000000u;
}

void TBitmapCanvas::Rectangle(const QPoint &a, const QPoint &b)
{
    QImage image = FBitmap.ImageView();
    QPainter painter(&image);
    Prepare(painter, Pen, Brush);
    painter.drawRect(Corners(a, b));
}

void TBitmapCanvas::Ellipse(const QPoint &a, const QPoint &b)
{
    QImage image = FBitmap.ImageView();
    QPainter painter(&image);
    Prepare(painter, Pen, Brush);
    painter.drawEllipse(Corners(a, b));
}

void TBitmapCanvas::RoundRect(const QPoint &a, const QPoint &b, int cornerWidth, int cornerHeight)
{
    QImage image = FBitmap.ImageView();
    QPainter painter(&image);
    Prepare(painter, Pen, Brush);
    // Qt takes radii, so the corner ellipse's size is halved: 20 x 10 gives radii 10 and 5, in
    // pixels because of AbsoluteSize.
    painter.drawRoundedRect(Corners(a, b), cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
}

void TBitmapCanvas::Polygon(std::span<const QPoint> points)
{
    QImage image = FBitmap.ImageView();
    QPainter painter(&image);
    Prepare(painter, Pen, Brush);
    QPolygonF polygon;
    for (const QPoint &p : points)
        polygon << QPointF(p);
    // drawPolygon closes the outline back to the first point and fills with Qt's default odd-even
    // rule.
    painter.drawPolygon(polygon);
}

// No points give a null rectangle. Points (10,10) and (30,5) with reach 3 in a 100 x 100 bitmap
// give the inclusive rectangle (7,2) to (33,13); a box wholly off the bitmap intersects to an
// empty one.
QRect TouchedArea(std::span<const QPoint> points, int reach, int width, int height)
{
    if (points.empty())
        return {};
    int l = points.front().x(), t = points.front().y(), r = l, b = t;
    for (const QPoint &p : points) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        b = std::max(b, p.y());
    }
    const QRect area(QPoint(l - reach, t - reach), QPoint(r + reach, b + reach));
    return area.intersected(QRect(0, 0, width, height));
}
