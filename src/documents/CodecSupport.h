#pragma once
// Shared pieces of the decoders and writers behind ImageCodecs.h.

#include "documents/ImageCodecs.h"

#include <QIODevice>

#include <cstddef>
#include <functional>
#include <cstdint>

namespace codecs {

struct TEncodedData {
    const std::uint8_t *bytes;
    std::size_t size;
};

[[noreturn]] void ThrowDecode(const QString &path, const QString &reason);
[[noreturn]] void ThrowWrite(const QString &path, const QString &reason);

// Rejects a declared size before any pixel buffer exists: non-positive
// sides or a size beyond the raster limits of Bitmap32.h give EImageDecode,
// more than the machine may hold gives ERasterTooLarge.
void CheckDeclaredSize(const QString &path, long long width, long long height);

// Each decoder fills scratch completely or throws; path only names the file
// in messages. JPEG alone decodes past damage, and tells it in warnings.
// A large JPEG is decoded in two parts at once unless split is false (the
// plain decode, which gives the very same pixels).
void DecodeJpeg(const TEncodedData &data, const QString &path, TBitmap32 &scratch, TDecodeWarnings &warnings,
                bool split = true);
void DecodePng(const TEncodedData &data, const QString &path, TBitmap32 &scratch);
void DecodeBmp(const TEncodedData &data, const QString &path, TBitmap32 &scratch);
void DecodeGif(const TEncodedData &data, const QString &path, TBitmap32 &scratch);

bool IsJpeg(const TEncodedData &data);

// False while a TCodecsOnOneThread of this thread lives.
bool CodecsMaySplit();

// Writes the file at path through a TSafeFile that encode streams into,
// after sweeping the folder's stale temporaries. Any failure throws
// EImageWrite naming path and, where the system said why, the cause; the
// old file is then as it was.
void WriteSafely(const QString &path, const TWriteFault &fault, const std::function<void(TSafeFile &)> &encode);

// Writers stream to device and throw EImageWrite naming path.
// JPEG at quality 1 to 100, 4:4:4. A large picture is encoded in two parts
// at once unless split is false (one encoder, the very same bytes).
void WriteJpeg(QIODevice &device, const TBitmap32 &source, const QString &path, int quality = 100,
               bool split = true);
void WritePng(QIODevice &device, const TBitmap32 &source, const QString &path);

} // namespace codecs
