#pragma once
// The join page "이어붙이기": every open photo, read from its file, laid side
// by side or one below the other into one picture shown in the join view,
// each at its own size or scaled to a reference size. Saving in this mode
// writes the joined picture.

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class TEditorContext;
class TSlider;

class TJoinPanel : public QWidget {
    Q_OBJECT
public:
    // Fills the page "EC_ImgPaste"; entering the mode and adding or removing
    // photos in it build the join.
    explicit TJoinPanel(TEditorContext &context);

    // Builds with the mode 0 to 4 and the direction into the join view; a
    // failure or Cancel in the size question leaves the view as it was.
    void BuildJoin(int Mode, bool Beside);
    void ImgSize_Orijinal_RadioButtonClick();
    void ImgSize_First_RadioButtonClick();
    void ImgSize_Bigsize_RadioButtonClick();
    void ImgSize_Small_RadioButtonClick();
    void ImgSize_User_RadioButtonClick();
    void RxSpinEdit1Change();
    void ImgPaste_SliderChange();
    void ImgPaste_SliderMouseUp(int x, int y);
    void ImgPaste_SliderStopTracking();
    void Button31Click();
    void PageControl2Change();
    // The direction tab "옆으로" is chosen.
    bool Beside() const;

    QTabBar *PageControl2 = nullptr;
    QLabel *ImgP_FUllSize_Panel = nullptr;
    QLabel *ImgP_Standard_Panel = nullptr;
    QLabel *Standard_Label = nullptr;
    QRadioButton *ImgSize_User_RadioButton = nullptr;
    QRadioButton *ImgSize_Orijinal_RadioButton = nullptr;
    QRadioButton *ImgSize_First_RadioButton = nullptr;
    QRadioButton *ImgSize_Bigsize_RadioButton = nullptr;
    QRadioButton *ImgSize_Small_RadioButton = nullptr;
    QSpinBox *RxSpinEdit1 = nullptr;
    TSlider *ImgPaste_Slider = nullptr;
    QLabel *ImgSize_Panel = nullptr;
    QPushButton *Button31 = nullptr;

    // The mode last chosen and mode 0's reference size.
    int FLastPaste_OP = 1;
    int FImgPaste_W = 0;
    int FImgPaste_H = 0;

private:
    void BuildControls();
    // A size mode's button: builds with the mode and fixes the reference controls.
    void ChooseSizeMode(int mode);
    // "원본 사진 크기 유지" checked, and its build.
    void BuildOwnSizes();
    // The build of the reference size (the slider, "적용").
    void BuildReference();
    QStringList PhotoPaths() const;
    // The panels and the view follow the joined picture.
    void ShowJoined(bool beside);

    TEditorContext &FContext;
    bool FImgPaste_Bool = false;
    bool FApply_Bool = false;
    bool FBuilding = false;
    // The photos the view shows joined; adding or removing one rebuilds.
    QStringList FJoinedPaths;
};
