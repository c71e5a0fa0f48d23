// Frames and stickers. A border set around a 12-megapixel photo should cost
// about one pass over the output plus the photo's copy; an overlay frame one
// blend pass; the memcpy of 48 MB is timed beside them in the same run. A
// switch between two photos with 20 stickers each is timed against the same
// switch without them.

#include "BenchPhoto.h"

#include "documents/ImageCodecs.h"
#include "history/ApplierRegistry.h"
#include "history/HistorySteps.h"
#include "overlays/Frames.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using bench::Height;
using bench::Photo;
using bench::Width;
using bench::Work;

// A 240 x 240 border set with 40-pixel bands, like those beside the program.
const TBitmap32 &BorderPicture()
{
    static const TBitmap32 picture = [] {
        TBitmap32 b(240, 240);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x)
                *b.PixelPtr(x, y) = Color32(x, y, (x + y) / 2);
        return b;
    }();
    return picture;
}

TFrameBorders BorderSet(bool repeat)
{
    TFrameBorders b;
    b.TopLeft = b.StartPoint = {40, 40};
    b.TopRight = {200, 40};
    b.BottomLeft = {40, 200};
    b.BottomRight = b.EndPoint = {200, 200};
    b.Repeat = repeat;
    return b;
}

// An overlay with an opaque band, a soft ring and a clear middle.
TBitmap32 OverlayPicture(int width, int height)
{
    TBitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            *b.PixelPtr(x, y) = edge < width / 14 ? Color32(120, 72, 36) : edge < width / 10 ? Color32(250, 230, 190, 90) : 0u;
        }
    return b;
}

void Memcpy48(benchmark::State &state)
{
    TBitmap32 &b = Work();
    b.Assign(Photo());
    for (auto _ : state) {
        std::memcpy(b.Bits(), Photo().Bits(), b.PixelCount() * 4);
        benchmark::DoNotOptimize(b.Bits());
    }
}
BENCHMARK(Memcpy48)->Unit(benchmark::kMillisecond)->UseRealTime();

// The photo restored before each call is not timed; the output raster is
// made by the call, as in the editor.
void BorderSet12(benchmark::State &state)
{
    TBitmap32 &b = Work();
    const TFrameBorders borders = BorderSet(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        b.Assign(Photo());
        state.ResumeTiming();
        BuildFrameBorders(b, BorderPicture(), borders, {}, false);
        benchmark::DoNotOptimize(b.Bits());
    }
}
BENCHMARK(BorderSet12)->ArgName("tiled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// An 800 x 600 overlay stretched over the photo, and one of the photo's own
// size (nothing to stretch: the blend pass alone).
void Overlay12(benchmark::State &state)
{
    TBitmap32 &b = Work();
    const TBitmap32 frame = state.range(0) ? OverlayPicture(Width, Height) : OverlayPicture(800, 600);
    for (auto _ : state) {
        state.PauseTiming();
        b.Assign(Photo());
        state.ResumeTiming();
        LayFrameOverlay(b, frame, false);
        benchmark::DoNotOptimize(b.Bits());
    }
}
BENCHMARK(Overlay12)->ArgName("photo_sized")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two 12-megapixel JPEG photos, each with a turn and 0 or 20 stickers of
// 200 x 200 pixels.
struct TStickerSwitch {
    QTemporaryDir dir;
    TReplayEngine engine;
    TUndoRedoImgList photos;
    TImgView32 view;

    explicit TStickerSwitch(int stickers)
    {
        RegisterAllAppliers(engine.Appliers);
        QDir(dir.path()).mkpath("iMAGE/Stamp");
        QImage picture(200, 200, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        for (int y = 20; y < 180; ++y)
            for (int x = 20; x < 180; ++x)
                picture.setPixel(x, y, qRgba(x, y, 90, 200));
        picture.save(dir.filePath("iMAGE/Stamp/HAT.Png"), "PNG");
        qputenv("VELLUMI_ARTWORK_DIR", dir.path().toUtf8());
        for (int p = 0; p < 2; ++p) {
            const QString path = dir.filePath(QStringLiteral("photo%1.jpg").arg(p));
            SavePhotoFile(path, Photo());
            TUndoRedoImgListItem &photo = photos.AddItem(-1, path, std::make_unique<TUndoRedoList>());
            photo.LogRecord(TOpRecord(rkRotate).Set("ARotate_Index", 3).ToString());
            for (int s = 0; s < stickers; ++s) {
                const int x = 150 * s, y = 120 * s;
                photo.LogRecord(TOpRecord(rkStamp)
                                    .Set("ARect", TRecordRect{x, y, x + 199, y + 199})
                                    .Set("AFIleName", "HAT")
                                    .ToString());
            }
        }
    }
};

void SwitchWithStickers(benchmark::State &state)
{
    TStickerSwitch bench(int(state.range(0)));
    THistorySession session{bench.engine, bench.photos, bench.view, LoadPhotoFile};
    int target = 0;
    for (auto _ : state) {
        target = 1 - target;
        SwitchToPhoto(session, target);
        benchmark::DoNotOptimize(bench.view.Bitmap().Bits());
    }
    qunsetenv("VELLUMI_ARTWORK_DIR");
}
BENCHMARK(SwitchWithStickers)->ArgName("stickers")->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
