#pragma once
// The "필터" records of the advanced filter dialogs and the mosaic tool
// (sub-kinds 1 to 5) and their replay.

#include "effects/Textures.h"
#include "history/OpRecord.h"
#include "history/ReplayEngine.h"

// 필터 (1)|(texture kind)|(file index)|(option): 0 for the background
// effect, 1 for the paper.
TOpRecord TextureRecord(TTextureType type, int fileIndex, int option);
// 필터 (2)|(side)|(fade)|(margin)|(R,G,B)
TOpRecord GradientRecord(int side, int fade, int margin, int colour);
// 필터 (3)|(centre x)|(centre y)|(focus size)|(background blur)
TOpRecord OutFocusRecord(int cx, int cy, int size, int blur);
// 필터 (4)|(left,top)-(right,bottom)
TOpRecord MosaicRecord(const TRecordRect &rect);
// 필터 (5)|(size)|(level)|(R,G,B)
TOpRecord ReflectRecord(int size, int level, int colour);

// The replay entry points. A texture whose file is missing stops the
// replay with a message naming it; the mosaic runs exactly its rectangle.
TImageLayer *UndoRedo_FIlter_1(const TOpRecord &record, TReplayContext &context);
TImageLayer *UndoRedo_FIlter_2(const TOpRecord &record, TReplayContext &context);
TImageLayer *UndoRedo_FIlter_3(const TOpRecord &record, TReplayContext &context);
TImageLayer *UndoRedo_FIlter_4(const TOpRecord &record, TReplayContext &context);
TImageLayer *UndoRedo_FIlter_5(const TOpRecord &record, TReplayContext &context);

void RegisterCompositeFilterAppliers(TApplierTable &table);
