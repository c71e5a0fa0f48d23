#pragma once
// The one path every edit takes into a photo's log: the record's applier
// runs on the canvas (unless the panel already shows the result, as a
// filter preview does), the overlay it made is tagged with the record's
// list position, the layer identity and the list position are written into
// the record, and the record is logged to the current photo or to every
// open photo.

#include "history/ReplayEngine.h"
#include "history/StepBackup.h"

enum TCommitScope { csCurrentPhoto, csAllPhotos };

enum TCommitApply {
    caRunApplier, // the applier makes the edit on the canvas
    caShown       // the canvas shows the edit already; the record is only logged
};

struct TCommitTarget {
    TUndoRedoImgList &Photos;
    int Photo; // the current photo's position in the list
    TImgView32 &View;
    const TApplierTable &Appliers;
    // Puts canvas and log back when the applier fails; without it the
    // applier must leave the canvas unchanged when it throws.
    TStepBackup *Backup = nullptr;
};

struct TCommitResult {
    int Position = -1;           // the record's list position in the current photo's log
    TImageLayer *Layer = nullptr; // the overlay the edit made, if any
};

// Throws what the applier throws (nothing is logged then), and
// std::invalid_argument for a photo that is not in the list or a kind
// without an applier. shown is the overlay a caShown edit already made.
TCommitResult CommitEdit(TCommitTarget &target, TOpRecord record, TCommitScope scope, TCommitApply apply,
                         TImageLayer *shown = nullptr);
