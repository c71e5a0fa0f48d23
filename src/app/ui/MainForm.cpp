/*
 * The main window builds its frame, restores its placement and hands its canvas widgets, cursor
 * table and wait box to the editor context. It then creates the panels, which reach everything
 * through that context. Mode changes go through SetEditMode, which shows the mode's edit page and
 * then lets the context switch. Menu items are enabled in groups by SetMainMenu, recomputed just
 * before menus N1 to N5 open. Dropped files and closing go through the documents commands, and the
 * window placement is written to the registry on close.
 */
#include "app/ui/MainForm.h"

#include "app/ui/AboutForm.h"
#include "app/DataModule.h"
#include "app/ui/HintForm.h"
#include "app/ui/OpeningForm.h"
#include "app/ui/ShortcutCommands.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/PasteAsPhoto.h"
#include "documents/ui/RecentFilesMenu.h"
#include "documents/ui/ViewZoom.h"
#include "effects/ui/FilterPanel.h"
#include "geometry/ui/CropPanel.h"
#include "geometry/ui/GeometryCommands.h"
#include "geometry/ui/JoinPanel.h"
#include "geometry/ui/RedEyePanel.h"
#include "geometry/ui/ResizePanel.h"
#include "gif/ui/GifPanel.h"
#include "history/ui/HistoryCommands.h"
#include "history/ui/LogExport.h"
#include "i18n/Translation.h"
#include "i18n/ui/LanguageMenu.h"
#include "i18n/ui/WidgetTranslation.h"
#include "overlays/ui/DrawPanel.h"
#include "overlays/ui/FramePanel.h"
#include "overlays/ui/LayerCommands.h"
#include "overlays/ui/BalloonPanel.h"
#include "overlays/ui/StickerPanel.h"
#include "platform/RegistryStore.h"
#include "platform/ShellFolders.h"
#include "update/ui/VersionCheckForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

// The context is made before FormCreate runs, because the build steps and the panels use it.
// dataModule is dereferenced here, so it must not be null.
TVL_Main_Form::TVL_Main_Form(TVL_DM *dataModule, QWidget *parent)
    : QMainWindow(parent), FDataModule(dataModule), FContext(std::make_unique<TEditorContext>(*dataModule, this))
{
    setObjectName(QStringLiteral("VL_Main_Form"));
    {
        // Built with its Korean texts and translated as a whole, so that a
        // language switch can translate it again.
        TSourceTexts sources;
        FormCreate();
    }
    // Translation runs after the source-text scope has closed. Retranslated then lets panels
    // compose their run-time texts in the language now in use.
    TranslateComponent(this);
    Q_EMIT FContext->Retranslated();
}

TVL_Main_Form::~TVL_Main_Form()
{
    // The panels go while the window they work on stands, then the widgets
    // that show the context's canvases, and the context last.
    FContext->ReleasePanels();
    // takeCentralWidget hands the centre out of the window so it is deleted here, before the
    // members, FContext among them, are destroyed.
    delete takeCentralWidget();
}

void TVL_Main_Form::FormCreate()
{
    setFont(QApplication::font("QMessageBox"));
    setAcceptDrops(true);

    BuildMenus();
    BuildToolBar();
    BuildCentre();
    BuildStatusBar();
    setMinimumSize(MinTrackWidth, MinTrackHeight);

    RestorePlacement();
    FCursors.Load();

    FHint_Form = new THint_Form(this);
    FOpening_Form = new TVL_Opening_Form(this);
    // This comes after the build steps, since SetWidgets needs the zoom slider and view tabs
    // built. It comes before ComposePanels, because panels reach the canvases through the context.
    FContext->SetWidgets(FTran_ImgView, FOri_ImgView, FAdd_Img_ImgView, &FCursors);
    FContext->SetWaitBox(FOpening_Form);
    ComposePanels();
}

void TVL_Main_Form::ComposePanels()
{
    TEditorContext &context = *FContext;
    // This relies on the mode values running contiguously from iectResolution to iectHori; each of
    // them gets ShowCanvasArea as an entry.
    for (int mode = iectResolution; mode <= iectHori; ++mode)
        context.AddPageEntry(TIMGEDITCONTROLTYPE(mode), [this] { ShowCanvasArea(); });
    connect(&context, &TEditorContext::PhotoAdded, this, [this] { SetMainMenu(mmtImg); });
    connect(&context, &TEditorContext::PhotosChanged, this, [this] {
        // Only an empty photo list turns the menu to the no-image state; other changes leave it as
        // it is.
        if (FDataModule->FUndoRedoImgList.Count() == 0)
            SetMainMenu(mmtNoImg);
    });
    for (const char *menu : {"N1", "N2", "N3", "N4", "N5"})
        connect(Menu(QLatin1String(menu)), &QMenu::aboutToShow, this, &TVL_Main_Form::RefreshMenuState);

    // Panels with no kept pointer are owned by the context and go in ReleasePanels.
    FDocuments = new TDocumentCommands(context);
    FZoom = new TViewZoom(context);
    FHistory = new THistoryCommands(context);
    new TLogExport(context);
    new TFilterPanel(context);
    new TResizePanel(context);
    new TCropPanel(context);
    new TRedEyePanel(context);
    new TJoinPanel(context);
    new TGeometryCommands(context);
    new TLayerCommands(context);
    new TGifPanel(context);
    new TStickerPanel(context);
    new TBalloonPanel(context);
    new TFramePanel(context);
    new TDrawPanel(context);
    new TfrmVersionCheck(context);
    new TShortcutCommands(context);
    new TRecentFilesMenu(context);
    new TPasteAsPhoto(context);
    new TLanguageMenu(context);
}

void TVL_Main_Form::ShowCanvasArea()
{
    const TIMGEDITCONTROLTYPE mode = FContext->Mode();
    const bool gif = mode == iectGif;
    // The GIF mode shows centre page 1, the join-paste mode page 2, and every other mode page 0.
    // The preview notebook differs only for GIF.
    FCenter_Notebook->setCurrentIndex(gif ? 1 : (mode == iectImgPaste ? 2 : 0));
    FPreView_Notebook->setCurrentIndex(gif ? 1 : 0);
}

void TVL_Main_Form::RestorePlacement()
{
    bool maximized = false;
    TSetFormInfo stored;
    ReadStoredPlacement(maximized, stored);
    FFormMaxImiz = maximized;
    FMainFormInfo = stored;
    // The screen at the origin is used, else the primary screen, else an assumed 1024 by 768 area
    // when no screen exists.
    const QScreen *origin = QGuiApplication::screenAt(QPoint(0, 0));
    if (!origin)
        origin = QGuiApplication::primaryScreen();
    const QRect monitor = origin ? origin->geometry() : QRect(0, 0, 1024, 768);
    const TStartPlacement placement = StartPlacement(maximized, stored, monitor);
    resize(placement.geometry.size());
    move(placement.geometry.topLeft());
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TVL_Main_Form::SetFormMaxImize(bool value)
{
    FFormMaxImiz = value;
    // This writes to the registry at once and may throw ERegistryError, which FormClose catches.
    TVL_DM::Reg_B_Write(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("formmaximize"), value);
}

void TVL_Main_Form::SetMainFormInfo(const TSetFormInfo &value)
{
    FMainFormInfo = value;
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Left"), value.Left);
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Top"), value.top);
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Width"), value.width);
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Height"), value.Height);
}

void TVL_Main_Form::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow runs on the first show only, so restoring a minimized window keeps the current
    // mode.
    if (!FShownOnce) {
        FShownOnce = true;
        FormShow();
    }
}

void TVL_Main_Form::FormShow()
{
    // Clearing the flag keeps the first tool press from reverting a stale icon.
    FLastBtn_Bool = false;
    SetEditMode(iectResolution);
    FMouseMenuSel = QStringLiteral("Size_");
    FPageControl1->setCurrentIndex(0);
    SetMainMenu(mmtNoImg);
}

// Closing goes on only when AskSave returns false.
bool TVL_Main_Form::FormCloseQuery() { return !FDocuments->AskSave(); }

void TVL_Main_Form::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TVL_Main_Form::dropEvent(QDropEvent *event)
{
    QStringList paths;
    // Non-local URLs are dropped silently, and the drop is still accepted.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    WMDropFiles(paths);
}

void TVL_Main_Form::WMDropFiles(const QStringList &paths)
{
    QStringList existing;
    // Folders and missing paths are left out, so only existing regular files reach ImageOpen.
    for (const QString &path : paths)
        if (QFileInfo(path).isFile())
            existing << path;
    FDocuments->ImageOpen(false, true, existing);
}

void TVL_Main_Form::closeEvent(QCloseEvent *event)
{
    // An ignored event keeps the window open, and nothing is stored.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TVL_Main_Form::FormClose()
{
    DeleteTempImageFolder();
    // A maximized window stores the bounds it has while maximized; the flag
    // wins at the next start.
    const QRect bounds(pos(), size());
    // A registry failure only warns, so the close still goes through.
    try {
        SetMainFormInfo({bounds.left(), bounds.top(), bounds.width(), bounds.height()});
        SetFormMaxImize(isMaximized());
    } catch (const ERegistryError &error) {
        qWarning("Window placement not stored: %s", error.what());
    }
}

void TVL_Main_Form::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TVL_Main_Form::FormResize()
{
    // Example: a page control 1000 wide and Panel7 40 wide give 500 - 20 = 480; the width is
    // clamped at 0.
    if (FOri_Panel && FPanel7 && FPageControl1)
        FOri_Panel->setFixedWidth(qMax(0, FPageControl1->width() / 2 - FPanel7->width() / 2));
    if (FPanel25 && FCenter_B_Panel && FZoom_Panel) {
        // Centred and 80 pixels to the right, but never over the zoom controls
        // when the window is narrow.
        const int centred = (FCenter_B_Panel->width() - FPanel25->width()) / 2 + 80;
        FPanel25->move(qMax(centred, FZoom_Panel->geometry().right() + 8), FPanel25->y());
    }
    if (FLabel37 && FPageControl1)
        FLabel37->move(FPageControl1->width() - FLabel37->width(), FLabel37->y());
}

void TVL_Main_Form::ExitApplication()
{
    // The same way out as the close box: edited photos are asked about and
    // the placement is stored.
    close();
}

void TVL_Main_Form::ShowAbout()
{
    TVL_About_Form about(this);
    about.exec();
}

void TVL_Main_Form::RaiseFromAnotherStart()
{
    // Only the minimized flag goes: a maximized window comes back maximized.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TVL_Main_Form::ModeCommand(TIMGEDITCONTROLTYPE mode)
{
    SetEditMode(mode);
    // SetEditMode also does nothing while blocked, so the mouse menu selection follows only an
    // applied switch.
    if (!FContext->BlockApply())
        FMouseMenuSel = EditModeInfo(mode).mouseMenuSel;
}

void TVL_Main_Form::SetEditMode(TIMGEDITCONTROLTYPE mode)
{
    if (FContext->BlockApply())
        return;
    const TEditModeInfo &info = EditModeInfo(mode);
    // Without a matching page the notebook stays as it is, but the context still switches mode.
    if (QWidget *page = EditPage(info.pageName)) {
        FEdit_Notebook->setCurrentWidget(page);
        FEdit_Notebook->setFixedHeight(info.pageHeight);
    }
    FContext->SwitchMode(mode);
}

void TVL_Main_Form::SetMainMenu(TMainManuType AState_Menu)
{
    static const QStringList fileItems = {"N29", "N30", "N31", "N37", "N39", "N40", "N42"};
    static const QStringList turnItems = {"N901", "N902", "N9", "N59"};
    static const QStringList gifItems = {"N30", "N37", "N39", "N40", "N42", "N901", "N902",
                                         "N9",  "N59", "N48", "N49", "N51", "N52"};
    auto set = [this](const QStringList &names, bool enabled) {
        for (const QString &name : names)
            if (QAction *action = MenuAction(name))
                action->setEnabled(enabled);
    };
    switch (AState_Menu) {
    // mmtNoImg disables the file and turn items. mmtchangeImg enables only the file items. mmtImg
    // enables the file items except N30 and N37, plus the turn items.
    case mmtNoImg:
        set(fileItems, false);
        set(turnItems, false);
        break;
    case mmtchangeImg:
        set(fileItems, true);
        break;
    case mmtImg:
        set({"N29", "N31", "N39", "N40", "N42"}, true);
        set(turnItems, true);
        break;
    case mmtGif:
        set(gifItems, false);
        break;
    case mmtNotGif:
        set(gifItems, true);
        break;
    }
}

void TVL_Main_Form::RefreshMenuState()
{
    const TIMGEDITCONTROLTYPE mode = FContext->Mode();
    // The join-paste mode only disables the GIF group. The GIF mode then re-enables N31, and N39
    // and N40 only when the GIF page reports pictures.
    if (mode == iectGif || mode == iectImgPaste) {
        SetMainMenu(mmtGif);
        if (mode == iectGif) {
            const bool pictures = FContext->GifPictureCount && FContext->GifPictureCount() > 0;
            MenuAction("N31")->setEnabled(true);
            MenuAction("N39")->setEnabled(pictures);
            MenuAction("N40")->setEnabled(pictures);
        }
        return;
    }
    SetMainMenu(mmtNotGif);
    const TUndoRedoImgList &photos = FDataModule->FUndoRedoImgList;
    if (photos.Count() == 0) {
        SetMainMenu(mmtNoImg);
        return;
    }
    // With no photo selected, the menu stays as mmtNotGif left it.
    if (FDocuments->SelectedPhoto() < 0)
        return;
    // All items are disabled first. Each photo then enables the mmtImg items until one with undo
    // entries and Index >= 0 enables all file items and stops the loop. Example: an unedited A,
    // then an edited B, gives mmtImg for A and then mmtchangeImg.
    SetMainMenu(mmtNoImg);
    for (int i = 0; i < photos.Count(); ++i) {
        const TUndoRedoImgListItem &photo = photos.GetItem(i);
        if (photo.UndoRedoList->Count() > 0 && photo.Index >= 0) {
            SetMainMenu(mmtchangeImg);
            break;
        }
        SetMainMenu(mmtImg);
    }
}
