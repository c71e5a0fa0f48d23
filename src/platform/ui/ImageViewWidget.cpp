#include "platform/ui/ImageViewWidget.h"

#include "platform/LayerCompositor.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

TImgViewWidget::TImgViewWidget(TImgView32 &model, QWidget *parent)
    : QAbstractScrollArea(parent), FModel(model), FReach(HandleReach(THandleFrame()))
{
    QPalette black = viewport()->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::Base, Qt::black);
    viewport()->setPalette(black);
    // Every paint covers its whole rectangle (black around the photo), so
    // Qt need not fill the background first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    FModelListener = FModel.AddChangeListener([this](const QRectF &area) { ModelChanged(area); });
    FBitmapListener = FModel.Bitmap().AddChangeListener([this] {
        // Inside BeginUpdate/EndUpdate the model gathers the change and tells
        // it at the end, with everything else that changed meanwhile.
        if (FModel.Updating())
            FModel.Changed();
        else
            ModelChanged(QRectF());
    });
    SyncDisplay();
}

TImgViewWidget::~TImgViewWidget()
{
    FModel.RemoveChangeListener(FModelListener);
    FModel.Bitmap().RemoveChangeListener(FBitmapListener);
}

void TImgViewWidget::SetScaleMode(TScaleMode mode)
{
    FScaleMode = mode;
    ModelChanged(QRectF());
}

void TImgViewWidget::SetCentered(bool centered)
{
    FCentered = centered;
    ModelChanged(QRectF());
}

double TImgViewWidget::DisplayScale() const
{
    const TBitmap32 &bitmap = FModel.Bitmap();
    if (FScaleMode == smScale || bitmap.Empty())
        return FModel.Scale();
    const QSize area = viewport()->size();
    const double fitted = std::min(double(area.width()) / bitmap.Width(), double(area.height()) / bitmap.Height());
    // A view of no size shows nothing; the zoom keeps the transform usable.
    return fitted > 0 ? fitted : FModel.Scale();
}

QSizeF TImgViewWidget::ScaledSize() const
{
    const double scale = DisplayScale();
    return {FModel.Bitmap().Width() * scale, FModel.Bitmap().Height() * scale};
}

QPointF TImgViewWidget::PictureOrigin() const
{
    const QSizeF size = ScaledSize();
    const QSize area = viewport()->size();
    double x = -horizontalScrollBar()->value(), y = -verticalScrollBar()->value();
    if (FCentered && size.width() < area.width())
        x = std::floor((area.width() - size.width()) / 2);
    if (FCentered && size.height() < area.height())
        y = std::floor((area.height() - size.height()) / 2);
    return {x, y};
}

QPointF TImgViewWidget::ViewToImage(const QPointF &point) const
{
    return TViewTransform{PictureOrigin(), DisplayScale()}.ViewToImage(point);
}

void TImgViewWidget::ScrollBy(const QPoint &delta)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + delta.y());
}

void TImgViewWidget::SyncDisplay()
{
    FModel.SetViewportSize(viewport()->size());
    FModel.SetOffset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    FModel.SetDisplay({PictureOrigin(), DisplayScale()});
}

void TImgViewWidget::ModelChanged(const QRectF &area)
{
    const TViewTransform &shown = FModel.Display();
    const TViewTransform now{PictureOrigin(), DisplayScale()};
    // A new zoom or photo size moves everything, whatever area was told.
    if (area.isEmpty() || shown.Origin != now.Origin || shown.Scale != now.Scale) {
        UpdateScrollBars();
        SyncDisplay();
        viewport()->update();
        return;
    }
    // Handles keep their size on screen, so they reach past the image area
    // by view pixels; a frame that just left the stack is no longer there to
    // ask, so the widest reach seen is kept.
    for (int i = 0; i < FModel.LayerCount(); ++i)
        if (const THandleFrame *frame = FModel.Layer(i).Frame())
            FReach = std::max(FReach, HandleReach(*frame));
    const QRect damaged = ViewDamage(area, shown, FReach, viewport()->size());
    if (!damaged.isEmpty())
        viewport()->update(damaged);
}

void TImgViewWidget::UpdateScrollBars()
{
    const QSizeF size = FScaleMode == smScale ? ScaledSize() : QSizeF();
    const QSize area = viewport()->size();
    // A zoom such as 0.55 gives 440.00000000000006 pixels: that is 440.
    auto pixels = [](double length) { return int(std::ceil(length - 1e-6)); };
    horizontalScrollBar()->setRange(0, std::max(0, pixels(size.width()) - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, pixels(size.height()) - area.height()));
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
}

void TImgViewWidget::paintEvent(QPaintEvent *event)
{
    const TViewTransform display{PictureOrigin(), DisplayScale()};
    const TViewTransform &synced = FModel.Display();
    if (synced.Origin != display.Origin || synced.Scale != display.Scale) {
        // The photo changed size without telling: what is on screen
        // elsewhere is out of date too.
        FModel.SetDisplay(display);
        viewport()->update();
    }
    const QSize size = viewport()->size();
    if (FBuffer.size() != size)
        FBuffer = QImage(size, QImage::Format_RGB32);
    QPainter screen(viewport());
    for (const QRect &rect : event->region()) {
        const QRect area = rect.intersected(FBuffer.rect());
        ComposeView(FBuffer, area, FModel, display);
        screen.drawImage(area.topLeft(), FBuffer, area);
    }
}

void TImgViewWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    SyncDisplay();
    Q_EMIT Resized();
}

void TImgViewWidget::scrollContentsBy(int, int)
{
    SyncDisplay();
    viewport()->update();
}

TCanvasEvent TImgViewWidget::MakeEvent(const QMouseEvent *event) const
{
    TCanvasEvent canvas;
    canvas.Button = event->button();
    canvas.Buttons = event->buttons();
    canvas.Modifiers = event->modifiers();
    canvas.ViewPoint = event->position().toPoint();
    canvas.Layer = FModel.LayerAt(ViewToImage(QPointF(canvas.ViewPoint)));
    return canvas;
}

void TImgViewWidget::mousePressEvent(QMouseEvent *event) { Q_EMIT CanvasMouseDown(MakeEvent(event)); }

void TImgViewWidget::mouseMoveEvent(QMouseEvent *event) { Q_EMIT CanvasMouseMove(MakeEvent(event)); }

void TImgViewWidget::mouseReleaseEvent(QMouseEvent *event) { Q_EMIT CanvasMouseUp(MakeEvent(event)); }

void TImgViewWidget::mouseDoubleClickEvent(QMouseEvent *event) { Q_EMIT CanvasDoubleClick(MakeEvent(event)); }
