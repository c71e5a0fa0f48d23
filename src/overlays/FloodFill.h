#pragma once
// The paint tool's fill: every pixel connected to the seed (left, right, up,
// down) whose colour equals the seed pixel's takes the new colour; no
// tolerance. Colours compare without alpha, as the photo is shown opaque.

#include "platform/Bitmap32.h"

#include <QPoint>
#include <QRect>

// Returns the bounding box of the filled pixels. A seed outside the bitmap,
// or a colour the area already shows, changes nothing (an empty box). Work
// and memory grow with the pixel count, never with the shape of the area
// (no recursion).
QRect FloodFill(TBitmap32 &bitmap, const QPoint &seed, TColor32 color);
