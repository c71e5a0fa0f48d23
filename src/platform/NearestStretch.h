#pragma once
// The draft resampler: nearest-neighbour copies of a rectangle of one raster
// onto a rectangle of another, for pictures whose pixels must stay pixels
// (frames, thumbnails).

#include "platform/Bitmap32.h"

#include <QRect>

// Copies srcRect of source onto dstRect of target: along each axis, target
// pixel d takes the source pixel under its centre,
// s0 + ((2 × (d − d0) + 1) × source length) div (2 × target length).
// Pixels are copied, never blended. The mapping is that of the whole
// dstRect; only the part inside the target is written. An empty rectangle
// copies nothing. Throws std::invalid_argument when srcRect does not lie
// within the source.
void StretchNearest(TBitmap32 &target, const QRect &dstRect, const TBitmap32 &source, const QRect &srcRect);
