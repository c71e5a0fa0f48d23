// libFuzzer target: the Exif orientation read from the segments of a JPEG
// before its first scan, then applied to a small raster.

#include "documents/ExifOrientation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const int orientation = JpegExifOrientation(data, size);
    if (orientation < 1 || orientation > 8)
        std::abort();
    TBitmap32 raster;
    raster.SetSize(3, 2);
    OrientUpright(raster, orientation);
    if (raster.PixelCount() != 6)
        std::abort();
    return 0;
}
