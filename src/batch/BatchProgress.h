#pragma once
// What a batch shows while it runs. On a terminal a bar redrawn in place
// (count, current file, time left) with failures printed above it; without
// one a line per photo, in input order whatever order they finish in.
// Both end with the counts and the total time.

#include "batch/BatchRunner.h"

#include <QElapsedTimer>
#include <QIODevice>

#include <optional>

class TBatchProgress : public TBatchObserver {
public:
    TBatchProgress(const TBatchPlan &plan, QIODevice &out, bool terminal);

    void Started(int index) override;
    void Finished(int index, const TBatchResult &result) override;
    // The closing line; stopped tells that the run was interrupted.
    void Summary(const std::vector<TBatchResult> &results, bool stopped);

    // "0:07", "12:30": a duration as the bar shows it.
    static QString Clock(qint64 milliseconds);

private:
    QString LineFor(int index, const TBatchResult &result) const;
    void DrawBar();
    void Write(const QString &text);

    const TBatchPlan &FPlan;
    QIODevice &FOut;
    bool FTerminal;
    QElapsedTimer FTimer;
    int FDone = 0;
    int FCurrent = -1;
    // Plain lines wait here until every earlier photo has its line.
    std::vector<std::optional<QString>> FPending;
    std::size_t FNextLine = 0;
};
