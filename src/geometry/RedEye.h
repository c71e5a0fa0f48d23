#pragma once
// Red-eye removal in an elliptical area: the red-eye filter (effect 30)
// through the ellipse inscribed in the area grown by 2 pixels, and the
// dotted outline of the preview.

#include "history/OpRecord.h"
#include "platform/Bitmap32.h"

#include <QRect>

// How far the corrected ellipse reaches past the area on every side.
constexpr int RedEyeGrowth = 2;

// Writes into target the grown area of source (rect, ordered and clipped to
// the raster, grown by RedEyeGrowth, clipped again): inside the ellipse inscribed in the grown area (a pixel counts
// when its centre lies on or inside it) the pixels after effect 30 with the
// tolerance, elsewhere the source's own. Only that area is filtered: the
// filter works pixel by pixel, so this equals filtering the whole picture.
// source and target are the same size; they may be one raster. Returns the
// area written.
QRect CorrectRedEye(const TBitmap32 &source, TBitmap32 &target, const TRecordRect &rect, int tolerance);

// The preview's dotted outline, the ellipse inscribed in rect (ordered and
// clipped to the raster), drawn in
// black into the raster: a one-pixel pen at a view scale of 1 or more, else
// a pen 8 pixels wide with square ends and bevelled joins, so that it
// stays visible when the view shrinks the photo. Returns the area it may
// have touched, clipped.
QRect DrawRedEyeOutline(TBitmap32 &raster, const TRecordRect &rect, double viewScale);
