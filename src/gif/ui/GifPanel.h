#pragma once
// The GIF mode: the page "EC_Gif" (transitions, display time, background
// colour, player buttons, canvas size, browser preview), the picture list
// on the strip page "GIF_NoteBook" and the player on the centre page
// "Gif_Page". The mode keeps no history: its pictures are files, and every
// change assembles the whole animation again from them.

#include "gif/GifAssembly.h"
#include "platform/ImageViewModel.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TColorButton;
class TEditorContext;
class TGifFrameList;
class TGifPlayer;
class TImgViewWidget;
class TSlider;

class TGifPanel : public QObject {
    Q_OBJECT
public:
    explicit TGifPanel(TEditorContext &context);
    ~TGifPanel() override;

    // Adds pictures: FromList the files given, else the one chosen in the
    // open dialog. A path already in the list (in any letter case) is
    // skipped; pictures that do not decode are named in one message and
    // the others are still added.
    void AddGifFrames(bool FromList, const QStringList &Files = {});
    // "제거" (also "사진 삭제", "이미지 제거" and "레이어 삭제"): the selected picture.
    void Button12Click();
    // "전체제거" (also "모든 사진 삭제", "모든 이미지 제거").
    void Button15Click();

    // "표시 시간 변경" of the panel (every picture and the pictures to come)
    // and of the frame pop-up (the selected picture).
    void GifTime_ButtonClick();
    void N16Click();
    void ApplyGifTime(int Value);

    void GifChange_ButtonChange();
    void SetAllTransitions(TGifType Kind);
    void SetFrameTransition(TGifType Kind);
    void GifList_PopupMenuPopup();

    void GifStart_ImageClick();
    void GifStop_ImageClick();

    // Assembles the animation from the picture files and plays it.
    void RebuildGif();
    void GifSize_ComboBoxChange();
    void GifSize_SliderChange();
    void GifSize_SliderMouseUp(int x, int y);
    void GifSize_SliderStopTracking();
    // "웹브라우저 미리보기".
    void Button14Click();
    // "다른 이름으로 저장" in the GIF mode.
    void SaveGif();

    const TGifList &Pictures() const { return FGifItemList; }
    const TGifAnimation &Gif() const { return FGif; }
    TGifPlayer &Player() { return *FPlayer; }
    QSize CanvasSize() const { return {FGifSize_W, FGifSize_H}; }

    // The open and save dialogs' answers; tests set them to avoid the dialogs.
    std::function<QString()> ChooseOpenFile;
    std::function<QString()> ChooseSaveFile;

    QComboBox *GifChange_Button = nullptr;
    QPushButton *GifTime_Button = nullptr;
    QLabel *GifTime_Panel = nullptr;
    QLabel *GifCount_Panel = nullptr;
    TColorButton *GifBackColor_ColorButton = nullptr;
    QLabel *GifStart_Image = nullptr;
    QLabel *GifStop_Image = nullptr;
    QComboBox *GifSize_ComboBox = nullptr;
    QLabel *GifCanvasSize_Panel = nullptr;
    TSlider *GifSize_Slider = nullptr;
    QLineEdit *GifSize_Edit = nullptr;
    QPushButton *Button14 = nullptr;
    QMenu *GifList_PopupMenu = nullptr;
    TImgViewWidget *ImgView321 = nullptr;
    TGifFrameList *Frames = nullptr;

private:
    // The assembly itself, inside the caller's wait box; the failure, if any.
    std::exception_ptr AssembleGif();
    // Plays what was assembled, or names what failed.
    void PlayAssembled(const std::exception_ptr &failure);
    void BuildPage();
    void BuildPopupMenu();
    void ConnectCommands();
    void EnterPage();
    // The caption of a list entry: "(n)t 초".
    static QString EntryCaption(int position, int hundredths);
    void CaptionEntries();
    void ShowPlayerButtons(const QString &play, const QString &stop);
    void JvGIFAnimator1FrameChanged(int index, int count);
    void FitPlayerView();
    TColor32 BackColor() const;
    TGifSizeMode SizeMode() const;
    void SetCanvasSize(QSize size);
    void ShowCanvasText(const QString &separator);
    void SetSizeSliderGrey(bool grey);
    // The wait box with the window disabled while work runs, painting between steps.
    void BeginWork();
    void EndWork();
    void ReportFailure(const QString &message, const std::exception &error);

    TEditorContext &FContext;
    TGifList FGifItemList;
    std::vector<QImage> FThumbnails; // one per picture, made when it was added
    TGifType FGifType = gtNone;
    int FGif_Time = 50;
    TGifAnimation FGif;
    int FGifDown_Index = -1;
    int FGifSize_W = 0, FGifSize_H = 0; // the canvas
    QSize FTypedCanvas; // typed in the canvas dialog; kept across visits of the mode
    std::vector<QSize> FPictureSizes; // measured by the latest assembly
    int FGifSize_Combo_Lastsel = 0;
    bool FGifSlider_Bool = false;
    // The animation is being assembled or written: the shortcuts that reach
    // the window meanwhile leave the pictures alone.
    bool FWorking = false;
    bool FStopPending = false;
    bool FPausedForWait = false;
    QPixmap FSliderThumb, FGreySliderThumb;
    TImgView32 FPlayerView;
    TGifPlayer *FPlayer = nullptr;
    std::vector<QAction *> FTransitionEntries;
};
