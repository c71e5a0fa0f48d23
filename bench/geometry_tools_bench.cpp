// Crop of a 12-megapixel raster (the kept block moved within its buffer;
// beside it, Copy48 of effects_bench: a 48 MB memcpy), and the work of one mouse move of the red-eye
// preview on the same raster: the last preview's area put back, the new
// area filtered through its ellipse, the outline drawn.

#include "BenchPhoto.h"
#include "geometry/RedEye.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using bench::Height;
using bench::Photo;
using bench::Width;

// The raster is restored from the photo before each cut, untimed.
void CropBlock(benchmark::State &state, int left, int top, int right, int bottom)
{
    TBitmap32 raster;
    for (auto _ : state) {
        state.PauseTiming();
        raster.Assign(Photo());
        state.ResumeTiming();
        raster.Crop(left, top, right, bottom);
        benchmark::DoNotOptimize(raster.Bits());
    }
}

// 11 of the 12 megapixels kept, and a small block.
void CropLargeBlock(benchmark::State &state) { CropBlock(state, 150, 120, Width - 150, Height - 120); }
BENCHMARK(CropLargeBlock)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void CropSmallBlock(benchmark::State &state) { CropBlock(state, 1000, 1000, 2000, 1750); }
BENCHMARK(CropSmallBlock)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// One move of a 200 x 150 frame: the area shown last comes back from the
// kept photo, then the new one is corrected and outlined.
void RedEyePreviewMove(benchmark::State &state)
{
    const TBitmap32 &kept = Photo();
    TBitmap32 canvas;
    canvas.Assign(kept);
    QRect shown;
    int step = 0;
    for (auto _ : state) {
        for (int y = shown.top(); y <= shown.bottom() && !shown.isEmpty(); ++y)
            std::memcpy(canvas.PixelPtr(shown.left(), y), kept.PixelPtr(shown.left(), y),
                        std::size_t(shown.width()) * sizeof(TColor32));
        const int x0 = 1500 + (step % 50), y0 = 1200 + (step % 30);
        ++step;
        const TRecordRect area{x0, y0, x0 + 200, y0 + 150};
        shown = CorrectRedEye(kept, canvas, area, 80) | DrawRedEyeOutline(canvas, area, 1.0);
        benchmark::DoNotOptimize(canvas.Bits());
    }
}
BENCHMARK(RedEyePreviewMove)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace
