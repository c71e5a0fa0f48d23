#pragma once
// The filter window tests' photo, whose pixels differ everywhere so that
// every effect shows, and their pixel comparison.

#include "platform/Bitmap32.h"

#include <algorithm>

inline TBitmap32 Scene(int w, int h)
{
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *b.PixelPtr(x, y) = Color32((x * 37 + y * 11) & 255, (x * x + 3 * y) & 255, (200 - 5 * y + x) & 255);
    return b;
}

inline bool Same(const TBitmap32 &a, const TBitmap32 &b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}
