#include "geometry/Resize.h"

#include "effects/ParallelRows.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

int PercentOf(int size, int percent)
{
    // rint rounds halves to even in the default rounding mode; results
    // beyond int are held at its ends (the size check then refuses them).
    const double value = std::rint(double(size) / 100.0 * double(percent));
    return int(std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

namespace {

// Rows stretched per call: the resampler's scratch rows for them stay in
// the cache and are reused from one call to the next.
constexpr int ChunkRows = 32;

// Each band stretches its own rows of the target, a chunk of rows at a
// time, with the weight tables built once for the two sizes: the chunks
// together give exactly the pixels of one whole stretch.
void StretchInBands(const TLinearStretch &stretch, const TBitmap32 &source, TBitmap32 &target)
{
    RunRowBands(RowBandBounds(target.Height(), target.Width()), [&](int y0, int y1) {
        std::vector<TColor32> stage;
        for (int y = y0; y < y1; y += ChunkRows)
            stretch.Rows(source, target, y, std::min(y + ChunkRows, y1), stage);
    });
}

void Resize(const TBitmap32 &Src, TBitmap32 &Dst, int W, int H)
{
    if (Src.Empty()) {
        Dst.SetSize(W, H);
        Dst.Clear(0);
        return;
    }
    const TLinearStretch stretch(Src.Width(), Src.Height(), W, H);
    if (&Src != &Dst) {
        Dst.SetSize(W, H);
        StretchInBands(stretch, Src, Dst);
        return;
    }
    // In place: the stretch goes to a raster of its own, which then takes
    // the place of the old pixels; the raster keeps its settings.
    TBitmap32 result(W, H);
    StretchInBands(stretch, Src, result);
    result.SetMasterAlpha(Dst.MasterAlpha());
    result.SetDrawMode(Dst.DrawMode());
    Dst = std::move(result);
}

} // namespace

void ResizeBitmap(const TBitmap32 &Src, TBitmap32 &Dst, int W, int H, int Mode)
{
    if (Mode == rmPercent) {
        W = PercentOf(Src.Width(), W);
        H = PercentOf(Src.Height(), H);
    } else if (Mode != rmPixels) {
        return;
    }
    W = W < 1 ? 1 : W;
    H = H < 1 ? 1 : H;
    if (Src.Width() == W && Src.Height() == H && &Src == &Dst)
        return;
    // Refused before any table or buffer for the new size exists.
    CheckRasterSize(W, H);
    try {
        Resize(Src, Dst, W, H);
    } catch (const std::bad_alloc &) {
        throw ERasterTooLarge(W, H);
    }
}
