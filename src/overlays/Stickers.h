#pragma once
// Stickers in the core: the picture file of a sticker, the layer that shows
// it, where a new sticker lands, the record it is logged by and kept up to
// date with, and the replay of "스티커" records. The sticker page builds on
// these.

#include "history/ReplayEngine.h"

#include <QImage>
#include <QRectF>
#include <QString>

// program folder + "iMAGE\Stamp\" + name + ".Png"; empty when it is missing.
QString StickerFile(const QString &name);

// Loads a sticker picture into a new sticker layer at location: ".BMP"
// straight, ".PNG" with its alpha, ".JPG" as JPEG (by the upper-cased
// extension; others give an empty layer), in blend mode. A picture that
// does not decode throws and leaves no layer.
TImageLayer &CreateStickerLayer(TImgView32 &view, const QString &file, const QRectF &location);

// Where a W × H sticker goes when it is placed anew: centred on the image
// point c, (c.x − W div 2, c.y − H div 2) to (c.x + W div 2 − 1, c.y + H div 2 − 1).
QRectF StickerPlace(const QPoint &centre, int width, int height);

// The centre of the visible part of the view in image pixels: the viewport's
// middle pixel seen through the display, rounded halves to even.
QPoint VisibleCentre(const TImgView32 &view);

// A sticker placed anew on the photo of view: centred on the visible part of
// the view, then clamped into the photo.
QRectF PlaceNewSticker(const TImgView32 &view, int width, int height);

// The record that adds the sticker called name. It carries the all-files
// flag, so the sticker is placed anew where it is first made; the applier
// then settles the record at the place it took.
TOpRecord StickerRecord(const QString &name);

// StickerResizing, once a sticker has moved or changed size: its record (at
// its tag in log) is rewritten in place with the location rounded inward
// and the all-files flag 0, keeping its identity and name. A record that is
// not that sticker's is left alone.
void StickerResizing(const TImageLayer &sticker, TUndoRedoList &log);

// The replay of a "스티커" record (UndoRedo_Stamp): the sticker at the
// record's rectangle or, when the record asks to be placed anew (all-files
// flag 1), placed by PlaceNewSticker, after which the record keeps that
// rectangle with flag 0. A sticker whose file is missing is left out with
// the notice "파일이 없습니다."; in a commit it throws EImageDecode instead.
TImageLayer *UndoRedo_Stamp(TOpRecord &record, TReplayContext &context);

// The thumbnail of a sticker picture: the longer side side pixels, the
// shorter Round(shorter / (longer / side)) (halves to even), centred on a
// transparent side × side square.
QSize StickerThumbSize(const QSize &picture, int side);
QImage StickerThumbnail(const QImage &picture, int side);

void RegisterOverlayAppliers(TApplierTable &table);
