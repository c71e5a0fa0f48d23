/*
 * Moves a photo's canvas through its edit log by rebuilding it from scratch: decode the photo's
 * original file, then replay its log records up to a log position. Undo and redo move the item's
 * Index by one and rebuild at the new position, while switching and reloading rebuild at the
 * current Index with the view's layers cleared first. BackToOriginal decodes without replaying and
 * sets Index to -1, the position that stands for the unedited photo. The hooks always run in the
 * same order: BeforeRebuild, then AfterDecode on the decoded bitmap, then AfterRebuild.
 * HistoryButtonStates derives the enabled buttons from the same Index and log length.
 */
#include "history/HistorySteps.h"

namespace {

// Suspends the view's repaints for the scope and asks for one at its end.
class TUpdateScope {
public:
    explicit TUpdateScope(TImgView32 &view) : FView(view) { view.BeginUpdate(); }
    ~TUpdateScope() { FView.EndUpdate(); }
    TUpdateScope(const TUpdateScope &) = delete;
    TUpdateScope &operator=(const TUpdateScope &) = delete;

private:
    TImgView32 &FView;
};

// Decodes the photo and replays its log to position. Every record is read
// before the canvas changes, so a bad record leaves the canvas as it was.
void Rebuild(THistorySession &session, TUndoRedoImgListItem &photo, int position, TReplayScope scope,
             bool freshLayers)
{
    TReplayEngine &engine = session.Engine;
    std::vector<TOpRecord> records = TReplayEngine::ReadRecords(*photo.UndoRedoList);
    TFlagGuard mode(engine.Flags.FUndoRedoMode, true);
    TFlagGuard block(engine.Flags.FBlockApply, true);
    // Declared after the flag guards, so it is destroyed before them: EndUpdate runs while both
    // flags are still set.
    TUpdateScope update(session.View);
    engine.Hooks.BeforeRebuild.Run();
    session.Decode(photo.OriFilePath, session.View.Bitmap());
    // The filter list is cleared after decoding and before replay, so nothing from the canvas
    // state being replaced is left in it when the records are applied again.
    engine.FFilterList.Clear();
    // Stepping keeps the view's current layers; switching and reloading pass true and start from a
    // view with no layers.
    if (freshLayers)
        session.View.ClearLayers();
    engine.Hooks.AfterDecode.Run(session.View.Bitmap());
    engine.Replay(records, position, *photo.UndoRedoList, session.View, scope);
    engine.Hooks.AfterRebuild.Run();
    session.View.Changed();
}

} // namespace

bool UndoStep(THistorySession &session, int photo)
{
    if (photo < 0 || photo >= session.Photos.Count())
        return false;
    TUndoRedoImgListItem &item = session.Photos.GetItem(photo);
    // Index -1 means the canvas already shows the original, so there is nothing to undo.
    if (item.Index < 0)
        return false;
    // Index changes only after Rebuild returns, so a rebuild that throws leaves Index matching the
    // canvas. Example: Index 2 rebuilds to position 1; Index 0 rebuilds to -1, the original.
    Rebuild(session, item, item.Index - 1, rsStepping, false);
    --item.Index;
    return true;
}

bool RedoStep(THistorySession &session, int photo)
{
    if (photo < 0 || photo >= session.Photos.Count())
        return false;
    TUndoRedoImgListItem &item = session.Photos.GetItem(photo);
    // There must be a record past Index: with 3 records and Index 2, 3 >= 3 and redo is refused.
    if (item.Index + 1 >= item.UndoRedoList->Count())
        return false;
    Rebuild(session, item, item.Index + 1, rsStepping, false);
    ++item.Index;
    return true;
}

void BackToOriginal(THistorySession &session, int photo)
{
    if (photo < 0 || photo >= session.Photos.Count())
        return;
    TUndoRedoImgListItem &item = session.Photos.GetItem(photo);
    TReplayEngine &engine = session.Engine;
    TFlagGuard mode(engine.Flags.FUndoRedoMode, true);
    TUpdateScope update(session.View);
    engine.Hooks.BeforeRebuild.Run();
    session.Decode(item.OriFilePath, session.View.Bitmap());
    // Unlike Rebuild, this path does not set FBlockApply and never calls Replay.
    item.Index = -1;
    item.ListRemainingDel();
    engine.FFilterList.Clear();
    session.View.ClearLayers();
    engine.Hooks.AfterDecode.Run(session.View.Bitmap());
    engine.Hooks.AfterRebuild.Run();
    session.View.Changed();
}

void SwitchToPhoto(THistorySession &session, int photo)
{
    TUndoRedoImgListItem &item = session.Photos.GetItem(photo);
    // Only the photo switch sets FUndoRedoMode3, and only for the length of its rebuild.
    TFlagGuard mode3(session.Engine.Flags.FUndoRedoMode3, true);
    Rebuild(session, item, item.Index, rsStepping, true);
}

void ReloadPhoto(THistorySession &session, int photo)
{
    TUndoRedoImgListItem &item = session.Photos.GetItem(photo);
    // Same rebuild as a switch, but replayed with rsFull instead of rsStepping.
    Rebuild(session, item, item.Index, rsFull, true);
}

THistoryButtons HistoryButtonStates(const TUndoRedoImgList &photos, int selected, bool gifMode, bool joinMode)
{
    THistoryButtons buttons;
    // In join mode the defaults come back unchanged; GIF mode also turns Save off.
    if (gifMode || joinMode) {
        if (gifMode)
            buttons.Save = false;
        return buttons;
    }
    if (selected < 0 || selected >= photos.Count()) {
        buttons.Save = false;
        return buttons;
    }
    buttons.Save = true;
    const TUndoRedoImgListItem &photo = photos.GetItem(selected);
    const int count = photo.UndoRedoList->Count();
    if (count == 0)
        return buttons;
    buttons.Original = true;
    // Example with 3 records: Index -1 gives Undo off and Redo on; Index 2 gives Undo on and Redo
    // off.
    buttons.Undo = photo.Index >= 0;
    buttons.Redo = photo.Index < count - 1;
    return buttons;
}
