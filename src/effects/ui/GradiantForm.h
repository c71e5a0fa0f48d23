#pragma once
// "그라데이션": the photo fades into a colour on the chosen side, with a
// margin of that colour.

#include "effects/ui/FilterDialog.h"

class QLabel;
class QListWidget;
class QSpinBox;
class TColorButton;
class TSlider;

class TGradiant_Form : public TFilterDialog {
    Q_OBJECT
public:
    explicit TGradiant_Form(TEditorContext &context);

    QListWidget *Side_ListBox = nullptr;
    TSlider *Gradiant_Slider = nullptr;
    QLabel *Percent_Panel = nullptr;
    QSpinBox *Margin_SpinEdit = nullptr;
    TColorButton *Color_Button = nullptr;

    // The side (0 left, 1 top, 2 right, 3 bottom) and the fade length.
    int FIndex = 1;
    int FSize = 10;

protected:
    TOpRecord Record() const override;
    bool RunEffect(TBitmap32 &photo, const TProgress &progress) override;
    void Showing() override;
    void FirstPreview() override;

private:
    void SideSelected(int row);
    void ShowPercent();
};
