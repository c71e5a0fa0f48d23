#pragma once
// The replay of "그림판" records, in the window and in vellumi-cli alike:
// each applier paints what the live tool painted. Strokes, lines and shapes
// leave an empty placeholder layer, whose identity the engine writes back
// into their record.

#include "history/ReplayEngine.h"

// The cut-out: the hole filled, the piece drawn where it lies now (left
// out when it was deleted).
TImageLayer *UndoRedo_Paint_0(const TOpRecord &record, TReplayContext &context);
// A freehand stroke: the pen through its points, or the airbrush's dots.
TImageLayer *UndoRedo_Paint_1(const TOpRecord &record, TReplayContext &context);
// A fill from its seed.
TImageLayer *UndoRedo_Paint_2(const TOpRecord &record, TReplayContext &context);
// A line or an arrow.
TImageLayer *UndoRedo_Paint_3(const TOpRecord &record, TReplayContext &context);
// A rectangle, ellipse or rounded rectangle, styled by the record's two flags.
TImageLayer *UndoRedo_Paint_4(const TOpRecord &record, TReplayContext &context);

void RegisterDrawingAppliers(TApplierTable &table);
