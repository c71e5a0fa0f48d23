#pragma once
// The editor's one window: menus, tool bar, the edit-page notebook on the
// left, the canvas notebook in the middle, the photo strip below and the
// status bar.

#include "app/ui/Cursors.h"
#include "app/ui/EditModes.h"
#include "app/ui/EditorContext.h"
#include "app/ui/IconStates.h"
#include "app/WindowPlacement.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QFrame;
class TSlider;
class TImgViewWidget;
class TPhotoStrip;
class TViewZoom;
class TDocumentCommands;
class THistoryCommands;
class TVL_DM;
class TVL_Opening_Form;
class THint_Form;

class TVL_Main_Form : public QMainWindow {
    Q_OBJECT
public:
    TVL_Main_Form(TVL_DM *dataModule, QWidget *parent = nullptr);
    ~TVL_Main_Form() override;

    // The placement at start and the close-time store, through the settings.
    bool FormMaxImize() const { return FFormMaxImiz; }
    void SetFormMaxImize(bool value);
    const TSetFormInfo &MainFormInfo() const { return FMainFormInfo; }
    void SetMainFormInfo(const TSetFormInfo &value);

    // What the panels plug into; it holds the canvases and the edit mode.
    TEditorContext &Context() { return *FContext; }

    // The mode switch: the mode's page with its height, then the context's
    // switch; nothing while the panels stand still (BlockApply).
    void SetEditMode(TIMGEDITCONTROLTYPE mode);
    // The page of the edit notebook by name ("EC_Filter", …).
    QWidget *EditPage(const QString &name) const { return FContext->EditPage(name); }
    void SetMainMenu(TMainManuType AState_Menu);
    // Recomputes the menu enabling when a top-level menu opens.
    void RefreshMenuState();
    TIMGEDITCONTROLTYPE NowWorkType() const { return FContext->Mode(); }
    const QString &MouseMenuSel() const { return FMouseMenuSel; }

    // "벨루미 종료" and Ctrl+Q: closes the window, asking about edited photos.
    void ExitApplication();
    void ShowAbout();
    void RaiseFromAnotherStart();

    QAction *MenuAction(const QString &name) const { return FContext->Action(name); }
    QMenu *Menu(const QString &name) const { return FContext->Menu(name); }
    QStackedWidget *EditNotebook() const { return FEdit_Notebook; }
    QStackedWidget *CenterNotebook() const { return FCenter_Notebook; }
    QStackedWidget *PreViewNotebook() const { return FPreView_Notebook; }
    TSlider *ResolutionSlider() const { return FResolution_Slider; }
    // Status bar panel 0..5.
    QLabel *StatusPanel(int index) const { return FStatusPanels.value(index); }
    const TCursorTable &Cursors() const { return FCursors; }
    TVL_Opening_Form *OpeningForm() const { return FOpening_Form; }
    TVL_DM *DataModule() const { return FDataModule; }
    TDocumentCommands *Documents() const { return FDocuments; }
    THistoryCommands *History() const { return FHistory; }
    // The icon states of the picture buttons under this window.
    TIconSets &IconSets() { return FIconSets; }
    TViewZoom *Zoom() const { return FZoom; }
    TImgView32 &Canvas() { return FContext->Canvas(); }
    TImgViewWidget *CanvasWidget() const { return FContext->CanvasWidget(); }
    TPhotoStrip *PhotoStrip() const { return FImgOpen_ListView; }
    THint_Form *HintForm() const { return FHint_Form; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Building the window, in MainFormLayout.cpp.
    void BuildMenus();
    void BuildToolBar();
    void BuildCentre();
    QWidget *BuildEditPanel();
    QWidget *BuildCanvasArea();
    QWidget *BuildZoomBar();
    QWidget *BuildStrip();
    void BuildStatusBar();
    QAction *AddAction(QMenu *menu, const QString &name, const QString &caption, bool available);
    QToolButton *AddModeButton(const QString &name, TIMGEDITCONTROLTYPE mode, bool actOnRelease);

    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void FormResize();
    void RestorePlacement();
    // The panels, each joining the context.
    void ComposePanels();
    // The canvas notebook and the strip notebook of the current mode.
    void ShowCanvasArea();
    // Drops on the window outside the strips: the existing files open.
    void WMDropFiles(const QStringList &paths);
    void ModeCommand(TIMGEDITCONTROLTYPE mode);

    TVL_DM *FDataModule;
    std::unique_ptr<TEditorContext> FContext;
    TVL_Opening_Form *FOpening_Form = nullptr;
    THint_Form *FHint_Form = nullptr;
    TCursorTable FCursors;
    bool FFormMaxImiz = false;
    TSetFormInfo FMainFormInfo;
    bool FShownOnce = false;

    QString FMouseMenuSel;
    bool FLastBtn_Bool = false;
    bool FLastBtn_Down_Bool = false;
    TIconSets FIconSets{this, FLastBtn_Bool};

    QStackedWidget *FEdit_Notebook = nullptr;
    QWidget *FEdit_Panel = nullptr;
    QStackedWidget *FCenter_Notebook = nullptr;
    QStackedWidget *FPreView_Notebook = nullptr;
    QTabWidget *FPageControl1 = nullptr;
    QWidget *FOri_Panel = nullptr;
    QWidget *FPanel7 = nullptr;
    QWidget *FCenter_B_Panel = nullptr;
    QWidget *FPanel25 = nullptr;
    QWidget *FZoom_Panel = nullptr;
    QLabel *FLabel37 = nullptr;
    TSlider *FResolution_Slider = nullptr;
    QLabel *FSliderValue_Panel = nullptr;
    QList<QLabel *> FStatusPanels;
    QFrame *FRgbColor_Panel = nullptr;
    TImgViewWidget *FTran_ImgView = nullptr;
    TImgViewWidget *FOri_ImgView = nullptr;
    TImgViewWidget *FAdd_Img_ImgView = nullptr;
    QWidget *FTran_Panel1 = nullptr;
    QWidget *FTran_Panel2 = nullptr;
    TViewZoom *FZoom = nullptr;
    TDocumentCommands *FDocuments = nullptr;
    THistoryCommands *FHistory = nullptr;
    TPhotoStrip *FImgOpen_ListView = nullptr;
    QListWidget *FGifOpen_ListView = nullptr;
};
