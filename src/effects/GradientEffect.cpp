/*
 * Grows the photo by a coloured margin on one side and fades the photo's edge on that side into
 * the same colour. GradientAlpha gives the fade for each column or row. GradientEffect builds the
 * grown picture in a work raster, filling row bands in parallel, and swaps it into the photo.
 */
#include "effects/GradientEffect.h"

#include "effects/ParallelRows.h"
#include "effects/PixelMath.h"
#include "effects/WorkRasters.h"

#include <stdexcept>
#include <utility>
#include <vector>

int GradientAlpha(TGradientSide side, int position, int extent, int fade)
{
    if (fade <= 0)
        return 255;
    const bool fromStart = side == gsLeft || side == gsTop;
    if (fromStart)
        return position < fade ? int(255LL * position / fade) : 255;
    // From the right or bottom with an extent of 100 and a fade of 10, position 95 gets 255 × 5 /
    // 10 = 127, while position 90 stays at 255.
    return position > extent - fade ? int(255LL * (extent - position) / fade) : 255;
}

void GradientEffect(TBitmap32 &photo, int colour, int side, int margin, int fade, const TProgress &progress)
{
    if (side < gsLeft || side > gsBottom)
        throw std::invalid_argument("the gradient side is not 0 to 3");
    ReportProgress(progress, 20);
    const auto s = TGradientSide(side);
    const bool across = s == gsLeft || s == gsRight;
    const int w = photo.Width(), h = photo.Height();
    const long long a = margin < 0 ? 0 : margin;
    const long long outW = across ? w + a : w, outH = across ? h : h + a;
    // The size is checked before the work raster is resized, so a refusal leaves the photo
    // untouched.
    CheckRasterSize(outW, outH);
    TBitmap32 &out = WorkRaster(wsOriginal);
    out.SetSize(int(outW), int(outH));
    const TColor32 fill = ColourValuePixel(colour);
    // Where the photo lands in the grown raster.
    const int dx = s == gsLeft ? int(a) : 0, dy = s == gsTop ? int(a) : 0;
    std::vector<int> columnAlpha(std::size_t(w), 255);
    // Left and right fades depend only on the column, so they are computed once and reused for
    // every row.
    if (across)
        for (int x = 0; x < w; ++x)
            columnAlpha[x] = GradientAlpha(s, x, w, fade);
    ForEachRowBand(int(outH), int(outW), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            TColor32 *row = out.ScanLine(y);
            const int sy = y - dy;
            if (sy < 0 || sy >= h) {
                std::fill(row, row + outW, fill);
                continue;
            }
            const TColor32 *src = photo.ScanLine(sy);
            std::fill(row, row + dx, fill);
            std::fill(row + dx + w, row + outW, fill);
            TColor32 *dst = row + dx;
            if (!across) {
                const int alpha = GradientAlpha(s, sy, h, fade);
                for (int x = 0; x < w; ++x)
                    dst[x] = alpha == 255 ? (src[x] | 0xFF000000u) : OverOpaque(src[x], alpha, fill);
                continue;
            }
            for (int x = 0; x < w; ++x) {
                const int alpha = columnAlpha[x];
                dst[x] = alpha == 255 ? (src[x] | 0xFF000000u) : OverOpaque(src[x], alpha, fill);
            }
        }
    });
    SwapPixels(photo, out);
    ReportProgress(progress, 100);
    photo.Changed();
}
