#pragma once
// The out-focus: the photo blurred around a sharp ellipse, with rings of
// fewer blur passes between them.

#include "effects/EffectProgress.h"
#include "platform/Bitmap32.h"

#include <QRect>

// The ellipse inscribed in the rectangle (left, top)-(right, bottom), right
// and bottom exclusive, holds the pixels whose centres lie in it or on it:
// with w = right − left, h = bottom − top, dx = 2x + 1 − left − right and
// dy = 2y + 1 − top − bottom, dx² × h² + dy² × w² ≤ w² × h². An empty
// rectangle holds none.
bool InEllipse(int left, int top, int right, int bottom, int x, int y);

// The columns [first, last) of row y in that ellipse; first == last for none.
struct TEllipseSpan {
    int First = 0, Last = 0;
};
TEllipseSpan EllipseRow(int left, int top, int right, int bottom, int y);

// e = blur × 20 div 100: the passes of the background.
int OutFocusSteps(int blur);

// The centre (cx, cy), radius ρ and background blur k of the dialog and
// the record. Rectangle R₀ = (cx − ρ, cy − ρ, cx + ρ, cy + ρ), each next one
// Rᵢ₊₁ = Rᵢ shrunk by i on every side, for i = 0 .. e − 2. The target
// becomes the source with e − 1 blur passes (effect 3) outside the ellipse
// of R₀, e − j − 3 passes (none when not positive) in the ring between the
// ellipses of Rⱼ and Rⱼ₊₁, and none inside the ellipse of R_{e−2}. When
// R_{e−1} is empty (left ≥ right or top ≥ bottom) the ellipse runs out: the
// target is left as it is and the result is false. e ≤ 1 gives the source
// unchanged. source and target may be the same raster. Progress 0, 10, 40,
// then 40 to 100 with the rings, 100 also when it runs out.
bool OutFocusEffect(const TBitmap32 &source, TBitmap32 &target, int cx, int cy, int radius, int blur,
                    const TProgress &progress = {});
