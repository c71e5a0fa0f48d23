#pragma once
// The piece of the rectangular cut-out: its pixels leave a hole of the fill
// colour in the photo and float above it as a layer that the user drags and
// resizes, until they are pasted back where the piece lies.

#include "history/UndoRedoList.h"
#include "overlays/CanvasMouse.h"

#include <QRect>

// Copies the rectangle's pixels into piece and fills it in the photo with
// color. The rectangle lies inside the photo.
void CutOut(TBitmap32 &photo, const QRect &rect, TColor32 color, TBitmap32 &piece);
// Draws piece over rect of the photo, stretched to it as the canvas shows
// the piece's layer there (nearest pixel).
void PastePiece(TBitmap32 &photo, const TBitmap32 &piece, const QRect &rect);

// The piece layer, or nullptr.
TImageLayer *CutPieceLayer(TImgView32 &view);
// Makes the piece layer at rect from the cut pixels.
TImageLayer &CreateCutPiece(TImgView32 &view, std::unique_ptr<TBitmap32> pixels, const QRect &rect);
// Where the piece lies, in whole pixels (its location rounded inward).
QRect CutPieceRect(const TImageLayer &piece);

// The rectangle the piece's frame proposes (already clamped into the
// photo), in whole pixels: the left and top edges and the size rounded, so
// that a move keeps the size; at least one pixel, still within the photo.
void SnapCutRect(QRectF &proposed, int width, int height);

// Pastes the piece back into the photo at its place and removes it with its
// frame. Nothing without a piece.
void PasteCutPiece(TCanvasMouse &mouse);
// "레이어 삭제" of the piece: its record (at the piece's tag in log) takes the
// deleted form, and the piece and its frame go; the hole stays. False
// without a piece.
bool DeleteCutPiece(TCanvasMouse &mouse, TUndoRedoImgListItem &photo);
// The piece's record follows where the piece lies now.
void RewriteCutRecord(const TImageLayer &piece, TUndoRedoImgListItem &photo);
