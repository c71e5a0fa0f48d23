#pragma once
// Frames in the core: border sets (an opaque picture and its description,
// built around the photo, which grows by the borders) and overlay pictures
// laid over the whole photo; the frame list with its thumbnails, the "액자"
// record and its replay. A frame goes straight into the photo's pixels.

#include "history/ReplayEngine.h"
#include "overlays/FrameBorders.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// program folder + "iMAGE\Album\" + name. Throws EImageDecode, naming the
// file, when it is missing or name is not a plain file name.
QString FrameFile(const QString &name);
// By the upper-cased extension: ".BMP" files are border sets; every other
// frame is an overlay.
bool IsBorderSet(const QString &file);

// The border-set composition from the picture file and the description
// beside it (ApplyFrameBorders).
void ApplyFrameBorders(TBitmap32 &photo, const QString &frameFile, int viewHeight, int viewWidth, bool fit);

// The overlay composition: with fit the photo is first resized (bilinear,
// ResizeBitmap) to the frame's size. The frame, premultiplied
// (c × a + 127) div 255 and stretched bilinearly to the photo's size, is
// laid over it: colour c' + (t × (255 − a) + 127) div 255, alpha
// a + (ta × (255 − a) + 127) div 255.
void LayFrameOverlay(TBitmap32 &photo, const TBitmap32 &frame, bool fit);
// The same from the file (ApplyFrameOverlay), read with its alpha.
void ApplyFrameOverlay(TBitmap32 &photo, const QString &frameFile, bool fit);

// Either composition by the kind of the file; view serves fitted border sets.
void ApplyFrame(TBitmap32 &photo, const QString &frameFile, const QSize &view, bool fit);

// The frame list of a folder: every "*.bmp", then every "*.png" file (any
// letter case), each group in name order.
QStringList FrameFiles(const QString &folder);
// A frame's thumbnail: border sets as they are, overlays laid over their
// own size of the colour C0DCC0 (red C0, green DC, blue C0); then
// nearest-neighbour to side × side, black pixels transparent.
QImage FrameThumbnail(const QString &file, int side);

// The "액자" record of a frame committed as previewed: the file name, the
// fit flag and, for a fitted border set, the view size it was built for.
TOpRecord AlbumRecord(const QString &name, bool fit, const QSize &view);
// The replay of an "액자" record: the frame by ApplyFrame, a fitted border
// set at the view size the record keeps (records without one: the view's).
TImageLayer *UndoRedo_Album(TOpRecord &record, TReplayContext &context);

void RegisterFrameAppliers(TApplierTable &table);
