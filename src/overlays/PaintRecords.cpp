/*
 * Builds the undo/redo records for the paint tools, one builder per sub-kind, all of kind rkPaint.
 * Each builder fills named fields on a TOpRecord through chained Set calls and returns the record
 * by value. Rectangles pass through ToRecordRect or DragRect, and colours through SetRecordColor,
 * so every record stores rectangles and colours in the same layout. RecordedScale lets a live tool
 * use the same scale value that a replay will read back.
 */
#include "overlays/PaintRecords.h"

namespace {

// Start and end are copied as they are, with no normalising: a drag from (50, 40) to (10, 20)
// gives Left 50 and Right 10.
TRecordRect DragRect(const TdrawPoint &drag)
{
    return {drag.StartPt.x(), drag.StartPt.y(), drag.EndPt.x(), drag.EndPt.y()};
}

} // namespace

TRecordRect ToRecordRect(const QRect &rect)
{
    // Right and bottom come from adding the size, so they fall one past the last pixel: QRect(10,
    // 20, 5, 3) gives (10, 20)-(15, 23). ToQRect subtracts them back to the same QRect.
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect ToQRect(const TRecordRect &rect)
{
    return QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

TColor32 RecordColor(const TOpRecord &record, const char *field)
{
    const int c = record.Color(field);
    // The stored int has red in its low byte, then green, then blue; 0x00332211 gives red 0x11,
    // green 0x22, blue 0x33.
    return Color32(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void SetRecordColor(TOpRecord &record, const char *field, TColor32 color)
{
    record.SetColor(field, RedComponent(color), GreenComponent(color), BlueComponent(color));
}

TOpRecord CutRecord(const QRect &cut, const QRect &now, TColor32 fill, bool deleted)
{
    TOpRecord record(rkPaint, 0);
    record.Set("ADeleted", deleted ? 1 : 0).Set("ACutRect", ToRecordRect(cut)).Set("ANowRect", ToRecordRect(now));
    SetRecordColor(record, "AColor", fill);
    return record;
}

TOpRecord Set_UndoRedo_Paint_1_OP(int tool, int width, double scale, TColor32 color, const TdrawPoint &drag,
                                  const TRecordRect &dirty, const QVector<QPoint> &points)
{
    TOpRecord record(rkPaint, 1);
    // ACount is the number of points, narrowed to int, and is written before the points
    // themselves.
    record.Set("ATool", tool).Set("ACount", int(points.size())).Set("AWidth", width);
    SetRecordColor(record, "AColor", color);
    record.Set("ADrawRect", DragRect(drag)).Set("ADirtyRect", dirty).Set("AScale", scale);
    record.Set("APoints", points);
    return record;
}

TOpRecord FillRecord(const QPoint &seed, TColor32 color)
{
    TOpRecord record(rkPaint, 2);
    record.Set("AX", seed.x()).Set("AY", seed.y());
    SetRecordColor(record, "AColor", color);
    return record;
}

TOpRecord Set_UndoRedo_Paint_3_OP(int tool, int width, double scale, TColor32 color, const TdrawPoint &drag,
                                  const TRecordRect &box)
{
    TOpRecord record(rkPaint, 3);
    record.Set("ATool", tool).Set("AEndX", drag.EndPt.x()).Set("AEndY", drag.EndPt.y());
    record.Set("AStartX", drag.StartPt.x()).Set("AStartY", drag.StartPt.y()).Set("AWidth", width);
    record.Set("ADrawRect", DragRect(drag)).Set("ADirtyRect", box).Set("AScale", scale);
    SetRecordColor(record, "AColor", color);
    return record;
}

TOpRecord Set_UndoRedo_Paint_4_OP(int shape, const TShapeBoxes &boxes, int width, double scale,
                                  const TdrawPoint &drag, const TRecordRect &dirty)
{
    TOpRecord record(rkPaint, 4);
    record.Set("AShape", shape).Set("AShapeRect", DragRect(drag));
    // The corner numbers are kept for the rounded rectangle; no replay reads them.
    if (shape == 2)
        record.Set("ARoundW", (drag.EndPt.x() - drag.StartPt.x()) / 2)
            .Set("ARoundH", (drag.EndPt.y() - drag.StartPt.y()) / 2);
    // The flags are inverted: a filled shape stores AFlag1 0 and an unfilled one stores 1.
    record.Set("AFlag1", boxes.Fill ? 0 : 1).Set("AFlag2", boxes.Outline ? 0 : 1);
    SetRecordColor(record, "AFillColor", boxes.FillColor);
    SetRecordColor(record, "ALineColor", boxes.OutlineColor);
    record.Set("ADrawRect", DragRect(drag)).Set("ADirtyRect", dirty).Set("AScale", scale);
    record.Set("AWidth", width);
    return record;
}

double RecordedScale(double scale)
{
    TOpRecord probe(rkPaint, 3);
    probe.Set("AScale", scale);
    // The scale is written into a throwaway record and parsed back from its text form, so the
    // result has exactly the precision the text form keeps.
    return TOpRecord::Parse(probe.ToString()).Scale("AScale");
}
