#pragma once
// What a batch will do, decided before any photo is read: the inputs found
// in folders, the name of every output, and the checks that keep a batch
// from destroying anything (two inputs onto one output, an input
// overwritten, an existing output replaced without --overwrite).

#include "batch/BatchOptions.h"

#include <vector>

struct TBatchItem {
    QString Input;  // as named or found
    QString Output; // the file written
    TPhotoFormat Format;
    QString Skip; // why the photo is not processed; empty when it is
};

struct TBatchPlan {
    std::vector<TBatchItem> Items; // in input order
    // What stops the whole batch before it runs (a missing input, two
    // inputs onto one output), one message each.
    QStringList Problems;
};

// The picture files of a folder by extension (letter case ignored).
bool IsBatchPictureName(const QString &name);

// Finds the inputs (folders give their pictures in name order, descending
// with Recursive, links to folders not followed) and names the outputs.
TBatchPlan PlanBatch(const TBatchOptions &options);

// The output name of an input by pattern: position counts from 1, count is
// the number of inputs, whose digits {n} is padded to.
QString OutputName(const QString &pattern, const QString &input, TPhotoFormat format, int position, int count);

// The extension of a format's files, without the dot.
QString FormatExtension(TPhotoFormat format);
