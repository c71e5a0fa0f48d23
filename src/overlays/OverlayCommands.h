#pragma once
// Layer work of the canvas that the window, the replay and vellumi-cli
// share: the draw stage, drawing placeholders and deleting an overlay.

#include "history/CommitPath.h"
#include "platform/ImageViewModel.h"

class TCanvasMouse;

// The draw stage over the whole photo and the empty layer above it; the two
// always go together.
TImageLayer &CreateDrawStage(TImgView32 &view);
void RemoveDrawStage(TImgView32 &view);

// UndoRedo_CreateDrawLayer: the empty placeholder that gives a replayed
// drawing record a live layer identity, tagged with the record's index.
// Any draw stage goes first.
TImageLayer &UndoRedo_CreateDrawLayer(TImgView32 &view, int recordIndex);

// "레이어 삭제" on the selected caption or, failing that, sticker: the
// overlay is hidden and a "회레이어지우기" record naming its record is
// logged. False, changing nothing, when neither is selected.
bool DeleteSelectedOverlay(TCanvasMouse &mouse, TCommitTarget &target);
