#pragma once
// The watercolour pencil: edges darkened, then the dry brush and a
// brightening by the level.

#include "effects/EffectProgress.h"
#include "platform/Bitmap32.h"

// Whether two neighbouring colours make an edge: Trunc(√(ΔB² + ΔG² + ΔR²) /
// √3) ≥ 25, which is the sum of the squares reaching 1875. Alpha is not read.
bool WaterColorEdge(TColor32 a, TColor32 b);

// Every pixel that makes an edge with its right or lower neighbour (none
// beyond the last column or row) gets black at alpha 144 laid over it, so
// its colour becomes Round(c × 111 / 255); then the dry brush (effect 23)
// and brightness level − 60 (effect 28). The photo reads as opaque. Progress
// 0, 10, 50, 100. Notifies.
void WaterColorEffect(TBitmap32 &photo, int level, const TProgress &progress = {});
