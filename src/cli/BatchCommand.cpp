// vellumi-cli batch: replays the same records onto many photos and writes
// each result into one folder, several photos at once.

#include "batch/BatchProgress.h"
#include "cli/CliCommand.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

// Set from the signal handler and read by RunBatch and the summary; the assertion makes sure the
// store in the handler needs no lock, so it works whenever the signal arrives.
std::atomic<bool> Interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The first Ctrl+C lets the photos in flight finish; the handler resets
// itself, so a second one ends the process at once (the writes are atomic).
// Reads of the photos in flight go on rather than fail with EINTR.
void OnInterrupt(int) { Interrupted.store(true); }

// SA_RESETHAND restores the default action after the first delivery, which is what lets a second
// Ctrl+C end the process; SA_RESTART makes interrupted system calls resume. It is installed only
// after the arguments and plan pass, so a Ctrl+C before then ends the process at once.
void CatchInterrupt()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
}

int RunBatchCommand(const QStringList &args)
{
    TBatchOptions options;
    QString error;
    if (!ParseBatchArgs(args, options, error)) {
        CliError(error);
        return 2;
    }
    // A folder that does not exist yet passes here; only an existing path that is not a folder is
    // refused.
    if (QFileInfo(options.OutDir).exists() && !QFileInfo(options.OutDir).isDir()) {
        CliError(QStringLiteral("--out \"%1\" is not a folder").arg(options.OutDir));
        return 2;
    }
    const TBatchPlan plan = PlanBatch(options);
    // Every problem of the plan is printed before giving up, so one run shows them all.
    if (!plan.Problems.isEmpty()) {
        for (const QString &problem : plan.Problems)
            CliError(problem);
        CliError(QStringLiteral("nothing was written"));
        return 2;
    }
    // A --jobs of 0 or less falls back to Qt's ideal thread count for the machine.
    TBatchSettings settings{options.Records, options.Viewport, options.Quality,
                            options.Jobs > 0 ? options.Jobs : QThread::idealThreadCount()};
    QFile out;
    // Standard output is opened unbuffered so each progress write shows at once; if it cannot be
    // opened the command exits 1 before touching any photo.
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    TBatchProgress progress(plan, out, isatty(STDOUT_FILENO) == 1);
    CatchInterrupt();
    const std::vector<TBatchResult> results = RunBatch(plan, settings, Interrupted, progress);
    progress.Summary(results, Interrupted.load());
    // Interruption is checked before failures, so an interrupted run exits 130 (128 + SIGINT, 2)
    // even if a photo also failed.
    if (Interrupted.load())
        return 128 + SIGINT;
    for (const TBatchResult &result : results)
        if (result.Outcome == TBatchOutcome::Failed)
            return 1;
    return 0;
}

TCliRegistration registration(
    {QStringLiteral("batch"),
     QStringLiteral("(--log FILE | --record TEXT...) --out DIR [--name PATTERN] [--format jpg|png|bmp] "
                    "[--quality 1..100] [--jobs N] [--recursive] [--viewport WxH] [--overwrite] INPUT...\n"
                    "      INPUTs are photos or folders (their .jpg, .jpeg, .png, .bmp and .gif files in name\n"
                    "      order; --recursive descends and mirrors the subfolders under DIR). PATTERN takes\n"
                    "      {name}, {ext} (the output format's) and {n} (the position, zero-padded); it is\n"
                    "      \"{name}.{ext}\" unless given. The format is the input's (GIF becomes PNG), JPEG at\n"
                    "      quality 100 unless --quality. Metadata (EXIF, colour profiles) is not carried over.\n"
                    "      Inputs are never overwritten, existing outputs only with --overwrite; Ctrl+C stops\n"
                    "      after the photos in flight. Exit 0: all written or skipped, 1: a photo failed,\n"
                    "      2: usage error, 130: interrupted"),
     QStringLiteral("replay operation records onto many photos, writing the results into DIR"), RunBatchCommand});

} // namespace
