#pragma once
// Drawing the canvas: the photo scaled to the view, the layers above it and
// the handle frames. The screen and the picture rendered for saving use the
// same calls, so both show every layer alike.

#include "platform/ImageViewModel.h"

#include <QImage>
#include <QRect>

class QPainter;

// Fills buffer, which stands for the view pixels of area, with the photo as
// the transform shows it: nearest pixel, opaque whatever its alpha, black
// around it. buffer is Format_RGB32 of area's size.
void PaintPhoto(QImage &buffer, const QRect &area, const TBitmap32 &photo, const TViewTransform &transform);

// Draws the showing layers in z-order, frames left out, with the painter's
// pixels placed by the transform; clip is the painter area worth drawing.
void PaintLayers(QPainter &painter, const TImgView32 &view, const TViewTransform &transform, const QRectF &clip);

// Draws the showing frames: their lines on the edge pixels of the layer they
// stand for, and their eight handles centred on its corners and sides.
void PaintFrames(QPainter &painter, const TImgView32 &view, const TViewTransform &transform);

// One repaint of the canvas for the view pixels of area: the photo, the
// layers and the frames composed into the same pixels of canvas, a
// Format_RGB32 image that stands for the whole view. The rest of canvas is
// left as it is.
void ComposeView(QImage &canvas, const QRect &area, const TImgView32 &view, const TViewTransform &transform);

// The view pixels to repaint when the image area changed: the area as the
// transform shows it, widened by reach view pixels (the frames' handles),
// within a viewport of the given size.
QRect ViewDamage(const QRectF &area, const TViewTransform &transform, double reach, const QSize &viewport);

// How far, in view pixels, a frame's handles reach past its rectangle.
double HandleReach(const THandleFrame &frame);

// The view pixels a frame at where (view pixels) covers with its handles.
QRectF FrameReach(const THandleFrame &frame, const QRectF &where);
