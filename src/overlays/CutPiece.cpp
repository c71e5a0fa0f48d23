/*
 * Cuts a rectangle of the photo out into a floating piece layer, pastes it back, and keeps the
 * piece's log record in step with it. CutOut copies the pixels and fills the hole, and
 * CreateCutPiece wraps them as the lrCutPiece layer. PasteCutPiece and DeleteCutPiece both end the
 * piece through RemovePiece, which clears the selection and deletes the cut frame and the layer.
 * The record sits in the photo's undo/redo list at the index held in the piece's Tag. PieceRecord
 * is the single reader of that record, and it refuses a bad index or a record of the wrong kind.
 */
#include "overlays/CutPiece.h"

#include "overlays/PaintRecords.h"

#include <QPainter>

#include <cmath>

namespace {

void RemovePiece(TCanvasMouse &mouse, TImageLayer &piece)
{
    TImgView32 &view = mouse.View();
    TImageLayer *frame = mouse.Frame(ofCut);
    // The selection is dropped before either layer is deleted. The frame is deleted only when the
    // mouse reports one.
    mouse.SelectLayer(nullptr);
    if (frame)
        view.DeleteLayer(*frame);
    view.DeleteLayer(piece);
}

// The record behind the piece, read from the log; throws ERecordParse for a
// damaged one and std::invalid_argument when it is not a cut record.
TOpRecord PieceRecord(const TImageLayer &piece, const TUndoRedoImgListItem &photo)
{
    // Tag is the record's index in the log, so any tag outside 0..Count() − 1 has no record to
    // read.
    if (piece.Tag < 0 || piece.Tag >= photo.UndoRedoList->Count())
        throw std::invalid_argument("the cut piece has no record");
    TOpRecord record = TOpRecord::Parse(photo.UndoRedoList->GetItem(piece.Tag).Apply_Str);
    // Only a paint record of sub-kind 0 is a cut record. Any other sub-kind is refused rather than
    // rewritten.
    if (record.Kind() != rkPaint || record.SubKind() != 0)
        throw std::invalid_argument("the cut piece's record is not a cut record");
    return record;
}

} // namespace

void CutOut(TBitmap32 &photo, const QRect &rect, TColor32 color, TBitmap32 &piece)
{
    // Each row copies rect.width() pixels straight from PixelPtr, so rect must lie inside the
    // photo.
    piece.SetSize(rect.width(), rect.height());
    for (int y = 0; y < rect.height(); ++y)
        std::copy_n(photo.PixelPtr(rect.left(), rect.top() + y), rect.width(), piece.ScanLine(y));
    // FillRect's right and bottom are exclusive: a rect at (10, 20) of 5 × 3 fills x 10..14 and y
    // 20..22.
    photo.FillRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), color);
}

void PastePiece(TBitmap32 &photo, const TBitmap32 &piece, const QRect &rect)
{
    if (piece.Empty() || rect.isEmpty())
        return;
    // The same call that draws the piece's layer into the saved picture.
    QImage canvas = photo.OpaqueImageView();
    QPainter painter(&canvas);
    // Smoothing is off, so a resized piece scales by nearest pixel, as its layer shows on the
    // canvas.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(rect), piece.ToOpaqueImage());
}

TImageLayer *CutPieceLayer(TImgView32 &view) { return view.FindRole(lrCutPiece); }

TImageLayer &CreateCutPiece(TImgView32 &view, std::unique_ptr<TBitmap32> pixels, const QRect &rect)
{
    pixels->SetDrawMode(dmOpaque);
    TImageLayer &piece = view.AddLayer(lkBitmap, lrCutPiece);
    piece.SetBitmap(std::move(pixels));
    piece.SetLocation(QRectF(rect));
    return piece;
}

// Rounding inward keeps the rectangle within the float location: edges at x 10.4 and 20.6 become
// 11 and 20.
QRect CutPieceRect(const TImageLayer &piece) { return ToQRect(RoundInward(piece.Location())); }

void SnapCutRect(QRectF &proposed, int width, int height)
{
    // In the default rounding mode, nearbyint sends halves to even (2.5 → 2, 3.5 → 4). The size is
    // rounded on its own rather than from rounded edges, so a drag of 40.0 wide at 10.5 keeps 40
    // wide at 10.
    auto round = [](double v) { return int(std::nearbyint(v)); };
    const int left = round(proposed.left()), top = round(proposed.top());
    proposed = QRectF(left, top, std::max(1, round(proposed.width())), std::max(1, round(proposed.height())));
    ClampToPhoto(proposed, width, height);
}

void PasteCutPiece(TCanvasMouse &mouse)
{
    TImgView32 &view = mouse.View();
    TImageLayer *piece = CutPieceLayer(view);
    if (!piece)
        return;
    if (const TBitmap32 *pixels = piece->Bitmap())
        PastePiece(view.Bitmap(), *pixels, CutPieceRect(*piece));
    // The piece is removed only after its pixels are in the photo.
    RemovePiece(mouse, *piece);
    view.Changed();
}

bool DeleteCutPiece(TCanvasMouse &mouse, TUndoRedoImgListItem &photo)
{
    TImageLayer *piece = CutPieceLayer(mouse.View());
    if (!piece)
        return false;
    // PieceRecord throws before anything changes, so a piece with a bad record stays on the canvas
    // and selected.
    TOpRecord record = PieceRecord(*piece, photo);
    // ADeleted marks the record in place, so the log keeps its length and order. The hole the cut
    // left stays in the photo.
    record.Set("ADeleted", 1);
    photo.RewriteRecord(piece->Tag, record.ToString());
    RemovePiece(mouse, *piece);
    mouse.View().Changed();
    return true;
}

void RewriteCutRecord(const TImageLayer &piece, TUndoRedoImgListItem &photo)
{
    TOpRecord record = PieceRecord(piece, photo);
    // Only ANowRect changes, to the whole-pixel rectangle the piece covers now; the other fields
    // of the record stay.
    record.Set("ANowRect", ToRecordRect(CutPieceRect(piece)));
    photo.RewriteRecord(piece.Tag, record.ToString());
}
