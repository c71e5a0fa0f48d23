#pragma once
// The crop frame's rules: the ratio it is held to, its orientation, and its
// size in pixels, inches, centimetres or millimetres at a resolution.

#include "history/OpRecord.h"
#include "platform/ImageLayer.h"

#include <QRectF>

// A : B, long side : short side; the short side is always the long side ÷ A × B.
struct TCropRatio {
    float A = 1;
    float B = 1;
};

// The entries of the ratio list: 0 "원본사진" (the photo's own long side ÷
// short side, held as a 32-bit float), 1 "1 : 1", 2 "3 : 2", 3 "4 : 3".
TCropRatio CropRatio(int index, int rasterWidth, int rasterHeight);

// FitDragToRatio on a frame dragged from (Left, Top) to (Right, Bottom),
// the corners as dragged: landscape, the bottom follows the width, portrait,
// the right follows the height, so that the frame grows in the drag's
// direction and has at least 1 pixel on its dependent side.
void FitDragToRatio(TRecordRect &dragged, TCropRatio ratio, bool landscape);

// The ratio step of ResizeFrameToRatio: the side that depends on the handle
// dragged follows the other one, in 32-bit floats; a moved frame keeps its
// size.
void FitResizeToRatio(QRectF &proposed, TDragState state, TCropRatio ratio, bool landscape);

// The orientation swap about the frame's top-left corner (to landscape when
// landscape is true); returns the rounded difference d it moved the edges by.
int SwapOrientation(QRectF &frame, bool landscape);
// ClipFrameToImage: right at most the width, bottom at most the height.
void ClipFrameToImage(QRectF &frame, int width, int height);

// The units of the size fields.
enum TCropUnit { cuPixels, cuInches, cuCm, cuMm };
double PixelsToUnit(double pixels, int unit, int dpi);
double UnitToPixels(double value, int unit, int dpi);
