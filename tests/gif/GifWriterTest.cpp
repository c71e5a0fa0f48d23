// The GIF files written for an animation, read back with giflib and Qt.

#include "GifFileReader.h"
#include "documents/ImageCodecs.h"
#include "gif/GifWriter.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <sys/stat.h>

namespace {

// Pictures of a few colours each, so that the file keeps them exactly.
TBitmap32 Blocks(int w, int h, int seed)
{
    // Each 8-pixel block takes one of four red levels, shifted by seed, one of four green levels,
    // and blue at seed * 40. For seed 1 at x = 0, red is ((0 + 1) % 4) * 80 = 80.
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *b.PixelPtr(x, y) = Color32(((x / 8 + seed) % 4) * 80, ((y / 8) % 4) * 80, seed * 40);
    return b;
}

// A photograph's worth of colours: gradients with grain.
TBitmap32 Grainy(int w, int h, unsigned seed)
{
    // The grain ranges from -8 to 8 (random() % 17 - 8). It moves red up and green down by the
    // same amount, giving more colours than a palette holds.
    std::mt19937 random(seed);
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int grain = int(random() % 17) - 8;
            *b.PixelPtr(x, y) = Color32(std::clamp(x * 255 / w + grain, 0, 255), std::clamp(y * 255 / h - grain, 0, 255),
                                        std::clamp(int(seed * 30 % 256) + grain, 0, 255));
        }
    return b;
}

// Picture i gets index i, its number as its name, a black background, times[i] and the shared
// transition. times must have at least as many entries as pictures.
TGifAnimation Animation(std::vector<TBitmap32> pictures, std::vector<int> times, TGifType kind = gtNone)
{
    TGifList list;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        list.AddItem(int(i), QString::number(i), Color32(0, 0, 0), times[i], 0, kind);
    TGifAnimation gif;
    CreateGif(list, std::move(pictures), gif);
    return gif;
}

class GifWriter : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(GifWriter, FramesDelaysAndLoopingReadBackWithGiflib)
{
    std::vector<TBitmap32> pictures;
    pictures.push_back(Blocks(64, 48, 0));
    pictures.push_back(Blocks(64, 48, 1));
    // The third picture copies the second and then differs only in the white rectangle from (40,
    // 30) to (48, 36).
    pictures.push_back(Blocks(64, 48, 1));
    pictures[2].FillRect(40, 30, 48, 36, Color32(255, 255, 255));
    const TGifAnimation gif = Animation(std::move(pictures), {1, 70000, 50}, gtNone);
    WriteGifFile(Path("a.gif"), gif);

    const TReadGif read = ReadGifFile(Path("a.gif"));
    EXPECT_EQ(read.Width, 64);
    EXPECT_EQ(read.Height, 48);
    EXPECT_EQ(read.LoopCount, 0);
    // 1 is written as 2, and 70000 is capped at 65535, the largest value the 16-bit delay field
    // holds.
    EXPECT_EQ(read.Delays, std::vector<int>({2, 65535, 50}));
    EXPECT_EQ(read.Disposal, std::vector<int>(3, DISPOSE_DO_NOT));
    ASSERT_EQ(read.Frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        TBitmap32 expected;
        gif.RenderFrame(i, expected);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(read.Frames[std::size_t(i)].Pixel(x, y), expected.Pixel(x, y)) << i << ": " << x << "," << y;
    }
    // The first frame is whole; the last one only what changed.
    EXPECT_EQ(read.Areas[0], QRect(0, 0, 64, 48));
    EXPECT_EQ(read.Transparent[0], NO_TRANSPARENT_COLOR);
    // Only the 8x6 rectangle that changed from the previous frame is stored.
    EXPECT_EQ(read.Areas[2], QRect(40, 30, 8, 6));
}

TEST_F(GifWriter, QtReadsTheFramesDelaysAndEndlessLooping)
{
    std::vector<TBitmap32> pictures;
    pictures.push_back(Blocks(32, 24, 0));
    pictures.push_back(Blocks(32, 24, 2));
    WriteGifFile(Path("qt.gif"), Animation(std::move(pictures), {50, 50}, gtLeft));
    QImageReader reader(Path("qt.gif"));
    // Two pictures on gtLeft make 20 images, the same count the window test sees.
    EXPECT_EQ(reader.imageCount(), 20);
    EXPECT_EQ(reader.loopCount(), -1); // Qt's word for endless
    QImage frame;
    ASSERT_TRUE(reader.read(&frame));
    // Qt reports milliseconds, so a time of 50 reads as 500.
    EXPECT_EQ(reader.nextImageDelay(), 500); // the picture's own time
    ASSERT_TRUE(reader.read(&frame));
    EXPECT_EQ(reader.nextImageDelay(), 100); // a step of its transition
}

TEST_F(GifWriter, TheFileIsTheSameOnAnyNumberOfThreads)
{
    std::vector<TBitmap32> pictures;
    for (unsigned i = 0; i < 4; ++i)
        pictures.push_back(Grainy(120, 90, i + 1));
    const TGifAnimation gif = Animation(std::move(pictures), {50, 50, 50, 50}, gtDown);
    QByteArray first;
    // Every thread count writes over the same file, and each result is compared with the bytes
    // from the first (single-thread) pass.
    for (int threads : {1, 2, 3, 8}) {
        TGifWriteOptions options;
        options.Threads = threads;
        WriteGifFile(Path("t.gif"), gif, options);
        QFile file(Path("t.gif"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (first.isEmpty())
            first = bytes;
        EXPECT_EQ(bytes, first) << threads << " threads";
    }
    // Four pictures with gtDown give 40 frames.
    EXPECT_EQ(ReadGifFile(Path("t.gif")).Frames.size(), 40u);
}

TEST_F(GifWriter, AFailedWriteLeavesTheEarlierFileAndTellsWhy)
{
    std::vector<TBitmap32> one;
    one.push_back(Blocks(16, 16, 0));
    const TGifAnimation small = Animation(std::move(one), {50});
    WriteGifFile(Path("keep.gif"), small);
    QFile before(Path("keep.gif"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();

    std::vector<TBitmap32> pictures;
    for (unsigned i = 0; i < 3; ++i)
        pictures.push_back(Grainy(200, 150, i));
    TGifWriteOptions full;
    // Passes each write's length through until the total would pass 20000 bytes, then reports
    // ENOSPC. The three grainy 200x150 pictures exceed that.
    full.Fault = [](qint64 written, qint64 length) { return written + length > 20000 ? -qint64(ENOSPC) : length; };
    try {
        WriteGifFile(Path("keep.gif"), Animation(std::move(pictures), {50, 50, 50}), full);
        FAIL() << "the write should fail";
    } catch (const EImageWrite &error) {
        EXPECT_NE(std::string(error.what()).find("disk full"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("keep.gif"), std::string::npos) << error.what();
    }
    QFile after(Path("keep.gif"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
    // No temporary file is left beside keep.gif after the failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.gif"});
    // An animation with no frames is refused with invalid_argument.
    EXPECT_THROW(WriteGifFile(Path("empty.gif"), TGifAnimation()), std::invalid_argument);
}

TEST_F(GifWriter, ANewFileIsReadableByOthers)
{
    // The mask is fixed at 022 for the write and then restored, so the expected mode is 0666 &
    // ~022 = 0644.
    const mode_t mask = umask(022);
    std::vector<TBitmap32> one;
    one.push_back(Blocks(8, 8, 0));
    WriteGifFile(Path("mode.gif"), Animation(std::move(one), {50}));
    umask(mask);
    struct stat info{};
    ASSERT_EQ(stat(Path("mode.gif").toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

} // namespace
