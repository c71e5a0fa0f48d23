// Phone photos stand upright: the Exif orientation of a JPEG is read and
// applied by the one decoding routine, and vellumi-cli agrees.

#include "documents/ExifOrientation.h"
#include "documents/ImageCodecs.h"
#include "geometry/Transform.h"
#include "support/CliTestSupport.h"
#include "support/ExifFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

namespace {

// Six 8 x 8 blocks, three across and two down, each its own colour: JPEG
// keeps flat blocks nearly exact.
constexpr int BlockSide = 8, Across = 3, Down = 2;
// The stored picture is 24 by 16; orientations 5 to 8 swap these, so the decode is 16 wide and 24
// tall.
constexpr int StoredW = BlockSide * Across, StoredH = BlockSide * Down;

TColor32 BlockColour(int bx, int by)
{
    static const TColor32 colours[Down][Across] = {
        {Color32(220, 30, 30), Color32(30, 200, 30), Color32(30, 30, 220)},
        {Color32(230, 230, 40), Color32(40, 220, 220), Color32(220, 40, 220)}};
    return colours[by][bx];
}

// Fills the unrotated picture: pixel (x, y) takes block (x / 8, y / 8), so pixel (10, 3) lies in
// block (1, 0) and is green.
TBitmap32 StoredPicture()
{
    TBitmap32 picture(StoredW, StoredH);
    for (int y = 0; y < StoredH; ++y)
        for (int x = 0; x < StoredW; ++x)
            *picture.PixelPtr(x, y) = BlockColour(x / BlockSide, y / BlockSide);
    return picture;
}

const std::uint8_t *Bytes(const QByteArray &bytes) { return reinterpret_cast<const std::uint8_t *>(bytes.constData()); }

// Where the stored pixel (x, y) shows when the photo stands upright, by the
// Exif definitions of the eight values.
QPoint Shown(int orientation, int x, int y)
{
    // Sizes are the stored ones, so for values 5 to 8 the point lands in a picture h wide. For
    // orientation 6, stored (2, 3) shows at (15 - 3, 2) = (12, 2).
    const int w = StoredW, h = StoredH;
    switch (orientation) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {h - 1 - y, x};
    case 7: return {h - 1 - y, w - 1 - x};
    case 8: return {y, w - 1 - x};
    // Value 1 and anything outside 2 to 8 leave the point where it was.
    default: return {x, y};
    }
}

// Up to 8 per channel is allowed for JPEG loss; alpha is not compared.
bool Near(TColor32 a, TColor32 b)
{
    return std::abs(RedComponent(a) - RedComponent(b)) <= 8 && std::abs(GreenComponent(a) - GreenComponent(b)) <= 8 &&
           std::abs(BlueComponent(a) - BlueComponent(b)) <= 8;
}

class ExifOrientationTest : public ::testing::Test {
protected:
    // Encodes the stored picture into plain.jpg and keeps its bytes in FPlain; each oriented file
    // is these bytes plus an Exif segment, so the pixel data is identical across values.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        SavePhotoFile(Path("plain.jpg"), StoredPicture());
        QFile file(Path("plain.jpg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        FPlain = file.readAll();
    }
    QString Path(const QString &name) const { return FDir.filePath(name); }
    // Uses EXPECT, not ASSERT, because gtest's ASSERT macros need a function returning void. Both
    // byte orders of one value write the same file name.
    QString WriteOriented(int orientation, bool littleEndian = true)
    {
        const QString path = Path(QStringLiteral("phone-%1.jpg").arg(orientation));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WithSegment(FPlain, ExifSegment(littleEndian, orientation)));
        return path;
    }

    QTemporaryDir FDir;
    QByteArray FPlain;
};

TEST_F(ExifOrientationTest, EveryValueDecodesUpright)
{
    // Each value is read from both a little-endian and a big-endian Exif block.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (bool littleEndian : {true, false}) {
            TBitmap32 decoded;
            LoadPhotoFile(WriteOriented(orientation, littleEndian), decoded);
            const bool turned = orientation >= 5;
            ASSERT_EQ(decoded.Width(), turned ? StoredH : StoredW) << orientation;
            ASSERT_EQ(decoded.Height(), turned ? StoredW : StoredH) << orientation;
            for (int by = 0; by < Down; ++by)
                for (int bx = 0; bx < Across; ++bx) {
                    // A pixel two inside each corner-facing edge of the block.
                    const int x = bx * BlockSide + 2, y = by * BlockSide + 3;
                    // One sample per block, checked at its upright place; for orientation 3, block
                    // (0, 0)'s sample (2, 3) must show at (21, 12).
                    const QPoint at = Shown(orientation, x, y);
                    EXPECT_TRUE(Near(decoded.Pixel(at.x(), at.y()), BlockColour(bx, by)))
                        << "orientation " << orientation << ", block " << bx << "," << by;
                }
        }
    }
}

TEST_F(ExifOrientationTest, BlocksThatDoNotReadMeanUpright)
{
    struct TCase {
        const char *what;
        QByteArray bytes;
        int expected;
    };
    const QByteArray six = WithSegment(FPlain, ExifSegment(true, 6));
    // Keeps the first 30 bytes of the segment and sets bytes 2 and 3, the big-endian segment
    // length, to 28, so the segment is whole and only the directory inside is short.
    QByteArray cutDirectory = ExifSegment(true, 6).left(30);
    cutDirectory[2] = 0;
    cutDirectory[3] = char(cutDirectory.size() - 2);
    // six.left(40) ends the file inside the Exif segment. The last case expects 8: the reader
    // skips an APP2 segment of length 4 and finds the big-endian block behind it.
    const TCase cases[] = {
        {"a value past 8", WithSegment(FPlain, ExifSegment(true, 9)), 1},
        {"value 0", WithSegment(FPlain, ExifSegment(false, 0)), 1},
        {"a long instead of a short", WithSegment(FPlain, ExifSegment(true, 6, 4)), 1},
        {"two values", WithSegment(FPlain, ExifSegment(true, 6, 3, 2)), 1},
        {"a directory cut short", WithSegment(FPlain, cutDirectory), 1},
        {"a segment longer than the file", six.left(40), 1},
        {"no Exif at all", FPlain, 1},
        {"not a JPEG", QByteArray("\x89PNG\r\n\x1A\n"), 1},
        {"an Exif block after the first scan is not read",
         FPlain.left(FPlain.size() - 2) + ExifSegment(true, 6) + QByteArray("\xFF\xD9"), 1},
        {"a later Exif block behind another segment", WithSegment(FPlain, QByteArray("\xFF\xE2\x00\x04xy", 6) + ExifSegment(false, 8)), 8},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(JpegExifOrientation(Bytes(c.bytes), std::size_t(c.bytes.size())), c.expected) << c.what;
}

TEST_F(ExifOrientationTest, SavedPhotosCarryNoOrientation)
{
    TBitmap32 upright;
    LoadPhotoFile(WriteOriented(6), upright);
    SavePhotoFile(Path("saved.jpg"), upright);
    QFile saved(Path("saved.jpg"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Orientation 6 was applied while loading, so the saved file reports 1 and reloads at the same
    // size, without a second turn.
    EXPECT_EQ(JpegExifOrientation(Bytes(bytes), std::size_t(bytes.size())), 1);
    TBitmap32 again;
    LoadPhotoFile(Path("saved.jpg"), again);
    EXPECT_EQ(again.Width(), upright.Width());
    EXPECT_EQ(again.Height(), upright.Height());
}

TEST_F(ExifOrientationTest, TheCliReplaysOnTheUprightPhoto)
{
    for (int orientation : {3, 5, 6}) {
        const QString photo = WriteOriented(orientation);
        const QString out = Path(QStringLiteral("out-%1.bmp").arg(orientation));
        // Runs the built command-line tool to replay the given record on the photo and write a
        // BMP.
        const TCliRun run = RunCli(QStringLiteral(VELLUMI_CLI), QStringLiteral("replay"),
                                   {photo, out, QStringLiteral("--record"), QStringLiteral("회전 (0)")});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        TBitmap32 expected, written;
        LoadPhotoFile(photo, expected);
        // The expected picture is the upright decode turned right, so the tool must start from the
        // oriented picture, not the stored pixels.
        TransformBitmap(expected, tkTurnRight);
        LoadPhotoFile(out, written);
        ASSERT_EQ(written.Width(), expected.Width()) << orientation;
        ASSERT_EQ(written.Height(), expected.Height()) << orientation;
        // Alpha is forced to 255 on both sides before comparing.
        for (int y = 0; y < expected.Height(); ++y)
            for (int x = 0; x < expected.Width(); ++x)
                ASSERT_EQ(written.Pixel(x, y) | 0xFF000000u, expected.Pixel(x, y) | 0xFF000000u) << x << "," << y;
    }
}

} // namespace
