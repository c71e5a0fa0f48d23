// The decoders' limits: sizes, scans, frames, endless input, and the damage
// they read past and report.

#include "documents/ImageCodecs.h"

#include "documents/CodecFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

using fixtures::ReadFile;
using fixtures::WriteFile;

namespace {

class DecodeLimits : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }

    // Decodes bytes saved under name; the decoder's message when it refuses.
    std::string Refusal(const QString &name, const QByteArray &bytes)
    {
        WriteFile(Path(name), bytes);
        TBitmap32 target;
        try {
            LoadPhotoFile(Path(name), target);
        } catch (const EImageDecode &e) {
            return e.what();
        }
        return {};
    }

    QTemporaryDir dir;
};

// The offset of a GIF's first image descriptor (after the screen and its
// colour table).
qsizetype ImageDescriptor(const QByteArray &gif) { return gif.indexOf(',', 13); }

void Put16(QByteArray &bytes, qsizetype at, int value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

} // namespace

TEST_F(DecodeLimits, SizesBeyondTheRasterLimitsAreRefused)
{
    fixtures::TPngFixture wide;
    wide.width = 65501;
    wide.height = 1;
    wide.bitDepth = 1;
    wide.rows = {std::vector<std::uint8_t>((65501 + 7) / 8, 0x5A)};
    fixtures::TBmpFixture wideBmp;
    wideBmp.width = 65501;
    wideBmp.height = 1;
    wideBmp.rows = {std::vector<std::uint8_t>(3 * 65501, 7)};
    std::vector<std::uint8_t> pixels(64, 1);
    const QByteArray gif = fixtures::MakeGif({8, 8, 0, 0, 8, 8, false, {0xFF000000u, 0xFFFFFFFFu}, -1, pixels});
    QByteArray wideScreen = gif;
    Put16(wideScreen, 6, 65501);
    // A frame far beyond a small screen is decoded row by row all the same.
    QByteArray hugeFrame = gif;
    Put16(hugeFrame, ImageDescriptor(gif) + 5, 65535);
    Put16(hugeFrame, ImageDescriptor(gif) + 7, 65535);

    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"wide.png", fixtures::MakePng(wide)},
        {"wide.bmp", fixtures::MakeBmp(wideBmp)},
        {"wide.gif", wideScreen},
        {"huge-frame.gif", hugeFrame},
    };
    for (const auto &c : cases)
        EXPECT_NE(Refusal(c.name, c.bytes).find("beyond the limit of 268435456 pixels"), std::string::npos) << c.name;
}

// Whatever the program can make it can write, and read back.
TEST_F(DecodeLimits, PicturesAtTheSideLimitRoundTrip)
{
    const TBitmap32 widest = fixtures::Gradient(int(MaxRasterSide), 2);
    for (const QString name : {"w.bmp", "w.png", "w.jpg"}) {
        SavePhotoFile(Path(name), widest);
        TBitmap32 back;
        LoadPhotoFile(Path(name), back);
        EXPECT_EQ(back.Width(), MaxRasterSide) << name.toStdString();
        EXPECT_EQ(back.Height(), 2) << name.toStdString();
    }
}

TEST_F(DecodeLimits, ProgressiveJpegsHaveAScanLimit)
{
    for (const int scans : {10, MaxJpegScans}) {
        WriteFile(Path("p.jpg"), fixtures::MakeProgressiveJpeg(16, 16, scans));
        TBitmap32 picture;
        EXPECT_FALSE(LoadPhotoFileWithWarnings(Path("p.jpg"), picture).Damaged()) << scans;
        EXPECT_EQ(picture.Width(), 16) << scans;
    }
    EXPECT_NE(Refusal("many.jpg", fixtures::MakeProgressiveJpeg(16, 16, MaxJpegScans + 1)).find("more than 100 scans"),
              std::string::npos);
}

// A scan cut short in a file that still ends with its end marker decodes
// (the rest grey) and says so; stray bytes between markers, common in
// camera files, are no damage. A file cut short without its end is refused.
TEST_F(DecodeLimits, JpegDamageIsReportedHarmlessOdditiesAreNot)
{
    SavePhotoFile(Path("whole.jpg"), fixtures::Gradient(64, 64));
    const QByteArray whole = ReadFile(Path("whole.jpg"));
    const qsizetype scan = whole.indexOf("\xFF\xDA");
    ASSERT_GT(scan, 0);
    const QByteArray cutInScan = whole.left(scan + (whole.size() - scan) / 2) + "\xFF\xD9";
    QByteArray stray = whole;
    stray.insert(scan, QByteArray("\x00\x17\x2A", 3));

    const struct {
        const char *name;
        QByteArray bytes;
        const char *damage; // nullptr: none
    } cases[] = {
        {"whole.jpg", whole, nullptr},
        {"stray-bytes.jpg", stray, nullptr},
        {"cut-in-scan.jpg", cutInScan, "premature end of data segment"},
    };
    for (const auto &c : cases) {
        WriteFile(Path(c.name), c.bytes);
        TBitmap32 picture;
        const TDecodeWarnings warnings = LoadPhotoFileWithWarnings(Path(c.name), picture);
        EXPECT_EQ(picture.Width(), 64) << c.name;
        if (!c.damage) {
            EXPECT_FALSE(warnings.Damaged()) << c.name << ": " << warnings.Damage.join(' ').toStdString();
            continue;
        }
        ASSERT_EQ(warnings.Damage.size(), 1) << c.name;
        EXPECT_TRUE(warnings.Damage.front().contains(QLatin1String(c.damage))) << warnings.Damage.front().toStdString();
    }
    EXPECT_NE(Refusal("cut.jpg", cutInScan.left(cutInScan.size() - 2)).find("Premature end of JPEG file"),
              std::string::npos);
}

TEST_F(DecodeLimits, InputWithoutEndIsRefused)
{
    TBitmap32 target;
    try {
        LoadPhotoFile(QStringLiteral("/dev/zero"), target);
        ADD_FAILURE();
    } catch (const EImageDecode &e) {
        EXPECT_NE(std::string(e.what()).find("not a JPEG, PNG, BMP or GIF"), std::string::npos) << e.what();
    }
}
