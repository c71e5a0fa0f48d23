// vellumi-cli join, and vellumi-cli replay with crop and red-eye records,
// run as the built program.

#include "documents/ImageCodecs.h"
#include "geometry/GeometryAppliers.h"
#include "geometry/RedEye.h"
#include "geometry/Resize.h"

#include "support/CliTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary directory, and SetUp stops the test if it could not be made;
// every photo and every output below is written there.
class JoinCli : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes a w x h photo of one colour to the temporary directory and returns its path. Only row
    // 0 differs: its red channel is x & 255, so a resize that mixes pixels shows in the output.
    QString Photo(const QString &name, int w, int h, TColor32 colour)
    {
        TBitmap32 photo(w, h);
        photo.Clear(colour);
        for (int x = 0; x < w; ++x)
            *photo.PixelPtr(x, 0) = Color32(x & 255, 40, 60);
        const QString path = dir.filePath(name);
        SavePhotoFile(path, photo);
        return path;
    }
    // The photos are 800 x 600, 400 x 300 and 1000 x 500, in that order, so the expected sizes in
    // the tests can be worked out by hand.
    QStringList ThreePhotos()
    {
        return {Photo("a.png", 800, 600, Color32(200, 0, 0)), Photo("b.png", 400, 300, Color32(0, 200, 0)),
                Photo("c.png", 1000, 500, Color32(0, 0, 200))};
    }
    // Runs the built program's join command. The output path comes first in args, then the
    // options, then the photos.
    TCliRun Join(const QStringList &args) { return RunCli(QStringLiteral(VELLUMI_CLI), "join", args); }
    // Reads back out.png. If the run wrote nothing, the bitmap stays as default-constructed, so
    // the size checks fail.
    TBitmap32 Output()
    {
        TBitmap32 picture;
        LoadPhotoFile(dir.filePath("out.png"), picture);
        return picture;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(JoinCli, TheSizeModes)
{
    const QStringList photos = ThreePhotos();
    const QString out = dir.filePath("out.png");
    // Worked sizes: beside with own sizes is 800 + 400 + 1000 = 2200 wide and 600 high. Mode 4
    // gives three 400 x 300 tiles, so 1200 x 300. Mode 3 gives 1000 x 600 tiles, so 3000 x 600.
    // Mode 0 with reference 200 gives 400 x 200 tiles. Below with mode 2 stacks three 800 x 600
    // tiles into 800 x 1800.
    const struct {
        QStringList options;
        int w, h;
    } table[] = {
        {{"--beside"}, 2200, 600},
        {{"--beside", "--mode", "4"}, 1200, 300},
        {{"--beside", "--mode", "3"}, 3000, 600},
        {{"--beside", "--mode", "0", "--reference", "200"}, 1200, 200},
        {{"--below", "--mode", "2"}, 800, 1800},
    };
    for (const auto &row : table) {
        // Removing the last output means a run that writes nothing cannot pass on the file left by
        // the previous row.
        QFile::remove(out);
        const TCliRun run = Join(QStringList{out} + row.options + photos);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const TBitmap32 joined = Output();
        EXPECT_EQ(joined.Width(), row.w) << row.options.join(' ').toStdString();
        EXPECT_EQ(joined.Height(), row.h) << row.options.join(' ').toStdString();
    }

    // Own sizes: black below the shorter photos; mode 0's tiles are the photos resized.
    ASSERT_EQ(Join(QStringList{out, "--beside"} + photos).exitCode, 0);
    TBitmap32 joined = Output();
    // The second photo spans x 800 to 1199 and is 300 high, and the third spans 1200 to 2199 and
    // is 500 high. So (1000, 450) and (1500, 550) lie below them, and (1000, 150) lies inside the
    // green one.
    EXPECT_EQ(joined.Pixel(1000, 450), Color32(0, 0, 0));
    EXPECT_EQ(joined.Pixel(1500, 550), Color32(0, 0, 0));
    EXPECT_EQ(joined.Pixel(1000, 150), Color32(0, 200, 0));
    ASSERT_EQ(Join(QStringList{out, "--beside", "--mode", "0", "--reference", "200"} + photos).exitCode, 0);
    joined = Output();
    // The second tile starts at x = 400. It must match, pixel for pixel, the second photo resized
    // to 400 x 200 by ResizeBitmap with rmPixels. The steps of 13 and 17 sample a grid of points
    // across it.
    TBitmap32 second, tile;
    LoadPhotoFile(photos[1], second);
    ResizeBitmap(second, tile, 400, 200, rmPixels);
    for (int y = 0; y < 200; y += 13)
        for (int x = 0; x < 400; x += 17)
            ASSERT_EQ(joined.Pixel(400 + x, y), tile.Pixel(x, y)) << x << "," << y;
}

// Four 3000 x 40 photos at the first photo's size would be 12000 wide. Without --fit-limit the run
// exits 1, names the length 2499 and writes no file; 4 x 2499 = 9996 stays below 9999.
TEST_F(JoinCli, TheLengthLimitIsRefusedUnlessAccepted)
{
    QStringList photos;
    for (int i = 0; i < 4; ++i)
        photos << Photo(QStringLiteral("wide%1.png").arg(i), 3000, 40, Color32(i * 60, 90, 30));
    const QString out = dir.filePath("out.png");
    TCliRun run = Join(QStringList{out, "--beside", "--mode", "2"} + photos);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("2499")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(out));

    // With --fit-limit each tile takes the offered 2499 as its width, and the height of 40 is
    // kept.
    run = Join(QStringList{out, "--beside", "--mode", "2", "--fit-limit"} + photos);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const TBitmap32 joined = Output();
    EXPECT_EQ(joined.Width(), 4 * 2499);
    EXPECT_EQ(joined.Height(), 40);

    // Own sizes beyond the limits: refused with the limits named, whatever --fit-limit says.
    run = Join(QStringList{dir.filePath("own.png"), "--beside", "--fit-limit"} + photos);
    // At own sizes the four photos are 12000 wide. The run is refused and both limits, 9999 and
    // 4500, appear in the message.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("9999") && run.errors.contains("4500")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("own.png")));
}

// Each argument list here exits 2: no direction, both directions, no photos, mode 5, mode 0
// without a reference, a reference without mode 0, a reference of 0, and an unknown option. A
// photo that fails to load exits 1 instead.
TEST_F(JoinCli, BadArgumentsAndBadPhotos)
{
    const QString photo = Photo("p.png", 30, 20, Color32(1, 2, 3));
    const QString out = dir.filePath("out.png");
    for (const QStringList &args :
         {QStringList{out, photo}, QStringList{out, "--beside", "--below", photo}, QStringList{out, "--beside"},
          QStringList{out, "--beside", "--mode", "5", photo}, QStringList{out, "--beside", "--mode", "0", photo},
          QStringList{out, "--beside", "--reference", "20", photo},
          QStringList{out, "--beside", "--mode", "0", "--reference", "0", photo},
          QStringList{out, "--beside", "--sideways", photo}}) {
        const TCliRun run = Join(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    }
    // A file whose bytes are not a picture. The join must fail with exit code 1, name that file
    // and leave no output.
    QFile broken(dir.filePath("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const TCliRun run = Join({out, "--beside", photo, broken.fileName()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("broken.png")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// The records replay in order. The first, with the area (40,30)-(90,70) and 80, is matched by
// CorrectRedEye with tolerance 80. The second is matched by Crop(11, 11, 100, 50), which leaves 89
// x 39 pixels because its right and bottom edges are exclusive.
TEST_F(JoinCli, ReplayRunsCropAndRedEyeRecords)
{
    TBitmap32 photo(160, 120);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            *photo.PixelPtr(x, y) = Color32(150 + (x * 7 + y) % 100, (x * 3) % 120, (y * 5) % 120);
    const QString in = dir.filePath("in.png"), out = dir.filePath("out.png");
    SavePhotoFile(in, photo);
    const TCliRun run = RunCli(QStringLiteral(VELLUMI_CLI), "replay",
                               {"--record", QStringLiteral("적목제거 (40,30)-(90,70)|(0)|(80)"), "--record",
                                QStringLiteral("자르기 (11,11)-(100,50)"), in, out});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    TBitmap32 expected;
    expected.Assign(photo);
    CorrectRedEye(expected, expected, {40, 30, 90, 70}, 80);
    expected.Crop(11, 11, 100, 50);
    TBitmap32 result;
    LoadPhotoFile(out, result);
    ASSERT_EQ(result.Width(), 89);
    ASSERT_EQ(result.Height(), 39);
    for (int y = 0; y < 39; ++y)
        for (int x = 0; x < 89; ++x)
            ASSERT_EQ(result.Pixel(x, y), expected.Pixel(x, y) | 0xFF000000u) << x << "," << y;
}
