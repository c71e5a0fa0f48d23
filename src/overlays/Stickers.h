#pragma once
// Stickers in the core: the picture file of a sticker, the layer that shows
// it and the replay of "스티커" records. The sticker page builds on these.

#include "history/ReplayEngine.h"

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

// The replay of a "스티커" record: the sticker at the record's rectangle, or
// centred on the view when the record was made for all files. A sticker
// whose file is missing is left out.
TImageLayer *UndoRedo_Stamp(const TOpRecord &record, TReplayContext &context);

void RegisterOverlayAppliers(TApplierTable &table);
