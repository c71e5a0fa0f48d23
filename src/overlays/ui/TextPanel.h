#pragma once
// The text tool's options on the drawing page ("T_Text_"): the memo, font,
// size, colour, styles, alignment, outline and shadow, "글입력 >" and
// "모든파일적용". A text box is made by the text tool's click or by the
// button; a selected one is edited by every change of the panel and of the
// memo, its record following each change.

#include "overlays/CaptionItem.h"

#include <QPoint>
#include <QWidget>

class QCheckBox;
class QFontComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TColorButton;
class TEditorContext;
class TSlider;

class TTextPanel : public QWidget {
    Q_OBJECT
public:
    // Fills page (the option page "T_Text_") and joins the caption family.
    TTextPanel(TEditorContext &context, QWidget *page);
    ~TTextPanel() override;

    // The defaults of every control (kind 5: the text).
    void ResetTextPanel();
    // A text box from the panel: centred on the view, or with its top-left
    // corner at click (image pixels). Nothing without a photo, outside the
    // photo, or for a click that ended a caption selection.
    void MakeTextBox(bool centred, const QPoint &click = {});
    // "모든파일적용": the box on this photo, its record on every photo.
    void AllApply_ButtonClick();
    // The panel into the selected text box and its record.
    void ApplyCaptionOptions();
    // The selected text box into the panel, edits blocked.
    void LoadCaptionPanel(TImageLayer *caption);
    // The caption item the panel describes.
    TBalloonItem PanelItem() const;

    QPlainTextEdit *Text_Memo = nullptr;
    QFontComboBox *Font_ComboBox = nullptr;
    QSpinBox *FontSize_SpinEdit = nullptr;
    TColorButton *FontColor_ComboEdit = nullptr;
    QToolButton *FontBig_Button1 = nullptr, *Fontlean_Button = nullptr, *Fontunderline_Button = nullptr;
    QToolButton *FontLeft_Image = nullptr, *FontCenter_Image = nullptr, *FontRight_image = nullptr;
    QCheckBox *OutLine_CheckBox = nullptr;
    TColorButton *OutlineColor_ComboEdit = nullptr;
    QSpinBox *OutLineSize_SpinEdit = nullptr;
    QCheckBox *Shadow_CheckBox = nullptr;
    TColorButton *ShadowColor_ComboEdit = nullptr;
    TSlider *ShadowAlphi_Slider = nullptr;
    QSpinBox *Shadow_X_SpinEdit = nullptr, *Shadow_Y_SpinEdit = nullptr;
    QPushButton *AddText_Button = nullptr, *AllApply_Button = nullptr;
    QCheckBox *TextWrite_H_CheckBox = nullptr;

private:
    void BuildControls();
    void ConnectControls();
    void SetFontPosition(TDrawFontPosition position);
    void MirrorMemo();
    // Panel changes: the memo follows, then the selected box.
    void OptionChanged();
    // Makes the box of the panel and logs it for this photo or every photo.
    void CommitTextBox(const QRectF &place, bool allFiles);

    TEditorContext &FContext;
    int FCaptionSelected = 0;
    TDrawFontPosition FFontPosition = dfpLeft;
};
