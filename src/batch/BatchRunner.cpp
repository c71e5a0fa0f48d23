/*
 * Runs a plan on several worker threads that share one counter: each worker claims the next
 * unclaimed index, processes that item and stores its result at that index, so results keep plan
 * order whatever finishes first. A mutex serialises the observer calls and the writes into
 * results. A problem with one photo becomes a Failed result for it instead of an exception.
 */
#include "batch/BatchRunner.h"

#include "batch/PhotoReplay.h"
#include "effects/ParallelRows.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>

namespace {

// A batch runs unattended: a damaged photo fails rather than being written
// with grey blocks nobody sees.
void DecodeWhole(const QString &path, TBitmap32 &target)
{
    const TDecodeWarnings warnings = LoadPhotoFileWithWarnings(path, target);
    if (warnings.Damaged())
        throw EImageDecode(DamageMessage(path, warnings).toStdString());
}

TBatchResult ProcessItem(const TBatchItem &item, const TBatchSettings &settings)
{
    TBatchResult result;
    // Items the plan marked are reported Skipped without opening the input.
    if (!item.Skip.isEmpty()) {
        result.Outcome = TBatchOutcome::Skipped;
        result.Reason = item.Skip;
        return result;
    }
    try {
        TBitmap32 picture;
        ReplayOntoPhoto(item.Input, settings.Records, settings.Viewport, DecodeWhole,
                        [&](const QString &notice) { result.Notices << notice; }, picture);
        const QString folder = QFileInfo(item.Output).absolutePath();
        // mkpath creates the whole chain of mirrored subfolders and also succeeds when they
        // already exist.
        if (!QDir().mkpath(folder))
            throw EImageWrite(QStringLiteral("cannot make the folder \"%1\"").arg(folder).toStdString());
        SavePhotoFileAs(item.Output, picture, item.Format, settings.Quality);
        result.Outcome = TBatchOutcome::Written;
    } catch (const std::bad_alloc &) {
        result.Outcome = TBatchOutcome::Failed;
        result.Reason = QStringLiteral("not enough memory");
    } catch (const std::exception &e) {
        result.Outcome = TBatchOutcome::Failed;
        result.Reason = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace

std::vector<TBatchResult> RunBatch(const TBatchPlan &plan, const TBatchSettings &settings,
                                   const std::atomic<bool> &stop, TBatchObserver &observer)
{
    const int count = int(plan.Items.size());
    std::vector<TBatchResult> results(std::size_t(count), TBatchResult{});
    std::atomic<int> next{0};
    std::mutex reporting;
    // Jobs of 0 or less becomes 1, 8 jobs for 3 photos become 3, and an empty plan gets 1.
    const int jobs = std::clamp(settings.Jobs, 1, std::max(1, count));
    const auto worker = [&](int, int) {
        // Several photos at once keep the cores busy without the codecs' own threads.
        std::optional<TCodecsOnOneThread> oneThread;
        if (jobs > 1)
            oneThread.emplace();
        for (;;) {
            // stop is checked before claiming an index, so a photo already started finishes and
            // every unclaimed item stays NotRun.
            if (stop.load())
                return;
            // fetch_add hands each index to exactly one worker; a worker ends once the counter
            // passes count.
            const int index = next.fetch_add(1);
            if (index >= count)
                return;
            {
                const std::lock_guard lock(reporting);
                observer.Started(index);
            }
            TBatchResult result = ProcessItem(plan.Items[std::size_t(index)], settings);
            // The write into results happens under the same lock as Finished, so the observer
            // reads a complete result.
            const std::lock_guard lock(reporting);
            results[std::size_t(index)] = std::move(result);
            observer.Finished(index, results[std::size_t(index)]);
        }
    };
    // One band for each worker, each taking photos until none is left.
    std::vector<int> bands(std::size_t(jobs) + 1);
    // Fills 0, 1, …, jobs: for 3 jobs {0,1,2,3}, the boundaries of three one-row bands.
    std::iota(bands.begin(), bands.end(), 0);
    RunRowBands(bands, worker);
    return results;
}
