// Planning a batch: inputs found in folders, output names, and the checks
// that run before any photo is read.

#include "batch/BatchPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates the missing parent folders first, so one call can write a nested name such as
// "in/sub/deeper/e.jpeg". The file gets one byte so it is not empty. A failed open stops only this
// helper, but the test is still marked failed.
void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

// Each case pairs an argument list with a fragment that the error message must contain. An empty
// fragment means the arguments must parse. The last case shows "--" ending the options, so an
// input whose name starts with "--" is read as a file.
TEST(BatchOptionsTest, ArgumentsAndTheirErrors)
{
    const struct {
        QStringList Args;
        const char *Error; // empty when the arguments are good
    } cases[] = {
        {{"--record", "회전 (1)", "--out", "o", "a.jpg"}, ""},
        {{"--out", "o", "a.jpg"}, "needs --log FILE or --record TEXT"},
        {{"--record", "회전 (1)", "a.jpg"}, "needs --out DIR"},
        {{"--record", "회전 (1)", "--out", "o"}, "at least one INPUT"},
        {{"--record", "회전 (x)", "--out", "o", "a.jpg"}, "ARotate_Index is not an integer"},
        {{"--record", "회전 (1)", "--out", "o", "--quality", "0", "a.jpg"}, "--quality takes a whole number from 1 to 100"},
        {{"--record", "회전 (1)", "--out", "o", "--jobs", "x", "a.jpg"}, "--jobs takes"},
        {{"--record", "회전 (1)", "--out", "o", "--format", "gif", "a.jpg"}, "--format takes jpg, png or bmp"},
        {{"--record", "회전 (1)", "--out", "o", "--viewport", "3x", "a.jpg"}, "--viewport takes"},
        {{"--record", "회전 (1)", "--out", "o", "--name", "{nam}.{ext}", "a.jpg"}, "unknown field {nam}"},
        {{"--record", "회전 (1)", "--out", "o", "--name", "sub/{name}.{ext}", "a.jpg"}, "without '/'"},
        {{"--record", "회전 (1)", "--out", "o", "--name", "{name.{ext}", "a.jpg"}, "unclosed brace"},
        {{"--record", "회전 (1)", "--out", "o", "--name", "..", "a.jpg"}, "names no file"},
        {{"--record", "회전 (1)", "--out", "o", "--frob", "a.jpg"}, "unknown option '--frob'"},
        {{"--record", "회전 (1)", "--out"}, "--out needs a value"},
        {{"--record", "회전 (1)", "--out", "o", "--", "--odd name.jpg"}, ""},
    };
    // The label is the arguments joined by spaces, so a failing case can be found in the test
    // output.
    for (const auto &c : cases) {
        TBatchOptions options;
        QString error;
        const bool ok = ParseBatchArgs(c.Args, options, error);
        const std::string label = c.Args.join(u' ').toStdString();
        // Only the first character is checked, so an empty fragment is what selects the success
        // branch.
        if (*c.Error == '\0') {
            EXPECT_TRUE(ok) << label << ": " << error.toStdString();
        } else {
            EXPECT_FALSE(ok) << label;
            // The check uses containment rather than equality, so a message may carry more text
            // around the fragment; for example "--jobs takes" matches whatever range follows it.
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.Error))) << label << ": " << error.toStdString();
        }
    }
    // A format given in capitals as "JPEG" still maps to TPhotoFormat::Jpeg, and "--x.png" after
    // "--" becomes an input rather than an unknown option.
    TBatchOptions options;
    QString error;
    ASSERT_TRUE(ParseBatchArgs({"--record", "회전 (1)", "--out", "o", "--format", "JPEG", "--", "--x.png"}, options, error));
    EXPECT_EQ(options.Format, TPhotoFormat::Jpeg);
    EXPECT_EQ(options.Inputs, QStringList{"--x.png"});
}

// The cases show how each field is filled. {n} is zero-padded to the width of Count: position 3 of
// 9 gives "3", 3 of 12 gives "03", 12 of 100 gives "012". {name} drops the folder and only the
// last suffix, so "/p/Holiday.2024.JPEG" gives "Holiday.2024". {ext} comes from the format and not
// from the input, so "anim.gif" written as Png gives "png". Braces inside the input's own name are
// copied literally.
TEST(BatchPlanTest, OutputNamesByPattern)
{
    const struct {
        const char *Pattern, *Input;
        TPhotoFormat Format;
        int Position, Count;
        const char *Name;
    } cases[] = {
        {"{name}.{ext}", "/p/Holiday.2024.JPEG", TPhotoFormat::Jpeg, 1, 1, "Holiday.2024.jpg"},
        {"{name}.{ext}", "anim.gif", TPhotoFormat::Png, 1, 1, "anim.png"},
        {"{n}-{name}.{ext}", "a.png", TPhotoFormat::Bmp, 3, 9, "3-a.bmp"},
        {"{n}-{name}.{ext}", "a.png", TPhotoFormat::Png, 3, 12, "03-a.png"},
        {"img{n}.{ext}", "a.png", TPhotoFormat::Jpeg, 12, 100, "img012.jpg"},
        {"{name}_{name}", "x.bmp", TPhotoFormat::Bmp, 1, 1, "x_x"},
        {"{n}-{name}.{ext}", "a{n}{ext}.png", TPhotoFormat::Png, 2, 10, "02-a{n}{ext}.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OutputName(c.Pattern, c.Input, c.Format, c.Position, c.Count), QString::fromUtf8(c.Name)) << c.Pattern;
}

// Each test gets a fresh temporary folder, which is removed with the fixture. Options sends output
// to its "out" subfolder.
class BatchPlanFolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString &name) const { return dir.filePath(name); }
    TBatchOptions Options(const QStringList &inputs) const
    {
        TBatchOptions options;
        options.OutDir = Path("out");
        options.Inputs = inputs;
        return options;
    }

    QTemporaryDir dir;
};

TEST_F(BatchPlanFolderTest, FoldersGivePicturesInNameOrderAndRecursiveMirrorsSubfolders)
{
    // The names mix extension cases, a text file, a hidden picture, two levels of subfolders, and
    // a folder outside "in".
    for (const char *name : {"in/c.gif", "in/A.JPG", "in/b.Png", "in/notes.txt", "in/.hidden.jpg", "in/sub/d.bmp",
                             "in/sub/deeper/e.jpeg", "elsewhere/f.png"})
        Touch(Path(name));
    // "in/linked" points at "elsewhere". f.png appears only once below, from the explicit input
    // and never as "linked/f.png", so scanning does not descend through the link.
    ASSERT_TRUE(QFile::link(Path("elsewhere"), Path("in/linked")));

    // Without recursion only the top level counts. notes.txt, .hidden.jpg and the subfolders are
    // left out. With no format given, jpg and png keep their type and the gif becomes png.
    const TBatchPlan flat = PlanBatch(Options({Path("in")}));
    ASSERT_TRUE(flat.Problems.isEmpty()) << flat.Problems.join('\n').toStdString();
    QStringList outputs;
    for (const TBatchItem &item : flat.Items)
        outputs << QDir(Path("out")).relativeFilePath(item.Output);
    EXPECT_EQ(outputs, (QStringList{"A.jpg", "b.png", "c.png"}));

    // Items follow the order of the inputs: the folder's pictures come first, then the separately
    // named f.png.
    TBatchOptions recursive = Options({Path("in"), Path("elsewhere/f.png")});
    recursive.Recursive = true;
    recursive.Format = TPhotoFormat::Bmp;
    const TBatchPlan deep = PlanBatch(recursive);
    ASSERT_TRUE(deep.Problems.isEmpty()) << deep.Problems.join('\n').toStdString();
    outputs.clear();
    for (const TBatchItem &item : deep.Items) {
        outputs << QDir(Path("out")).relativeFilePath(item.Output);
        EXPECT_EQ(item.Format, TPhotoFormat::Bmp);
        // Skip is empty because nothing exists yet under "out".
        EXPECT_TRUE(item.Skip.isEmpty());
    }
    EXPECT_EQ(outputs, (QStringList{"A.bmp", "b.bmp", "c.bmp", "sub/d.bmp", "sub/deeper/e.bmp", "f.bmp"}));
}

// With Png output, a.jpg and a.png both map to out/a.png. This gives exactly one problem naming
// both inputs, while b.bmp causes none.
TEST_F(BatchPlanFolderTest, TwoInputsOntoOneOutputAndMissingInputsStopThePlan)
{
    Touch(Path("in/a.jpg"));
    Touch(Path("in/a.png"));
    Touch(Path("in/b.bmp"));
    TBatchOptions options = Options({Path("in")});
    options.Format = TPhotoFormat::Png;
    const TBatchPlan plan = PlanBatch(options);
    ASSERT_EQ(plan.Problems.size(), 1);
    EXPECT_TRUE(plan.Problems[0].contains(Path("in/a.jpg")) && plan.Problems[0].contains(Path("in/a.png")) &&
                plan.Problems[0].contains("would both be written to"))
        << plan.Problems[0].toStdString();

    // One good input plus one missing input still yields a single problem.
    const TBatchPlan missing = PlanBatch(Options({Path("in/b.bmp"), Path("nowhere.jpg")}));
    ASSERT_EQ(missing.Problems.size(), 1);
    EXPECT_TRUE(missing.Problems[0].contains("no such file or folder"));
}

// An input is never a target, by name or through a link, even with
// --overwrite; an existing output is kept unless --overwrite. Neither counts
// as a collision, since neither is written.
TEST_F(BatchPlanFolderTest, InputsAreNeverOverwrittenAndOutputsOnlyWithOverwrite)
{
    Touch(Path("in/a.jpg"));
    Touch(Path("in/b.png"));
    Touch(Path("in/c.bmp"));
    Touch(Path("photo.png"));
    Touch(Path("out/old.png"));
    // out/photo.png is a link to the input photo.png, so writing that output would write through
    // the link onto the input.
    ASSERT_TRUE(QFile::link(Path("photo.png"), Path("out/photo.png")));

    // The output folder is the input folder with overwriting on. b.png maps to itself and is
    // skipped. a.jpg goes to a.png and c.bmp to c.png, and neither of those names exists.
    TBatchOptions sameFolder = Options({Path("in")});
    sameFolder.OutDir = Path("in");
    sameFolder.Format = TPhotoFormat::Png;
    sameFolder.Overwrite = true;
    const TBatchPlan inPlace = PlanBatch(sameFolder);
    ASSERT_TRUE(inPlace.Problems.isEmpty()) << inPlace.Problems.join('\n').toStdString();
    ASSERT_EQ(inPlace.Items.size(), 3u);
    EXPECT_TRUE(inPlace.Items[0].Skip.isEmpty()); // a.jpg -> a.png, no input
    EXPECT_TRUE(inPlace.Items[1].Skip.contains("is an input")) << inPlace.Items[1].Skip.toStdString();
    EXPECT_TRUE(inPlace.Items[2].Skip.isEmpty()); // c.bmp -> c.png

    // Without overwrite, photo.png is skipped because its output resolves to itself, and b.png
    // goes to out/b.png. With overwrite, the pattern "old.{ext}" sends both inputs to out/old.png.
    for (const bool overwrite : {false, true}) {
        TBatchOptions options = Options({Path("photo.png"), Path("in/b.png")});
        options.NamePattern = overwrite ? "old.{ext}" : "{name}.{ext}";
        options.Overwrite = overwrite;
        const TBatchPlan plan = PlanBatch(options);
        if (overwrite) {
            // Both would go to old.png: the existing output no longer protects them.
            ASSERT_EQ(plan.Problems.size(), 1);
            continue;
        }
        ASSERT_TRUE(plan.Problems.isEmpty());
        EXPECT_TRUE(plan.Items[0].Skip.contains("is an input")) << plan.Items[0].Skip.toStdString();
        EXPECT_TRUE(plan.Items[1].Skip.isEmpty());
    }

    // A pattern with no fields is accepted. out/old.png already exists, so the item is skipped
    // with a hint until Overwrite is set.
    TBatchOptions existing = Options({Path("in/b.png")});
    existing.NamePattern = "old.png";
    EXPECT_TRUE(PlanBatch(existing).Items[0].Skip.contains("exists (--overwrite replaces it)"));
    existing.Overwrite = true;
    EXPECT_TRUE(PlanBatch(existing).Items[0].Skip.isEmpty());
}

} // namespace
