/*
 * Snapshots the canvas bitmap, each layer's identity, place and flags, and every record's text,
 * and puts them back after a failed step. Layers are matched by identity, not by stack position,
 * so those a replay added are deleted and the rest regain their saved state.
 */
#include "history/StepBackup.h"

#include <algorithm>

void TStepBackup::Take(const TImgView32 &view, const TUndoRedoList &log)
{
    FBitmap.Assign(view.Bitmap());
    FLayers.clear();
    for (int i = 0; i < view.LayerCount(); ++i) {
        const TImageLayer &layer = view.Layer(i);
        FLayers.push_back({layer.Identity(), layer.Location(), layer.Visible(), layer.Hidden()});
    }
    FRecords.clear();
    for (int i = 0; i < log.Count(); ++i)
        FRecords << log.GetItem(i).Apply_Str;
}

void TStepBackup::Restore(TImgView32 &view, TUndoRedoList &log) const
{
    view.Bitmap().Assign(FBitmap);
    // Walks down from the top so that deleting a layer never skips the next one.
    for (int i = view.LayerCount() - 1; i >= 0; --i) {
        TImageLayer &layer = view.Layer(i);
        const auto place = std::find_if(FLayers.begin(), FLayers.end(), [&layer](const TLayerPlace &p) {
            return p.Identity == layer.Identity();
        });
        if (place == FLayers.end()) {
            view.DeleteLayerAt(i);
            continue;
        }
        layer.SetLocation(place->Location);
        layer.SetVisible(place->Visible);
        layer.SetHidden(place->Hidden);
    }
    // A replay rewrites records in place and never adds or removes one.
    for (int i = 0; i < std::min(int(FRecords.size()), log.Count()); ++i)
        log.GetItem(i).Apply_Str = FRecords[i];
    view.Changed();
}
