#pragma once
// The page "말풍선 넣기" (Ec_Balloon): the 43 balloon shapes, the eight
// orientations, the text's opacity, the memo and its font, and "말풍선 추가
// >". A selected balloon is edited by every change of the page; a change of
// shape or orientation shows its new picture.

#include "overlays/CaptionItem.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TColorButton;
class TEditorContext;
class TSlider;

class TBalloonPanel : public QWidget {
    Q_OBJECT
public:
    // Fills the page "Ec_Balloon" and joins the balloon mode and the caption family.
    explicit TBalloonPanel(TEditorContext &context);
    ~TBalloonPanel() override;

    // "말풍선 추가 >": a balloon from the page, centred on the view, logged;
    // the page keeps its values. A picture that is missing or does not read
    // is told and nothing is made.
    void Apply_Balloon_ButtonClick();
    // The page into the selected balloon and its record.
    void ApplyCaptionOptions();
    // The selected balloon into the page, edits blocked.
    void LoadCaptionPanel(TImageLayer *caption);
    TBalloonItem PanelItem() const;

    const QString &BalloonFileName() const { return FBalloonFIleName; }
    int BalloonOption() const { return FBalloonOption; }

    QComboBox *Ball_ImageComboBox = nullptr;
    std::array<QRadioButton *, 8> Balloon_RadioButtons{};
    TSlider *FontAlpha_Slider = nullptr;
    QLineEdit *FontAlpha_Edit = nullptr;
    QPlainTextEdit *Balloon_Memo = nullptr;
    QFontComboBox *Balloon_FontComboBox = nullptr;
    QSpinBox *Balloon_SpinEdit = nullptr;
    TColorButton *Balloon_ColorButton = nullptr;
    QToolButton *Ball_Font_Big_ToolButton = nullptr, *Ball_Font_lean_ToolButton = nullptr,
                *Ball_Font_Under_ToolButton = nullptr;
    QPushButton *Apply_Balloon_Button = nullptr;

private:
    void BuildControls();
    void ConnectControls();
    void ChooseShape(int shape);
    void ChooseOption(int option);
    void ShowOpacityText();
    void MirrorMemo();
    void OptionChanged();

    TEditorContext &FContext;
    int FCaptionSelected = 0;
    QString FBalloonFIleName;
    int FBalloonOption = 0;
};
