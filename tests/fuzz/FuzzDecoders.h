#pragma once
// The decoders' entry as the program calls it, for the libFuzzer targets:
// any bytes either decode or give the decoders' own exceptions.

#include "documents/CodecSupport.h"

#include <cstddef>
#include <cstdint>

template <typename Decode>
int FuzzDecoder(const std::uint8_t *data, std::size_t size, Decode decode)
{
    TBitmap32 picture;
    try {
        decode(codecs::TEncodedData{data, size}, QStringLiteral("fuzz"), picture);
    } catch (const EImageDecode &) {
    } catch (const ERasterTooLarge &) {
    }
    return 0;
}
