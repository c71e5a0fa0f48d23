#pragma once
// The crop page "이미지 자르기": a frame drawn on the canvas, held to a ratio
// and an orientation, its size shown and typed in pixels, inches,
// centimetres or millimetres at a resolution, and the cut.

#include "geometry/CropRules.h"
#include "geometry/SelectionFrame.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class TEditorContext;

class TCropPanel : public QWidget {
    Q_OBJECT
public:
    // Fills the page "EC_Cut" and joins the mode entry, the end of pending
    // canvas work and the canvas tool of the crop mode.
    explicit TCropPanel(TEditorContext &context);

    // The page entry: the orientation follows the photo's.
    void EnterPage();
    // "선택영역 자르기" (and a double-click inside the frame).
    void Button13Click();
    void CutList_ComboBoxChange();
    void Cut_Biyul_CheckBoxClick();
    // The orientation swap of a shown frame.
    void Cut_criteriaW_CheckBoxClick();
    void Cut_MeaSure_ComboBoxChange();
    void Cut_Res_ComboBoxChange() { Cut_MeaSure_ComboBoxChange(); }
    void CutW_SpinEditChange();
    void CutH_SpinEditChange();
    void CutH_SpinEditKeyUp();
    // The frame from the size fields: typed 0 after the width, 1 after the height.
    void FrameFromFields(int typed);
    // The frame's size in the fields, in the unit; typing is not run.
    void ShowFrameSize(const QRectF &frame);

    // FRBLayer and the drag that draws it.
    TSelectionFrame &Frame() { return FFrame; }

    QCheckBox *Cut_Biyul_CheckBox = nullptr;
    QComboBox *CutList_ComboBox = nullptr;
    QCheckBox *Cut_criteriaW_CheckBox = nullptr;
    QDoubleSpinBox *CutW_SpinEdit = nullptr;
    QDoubleSpinBox *CutH_SpinEdit = nullptr;
    QComboBox *Cut_MeaSure_ComboBox = nullptr;
    QComboBox *Cut_Res_ComboBox = nullptr;
    QPushButton *Button13 = nullptr;

protected:
    // Key-up in the height field.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void InstallCanvasTool();
    TCropRatio Ratio() const;
    bool Landscape() const;
    int Dpi() const;
    int SelectedPhoto() const;
    // The fields reach no further than the photo.
    void SetFieldMaxima();
    // A frame from the page's fields when none is shown: from start, the
    // fields' values as pixels, zero counting as zeroAs.
    void MakeFrame(QPoint start, double zeroAs);
    void StoreSettings();

    TEditorContext &FContext;
    TSelectionFrame FFrame;
    // The ratio-list entry last acted on, and whether the frame was square
    // at the last orientation swap.
    int FCulList_Combo_Index = 0;
    bool FCulList_Combo_Bool = false;
};

// The settings-store key of the last cut's page values.
QString CropPreValueKey();
