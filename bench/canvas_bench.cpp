// The canvas while a sticker is dragged: a 300 x 200 blended sticker with
// its handle frame over the 12-megapixel photo, shown fitted in a
// 1280 x 800 view. One mouse move is the sticker's new place (the frame
// follows) and the repaint of what the model reports as changed, composed
// as the canvas widget composes it; beside it one repaint of the whole view.

#include "BenchPhoto.h"
#include "platform/ImageViewModel.h"
#include "platform/LayerCompositor.h"

#include <benchmark/benchmark.h>

#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

const QSize Viewport(1280, 800);

// A round sticker with a soft edge, so the blend has every alpha.
std::unique_ptr<TBitmap32> StickerPicture(int w, int h)
{
    auto sticker = std::make_unique<TBitmap32>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
            const double d = std::sqrt(dx * dx + dy * dy);
            const int alpha = std::clamp(int((1.0 - d) * 4 * 255), 0, 255);
            sticker->ScanLine(y)[x] = Color32(240, x * 255 / w, y * 255 / h, alpha);
        }
    sticker->SetDrawMode(dmBlend);
    return sticker;
}

struct TDragScene {
    TImgView32 View;
    TImageLayer *Sticker = nullptr;
    TViewTransform Display = bench::Fitted(Viewport);
    QImage Canvas{Viewport, QImage::Format_RGB32};
    QRegion Damaged;

    TDragScene()
    {
        View.Bitmap().Assign(bench::Photo());
        View.SetDisplay(Display);
        Sticker = &View.AddLayer(lkBitmap, lrSticker);
        Sticker->SetBitmap(StickerPicture(300, 200));
        Sticker->SetLocation(QRectF(1500, 1200, 300, 200));
        TImageLayer &frame = View.AddLayer(lkRubberBand, lrHandleFrame);
        frame.Frame()->Child = Sticker->Identity();
        frame.SetLocation(Sticker->Location());
        const double reach = HandleReach(*frame.Frame());
        View.AddChangeListener([this, reach](const QRectF &area) {
            Damaged += ViewDamage(area, Display, reach, Viewport);
        });
        ComposeView(Canvas, Canvas.rect(), View, Display);
    }

    // What the widget paints for the region Qt hands it.
    void Repaint()
    {
        for (const QRect &rect : Damaged)
            ComposeView(Canvas, rect, View, Display);
        Damaged = QRegion();
    }
};

// One mouse event of a drag: about four view pixels to the side, back and
// forth over a few hundred image pixels.
void CanvasDragSticker(benchmark::State &state)
{
    TDragScene scene;
    double step = 15;
    long long painted = 0;
    for (auto _ : state) {
        QRectF place = scene.Sticker->Location();
        if (place.left() + step < 1000 || place.left() + step > 2500)
            step = -step;
        place.translate(step, 0);
        scene.Sticker->SetLocation(place);
        for (const QRect &rect : scene.Damaged)
            painted += qint64(rect.width()) * rect.height();
        scene.Repaint();
        benchmark::DoNotOptimize(scene.Canvas.constBits());
    }
    state.counters["view_pixels"] = benchmark::Counter(double(painted) / double(state.iterations()));
}
BENCHMARK(CanvasDragSticker)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// A whole view: what a scroll, a zoom or a new photo costs.
void CanvasFullRepaint(benchmark::State &state)
{
    TDragScene scene;
    for (auto _ : state) {
        ComposeView(scene.Canvas, scene.Canvas.rect(), scene.View, scene.Display);
        benchmark::DoNotOptimize(scene.Canvas.constBits());
    }
}
BENCHMARK(CanvasFullRepaint)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace
