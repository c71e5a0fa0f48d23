#pragma once
// The geometry records "크기변경", "자르기", "회전" and "적목제거": their
// texts and their appliers.

#include "history/OpRecord.h"
#include "platform/Bitmap32.h"

class TApplierTable;

TOpRecord SizeChangeRecord(int AW, int AH);
TOpRecord RotateRecord(int Kind);
TOpRecord CutRecord(const TRecordRect &ARect);
TOpRecord RedEyeRecord(const TRecordRect &ARect, int ACount, int AValue);

// Resizes the raster to AW x AH pixels (the raster alone, no layers).
void UndoRedo_SizeChange(TBitmap32 &canvas, int AW, int AH);
// Kinds 1 to 4 pass through; any other value turns clockwise (kind 0).
int RotateKindOfRecord(int ARotate_Index);
void UndoRedo_Rotate(TBitmap32 &canvas, int ARotate_Index);
// Keeps exactly the record's block, whatever the crop page shows; the
// corners are ordered and clipped to the raster. Throws
// std::invalid_argument, the raster unchanged, when no pixel is left.
void UndoRedo_Cut(TBitmap32 &canvas, const TRecordRect &ARect);
// The correction of the record's area at its amount; the layer index the
// record carries plays no part.
void UndoRedo_RedEye(TBitmap32 &canvas, const TRecordRect &ARect, int AValue);

void RegisterGeometryAppliers(TApplierTable &table);
