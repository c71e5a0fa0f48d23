#include "effects/WaterColor.h"

#include "effects/ApplyEffect.h"
#include "effects/PixelMath.h"

namespace {

constexpr int EdgeAlpha = 144;
constexpr int DryBrushEffect = 23, BrightnessEffect = 28;

} // namespace

bool WaterColorEdge(TColor32 a, TColor32 b)
{
    const int db = BlueComponent(a) - BlueComponent(b);
    const int dg = GreenComponent(a) - GreenComponent(b);
    const int dr = RedComponent(a) - RedComponent(b);
    return db * db + dg * dg + dr * dr >= 3 * 25 * 25;
}

void WaterColorEffect(TBitmap32 &photo, int level, const TProgress &progress)
{
    ReportProgress(progress, 0);
    ReportProgress(progress, 10);
    const int w = photo.Width(), h = photo.Height();
    // In row order a pixel's right and lower neighbours are still unchanged
    // when it is tested, so the edges are those of the photo as it came.
    for (int y = 0; y < h; ++y) {
        TColor32 *row = photo.ScanLine(y);
        const TColor32 *below = y + 1 < h ? photo.ScanLine(y + 1) : nullptr;
        for (int x = 0; x < w; ++x) {
            const TColor32 c = row[x];
            const bool edge = (x + 1 < w && WaterColorEdge(c, row[x + 1])) || (below && WaterColorEdge(c, below[x]));
            row[x] = edge ? OverOpaque(0, EdgeAlpha, c) : (c | 0xFF000000u);
        }
    }
    ReportProgress(progress, 50);
    ApplyEffect(photo, DryBrushEffect, 0, 0, 0, 1);
    ApplyEffect(photo, BrightnessEffect, level - 60, 0, 0, 1);
    ReportProgress(progress, 100);
}
