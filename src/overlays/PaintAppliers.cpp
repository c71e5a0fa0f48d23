/*
 * Replays paint records straight into the photo's pixels, one applier per sub-number 0 to 4 of
 * rkPaint. Points and rectangles are checked against MaxReach and pen widths against MaxPenWidth
 * before anything is drawn, so a record that throws leaves the photo as it was. Strokes, lines and
 * shapes end by adding a placeholder tagged with the record's index; the cut-out and the fill
 * return none.
 */
#include "overlays/PaintAppliers.h"

#include "overlays/ArrowHead.h"
#include "overlays/CutPiece.h"
#include "overlays/FloodFill.h"
#include "overlays/OverlayCommands.h"
#include "overlays/PaintRecords.h"

#include <stdexcept>

namespace {

// Points of a record may lie off the photo (a drag that left it), but not
// so far that drawing them means nothing.
constexpr int MaxReach = 1 << 20;

QPoint Checked(const QPoint &p)
{
    // Each coordinate must lie within ±1048576: −5 passes, 2000000 throws.
    const auto far = [](int v) { return v < -MaxReach || v > MaxReach; };
    if (far(p.x()) || far(p.y()))
        throw std::invalid_argument("a point lies too far outside the photo");
    return p;
}

QPoint Point(const TOpRecord &record, const char *x, const char *y)
{
    return Checked(QPoint(record.Int(x), record.Int(y)));
}

QRect CheckedRect(const TRecordRect &rect)
{
    // Both corners are checked before conversion, so a rectangle is only as far out as its
    // corners.
    Checked(QPoint(rect.Left, rect.Top));
    Checked(QPoint(rect.Right, rect.Bottom));
    return ToQRect(rect);
}

TCanvasPen RecordPen(const TOpRecord &record, TColor32 color)
{
    // The arrow head takes the width unscaled.
    if (record.Int("AWidth") > MaxPenWidth)
        throw std::invalid_argument("the width is out of range");
    return {color, CanvasPenWidth(record.Int("AWidth"), record.Scale("AScale")), psSolid, pkRound};
}

TImageLayer *Placeholder(TReplayContext &context)
{
    // Any draw stage is removed before the placeholder is added.
    return &UndoRedo_CreateDrawLayer(context.View, context.RecordIndex);
}

} // namespace

TImageLayer *UndoRedo_Paint_0(const TOpRecord &record, TReplayContext &context)
{
    TBitmap32 &photo = context.View.Bitmap();
    const QRect cut = CheckedRect(record.Rect("ACutRect")).intersected(QRect(0, 0, photo.Width(), photo.Height()));
    // The destination is checked before the cut is known to be empty, so a bad destination throws
    // even when the cut misses the photo.
    const QRect now = CheckedRect(record.Rect("ANowRect"));
    // A cut that lies wholly off the photo changes nothing.
    if (cut.isEmpty())
        return nullptr;
    TBitmap32 piece;
    CutOut(photo, cut, RecordColor(record, "AColor"), piece);
    if (record.Int("ADeleted") == 0)
        PastePiece(photo, piece, now);
    return nullptr;
}

TImageLayer *UndoRedo_Paint_1(const TOpRecord &record, TReplayContext &context)
{
    const QVector<QPoint> points = record.Points("APoints");
    // Every point is checked before the canvas is made, so one far point rejects the whole stroke.
    for (const QPoint &p : points)
        Checked(p);
    TBitmapCanvas canvas(context.View.Bitmap());
    const TColor32 color = RecordColor(record, "AColor");
    if (record.Int("ATool") == 1) {
        for (const QPoint &p : points)
            canvas.SetPixel(p, color);
        return Placeholder(context);
    }
    canvas.Pen = RecordPen(record, color);
    canvas.Brush.Color = color;
    // The first point gets a MoveTo and then a LineTo to itself, so a one-point stroke still draws
    // at that point.
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (i == 0)
            canvas.MoveTo(points[i]);
        canvas.LineTo(points[i]);
    }
    return Placeholder(context);
}

TImageLayer *UndoRedo_Paint_2(const TOpRecord &record, TReplayContext &context)
{
    // The seed is passed on as read, without the Checked bound.
    FloodFill(context.View.Bitmap(), QPoint(record.Int("AX"), record.Int("AY")), RecordColor(record, "AColor"));
    return nullptr;
}

TImageLayer *UndoRedo_Paint_3(const TOpRecord &record, TReplayContext &context)
{
    const QPoint start = Point(record, "AStartX", "AStartY"), end = Point(record, "AEndX", "AEndY");
    TBitmapCanvas canvas(context.View.Bitmap());
    const TColor32 color = RecordColor(record, "AColor");
    canvas.Pen = RecordPen(record, color);
    canvas.Brush = {color, bsSolid};
    if (record.Int("ATool") == 1) {
        // The arrow receives the raw record width, not the scaled pen width.
        DrawArrow(canvas, start, end, record.Int("AWidth"));
    } else {
        canvas.MoveTo(start);
        canvas.LineTo(end);
    }
    return Placeholder(context);
}

TImageLayer *UndoRedo_Paint_4(const TOpRecord &record, TReplayContext &context)
{
    const TRecordRect r = record.Rect("AShapeRect");
    CheckedRect(r);
    const QPoint a(r.Left, r.Top), b(r.Right, r.Bottom);
    // A flag of 0 turns its part on. AFlag1 = 0 with AFlag2 = 1 gives a filled shape whose pen
    // takes the fill colour; with both flags at 1 nothing is drawn, but a placeholder is still
    // added.
    const bool filled = record.Int("AFlag1") == 0, outlined = record.Int("AFlag2") == 0;
    if (filled || outlined) {
        const TColor32 fill = RecordColor(record, "AFillColor");
        TBitmapCanvas canvas(context.View.Bitmap());
        canvas.Pen = RecordPen(record, outlined ? RecordColor(record, "ALineColor") : fill);
        canvas.Brush = {fill, filled ? bsSolid : bsClear};
        switch (record.Int("AShape")) {
        case 0: canvas.Rectangle(a, b); break;
        case 1: canvas.Ellipse(a, b); break;
        case 2: canvas.RoundRect(a, b, 100, 100); break;
        // The shape number is only examined when something is to be drawn.
        default: throw std::invalid_argument("the shape number is not 0, 1 or 2");
        }
    }
    return Placeholder(context);
}

void RegisterDrawingAppliers(TApplierTable &table)
{
    table.Register(rkPaint, 0, UndoRedo_Paint_0);
    table.Register(rkPaint, 1, UndoRedo_Paint_1);
    table.Register(rkPaint, 2, UndoRedo_Paint_2);
    table.Register(rkPaint, 3, UndoRedo_Paint_3);
    table.Register(rkPaint, 4, UndoRedo_Paint_4);
}
