/*
 * Fills the red-eye page and keeps FRedEye_Bitmap, a baseline copy of the canvas raster from which
 * every preview is redrawn. Drawing or resizing the frame, or moving the slider, first restores
 * the previously previewed rectangle from the baseline. It then corrects the framed area into the
 * canvas and draws its outline, and FPreviewArea remembers what to restore next time. Apply
 * removes the preview and commits a red-eye record whose applier makes the correction. While the
 * red-eye mode is active, committed edits and replay rebuilds retake the baseline; replayed
 * red-eye records move the slider to their amount.
 */
#include "geometry/ui/RedEyePanel.h"

#include "app/DataModule.h"
#include "app/ui/Cursors.h"
#include "app/ui/EditorContext.h"
#include "geometry/GeometryAppliers.h"
#include "geometry/RedEye.h"
#include "i18n/Translation.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Slider.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

TRedEyePanel::TRedEyePanel(TEditorContext &context)
    : QWidget(context.EditPage(QStringLiteral("EC_Redeye"))), FContext(context), FFrame(context.Canvas())
{
    setObjectName(QStringLiteral("RedEyePanel"));
    BuildControls();
    // The panel inserts itself at index 1 of the page's vertical layout, under the title. It also
    // sets the title label it finds by the page's object name plus "_Title".
    if (QWidget *page = parentWidget()) {
        if (auto *title = page->findChild<QLabel *>(page->objectName() + QStringLiteral("_Title")))
            title->setText(Tr("적목제거(빨간눈제거)"));
        if (auto *pageLayout = qobject_cast<QVBoxLayout *>(page->layout()))
            pageLayout->insertWidget(1, this);
    }
    FFrame.WithCompanion = true;
    // Resizing the frame redraws the preview from the baseline.
    FFrame.Resized = [this] { RedEyePreview(); };
    FContext.AddPageEntry(iectRedEye, [this] { EnterPage(); });
    // Ending pending canvas work puts the baseline pixels back and removes the frame.
    FContext.AddResetStep([this] { DiscardPreview(); });
    // Every edit of the photo on this page (the apply, a turn) is what the
    // next preview starts from; so is every replay.
    connect(&FContext, &TEditorContext::EditCommitted, this, [this] {
        if (FContext.Mode() == iectRedEye)
            TakeBaseline();
    });
    TReplayHooks &hooks = FContext.ReplayHooks();
    // Both hook ids are kept so the destructor can remove the hooks before the panel goes away.
    FAfterRebuild = hooks.AfterRebuild.Add([this] {
        if (FContext.Mode() == iectRedEye)
            TakeBaseline();
    });
    FRecordReplayed = hooks.RecordReplayed.Add([this](const TOpRecord &record) {
        // Replaying a red-eye record shows its AValue amount on the slider.
        if (record.Kind() == rkRedEye)
            RedEye_Slider->SetValue(record.Int("AValue"));
    });
    InstallCanvasTool();
}

TRedEyePanel::~TRedEyePanel()
{
    TReplayHooks &hooks = FContext.ReplayHooks();
    hooks.AfterRebuild.Remove(FAfterRebuild);
    hooks.RecordReplayed.Remove(FRecordReplayed);
}

void TRedEyePanel::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(Tr("적목제거량"), this));
    RedEye_Slider = new TSlider(this);
    RedEye_Slider->setObjectName("RedEye_Slider");
    RedEye_Slider->SetRange(0, 100);
    RedEye_Slider->SetIncrement(1);
    RedEye_Slider->SetValue(80);
    layout->addWidget(RedEye_Slider);
    RedEyeApply_Button = new QPushButton(Tr("적목제거"), this);
    RedEyeApply_Button->setObjectName("RedEyeApply_Button");
    layout->addWidget(RedEyeApply_Button);
    auto *help = new QLabel(Tr("1. 마우스로 빨간 눈동자 부분을 선택합니다.\n"
                              "2. 슬라이더로 적목제거량을 조절합니다.\n"
                              "3. 선택한 부분을 더블클릭하거나 \"적목제거\"를 누릅니다."),
                            this);
    help->setObjectName("RedEyeHelp_Label");
    help->setWordWrap(true);
    layout->addWidget(help);
    connect(RedEye_Slider, &TSlider::OnChange, this, &TRedEyePanel::RedEye_SliderChange);
    connect(RedEye_Slider, &TSlider::MouseUp, this, &TRedEyePanel::RedEye_SliderMouseUp);
    connect(RedEyeApply_Button, &QPushButton::clicked, this, &TRedEyePanel::RedEyeApply_ButtonClick);
}

void TRedEyePanel::InstallCanvasTool()
{
    TFrameToolSteps steps;
    // A new area starts from the photo without the preview.
    steps.Pressed = [this] { RestoreBaseline(); };
    steps.Built = [this] { RedEyePreview(); };
    steps.DoubleClicked = [this] { RedEyeApply_ButtonClick(); };
    FContext.SetCanvasTool(iectRedEye, SelectionFrameTool(FFrame, crCross, std::move(steps)));
}

// Returns -1 when the context offers no SelectedPhoto function; RedEyeApply_ButtonClick then does
// nothing.
int TRedEyePanel::SelectedPhoto() const { return FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1; }

void TRedEyePanel::EnterPage() { TakeBaseline(); }

void TRedEyePanel::TakeBaseline()
{
    FRedEye_Bitmap.Assign(FContext.Canvas().Bitmap());
    // A fresh baseline shows no preview, so there is nothing left to restore.
    FPreviewArea = QRect();
}

void TRedEyePanel::RestoreBaseline()
{
    TImgView32 &view = FContext.Canvas();
    TBitmap32 &canvas = view.Bitmap();
    const QRect area = FPreviewArea;
    // Cleared before the checks, so a size mismatch also drops the stale rectangle.
    FPreviewArea = QRect();
    // Skipped when the canvas no longer has the baseline's size, because the pixel addresses of
    // the rectangle would not match. RedEyePreview retakes the baseline in that case.
    if (area.isEmpty() || canvas.Width() != FRedEye_Bitmap.Width() || canvas.Height() != FRedEye_Bitmap.Height())
        return;
    // For each row from top to bottom inclusive, area.width() pixels are copied back from the same
    // position in the baseline.
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(canvas.PixelPtr(area.left(), y), FRedEye_Bitmap.PixelPtr(area.left(), y),
                    std::size_t(area.width()) * sizeof(TColor32));
    view.Changed(QRectF(area));
}

void TRedEyePanel::DiscardPreview()
{
    RestoreBaseline();
    FFrame.Remove();
}

void TRedEyePanel::RedEyePreview()
{
    TImgView32 &view = FContext.Canvas();
    // With no frame or no layer there is nothing to preview, and the canvas is left as it is.
    if (!FFrame.Exists() || view.LayerCount() == 0)
        return;
    TBitmap32 &canvas = view.Bitmap();
    RestoreBaseline();
    // The canvas changed behind the panel's back: it is what the preview
    // starts from now.
    if (canvas.Width() != FRedEye_Bitmap.Width() || canvas.Height() != FRedEye_Bitmap.Height())
        TakeBaseline();
    // The frame's location is rounded inwards and clipped to the canvas. The correction reads the
    // baseline pixels and writes into the canvas.
    const TRecordRect area = OrderAndClip(RoundInwards(FFrame.Location()), canvas.Width(), canvas.Height());
    QRect changed = CorrectRedEye(FRedEye_Bitmap, canvas, area, RedEye_Slider->Value());
    // The outline is drawn at the display scale. Its rectangle is joined to the corrected one, so
    // the next restore removes both.
    changed |= DrawRedEyeOutline(canvas, area, view.Display().Scale);
    FPreviewArea = changed;
    view.Changed(QRectF(changed));
}

void TRedEyePanel::RedEyeApply_ButtonClick()
{
    if (!FFrame.Exists() || SelectedPhoto() < 0)
        return;
    TBitmap32 &canvas = FContext.Canvas().Bitmap();
    // The area and layer index are read before DiscardPreview removes the frame.
    const TRecordRect area = OrderAndClip(RoundInwards(FFrame.Location()), canvas.Width(), canvas.Height());
    const int layerIndex = FFrame.CutIndex();
    // The record's applier makes the correction, as every replay does; the
    // preview and its outline go first.
    DiscardPreview();
    try {
        // The current photo is committed and the record's applier runs. If it fails, the message
        // is shown, and the canvas already shows the baseline.
        FContext.Commit(RedEyeRecord(area, layerIndex, RedEye_Slider->Value()), csCurrentPhoto, caRunApplier);
    } catch (const std::exception &error) {
        ShowError(window(), QString::fromUtf8(error.what()));
    }
}

void TRedEyePanel::RedEye_SliderChange()
{
    RedEye_Slider->update();
    // No preview while the context blocks apply or the canvas has no layer.
    if (!FContext.BlockApply() && FContext.Canvas().LayerCount() > 0)
        RedEyePreview();
}

void TRedEyePanel::RedEye_SliderMouseUp(int x, int y) { SetScroolDown(x, y, RedEye_Slider, 0); }
