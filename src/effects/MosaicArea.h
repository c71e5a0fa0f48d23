#pragma once
// The mosaic tool's area: a rectangle of the photo turned into 6 × 6 blocks.

#include "history/OpRecord.h"
#include "platform/Bitmap32.h"

#include <QPoint>

constexpr int MosaicBlock = 6;

// The rectangle spanned by a drag from start to end (either direction),
// clipped to 0..width and 0..height.
TRecordRect MosaicRect(const QPoint &start, const QPoint &end, int width, int height);

// Every pixel of the rectangle (clipped to the photo) gets what the 6 × 6
// mosaic of the whole photo (effect 7 with 6) gives it: the colour of the
// top-left pixel of its block, the blocks counted from the photo's top-left
// corner, and alpha 255. The rest of the photo is unchanged. Notifies.
void MosaicArea(TBitmap32 &photo, const TRecordRect &rect);
