// Building the main window's menus, tool bar, notebooks and status bar.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ZoomText.h"
#include "documents/ui/PhotoStrip.h"
#include "i18n/Translation.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"
#include "ResourcePictures.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A tool-bar button that tells whether the click it delivers followed a real
// press of the mouse on it; keyboard clicks come without one.
class TModeButton : public QToolButton {
public:
    using QToolButton::QToolButton;
    // Both hooks are optional and skipped when empty: onPress fires only for a left-button press,
    // and onRelease only for a left-button release that ends inside the button's rectangle.
    // Keyboard activation never reaches these mouse handlers, so neither hook runs for it.
    std::function<void()> onPress;
    std::function<void()> onRelease;

protected:
    // The hook runs before QToolButton's own press handling, so anything it sets is already in
    // place when the base class later emits clicked on release.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && onPress)
            onPress();
        QToolButton::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The base release runs first, so for a release inside the button clicked has already been
        // emitted when onRelease runs. The rect() test keeps a drag that ends outside the button
        // from counting, just as QToolButton itself does.
        QToolButton::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && onRelease && rect().contains(event->position().toPoint()))
            onRelease();
    }
};

// The tool-bar picture of an icon prefix: "SIZE_" is shown as "TB_SIZE".
QIcon ToolBarIcon(const QString &prefix)
{
    // chopped(1) drops the prefix's last character, so a prefix is expected to end in a single
    // separator: "RIGHT_RO_" loads "TB_RIGHT_RO".
    return QIcon(QPixmap::fromImage(LoadResourcePicture(QStringLiteral("TB_") + prefix.chopped(1))));
}

// The caller gives the panel its parent and position; only the width is fixed here.
QLabel *MakeStatusPanel(int width)
{
    auto *panel = new QLabel;
    panel->setFixedWidth(width);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

// autoFillBackground is what makes the black Window colour of the palette actually paint; without
// it the view stays transparent.
QWidget *BlackView(const QString &name)
{
    auto *view = new QWidget;
    view->setObjectName(name);
    view->setAutoFillBackground(true);
    QPalette black = view->palette();
    black.setColor(QPalette::Window, Qt::black);
    view->setPalette(black);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return view;
}

// The object name is how other code reaches the button, as the shortcut commands do with Find by
// name.
QPushButton *NamedButton(const QString &name, const QString &caption, bool available)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setEnabled(available);
    return button;
}

} // namespace

// The action's object name is the key under which it is looked up later, as in the context's
// Action(name).
QAction *TVL_Main_Form::AddAction(QMenu *menu, const QString &name, const QString &caption, bool available)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setEnabled(available);
    return action;
}

void TVL_Main_Form::BuildMenus()
{
    QMenuBar *bar = menuBar();
    // Each top-level menu gets an object name so it can later be fetched by name, as with
    // Menu("N3") or Menu("N60").
    auto addMenu = [&](const QString &name, const QString &caption) {
        QMenu *menu = bar->addMenu(caption);
        menu->setObjectName(name);
        return menu;
    };

    QMenu *file = addMenu("N1", Tr("파일(&F)"));
    AddAction(file, "N7", Tr("열기"), true);
    AddAction(file, "N29", Tr("닫기"), true);
    file->addSeparator();
    AddAction(file, "N30", Tr("저장하기"), true);
    AddAction(file, "N31", Tr("다른 이름으로 저장"), true);
    AddAction(file, "N66", Tr("기본 저장경로 설정"), true);
    file->addSeparator();
    AddAction(file, "N65", Tr("출력하기"), true);
    file->addSeparator();
    // Only About and Exit are connected here; the other File items carry just a name and their
    // starting enabled state.
    connect(AddAction(file, "N_About", Tr("벨루미 정보"), true), &QAction::triggered, this, &TVL_Main_Form::ShowAbout);
    connect(AddAction(file, "N_Exit", Tr("벨루미 종료"), true), &QAction::triggered, this,
            &TVL_Main_Form::ExitApplication);

    QMenu *edit = addMenu("N2", Tr("편집(&E)"));
    // Items created with false start greyed out until the menu enabling turns them on.
    AddAction(edit, "N37", Tr("적용된 작업 초기화"), false);
    edit->addSeparator();
    AddAction(edit, "N39", Tr("이미지 제거"), true);
    AddAction(edit, "N40", Tr("모든 이미지 제거"), true);
    edit->addSeparator();
    AddAction(edit, "N42", Tr("클립보드에 이미지 복사"), true);
    AddAction(edit, "N62", Tr("레이어 삭제"), false);
    edit->addSeparator();
    AddAction(edit, "N_ExportLog", Tr("편집 기록 내보내기…"), false);

    QMenu *view = addMenu("N3", Tr("보기(&V)"));
    AddAction(view, "N48", Tr("표준창보기"), true);
    AddAction(view, "N49", Tr("듀얼창보기(적용전/후)"), true);
    view->addSeparator();
    AddAction(view, "N51", Tr("화면 크기에 맞춰 보기"), true);
    AddAction(view, "N52", Tr("원본 크기로 보기"), true);

    QMenu *effects = addMenu("N4", Tr("효과(&I)"));
    QMenu *tools = addMenu("N5", Tr("도구(&T)"));
    // Each mode lands in Effects or Tools according to its inEffectsMenu flag, under the name
    // "Mode_" plus its mouseMenuSel. Within a menu, items follow this loop order.
    for (TIMGEDITCONTROLTYPE mode : {iectResolution, iectCut, iectText, iectBalloon, iectStamp, iectAlbum,
                                     iectImgPaste, iectGif, iectFilter, iectRedEye}) {
        const TEditModeInfo &info = EditModeInfo(mode);
        QAction *action = AddAction(info.inEffectsMenu ? effects : tools, "Mode_" + info.mouseMenuSel,
                                    Tr(info.menuCaption), true);
        // mode is captured by value, so each action keeps the mode of its own iteration.
        connect(action, &QAction::triggered, this, [this, mode] { ModeCommand(mode); });
        // The rotation submenu is inserted into Tools at the moment Resolution's item is added, so
        // it follows any Tools items already added and precedes the later ones.
        if (mode == iectResolution) {
            QMenu *turn = tools->addMenu(Tr("회전하기"));
            turn->setObjectName("N45");
            AddAction(turn, "N901", Tr("시계방향 90도"), false);
            AddAction(turn, "N902", Tr("반시계방향 90도"), false);
            AddAction(turn, "N9", Tr("좌우방향"), false);
            AddAction(turn, "N59", Tr("상하반전"), false);
        }
    }

    // Its items come with the language menu's panel.
    addMenu("mnuLanguage", Tr("언어(&L)"));

    // Present only for its shortcuts: its items never show.
    QMenu *keys = addMenu("N60", Tr("단축키(K)"));
    // Only the menu's entry in the bar is hidden; the menu object and its actions remain.
    keys->menuAction()->setVisible(false);
    QAction *undo = AddAction(keys, "N61", Tr("뒤로가기"), false);
    // The same keys are assigned again by the shortcut commands from their key table.
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = AddAction(keys, "N63", Tr("재실행"), false);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Because the menu never shows, the undo and redo shortcuts only work once the actions are
    // also added to the window itself.
    addAction(undo);
    addAction(redo);
}

// A press sets both flags, and act runs ModeCommand only while FLastBtn_Down_Bool is set, clearing
// it first, so each mouse press yields at most one command and keyboard clicks do nothing. With
// actOnRelease, act runs from onRelease after a release inside the button; otherwise it runs from
// the clicked signal. FLastBtn_Bool is only set here, never cleared.
QToolButton *TVL_Main_Form::AddModeButton(const QString &name, TIMGEDITCONTROLTYPE mode, bool actOnRelease)
{
    auto *button = new TModeButton;
    button->setObjectName(name);
    button->setText(Tr(EditModeInfo(mode).buttonCaption));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIcon(ToolBarIcon(EditModeInfo(mode).iconPrefix));
    button->setAutoRaise(true);
    button->onPress = [this] {
        FLastBtn_Bool = true;
        FLastBtn_Down_Bool = true;
    };
    auto act = [this, mode] {
        if (!FLastBtn_Down_Bool)
            return;
        FLastBtn_Down_Bool = false;
        ModeCommand(mode);
    };
    if (actOnRelease)
        button->onRelease = act;
    else
        connect(button, &QToolButton::clicked, this, act);
    return button;
}

void TVL_Main_Form::BuildToolBar()
{
    QToolBar *bar = addToolBar(Tr("도구"));
    bar->setObjectName("ToolBar1");
    bar->setIconSize(QSize(24, 24));
    bar->setMovable(false);
    // Only the image-paste and GIF buttons act on release; the others act on clicked.
    const struct {
        const char *name;
        TIMGEDITCONTROLTYPE mode;
        bool onRelease;
    } buttons[] = {
        {"ToolButton37", iectResolution, false}, {"ToolButton38", iectCut, false},
        {"ToolButton39", iectFilter, false},     {"ToolButton40", iectText, false},
        {"ToolButton41", iectBalloon, false},    {"ToolButton42", iectStamp, false},
        {"ToolButton43", iectAlbum, false},      {"ToolButton44", iectRedEye, false},
        {"ToolButton46", iectImgPaste, true},    {"ToolButton47", iectGif, true},
    };
    for (const auto &b : buttons)
        bar->addWidget(AddModeButton(b.name, b.mode, b.onRelease));
    bar->addSeparator();
    const struct {
        const char *name;
        const char *caption;
        const char *icon;
    } turns[] = {{"ToolButton49", N_("90º회전"), "RIGHT_RO_"}, {"ToolButton50", N_("-90º회전"), "LEFT_RO_"},
                 {"ToolButton51", N_("좌우반전"), "HORZ_"}, {"ToolButton52", N_("상하반전"), "VERZ_"}};
    // The rotation and flip buttons are created disabled and get no connection here.
    for (const auto &t : turns) {
        auto *button = new QToolButton;
        button->setObjectName(t.name);
        button->setText(Tr(t.caption));
        button->setIcon(ToolBarIcon(QLatin1String(t.icon)));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setEnabled(false);
        bar->addWidget(button);
    }
}

// Each mode gets a page holding only its bold title, 1.15 times the default size, above a stretch.
// The page is registered with the context under its pageName so EditPage(name) can find it, and
// stack indexes follow this loop order.
QWidget *TVL_Main_Form::BuildEditPanel()
{
    FEdit_Panel = new QWidget;
    FEdit_Panel->setObjectName("Edit_Panel");
    FEdit_Panel->setFixedWidth(240);
    FEdit_Notebook = new QStackedWidget;
    FEdit_Notebook->setObjectName("Edit_Notebook");
    for (TIMGEDITCONTROLTYPE mode : {iectResolution, iectFilter, iectStamp, iectAlbum, iectCut, iectText,
                                     iectBalloon, iectGif, iectRedEye, iectImgPaste}) {
        const TEditModeInfo &info = EditModeInfo(mode);
        auto *page = new QWidget;
        page->setObjectName(info.pageName);
        auto *layout = new QVBoxLayout(page);
        auto *title = new QLabel(Tr(info.menuCaption));
        title->setObjectName(info.pageName + "_Title");
        QFont bold = title->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.15);
        title->setFont(bold);
        layout->addWidget(title);
        layout->addStretch();
        FEdit_Notebook->addWidget(page);
        FContext->AddEditPage(info.pageName, page);
    }
    auto *layout = new QVBoxLayout(FEdit_Panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FEdit_Notebook);
    layout->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidget(FEdit_Panel);
    scroll->setWidgetResizable(true);
    // setFixedWidth(240) has already resized the panel to 240, so the scroll area is 258 wide,
    // leaving 18 pixels for the vertical scroll bar.
    scroll->setFixedWidth(FEdit_Panel->width() + 18);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroll;
}

// The notebook ends up with three pages: 0 is the tab widget with the standard and dual tabs, 1 is
// the black GIF page, and 2 is the view of the context's Join image.
QWidget *TVL_Main_Form::BuildCanvasArea()
{
    FCenter_Notebook = new QStackedWidget;
    FCenter_Notebook->setObjectName("Center_Notebook");

    auto hostPanel = [](const QString &name) {
        auto *panel = new QWidget;
        panel->setObjectName(name);
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        return panel;
    };
    auto *norPage = new QWidget;
    norPage->setObjectName("Nor_Page");
    auto *norLayout = new QVBoxLayout(norPage);
    norLayout->setContentsMargins(0, 0, 0, 0);
    FPageControl1 = new QTabWidget;
    FPageControl1->setObjectName("PageControl1");
    FTran_Panel2 = hostPanel("Tran_Panel2");
    // The standard tab's view draws the context's Canvas.
    FTran_ImgView = new TImgViewWidget(FContext->Canvas());
    FTran_ImgView->setObjectName("Tran_ImgView");
    FTran_Panel2->layout()->addWidget(FTran_ImgView);
    FPageControl1->addTab(FTran_Panel2, Tr("표준창보기"));

    auto *dual = new QWidget;
    dual->setObjectName("TabSheet2");
    auto *dualLayout = new QHBoxLayout(dual);
    dualLayout->setContentsMargins(0, 0, 0, 0);
    dualLayout->setSpacing(0);
    FOri_Panel = hostPanel("Ori_Panel");
    // The dual tab's left view draws the context's Before image and uses smResize scaling.
    FOri_ImgView = new TImgViewWidget(FContext->Before());
    FOri_ImgView->setObjectName("Ori_ImgView");
    FOri_ImgView->SetScaleMode(smResize);
    FOri_Panel->layout()->addWidget(FOri_ImgView);
    FPanel7 = new QWidget;
    FPanel7->setObjectName("Panel7");
    FPanel7->setFixedWidth(6);
    // Tran_Panel1 is created empty, with nothing placed in it here.
    FTran_Panel1 = hostPanel("Tran_Panel1");
    dualLayout->addWidget(FOri_Panel);
    dualLayout->addWidget(FPanel7);
    // Only Tran_Panel1 has stretch, so it takes the width left after the fixed 6-pixel Panel7
    // divider.
    dualLayout->addWidget(FTran_Panel1, 1);
    FPageControl1->addTab(dual, Tr("듀얼창보기(적용전/후)"));
    // The label is a child of the tab widget rather than part of a layout, so it sits at (0, 4)
    // over the tabs, sized to its text, and starts hidden.
    FLabel37 = new QLabel(Tr("\"듀얼창보기\"는 일부 편집기능을 사용할 수 없습니다."), FPageControl1);
    FLabel37->setObjectName("Label37");
    FLabel37->adjustSize();
    FLabel37->move(0, 4);
    FLabel37->hide();
    norLayout->addWidget(FPageControl1);
    FCenter_Notebook->addWidget(norPage);

    QWidget *gifPage = BlackView("Gif_Page");
    FCenter_Notebook->addWidget(gifPage);
    QWidget *addPage = hostPanel("add_Img_Page");
    FAdd_Img_ImgView = new TImgViewWidget(FContext->Join());
    FAdd_Img_ImgView->setObjectName("Add_Img_ImgView");
    addPage->layout()->addWidget(FAdd_Img_ImgView);
    FCenter_Notebook->addWidget(addPage);
    return FCenter_Notebook;
}

QWidget *TVL_Main_Form::BuildZoomBar()
{
    FCenter_B_Panel = new QWidget;
    FCenter_B_Panel->setObjectName("Center_B_Panel");
    FCenter_B_Panel->setFixedHeight(34);

    // Zoom_Panel and Panel25 are children of the fixed 34-pixel panel without a layout: adjustSize
    // only sizes them and leaves their position alone.
    auto *zoom = new QWidget(FCenter_B_Panel);
    FZoom_Panel = zoom;
    zoom->setObjectName("Zoom_Panel");
    auto *zoomLayout = new QHBoxLayout(zoom);
    zoomLayout->setContentsMargins(4, 2, 4, 2);
    auto *minus = new QToolButton;
    minus->setObjectName("Minus_PNGButton");
    minus->setText("-");
    FResolution_Slider = new TSlider;
    FResolution_Slider->setObjectName("Resolution_Slider");
    // The slider starts at 400, and the label below is built from the same 400 so the two agree at
    // start.
    FResolution_Slider->SetRange(0, 1600);
    FResolution_Slider->SetValue(400);
    FResolution_Slider->setFixedWidth(110);
    auto *plus = new QToolButton;
    plus->setObjectName("Plus_PNGButton");
    plus->setText("+");
    FSliderValue_Panel = new QLabel(ZoomPercentText(400));
    FSliderValue_Panel->setObjectName("SliderValue_Panel");
    FSliderValue_Panel->setFixedWidth(48);
    auto *original = new QToolButton;
    original->setObjectName("Ori_PNGButton");
    original->setText("1:1");
    auto *fit = new QToolButton;
    fit->setObjectName("SetImg_PNGButton");
    fit->setText(Tr("맞춤"));
    minus->setAutoRepeat(false);
    zoomLayout->addWidget(minus);
    zoomLayout->addWidget(FResolution_Slider);
    zoomLayout->addWidget(plus);
    zoomLayout->addWidget(FSliderValue_Panel);
    zoomLayout->addWidget(original);
    zoomLayout->addWidget(fit);
    zoom->adjustSize();

    FPanel25 = new QWidget(FCenter_B_Panel);
    FPanel25->setObjectName("Panel25");
    auto *history = new QHBoxLayout(FPanel25);
    history->setContentsMargins(0, 2, 0, 2);
    history->setSpacing(2);
    history->addWidget(NamedButton("Undo_Button", Tr("한단계 취소"), false));
    history->addWidget(NamedButton("Redo_Button", Tr("재실행"), false));
    history->addWidget(NamedButton("OriImg_Button", Tr("원본사진"), false));
    history->addWidget(NamedButton("Button1", Tr("저장"), true));
    FPanel25->adjustSize();
    return FCenter_B_Panel;
}

QWidget *TVL_Main_Form::BuildStrip()
{
    FPreView_Notebook = new QStackedWidget;
    FPreView_Notebook->setObjectName("PreView_Notebook");
    FPreView_Notebook->setFixedHeight(112);
    // buttonNames must hold at least three names, one for each of the add, remove and remove-all
    // captions, in that order.
    auto buildPage = [this](const QString &pageName, QListWidget *list, const QStringList &buttonNames,
                            bool available) {
        auto *page = new QWidget;
        page->setObjectName(pageName);
        auto *layout = new QHBoxLayout(page);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(list);
        auto *buttons = new QVBoxLayout;
        const QStringList captions = {Tr("추가"), Tr("제거"), Tr("전체제거")};
        for (int i = 0; i < 3; ++i)
            buttons->addWidget(NamedButton(buttonNames[i], captions[i], available));
        layout->addLayout(buttons);
        FPreView_Notebook->addWidget(page);
    };
    FImgOpen_ListView = new TPhotoStrip;
    // Page 0 holds the photo strip with its buttons enabled; page 1 holds the GIF list with its
    // buttons disabled.
    buildPage("OpenImg_NoteBook", FImgOpen_ListView, {"Button17", "Button18", "Button19"}, true);
    FGifOpen_ListView = new QListWidget;
    FGifOpen_ListView->setObjectName("GifOpen_ListView");
    FGifOpen_ListView->setViewMode(QListView::IconMode);
    FGifOpen_ListView->setFlow(QListView::LeftToRight);
    // With no wrapping and a left-to-right flow, the GIF icons form a single row of 70×70 cells.
    FGifOpen_ListView->setWrapping(false);
    FGifOpen_ListView->setGridSize(QSize(70, 70));
    buildPage("GIF_NoteBook", FGifOpen_ListView, {"Button6", "Button12", "Button15"}, false);
    return FPreView_Notebook;
}

// The edit panel sits on the left and the right column takes the rest of the width. Inside that
// column the canvas area takes the spare height above the zoom bar and the strip. The canvas area
// and edit panel both use FContext, so the context must exist before this runs.
void TVL_Main_Form::BuildCentre()
{
    auto *centre = new QWidget;
    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(2);
    right->addWidget(BuildCanvasArea(), 1);
    right->addWidget(BuildZoomBar());
    right->addWidget(BuildStrip());
    auto *layout = new QHBoxLayout(centre);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(BuildEditPanel());
    layout->addLayout(right, 1);
    setCentralWidget(centre);
}

void TVL_Main_Form::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(true);
    // The panels keep their widths side by side; a narrow window cuts the
    // last ones off at its right edge rather than squeezing them together.
    auto *panels = new QWidget;
    panels->setObjectName("StatusPanels");
    // The Ignored horizontal policy keeps the six panels' 1050 total pixels from setting a minimum
    // width on the window.
    panels->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    int left = 0;
    // Panels are placed at left edges 0, 200, 400, 600, 800 and 850; each one's x is the sum of
    // the widths before it.
    for (int width : {200, 200, 200, 200, 50, 200}) {
        QLabel *panel = MakeStatusPanel(width);
        panel->setParent(panels);
        // The name uses the list size before the append, giving StatusPanel0 through StatusPanel5.
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(FStatusPanels.size()));
        panel->setGeometry(left, 0, width, 20);
        left += width;
        FStatusPanels.append(panel);
    }
    panels->setFixedHeight(20);
    bar->addWidget(panels, 1);
    // The colour swatch is a child of panel 4: at (3, 3) with size 44×14 it leaves a 3-pixel
    // margin inside that 50×20 panel.
    FRgbColor_Panel = new QFrame(FStatusPanels[4]);
    FRgbColor_Panel->setObjectName("RgbColor_Panel");
    FRgbColor_Panel->setGeometry(3, 3, 44, 14);
    // autoFillBackground lets a palette colour set on the swatch actually paint.
    FRgbColor_Panel->setAutoFillBackground(true);
}
