/*
 * Keeps the canvas's layer pairs and overlay deletion consistent. The draw stage is a 1 × 1
 * key-coloured bitmap stretched over the photo, followed by a plain positioned layer; it is always
 * created and removed as a pair, and creation removes any old stage first. Replayed drawings get a
 * placeholder layer that is tagged with its record index. Deleting an overlay toggles the layer of
 * the record it came from and commits a deletion record.
 */
#include "overlays/OverlayCommands.h"

#include "overlays/CanvasMouse.h"

TImageLayer &CreateDrawStage(TImgView32 &view)
{
    RemoveDrawStage(view);
    TImageLayer &stage = view.AddLayer(lkBitmap, lrDrawStage);
    // One key-coloured pixel stretched over the photo shows exactly what a
    // photo-sized sheet of it would (nothing) without its 48 MB.
    auto sheet = std::make_unique<TBitmap32>(1, 1);
    sheet->Clear(DrawStageKeyColor);
    sheet->SetDrawMode(dmTransparent);
    stage.SetTransparentColor(DrawStageKeyColor);
    stage.SetBitmap(std::move(sheet));
    stage.SetLocation(QRectF(0, 0, view.Bitmap().Width(), view.Bitmap().Height()));
    view.AddLayer(lkPositioned, lrPlain);
    return stage;
}

void RemoveDrawStage(TImgView32 &view)
{
    TImageLayer *stage = view.FindRole(lrDrawStage);
    if (!stage)
        return;
    const int index = view.IndexOf(*stage);
    // The plain layer above is deleted first so that index still points at the stage; deleting the
    // stage first would shift the plain layer down to index.
    if (index + 1 < view.LayerCount() && view.Layer(index + 1).Role() == lrPlain)
        view.DeleteLayerAt(index + 1);
    view.DeleteLayerAt(index);
}

TImageLayer &UndoRedo_CreateDrawLayer(TImgView32 &view, int recordIndex)
{
    RemoveDrawStage(view);
    TImageLayer &placeholder = view.AddLayer(lkBitmap, lrDrawing);
    // The placeholder is empty and must not capture mouse hits meant for the layers beneath it.
    placeholder.SetHitTest(false);
    placeholder.Tag = recordIndex;
    return placeholder;
}

bool DeleteSelectedOverlay(TCanvasMouse &mouse, TCommitTarget &target)
{
    TImageLayer *overlay = mouse.Selected(ofCaption);
    if (!overlay)
        overlay = mouse.Selected(ofSticker);
    if (!overlay || target.Photo < 0 || target.Photo >= target.Photos.Count())
        return false;
    const int tag = overlay->Tag;
    TUndoRedoImgListItem &photo = target.Photos.GetItem(target.Photo);
    // The tag is a record index and must refer to one of the photo's records up to its current
    // position.
    if (tag < 0 || tag > photo.Index)
        return false;
    // The record is read before anything changes, so a bad one changes nothing.
    TOpRecord record(rkDelLayer);
    record.Set("ATag", tag);
    mouse.DropOverlaySelections();
    ShiftRecordLayer(smToggle, tag, *photo.UndoRedoList, target.View);
    CommitEdit(target, record, csCurrentPhoto, caShown);
    return true;
}
