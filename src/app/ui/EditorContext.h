#pragma once
// What every panel plugs into. The main window makes one context, builds
// its frame, and hands the context to each panel; a panel registers what it
// does when its mode is entered and left, what it ends when pending canvas
// work must end, its canvas tool and its replay hooks, and reaches the
// canvases, the photos and the other controls through the context. Panels
// never reach each other or the window class.

#include "app/VL_Types.h"
#include "history/CommitPath.h"
#include "overlays/CanvasMouse.h"
#include "platform/ImageViewModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QWidget;
class TCursorTable;
class TImgViewWidget;
class TVL_DM;
class TVL_Opening_Form;
struct TSession;

class TEditorContext : public QObject {
    Q_OBJECT
public:
    TEditorContext(TVL_DM &dataModule, QMainWindow *window);
    // The panels (the context's children) go first: they leave the
    // canvases and lists they joined.
    ~TEditorContext() override;

    TVL_DM &DataModule() const { return FDataModule; }
    QMainWindow *Window() const { return FWindow; }

    // The canvas with the overlays (Tran_ImgView), the photo as opened
    // beside it in the dual view (Ori_ImgView) and the joined picture
    // (Add_Img_ImgView); the window sets the widgets once it has built them.
    TImgView32 &Canvas() { return FCanvas; }
    TImgView32 &Before() { return FBefore; }
    TImgView32 &Join() { return FJoin; }
    TImgViewWidget *CanvasWidget() const;
    TImgViewWidget *BeforeWidget() const;
    TImgViewWidget *JoinWidget() const;
    // Connects the canvas widget to the mouse dispatch (events, panning,
    // cursors) and the dispatch to the zoom slider and the view tabs; the
    // frame ("Resolution_Slider", "PageControl1") must stand by then.
    void SetWidgets(TImgViewWidget *canvas, TImgViewWidget *before, TImgViewWidget *join,
                    const TCursorTable *cursors);
    TCanvasMouse &Mouse() { return FMouse; }

    TVL_Opening_Form *WaitBox() const { return FWaitBox; }
    void SetWaitBox(TVL_Opening_Form *waitBox) { FWaitBox = waitBox; }

    // The one flag that makes the panels' change handlers stand still.
    bool &BlockApply();

    // The edit mode and the dual-view page.
    TIMGEDITCONTROLTYPE Mode() const { return FMode; }
    bool DualPage() const { return FMouse.DualPage; }
    void SetDualPage(bool dual) { FMouse.DualPage = dual; }

    // The selected photo (-1 for none) and what follows a change of the
    // photos or of a position, as the documents panel provides them.
    std::function<int()> SelectedPhoto;
    std::function<void(int photo)> ReloadPhoto;
    // Fits the view again when fit is in force (the zoom bar provides it).
    std::function<void()> Refit;
    // The pictures of the GIF mode (the GIF page provides it).
    std::function<int()> GifPictureCount;
    // Opens files as if they were dropped on the strip, and puts back the
    // photos of a kept session (the documents panel provides both).
    std::function<void(const QStringList &paths)> OpenPhotos;
    std::function<void(const TSession &session)> RestorePhotos;

    // Controls of the window by object name (pages of the edit notebook are
    // found without regard to letter case).
    QWidget *EditPage(const QString &name) const;
    void AddEditPage(const QString &name, QWidget *page);
    // A panel made on its edit page takes its place under the page's title,
    // which becomes title.
    static void JoinEditPage(QWidget *panel, const QString &title);
    QAction *Action(const QString &name) const;
    QMenu *Menu(const QString &name) const;
    template <typename T>
    T *Find(const QString &name) const;

    // Registration.
    void AddPageEntry(TIMGEDITCONTROLTYPE mode, std::function<void()> entry);
    void AddPageExit(TIMGEDITCONTROLTYPE mode, std::function<void()> exit);
    void AddResetStep(std::function<void()> step);
    void SetCanvasTool(TIMGEDITCONTROLTYPE mode, TCanvasTool tool) { FMouse.SetTool(mode, std::move(tool)); }
    TReplayHooks &ReplayHooks();

    // The mode switch: the exits of the mode left, then the new mode, then
    // the pending canvas work ends and the entries of the new mode run; the
    // canvas cursor becomes the arrow.
    void SwitchMode(TIMGEDITCONTROLTYPE mode);
    // Runs the entries of the current mode (also after a photo is added).
    void EnterPage();
    // Ends what is pending on the canvas: caption, sticker and drawing
    // selections go, every panel's reset step runs, the draw stage goes and
    // the cut piece is deselected.
    void ResetEditLayers();
    // Every selection goes, so that no handle frame shows.
    void DropSelections();

    // The picture a save takes: the canvas with its showing layers at image
    // resolution, no frame; in the join mode the joined picture.
    void RenderViewToBitmap(TBitmap32 &target);

    // Commits an edit of the current photo through the one commit path and
    // tells the panels (EditCommitted, PhotosChanged). Throws what
    // CommitEdit throws; the canvas and the log are then as they were.
    TCommitResult Commit(TOpRecord record, TCommitScope scope, TCommitApply apply, TImageLayer *shown = nullptr);

    // Deletes the panels while the window they work on still stands; the
    // window's destructor calls it before its widgets go.
    void ReleasePanels();

Q_SIGNALS:
    // The list of photos or a position changed (the edited marks follow).
    void PhotosChanged();
    // The mode changed (panels that mirror it follow).
    void ModeChanged(TIMGEDITCONTROLTYPE mode);
    // A photo was added and is the current one.
    void PhotoAdded();
    // An edit went into the log; the canvas shows it.
    void EditCommitted();
    // The windows were translated into the language now in use; panels
    // compose the texts they set at run time again.
    void Retranslated();

private:
    QObject *Root() const;
    void RunAll(const QHash<int, std::vector<std::function<void()>>> &lists, TIMGEDITCONTROLTYPE mode) const;

    TVL_DM &FDataModule;
    QMainWindow *FWindow;
    TImgView32 FCanvas, FBefore, FJoin;
    QPointer<TImgViewWidget> FCanvasWidget, FBeforeWidget, FJoinWidget;
    TCanvasMouse FMouse{FCanvas};
    TVL_Opening_Form *FWaitBox = nullptr;
    TIMGEDITCONTROLTYPE FMode = iectResolution;
    QHash<QString, QWidget *> FEditPages;
    QHash<int, std::vector<std::function<void()>>> FPageEntries, FPageExits;
    std::vector<std::function<void()>> FResetSteps;
    TStepBackup FBackup;
};

template <typename T>
T *TEditorContext::Find(const QString &name) const
{
    QObject *root = Root();
    return root ? root->findChild<T *>(name) : nullptr;
}
