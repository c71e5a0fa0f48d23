// PNG through libpng. As with libjpeg, errors leave by longjmp: the library
// calls run in small functions free of C++ objects.

#include "documents/CodecSupport.h"

#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <png.h>

namespace codecs {

namespace {

struct TPngError {
    std::jmp_buf jump;
    char message[200];
};

[[noreturn]] void PngErrorExit(png_structp png, png_const_charp message)
{
    auto *error = static_cast<TPngError *>(png_get_error_ptr(png));
    std::strncpy(error->message, message ? message : "unknown libpng error", sizeof error->message - 1);
    error->message[sizeof error->message - 1] = '\0';
    std::longjmp(error->jump, 1);
}

void PngWarning(png_structp, png_const_charp) {}

struct TPngSource {
    TEncodedData data;
    std::size_t position;
};

void PngRead(png_structp png, png_bytep out, png_size_t length)
{
    auto *source = static_cast<TPngSource *>(png_get_io_ptr(png));
    if (length > source->data.size - source->position)
        png_error(png, "the file ends before the picture does");
    std::memcpy(out, source->data.bytes + source->position, length);
    source->position += length;
}

struct TPngDecoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    TPngError error{};
    TPngSource source{};
    ~TPngDecoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool ReadHeader(TPngDecoder &d, png_uint_32 &width, png_uint_32 &height)
{
    if (setjmp(d.error.jump))
        return false;
    png_set_read_fn(d.png, &d.source, PngRead);
    png_read_info(d.png, d.info);
    width = png_get_image_width(d.png, d.info);
    height = png_get_image_height(d.png, d.info);
    // Every colour type and depth becomes 8-bit BGRA: palettes and grey
    // widen, tRNS turns into alpha, 16-bit samples scale with rounding.
    png_set_expand(d.png);
    png_set_scale_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_bgr(d.png);
    png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != png_size_t(width) * 4)
        png_error(d.png, "unexpected row layout");
    return true;
}

bool ReadPixels(TPngDecoder &d, png_bytepp rows)
{
    if (setjmp(d.error.jump))
        return false;
    png_read_image(d.png, rows);
    png_read_end(d.png, nullptr);
    return true;
}

void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->write(reinterpret_cast<const char *>(data), qint64(length)) != qint64(length))
        png_error(png, "the data could not be written");
}

void PngFlush(png_structp) {}

struct TPngEncoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    TPngError error{};
    ~TPngEncoder() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

bool EncodeRows(TPngEncoder &e, QIODevice *device, const TColor32 *bits, int width, int height)
{
    if (setjmp(e.error.jump))
        return false;
    png_set_write_fn(e.png, device, PngWrite, PngFlush);
    // Photos are shown opaque on the canvas, so they are written opaque: RGB
    // without alpha, the fourth byte of each pixel dropped.
    png_set_IHDR(e.png, e.info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // zlib level 1 on Sub-filtered rows: on 12-megapixel photos a third of
    // the time of the default level and adaptive filters, for files about
    // 5 % larger (still smaller than libvips' defaults give).
    png_set_compression_level(e.png, 1);
    png_set_filter(e.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(e.png, e.info);
    png_set_bgr(e.png);
    png_set_filler(e.png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y)
        png_write_row(e.png, reinterpret_cast<png_const_bytep>(bits + std::size_t(y) * std::size_t(width)));
    png_write_end(e.png, e.info);
    return true;
}

} // namespace

void DecodePng(const TEncodedData &data, const QString &path, TBitmap32 &scratch)
{
    TPngDecoder d;
    d.source = {data, 0};
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d.error, PngErrorExit, PngWarning);
    if (d.png)
        d.info = png_create_info_struct(d.png);
    if (!d.png || !d.info)
        ThrowDecode(path, QStringLiteral("out of memory"));
    png_uint_32 width = 0, height = 0;
    if (!ReadHeader(d, width, height))
        ThrowDecode(path, QString::fromLocal8Bit(d.error.message));
    CheckDeclaredSize(path, width, height);
    scratch.SetSize(int(width), int(height));
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(scratch.ScanLine(int(y)));
    if (!ReadPixels(d, rows.data()))
        ThrowDecode(path, QString::fromLocal8Bit(d.error.message));
}

void WritePng(QIODevice &device, const TBitmap32 &source, const QString &path)
{
    TPngEncoder e;
    e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e.error, PngErrorExit, PngWarning);
    if (e.png)
        e.info = png_create_info_struct(e.png);
    if (!e.png || !e.info)
        ThrowWrite(path, QStringLiteral("out of memory"));
    if (!EncodeRows(e, &device, source.Bits(), source.Width(), source.Height()))
        ThrowWrite(path, QString::fromLocal8Bit(e.error.message));
}

} // namespace codecs
