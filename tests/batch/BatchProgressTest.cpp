// What a batch shows: plain lines in input order whatever order photos
// finish in, the bar on a terminal, the summary.

#include "batch/BatchProgress.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Three unskipped items, in/a.jpg to out/a.jpg and so on through c, all Jpeg.
TBatchPlan ThreePhotos()
{
    TBatchPlan plan;
    for (const char *name : {"a", "b", "c"})
        plan.Items.push_back({QStringLiteral("in/%1.jpg").arg(name), QStringLiteral("out/%1.jpg").arg(name),
                              TPhotoFormat::Jpeg, QString()});
    return plan;
}

// The third member is left empty because none of these tests reads it.
TBatchResult Result(TBatchOutcome outcome, const char *reason = "")
{
    return {outcome, QString::fromUtf8(reason), {}};
}

// The photos finish in the order 2, 1, 0. Nothing is written until item 0 finishes, and then all
// three lines come out in input order. The outcome word is padded to a fixed column.
TEST(BatchProgressTest, PlainLinesComeInInputOrder)
{
    const TBatchPlan plan = ThreePhotos();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TBatchProgress progress(plan, out, false);
    std::vector<TBatchResult> results{Result(TBatchOutcome::Failed, "record 1: no pixel"),
                                      Result(TBatchOutcome::Written), Result(TBatchOutcome::Skipped, "exists")};
    for (int i : {0, 1, 2})
        progress.Started(i);
    progress.Finished(2, results[2]);
    progress.Finished(1, results[1]);
    EXPECT_EQ(out.data(), QByteArray()); // a.jpg has not finished: nothing may jump ahead of it
    progress.Finished(0, results[0]);
    progress.Summary(results, false);
    const QStringList lines = QString::fromUtf8(out.data()).split('\n');
    // Five pieces: three photo lines, the summary, and the empty text after the final newline.
    ASSERT_EQ(lines.size(), 5) << out.data().toStdString();
    EXPECT_EQ(lines[0], "failed   in/a.jpg: record 1: no pixel");
    EXPECT_EQ(lines[1], "written  in/b.jpg -> out/b.jpg");
    EXPECT_EQ(lines[2], "skipped  in/c.jpg: exists");
    EXPECT_TRUE(lines[3].startsWith("1 written, 1 skipped, 1 failed in ")) << lines[3].toStdString();
    EXPECT_FALSE(out.data().contains('\r'));
}

// An interrupted run still prints the lines of the photos that finished
// after one that never ran.
TEST(BatchProgressTest, StoppedRunFlushesWhatFinished)
{
    const TBatchPlan plan = ThreePhotos();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TBatchProgress progress(plan, out, false);
    std::vector<TBatchResult> results{Result(TBatchOutcome::Written), Result(TBatchOutcome::NotRun),
                                      Result(TBatchOutcome::Written)};
    // Item 1 never finishes. Summary with the stopped flag still flushes item 2 after item 0 and
    // counts the NotRun result as "not run (stopped)".
    progress.Finished(2, results[2]);
    progress.Finished(0, results[0]);
    progress.Summary(results, true);
    const QString text = QString::fromUtf8(out.data());
    EXPECT_TRUE(text.contains("in/a.jpg -> out/a.jpg\nwritten  in/c.jpg -> out/c.jpg\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("2 written, 0 skipped, 0 failed, 1 not run (stopped) in ")) << text.toStdString();
}

// In terminal mode each redraw begins with a carriage return and an erase-line sequence, so the
// bar overwrites itself. The bar is 24 cells wide: 1 of 3 fills 8 and 2 of 3 fills 16. A failure
// is printed as its own line and the bar is redrawn beneath it.
TEST(BatchProgressTest, TerminalBarRedrawsInPlaceWithFailuresAbove)
{
    const TBatchPlan plan = ThreePhotos();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TBatchProgress progress(plan, out, true);
    progress.Started(0);
    progress.Finished(0, Result(TBatchOutcome::Written));
    progress.Started(1);
    progress.Finished(1, Result(TBatchOutcome::Failed, "damaged"));
    const QString text = QString::fromUtf8(out.data());
    EXPECT_TRUE(text.startsWith("\r\033[K0/3 [------------------------]")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\033[K1/3 [########----------------]  a.jpg  ")) << text.toStdString();
    EXPECT_TRUE(text.contains(" left")) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\033[Kfailed   in/b.jpg: damaged\n\r\033[K2/3 [################--------]  b.jpg"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("written  ")); // a photo that went well is only counted
}

// The argument is in milliseconds and is rounded up: 1 gives "0:01", 59999 gives "1:00", and
// 754000 is 754 s, or 12 min 34 s.
TEST(BatchProgressTest, ClockRoundsUpToTheSecond)
{
    EXPECT_EQ(TBatchProgress::Clock(0), "0:00");
    EXPECT_EQ(TBatchProgress::Clock(1), "0:01");
    EXPECT_EQ(TBatchProgress::Clock(59999), "1:00");
    EXPECT_EQ(TBatchProgress::Clock(754000), "12:34");
}

} // namespace
