/*
 * Replays a photo's log onto the canvas. ReadRecords parses every record first. Replay then clears
 * or prunes the layer stack and runs each record through the applier registered for its kind and
 * sub-kind. Last, it sets each overlay's hidden state. A layer made by a record carries the
 * record's list position in Tag, and an identity written back into the record's text in the log.
 * Later replays and ShiftRecordLayer find the layer again by that identity. Parse and applier
 * failures come out as EReplay with the record's position.
 */
#include "history/ReplayEngine.h"

namespace {

// A layer belongs to the record only when the identity matches and Tag still equals the record's
// position; a match at another position counts as absent.
TImageLayer *RecordLayer(const TOpRecord &record, int index, TImgView32 &view)
{
    if (!record.HasIdentity())
        return nullptr;
    TImageLayer *layer = view.FindLayer(record.Identity());
    return layer && layer->Tag == index ? layer : nullptr;
}

// Layers of records that were deleted or replaced since they were made (a
// new edit after undo reuses list positions) leave the stack. The tools'
// own layers (draw stage, frames, the cut piece) are gone by now: the
// rebuild ends pending canvas work first.
void DropStaleLayers(const std::vector<TOpRecord> &records, TImgView32 &view)
{
    // Walks from the top so deleting a layer never shifts one not yet visited. A negative Tag
    // marks a layer no record made.
    for (int i = view.LayerCount() - 1; i >= 0; --i) {
        const TImageLayer &layer = view.Layer(i);
        if (layer.Tag < 0)
            continue;
        const bool gone = layer.Tag >= int(records.size());
        const TOpRecord *record = gone ? nullptr : &records[std::size_t(layer.Tag)];
        if (gone || !record->HasIdentity() || record->Identity() != layer.Identity())
            view.DeleteLayerAt(i);
    }
}

// Lets a drawing record run again without stacking a second layer on the one it made before.
void DropLayersTagged(int tag, TImgView32 &view)
{
    for (int i = view.LayerCount() - 1; i >= 0; --i)
        if (view.Layer(i).Tag == tag)
            view.DeleteLayerAt(i);
}

// Each overlay is shown exactly when its record is applied and no applied
// deletion record has hidden it.
void SyncOverlays(const std::vector<TOpRecord> &records, int position, TImgView32 &view)
{
    // Each applied deletion record flips its target. So with position 5, deletions at 3 and 5 that
    // both name record 1 leave it shown; with position 4 it is hidden. Targets outside the list
    // are ignored.
    const int count = int(records.size());
    std::vector<bool> deleted(std::size_t(count), false);
    for (int j = 0; j <= position; ++j) {
        const TOpRecord &record = records[std::size_t(j)];
        if (record.Layout().Role != rrDelLayer)
            continue;
        const int target = record.Int(record.Layout().TargetField);
        if (target >= 0 && target < count)
            deleted[std::size_t(target)] = !deleted[std::size_t(target)];
    }
    for (int k = 0; k < count; ++k) {
        TImageLayer *layer = RecordLayer(records[std::size_t(k)], k, view);
        if (!layer)
            continue;
        layer->SetHidden(k > position || deleted[std::size_t(k)]);
    }
}

} // namespace

void TApplierTable::Register(TRecordKind kind, int subKind, TApplier applier)
{
    RecordLayout(kind, subKind);
    // The key is the pair with kind as int, so sub-kind -1 and sub-kinds 0 and up are separate
    // entries.
    FAppliers[{kind, subKind}] = std::move(applier);
}

// Returns a pointer into the table, or nullptr when nothing is registered for the pair.
const TApplier *TApplierTable::Find(TRecordKind kind, int subKind) const
{
    const auto it = FAppliers.find({kind, subKind});
    return it == FAppliers.end() ? nullptr : &it->second;
}

// The message counts records from 1; RecordIndex keeps the position from 0.
EReplay::EReplay(int recordIndex, const QString &message)
    : std::runtime_error(QStringLiteral("record %1: %2").arg(recordIndex + 1).arg(message).toStdString()),
      FRecordIndex(recordIndex)
{
}

std::vector<TOpRecord> TReplayEngine::ReadRecords(const TUndoRedoList &log)
{
    std::vector<TOpRecord> records;
    records.reserve(std::size_t(log.Count()));
    for (int i = 0; i < log.Count(); ++i) {
        try {
            // Every record is parsed before Replay touches the canvas, so a bad record stops the
            // step with nothing changed.
            records.push_back(TOpRecord::Parse(log.GetItem(i).Apply_Str));
        } catch (const ERecordParse &e) {
            throw EReplay(i, QString::fromStdString(e.what()));
        }
    }
    return records;
}

void TReplayEngine::UndoRedoApply(int AApply_Index, TUndoRedoList &AUndoRedoList, TImgView32 &view,
                                  TReplayScope scope)
{
    std::vector<TOpRecord> records = ReadRecords(AUndoRedoList);
    Replay(records, AApply_Index, AUndoRedoList, view, scope);
}

void TReplayEngine::Replay(std::vector<TOpRecord> &records, int applyIndex, TUndoRedoList &log, TImgView32 &view,
                          TReplayScope scope)
{
    if (records.empty())
        return;
    // An applyIndex past the end is clamped to the last record. A negative one, such as -1, stays,
    // so no raster or drawing record runs and SyncOverlays hides every overlay.
    const int position = std::min(applyIndex, int(records.size()) - 1);
    const bool full = scope == rsFull;
    if (full) {
        view.ClearLayers();
        FFilterList.Clear();
    } else {
        DropStaleLayers(records, view);
    }
    Hooks.ReplayStarting.Run(scope);
    for (int i = 0; i < int(records.size()); ++i) {
        const TRecordRole role = records[std::size_t(i)].Layout().Role;
        const bool applied = i <= position;
        // Deletion records act only through SyncOverlays. Raster and drawing records run up to
        // position. Overlays run at any position, so that a redo finds their layers ready, hidden.
        if (role == rrDelLayer || (role != rrOverlay && !applied))
            continue;
        // An overlay whose layer still belongs to it is not run again, so a stepping replay keeps
        // that layer instead of making a second.
        if (role == rrOverlay && RecordLayer(records[std::size_t(i)], i, view))
            continue;
        RunRecord(records, i, scope, log, view);
    }
    SyncOverlays(records, position, view);
    view.Changed();
}

void TReplayEngine::RunRecord(std::vector<TOpRecord> &records, int index, TReplayScope scope,
                              TUndoRedoList &log, TImgView32 &view)
{
    TOpRecord &record = records[std::size_t(index)];
    // Copied before the applier runs, because the log's text may be rewritten below; the messages
    // quote the record as it was.
    const QString text = log.GetItem(index).Apply_Str;
    const TApplier *applier = Appliers.Find(record.Kind(), record.SubKind());
    if (!applier)
        throw EReplay(index, QStringLiteral("%1: no applier (%2) is available")
                                 .arg(QuoteRecord(text), QLatin1String(record.Layout().Applier)));
    if (record.Layout().Role == rrDrawing)
        DropLayersTagged(index, view);
    TReplayContext context{view, log, index, scope, &Hooks.RecordNotice};
    TImageLayer *layer = nullptr;
    try {
        // Any std::exception from the applier becomes EReplay that quotes the record.
        layer = (*applier)(record, context);
    } catch (const std::exception &e) {
        throw EReplay(index, QStringLiteral("%1: %2").arg(QuoteRecord(text), QString::fromUtf8(e.what())));
    }
    // Writing the new identity into the log is what lets the next replay and ShiftRecordLayer find
    // this layer; records without an identity keep their text.
    if (layer && record.HasIdentity()) {
        layer->Tag = index;
        record.SetIdentity(layer->Identity());
        log.GetItem(index).Apply_Str = record.ToString();
    }
    Hooks.RecordReplayed.Run(record);
}

void ShiftRecordLayer(TShiftMode mode, int recordIndex, const TUndoRedoList &log, TImgView32 &view)
{
    if (recordIndex < 0 || recordIndex >= log.Count())
        return;
    // Parses straight from the log, so ERecordParse escapes to the caller. A deletion record is
    // followed one step, to the record it names.
    TOpRecord record = TOpRecord::Parse(log.GetItem(recordIndex).Apply_Str);
    if (record.Layout().Role == rrDelLayer) {
        const int target = record.Int(record.Layout().TargetField);
        if (target < 0 || target >= log.Count())
            return;
        record = TOpRecord::Parse(log.GetItem(target).Apply_Str);
    }
    if (!record.HasIdentity())
        return;
    TImageLayer *layer = view.FindLayer(record.Identity());
    if (!layer)
        return;
    // smShow always shows the layer; smToggle flips its current hidden state.
    layer->SetHidden(mode == smToggle && !layer->Hidden());
}
