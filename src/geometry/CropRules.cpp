/*
 * Keeps a crop frame at a chosen ratio while it is dragged, resized or turned, and converts its
 * sizes between pixels and print units. Every ratio rule works from A : B as long side to short
 * side. In landscape the width is the long side, so height = width ÷ A × B; in portrait the roles
 * swap.
 */
#include "geometry/CropRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TCropRatio CropRatio(int index, int rasterWidth, int rasterHeight)
{
    switch (index) {
    case 0: {
        const int longSide = std::max(rasterWidth, rasterHeight), shortSide = std::min(rasterWidth, rasterHeight);
        // A 3000 × 2000 photo gives 1.5 : 1; a zero side falls back to 1 : 1.
        return {shortSide > 0 ? float(longSide) / float(shortSide) : 1.0f, 1.0f};
    }
    case 2: return {3.0f, 2.0f};
    case 3: return {4.0f, 3.0f};
    // Index 1 and any unknown index are 1 : 1.
    default: return {1.0f, 1.0f};
    }
}

namespace {

// round(side ÷ A × B) with the sign of side, at least 1 pixel long.
int ShortSideOf(int side, TCropRatio ratio)
{
    // Side -300 at 3 : 2 gives a length of 200, returned as -200.
    int length = int(std::rint(std::abs(double(side)) / double(ratio.A) * double(ratio.B)));
    length = std::max(length, 1);
    return side < 0 ? -length : length;
}

} // namespace

void FitDragToRatio(TRecordRect &dragged, TCropRatio ratio, bool landscape)
{
    const int w = dragged.Right - dragged.Left, h = dragged.Bottom - dragged.Top;
    // +1 down-and-right and up-and-left, so the frame grows the way it is dragged.
    const int s = (w > 0) == (h > 0) ? 1 : -1;
    // Dragged left and down with w -300 and h 50 at 3 : 2 landscape: s is -1, so the bottom lands
    // 200 below the top.
    if (landscape)
        dragged.Bottom = dragged.Top + s * ShortSideOf(w, ratio);
    else
        dragged.Right = dragged.Left + s * ShortSideOf(h, ratio);
}

void FitResizeToRatio(QRectF &proposed, TDragState state, TCropRatio ratio, bool landscape)
{
    float l = float(proposed.left()), t = float(proposed.top()), r = float(proposed.right()),
          b = float(proposed.bottom());
    const float width = r - l, height = b - t;
    const float heightFromWidth = landscape ? width / ratio.A * ratio.B : width / ratio.B * ratio.A;
    const float widthFromHeight = landscape ? height / ratio.B * ratio.A : height / ratio.A * ratio.B;
    switch (state) {
    case dsSizeL:
    case dsSizeR:
    case dsSizeBL:
    // Side and bottom-corner handles keep the width and let the bottom follow: at 4 : 3 landscape,
    // a width of 400 makes a height of 300.
    case dsSizeBR: b = t + heightFromWidth; break;
    case dsSizeT:
    case dsSizeB:
    // The top and bottom edge handles and the top-right corner let the right edge follow the
    // height.
    case dsSizeTR: r = l + widthFromHeight; break;
    // Top-left keeps the right edge fixed and moves the left one.
    case dsSizeTL: l = r - widthFromHeight; break;
    case dsMove:
    case dsNone: return;
    }
    proposed = QRectF(QPointF(l, t), QPointF(r, b));
}

int SwapOrientation(QRectF &frame, bool landscape)
{
    double right = frame.right(), bottom = frame.bottom();
    // A 200 × 300 frame turned to landscape gives d = 100 and becomes 300 × 200 about the same
    // top-left.
    const int d = int(std::rint(landscape ? frame.height() - frame.width() : frame.width() - frame.height()));
    if (landscape) {
        right += d;
        bottom -= d;
    } else {
        right -= d;
        bottom += d;
    }
    frame = QRectF(frame.topLeft(), QPointF(right, bottom));
    return d;
}

void ClipFrameToImage(QRectF &frame, int width, int height)
{
    frame.setRight(std::min(frame.right(), double(width)));
    frame.setBottom(std::min(frame.bottom(), double(height)));
}

double PixelsToUnit(double pixels, int unit, int dpi)
{
    switch (unit) {
    case cuInches: return pixels / dpi;
    // 300 px at 300 dpi is 1 in, 2.54 cm or 25.4 mm.
    case cuCm: return pixels / dpi * 2.54;
    case cuMm: return pixels / dpi * 2.54 * 10;
    default: return pixels;
    }
}

double UnitToPixels(double value, int unit, int dpi)
{
    switch (unit) {
    case cuInches: return value * dpi;
    case cuCm: return value / 2.54 * dpi;
    case cuMm: return value / 10 / 2.54 * dpi;
    default: return value;
    }
}
