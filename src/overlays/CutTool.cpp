/*
 * Drives the rectangular cut-out from mouse events. Down pastes any floating piece back and takes
 * a copy of the photo into the shared TPhotoCopy. Move draws a dotted marquee straight into the
 * photo, after first restoring from that copy the area the previous marquee touched. Up clears the
 * marquee through Cancel and then cuts the rectangle out. FMouseClickBool marks a drag under way,
 * and FMarqueeArea is the only region where the photo differs from the copy.
 */
#include "overlays/CutTool.h"

#include "overlays/BitmapCanvas.h"
#include "overlays/CutPiece.h"
#include "overlays/PaintRecords.h"

#include <array>

namespace {

// The rectangle between two corners, right and bottom exclusive.
QRect Between(const QPoint &a, const QPoint &b)
{
    // QRect's right and bottom are inclusive, so the − 1 excludes the larger corner. Corners (5,
    // 8) and (2, 3) give x 2..4 and y 3..7, a 3 × 5 rectangle. Equal corners give an empty
    // rectangle.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

} // namespace

TCutTool::TCutTool(TCanvasMouse &mouse, TPhotoCopy &copy) : FMouse(mouse), FImage_Temp(copy) {}

void TCutTool::Down(const QPoint &p)
{
    TImgView32 &view = FMouse.View();
    if (view.Bitmap().Empty())
        return;
    // The earlier piece is pasted first, so the copy taken next already holds it.
    PasteCutPiece(FMouse);
    FImage_Temp.Take(view.Bitmap());
    // With no marquee drawn yet, the first Move restores nothing.
    FMarqueeArea = QRect();
    FDrawPoint = {p, p};
    FMouseClickBool = true;
}

void TCutTool::DrawMarquee(const QPoint &p)
{
    TImgView32 &view = FMouse.View();
    TBitmap32 &photo = view.Bitmap();
    const QRect before = FMarqueeArea;
    // Only the last marquee's area differs from the copy, so restoring it erases the old marquee
    // before the new one is drawn.
    FImage_Temp.Restore(photo, before);
    TBitmapCanvas canvas(photo);
    // Below full size a one-pixel dotted line would all but vanish on the
    // screen: the marquee then takes a two-pixel pen.
    const bool small = view.Display().Scale < 1;
    canvas.Pen = {Color32(0, 0, 0), small ? 2 : 1, psDot, small ? pkSquare : pkRound};
    canvas.Brush.Style = bsClear;
    const QRect marquee = Between(FDrawPoint.StartPt, p);
    canvas.Rectangle(marquee.topLeft(), marquee.bottomRight());
    const std::array corners = {marquee.topLeft(), marquee.bottomRight()};
    // TouchedArea grows the two corners by the pen's reach, bounded to the photo; that is what the
    // next draw or Cancel must restore.
    FMarqueeArea = TouchedArea(corners, canvas.PenReach(), photo.Width(), photo.Height());
    // The union repaints both the erased marquee and the new one.
    view.Changed(QRectF(before.united(FMarqueeArea)));
}

void TCutTool::Move(const QPoint &p)
{
    if (!FMouseClickBool)
        return;
    FDrawPoint.EndPt = p;
    DrawMarquee(p);
}

void TCutTool::Cancel()
{
    if (!FMouseClickBool)
        return;
    FMouseClickBool = false;
    TImgView32 &view = FMouse.View();
    FImage_Temp.Restore(view.Bitmap(), FMarqueeArea);
    view.Changed(QRectF(FMarqueeArea));
    FMarqueeArea = QRect();
}

std::optional<TCutResult> TCutTool::Up(const QPoint &p, TColor32 fill)
{
    if (!FMouseClickBool)
        return std::nullopt;
    // Cancel restores the photo from the copy first, so the marquee's dots never end up in the
    // piece or the hole.
    Cancel();
    // A click without a drag cuts nothing.
    if (p == FDrawPoint.StartPt)
        return std::nullopt;
    TImgView32 &view = FMouse.View();
    TBitmap32 &photo = view.Bitmap();
    // The drag may run off the photo. The intersection keeps the cut inside it, as CutOut
    // requires.
    const QRect cut = Between(FDrawPoint.StartPt, p).intersected(QRect(0, 0, photo.Width(), photo.Height()));
    if (cut.isEmpty())
        return std::nullopt;
    auto pixels = std::make_unique<TBitmap32>();
    CutOut(photo, cut, fill, *pixels);
    TImageLayer &piece = CreateCutPiece(view, std::move(pixels), cut);
    FMouse.SelectLayer(&piece);
    view.Changed(QRectF(cut));
    return TCutResult{&piece, CutRecord(cut, cut, fill, false)};
}
