/*
 * Finds the orientation a JPEG declares by walking its marker segments up to the first scan and
 * reading the first TIFF directory of the first "Exif" APP1 segment; anything that does not read
 * falls back to 1. OrientUpright then maps orientations 2 to 8 onto one or two TransformBitmap
 * steps.
 */
#include "documents/ExifOrientation.h"

#include "geometry/Transform.h"

#include <cstring>

namespace {

constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t ShortType = 3;

struct TTiffReader {
    const std::uint8_t *data;
    std::size_t size;
    bool little;

    // Checks offset <= size first, so size - offset cannot wrap and offset + length never has to
    // be computed, even for a huge offset read from the file.
    bool Has(std::size_t offset, std::size_t length) const { return offset <= size && length <= size - offset; }
    std::uint16_t U16(std::size_t at) const
    {
        // little comes from the "II" byte order mark and "MM" is big-endian; for example, the
        // bytes 0x2A 0x00 read as 42 only when little is true.
        return little ? std::uint16_t(data[at] | data[at + 1] << 8) : std::uint16_t(data[at] << 8 | data[at + 1]);
    }
    std::uint32_t U32(std::size_t at) const
    {
        return little ? std::uint32_t(U16(at)) | std::uint32_t(U16(at + 2)) << 16
                      : std::uint32_t(U16(at)) << 16 | std::uint32_t(U16(at + 2));
    }
};

// The orientation in the first directory of a TIFF header (the Exif block
// after its "Exif\0\0").
int TiffOrientation(const std::uint8_t *data, std::size_t size)
{
    if (size < 8 || !((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')))
        return 1;
    const TTiffReader tiff{data, size, data[0] == 'I'};
    if (tiff.U16(2) != 42)
        return 1;
    // The directory offset counts from the start of the TIFF header, that is from data.
    const std::size_t directory = tiff.U32(4);
    if (!tiff.Has(directory, 2))
        return 1;
    const int entries = tiff.U16(directory);
    for (int i = 0; i < entries; ++i) {
        // Each entry is 12 bytes (tag, type, count, value) after the 2-byte entry count, so the
        // entry at index 3 starts at directory + 38.
        const std::size_t entry = directory + 2 + std::size_t(i) * 12;
        if (!tiff.Has(entry, 12))
            return 1;
        if (tiff.U16(entry) != OrientationTag)
            continue;
        // Only a single SHORT is accepted; its value sits in the first two bytes of the value
        // field, in the file's byte order.
        if (tiff.U16(entry + 2) != ShortType || tiff.U32(entry + 4) != 1)
            return 1;
        const int value = tiff.U16(entry + 8);
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

} // namespace

int JpegExifOrientation(const std::uint8_t *bytes, std::size_t size)
{
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return 1;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF)
            return 1;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // TEM, the restart markers and a repeated SOI carry no length field, so only the two
        // marker bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        // Start of scan or end of image ends the search, since only segments before the first scan
        // are looked at.
        if (marker == 0xDA || marker == 0xD9)
            return 1;
        const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // The length counts its own two bytes; because at + 4 <= size holds here, size - at - 2
        // cannot wrap, and a segment running past the end is refused.
        if (length < 2 || length > size - at - 2)
            return 1;
        const std::uint8_t *segment = bytes + at + 4;
        const std::size_t segmentSize = length - 2;
        // Only the first Exif segment is read: its result ends the search even when its directory
        // has no orientation tag.
        if (marker == 0xE1 && segmentSize >= 6 && std::memcmp(segment, "Exif\0\0", 6) == 0)
            return TiffOrientation(segment + 6, segmentSize - 6);
        at += 2 + length;
    }
    return 1;
}

void OrientUpright(TBitmap32 &raster, int orientation)
{
    switch (orientation) {
    case 2:
        TransformBitmap(raster, tkMirrorHorz);
        break;
    case 3:
        TransformBitmap(raster, tkTurnHalf);
        break;
    case 4:
        TransformBitmap(raster, tkMirrorVert);
        break;
    case 5:
        // Order matters: the mirror is applied to the already turned raster.
        TransformBitmap(raster, tkTurnRight);
        TransformBitmap(raster, tkMirrorHorz);
        break;
    case 6:
        TransformBitmap(raster, tkTurnRight);
        break;
    case 7:
        TransformBitmap(raster, tkTurnRight);
        TransformBitmap(raster, tkMirrorVert);
        break;
    case 8:
        TransformBitmap(raster, tkTurnLeft);
        break;
    default:
        break;
    }
}
