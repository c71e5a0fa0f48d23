#pragma once
// The arguments of `vellumi-cli batch`: records to replay, where and how the
// results are written, and the input photos and folders.

#include "documents/ImageCodecs.h"

#include <QSize>
#include <QStringList>

#include <optional>

struct TBatchOptions {
    QStringList Records;
    QString OutDir;
    QString NamePattern = QStringLiteral("{name}.{ext}");
    std::optional<TPhotoFormat> Format; // none: the input's where it can be written
    int Quality = 100;                  // JPEG only
    int Jobs = 0;                       // photos at once; 0 for the number of cores
    bool Recursive = false;
    bool Overwrite = false;
    QSize Viewport; // invalid: each photo's size
    QStringList Inputs;
};

// The largest --jobs taken: each job holds a photo in memory.
constexpr int MaxBatchJobs = 64;

// Reads the arguments after "batch"; false with a message in error when
// they do not make sense (missing values, unknown options, records that do
// not read, a bad name pattern). Nothing on disk is looked at but the logs.
bool ParseBatchArgs(const QStringList &args, TBatchOptions &out, QString &error);

// The problem with a name pattern, or an empty text: the fields are {name}
// (the input's name without its extension), {ext} (the output format's
// extension) and {n} (the input's position), and a name stays in its folder.
QString NamePatternProblem(const QString &pattern);
