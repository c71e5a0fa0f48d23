/*
 * Wires four tool-bar buttons and four menu items to quarter turns and mirrors of the selected
 * photo. The constructor finds each control by name and pairs button i and item i with
 * ControlKinds[i]. Button clicks pass through ToolButtonClick, which acts only after the event
 * filter has seen a left press. Menu items call RotateImage directly. RotateImage turns the shown
 * bitmap in join mode and otherwise commits a record for the current photo.
 */
#include "geometry/ui/GeometryCommands.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "geometry/GeometryAppliers.h"
#include "geometry/Transform.h"
#include "platform/ImageViewModel.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

QString RasterTooLargeMessage()
{
    return TVL_DM::_T("메모리가 부족하여 크기를 변경할 수 없습니다.");
}

namespace {
// Index i pairs this kind with buttons[i] and items[i] in the constructor, so this order decides
// which control does which operation.
constexpr std::array<int, 4> ControlKinds = {tkTurnRight, tkTurnLeft, tkMirrorHorz, tkMirrorVert};
}

TGeometryCommands::TGeometryCommands(TEditorContext &context) : QObject(&context), FContext(context)
{
    setObjectName("GeometryCommands");
    const char *const buttons[] = {"ToolButton49", "ToolButton50", "ToolButton51", "ToolButton52"};
    const char *const items[] = {"N901", "N902", "N9", "N59"};
    for (std::size_t i = 0; i < ControlKinds.size(); ++i) {
        const int kind = ControlKinds[i];
        QToolButton *button = FButtons[i] = FContext.Find<QToolButton>(QLatin1String(buttons[i]));
        FItems[i] = FContext.Action(QLatin1String(items[i]));
        button->setEnabled(true);
        // The filter arms FLastBtn_Down_Bool, which ToolButtonClick requires before it acts.
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, kind] { ToolButtonClick(kind); });
        connect(FItems[i], &QAction::triggered, this, [this, kind] { RotateImage(kind); });
    }
    connect(FContext.Menu(QStringLiteral("N45")), &QMenu::aboutToShow, this, &TGeometryCommands::N45Click);
}

bool TGeometryCommands::eventFilter(QObject *watched, QEvent *event)
{
    // The press is only noted, not consumed, and any later click on any of the four buttons can
    // use it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        FLastBtn_Down_Bool = true;
    return QObject::eventFilter(watched, event);
}

void TGeometryCommands::RotateImage(int Kind)
{
    const TUndoRedoImgList &photos = FContext.DataModule().FUndoRedoImgList;
    const TIMGEDITCONTROLTYPE mode = FContext.Mode();
    const int selected = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    // With no selection callback the index is -1, so a missing callback, an empty list or an
    // out-of-range selection does nothing, and neither does GIF mode.
    if (photos.Count() < 1 || selected < 0 || selected >= photos.Count() || mode == iectGif)
        return;
    FContext.ResetEditLayers();
    try {
        if (mode == iectImgPaste) {
            // The join logs its own result: the turn is only shown.
            TransformBitmap(FContext.Canvas().Bitmap(), Kind);
            FContext.Canvas().Changed();
        } else {
            FContext.Commit(RotateRecord(Kind), csCurrentPhoto, caRunApplier);
        }
    } catch (const ERasterTooLarge &) {
        ShowError(FButtons[0]->window(), RasterTooLargeMessage());
    }
}

void TGeometryCommands::ToolButtonClick(int Kind)
{
    if (!FLastBtn_Down_Bool)
        return;
    // A blocked click returns before the flag is cleared, so the press stays armed for the next
    // click.
    if (FContext.BlockApply())
        return;
    FLastBtn_Down_Bool = false;
    RotateImage(Kind);
    // Only the button path refits the view; menu items do not.
    if (FContext.Refit)
        FContext.Refit();
}

void TGeometryCommands::N45Click()
{
    const TIMGEDITCONTROLTYPE mode = FContext.Mode();
    // The menu disables its items in both GIF and join modes, while the buttons stay enabled and
    // RotateImage itself refuses only GIF.
    const bool enabled = mode != iectGif && mode != iectImgPaste;
    for (QAction *item : FItems)
        item->setEnabled(enabled);
}
