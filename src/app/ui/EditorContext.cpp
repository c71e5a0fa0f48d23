/*
 * Ties the window's parts to the mouse dispatch and edit state. SetWidgets wires the canvas's
 * mouse signals, scrolling, cursors and zoom into FMouse and tracks the two-page view. Panels
 * register entry and exit steps per edit mode, plus reset steps, which SwitchMode runs as it
 * leaves one mode and enters another. Commit records an edit against the selected photo, then
 * emits PhotosChanged, which also refreshes whether any photo is open.
 */
#include "app/ui/EditorContext.h"

#include "app/DataModule.h"
#include "app/ui/Cursors.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The cursor a number of the mouse dispatch stands for: the program's own
// 1 to 12, Qt's sizing cursors over a frame's handles, else the arrow.
QCursor CursorOf(int cursor, const TCursorTable *table)
{
    switch (cursor) {
    case ccSizeWE:
        return Qt::SizeHorCursor;
    case ccSizeNS:
        return Qt::SizeVerCursor;
    case ccSizeNWSE:
        return Qt::SizeFDiagCursor;
    case ccSizeNESW:
        return Qt::SizeBDiagCursor;
    default:
        // Any number other than the four sizing values goes to the table, which gives the arrow
        // outside 1..12; without a table the arrow is used.
        return table ? table->Cursor(cursor) : QCursor(Qt::ArrowCursor);
    }
}

} // namespace

TEditorContext::TEditorContext(TVL_DM &dataModule, QMainWindow *window) : FDataModule(dataModule), FWindow(window)
{
    setObjectName(QStringLiteral("EditorContext"));
    // Every PhotosChanged keeps FMouse.PhotoOpen in step with whether the open-photo list has any
    // item.
    connect(this, &TEditorContext::PhotosChanged, this,
            [this] { FMouse.PhotoOpen = FDataModule.FUndoRedoImgList.Count() > 0; });
}

TEditorContext::~TEditorContext() { ReleasePanels(); }

void TEditorContext::ReleasePanels()
{
    // Deletes the children one at a time from the front, rereading the list on each pass, because
    // deleting a QObject removes it from its parent's children.
    while (!children().isEmpty())
        delete children().first();
}

QObject *TEditorContext::Root() const { return FWindow; }

TImgViewWidget *TEditorContext::CanvasWidget() const { return FCanvasWidget; }

TImgViewWidget *TEditorContext::BeforeWidget() const { return FBeforeWidget; }

TImgViewWidget *TEditorContext::JoinWidget() const { return FJoinWidget; }

void TEditorContext::SetWidgets(TImgViewWidget *canvas, TImgViewWidget *before, TImgViewWidget *join,
                                const TCursorTable *cursors)
{
    FCanvasWidget = canvas;
    FBeforeWidget = before;
    FJoinWidget = join;
    connect(canvas, &TImgViewWidget::CanvasMouseDown, this, [this](const TCanvasEvent &e) { FMouse.MouseDown(e); });
    connect(canvas, &TImgViewWidget::CanvasMouseMove, this, [this](const TCanvasEvent &e) { FMouse.MouseMove(e); });
    connect(canvas, &TImgViewWidget::CanvasMouseUp, this, [this](const TCanvasEvent &e) { FMouse.MouseUp(e); });
    connect(canvas, &TImgViewWidget::CanvasDoubleClick, this,
            [this](const TCanvasEvent &e) { FMouse.DoubleClick(e); });
    // The lambdas hold QPointers, so a destroyed canvas or slider turns scroll and cursor requests
    // into no-ops, and zoom then reads as 400.
    const QPointer<TImgViewWidget> view(canvas);
    FMouse.ScrollBy = [view](const QPoint &delta) {
        if (view)
            view->ScrollBy(delta);
    };
    FMouse.CursorChanged = [view, cursors](int cursor) {
        if (view)
            view->viewport()->setCursor(CursorOf(cursor, cursors));
    };
    const QPointer<TSlider> zoom(Find<TSlider>(QStringLiteral("Resolution_Slider")));
    FMouse.ZoomValue = [zoom] { return zoom ? zoom->Value() : 400; };
    // Page index 1 of PageControl1 counts as the dual page; the current state is applied at once,
    // then again on each tab change.
    if (auto *pages = Find<QTabWidget>(QStringLiteral("PageControl1"))) {
        SetDualPage(pages->currentIndex() == 1);
        connect(pages, &QTabWidget::currentChanged, this, [this](int page) { SetDualPage(page == 1); });
    }
}

bool &TEditorContext::BlockApply() { return FDataModule.FReplay.Flags.FBlockApply; }

QWidget *TEditorContext::EditPage(const QString &name) const
{
    // A linear scan for a case-insensitive name match; among keys differing only in case, the
    // first in hash order wins.
    for (auto it = FEditPages.cbegin(); it != FEditPages.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return nullptr;
}

void TEditorContext::AddEditPage(const QString &name, QWidget *page) { FEditPages.insert(name, page); }

void TEditorContext::JoinEditPage(QWidget *panel, const QString &title)
{
    QWidget *page = panel->parentWidget();
    if (!page)
        return;
    if (auto *label = page->findChild<QLabel *>(page->objectName() + QStringLiteral("_Title")))
        label->setText(title);
    if (auto *layout = qobject_cast<QVBoxLayout *>(page->layout()))
        layout->insertWidget(1, panel);
}

QAction *TEditorContext::Action(const QString &name) const { return Find<QAction>(name); }

QMenu *TEditorContext::Menu(const QString &name) const { return Find<QMenu>(name); }

void TEditorContext::AddPageEntry(TIMGEDITCONTROLTYPE mode, std::function<void()> entry)
{
    FPageEntries[mode].push_back(std::move(entry));
}

void TEditorContext::AddPageExit(TIMGEDITCONTROLTYPE mode, std::function<void()> exit)
{
    FPageExits[mode].push_back(std::move(exit));
}

void TEditorContext::AddResetStep(std::function<void()> step) { FResetSteps.push_back(std::move(step)); }

TReplayHooks &TEditorContext::ReplayHooks() { return FDataModule.FReplay.Hooks; }

void TEditorContext::RunAll(const QHash<int, std::vector<std::function<void()>>> &lists,
                            TIMGEDITCONTROLTYPE mode) const
{
    const auto it = lists.constFind(mode);
    if (it == lists.cend())
        return;
    // A step may register further steps while the list runs.
    const std::vector<std::function<void()>> steps = *it;
    for (const auto &step : steps)
        step();
}

void TEditorContext::SwitchMode(TIMGEDITCONTROLTYPE mode)
{
    // Exit steps run only on a real change of mode. Selecting the current mode again still resets
    // the layers and reruns its entry steps.
    if (mode != FMode)
        RunAll(FPageExits, FMode);
    FMode = mode;
    FMouse.Mode = mode;
    ResetEditLayers();
    EnterPage();
    FMouse.FLastCursor = 0;
    FMouse.SetCursor(0);
    Q_EMIT ModeChanged(mode);
}

void TEditorContext::EnterPage() { RunAll(FPageEntries, FMode); }

void TEditorContext::ResetEditLayers()
{
    FMouse.DropOverlaySelections();
    // Copied as in RunAll, so a reset step that registers further steps does not disturb this
    // loop.
    const std::vector<std::function<void()>> steps = FResetSteps;
    for (const auto &step : steps)
        step();
    FMouse.RemoveDrawStage();
    FMouse.SelectLayer(nullptr);
    FCanvas.Changed();
}

void TEditorContext::DropSelections()
{
    FMouse.DropOverlaySelections();
    FMouse.SelectLayer(nullptr);
}

void TEditorContext::RenderViewToBitmap(TBitmap32 &target)
{
    // In the join mode the result is the join view's bitmap as it stands: no selection is dropped
    // and the canvas is not rendered.
    if (FMode == iectImgPaste) {
        target.Assign(FJoin.Bitmap());
        return;
    }
    DropSelections();
    FCanvas.RenderViewToBitmap(target);
}

TCommitResult TEditorContext::Commit(TOpRecord record, TCommitScope scope, TCommitApply apply, TImageLayer *shown)
{
    // Without a SelectedPhoto callback the photo index passed is -1. Both signals follow
    // CommitEdit's return, so they are skipped if it throws.
    TCommitTarget target{FDataModule.FUndoRedoImgList, SelectedPhoto ? SelectedPhoto() : -1, FCanvas,
                         FDataModule.FReplay.Appliers, &FBackup};
    const TCommitResult result = CommitEdit(target, std::move(record), scope, apply, shown);
    Q_EMIT EditCommitted();
    Q_EMIT PhotosChanged();
    return result;
}
