#include "overlays/ArrowHead.h"

#include <array>
#include <cmath>

void GetArrowPoint(const QPoint &start, const QPoint &end, int lineSize, QPoint &A, QPoint &B)
{
    const double dx = double(end.x()) - start.x(), dy = double(end.y()) - start.y();
    const double theta = std::atan2(dy, dx);
    const double length = 2.0 * lineSize + 15.0;
    const double half = (2.0 * lineSize + 10.0) / 2.0;
    // The distance is kept in single precision, as the tool has always had it.
    const float distance = float(std::sqrt(dx * dx + dy * dy));
    const double d = double(distance) - length;
    const double c = std::cos(theta), s = std::sin(theta);
    // nearbyint rounds halves to even in the default rounding mode.
    A = QPoint(start.x() + int(std::nearbyint(d * c - half * s)), start.y() + int(std::nearbyint(d * s + half * c)));
    B = QPoint(start.x() + int(std::nearbyint(d * c + half * s)), start.y() + int(std::nearbyint(d * s - half * c)));
}

void DrawArrow(TBitmapCanvas &canvas, const QPoint &start, const QPoint &end, int lineSize)
{
    QPoint a, b;
    GetArrowPoint(start, end, lineSize, a, b);
    canvas.MoveTo(start);
    canvas.LineTo(end);
    canvas.LineTo(a);
    canvas.LineTo(b);
    canvas.LineTo(end);
    const std::array<QPoint, 3> head = {end, a, b};
    canvas.Polygon(head);
}
