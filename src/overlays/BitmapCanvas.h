#pragma once
// The drawing tools' canvas on a TBitmap32: a pen and a brush, and lines,
// dots, rectangles, ellipses, rounded rectangles and polygons drawn
// without anti-aliasing, so that every pixel a primitive touches takes
// exactly the pen's or the brush's colour. Integer points are pixel
// centres; a pen of width 0 or 1 draws one pixel wide, a wider one has
// round ends and joins and lies centred on the geometry.

#include "platform/Bitmap32.h"

#include <QPoint>
#include <QRect>

#include <span>

enum TPenStyle { psSolid, psDot };
enum TBrushStyle { bsSolid, bsClear };
// Round ends and joins, or the marquee's square ends and bevelled joins.
enum TPenShape { pkRound, pkSquare };

struct TCanvasPen {
    TColor32 Color = Color32(0, 0, 0);
    int Width = 1;
    TPenStyle Style = psSolid;
    TPenShape Shape = pkRound;
};

struct TCanvasBrush {
    TColor32 Color = Color32(0, 0, 0);
    TBrushStyle Style = bsSolid;
};

// The widest pen the canvas draws; wider requests (from a damaged record)
// are refused by the callers before they get here.
constexpr int MaxPenWidth = 1 << 16;

class TBitmapCanvas {
public:
    explicit TBitmapCanvas(TBitmap32 &bitmap) : FBitmap(bitmap) {}

    TCanvasPen Pen;
    TCanvasBrush Brush;

    const QPoint &PenPos() const { return FPenPos; }
    void MoveTo(const QPoint &point) { FPenPos = point; }
    // A line from the pen position to point, which becomes the pen
    // position; a line to the pen position itself is one dot of the pen.
    void LineTo(const QPoint &point);
    // One pixel; points outside the bitmap are left out.
    void SetPixel(const QPoint &point, TColor32 color);
    // The shapes on the rectangle with corners a and b (in any order),
    // outlined with the pen and filled with the brush.
    void Rectangle(const QPoint &a, const QPoint &b);
    void Ellipse(const QPoint &a, const QPoint &b);
    // Corners rounded by an ellipse of cornerWidth x cornerHeight pixels.
    void RoundRect(const QPoint &a, const QPoint &b, int cornerWidth, int cornerHeight);
    void Polygon(std::span<const QPoint> points);

    // How far past its geometry a drawing with the current pen may reach.
    int PenReach() const { return Pen.Width / 2 + 2; }

private:
    TBitmap32 &FBitmap;
    QPoint FPenPos;
};

// The pixels a drawing of the points' bounding box with the given reach
// may have touched, within a width x height bitmap.
QRect TouchedArea(std::span<const QPoint> points, int reach, int width, int height);
