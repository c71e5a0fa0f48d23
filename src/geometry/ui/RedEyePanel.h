#pragma once
// The red-eye page "적목제거(빨간눈제거)": an area drawn on the canvas, a live
// preview of the corrected ellipse with its dotted outline while the area
// is drawn or resized and while the amount moves, and the apply.

#include "geometry/SelectionFrame.h"
#include "platform/Bitmap32.h"

#include <QRect>
#include <QWidget>

class QPushButton;
class TEditorContext;
class TSlider;

class TRedEyePanel : public QWidget {
    Q_OBJECT
public:
    // Fills the page "EC_Redeye" and joins the mode entry, the end of
    // pending canvas work, the replay hooks and the canvas tool.
    explicit TRedEyePanel(TEditorContext &context);
    ~TRedEyePanel() override;

    // The page entry: the photo as it is becomes what previews start from.
    void EnterPage();
    // The corrected ellipse of the frame, from FRedEye_Bitmap, with its outline.
    void RedEyePreview();
    // "적목제거" (and a double-click inside the frame).
    void RedEyeApply_ButtonClick();
    void RedEye_SliderChange();
    void RedEye_SliderMouseUp(int x, int y);
    // The photo shows FRedEye_Bitmap again and the frame goes.
    void DiscardPreview();

    TSelectionFrame &Frame() { return FFrame; }
    // The photo without any pending preview.
    const TBitmap32 &RedEyeBitmap() const { return FRedEye_Bitmap; }

    TSlider *RedEye_Slider = nullptr;
    QPushButton *RedEyeApply_Button = nullptr;

private:
    void BuildControls();
    void InstallCanvasTool();
    // FRedEye_Bitmap := the canvas raster, which shows no preview.
    void TakeBaseline();
    // The area the preview changed shows FRedEye_Bitmap's pixels again.
    void RestoreBaseline();
    int SelectedPhoto() const;

    TEditorContext &FContext;
    TSelectionFrame FFrame;
    TBitmap32 FRedEye_Bitmap;
    // What the preview shown changed in the canvas raster; empty for none.
    QRect FPreviewArea;
    int FAfterRebuild = 0;
    int FRecordReplayed = 0;
};
