#pragma once
// The gradient: the photo fades into a colour on one side, with a band of
// that colour added beyond it.

#include "effects/EffectProgress.h"
#include "platform/Bitmap32.h"

enum TGradientSide { gsLeft, gsTop, gsRight, gsBottom };

// The alpha of the photo's column (left, right) or row (top, bottom) at
// position p of a photo extent pixels long, for fade length fade:
// 255 × p div fade for the first fade positions from the left or top,
// 255 × (extent − p) div fade for the last fade positions from the right or
// bottom (position extent − fade stays opaque), 255 elsewhere and for a
// fade of 0 or less.
int GradientAlpha(TGradientSide side, int position, int extent, int fade);

// The photo grows by margin (negative counts as 0) on the side, which shows
// colour (red in the low byte); the photo is laid over the colour with the
// alphas above. Alpha 255 everywhere. Progress 20, 100. Throws
// std::invalid_argument for a side outside 0..3 and ERasterTooLarge when
// the grown photo cannot be had; the photo is then unchanged. Notifies.
void GradientEffect(TBitmap32 &photo, int colour, int side, int margin, int fade, const TProgress &progress = {});
