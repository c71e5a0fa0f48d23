#pragma once
// The "그림판" records of the drawing tools, one builder per sub-kind:
// 0 the rectangular cut-out, 1 a freehand stroke, 2 a fill, 3 a line or
// arrow, 4 a shape. Identity and list position are the commit path's.

#include "history/OpRecord.h"
#include "overlays/DrawState.h"

#include <QRect>

// Rectangles of records are (left, top)-(right, bottom) with right and
// bottom just past the last pixel.
TRecordRect ToRecordRect(const QRect &rect);
QRect ToQRect(const TRecordRect &rect);

TColor32 RecordColor(const TOpRecord &record, const char *field);
void SetRecordColor(TOpRecord &record, const char *field, TColor32 color);

// Sub-kind 0: the cut rectangle, where the piece lies now, the colour left
// in the hole; deleted when the piece was deleted.
TOpRecord CutRecord(const QRect &cut, const QRect &now, TColor32 fill, bool deleted);

// Sub-kind 1. tool: 0 pen, eraser and brush, 1 airbrush (every dot a point).
// width is measured at scale (view pixels: the canvas pen is Round(width /
// scale) image pixels).
TOpRecord Set_UndoRedo_Paint_1_OP(int tool, int width, double scale, TColor32 color, const TdrawPoint &drag,
                                  const TRecordRect &dirty, const QVector<QPoint> &points);

// Sub-kind 2: the fill's seed and colour.
TOpRecord FillRecord(const QPoint &seed, TColor32 color);

// Sub-kind 3. tool: 0 line, 1 arrow; width the spin value; box the drag's
// box padded by 30.
TOpRecord Set_UndoRedo_Paint_3_OP(int tool, int width, double scale, TColor32 color, const TdrawPoint &drag,
                                  const TRecordRect &box);

// Sub-kind 4: shape 0 rectangle, 1 ellipse, 2 rounded rectangle, drawn
// with a pen width measured at scale. The first flag is 0 when the shape is
// filled, the second 0 when it is outlined.
TOpRecord Set_UndoRedo_Paint_4_OP(int shape, const TShapeBoxes &boxes, int width, double scale,
                                  const TdrawPoint &drag, const TRecordRect &dirty);

// The view scale as a record reads it back, so that the live tool and the
// replay divide by the same number.
double RecordedScale(double scale);
