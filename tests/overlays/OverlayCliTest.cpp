// vellumi-cli replay of overlay records, run as the built program.

#include "documents/ImageCodecs.h"
#include "history/OpRecord.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/CliTestSupport.h"

namespace {

class OverlayCliTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TBitmap32 photo(120, 90);
        photo.Clear(Color32(30, 60, 90));
        SavePhotoFile(Path("in.png"), photo);
        // A sticker of our own: its left half opaque red, its right half clear.
        QImage sticker(60, 60, QImage::Format_ARGB32);
        sticker.fill(Qt::transparent);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 30; ++x)
                sticker.setPixel(x, y, qRgba(255, 0, 0, 255));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("iMAGE/Stamp")));
        ASSERT_TRUE(sticker.save(Path("iMAGE/Stamp/RED.Png"), "PNG"));
        qputenv("VELLUMI_ARTWORK_DIR", dir.path().toUtf8());
    }
    void TearDown() override { qunsetenv("VELLUMI_ARTWORK_DIR"); }
    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    TBitmap32 Replay(const QStringList &records)
    {
        QStringList args = {Path("in.png"), Path("out.png")};
        for (const QString &record : records)
            args << QStringLiteral("--record") << record;
        const TCliRun run = RunCli(QStringLiteral(VELLUMI_CLI), QStringLiteral("replay"), args);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        TBitmap32 out;
        LoadPhotoFile(Path("out.png"), out);
        return out;
    }
    // The photo with the sticker's opaque half at (left, top), or without it.
    static void ExpectSticker(const TBitmap32 &picture, bool shown, int left = 20, int top = 10)
    {
        ASSERT_EQ(picture.Width(), 120);
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool red = shown && x >= left && x < left + 30 && y >= top && y < top + 60;
                ASSERT_EQ(picture.Pixel(x, y), red ? Color32(255, 0, 0) : Color32(30, 60, 90)) << x << "," << y;
            }
    }

    QTemporaryDir dir;
};

TEST_F(OverlayCliTest, AStickerShowsAndItsDeletionRecordHidesIt)
{
    const QString sticker =
        TOpRecord(rkStamp).Set("ARect", TRecordRect{20, 10, 80, 70}).Set("AFIleName", "RED").ToString();
    ExpectSticker(Replay({sticker}), true);
    const QString deletion = TOpRecord(rkDelLayer).Set("ATag", 0).ToString();
    ExpectSticker(Replay({sticker, deletion}), false);
    // A second deletion record brings it back, as toggling does in the window.
    ExpectSticker(Replay({sticker, deletion, deletion}), true);
}

TEST_F(OverlayCliTest, AStickerWithoutItsPictureIsLeftOut)
{
    const QString missing =
        TOpRecord(rkStamp).Set("ARect", TRecordRect{20, 10, 80, 70}).Set("AFIleName", "GONE").ToString();
    ExpectSticker(Replay({missing}), false);
}

} // namespace
