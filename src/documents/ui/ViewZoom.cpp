/*
 * Ties the named zoom bar, view tabs and status labels of the window to the canvas, with slider
 * value 400 meaning a scale of 1.0. Every zoom command ends in Resolution_SliderStopTracking,
 * which turns the slider value into the scale of the canvas, or of the join view in the join mode.
 * FLastSetImg records whether fit is in force. While it is, Refit, which is installed as the
 * context's Refit and also runs on canvas resizes, fits again. isfittoscreen is raised around
 * scale changes so that the resizes they cause do not refit. The status labels show the file and
 * size of the selected photo, or the pixel colour under the pointer.
 */
#include "documents/ui/ViewZoom.h"

#include "documents/ZoomText.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "documents/FileSizeText.h"
#include "documents/ZoomText.h"
#include "overlays/ScalePoint.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QTabWidget>

#include <cmath>
#include <utility>

namespace {
// Slider units per minus/plus step; 10 units is 2.5% of 1:1.
constexpr int StepSize = 10;
constexpr int StepRepeatMs = 100;
// 400 slider units is a scale of 1.0, so 200 gives 0.5 and 600 gives 1.5.
constexpr double OneToOne = 400.0;
} // namespace

TViewZoom::TViewZoom(TEditorContext &context)
    : QObject(&context), FContext(context),
      Resolution_Slider(context.Find<TSlider>(QStringLiteral("Resolution_Slider"))),
      SliderValue_Panel(context.Find<QLabel>(QStringLiteral("SliderValue_Panel"))),
      Minus_PNGButton(context.Find<QAbstractButton>(QStringLiteral("Minus_PNGButton"))),
      Plus_PNGButton(context.Find<QAbstractButton>(QStringLiteral("Plus_PNGButton"))),
      Ori_PNGButton(context.Find<QAbstractButton>(QStringLiteral("Ori_PNGButton"))),
      SetImg_PNGButton(context.Find<QAbstractButton>(QStringLiteral("SetImg_PNGButton"))),
      PageControl1(context.Find<QTabWidget>(QStringLiteral("PageControl1"))),
      Tran_Panel1(context.Find<QWidget>(QStringLiteral("Tran_Panel1"))),
      Tran_Panel2(context.Find<QWidget>(QStringLiteral("Tran_Panel2"))),
      Ori_Panel(context.Find<QWidget>(QStringLiteral("Ori_Panel"))),
      Label37(context.Find<QLabel>(QStringLiteral("Label37"))),
      RgbColor_Panel(context.Find<QFrame>(QStringLiteral("RgbColor_Panel")))
{
    setObjectName(QStringLiteral("ViewZoom"));
    // Six labels, StatusPanel0 to StatusPanel5; this file writes indexes 0-3 and 5.
    for (int i = 0; i < 6; ++i)
        StatusPanels << context.Find<QLabel>(QStringLiteral("StatusPanel%1").arg(i));
    // Installed so that other code can request a refit; it is cleared in the destructor.
    FContext.Refit = [this] { Refit(); };

    Minus_Timer.setInterval(StepRepeatMs);
    Plus_Timer.setInterval(StepRepeatMs);
    connect(&Minus_Timer, &QTimer::timeout, this, [this] { Step(-StepSize); });
    connect(&Plus_Timer, &QTimer::timeout, this, [this] { Step(StepSize); });
    // A press steps once at once, then every 100 ms until release. A 350 ms hold gives 4 steps,
    // which is 40 units.
    connect(Minus_PNGButton, &QAbstractButton::pressed, this, [this] { StepPressed(Minus_Timer, -StepSize); });
    connect(Minus_PNGButton, &QAbstractButton::released, &Minus_Timer, &QTimer::stop);
    connect(Plus_PNGButton, &QAbstractButton::pressed, this, [this] { StepPressed(Plus_Timer, StepSize); });
    connect(Plus_PNGButton, &QAbstractButton::released, &Plus_Timer, &QTimer::stop);
    connect(Ori_PNGButton, &QAbstractButton::clicked, this, [this] {
        FZoomChosen = true;
        Ori_PNGButtonClick();
    });
    connect(SetImg_PNGButton, &QAbstractButton::clicked, this, [this] {
        FZoomChosen = true;
        SetImg_PNGButtonClick();
    });
    connect(Resolution_Slider, &TSlider::OnStopTracking, this, [this] {
        FZoomChosen = true;
        // A drag of the slider leaves fit mode.
        FLastSetImg = sitOri;
        Resolution_SliderStopTracking();
    });
    connect(Resolution_Slider, &TSlider::MouseUp, this, &TViewZoom::Resolution_SliderMouseUp);
    TImgViewWidget *canvas = FContext.CanvasWidget();
    connect(canvas, &TImgViewWidget::Resized, this, [this] {
        // Refit is skipped during undo/redo, during a fit or apply (its scroll bar changes resize
        // the view) and in the dual view.
        if (!FContext.DataModule().FReplay.Flags.FUndoRedoMode && !isfittoscreen && !DualViewShown())
            Refit();
    });
    connect(canvas, &TImgViewWidget::CanvasMouseMove, this, &TViewZoom::CanvasMouseMove);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TViewZoom::PageControl1Change);
    connect(&FContext, &TEditorContext::ModeChanged, this, &TViewZoom::ModeChanged);
    connect(&FContext, &TEditorContext::PhotoAdded, this, &TViewZoom::PhotoAdded);
    connect(&FContext, &TEditorContext::PhotosChanged, this, [this] {
        if (FContext.Mode() != iectGif)
            SetStatusBar(sbtNorInfo);
    });
    connect(&FContext, &TEditorContext::Retranslated, this, [this] {
        if (FContext.Mode() != iectGif)
            SetStatusBar(sbtNorInfo);
    });

    // Connects the triggered signal of a named action of the context to a handler.
    auto on = [this](const char *action, auto handler) {
        connect(FContext.Action(QLatin1String(action)), &QAction::triggered, this, handler);
    };
    on("N48", [this] { ShowStandardView(); });
    on("N49", [this] { ShowDualView(); });
    on("N51", [this] {
        FZoomChosen = true;
        ShowStandardView();
        SetImg_PNGButtonClick();
    });
    on("N52", [this] {
        FZoomChosen = true;
        ShowStandardView();
        Ori_PNGButtonClick();
    });

    // Turns, resizes and replays change the photo's size: its text follows.
    TImgView32 &model = FContext.Canvas();
    // The listener ids are kept so the destructor can unregister both.
    FCanvasListener = model.AddChangeListener([this](const QRectF &) { ShowCanvasSize(); });
    FBitmapListener = model.Bitmap().AddChangeListener([this] { ShowCanvasSize(); });
    // AInit resets the status labels to their no-photo texts.
    SetStatusBar(sbtNorInfo, {}, true);
}

TViewZoom::~TViewZoom()
{
    // Clears the callback and unregisters the listeners, so that neither the context nor the model
    // calls into this object after it is gone.
    FContext.Refit = nullptr;
    TImgView32 &model = FContext.Canvas();
    model.RemoveChangeListener(FCanvasListener);
    model.Bitmap().RemoveChangeListener(FBitmapListener);
}

// -1 while the context provides no SelectedPhoto.
int TViewZoom::SelectedPhoto() const { return FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1; }

QString TViewZoom::ImageSizeText(int width, int height)
{
    return TVL_DM::_T("이미지 크기") + QStringLiteral(":%1 x %2").arg(width).arg(height);
}

void TViewZoom::ShowCanvasSize()
{
    // With no photo, or in the GIF mode, the size text is left as it is.
    if (SelectedPhoto() < 0 || FContext.Mode() == iectGif)
        return;
    const TBitmap32 &bitmap = FContext.Canvas().Bitmap();
    StatusPanels[1]->setText(ImageSizeText(bitmap.Width(), bitmap.Height()));
}

TImgViewWidget *TViewZoom::ZoomTarget() const
{
    return FContext.Mode() == iectImgPaste ? FContext.JoinWidget() : FContext.CanvasWidget();
}

void TViewZoom::Resolution_SliderStopTracking()
{
    Resolution_Slider->update();
    // A value of 0 is raised to 1 so the scale is never 0; a negative value returns without
    // applying.
    if (Resolution_Slider->Value() == 0)
        Resolution_Slider->SetValue(1);
    if (Resolution_Slider->Value() <= 0)
        return;
    // Raised while the scale changes, so the resize it may cause does not refit.
    isfittoscreen = true;
    SliderValue_Panel->setText(ZoomPercentText(Resolution_Slider->Value()));
    TImgViewWidget *view = ZoomTarget();
    view->Model().SetScale(Resolution_Slider->Value() / OneToOne);
    view->Model().Changed();
    isfittoscreen = false;
}

void TViewZoom::Resolution_SliderMouseUp(int x, int y)
{
    SetScroolDown(x, y, Resolution_Slider, 0);
    FLastSetImg = sitOri;
    Resolution_SliderStopTracking();
}

void TViewZoom::StepPressed(QTimer &timer, int step)
{
    // A repeated pressed signal while the timer runs is ignored, so one hold drives one timer.
    if (timer.isActive())
        return;
    Step(step);
    timer.start();
}

void TViewZoom::Step(int delta)
{
    FZoomChosen = true;
    // Any step leaves fit mode.
    FLastSetImg = sitOri;
    Resolution_Slider->SetValue(Resolution_Slider->Value() + delta);
    Resolution_SliderStopTracking();
}

void TViewZoom::Ori_PNGButtonClick()
{
    // 400 is 1:1.
    Resolution_Slider->SetValue(400);
    FLastSetImg = sitOri;
    Resolution_SliderStopTracking();
}

void TViewZoom::FitView(TImgViewWidget *view)
{
    const TBitmap32 &bitmap = view->Model().Bitmap();
    if (bitmap.Empty())
        return;
    // The fit is taken without scroll bars; they come back only if needed.
    // Their coming and going resizes the view, which must not refit.
    const bool wasFitting = std::exchange(isfittoscreen, true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QSize area = view->viewport()->size();
    // The smaller ratio makes both sides fit. A 800 x 600 viewport and a 1600 x 900 photo give
    // min(0.667, 0.5) = 0.5 and a slider value of 200.
    const float s = std::min(float(area.height()) / float(bitmap.Height()), float(area.width()) / float(bitmap.Width()));
    Resolution_Slider->SetValue(int(std::trunc(s * 400.0f)));
    // The scale takes the exact ratio, not the truncated slider value.
    view->Model().SetScale(s);
    FLastSetImg = sitSetImg;
    // The canvas keeps its bars off in the dual view, as PageControl1Change sets them.
    if (!DualViewShown() || view != FContext.CanvasWidget()) {
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    view->Model().Changed();
    isfittoscreen = wasFitting;
}

void TViewZoom::SetImg_PNGButtonClick()
{
    if (SelectedPhoto() < 0)
        return;
    if (FContext.Mode() == iectImgPaste) {
        FitView(FContext.JoinWidget());
        return;
    }
    // After this, the apply step replaces the exact ratio with the truncated slider value over
    // 400. A ratio of 0.6667 gives slider 266 and a zoom of 0.665. The join branch above keeps the
    // exact ratio.
    FitView(FContext.CanvasWidget());
    // Fit stays in force (a resize or a size change refits) until another
    // zoom command; the apply step only turns the slider value into the zoom.
    Resolution_SliderStopTracking();
}

void TViewZoom::Refit()
{
    // Does nothing unless the last zoom command was a fit.
    if (FLastSetImg == sitSetImg)
        SetImg_PNGButtonClick();
}

// Tab 1 is the dual view, tab 0 the standard view.
bool TViewZoom::DualViewShown() const { return PageControl1->currentIndex() == 1; }

void TViewZoom::EnableZoomButtons(bool enabled)
{
    for (QAbstractButton *button : {Minus_PNGButton, Plus_PNGButton, Ori_PNGButton, SetImg_PNGButton})
        button->setEnabled(enabled);
    Resolution_Slider->setEnabled(enabled);
}

void TViewZoom::ShowStandardView() { PageControl1->setCurrentIndex(0); }

void TViewZoom::ShowDualView() { PageControl1->setCurrentIndex(1); }

void TViewZoom::PageControl1Change()
{
    // The edit layers are reset before the canvas changes panels.
    FContext.ResetEditLayers();
    TImgViewWidget *canvas = FContext.CanvasWidget();
    const bool dual = DualViewShown();
    QWidget *host = dual ? Tran_Panel1 : Tran_Panel2;
    // The canvas is moved into the panel of the shown tab: Tran_Panel1 for dual, Tran_Panel2 for
    // standard.
    if (canvas->parentWidget() != host)
        host->layout()->addWidget(canvas);
    canvas->setHorizontalScrollBarPolicy(dual ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    canvas->setVerticalScrollBarPolicy(dual ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    canvas->SetScaleMode(dual ? smResize : smScale);
    Label37->setVisible(dual);
    Ori_Panel->setVisible(dual);
    // Zoom controls work only in the standard view outside the GIF mode.
    EnableZoomButtons(!dual && FContext.Mode() != iectGif);
    canvas->show();
    if (QWidget *window = canvas->window())
        window->update();
}

void TViewZoom::ModeChanged(TIMGEDITCONTROLTYPE mode)
{
    // The zoom controls act on the canvas or the join view, never in the
    // GIF mode, where the value text is hidden and the status bar empty.
    const bool gif = mode == iectGif;
    if (gif) {
        // Panel 4 is left alone.
        for (int panel : {0, 1, 2, 3, 5})
            StatusPanels[panel]->clear();
        RgbColor_Panel->setPalette(QApplication::palette());
    } else {
        SetStatusBar(sbtNorInfo);
    }
    QPalette text = SliderValue_Panel->palette();
    // In the GIF mode, the value text takes the button colour, which hides it against its
    // background.
    text.setColor(QPalette::WindowText, gif ? text.color(QPalette::Button) : QColor(Qt::black));
    SliderValue_Panel->setPalette(text);
    if (gif) {
        EnableZoomButtons(false);
        return;
    }
    // Outside the GIF mode, the tab layout is applied again, which also re-enables the zoom
    // controls in the standard view. The join mode then applies the slider zoom to the join view.
    PageControl1Change();
    if (mode == iectImgPaste)
        Resolution_SliderStopTracking();
}

void TViewZoom::PhotoAdded()
{
    // Outside the join mode: the view-tab change, which resets the edit layers first.
    if (FContext.Mode() != iectImgPaste)
        PageControl1Change();
    // Until the user picks a zoom, a photo larger than the shown view is
    // fitted, so that the first look shows all of it.
    const TImgViewWidget *canvas = FContext.CanvasWidget();
    const TBitmap32 &bitmap = FContext.Canvas().Bitmap();
    const QSize area = canvas->viewport()->size();
    // Example: for a 800 x 600 viewport, a 1024 x 500 photo is fitted and a 640 x 480 photo shown
    // at 1:1. Once the user has chosen a zoom, or while the canvas is hidden, a new photo is
    // always shown at 1:1.
    if (!FZoomChosen && FContext.Mode() != iectImgPaste && canvas->isVisible() &&
        (bitmap.Width() > area.width() || bitmap.Height() > area.height()))
        SetImg_PNGButtonClick();
    else
        Ori_PNGButtonClick();
}

void TViewZoom::CanvasMouseMove(const TCanvasEvent &event)
{
    // Converts the view point to image pixels using the display and the slider value, and stores
    // the result in FMousePt.
    GetScalePoint(event.ViewPoint.x(), event.ViewPoint.y(), dtNone, FMousePt, FContext.Canvas().Display(),
                  Resolution_Slider->Value());
    SetStatusBar(sbtRgbInfo, FMousePt);
}

void TViewZoom::SetStatusBar(TStatusBarType Atype, const QPoint &AMoustPt, bool AInit)
{
    QList<QLabel *> &panels = StatusPanels;
    const int selected = SelectedPhoto();
    // On init, or with no photo, every label gets its empty text and the swatch the default
    // palette.
    if (AInit || (Atype == sbtNorInfo && selected < 0)) {
        panels[0]->clear();
        panels[1]->setText(ImageSizeText(0, 0));
        panels[2]->setText(TVL_DM::_T("선택된 개체") + QStringLiteral(":(0)"));
        panels[3]->setText(TVL_DM::_T("총 %d 개체").replace(QStringLiteral("%d"), QStringLiteral("0")));
        RgbColor_Panel->setPalette(QApplication::palette());
        panels[5]->clear();
        return;
    }
    const TUndoRedoImgList &photos = FContext.DataModule().FUndoRedoImgList;
    const TBitmap32 &bitmap = FContext.Canvas().Bitmap();
    if (Atype == sbtNorInfo) {
        const QString path = photos.GetItem(selected).OriFilePath;
        panels[0]->setText(QFileInfo(path).fileName());
        panels[1]->setText(ImageSizeText(bitmap.Width(), bitmap.Height()));
        QString size;
        try {
            // A size lookup that throws EFileSize leaves the size text empty, as "(...:1())".
            size = Get_File_Size1(path, true);
        } catch (const EFileSize &) {
            size.clear(); // the file went away since it was opened
        }
        panels[2]->setText(TVL_DM::_T("선택된 개체") + QStringLiteral(":1(") + size + u')');
        panels[3]->setText(TVL_DM::_T("총 %d 개체")
                               .replace(QStringLiteral("%d"), QString::number(photos.Count())));
        return;
    }
    // A pointer outside the bitmap leaves the swatch and the RGB text as they were.
    if (AMoustPt.x() < 0 || AMoustPt.y() < 0 || AMoustPt.x() >= bitmap.Width() || AMoustPt.y() >= bitmap.Height())
        return;
    const TColor32 pixel = bitmap.Pixel(AMoustPt.x(), AMoustPt.y());
    QPalette swatch = RgbColor_Panel->palette();
    // The swatch's background becomes the colour of the pixel under the pointer.
    swatch.setColor(QPalette::Window, QColor(RedComponent(pixel), GreenComponent(pixel), BlueComponent(pixel)));
    RgbColor_Panel->setPalette(swatch);
    panels[5]->setText(QStringLiteral("R:%1 G:%2 B:%3")
                           .arg(RedComponent(pixel))
                           .arg(GreenComponent(pixel))
                           .arg(BlueComponent(pixel)));
}
