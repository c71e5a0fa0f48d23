#pragma once
// Zoom, fit, the standard and dual views and the status bar of the canvas.

#include "app/VL_Types.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QTimer>

class QAbstractButton;
class QFrame;
class QLabel;
class QTabWidget;
class QWidget;
class TEditorContext;
class TImgViewWidget;
class TSlider;
struct TCanvasEvent;

enum TStatusBarType { sbtNorInfo, sbtRgbInfo };

class TViewZoom : public QObject {
    Q_OBJECT
public:
    // Takes the zoom bar, the view tabs and the status bar of the window by
    // their names and provides the context's Refit.
    explicit TViewZoom(TEditorContext &context);
    ~TViewZoom() override;

    TSetImgType LastSetImg() const { return FLastSetImg; }

    // The apply step: the slider value becomes the zoom (value / 400).
    void Resolution_SliderStopTracking();
    void Resolution_SliderMouseUp(int x, int y);
    void Ori_PNGButtonClick();
    void SetImg_PNGButtonClick();
    // Fits again after work that changed the photo's size, if fit is in force.
    void Refit();
    void PageControl1Change();
    void ShowStandardView();
    void ShowDualView();
    bool DualViewShown() const;

    void SetStatusBar(TStatusBarType Atype, const QPoint &AMoustPt = {}, bool AInit = false);

private:
    void StepPressed(QTimer &timer, int step);
    void Step(int delta);
    void FitView(TImgViewWidget *view);
    void EnableZoomButtons(bool enabled);
    TImgViewWidget *ZoomTarget() const;
    static QString ImageSizeText(int width, int height);
    void ShowCanvasSize();
    int SelectedPhoto() const;
    // The zoom bar and the status bar follow a change of the edit mode.
    void ModeChanged(TIMGEDITCONTROLTYPE mode);
    // A new photo is shown in the current view at its own size.
    void PhotoAdded();
    // The colour under the pointer while it moves over the canvas.
    void CanvasMouseMove(const TCanvasEvent &event);

    TEditorContext &FContext;
    TSlider *Resolution_Slider;
    QLabel *SliderValue_Panel;
    QAbstractButton *Minus_PNGButton;
    QAbstractButton *Plus_PNGButton;
    QAbstractButton *Ori_PNGButton;
    QAbstractButton *SetImg_PNGButton;
    QTabWidget *PageControl1;
    QWidget *Tran_Panel1; // right half of the dual view
    QWidget *Tran_Panel2; // the standard view
    QWidget *Ori_Panel;
    QLabel *Label37;
    QList<QLabel *> StatusPanels;
    QFrame *RgbColor_Panel;
    TSetImgType FLastSetImg = sitOri;
    bool isfittoscreen = false;
    // A zoom command of the user's since the start (a photo added is then
    // shown at 1:1, not fitted).
    bool FZoomChosen = false;
    QTimer Minus_Timer;
    QTimer Plus_Timer;
    // Where the pointer was last seen in image pixels; a view coordinate of
    // 0 keeps its coordinate.
    QPoint FMousePt;
    int FCanvasListener = 0;
    int FBitmapListener = 0;
};
