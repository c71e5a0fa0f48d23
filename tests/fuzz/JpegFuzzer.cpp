// libFuzzer target: the JPEG decoder, with the damage it reports.

#include "FuzzDecoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return FuzzDecoder(data, size, [](const codecs::TEncodedData &bytes, const QString &path, TBitmap32 &picture) {
        TDecodeWarnings warnings;
        codecs::DecodeJpeg(bytes, path, picture, warnings);
    });
}
