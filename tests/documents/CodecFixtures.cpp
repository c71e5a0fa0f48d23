/*
 * Builds encoded image files in memory for codec tests, plus helpers to inspect and patch the
 * results. BMP bytes are assembled by hand from a fixture description. PNG, GIF and JPEG are
 * written through libpng, giflib and libjpeg, whose output is collected into a QByteArray through
 * a write callback or the library's memory destination. Gradient supplies a picture in which every
 * channel varies, including alpha. After a test edits encoded bytes, the remaining helpers read a
 * JPEG's components and sampling factors, locate its size field, or recompute a PNG chunk's CRC.
 */
#include "documents/CodecFixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace fixtures {

// A failed open or short write stops only this helper but marks the test failed.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Red runs 0 to 255 across and green 0 to 255 down. Blue follows x+y up to 127, and alpha is
// (7x+13y)&0xFF. std::max guards a width or height of 1. For example, at x=2 of width 3, red is
// 2*255/2 = 255.
TBitmap32 Gradient(int width, int height)
{
    TBitmap32 b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *b.PixelPtr(x, y) = Color32(x * 255 / std::max(width - 1, 1), y * 255 / std::max(height - 1, 1),
                                        (x + y) * 127 / std::max(width + height - 2, 1), (x * 7 + y * 13) & 0xFF);
    return b;
}

namespace {

// BMP fields are little-endian, so the low byte goes first.
void Put16(QByteArray &b, std::uint32_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray &b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

} // namespace

// A headerSize of 12 selects the old core header with 16-bit width, height and bit count. Any
// other size writes the longer header with 32-bit fields and its optional masks, then zero-pads up
// to headerSize. extraMasks follow the header in either case. Palette entries are stored as blue,
// green, red, with a fourth zero byte except in the core form.
QByteArray MakeBmp(const TBmpFixture &fixture)
{
    QByteArray header;
    if (fixture.headerSize == 12) {
        Put32(header, 12);
        Put16(header, std::uint32_t(fixture.width));
        Put16(header, std::uint32_t(fixture.height));
        Put16(header, 1);
        Put16(header, std::uint32_t(fixture.bitCount));
    } else {
        Put32(header, std::uint32_t(fixture.headerSize));
        Put32(header, std::uint32_t(fixture.width));
        Put32(header, std::uint32_t(fixture.height));
        Put16(header, 1);
        Put16(header, std::uint32_t(fixture.bitCount));
        Put32(header, fixture.compression);
        Put32(header, 0); // image size
        // The two resolution fields, horizontal then vertical, in pixels per metre.
        Put32(header, 2835);
        Put32(header, 2835);
        // Colours used equals the palette length.
        Put32(header, std::uint32_t(fixture.palette.size()));
        Put32(header, 0);
        for (const std::uint32_t mask : fixture.masks)
            Put32(header, mask);
        header.append(QByteArray(fixture.headerSize - header.size(), '\0'));
    }
    for (const std::uint32_t mask : fixture.extraMasks)
        Put32(header, mask);
    for (const TColor32 c : fixture.palette) {
        header.append(char(BlueComponent(c)));
        header.append(char(GreenComponent(c)));
        header.append(char(RedComponent(c)));
        if (fixture.headerSize != 12)
            header.append('\0');
    }
    // Raw RLE bytes, if given, come before any rows.
    QByteArray pixels = fixture.rle;
    for (const auto &row : fixture.rows) {
        QByteArray r(reinterpret_cast<const char *>(row.data()), qsizetype(row.size()));
        // Each row is padded to a multiple of 4 bytes. A 5-byte row gets (4-1)%4 = 3 zeros, and an
        // 8-byte row gets (4-0)%4 = 0.
        r.append(QByteArray((4 - r.size() % 4) % 4, '\0'));
        pixels += r;
    }
    QByteArray file("BM");
    // 14 is the size of the "BM" file header. The total size comes first, then a reserved zero,
    // then the offset of the pixel data.
    Put32(file, std::uint32_t(14 + header.size() + pixels.size()));
    Put32(file, 0);
    Put32(file, std::uint32_t(14 + header.size()));
    return file + header + pixels;
}

namespace {

// libpng calls this for every block it writes, passing the QByteArray registered as the I/O
// pointer.
void PngAppend(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

} // namespace

// The rows must already be packed for the given bit depth and colour type, because they are handed
// to libpng unchanged.
QByteArray MakePng(const TPngFixture &fixture)
{
    QByteArray out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, PngAppend, nullptr);
    png_set_IHDR(png, info, png_uint_32(fixture.width), png_uint_32(fixture.height), fixture.bitDepth, fixture.colorType,
                 fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // The palette arrives as flat RGB bytes and is grouped into triples. A trailing incomplete
    // triple is dropped by the i + 2 bound.
    for (std::size_t i = 0; i + 2 < fixture.palette.size(); i += 3)
        palette.push_back({fixture.palette[i], fixture.palette[i + 1], fixture.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!fixture.trns.empty())
        png_set_tRNS(png, info, fixture.trns.data(), int(fixture.trns.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const auto &row : fixture.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {

// Reporting the full length tells giflib that every byte was written.
int GifAppend(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

} // namespace

// GIF89a is selected because the graphics control extension used for transparency requires it. The
// screen descriptor uses colour resolution 8 and background index 0.
QByteArray MakeGif(const TGifFixture &fixture)
{
    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, GifAppend, &error);
    std::vector<GifColorType> colors;
    for (const TColor32 c : fixture.colors)
        colors.push_back({GifByteType(RedComponent(c)), GifByteType(GreenComponent(c)), GifByteType(BlueComponent(c))});
    ColorMapObject *map = GifMakeMapObject(int(colors.size()), colors.data());
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, fixture.screenWidth, fixture.screenHeight, 8, 0, map);
    if (fixture.transparent >= 0) {
        // Packed byte 1 sets the transparency flag. The delay bytes are zero, and the last byte is
        // the transparent index.
        const GifByteType gce[4] = {1, 0, 0, GifByteType(fixture.transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce);
    }
    EGifPutImageDesc(gif, fixture.left, fixture.top, fixture.width, fixture.height, fixture.interlaced, nullptr);
    std::vector<int> order;
    // An interlaced image stores its rows in pass order: every 8th row from 0, every 8th from 4,
    // every 4th from 2, then every 2nd from 1. EGifPutLine takes rows in stored order, so they are
    // reordered here; for example, height 5 gives 0, 4, 2, 1, 3.
    if (fixture.interlaced) {
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < fixture.height; y += step[pass])
                order.push_back(y);
    } else {
        for (int y = 0; y < fixture.height; ++y)
            order.push_back(y);
    }
    for (const int y : order)
        EGifPutLine(gif, const_cast<GifPixelType *>(fixture.pixels.data() + std::size_t(y) * std::size_t(fixture.width)),
                    fixture.width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// Every pixel has the same CMYK value at quality 100, so one row is built once and reused for each
// scanline.
QByteArray MakeCmykJpeg(int width, int height, const std::uint8_t (&cmyk)[4])
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    // The colour space is set before jpeg_set_defaults, because the defaults depend on it.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), cmyk, cmyk + 4);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The library allocated the buffer, so its contents are copied out before it is released with
    // free.
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// Up to 10 scans, the library's standard progression is used. Above that, the script has one DC
// scan of all three components, then one scan per AC coefficient, filling component 0 first and
// then 1 and 2 until the count is reached, with at most 1 + 3×63 = 190 scans. For example,
// scans=20 gives the DC scan plus coefficients 1 to 19 of component 0.
QByteArray MakeProgressiveJpeg(int width, int height, int scans)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&info);
    std::vector<jpeg_scan_info> script;
    if (scans <= 10) {
        jpeg_simple_progression(&info);
    } else {
        jpeg_scan_info dc{};
        dc.comps_in_scan = 3;
        for (int c = 0; c < 3; ++c)
            dc.component_index[c] = c;
        script.push_back(dc);
        for (int c = 0; c < 3; ++c)
            for (int k = 1; k < 64 && int(script.size()) < scans; ++k) {
                jpeg_scan_info ac{};
                ac.comps_in_scan = 1;
                ac.component_index[0] = c;
                ac.Ss = ac.Se = k;
                script.push_back(ac);
            }
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    const TBitmap32 picture = Gradient(width, height);
    // The gradient rows are passed straight in as BGRA. The encoder reads four bytes per pixel and
    // ignores the alpha byte.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(const_cast<TColor32 *>(picture.ScanLine(int(info.next_scanline))))};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// Only the header is read, to report the number of components and each component's horizontal and
// vertical sampling factors.
TJpegFrameInfo ReadJpegFrame(const QByteArray &jpeg)
{
    TJpegFrameInfo result;
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    result.components = info.num_components;
    for (int c = 0; c < info.num_components; ++c)
        result.sampling.emplace_back(info.comp_info[c].h_samp_factor, info.comp_info[c].v_samp_factor);
    jpeg_destroy_decompress(&info);
    return result;
}

// The search looks for 0xFF followed by a baseline, extended, progressive or lossless frame marker
// (C0 to C3). The start of the height field is 5 bytes on, past the marker, the length and the
// precision byte, and the width follows it. The bound keeps those 4 bytes inside the array. The
// search starts at 2 to pass the start-of-image marker, and -1 means no frame header was found.
qsizetype JpegSizeFieldOffset(const QByteArray &jpeg)
{
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = std::uint8_t(jpeg[i + 1]);
        if (std::uint8_t(jpeg[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC3)
            return i + 5;
    }
    return -1;
}

// The offset points at a chunk's big-endian length. The CRC covers the 4 type bytes plus the data
// and is stored right after the data. For a 13-byte IHDR, 17 bytes are hashed and the CRC lands at
// offset+21.
void FixPngCrc(QByteArray &png, qsizetype offset)
{
    const auto *p = reinterpret_cast<const unsigned char *>(png.constData()) + offset;
    const std::uint32_t length = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                 (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    const uLong crc = crc32(0, p + 4, uInt(length + 4));
    for (int i = 0; i < 4; ++i)
        png[offset + 8 + length + i] = char((crc >> (24 - 8 * i)) & 0xFF);
}

} // namespace fixtures
