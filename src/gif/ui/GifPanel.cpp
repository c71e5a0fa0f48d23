/*
 * Runs the GIF page. It builds the controls and popup menu, wires the strip buttons and document
 * commands, and keeps the picture list FGifItemList, the thumbnails FThumbnails and the assembled
 * animation FGif in step. Changes to pictures, times, transitions, background or canvas size call
 * RebuildGif. RebuildGif assembles FGif under a TGifWork, then PlayAssembled reports a failure or
 * restarts the player. FWorking refuses new work while assembly, preview or saving runs, because
 * TGifWork lets events through. FGifSlider_Bool marks a rebuild started by the size slider.
 */
#include "gif/ui/GifPanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "app/ui/OpeningForm.h"
#include "documents/ImageCodecs.h"
#include "documents/Thumbnail.h"
#include "gif/GifPreview.h"
#include "gif/ui/GifDialogs.h"
#include "gif/ui/GifFrameList.h"
#include "gif/ui/GifPlayer.h"
#include "i18n/Translation.h"
#include "platform/ShellFolders.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Slider.h"
#include "ResourcePictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The open dialog's filters, the fifth (every picture type) first chosen.
const QStringList OpenFilters = {QStringLiteral("GIF Image (*.gif)"), QStringLiteral("JPEG Image File (*.jpg)"),
                                 QStringLiteral("PNG Image File (*.png)"), QStringLiteral("Bitmaps (*.bmp)"),
                                 QStringLiteral("All (*.gif *.jpg *.png *.bmp)")};

// A picture that answers the mouse: press, click, pointer in and out.
class TPictureButton : public QLabel {
public:
    using QLabel::QLabel;
    // Each callback is optional; an empty one is simply not called.
    std::function<void()> Pressed, Clicked, Entered, Left;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && Pressed)
            Pressed();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Clicked fires only when the left button is released inside the label, so pressing and
        // then dragging off cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Clicked)
            Clicked();
    }
    void enterEvent(QEnterEvent *) override
    {
        if (Entered)
            Entered();
    }
    void leaveEvent(QEvent *) override
    {
        if (Left)
            Left();
    }
};

void ShowPicture(QLabel *label, const QString &name) { label->setPixmap(QPixmap::fromImage(LoadResourcePicture(name))); }

// The slider's thumb as it looks while the slider cannot be used.
QPixmap GreyThumb(const QPixmap &thumb)
{
    QImage picture = thumb.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Each pixel's grey level is blended one third to two thirds with 200, and alpha is
            // kept. Black gives 133 and white gives 218, so the thumb looks faded.
            const int grey = (qGray(row[x]) + 2 * 200) / 3;
            row[x] = qRgba(grey, grey, grey, qAlpha(row[x]));
        }
    }
    return QPixmap::fromImage(picture);
}

// While the animation is assembled or written: the wait box, no input to
// the window, no other panel reacting; the window paints between steps.
class TGifWork {
public:
    // Flag guards hold FWorking and the context's apply block true for the work's lifetime. The
    // central widget and menu bar are disabled, so while processEvents runs only painting and the
    // wait box respond.
    TGifWork(TEditorContext &context, bool &working)
        : FWorking(working, true), FBlock(context.BlockApply(), true), FBox(context.WaitBox()),
          FWindow(context.Window())
    {
        if (FBox)
            FBox->ShowWaiting();
        FWindow->centralWidget()->setEnabled(false);
        FWindow->menuBar()->setEnabled(false);
        // Processing events here lets the wait box and the disabled controls paint before the work
        // occupies the thread.
        QApplication::processEvents();
    }
    // The destructor also runs when the work throws, so the window is re-enabled and the box
    // closed either way.
    ~TGifWork()
    {
        FWindow->centralWidget()->setEnabled(true);
        FWindow->menuBar()->setEnabled(true);
        if (FBox)
            FBox->FormUserClose();
    }
    TGifWork(const TGifWork &) = delete;
    TGifWork &operator=(const TGifWork &) = delete;

private:
    TFlagGuard FWorking, FBlock;
    TVL_Opening_Form *FBox;
    QMainWindow *FWindow;
};

// Handed to the assembly steps and the writer as a progress callback, so the window repaints
// between pictures and frames.
void KeepPainting() { QApplication::processEvents(); }

TGifWriteOptions PaintingWrite()
{
    TGifWriteOptions options;
    // The writer calls this on the calling thread after each frame, so repainting from it touches
    // no worker thread.
    options.Progress = [](int) { KeepPainting(); };
    return options;
}

} // namespace

TGifPanel::TGifPanel(TEditorContext &context) : QObject(&context), FContext(context)
{
    setObjectName(QStringLiteral("GifPanel"));
    FPlayer = new TGifPlayer(FPlayerView, this);
    BuildPage();
    BuildPopupMenu();
    ConnectCommands();
    // Entering the GIF page refreshes its buttons and time text; leaving it hides the player's
    // view.
    FContext.AddPageEntry(iectGif, [this] { EnterPage(); });
    FContext.AddPageExit(iectGif, [this] { ImgView321->hide(); });
    // Every mode switch stops the player, the GIF mode's own entry too.
    connect(&FContext, &TEditorContext::ModeChanged, FPlayer, &TGifPlayer::Stop);
    // The time texts are composed with their unit: a language switch composes them again.
    connect(&FContext, &TEditorContext::Retranslated, this, [this] {
        // Only a text already shown is recomposed; EnterPage sets it first.
        if (!GifTime_Panel->text().isEmpty())
            GifTime_Panel->setText(GifSecondsText(FGif_Time) + Tr(" 초"));
        CaptionEntries();
    });
    TCanvasTool tool;
    // The canvas tool's delete-layer command deletes the selected picture here and reports it as
    // handled.
    tool.DeleteLayer = [this] {
        Button12Click();
        return true;
    };
    FContext.SetCanvasTool(iectGif, tool);
    // The context asks the panel for its picture count through this callback; the destructor
    // clears it before the panel goes.
    FContext.GifPictureCount = [this] { return FGifItemList.Count(); };
}

TGifPanel::~TGifPanel()
{
    // The player is detached from FGif before the members it points to are destroyed.
    FContext.GifPictureCount = nullptr;
    FPlayer->SetAnimation(nullptr);
}

void TGifPanel::BuildPage()
{
    QWidget *page = FContext.EditPage(QStringLiteral("EC_Gif"));
    auto *panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("GifPanel_Controls"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    GifChange_Button = new QComboBox(panel);
    GifChange_Button->setObjectName(QStringLiteral("GifChange_Button"));
    // Items are added in TGifType order, so currentIndex casts straight to the kind.
    for (int kind = 0; kind < GifTypeCount; ++kind)
        GifChange_Button->addItem(TVL_DM::_T(GifTypeCaption(TGifType(kind))));
    layout->addWidget(GifChange_Button);

    auto *time = new QHBoxLayout;
    GifTime_Button = new QPushButton(Tr("표시 시간 변경"), panel);
    GifTime_Button->setObjectName(QStringLiteral("GifTime_Button"));
    GifTime_Panel = new QLabel(panel);
    GifTime_Panel->setObjectName(QStringLiteral("GifTime_Panel"));
    GifTime_Panel->setFrameShape(QFrame::StyledPanel);
    GifTime_Panel->setAlignment(Qt::AlignCenter);
    time->addWidget(GifTime_Button);
    time->addWidget(GifTime_Panel, 1);
    layout->addLayout(time);

    auto *color = new QHBoxLayout;
    color->addWidget(new QLabel(Tr("배경색상"), panel));
    GifBackColor_ColorButton = new TColorButton(Qt::black, Tr("다른 색..."), panel);
    GifBackColor_ColorButton->setObjectName(QStringLiteral("GifBackColor_ColorButton"));
    color->addWidget(GifBackColor_ColorButton);
    color->addStretch(1);
    layout->addLayout(color);

    auto *player = new QHBoxLayout;
    GifStart_Image = new TPictureButton(panel);
    GifStart_Image->setObjectName(QStringLiteral("GifStart_Image"));
    GifStop_Image = new TPictureButton(panel);
    GifStop_Image->setObjectName(QStringLiteral("GifStop_Image"));
    GifCount_Panel = new QLabel(panel);
    GifCount_Panel->setObjectName(QStringLiteral("GifCount_Panel"));
    GifCount_Panel->setFrameShape(QFrame::StyledPanel);
    GifCount_Panel->setAlignment(Qt::AlignCenter);
    player->addWidget(GifStart_Image);
    player->addWidget(GifStop_Image);
    player->addWidget(GifCount_Panel, 1);
    layout->addLayout(player);
    ShowPlayerButtons(QStringLiteral("Play_N"), QStringLiteral("Stop_N"));

    auto *sizes = new QGroupBox(panel);
    auto *grid = new QGridLayout(sizes);
    grid->addWidget(new QLabel(Tr("캔버스크기"), sizes), 0, 0);
    GifSize_ComboBox = new QComboBox(sizes);
    GifSize_ComboBox->setObjectName(QStringLiteral("GifSize_ComboBox"));
    // The item order must match TGifSizeMode, since SizeMode casts the current index to it.
    GifSize_ComboBox->addItems({Tr("첫번째 사진 크기에 맞춤"), Tr("큰 사진 크기에 맞춤"), Tr("작은 사진 크기에 맞춤"),
                                Tr("캔버스 크기 지정")});
    grid->addWidget(GifSize_ComboBox, 1, 0, 1, 2);
    GifCanvasSize_Panel = new QLabel(sizes);
    GifCanvasSize_Panel->setObjectName(QStringLiteral("GifCanvasSize_Panel"));
    GifCanvasSize_Panel->setFrameShape(QFrame::StyledPanel);
    GifCanvasSize_Panel->setAlignment(Qt::AlignCenter);
    grid->addWidget(GifCanvasSize_Panel, 2, 0, 1, 2);
    grid->addWidget(new QLabel(Tr("크기조절"), sizes), 3, 0);
    GifSize_Slider = new TSlider(sizes);
    GifSize_Slider->setObjectName(QStringLiteral("GifSize_Slider"));
    // The slider runs from 10 to 300, and GifSize_SliderChange reads it as a percentage.
    GifSize_Slider->SetRange(10, 300);
    GifSize_Slider->SetIncrement(1);
    GifSize_Slider->SetValue(100);
    GifSize_Edit = new QLineEdit(QStringLiteral("100%"), sizes);
    GifSize_Edit->setObjectName(QStringLiteral("GifSize_Edit"));
    GifSize_Edit->setReadOnly(true);
    GifSize_Edit->setFixedWidth(48);
    auto *slider = new QHBoxLayout;
    slider->addWidget(GifSize_Slider, 1);
    slider->addWidget(GifSize_Edit);
    grid->addLayout(slider, 4, 0, 1, 2);
    layout->addWidget(sizes);
    // The normal thumb is kept alongside a greyed copy, and SetSizeSliderGrey switches between
    // them.
    FSliderThumb = GifSize_Slider->ThumbPicture();
    FGreySliderThumb = GreyThumb(FSliderThumb);

    Button14 = new QPushButton(Tr("웹브라우저 미리보기"), panel);
    Button14->setObjectName(QStringLiteral("Button14"));
    layout->addWidget(Button14);
    // The controls go second in the page's layout, and only when that layout is a vertical box.
    if (auto *pageLayout = qobject_cast<QVBoxLayout *>(page->layout()))
        pageLayout->insertWidget(1, panel);

    // The player's view lies on the centre page; it shows only while the
    // list has pictures.
    QWidget *centre = FContext.Find<QWidget>(QStringLiteral("Gif_Page"));
    // The view and the player share FPlayerView, so frames the player draws appear here.
    ImgView321 = new TImgViewWidget(FPlayerView, centre);
    ImgView321->setObjectName(QStringLiteral("ImgView321"));
    auto *centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(ImgView321);
    ImgView321->hide();

    Frames = new TGifFrameList(FContext.Find<QListWidget>(QStringLiteral("GifOpen_ListView")), this);
}

void TGifPanel::BuildPopupMenu()
{
    GifList_PopupMenu = new QMenu(FContext.Window());
    GifList_PopupMenu->setObjectName(QStringLiteral("GifList_PopupMenu"));
    auto add = [this](const char *name, const QString &caption) {
        QAction *action = GifList_PopupMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    connect(add("N16", Tr("표시 시간 변경")), &QAction::triggered, this, &TGifPanel::N16Click);
    GifList_PopupMenu->addSeparator();
    connect(add("N18", Tr("사진 삭제")), &QAction::triggered, this, &TGifPanel::Button12Click);
    connect(add("N19", Tr("모든 사진 삭제")), &QAction::triggered, this, &TGifPanel::Button15Click);
    GifList_PopupMenu->addSeparator();
    for (int kind = 0; kind < GifTypeCount; ++kind) {
        // Entries are named GifType0, GifType1 and so on and stored in TGifType order, so
        // FTransitionEntries[kind] is the entry for kind.
        QAction *entry = add(QStringLiteral("GifType%1").arg(kind).toLatin1().constData(),
                             TVL_DM::_T(GifTypePopupCaption(TGifType(kind))));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, kind] { SetFrameTransition(TGifType(kind)); });
        FTransitionEntries.push_back(entry);
    }
    // Before each showing, the check marks are set from the selected picture's transition.
    connect(GifList_PopupMenu, &QMenu::aboutToShow, this, &TGifPanel::GifList_PopupMenuPopup);
}

void TGifPanel::ConnectCommands()
{
    connect(Frames, &TGifFrameList::FilesDropped, this, [this](const QStringList &paths) { AddGifFrames(true, paths); });
    // The menu acts on the selected row, which the frame list has already made the right-pressed
    // one.
    connect(Frames, &TGifFrameList::PopupRequested, this,
            [this](int, const QPoint &at) { GifList_PopupMenu->popup(at); });
    // activated fires only on a user's choice, so setting the index from code does not run the
    // handlers again.
    connect(GifChange_Button, &QComboBox::activated, this, &TGifPanel::GifChange_ButtonChange);
    connect(GifTime_Button, &QPushButton::clicked, this, &TGifPanel::GifTime_ButtonClick);
    connect(GifBackColor_ColorButton, &TColorButton::ColorChanged, this, &TGifPanel::RebuildGif);
    connect(GifSize_ComboBox, &QComboBox::activated, this, &TGifPanel::GifSize_ComboBoxChange);
    connect(GifSize_Slider, &TSlider::OnChange, this, &TGifPanel::GifSize_SliderChange);
    connect(GifSize_Slider, &TSlider::MouseUp, this, &TGifPanel::GifSize_SliderMouseUp);
    // A release after a drag also reports the mouse-up, which rebuilds; the
    // keys report only the end of tracking.
    connect(GifSize_Slider, &TSlider::OnStopTracking, this, [this] {
        FStopPending = true;
        QTimer::singleShot(0, this, [this] {
            if (FStopPending) {
                FStopPending = false;
                GifSize_SliderStopTracking();
            }
        });
    });
    connect(Button14, &QPushButton::clicked, this, &TGifPanel::Button14Click);
    connect(FPlayer, &TGifPlayer::FrameChanged, this, &TGifPanel::JvGIFAnimator1FrameChanged);
    connect(ImgView321, &TImgViewWidget::Resized, this, &TGifPanel::FitPlayerView);

    auto *play = static_cast<TPictureButton *>(GifStart_Image);
    auto *stop = static_cast<TPictureButton *>(GifStop_Image);
    // A press shows its button down and records it in FGifDown_Index: 0 for play, 1 for stop. The
    // hover pictures are then skipped for the button shown down. Presses do nothing while there
    // are no pictures.
    play->Pressed = [this] {
        if (FGifItemList.Empty())
            return;
        ShowPlayerButtons(QStringLiteral("Play_D"), QStringLiteral("Stop_N"));
        FGifDown_Index = 0;
    };
    stop->Pressed = [this] {
        if (FGifItemList.Empty())
            return;
        ShowPlayerButtons(QStringLiteral("play_N"), QStringLiteral("Stop_D"));
        FGifDown_Index = 1;
    };
    play->Clicked = [this] { GifStart_ImageClick(); };
    stop->Clicked = [this] { GifStop_ImageClick(); };
    play->Entered = [this] {
        if (FGifDown_Index != 0)
            ShowPicture(GifStart_Image, QStringLiteral("Play_U"));
    };
    play->Left = [this] {
        if (FGifDown_Index != 0)
            ShowPicture(GifStart_Image, QStringLiteral("Play_N"));
    };
    stop->Entered = [this] {
        if (FGifDown_Index != 1)
            ShowPicture(GifStop_Image, QStringLiteral("Stop_U"));
    };
    stop->Left = [this] {
        if (FGifDown_Index != 1)
            ShowPicture(GifStop_Image, QStringLiteral("Stop_N"));
    };

    // The wait box of any long work pauses the animation.
    if (TVL_Opening_Form *box = FContext.WaitBox()) {
        // Only a running animation is paused, and FPausedForWait limits resuming to pauses made
        // here. Playback resumes at the frame it stopped on.
        connect(box, &TVL_Opening_Form::Shown, this, [this] {
            if (FPlayer->Animating()) {
                FPausedForWait = true;
                FPlayer->Stop();
            }
        });
        connect(box, &TVL_Opening_Form::Closed, this, [this] {
            if (FPausedForWait) {
                FPausedForWait = false;
                FPlayer->Start(FPlayer->FrameIndex());
            }
        });
    }

    // The strip page's buttons, and the document commands, which act on
    // the GIF pictures in this mode.
    auto button = [this](const char *name, std::function<void()> handler) {
        // Strip buttons missing from the window are skipped; those found are enabled and wired.
        if (auto *b = FContext.Find<QAbstractButton>(QLatin1String(name))) {
            b->setEnabled(true);
            connect(b, &QAbstractButton::clicked, this, [handler] { handler(); });
        }
    };
    button("Button6", [this] { AddGifFrames(false); });
    button("Button12", [this] { Button12Click(); });
    button("Button15", [this] { Button15Click(); });
    auto action = [this](const char *name, std::function<void()> handler) {
        if (QAction *a = FContext.Action(QLatin1String(name)))
            connect(a, &QAction::triggered, this, [this, handler] {
                // These document commands are shared with the other modes and act on the GIF
                // pictures only while the GIF mode is current.
                if (FContext.Mode() == iectGif)
                    handler();
            });
    };
    action("N7", [this] { AddGifFrames(false); });
    action("N39", [this] { Button12Click(); });
    action("N40", [this] { Button15Click(); });
    action("N31", [this] { SaveGif(); });
}

void TGifPanel::EnterPage()
{
    ShowPlayerButtons(QStringLiteral("Play_N"), QStringLiteral("Stop_N"));
    // A value of -1 means neither button is down, so both show their hover pictures.
    FGifDown_Index = -1;
    GifTime_Panel->setText(GifSecondsText(FGif_Time) + Tr(" 초"));
    ImgView321->setVisible(!FGifItemList.Empty());
}

QString TGifPanel::EntryCaption(int position, int hundredths)
{
    // Worked: position 3 at 150 hundredths gives "(3)" followed by GifSecondsText(150) and the
    // translated unit.
    return QStringLiteral("(%1)").arg(position) + GifSecondsText(hundredths) + Tr(" 초");
}

void TGifPanel::CaptionEntries()
{
    // Captions are numbered from 1 in row order and carry each picture's own time.
    for (int i = 0; i < FGifItemList.Count(); ++i)
        Frames->SetCaption(i, EntryCaption(i + 1, FGifItemList.GetItem(i).GifTime));
}

void TGifPanel::ShowPlayerButtons(const QString &play, const QString &stop)
{
    ShowPicture(GifStart_Image, play);
    ShowPicture(GifStop_Image, stop);
}

// The alpha byte is forced to 0xFF, so the background is opaque whatever the button's colour
// holds.
TColor32 TGifPanel::BackColor() const { return GifBackColor_ColorButton->Color().rgb() | 0xFF000000u; }

TGifSizeMode TGifPanel::SizeMode() const { return TGifSizeMode(GifSize_ComboBox->currentIndex()); }

void TGifPanel::SetCanvasSize(QSize size)
{
    FGifSize_W = size.width();
    FGifSize_H = size.height();
}

void TGifPanel::ShowCanvasText(const QString &separator)
{
    GifCanvasSize_Panel->setText(QString::number(FGifSize_W) + separator + QString::number(FGifSize_H));
}

void TGifPanel::ReportFailure(const QString &message, const std::exception &error)
{
    // bad_alloc is reported as a memory shortage; other exceptions show their own text.
    const bool memory = dynamic_cast<const std::bad_alloc *>(&error) != nullptr;
    ShowError(FContext.Window(),
              message + QStringLiteral("\n\n") + (memory ? Tr("메모리가 부족합니다.") : QString::fromUtf8(error.what())));
}

void TGifPanel::AddGifFrames(bool FromList, const QStringList &Files)
{
    // Refused while other GIF work runs, because TGifWork processes events and a drop or command
    // could arrive in the middle of the work.
    if (FWorking)
        return;
    QStringList paths = Files;
    if (!FromList) {
        // When ChooseOpenFile is set, it replaces the open dialog. The 4 preselects the fifth
        // filter, the one for every picture type.
        const QString chosen =
            ChooseOpenFile ? ChooseOpenFile() : ChooseExistingFile(FContext.Window(), OpenFilters, 4);
        if (chosen.isEmpty())
            return;
        paths = {chosen};
    }
    QStringList failures;
    bool added = false;
    std::exception_ptr failure;
    {
        const TGifWork work(FContext, FWorking);
        for (const QString &path : paths) {
            // A path already in the list is skipped silently.
            if (FGifItemList.IndexOfPath(path) >= 0)
                continue;
            TBitmap32 picture;
            try {
                LoadPhotoFile(path, picture);
                // The thumbnail is made before the item is added, so a failed load adds neither
                // and FThumbnails stays index-aligned with FGifItemList.
                FThumbnails.push_back(MakeThumbnail(picture, 55, 50).ToImage());
            } catch (const std::exception &error) {
                failures << QFileInfo(path).fileName() + QStringLiteral(": ") + QString::fromUtf8(error.what());
                continue;
            }
            // New items take the current background, the default time and the default transition.
            FGifItemList.AddItem(Frames->Count(), path, BackColor(), FGif_Time, 0, FGifType);
            Frames->AddEntry(FThumbnails.back(), EntryCaption(FGifItemList.Count(), FGif_Time));
            added = true;
            KeepPainting();
        }
        // One assembly for the pictures of one command: the result is the
        // one assembling after each would end with.
        if (added) {
            // The counter is reset before assembling; the player reports the real position once it
            // starts.
            GifCount_Panel->setText(QStringLiteral("1 / 1"));
            failure = AssembleGif();
        }
    }
    // PlayAssembled runs after TGifWork has re-enabled the window, so its error box or player
    // start happen with input back. GifSize_SliderChange then refreshes the percentage canvas.
    if (added) {
        PlayAssembled(failure);
        GifSize_SliderChange();
    }
    // Load failures are reported together, one line per file, after any assembly.
    if (!failures.isEmpty())
        ShowError(FContext.Window(), Tr("다음 사진을 열 수 없습니다.") + QStringLiteral("\n\n") + failures.join(u'\n'));
}

void TGifPanel::Button12Click()
{
    const int row = Frames->SelectedRow();
    // The row must also lie within FGifItemList, which the strip mirrors.
    if (FWorking || row < 0 || row >= FGifItemList.Count())
        return;
    // The item and its thumbnail are removed at the same row, keeping the two lists aligned.
    FGifItemList.DeleteItem(row);
    FThumbnails.erase(FThumbnails.begin() + row);
    // The player is detached before FGif is cleared. The strip is rebuilt from the thumbnails, so
    // the captions renumber from 1.
    FPlayer->SetAnimation(nullptr);
    FGif.Clear();
    Frames->Clear();
    FPlayerView.Bitmap().SetSize(0, 0);
    FPlayerView.Changed();
    if (FGifItemList.Empty()) {
        ImgView321->hide();
        GifCount_Panel->clear();
    }
    for (int i = 0; i < FGifItemList.Count(); ++i)
        Frames->AddEntry(FThumbnails[std::size_t(i)], EntryCaption(i + 1, FGifItemList.GetItem(i).GifTime));
    // RebuildGif returns at once when the last picture was removed.
    RebuildGif();
}

void TGifPanel::Button15Click()
{
    if (FWorking)
        return;
    // Clears everything without rebuilding. The player is detached first, since it points at FGif.
    FPlayer->SetAnimation(nullptr);
    FGif.Clear();
    FPlayerView.Bitmap().SetSize(0, 0);
    FPlayerView.Changed();
    ImgView321->hide();
    Frames->Clear();
    FGifItemList.Clear();
    FThumbnails.clear();
    FPictureSizes.clear();
    GifCount_Panel->clear();
}

void TGifPanel::GifTime_ButtonClick()
{
    TVL_GifTime_Form dialog(FContext.Window());
    // Accepting changes the default time and every picture's time. Cancelling still rebuilds,
    // which restarts the animation from frame 0.
    if (dialog.exec() == QDialog::Accepted) {
        GifTime_Panel->setText(GifSecondsText(dialog.Value()) + Tr(" 초"));
        ApplyGifTime(dialog.Value());
    } else {
        RebuildGif();
    }
    // The captions are rewritten in both cases.
    CaptionEntries();
}

void TGifPanel::N16Click()
{
    const int row = Frames->SelectedRow();
    if (row < 0)
        return;
    TVL_GifTime_Form dialog(FContext.Window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only this picture's time changes; the default for new pictures stays as it was.
    FGifItemList.GetItem(row).GifTime = dialog.Value();
    Frames->SetCaption(row, EntryCaption(row + 1, dialog.Value()));
    RebuildGif();
}

void TGifPanel::ApplyGifTime(int Value)
{
    // The player stops first. The new value becomes both the default for pictures added later and
    // the time of every current picture.
    FPlayer->Stop();
    FGif_Time = Value;
    for (int i = 0; i < FGifItemList.Count(); ++i)
        FGifItemList.GetItem(i).GifTime = Value;
    RebuildGif();
}

void TGifPanel::GifChange_ButtonChange()
{
    // Ignored while the context blocks applying changes, such as during TGifWork.
    if (FContext.BlockApply())
        return;
    SetAllTransitions(TGifType(GifChange_Button->currentIndex()));
}

void TGifPanel::SetAllTransitions(TGifType Kind)
{
    // With no pictures the choice is not kept: the combo returns to its first kind and no popup
    // entry is checked.
    if (FGifItemList.Empty()) {
        for (QAction *entry : FTransitionEntries)
            entry->setChecked(false);
        GifChange_Button->setCurrentIndex(0);
        return;
    }
    // Exactly one popup entry ends up checked, the one for the chosen kind.
    for (int kind = 0; kind < GifTypeCount; ++kind)
        FTransitionEntries[std::size_t(kind)]->setChecked(kind == Kind);
    // FGifType is the default for pictures added later.
    FGifType = Kind;
    for (int i = 0; i < FGifItemList.Count(); ++i)
        FGifItemList.GetItem(i).GifViewEffter = Kind;
    RebuildGif();
}

void TGifPanel::SetFrameTransition(TGifType Kind)
{
    const int row = Frames->SelectedRow();
    if (row < 0)
        return;
    // Only the selected picture's transition changes; the combo and the default stay as they were.
    FGifItemList.GetItem(row).GifViewEffter = Kind;
    RebuildGif();
}

void TGifPanel::GifList_PopupMenuPopup()
{
    const int row = Frames->SelectedRow();
    for (int kind = 0; kind < GifTypeCount; ++kind)
        FTransitionEntries[std::size_t(kind)]->setChecked(row >= 0 && FGifItemList.GetItem(row).GifViewEffter == kind);
}

// Play rebuilds, which restarts the animation from frame 0 with the current settings.
void TGifPanel::GifStart_ImageClick() { RebuildGif(); }

void TGifPanel::GifStop_ImageClick() { FPlayer->Stop(); }

void TGifPanel::JvGIFAnimator1FrameChanged(int index, int count)
{
    // The player's index is 0-based, so frame 0 of 5 shows "1 / 5".
    GifCount_Panel->setText(QString::number(index + 1) + QStringLiteral(" / ") + QString::number(count));
}

void TGifPanel::FitPlayerView()
{
    // Shown at 1:1 when the frame fits the page, else fitted to it.
    const TBitmap32 &frame = FPlayerView.Bitmap();
    const QSize page = ImgView321->viewport()->size();
    // Worked: a 640 x 480 frame in an 800 x 600 viewport is shown at 1:1 with smScale at scale
    // 1.0; a 1024 x 768 frame is fitted with smResize.
    const bool fits = frame.Width() <= page.width() && frame.Height() <= page.height();
    FPlayerView.SetScale(1.0);
    ImgView321->SetScaleMode(fits ? smScale : smResize);
}

void TGifPanel::RebuildGif()
{
    // Nothing is built from an empty list or while other GIF work runs.
    if (FGifItemList.Empty() || FWorking)
        return;
    std::exception_ptr failure;
    {
        const TGifWork work(FContext, FWorking);
        failure = AssembleGif();
    }
    // Playing waits until TGifWork has ended, so the window is live again.
    PlayAssembled(failure);
}

std::exception_ptr TGifPanel::AssembleGif()
{
    // The player is detached before FGif is cleared.
    FPlayer->SetAnimation(nullptr);
    FGif.Clear();
    try {
        // A rebuild from the size slider keeps the canvas that GifSize_SliderChange set from the
        // percentage. Any other rebuild measures the pictures and derives the canvas from the size
        // mode.
        if (!FGifSlider_Bool) {
            FPictureSizes = MeasureGifPictures(FGifItemList, SizeMode(), KeepPainting);
            SetCanvasSize(GifCanvasSize(SizeMode(), FPictureSizes, FTypedCanvas));
        }
        // Stretching applies only outside slider rebuilds, and only for gsSmallest and the modes
        // after it in TGifSizeMode.
        const bool stretch = !FGifSlider_Bool && SizeMode() >= gsSmallest;
        std::vector<TBitmap32> prepared = PrepareGifFrames(FGifItemList, CanvasSize(), stretch, BackColor(), KeepPainting);
        ShowCanvasText(QStringLiteral("x"));
        CreateGif(FGifItemList, std::move(prepared), FGif);
    } catch (...) {
        // On failure FGif is left empty, so preview and saving do nothing until a rebuild
        // succeeds.
        FGif.Clear();
        return std::current_exception();
    }
    return nullptr;
}

void TGifPanel::PlayAssembled(const std::exception_ptr &failure)
{
    if (failure) {
        try {
            // Rethrowing recovers the exception's type for ReportFailure.
            std::rethrow_exception(failure);
        } catch (const std::exception &error) {
            ReportFailure(Tr("다음 사진을 열 수 없습니다."), error);
        }
        return;
    }
    // The view is shown, and the player is started from frame 0 and fitted, with play shown
    // pressed down.
    ImgView321->show();
    FPlayer->SetAnimation(&FGif);
    FPlayer->Start(0);
    FitPlayerView();
    ShowPlayerButtons(QStringLiteral("Play_D"), QStringLiteral("Stop_N"));
    FGifDown_Index = 0;
}

void TGifPanel::SetSizeSliderGrey(bool grey)
{
    // The slider is greyed while the typed canvas is in use, since it then has no effect.
    GifSize_Slider->setEnabled(!grey);
    GifSize_Slider->SetThumbPicture(grey ? FGreySliderThumb : FSliderThumb);
    QPalette text = GifSize_Edit->palette();
    text.setColor(QPalette::Text, grey ? text.color(QPalette::Disabled, QPalette::Text) : QColor(Qt::black));
    GifSize_Edit->setPalette(text);
}

void TGifPanel::GifSize_ComboBoxChange()
{
    const int index = GifSize_ComboBox->currentIndex();
    // The typed-size choice asks for the canvas. Cancelling restores the previous choice and
    // changes nothing else.
    if (index == gsTyped) {
        TVL_GifCanvas_Form dialog(FContext.Window());
        if (dialog.exec() != QDialog::Accepted) {
            GifSize_ComboBox->setCurrentIndex(FGifSize_Combo_Lastsel);
            return;
        }
        FTypedCanvas = dialog.CanvasSize();
        SetCanvasSize(FTypedCanvas);
        ShowCanvasText(QStringLiteral(" x "));
        SetSizeSliderGrey(true);
    } else {
        SetSizeSliderGrey(false);
    }
    // The rebuild uses the size mode. GifSize_SliderChange then updates the percentage text and,
    // outside the typed mode, the canvas.
    RebuildGif();
    GifSize_SliderChange();
    // Remembered so that a cancelled typed-size dialog can return to it.
    FGifSize_Combo_Lastsel = index;
    // Focus returns to the main window after the modal dialog.
    FContext.Window()->activateWindow();
}

void TGifPanel::GifSize_SliderChange()
{
    // With the range 10 to 300, the value maps to itself: 150 gives 150 / 300 x 300 = 150 %.
    const int percent = int(std::rint(double(GifSize_Slider->Value()) / GifSize_Slider->MaxValue() * 300.0));
    GifSize_Edit->setText(QString::number(percent) + u'%');
    // In the typed mode, and with no pictures, only the text changes.
    if (SizeMode() == gsTyped || FGifItemList.Empty())
        return;
    // The canvas of the size mode at 100 %, then at the slider's percentage.
    SetCanvasSize(GifPercentCanvas(GifCanvasSize(SizeMode(), FPictureSizes, FTypedCanvas), percent));
    ShowCanvasText(QStringLiteral("x"));
}

void TGifPanel::GifSize_SliderMouseUp(int x, int y)
{
    // Clearing FStopPending cancels the deferred stop-tracking rebuild, so this release rebuilds
    // once.
    FStopPending = false;
    SetScroolDown(x, y, GifSize_Slider, -10);
    GifSize_SliderStopTracking();
}

void TGifPanel::GifSize_SliderStopTracking()
{
    // Marks the rebuild as slider-driven, so AssembleGif keeps the canvas the slider set.
    const TFlagGuard slider(FGifSlider_Bool, true);
    RebuildGif();
}

void TGifPanel::Button14Click()
{
    if (FGif.Empty())
        return;
    // The animation stops while the preview is written. It resumes afterwards at the same frame,
    // even when writing fails.
    FPlayer->Stop();
    QString page;
    try {
        const TGifWork work(FContext, FWorking);
        // TGifWork ends before the catch runs, so the error box appears with the window
        // re-enabled.
        page = WriteGifPreview(UserWorkFolder(), FGif, PaintingWrite());
    } catch (const std::exception &error) {
        ReportFailure(Tr("파일을 저장하지 못했습니다."), error);
    }
    // A written page that no browser opens is reported with its path.
    if (!page.isEmpty() && !QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        ShowError(FContext.Window(),
                  Tr("웹브라우저를 열지 못했습니다.") + QStringLiteral("\n\n") + QDir::toNativeSeparators(page));
    FPlayer->Start(FPlayer->FrameIndex());
}

void TGifPanel::SaveGif()
{
    if (FGifItemList.Empty() || FGif.Empty())
        return;
    QString path;
    // When ChooseSaveFile is set, it replaces the save dialog.
    if (ChooseSaveFile) {
        path = ChooseSaveFile();
    } else {
        QFileDialog dialog(FContext.Window());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("GIF Image (*.gif)"));
        // A name without an extension gets ".gif".
        dialog.setDefaultSuffix(QStringLiteral("gif"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    if (path.isEmpty())
        return;
    try {
        const TGifWork work(FContext, FWorking);
        // PaintingWrite repaints the window after each frame. A failure is reported here, and any
        // earlier file at the path is left in place.
        WriteGifFile(path, FGif, PaintingWrite());
    } catch (const std::exception &error) {
        ReportFailure(Tr("파일을 저장하지 못했습니다."), error);
    }
}
