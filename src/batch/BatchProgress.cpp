/*
 * Shows a batch's progress on the command line, writing UTF-8 text to the given device. On a
 * terminal each call redraws one line using a carriage return and an erase-line escape, printing a
 * separate line only for photos that were not plainly written. Otherwise Finished stores each line
 * in FPending and writes out the unbroken run of finished items from the front, so the output
 * keeps plan order. Summary writes any lines still held and then the counts and elapsed time.
 */
#include "batch/BatchProgress.h"

#include <QFileInfo>

namespace {

constexpr int BarWidth = 24;
constexpr int ShownNameLength = 32;

QString Elided(const QString &name)
{
    // Names longer than 32 characters keep only their last 31 after an ellipsis, so the result is
    // 32 characters long.
    return name.size() <= ShownNameLength ? name : QStringLiteral("…") + name.right(ShownNameLength - 1);
}

} // namespace

TBatchProgress::TBatchProgress(const TBatchPlan &plan, QIODevice &out, bool terminal)
    : FPlan(plan), FOut(out), FTerminal(terminal), FPending(plan.Items.size())
{
    FTimer.start();
    if (FTerminal)
        DrawBar();
}

QString TBatchProgress::Clock(qint64 milliseconds)
{
    // Rounds up to whole seconds, so 1 ms shows as "0:01"; 750000 ms is 750 s, shown as "12:30".
    const qint64 seconds = (milliseconds + 999) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TBatchProgress::Write(const QString &text)
{
    FOut.write(text.toUtf8());
}

QString TBatchProgress::LineFor(int index, const TBatchResult &result) const
{
    const TBatchItem &item = FPlan.Items[std::size_t(index)];
    QString line;
    switch (result.Outcome) {
    case TBatchOutcome::Written:
        line = QStringLiteral("written  %1 -> %2").arg(item.Input, item.Output);
        break;
    case TBatchOutcome::Skipped:
        line = QStringLiteral("skipped  %1: %2").arg(item.Input, result.Reason);
        break;
    case TBatchOutcome::Failed:
        line = QStringLiteral("failed   %1: %2").arg(item.Input, result.Reason);
        break;
    case TBatchOutcome::NotRun:
        line = QStringLiteral("not run  %1").arg(item.Input);
        break;
    }
    if (!result.Notices.isEmpty())
        line += QStringLiteral(" (warning: %1)").arg(result.Notices.join(QStringLiteral("; ")));
    return line + QLatin1Char('\n');
}

void TBatchProgress::DrawBar()
{
    const int total = int(FPlan.Items.size());
    // With 5 of 20 done, 5*24/20 gives 6 '#' and 18 '-'; an empty plan draws the bar full.
    const int filled = total == 0 ? BarWidth : FDone * BarWidth / total;
    // "\r" returns to the start of the line and "\033[K" clears whatever a longer earlier line
    // left behind.
    QString text = QStringLiteral("\r\033[K%1/%2 [%3%4]").arg(FDone).arg(total).arg(QString(filled, QLatin1Char('#')),
                                                                                      QString(BarWidth - filled, QLatin1Char('-')));
    if (FCurrent >= 0)
        text += QLatin1String("  ") + Elided(QFileInfo(FPlan.Items[std::size_t(FCurrent)].Input).fileName());
    // Remaining time is elapsed times remaining over done: 30 s for 3 of 10 gives 70 s, "1:10";
    // shown only between the first and last photo, so done is never zero.
    if (FDone > 0 && FDone < total)
        text += QLatin1String("  ") + Clock(FTimer.elapsed() * (total - FDone) / FDone) + QLatin1String(" left");
    Write(text);
}

void TBatchProgress::Started(int index)
{
    FCurrent = index;
    if (FTerminal)
        DrawBar();
}

void TBatchProgress::Finished(int index, const TBatchResult &result)
{
    ++FDone;
    if (FTerminal) {
        // Photos that went well show in the count; the others leave a line above the bar.
        if (result.Outcome != TBatchOutcome::Written || !result.Notices.isEmpty())
            Write(QStringLiteral("\r\033[K") + LineFor(index, result));
        DrawBar();
        return;
    }
    // Workers finish in any order; a line is written only once every earlier slot is filled, so if
    // photo 2 ends before 0 and 1, its line waits for both.
    FPending[std::size_t(index)] = LineFor(index, result);
    for (; FNextLine < FPending.size() && FPending[FNextLine]; ++FNextLine)
        Write(*FPending[FNextLine]);
}

void TBatchProgress::Summary(const std::vector<TBatchResult> &results, bool stopped)
{
    int written = 0, skipped = 0, failed = 0, notRun = 0;
    for (const TBatchResult &result : results) {
        switch (result.Outcome) {
        case TBatchOutcome::Written:
            ++written;
            break;
        case TBatchOutcome::Skipped:
            ++skipped;
            break;
        case TBatchOutcome::Failed:
            ++failed;
            break;
        case TBatchOutcome::NotRun:
            ++notRun;
            break;
        }
    }
    // Lines held back behind a photo that never ran come out now.
    if (!FTerminal)
        for (; FNextLine < FPending.size(); ++FNextLine)
            if (FPending[FNextLine])
                Write(*FPending[FNextLine]);
    // On a terminal the summary overwrites the bar instead of following it.
    QString text = FTerminal ? QStringLiteral("\r\033[K") : QString();
    text += QStringLiteral("%1 written, %2 skipped, %3 failed").arg(written).arg(skipped).arg(failed);
    if (notRun > 0)
        text += QStringLiteral(", %1 not run").arg(notRun);
    if (stopped)
        text += QStringLiteral(" (stopped)");
    text += QStringLiteral(" in %1 s\n").arg(double(FTimer.elapsed()) / 1000.0, 0, 'f', 1);
    Write(text);
}
