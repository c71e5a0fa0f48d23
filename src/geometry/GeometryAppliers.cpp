/*
 * Builds the records of the geometry edits (resize, rotation, crop and red-eye) and the appliers
 * that replay them. Each applier reads the record's named fields, edits the view's bitmap in place
 * and returns no layer. The record makers and the appliers must use the same field names.
 */
#include "geometry/GeometryAppliers.h"

#include "geometry/RedEye.h"
#include "geometry/Resize.h"
#include "geometry/SelectionFrame.h"
#include "geometry/Transform.h"
#include "history/ReplayEngine.h"

#include <stdexcept>

TOpRecord SizeChangeRecord(int AW, int AH)
{
    TOpRecord record(rkSizeChange);
    record.Set("AW", AW).Set("AH", AH);
    return record;
}

TOpRecord RotateRecord(int Kind)
{
    TOpRecord record(rkRotate);
    record.Set("ARotate_Index", Kind);
    return record;
}

TOpRecord CutRecord(const TRecordRect &ARect)
{
    TOpRecord record(rkCut);
    record.Set("ARect", ARect);
    return record;
}

TOpRecord RedEyeRecord(const TRecordRect &ARect, int ACount, int AValue)
{
    TOpRecord record(rkRedEye);
    record.Set("ARect", ARect).Set("ACount", ACount).Set("AValue", AValue);
    return record;
}

void UndoRedo_SizeChange(TBitmap32 &canvas, int AW, int AH)
{
    // Resized to exactly AW × AH pixels, with the canvas as both source and target.
    ResizeBitmap(canvas, canvas, AW, AH, rmPixels);
}

int RotateKindOfRecord(int ARotate_Index)
{
    // Indices outside tkTurnHalf..tkMirrorVert replay as tkTurnRight.
    return ARotate_Index >= tkTurnHalf && ARotate_Index <= tkMirrorVert ? ARotate_Index : tkTurnRight;
}

void UndoRedo_Rotate(TBitmap32 &canvas, int ARotate_Index)
{
    TransformBitmap(canvas, RotateKindOfRecord(ARotate_Index));
}

void UndoRedo_Cut(TBitmap32 &canvas, const TRecordRect &ARect)
{
    // The crop uses the block that OrderAndClip makes from ARect and the canvas size, not ARect
    // itself.
    const TRecordRect block = OrderAndClip(ARect, canvas.Width(), canvas.Height());
    // A block with no width or no height throws invalid_argument to the caller instead of cropping
    // to nothing.
    if (block.Right <= block.Left || block.Bottom <= block.Top)
        throw std::invalid_argument("the crop rectangle holds no pixel of the photo");
    canvas.Crop(block.Left, block.Top, block.Right, block.Bottom);
}

void UndoRedo_RedEye(TBitmap32 &canvas, const TRecordRect &ARect, int AValue)
{
    CorrectRedEye(canvas, canvas, ARect, AValue);
}

void RegisterGeometryAppliers(TApplierTable &table)
{
    // Each applier registers under its record kind with -1 and works on context.View.Bitmap().
    table.Register(rkSizeChange, -1, [](const TOpRecord &record, TReplayContext &context) -> TImageLayer * {
        UndoRedo_SizeChange(context.View.Bitmap(), record.Int("AW"), record.Int("AH"));
        return nullptr;
    });
    table.Register(rkRotate, -1, [](const TOpRecord &record, TReplayContext &context) -> TImageLayer * {
        UndoRedo_Rotate(context.View.Bitmap(), record.Int("ARotate_Index"));
        return nullptr;
    });
    table.Register(rkCut, -1, [](const TOpRecord &record, TReplayContext &context) -> TImageLayer * {
        UndoRedo_Cut(context.View.Bitmap(), record.Rect("ARect"));
        return nullptr;
    });
    table.Register(rkRedEye, -1, [](const TOpRecord &record, TReplayContext &context) -> TImageLayer * {
        UndoRedo_RedEye(context.View.Bitmap(), record.Rect("ARect"), record.Int("AValue"));
        return nullptr;
    });
}
