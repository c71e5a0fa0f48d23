#include "effects/MosaicArea.h"

#include "geometry/SelectionFrame.h"

TRecordRect MosaicRect(const QPoint &start, const QPoint &end, int width, int height)
{
    return OrderAndClip({start.x(), start.y(), end.x(), end.y()}, width, height);
}

void MosaicArea(TBitmap32 &photo, const TRecordRect &rect)
{
    const TRecordRect r = OrderAndClip(rect, photo.Width(), photo.Height());
    // A block's top-left pixel keeps its colour, so the blocks can be read
    // from the photo while it changes.
    for (int y = r.Top; y < r.Bottom; ++y) {
        const TColor32 *top = photo.ScanLine(y - y % MosaicBlock);
        TColor32 *row = photo.ScanLine(y);
        for (int x = r.Left; x < r.Right; ++x)
            row[x] = top[x - x % MosaicBlock] | 0xFF000000u;
    }
    photo.Changed();
}
