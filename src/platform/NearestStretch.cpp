/*
 * Stretches one raster rectangle onto another by nearest neighbour, picking for each target pixel
 * the source pixel under its centre. The column mapping is computed once per call and reused for
 * every row, and a row of equal widths is copied whole.
 */
#include "platform/NearestStretch.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// The source index under the centre of target index d of a length of
// targetLength stretched from sourceLength.
int SourceIndex(long long d, long long sourceLength, long long targetLength)
{
    // Since 2d + 1 < 2 × targetLength, the result stays below sourceLength. For example, with 4
    // source and 8 target pixels, d = 0, 3 and 7 give 0, 1 and 3. The long long arithmetic keeps
    // the product from overflowing int.
    return int((2 * d + 1) * sourceLength / (2 * targetLength));
}

} // namespace

void StretchNearest(TBitmap32 &target, const QRect &dstRect, const TBitmap32 &source, const QRect &srcRect)
{
    if (dstRect.width() <= 0 || dstRect.height() <= 0 || srcRect.width() <= 0 || srcRect.height() <= 0)
        return;
    // Only the source must hold srcRect; the target side is clipped below instead of rejected.
    if (!QRect(0, 0, source.Width(), source.Height()).contains(srcRect))
        throw std::invalid_argument("the rectangle to copy does not lie within the source picture");
    const QRect visible = dstRect.intersected(QRect(0, 0, target.Width(), target.Height()));
    if (visible.isEmpty())
        return;
    const int dw = dstRect.width(), dh = dstRect.height(), sw = srcRect.width(), sh = srcRect.height();
    const int columns = visible.width();
    const bool sameWidth = dw == sw;
    std::vector<int> fromColumn;
    if (!sameWidth) {
        fromColumn.resize(std::size_t(columns));
        for (int i = 0; i < columns; ++i)
            fromColumn[std::size_t(i)] = srcRect.x() + SourceIndex(visible.x() + i - dstRect.x(), sw, dw);
    }
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int sy = srcRect.y() + SourceIndex(y - dstRect.y(), sh, dh);
        const TColor32 *from = source.ScanLine(sy);
        TColor32 *to = target.PixelPtr(visible.x(), y);
        // With equal widths SourceIndex(d, w, w) is d, so the row is one contiguous run of the
        // source.
        if (sameWidth) {
            std::memcpy(to, from + srcRect.x() + (visible.x() - dstRect.x()), std::size_t(columns) * sizeof(TColor32));
            continue;
        }
        for (int i = 0; i < columns; ++i)
            to[i] = from[fromColumn[std::size_t(i)]];
    }
}
