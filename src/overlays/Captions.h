#pragma once
// Text boxes and speech balloons in the core: where a new caption lands,
// the layer that shows it, the balloon pictures and their orientations, the
// "텍스트상자" and "말풍선" records and their replay. The text and balloon
// pages build on these.

#include "history/ReplayEngine.h"
#include "overlays/CaptionItem.h"

#include <QPoint>
#include <QRectF>
#include <QString>

// A new caption's side in image pixels, at most the photo's.
constexpr int NewCaptionSide = 150;

// A width × height caption centred on the visible part of the view, moved
// right or down to 0 where it would begin left of or above the photo.
QRectF CentredCaptionPlace(const TImgView32 &view, int width, int height);
// A new caption (150 × 150, each side at most the photo's) centred on the
// view, or with its top-left corner at click.
QRectF NewCaptionPlace(const TImgView32 &view);
QRectF NewCaptionPlace(const TImgView32 &view, const QPoint &click);

// "Image/Balloon/BALLOON<shape + 1>.png", and the file found for it beside
// the program (empty when it is missing or the shape is not 0..42).
constexpr int BalloonShapeCount = 43;
QString BalloonPath(int shape);
QString BalloonFile(int shape);

// The orientations 0..7 ("원본" … "시계 + 상하"): the turns and mirrors of
// TransformBitmap applied in order.
void OrientBalloon(TBitmap32 &picture, int orientation);
// Loads the PNG file with its alpha into target and orients it; throws
// EImageDecode when the file does not read.
void LoadBalloonPicture(TBitmap32 &target, const QString &file, int orientation);

// CreateCaption: the layer of item at location — a text box, or a balloon
// showing its picture (loaded from the item's file and orientation,
// stretched, blended) under its caption. Throws EImageDecode for a balloon
// picture that does not read, leaving no layer.
TImageLayer &CreateCaption(TImgView32 &view, const TBalloonItem &item, const QRectF &location);
// A selected balloon whose shape or orientation changed shows its new picture.
void ReloadBalloonPicture(TImageLayer &balloon);

// The records of a caption at location (rounded inward), the all-files flag
// 0, and the items they describe.
TOpRecord TextBoxRecord(const TBalloonItem &item, const QRectF &location);
TOpRecord BalloonRecord(const TBalloonItem &item, const QRectF &location);
TBalloonItem TextBoxItem(const TOpRecord &record);
TBalloonItem BalloonItem(const TOpRecord &record);

// After a caption changed (text, options, place): its record, at its tag in
// log, is rewritten in place from the item and the layer's location, keeping
// identity and list position. A record that is not that caption's is left
// alone.
void LogCaption(const TImageLayer &caption, TUndoRedoList &log);

// The replay of "텍스트상자": the box at the record's rectangle or, for a
// record written for every photo (all-files flag 1), centred on the view
// with the record's size, after which the record keeps that place with
// flag 0.
TImageLayer *UndoRedo_TextBox(TOpRecord &record, TReplayContext &context);
// The replay of "말풍선". A balloon whose picture is missing is left out
// with the notice "파일이 없습니다."; in a commit it throws EImageDecode.
TImageLayer *UndoRedo_Balloon(TOpRecord &record, TReplayContext &context);

void RegisterCaptionAppliers(TApplierTable &table);
