/*
 * Gives the window action "N62" the Delete key and routes it. The cut and red-eye modes ignore it,
 * and a mouse tool that deletes a layer takes it. Otherwise the selected overlay of the selected
 * photo is deleted, and failing that the action "N39" is triggered. PhotosChanged follows every
 * path except the ignored modes and a thrown error.
 */
#include "overlays/ui/LayerCommands.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "overlays/OverlayCommands.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>

TLayerCommands::TLayerCommands(TEditorContext &context) : QObject(&context), FContext(context)
{
    setObjectName(QStringLiteral("LayerCommands"));
    if (QAction *remove = FContext.Action(QStringLiteral("N62"))) {
        remove->setEnabled(true);
        remove->setShortcut(QKeySequence::Delete);
        remove->setShortcutContext(Qt::WindowShortcut);
        connect(remove, &QAction::triggered, this, &TLayerCommands::N62Click);
    }
}

void TLayerCommands::N62Click()
{
    const TIMGEDITCONTROLTYPE mode = FContext.Mode();
    if (mode == iectCut || mode == iectRedEye)
        return;
    TCanvasMouse &mouse = FContext.Mouse();
    // The tool has already taken the command here, so only the change is announced.
    if (mouse.ToolDeletesLayer()) {
        Q_EMIT FContext.PhotosChanged();
        return;
    }
    const int photo = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    bool deleted = false;
    if (photo >= 0) {
        TCommitTarget target{FContext.DataModule().FUndoRedoImgList, photo, FContext.Canvas(),
                             FContext.DataModule().FReplay.Appliers};
        try {
            deleted = DeleteSelectedOverlay(mouse, target);
        } catch (const std::exception &error) {
            ShowError(FContext.Window(), QString::fromUtf8(error.what()));
            return;
        }
    }
    // Also reached when no photo is selected.
    if (!deleted) {
        if (QAction *removePhoto = FContext.Action(QStringLiteral("N39")))
            removePhoto->trigger();
    }
    Q_EMIT FContext.PhotosChanged();
}
