#pragma once
// The widget that shows a TImgView32 model: the photo scaled by the model's
// zoom (smScale, with scroll bars) or fitted to the widget (smResize), every
// showing layer above it as the saved picture has it, the handle frames on
// top, on black. It repaints only what the model reports as changed, keeps
// the model's display transform up to date and forwards the mouse with its
// buttons, modifier keys, view point and the layer under it.

#include "platform/CanvasEvent.h"
#include "platform/ImageViewModel.h"

#include <QAbstractScrollArea>
#include <QImage>

enum TScaleMode { smScale, smResize };

class TImgViewWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TImgViewWidget(TImgView32 &model, QWidget *parent = nullptr);
    ~TImgViewWidget() override;

    TImgView32 &Model() { return FModel; }
    TScaleMode ScaleMode() const { return FScaleMode; }
    void SetScaleMode(TScaleMode mode);
    // The bitmap is centred when it is smaller than the view.
    void SetCentered(bool centered);

    // The scale the picture is shown at now (the fitted one in smResize).
    double DisplayScale() const;
    // Where the picture's top-left corner lies in the viewport.
    QPointF PictureOrigin() const;
    QPointF ViewToImage(const QPointF &point) const;
    // Scrolls the view by delta viewport pixels (panning).
    void ScrollBy(const QPoint &delta);

Q_SIGNALS:
    void CanvasMouseDown(const TCanvasEvent &event);
    void CanvasMouseMove(const TCanvasEvent &event);
    void CanvasMouseUp(const TCanvasEvent &event);
    void CanvasDoubleClick(const TCanvasEvent &event);
    // The view's size changed (the canvas refits in the fit mode).
    void Resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void ModelChanged(const QRectF &area);
    void UpdateScrollBars();
    void SyncDisplay();
    QSizeF ScaledSize() const;
    TCanvasEvent MakeEvent(const QMouseEvent *event) const;

    TImgView32 &FModel;
    int FModelListener = 0;
    int FBitmapListener = 0;
    TScaleMode FScaleMode = smScale;
    bool FCentered = true;
    // The composed view, repainted a rectangle at a time and kept between
    // paints so that no paint allocates.
    QImage FBuffer;
    // How far, in view pixels, a frame's handles may reach past its layer.
    double FReach;
};
