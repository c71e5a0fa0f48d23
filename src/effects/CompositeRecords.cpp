/*
 * Builds the operation records for filter sub-kinds 1 to 5 and replays them on the view's photo.
 * Each builder stores its arguments under named keys, and the applier for the same sub-kind reads
 * those keys back, so a key renamed on one side must be renamed on the other.
 * RegisterCompositeFilterAppliers pairs each sub-kind with its applier in the replay table. Every
 * applier changes the photo in place and returns nullptr.
 */
#include "effects/CompositeRecords.h"

#include "effects/GradientEffect.h"
#include "effects/MosaicArea.h"
#include "effects/OutFocus.h"
#include "effects/ReflectEffect.h"

TOpRecord TextureRecord(TTextureType type, int fileIndex, int option)
{
    TOpRecord record(rkFilter, 1);
    record.Set("AIndex", int(type)).Set("AFileIndex", fileIndex).Set("AOp", option);
    return record;
}

TOpRecord GradientRecord(int side, int fade, int margin, int colour)
{
    TOpRecord record(rkFilter, 2);
    record.Set("AWay", side).Set("ASize", fade).Set("AMargin", margin).SetColor("AColor", colour);
    return record;
}

TOpRecord OutFocusRecord(int cx, int cy, int size, int blur)
{
    TOpRecord record(rkFilter, 3);
    record.Set("AW", cx).Set("AH", cy).Set("ASize1", size).Set("ABackOp", blur);
    return record;
}

TOpRecord MosaicRecord(const TRecordRect &rect)
{
    TOpRecord record(rkFilter, 4);
    record.Set("ARect", rect);
    return record;
}

TOpRecord ReflectRecord(int size, int level, int colour)
{
    TOpRecord record(rkFilter, 5);
    record.Set("ASize", size).Set("ALevel", level).SetColor("AColor", colour);
    return record;
}

TImageLayer *UndoRedo_FIlter_1(const TOpRecord &record, TReplayContext &context)
{
    // A non-zero AIndex selects the paper texture and zero selects the old-picture one; only the
    // old-picture path reads AOp.
    const TTextureType type = record.Int("AIndex") != 0 ? tttPaper : tttOldPicture;
    // Read before the photo changes: a missing file leaves it as it is.
    const TBitmap32 texture = LoadTexture(type, record.Int("AFileIndex"));
    TBitmap32 &photo = context.View.Bitmap();
    if (type == tttPaper)
        ApplyPaperTexture(photo, texture);
    else
        ApplyOldPictureTexture(photo, texture, record.Int("AOp"));
    return nullptr;
}

TImageLayer *UndoRedo_FIlter_2(const TOpRecord &record, TReplayContext &context)
{
    // The record stores side, fade and margin in that order, but GradientEffect takes side, margin
    // and fade, so ASize, the fade length, is passed last.
    GradientEffect(context.View.Bitmap(), record.Color("AColor"), record.Int("AWay"), record.Int("AMargin"),
                   record.Int("ASize"));
    return nullptr;
}

TImageLayer *UndoRedo_FIlter_3(const TOpRecord &record, TReplayContext &context)
{
    TBitmap32 &photo = context.View.Bitmap();
    // The photo is passed as both source and target, which OutFocusEffect allows.
    OutFocusEffect(photo, photo, record.Int("AW"), record.Int("AH"), record.Int("ASize1"), record.Int("ABackOp"));
    return nullptr;
}

TImageLayer *UndoRedo_FIlter_4(const TOpRecord &record, TReplayContext &context)
{
    MosaicArea(context.View.Bitmap(), record.Rect("ARect"));
    return nullptr;
}

TImageLayer *UndoRedo_FIlter_5(const TOpRecord &record, TReplayContext &context)
{
    ReflectEffect(context.View.Bitmap(), record.Int("ASize"), record.Color("AColor"), record.Int("ALevel"));
    return nullptr;
}

void RegisterCompositeFilterAppliers(TApplierTable &table)
{
    // Each sub-kind registered here is the same number its builder above writes into the record.
    table.Register(rkFilter, 1, UndoRedo_FIlter_1);
    table.Register(rkFilter, 2, UndoRedo_FIlter_2);
    table.Register(rkFilter, 3, UndoRedo_FIlter_3);
    table.Register(rkFilter, 4, UndoRedo_FIlter_4);
    table.Register(rkFilter, 5, UndoRedo_FIlter_5);
}
