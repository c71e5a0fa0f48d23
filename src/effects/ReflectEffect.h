#pragma once
// The reflection: the photo's bottom rows mirrored below it, fading into a
// background colour.

#include "effects/EffectProgress.h"
#include "platform/Bitmap32.h"

// The alpha with which source row s of a photo H rows high shows in a
// reflection of r rows at level L, for a source pixel of alpha A:
// v = (s − (H − r)) × L div r − (255 − A), its low 8 bits when v > 0,
// else 0 (transparent); 0 for A = 0.
int ReflectAlpha(int s, int H, int r, int level, int A);

// The photo grows by r rows (a negative r becomes H div 3, r is at most H)
// filled with the background colour (red in the low byte), over which the
// mirrored rows lie with the alphas above: output row H + j shows source
// row H − 1 − j. The photo reads as opaque (A = 255). Alpha 255 everywhere.
// Progress 10, 70, 100. Throws ERasterTooLarge when the grown photo cannot
// be had; the photo is then unchanged. Notifies.
void ReflectEffect(TBitmap32 &photo, int r, int background, int level, const TProgress &progress = {});
