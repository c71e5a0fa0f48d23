// The GIF writer in process: reducing one 640 x 480 frame to its palette,
// and writing ten such frames as a file on one thread and on every core.

#include "BenchPhoto.h"
#include "gif/GifQuantizer.h"
#include "gif/GifWriter.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Ten different 640 x 480 parts of the benchmark photo.
std::vector<TBitmap32> TenFrames()
{
    std::vector<TBitmap32> frames;
    for (int i = 0; i < 10; ++i) {
        TBitmap32 frame(640, 480);
        frame.Draw(-i * 331, -i * 247, bench::Photo());
        frames.push_back(std::move(frame));
    }
    return frames;
}

void BM_GifReduceFrame(benchmark::State &state)
{
    const std::vector<TBitmap32> frames = TenFrames();
    TIndexedFrame reduced;
    std::size_t i = 0;
    for (auto _ : state) {
        ReduceGifFrame(frames[i++ % frames.size()], nullptr, reduced);
        benchmark::DoNotOptimize(reduced.Indices.data());
    }
}
BENCHMARK(BM_GifReduceFrame)->Unit(benchmark::kMillisecond);

void BM_GifWriteTenFrames(benchmark::State &state)
{
    TGifList list;
    for (int i = 0; i < 10; ++i)
        list.AddItem(i, QString::number(i), Color32(0, 0, 0), 50, 0, gtNone);
    TGifAnimation gif;
    CreateGif(list, TenFrames(), gif);
    TGifWriteOptions options;
    options.Threads = int(state.range(0));
    const QString path = QDir::temp().filePath(QStringLiteral("vellumi-gif-bench.gif"));
    for (auto _ : state)
        WriteGifFile(path, gif, options);
    QFile::remove(path);
}
// 0: a thread for each core.
BENCHMARK(BM_GifWriteTenFrames)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
