#pragma once
// The 12-megapixel raster every in-process benchmark works on: smooth
// gradients with grain, like a photo, alpha 255.

#include "platform/Bitmap32.h"
#include "platform/ImageViewModel.h"

#include <QSize>

#include <algorithm>
#include <cmath>

#include <random>

namespace bench {

constexpr int Width = 4000, Height = 3000;

inline const TBitmap32 &Photo()
{
    static const TBitmap32 photo = [] {
        TBitmap32 b(Width, Height);
        std::mt19937 gen(1);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const int grain = int(gen() % 16);
                b.ScanLine(y)[x] = Color32((x * 255 / Width + grain) & 0xFF, (y * 255 / Height + grain) & 0xFF,
                                           ((x + y) / 28 + grain) & 0xFF);
            }
        return b;
    }();
    return photo;
}

// The raster the benchmarks work on, kept between runs like the editor's
// working copies, restored from the photo before each timed call.
inline TBitmap32 &Work()
{
    static TBitmap32 work;
    return work;
}

// The photo fitted and centred in a view of that size, as the widget shows it.
inline TViewTransform Fitted(const QSize &viewport)
{
    const double scale = std::min(double(viewport.width()) / Width, double(viewport.height()) / Height);
    return {QPointF(std::floor((viewport.width() - Width * scale) / 2), std::floor((viewport.height() - Height * scale) / 2)),
            scale};
}

} // namespace bench
