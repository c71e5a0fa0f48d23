// A large JPEG is decoded in two parts at once; every pixel and every
// damage note must be what the plain decode of the whole file gives.

#include "documents/CodecSupport.h"

#include "CodecFixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// Parameters for MakeJpeg: Components picks grey or RGB input, and the luma factors set the MCU
// size, e.g. 2 x 2 gives 16 x 16 pixel MCUs, so a width of 1001 leaves a partial MCU of 9 columns.
struct TJpegShape {
    const char *Label;
    int Width, Height;
    int Components;   // 1 grey, 3 colour
    int LumaH, LumaV; // the luma sampling factors; chroma is 1 x 1
    int RestartRows;  // 0: no restart markers
    int Quality;
};

// A JPEG of a busy picture in the given shape, made by libjpeg itself.
QByteArray MakeJpeg(const TJpegShape &shape)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(shape.Width);
    info.image_height = JDIMENSION(shape.Height);
    info.input_components = shape.Components;
    info.in_color_space = shape.Components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults resets the component table, so quality, sampling factors and restart rows
    // must be set after it or they would be overwritten.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, shape.Quality, TRUE);
    info.comp_info[0].h_samp_factor = shape.LumaH;
    info.comp_info[0].v_samp_factor = shape.LumaV;
    // Counted in MCU rows; 1 puts a restart marker after every MCU row.
    info.restart_in_rows = shape.RestartRows;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(shape.Width) * std::size_t(shape.Components));
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = JSAMPLE((int(i) * 7 + y * 3 + (int(i) * y) % 251) & 255);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The memory destination's buffer belongs to the caller once compression ends, so it is copied
    // into the QByteArray and only then freed.
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

struct TDecoded {
    TBitmap32 Picture;
    TDecodeWarnings Warnings;
    QString Failure;
};

// Runs one decode and turns an EImageDecode into Failure text, so a plain run and a split run can
// be compared even when both fail.
TDecoded Decode(const QByteArray &jpeg, bool split)
{
    TDecoded out;
    try {
        codecs::DecodeJpeg({reinterpret_cast<const std::uint8_t *>(jpeg.constData()), std::size_t(jpeg.size())},
                           QStringLiteral("test.jpg"), out.Picture, out.Warnings, split);
    } catch (const EImageDecode &e) {
        out.Failure = QString::fromUtf8(e.what());
    }
    return out;
}

// Compares the failure text and the damage notes first. Pictures are compared only when the plain
// decode succeeded, and the pixel loop stops at the first difference.
void ExpectSameDecode(const QByteArray &jpeg, const char *label)
{
    const TDecoded plain = Decode(jpeg, false), split = Decode(jpeg, true);
    EXPECT_EQ(split.Failure, plain.Failure) << label;
    EXPECT_EQ(split.Warnings.Damage, plain.Warnings.Damage) << label;
    if (!plain.Failure.isEmpty())
        return;
    // ASSERT_EQ returns from this function on a size mismatch, so the pixel loop never reads out
    // of range.
    ASSERT_EQ(split.Picture.Width(), plain.Picture.Width()) << label;
    ASSERT_EQ(split.Picture.Height(), plain.Picture.Height()) << label;
    for (int y = 0; y < plain.Picture.Height(); ++y)
        for (int x = 0; x < plain.Picture.Width(); ++x)
            if (split.Picture.Pixel(x, y) != plain.Picture.Pixel(x, y)) {
                ADD_FAILURE() << label << ": first difference at " << x << "," << y;
                return;
            }
}

TEST(JpegSplitTest, EverySamplingGivesThePlainDecode)
{
    // Fields in order: label, width, height, components, luma H and V, restart rows, quality; e.g.
    // 4:1:1 samples luma 4 x 1, giving 32 x 8 MCUs, so 803 columns end in a partial MCU.
    const TJpegShape shapes[] = {
        {"4:2:0", 1001, 777, 3, 2, 2, 0, 90},         {"4:2:2", 640, 600, 3, 2, 1, 0, 75},
        {"4:4:0", 600, 701, 3, 1, 2, 0, 85},          {"4:1:1", 803, 600, 3, 4, 1, 0, 80},
        {"4:4:4 restarts", 513, 1030, 3, 1, 1, 3, 100}, {"grey", 700, 520, 1, 1, 1, 0, 92},
        {"4:2:0 restarts", 900, 1200, 3, 2, 2, 1, 60},
    };
    for (const TJpegShape &shape : shapes)
        ExpectSameDecode(MakeJpeg(shape), shape.Label);
    const std::uint8_t ink[4] = {10, 200, 90, 30};
    // The CMYK file comes from the shared fixture, since MakeJpeg only feeds grey or RGB samples.
    ExpectSameDecode(fixtures::MakeCmykJpeg(600, 600, ink), "CMYK");
}

// Damage in either part is noted as the plain decode notes it; a file cut
// short fails either way.
TEST(JpegSplitTest, DamageAndCutFilesAsThePlainDecode)
{
    const QByteArray whole = MakeJpeg({"", 800, 800, 3, 2, 2, 0, 90});
    // 0xFF 0xDA is the start-of-scan marker; the coded data to damage lies after it.
    const qsizetype scan = whole.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    for (const double at : {0.2, 0.5, 0.8}) {
        QByteArray damaged = whole;
        // A fraction of the bytes after the scan marker; e.g. with 100000 such bytes, at = 0.5
        // puts the damage 50000 bytes past the marker.
        const qsizetype offset = scan + qsizetype(double(whole.size() - scan) * at);
        // A stray marker inside the coded data: the decoder must resynchronise.
        for (qsizetype i = offset; i < offset + 40; ++i)
            damaged[i] = char(0x5A ^ i);
        // 0xFF 0xD3 is a restart marker, unexpected here because the file was written with none.
        damaged[offset + 20] = char(0xFF);
        damaged[offset + 21] = char(0xD3);
        ExpectSameDecode(damaged, "damaged");
        // The damage must show in the split decode, either as a damage note or as a failure.
        EXPECT_TRUE(Decode(damaged, true).Warnings.Damaged() || !Decode(damaged, true).Failure.isEmpty());
    }
    // Keeping only three quarters of the coded data must make the split decode fail.
    const TDecoded cut = Decode(whole.left(scan + (whole.size() - scan) * 3 / 4), true);
    EXPECT_FALSE(cut.Failure.isEmpty());
    // With a quarter of the coded data kept, the split decode must match the plain one, whether
    // that fails or not.
    ExpectSameDecode(whole.left(scan + (whole.size() - scan) / 4), "cut above the split");
}

} // namespace

namespace {

// Encodes into an in-memory QBuffer and returns all of its bytes, so the plain and split outputs
// can be compared whole.
QByteArray Encode(const TBitmap32 &picture, int quality, bool split)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    codecs::WriteJpeg(out, picture, QStringLiteral("test.jpg"), quality, split);
    return out.buffer();
}

// The two parts joined are byte for byte the file one encoder writes, at
// every size around the split's steps; small pictures are written whole.
TEST(JpegSplitTest, TwoPartEncodeIsTheSingleEncoderFile)
{
    const struct {
        int Width, Height, Quality;
    } sizes[] = {{640, 512, 100}, {641, 575, 100}, {333, 1000, 90}, {1200, 777, 75}, {64, 4097, 100}, {300, 511, 100}};
    for (const auto &size : sizes) {
        const TBitmap32 picture = fixtures::Gradient(size.Width, size.Height);
        const QByteArray whole = Encode(picture, size.Quality, false);
        EXPECT_EQ(Encode(picture, size.Quality, true), whole) << size.Width << " x " << size.Height;
        {
            // While this guard lives, the split encode must still give the same bytes.
            const TCodecsOnOneThread oneThread;
            EXPECT_EQ(Encode(picture, size.Quality, true), whole) << size.Width << " x " << size.Height;
        }
        TBitmap32 back;
        TDecodeWarnings warnings;
        // The single-encoder file is decoded without the split flag to check that it has the full
        // height and no damage.
        codecs::DecodeJpeg({reinterpret_cast<const std::uint8_t *>(whole.constData()), std::size_t(whole.size())},
                           QStringLiteral("test.jpg"), back, warnings);
        EXPECT_EQ(back.Height(), size.Height);
        EXPECT_FALSE(warnings.Damaged()) << warnings.Damage.join(';').toStdString();
    }
}

} // namespace
