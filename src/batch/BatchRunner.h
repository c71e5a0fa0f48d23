#pragma once
// Runs a batch plan: every photo decoded, its records replayed and the
// result written atomically, several photos at once.

#include "batch/BatchPlan.h"

#include <atomic>
#include <vector>

struct TBatchSettings {
    QStringList Records;
    QSize Viewport;
    int Quality = 100;
    int Jobs = 1; // photos at once, each on a thread of its own
};

enum class TBatchOutcome { NotRun, Written, Skipped, Failed };

struct TBatchResult {
    TBatchOutcome Outcome = TBatchOutcome::NotRun;
    QString Reason;      // why it was skipped or failed
    QStringList Notices; // what its records left out (a missing sticker)
};

// Hears the run's progress. Calls come from the worker threads one at a
// time, never at once.
class TBatchObserver {
public:
    virtual ~TBatchObserver() = default;
    virtual void Started(int index) = 0;
    virtual void Finished(int index, const TBatchResult &result) = 0;
};

// Processes the plan's items, at most Jobs at once and so at most Jobs
// photos in memory; takes no new photo once stop is set (the photos in
// flight are finished, the rest stay NotRun). A damaged input, a record
// that does not fit a photo or a failed write fails that photo alone.
// Returns a result for every item, in plan order.
std::vector<TBatchResult> RunBatch(const TBatchPlan &plan, const TBatchSettings &settings,
                                   const std::atomic<bool> &stop, TBatchObserver &observer);
