/*
 * Carries one draw-stage stroke from press to release. Down fixes the pen width and scale and sets
 * the canvas style. It then either paints the first dot (pen, eraser, brush) or takes a copy of
 * the photo (line, arrow, shapes). Move extends freehand lines, sprays airbrush dots, or redraws
 * the preview after restoring the last preview's area, and it grows FDirty, the touched image
 * rectangle. Up turns the points, drag corners and dirty rectangle into one of three paint
 * records. FSelectionenabled3 marks a stroke under way; without it, Move and Up do nothing.
 */
#include "overlays/DrawStroke.h"

#include "overlays/ArrowHead.h"
#include "overlays/PaintRecords.h"

#include <array>
#include <cmath>

namespace {

// The number of dots sprayed on each move.
constexpr int AirbrushDots = 50;
// Pixels added past the pen on the right and bottom of the dirty rectangle, and around both ends
// of a line's box.
constexpr int DirtyMargin = 30;

bool IsFreehand(TDrawType tool) { return tool == dtPen || tool == dtEraser || tool == dtBrush; }

int RoundHalfEven(double v) { return int(std::nearbyint(v)); }

} // namespace

TDrawStroke::TDrawStroke(TImgView32 &view, const TDrawState &state, TPhotoCopy &copy)
    : FView(view), FState(state), FImage_Temp(copy), FCanvas(view.Bitmap())
{
    // An n below 1 is taken as 1, so Random(0) returns 0.
    Random = [this](int n) { return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(FGenerator); };
}

void TDrawStroke::Repaint(const QRect &area)
{
    if (!area.isEmpty())
        FView.Changed(QRectF(area));
}

void TDrawStroke::Down(const QPoint &p)
{
    const TDrawType tool = FState.FdrawType;
    if (!ToolHasDrawStage(tool) || FView.Bitmap().Empty())
        return;
    // A shape with neither outline nor fill would draw nothing, so no stroke starts.
    if (IsShapeTool(tool) && !FState.Shape.Outline && !FState.Shape.Fill)
        return;
    FScale = RecordedScale(FView.Display().Scale);
    // The pen's width is in image pixels; the other tools' widths are
    // measured on the screen.
    FPenWidth = tool == dtPen ? FState.FDrawWidth : CanvasPenWidth(FState.FDrawWidth, FScale);
    SetCanvasStyle(FCanvas, FState, FPenWidth);
    // Shapes fill with the second colour, not the pen colour that SetCanvasStyle gave the brush.
    if (IsShapeTool(tool))
        FCanvas.Brush.Color = FState.FDrawColor2;
    AStr_X_Y.clear();
    if (IsFreehand(tool)) {
        // MoveTo then LineTo on the same point paints the press as a dot, so a click alone leaves
        // a mark.
        FCanvas.MoveTo(p);
        FCanvas.LineTo(p);
        Repaint(TouchedArea(std::array{p}, FCanvas.PenReach(), FView.Bitmap().Width(), FView.Bitmap().Height()));
    } else if (tool != dtAirBrush) {
        FImage_Temp.Take(FView.Bitmap());
        FPreviewArea = QRect();
        FPreviewed = false;
    }
    FDrawPoint = {p, p};
    // The airbrush keeps only the dots it sprays.
    if (tool != dtAirBrush)
        AStr_X_Y.append(p);
    const int m = FPenWidth;
    // The rectangle starts around p, with the pen width on each side and the margin further right
    // and down. For example, p (100, 50) at width 4 gives 96, 46 to 134, 84.
    FDirty = {p.x() - m, p.y() - m, p.x() + m + DirtyMargin, p.y() + m + DirtyMargin};
    FSelectionenabled3 = true;
}

void TDrawStroke::Move(const QPoint &p, const QPoint &viewPoint)
{
    if (!FSelectionenabled3)
        return;
    FDrawPoint.EndPt = p;
    const TDrawType tool = FState.FdrawType;
    if (IsFreehand(tool)) {
        // PenPos is read before LineTo moves it, so the repainted area covers the whole segment.
        const QPoint from = FCanvas.PenPos();
        AStr_X_Y.append(p);
        FCanvas.LineTo(p);
        Repaint(TouchedArea(std::array{from, p}, FCanvas.PenReach(), FView.Bitmap().Width(),
                            FView.Bitmap().Height()));
    } else if (tool == dtAirBrush) {
        Spray(p);
    } else {
        Preview(p);
    }
    GrowDirtyRect(p, viewPoint);
}

void TDrawStroke::Spray(const QPoint &p)
{
    for (int i = 0; i < AirbrushDots; ++i) {
        const int angle = Random(360);
        const double radians = angle / 180.0 * 3.14;
        // The radius uses FDrawWidth as it stands, not the canvas pen width.
        const int r = Random(FState.FDrawWidth);
        const QPoint dot(p.x() + RoundHalfEven(std::cos(radians) * r), p.y() + RoundHalfEven(std::sin(radians) * r));
        FCanvas.SetPixel(dot, FState.FDrawColor1);
        AStr_X_Y.append(dot);
    }
    const int reach = FState.FDrawWidth;
    // Every dot lies within width − 1 of p, so this square around p holds them all.
    Repaint(QRect(p - QPoint(reach, reach), p + QPoint(reach, reach)));
}

void TDrawStroke::Preview(const QPoint &p)
{
    TBitmap32 &photo = FView.Bitmap();
    const QRect before = FPreviewArea;
    // Only the previous preview changed the photo since the copy was taken.
    FImage_Temp.Restore(photo, before);
    const QPoint start = FDrawPoint.StartPt;
    const TDrawType tool = FState.FdrawType;
    // The drag's corners appear twice. For the arrow, GetArrowPoint overwrites the last two with
    // the head's points, so the area includes the head.
    std::array<QPoint, 4> touched = {start, p, start, p};
    switch (tool) {
    case dtStLine:
        FCanvas.MoveTo(start);
        FCanvas.LineTo(p);
        break;
    case dtStArrow:
        GetArrowPoint(start, p, FState.FDrawWidth, touched[2], touched[3]);
        DrawArrow(FCanvas, start, p, FState.FDrawWidth);
        break;
    case dtRect: FCanvas.Rectangle(start, p); break;
    case dtEllipse: FCanvas.Ellipse(start, p); break;
    // The remaining shape, dtRoundRect, is drawn with 100 × 100 corners.
    default: FCanvas.RoundRect(start, p, 100, 100); break;
    }
    FPreviewArea = TouchedArea(touched, FCanvas.PenReach(), photo.Width(), photo.Height());
    FPreviewed = true;
    Repaint(before.united(FPreviewArea));
}

void TDrawStroke::GrowDirtyRect(const QPoint &p, const QPoint &viewPoint)
{
    const int m = FPenWidth;
    // The left and top edges move out only while viewPoint is beyond the view's origin on that
    // axis.
    if (p.x() - m < FDirty.Left && viewPoint.x() > 0)
        FDirty.Left = p.x() - m;
    if (p.x() + m > FDirty.Right)
        FDirty.Right = p.x() + m + DirtyMargin;
    if (p.y() - m < FDirty.Top && viewPoint.y() > 0)
        FDirty.Top = p.y() - m;
    if (p.y() + m > FDirty.Bottom)
        FDirty.Bottom = p.y() + m + DirtyMargin;
    // The rectangle is then bounded to the photo on all four sides.
    FDirty.Left = std::max(FDirty.Left, 0);
    FDirty.Top = std::max(FDirty.Top, 0);
    FDirty.Right = std::min(FDirty.Right, FView.Bitmap().Width());
    FDirty.Bottom = std::min(FDirty.Bottom, FView.Bitmap().Height());
}

std::optional<TOpRecord> TDrawStroke::Up()
{
    if (!FSelectionenabled3)
        return std::nullopt;
    FSelectionenabled3 = false;
    const TDrawType tool = FState.FdrawType;
    // A click of the line, arrow and shape tools drew nothing, and a spray
    // without a move set no dot: nothing to log.
    const bool drewNothing = tool == dtAirBrush ? AStr_X_Y.isEmpty() : !IsFreehand(tool) && !FPreviewed;
    if (drewNothing)
        return std::nullopt;
    TRecordRect dirty = FDirty;
    // A zero width or height is widened to one pixel.
    if (dirty.Left == dirty.Right)
        ++dirty.Right;
    if (dirty.Top == dirty.Bottom)
        ++dirty.Bottom;
    std::optional<TOpRecord> record;
    if (IsFreehand(tool) || tool == dtAirBrush) {
        // The pen's width is already in image pixels: its record says so
        // with the scale 1.
        record = Set_UndoRedo_Paint_1_OP(tool == dtAirBrush ? 1 : 0, FState.FDrawWidth, tool == dtPen ? 1.0 : FScale,
                                         FState.FDrawColor1, FDrawPoint, dirty, AStr_X_Y);
    } else if (tool == dtStLine || tool == dtStArrow) {
        const QPoint &s = FDrawPoint.StartPt, &e = FDrawPoint.EndPt;
        // Lines and arrows log the drag's bounding box, grown by the margin and bounded to the
        // photo, instead of FDirty. For example, s (10, 40) and e (200, 20) give 0, 0 to 230, 70.
        const TRecordRect box = {std::max(0, std::min(s.x(), e.x()) - DirtyMargin),
                                 std::max(0, std::min(s.y(), e.y()) - DirtyMargin),
                                 std::min(FView.Bitmap().Width(), std::max(s.x(), e.x()) + DirtyMargin),
                                 std::min(FView.Bitmap().Height(), std::max(s.y(), e.y()) + DirtyMargin)};
        record = Set_UndoRedo_Paint_3_OP(tool == dtStArrow ? 1 : 0, FState.FDrawWidth, FScale, FState.FDrawColor1,
                                         FDrawPoint, box);
    } else {
        record = Set_UndoRedo_Paint_4_OP(ShapeNumber(tool), FState.Shape, FState.FDrawWidth, FScale, FDrawPoint,
                                         dirty);
    }
    // The record names the draw stage only when the view has one; otherwise no identity is set
    // here.
    if (const TImageLayer *stage = FView.FindRole(lrDrawStage))
        record->SetIdentity(stage->Identity());
    // The points are cleared so the next stroke starts empty.
    AStr_X_Y.clear();
    return record;
}
