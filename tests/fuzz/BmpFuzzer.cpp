// libFuzzer target: the BMP decoder.

#include "FuzzDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return FuzzDecoder(data, size, codecs::DecodeBmp);
}
