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

// Draws the showing frames: their lines and their eight handles.
void PaintFrames(QPainter &painter, const TImgView32 &view, const TViewTransform &transform);

// The view pixels a frame at where (view pixels) covers with its handles.
QRectF FrameReach(const THandleFrame &frame, const QRectF &where);
