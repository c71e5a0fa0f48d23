#include "history/CommitPath.h"

#include <stdexcept>

namespace {

// Layers of the records of the dropped redo tail go with them.
void DropLayersFrom(int position, const TImageLayer *kept, TImgView32 &view)
{
    for (int i = view.LayerCount() - 1; i >= 0; --i) {
        const TImageLayer &layer = view.Layer(i);
        if (layer.Tag >= position && &layer != kept)
            view.DeleteLayerAt(i);
    }
}

} // namespace

TCommitResult CommitEdit(TCommitTarget &target, TOpRecord record, TCommitScope scope, TCommitApply apply,
                         TImageLayer *shown)
{
    if (target.Photo < 0 || target.Photo >= target.Photos.Count())
        throw std::invalid_argument("no photo to log the edit to");
    TUndoRedoImgListItem &photo = target.Photos.GetItem(target.Photo);
    const int position = photo.Index + 1;
    TImageLayer *layer = shown;
    if (apply == caRunApplier) {
        const TApplier *applier = target.Appliers.Find(record.Kind(), record.SubKind());
        if (!applier)
            throw std::invalid_argument(std::string("no applier for the record kind ") +
                                        record.Layout().Applier);
        if (target.Backup)
            target.Backup->Take(target.View, *photo.UndoRedoList);
        // The record runs as it will stand in the log: at its position, past
        // a redo tail that the logging drops.
        TUndoRedoList &log = *photo.UndoRedoList;
        if (record.HasListTag())
            record.SetListTag(position);
        TReplayContext context{target.View, log, position, rsCommit};
        try {
            layer = (*applier)(record, context);
        } catch (...) {
            if (target.Backup)
                target.Backup->Restore(target.View, log);
            throw;
        }
    }
    if (layer && record.HasIdentity()) {
        layer->Tag = position;
        record.SetIdentity(layer->Identity());
    }
    if (scope == csAllPhotos) {
        // The other photos place the overlay anew when they first make it;
        // this photo keeps it as the applier placed it.
        const char *allPhotos = record.Layout().AllPhotosField;
        TOpRecord shared = record;
        if (allPhotos)
            shared.Set(allPhotos, 1);
        LogRecordForAllPhotos(target.Photos, shared);
        if (allPhotos) {
            if (record.HasListTag())
                record.SetListTag(position);
            photo.RewriteRecord(position, record.ToString());
        }
    } else {
        if (record.HasListTag())
            record.SetListTag(position);
        photo.LogRecord(record.ToString());
    }
    DropLayersFrom(position, layer, target.View);
    target.View.Changed();
    return {position, layer};
}
