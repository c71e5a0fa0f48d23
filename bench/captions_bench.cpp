// Repainting a selected text box with outline width 5 (121 outline passes),
// a shadow and the text, over the 12-megapixel photo shown fitted in a
// 1280 x 800 view, as the canvas widget composes it after a change of the
// box: a new box of 150 x 150 image pixels at 10 points, and a large one
// (3000 x 1500, 150 points, three lines). Beside the large one, the same
// passes laid one by one over the whole area (the plain rule the outline's
// mask way must equal), to show what the mask way saves.

#include "BenchPhoto.h"
#include "overlays/CaptionPaint.h"
#include "platform/ImageViewModel.h"
#include "platform/LayerCompositor.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>

namespace {

const QSize Viewport(1280, 800);

// Fonts need a GUI application; the offscreen platform needs no display.
void EnsureGui()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "vellumi_bench";
        static char *argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

TBalloonItem OutlinedBox(int points, const QStringList &lines)
{
    TBalloonItem item;
    item.Caption = lines;
    item.Font = {QStringLiteral("NanumGothic"), points, Color32(255, 255, 255), true};
    item.Font_Position = dfpCenter;
    item.FontOutLine = true;
    item.FontOutLIne_Width = 5;
    item.FontOutLine_Color = Color32(200, 20, 40);
    item.Shadow = true;
    item.shadow_Color = Color32(0, 0, 0);
    return item;
}

struct TCaptionScene {
    TImgView32 View;
    TImageLayer *Box = nullptr;
    TViewTransform Display = bench::Fitted(Viewport);
    QImage Canvas{Viewport, QImage::Format_RGB32};
    QRect Damaged;

    TCaptionScene(const TBalloonItem &item, const QRectF &place)
    {
        EnsureGui();
        View.Bitmap().Assign(bench::Photo());
        View.SetDisplay(Display);
        Box = &View.AddLayer(lkPositioned, lrTextBox);
        Box->SetPainter(std::make_shared<TCaptionPainter>(item));
        Box->SetLocation(place);
        TImageLayer &frame = View.AddLayer(lkRubberBand, lrHandleFrame);
        frame.Frame()->Child = Box->Identity();
        frame.SetLocation(place);
        Damaged = ViewDamage(place, Display, HandleReach(*frame.Frame()), Viewport);
        ComposeView(Canvas, Canvas.rect(), View, Display);
    }
};

void Repaint(benchmark::State &state, TCaptionScene &scene)
{
    for (auto _ : state) {
        scene.Box->Changed();
        ComposeView(scene.Canvas, scene.Damaged, scene.View, scene.Display);
        benchmark::DoNotOptimize(scene.Canvas.constBits());
    }
    state.counters["view_pixels"] = double(scene.Damaged.width()) * scene.Damaged.height();
}

const QStringList ThreeLines = {QStringLiteral("봄날의 나비"), QStringLiteral("Butterflies in spring"),
                                QStringLiteral("외곽선 5, 그림자")};

void CaptionRepaintNewBox(benchmark::State &state)
{
    TCaptionScene scene(OutlinedBox(10, {QStringLiteral("내용을 입력하세요..")}), QRectF(1900, 1400, 150, 150));
    Repaint(state, scene);
}
BENCHMARK(CaptionRepaintNewBox)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void CaptionRepaintLargeBox(benchmark::State &state)
{
    TCaptionScene scene(OutlinedBox(150, ThreeLines), QRectF(400, 600, 3000, 1500));
    Repaint(state, scene);
}
BENCHMARK(CaptionRepaintLargeBox)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The large box's mask and passes, laid straight onto a view-sized canvas.
struct TPassScene {
    TBalloonItem Item = OutlinedBox(150, ThreeLines);
    QRect Layer = bench::Fitted(Viewport).ImageToView(QRectF(400, 600, 3000, 1500)).toAlignedRect();
    TCaptionPlan Plan;
    QRect MaskArea = Layer.adjusted(-6, -6, 5, 5); // the shadow (6, 6) and the outline (±5)
    QImage Mask;
    QImage Canvas{Viewport, QImage::Format_RGB32};

    TPassScene()
    {
        EnsureGui();
        Plan = PlanCaption(Item, Layer.size(), bench::Fitted(Viewport).Scale);
        Mask = CaptionMask(Item, Plan, MaskArea.translated(-Layer.topLeft()));
        Canvas.fill(qRgb(90, 120, 150));
    }
};

// Every pass on its own: no run, so each goes over the whole area.
void CaptionPassesOneByOne(benchmark::State &state)
{
    TPassScene scene;
    for (auto _ : state) {
        for (const TTextPass &pass : scene.Plan.Passes)
            LayPasses(scene.Canvas, scene.Layer, scene.Mask, scene.MaskArea, {pass});
        benchmark::DoNotOptimize(scene.Canvas.constBits());
    }
}
BENCHMARK(CaptionPassesOneByOne)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The same passes at once: the outline as one run.
void CaptionPassesAsRuns(benchmark::State &state)
{
    TPassScene scene;
    for (auto _ : state) {
        LayPasses(scene.Canvas, scene.Layer, scene.Mask, scene.MaskArea, scene.Plan.Passes);
        benchmark::DoNotOptimize(scene.Canvas.constBits());
    }
}
BENCHMARK(CaptionPassesAsRuns)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace
