/*
 * Copies back the pixels of one rectangle from the kept photo copy into the photo, one row at a
 * time.
 */
#include "overlays/PhotoCopy.h"

#include <algorithm>

void TPhotoCopy::Restore(TBitmap32 &photo, const QRect &area) const
{
    // The area is clipped to the smaller of the two sizes, so neither buffer is indexed past its
    // edge. An empty intersection runs no rows.
    const QRect within = area.intersected(QRect(0, 0, std::min(photo.Width(), FCopy.Width()),
                                                std::min(photo.Height(), FCopy.Height())));
    for (int y = within.top(); y <= within.bottom(); ++y)
        std::copy_n(FCopy.PixelPtr(within.left(), y), within.width(), photo.PixelPtr(within.left(), y));
}
