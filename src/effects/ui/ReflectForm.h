#pragma once
// "반사": the photo's bottom rows mirrored below it over a colour.

#include "effects/ui/FilterDialog.h"

class QLabel;
class TColorButton;
class TSlider;

class TReflect_Form : public TFilterDialog {
    Q_OBJECT
public:
    explicit TReflect_Form(TEditorContext &context);

    TSlider *REF_Size_Slider = nullptr;
    TSlider *REF_Alpha_Slider = nullptr;
    QLabel *Size_Panel = nullptr;
    QLabel *Alpha_Panel = nullptr;
    TColorButton *Color_Button = nullptr;

    // The level the record keeps: the level slider + 170.
    int Level() const;

protected:
    TOpRecord Record() const override;
    bool RunEffect(TBitmap32 &photo, const TProgress &progress) override;
    void Showing() override;
    void Closed() override;

private:
    void ShowPanels();
};
