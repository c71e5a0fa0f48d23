// vellumi-cli replay, run as the built program.

#include "documents/ImageCodecs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/CliTestSupport.h"

namespace {

// Runs the built command-line program, whose path is compiled in as VELLUMI_CLI, with the "replay"
// command followed by the arguments, and returns its exit code and error output.
TCliRun RunReplay(const QStringList &args) { return RunCli(QStringLiteral(VELLUMI_CLI), QStringLiteral("replay"), args); }

class ReplayCliTest : public testing::Test {
protected:
    // Each test gets a fresh fixture and so a fresh directory holding a 5×4 photo whose pixel
    // (x,y) is (50x, 60y, 99). Every pixel differs, so a flipped or shifted result shows; for
    // example, (4,3) is (200,180,99).
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TBitmap32 photo(5, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                *photo.PixelPtr(x, y) = Color32(x * 50, y * 60, 99);
        SavePhotoFile(Path("in.png"), photo);
    }
    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Every input and output of a test lives here, so tests cannot see each other's files.
    QTemporaryDir dir;
};

TEST_F(ReplayCliTest, WithoutRecordsConvertsThePhoto)
{
    // With no records the photo is only read and written again, so the BMP must match the PNG
    // pixel for pixel.
    const TCliRun run = RunReplay({Path("in.png"), Path("out.bmp")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    TBitmap32 in, out;
    LoadPhotoFile(Path("in.png"), in);
    LoadPhotoFile(Path("out.bmp"), out);
    ASSERT_EQ(out.Width(), 5);
    ASSERT_EQ(out.Height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(out.Pixel(x, y), in.Pixel(x, y));
}

TEST_F(ReplayCliTest, BadInputFailsAndWritesNothing)
{
    // The log holds a valid record ended by a carriage return, an empty line, then a record whose
    // value is x. The expected "record 2:" shows that empty lines are not counted as records.
    QFile log(Path("edits.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("\xED\x9A\x8C\xEC\xA0\x84 (0)\r\n\n\xED\x9A\x8C\xEC\xA0\x84 (x)\n");
    log.close();
    // This log starts with a UTF-8 byte-order mark. The message names ARotate_Index, so the mark
    // was skipped and the kind read, while 1.5 is refused as a non-integer.
    QFile marked(Path("marked.log"));
    ASSERT_TRUE(marked.open(QIODevice::WriteOnly));
    marked.write("\xEF\xBB\xBF\xED\x9A\x8C\xEC\xA0\x84 (1.5)\n");
    marked.close();

    struct TCase {
        QStringList Args;
        QStringList Messages;
    };
    // Each case must fail with a non-zero exit, print every listed message to the error output,
    // and leave no out.png.
    const TCase cases[] = {
        {{"--record", "크기변경 (2,2)", "--record", "크기변경 (2,x)"}, {"record 2:"}},
        {{"--record", "Resize (2,2)"}, {"unknown record kind"}},
        {{"--log", Path("edits.log")}, {"record 2:"}},
        {{"--log", Path("marked.log")}, {"ARotate_Index is not an integer"}},
        {{"--log", Path("missing.log")}, {"cannot read the log"}},
        {{"--viewport", "0x5"}, {"--viewport"}},
        {{"--frobnicate"}, {"unknown option"}},
        // A second record that does not read stops the replay before the first runs.
        {{"--record", "회전 (1)", "--record",
          "말풍선 (-4)|(A#1310*B#1310*)|(0,0)-(3,2)|(0)|(255)|(0)|(Nanum Gothic)|(20)|(1)|(0)|(0)|(1)|(0)|(0,0,300)"},
         {"record 2:", "outside 0..255"}},
    };
    for (const TCase &c : cases) {
        const TCliRun run = RunReplay(QStringList{Path("in.png"), Path("out.png")} + c.Args);
        const std::string label = c.Messages.join(u' ').toStdString();
        EXPECT_NE(run.exitCode, 0) << label;
        for (const QString &message : c.Messages)
            EXPECT_TRUE(run.errors.contains(message)) << label << ": " << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(Path("out.png"))) << label;
    }

    // A missing input photo fails in the same way without writing anything.
    const TCliRun missing = RunReplay({Path("nothing.png"), Path("out.png")});
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_FALSE(QFile::exists(Path("out.png")));
}

// The picture is written at image resolution whatever the viewport: it only
// sizes the view the appliers run in, and none of the registered ones reads
// the view's scale.
TEST_F(ReplayCliTest, ViewportLeavesThePictureUnchanged)
{
    // These two records turn the 5×4 photo into a 4×5 result, as the size checks below require.
    const QStringList records = {"--record", "회전 (0)", "--record", "필터 (0)|(28)|(Brightness)|(40)|(0)|(0)"};
    const TCliRun plain = RunReplay(QStringList{Path("in.png"), Path("plain.png")} + records);
    ASSERT_EQ(plain.exitCode, 0) << plain.errors.toStdString();
    TBitmap32 expected;
    LoadPhotoFile(Path("plain.png"), expected);
    ASSERT_EQ(expected.Width(), 4);
    ASSERT_EQ(expected.Height(), 5);

    // One viewport is smaller than the photo and one larger. The old output is removed first so
    // that a file left by the previous loop cannot pass.
    for (const char *viewport : {"2x3", "1920x1080"}) {
        const QString out = Path("viewport.png");
        QFile::remove(out);
        const TCliRun run = RunReplay(QStringList{Path("in.png"), out, "--viewport", viewport} + records);
        ASSERT_EQ(run.exitCode, 0) << viewport << ": " << run.errors.toStdString();
        TBitmap32 picture;
        LoadPhotoFile(out, picture);
        ASSERT_EQ(picture.Width(), expected.Width()) << viewport;
        ASSERT_EQ(picture.Height(), expected.Height()) << viewport;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                EXPECT_EQ(picture.Pixel(x, y), expected.Pixel(x, y)) << viewport << " at " << x << "," << y;
    }
}

} // namespace

// A refused record is quoted short and whole: a NUL inside it is shown, not
// the end of the message, and a 10 MB record is not echoed.
TEST_F(ReplayCliTest, RefusedRecordsAreQuotedShortAndWhole)
{
    // In the first case a NUL inside record 2 must show as "\0". In the second, 10 << 20 is
    // 10485760 digits, and the reported count adds the characters around them.
    const struct {
        QByteArray Log;
        QStringList Says;
    } cases[] = {
        {QByteArray("\xED\x9A\x8C\xEC\xA0\x84 (1)\n\xED\x9A\x8C\xEC\xA0\x84 (1") + '\0' + " 2)\n", {"record 2:", "(1\\0 2)"}},
        {"\xED\x9A\x8C\xEC\xA0\x84 (" + QByteArray(10 << 20, '7') + ")\n", {"record 1:", "(10485765 characters)"}},
    };
    for (const auto &c : cases) {
        QFile log(Path("edits.log"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(c.Log);
        log.close();
        const TCliRun run = RunReplay({Path("in.png"), Path("out.png"), "--log", Path("edits.log")});
        // A refused record gives exit code 1 exactly, and the message stays under 1000 characters
        // even for the 10 MB record.
        EXPECT_EQ(run.exitCode, 1);
        for (const QString &part : c.Says)
            EXPECT_TRUE(run.errors.contains(part)) << part.toStdString() << " in " << run.errors.left(2000).toStdString();
        EXPECT_LT(run.errors.size(), 1000);
        EXPECT_FALSE(QFile::exists(Path("out.png")));
    }
}

// A photo whose data is damaged but readable is replayed with a warning
// naming the file; --strict makes that a failure that writes nothing.
TEST_F(ReplayCliTest, DamagedPhotosWarnAndStrictRefuses)
{
    // A solid 64×64 JPEG is cut inside its scan data: everything up to the start-of-scan marker FF
    // DA is kept, plus half of the bytes after it, and the end-of-image marker FF D9 is appended.
    // For example, with 1000 bytes and the scan at 600, 800 bytes are kept.
    TBitmap32 photo(64, 64);
    photo.Clear(Color32(200, 100, 50));
    SavePhotoFile(Path("whole.jpg"), photo);
    QFile whole(Path("whole.jpg"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const qsizetype scan = bytes.indexOf("\xFF\xDA");
    QFile damaged(Path("damaged.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes.left(scan + (bytes.size() - scan) / 2) + "\xFF\xD9");
    damaged.close();
    const QString warning = QStringLiteral("warning: \"%1\": the picture's data is damaged").arg(Path("damaged.jpg"));

    // An undamaged photo must produce no error output at all.
    const TCliRun plain = RunReplay({Path("whole.jpg"), Path("out.png")});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.errors, QString());
    const TCliRun lenient = RunReplay({Path("damaged.jpg"), Path("out.png"), "--record", "회전 (1)"});
    EXPECT_EQ(lenient.exitCode, 0) << lenient.errors.toStdString();
    EXPECT_TRUE(lenient.errors.contains(warning)) << lenient.errors.toStdString();
    // The warning appears once, even though a record is also applied.
    EXPECT_EQ(lenient.errors.count(QStringLiteral("data is damaged")), 1) << lenient.errors.toStdString();
    EXPECT_TRUE(QFile::remove(Path("out.png")));

    // --strict turns the same damage into exit code 1 with no output written. Only the quoted path
    // and the complaint are checked, not the "warning:" prefix.
    const TCliRun strict = RunReplay({Path("damaged.jpg"), Path("out.png"), "--strict"});
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_TRUE(strict.errors.contains(QStringLiteral("\"%1\": the picture's data is damaged").arg(Path("damaged.jpg"))))
        << strict.errors.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.png")));
}
