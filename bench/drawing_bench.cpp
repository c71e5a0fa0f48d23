// The drawing tools on the 12-megapixel photo: the fill of a uniform photo
// (beside it, Copy48 of effects_bench: a 48 MB memcpy), one brush stroke of
// 1000 points with the canvas repaint after every move, and the replay of
// a log of 50 strokes beside the decode of the photo's JPEG.

#include "BenchPhoto.h"
#include "documents/ImageCodecs.h"
#include "history/ApplierRegistry.h"
#include "history/HistorySteps.h"
#include "overlays/DrawStroke.h"
#include "overlays/FloodFill.h"
#include "overlays/OverlayCommands.h"
#include "platform/LayerCompositor.h"

#include <benchmark/benchmark.h>

#include <QRegion>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each call fills the whole photo with the other colour: no reset between.
void FloodFillUniform12MP(benchmark::State &state)
{
    TBitmap32 photo(bench::Width, bench::Height);
    photo.Clear(Color32(90, 140, 200));
    bool red = true;
    for (auto _ : state) {
        FloodFill(photo, {bench::Width / 2, bench::Height / 2}, red ? Color32(255, 0, 0) : Color32(0, 0, 255));
        red = !red;
        benchmark::DoNotOptimize(photo.Bits());
    }
}
BENCHMARK(FloodFillUniform12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

const QSize Viewport(1280, 800);

// The 1000 points of a stroke across the photo, as a hand gives them:
// a few image pixels apart at the fitted zoom.
std::vector<QPoint> StrokePoints()
{
    std::vector<QPoint> points;
    for (int i = 0; i < 1000; ++i)
        points.emplace_back(200 + i * 3, 1500 + int(900 * std::sin(i / 60.0)));
    return points;
}

// One brush stroke on the draw stage of the fitted 12-megapixel photo: each
// move's drawing and the repaint of what it reports as changed, composed as
// the canvas widget composes it. Counters give the median and worst move.
void BrushStroke1000Points(benchmark::State &state)
{
    TImgView32 view;
    view.Bitmap().Assign(bench::Photo());
    const double scale = std::min(double(Viewport.width()) / bench::Width, double(Viewport.height()) / bench::Height);
    const TViewTransform display{QPointF(0, std::floor((Viewport.height() - bench::Height * scale) / 2)), scale};
    view.SetDisplay(display);
    CreateDrawStage(view);
    QImage canvas(Viewport, QImage::Format_RGB32);
    ComposeView(canvas, canvas.rect(), view, display);
    QRegion damaged;
    view.AddChangeListener([&](const QRectF &area) { damaged += ViewDamage(area, display, 0, Viewport); });
    TDrawState drawing;
    drawing.FdrawType = dtBrush;
    drawing.FDrawWidth = 1 + 8;
    drawing.FDrawColor1 = Color32(200, 30, 30);
    TPhotoCopy copy;
    TDrawStroke stroke(view, drawing, copy);
    const std::vector<QPoint> points = StrokePoints();
    std::vector<double> moves;
    for (auto _ : state) {
        stroke.Down(points[0]);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto start = Clock::now();
            stroke.Move(points[i], display.ImageToView(QPointF(points[i])).toPoint());
            for (const QRect &rect : damaged)
                ComposeView(canvas, rect, view, display);
            damaged = QRegion();
            moves.push_back(Milliseconds(Clock::now() - start));
        }
        benchmark::DoNotOptimize(stroke.Up());
    }
    std::sort(moves.begin(), moves.end());
    state.counters["move_median_ms"] = moves[moves.size() / 2];
    state.counters["move_p99_ms"] = moves[moves.size() * 99 / 100];
    state.counters["move_max_ms"] = moves.back();
}
BENCHMARK(BrushStroke1000Points)->Unit(benchmark::kMillisecond)->Iterations(5);

// A log of 50 brush and pen strokes of 100 points each, replayed onto the
// photo decoded from its JPEG (a full replay, as "원본사진" or a removal
// makes it); beside it the decode alone.
void Replay50Strokes(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString jpeg = dir.filePath("photo.jpg");
    SavePhotoFile(jpeg, bench::Photo());
    TReplayEngine engine;
    RegisterAllAppliers(engine.Appliers);
    TUndoRedoImgList photos;
    TUndoRedoImgListItem &photo = photos.AddItem(-1, jpeg, std::make_unique<TUndoRedoList>());
    for (int s = 0; s < 50; ++s) {
        QVector<QPoint> points;
        for (int i = 0; i < 100; ++i)
            points.append(QPoint(100 + 38 * i, 60 * s + int(50 * std::sin(i / 7.0 + s))));
        TOpRecord record(rkPaint, 1);
        record.Set("AWidth", s % 2 ? 9 : 3).Set("AScale", s % 2 ? 0.25 : 1.0).Set("APoints", points);
        record.Set("ACount", int(points.size())).SetColor("AColor", 40 * (s % 6), 200 - 3 * s, 90);
        photo.LogRecord(record.ToString());
    }
    TImgView32 view;
    TBitmap32 decoded;
    THistorySession session{engine, photos, view, LoadPhotoFile};
    double decodeMs = 0;
    for (auto _ : state) {
        ReloadPhoto(session, 0);
        state.PauseTiming();
        const auto start = Clock::now();
        LoadPhotoFile(jpeg, decoded);
        decodeMs += Milliseconds(Clock::now() - start);
        state.ResumeTiming();
    }
    state.counters["decode_ms"] = decodeMs / double(state.iterations());
}
BENCHMARK(Replay50Strokes)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
