// The composite effects of the advanced filter dialogs on a 12-megapixel
// raster, next to the cost of one blur pass (split blur, d = 1) and the
// 48 MB memcpy of effects_bench (Copy48).

#include "BenchPhoto.h"
#include "effects/ApplyEffect.h"
#include "effects/GradientEffect.h"
#include "effects/MosaicArea.h"
#include "effects/OutFocus.h"
#include "effects/ReflectEffect.h"
#include "effects/Textures.h"
#include "effects/WaterColor.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <random>

namespace {

using bench::Height;
using bench::Photo;
using bench::Width;
using bench::Work;

// A texture of the generated size with alpha, as the artwork holds them.
const TBitmap32 &Texture()
{
    static const TBitmap32 texture = [] {
        TBitmap32 b(640, 480);
        std::mt19937 gen(3);
        for (std::size_t i = 0; i < b.PixelCount(); ++i)
            b.Bits()[i] = TColor32(gen());
        return b;
    }();
    return texture;
}

// The photo restored before each timed call (not timed); one warm-up run
// first, so that the kept work rasters have their size.
void Composite(benchmark::State &state, const std::function<void(TBitmap32 &)> &run)
{
    TBitmap32 &b = Work();
    b.Assign(Photo());
    run(b);
    for (auto _ : state) {
        state.PauseTiming();
        b.Assign(Photo());
        state.ResumeTiming();
        run(b);
        benchmark::DoNotOptimize(b.Bits());
    }
}

} // namespace

BENCHMARK_CAPTURE(Composite, blur_pass, [](TBitmap32 &b) { ApplyEffect(b, 3, 0, 0, 0, 1); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, watercolor_80, [](TBitmap32 &b) { WaterColorEffect(b, 80); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, gradient_left_m100_f400, [](TBitmap32 &b) { GradientEffect(b, 0xFFFFFF, 0, 100, 400); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, gradient_top_m100_f400, [](TBitmap32 &b) { GradientEffect(b, 0xFFFFFF, 1, 100, 400); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, reflect_half_220, [](TBitmap32 &b) { ReflectEffect(b, Height / 2, 0, 220); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, outfocus_b100_r1000,
                  [](TBitmap32 &b) { OutFocusEffect(b, b, Width / 2, Height / 2, 1000, 100); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, outfocus_b20_r200,
                  [](TBitmap32 &b) { OutFocusEffect(b, b, Width / 2, Height / 2, 200, 20); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, old_picture_option0, [](TBitmap32 &b) { ApplyOldPictureTexture(b, Texture(), 0); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, old_picture_option2, [](TBitmap32 &b) { ApplyOldPictureTexture(b, Texture(), 2); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, paper, [](TBitmap32 &b) { ApplyPaperTexture(b, Texture()); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Composite, mosaic_area_1000, [](TBitmap32 &b) { MosaicArea(b, {1000, 1000, 2000, 2000}); })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
