/*
 * Turns canvas drags into mosaic records while the tool is armed. The constructor installs a
 * filter-page canvas tool whose handlers do nothing unless FMosaic_Bool is set; while unarmed, its
 * traits let the canvas pan. When armed, a press restarts the selection frame and a move stretches
 * it. A release turns the start and end points into a rectangle, sized by MosaicRect to the photo,
 * and commits it. Arm and Disarm flip the flag and show or hide the hint; a change of editor mode
 * disarms, and a canvas reset drops any frame.
 */
#include "effects/ui/MosaicTool.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "app/ui/HintForm.h"
#include "effects/CompositeRecords.h"
#include "effects/MosaicArea.h"
#include "platform/ui/MessageBoxes.h"

#include <QPushButton>

TMosaicTool::TMosaicTool(TEditorContext &context, QPushButton *button, std::function<void()> dropPreview)
    : QObject(button), FContext(context), FButton(button), FDropPreview(std::move(dropPreview)),
      FFrame(context.Canvas())
{
    TCanvasTool tool;
    tool.Traits = [this] {
        TToolTraits traits;
        if (FMosaic_Bool)
            traits.OverlayPress = opDropSelectionsFallThrough;
        else
            traits.Pans = true;
        return traits;
    };
    tool.MouseDown = [this](const TCanvasEvent &, const QPoint &at) {
        if (!FMosaic_Bool)
            return;
        FFrame.Remove();
        FFrame.StartDrag(at);
        FStart = at;
    };
    tool.MouseMove = [this](const TCanvasEvent &, const QPoint &at) {
        if (FMosaic_Bool)
            FFrame.DragTo(at);
    };
    tool.MouseUp = [this](const TCanvasEvent &, const QPoint &at) {
        // A release with no drag in progress, such as one after disarming, leaves nothing to
        // apply.
        if (!FMosaic_Bool || !FFrame.Dragging())
            return;
        FFrame.EndDrag();
        if (!FFrame.Exists())
            return;
        const TBitmap32 &photo = FContext.Canvas().Bitmap();
        const TRecordRect rect = MosaicRect(FStart, at, photo.Width(), photo.Height());
        FFrame.Remove();
        // A rectangle with no width or no height makes no record.
        if (rect.Right > rect.Left && rect.Bottom > rect.Top)
            Apply(rect);
    };
    FContext.SetCanvasTool(iectFilter, std::move(tool));
    FContext.AddResetStep([this] {
        FFrame.EndDrag();
        FFrame.Remove();
    });
    connect(&FContext, &TEditorContext::ModeChanged, this, &TMosaicTool::Disarm);
}

void TMosaicTool::Arm()
{
    if (FContext.DataModule().FUndoRedoImgList.Count() == 0)
        return;
    FMosaic_Bool = true;
    if (auto *hint = FContext.Find<THint_Form>(QStringLiteral("Hint_Form")); hint && FButton)
        hint->ShowBeside(FButton);
}

void TMosaicTool::Disarm()
{
    FMosaic_Bool = false;
    FFrame.EndDrag();
    FFrame.Remove();
    if (auto *hint = FContext.Find<THint_Form>(QStringLiteral("Hint_Form")))
        hint->hide();
}

void TMosaicTool::Apply(const TRecordRect &rect)
{
    // With no selected-photo callback, or a negative index, there is nothing to commit to.
    if (!FContext.SelectedPhoto || FContext.SelectedPhoto() < 0)
        return;
    // An unsaved slider preview is no edit: the area goes on the baseline.
    if (FDropPreview)
        FDropPreview();
    try {
        FContext.Commit(MosaicRecord(rect), csCurrentPhoto, caRunApplier);
    } catch (const std::exception &error) {
        // A failed commit is reported, and the tool stays armed.
        ShowError(FContext.Window(), QString::fromUtf8(error.what()));
    }
}
