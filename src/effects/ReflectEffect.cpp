/*
 * Adds a fading mirror of the photo's bottom rows below it. ReflectAlpha gives each mirrored row's
 * opacity over the background colour. ReflectEffect fills the taller work raster in parallel row
 * bands and swaps it into the photo.
 */
#include "effects/ReflectEffect.h"

#include "effects/ParallelRows.h"
#include "effects/PixelMath.h"
#include "effects/WorkRasters.h"

#include <algorithm>

int ReflectAlpha(int s, int H, int r, int level, int A)
{
    if (A == 0 || r <= 0)
        return 0;
    const long long v = (long long)(s - (H - r)) * level / r - (255 - A);
    // With H = 300, r = 100 and level 255, s = 299 gives 99 × 255 / 100 = 252, and s = 200 gives
    // 0.
    return v > 0 ? int(v & 0xFF) : 0;
}

void ReflectEffect(TBitmap32 &photo, int r, int background, int level, const TProgress &progress)
{
    ReportProgress(progress, 10);
    const int w = photo.Width(), h = photo.Height();
    if (r < 0)
        r = h / 3;
    // Capping r at h keeps the deepest source row, h − r, at or above 0.
    r = std::min(r, h);
    TBitmap32 &out = WorkRaster(wsOriginal);
    out.SetSize(w, h + r);
    const TColor32 fill = ColourValuePixel(background);
    ForEachRowBand(h + r, w, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            TColor32 *row = out.ScanLine(y);
            if (y < h) {
                const TColor32 *src = photo.ScanLine(y);
                for (int x = 0; x < w; ++x)
                    row[x] = src[x] | 0xFF000000u;
                continue;
            }
            // Output row h shows source row h − 1, the row next to the edge.
            const int s = h - 1 - (y - h);
            // Every pixel of a source row gets the same alpha: the photo reads as opaque.
            const int alpha = ReflectAlpha(s, h, r, level, 255);
            const TColor32 *src = photo.ScanLine(s);
            if (alpha == 0)
                std::fill(row, row + w, fill);
            else
                for (int x = 0; x < w; ++x)
                    row[x] = OverOpaque(src[x], alpha, fill);
        }
    });
    ReportProgress(progress, 70);
    SwapPixels(photo, out);
    ReportProgress(progress, 100);
    photo.Changed();
}
