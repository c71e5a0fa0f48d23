// The "필터" records of the advanced filters and the mosaic: their texts and
// their replay through the engine, as undo, a switch and vellumi-cli run them.

#include "effects/ApplyEffect.h"
#include "effects/CompositeRecords.h"
#include "effects/GradientEffect.h"
#include "effects/MosaicArea.h"
#include "effects/OutFocus.h"
#include "effects/ReflectEffect.h"
#include "history/ApplierRegistry.h"

#include "EffectsTestSupport.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Replays the records onto a copy of photo; throws EReplay.
TBitmap32 Replay(const TBitmap32 &photo, const QStringList &records)
{
    TReplayEngine engine;
    // Without the registered appliers the engine would have nothing to run the record texts with.
    RegisterAllAppliers(engine.Appliers);
    TUndoRedoList log;
    for (const QString &record : records)
        log.AddItem(record);
    TImgView32 view;
    view.Bitmap().Assign(photo);
    // Index size − 1 applies every record up to the last one onto the view that holds the photo.
    engine.UndoRedoApply(int(records.size()) - 1, log, view, rsFull);
    return Copy(view.Bitmap());
}

TBitmap32 Effect(const TBitmap32 &photo, int effect, int value)
{
    TBitmap32 b = Copy(photo);
    ApplyEffect(b, effect, value, 0, 0, 1);
    return b;
}

class CompositeRecords : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Points texture lookups at the temporary folder; TearDown removes the variable again so
        // later tests do not read from it.
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
    }
    void TearDown() override { qunsetenv("VELLUMI_ARTWORK_DIR"); }

    // A texture file under the folder, written in other letter cases than
    // the program asks for.
    TBitmap32 WriteTexture(const QString &relative, int w, int h)
    {
        TBitmap32 texture = RandomBitmap(w, h, 21);
        // Creates the texture's subfolders, which QTemporaryDir does not provide.
        QDir(FDir.path()).mkpath(QFileInfo(relative).path());
        // The file is written as PNG whatever letter case its extension has.
        EXPECT_TRUE(texture.ToImage().save(FDir.filePath(relative), "PNG"));
        return texture;
    }

    QTemporaryDir FDir;
    const TBitmap32 FPhoto = RandomBitmap(24, 18, 20);
};

} // namespace

TEST_F(CompositeRecords, TextsOfEverySubKind)
{
    EXPECT_EQ(TextureRecord(tttOldPicture, 3, 2).ToString().toStdString(), "필터 (1)|(0)|(3)|(2)");
    EXPECT_EQ(TextureRecord(tttPaper, 19, 0).ToString().toStdString(), "필터 (1)|(1)|(19)|(0)");
    // A colour is written red first: 0x0080FF becomes (255,128,0) because red is the low byte.
    EXPECT_EQ(GradientRecord(1, 100, 5, 0x0080FF).ToString().toStdString(), "필터 (2)|(1)|(100)|(5)|(255,128,0)");
    EXPECT_EQ(OutFocusRecord(200, 150, 180, 20).ToString().toStdString(), "필터 (3)|(200)|(150)|(180)|(20)");
    EXPECT_EQ(MosaicRecord({20, 10, 120, 80}).ToString().toStdString(), "필터 (4)|(20,10)-(120,80)");
    EXPECT_EQ(ReflectRecord(150, 220, 0).ToString().toStdString(), "필터 (5)|(150)|(220)|(0,0,0)");
    // Parsing goes the other way: (1,2,3) becomes 0x030201.
    EXPECT_EQ(TOpRecord::Parse("필터 (5)|(150)|(220)|(1,2,3)").Color("AColor"), 0x030201);
}

TEST_F(CompositeRecords, ReplayRunsEachEffect)
{
    auto direct = [&](auto run) {
        TBitmap32 b = Copy(FPhoto);
        run(b);
        return b;
    };
    // The record takes side, fade, margin and colour, while GradientEffect takes colour, side,
    // margin and fade, so 9 is the fade and 4 the margin in both calls.
    EXPECT_TRUE(SamePixels(Replay(FPhoto, {GradientRecord(3, 9, 4, 0x102030).ToString()}),
                           direct([](TBitmap32 &b) { GradientEffect(b, 0x102030, 3, 4, 9); })));
    EXPECT_TRUE(SamePixels(Replay(FPhoto, {OutFocusRecord(12, 9, 14, 40).ToString()}),
                           direct([](TBitmap32 &b) { OutFocusEffect(b, b, 12, 9, 14, 40); })));
    EXPECT_TRUE(SamePixels(Replay(FPhoto, {MosaicRecord({20, 10, 120, 80}).ToString()}),
                           direct([](TBitmap32 &b) { MosaicArea(b, {20, 10, 24, 18}); })));
    EXPECT_TRUE(SamePixels(Replay(FPhoto, {ReflectRecord(7, 230, 0xFFFFFF).ToString()}),
                           direct([](TBitmap32 &b) { ReflectEffect(b, 7, 0xFFFFFF, 230); })));
    // An out-focus whose ellipse runs out replays as nothing.
    EXPECT_TRUE(SamePixels(Replay(FPhoto, {OutFocusRecord(12, 9, 150, 100).ToString()}), FPhoto));
}

TEST_F(CompositeRecords, BackgroundEffectOptionTwoIsSepiaUnderTextureSelPlusOne)
{
    // Selection 2 reads texture file 3, and option 2 is expected to run effect 31 with value 35
    // before the texture is laid with option 0.
    const TBitmap32 texture = WriteTexture(QStringLiteral("image/OLDPICTURE/3.png"), 8, 6);
    TBitmap32 expected = Effect(FPhoto, 31, 35);
    ApplyOldPictureTexture(expected, texture, 0);
    EXPECT_TRUE(SamePixels(Replay(FPhoto, {TextureRecord(tttOldPicture, 2, 2).ToString()}), expected));
    // Paper selection 19 reads file 20; both files use letter cases other than the ones the code
    // asks for.
    const TBitmap32 paper = WriteTexture(QStringLiteral("image/Paper/20.PNG"), 5, 5);
    TBitmap32 papered = Copy(FPhoto);
    ApplyPaperTexture(papered, paper);
    EXPECT_TRUE(SamePixels(Replay(FPhoto, {TextureRecord(tttPaper, 19, 0).ToString()}), papered));
}

TEST_F(CompositeRecords, MissingTextureStopsTheReplayNamingTheFile)
{
    try {
        // Selection 6 asks for paper file 7, which was never written.
        Replay(FPhoto, {TextureRecord(tttPaper, 6, 0).ToString()});
        FAIL() << "the replay went on";
    } catch (const EReplay &e) {
        EXPECT_EQ(e.RecordIndex(), 0);
        // The message must name the path in the case the code asks for, and the record index must
        // point at the failing record.
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("iMAGE/Paper/7.png"))) << e.what();
    }
    // A file named for option 1 that holds no picture must also stop the replay with EReplay.
    QFile broken(FDir.filePath(QStringLiteral("Image/OldPicture/1.Png")));
    QDir(FDir.path()).mkpath(QStringLiteral("Image/OldPicture"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_THROW(Replay(FPhoto, {TextureRecord(tttOldPicture, 0, 1).ToString()}), EReplay);
}
