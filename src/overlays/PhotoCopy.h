#pragma once
// The copy of the photo that a line, shape or marquee preview starts from
// (FImage_Temp): each new preview first puts back the pixels the previous
// one drew on. The buffer is kept between previews.

#include "platform/Bitmap32.h"

#include <QRect>

class TPhotoCopy {
public:
    void Take(const TBitmap32 &photo) { FCopy.Assign(photo); }
    // Puts the copy's pixels of area (clipped to both) back into the photo.
    void Restore(TBitmap32 &photo, const QRect &area) const;

private:
    TBitmap32 FCopy;
};
