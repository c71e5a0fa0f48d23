#pragma once
// Phone cameras store the sensor's rows as they come and say in the Exif
// block how the picture is meant to stand; decoding turns it upright, so
// every view, replay and the CLI see the same raster.

#include "platform/Bitmap32.h"

#include <cstddef>
#include <cstdint>

// The orientation (1 to 8) the first Exif block of a JPEG declares; 1 when
// there is none or it does not read. Looks only at the segments before the
// first scan.
int JpegExifOrientation(const std::uint8_t *bytes, std::size_t size);

// Turns and mirrors a raster decoded with orientation so that it stands
// upright: 2 mirrors left to right, 3 turns half, 4 mirrors top to bottom,
// 5 transposes, 6 turns clockwise, 7 transposes across the other diagonal,
// 8 turns counter-clockwise. 1 and any other value leave it.
void OrientUpright(TBitmap32 &raster, int orientation);
