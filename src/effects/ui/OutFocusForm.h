#pragma once
// "아웃포커싱": the photo blurred around a sharp circle at its centre.

#include "effects/ui/FilterDialog.h"

class QLabel;
class TSlider;

class TOutFocus_Form : public TFilterDialog {
    Q_OBJECT
public:
    explicit TOutFocus_Form(TEditorContext &context);

    TSlider *OutFocus_Size_Slider = nullptr;
    TSlider *OutFocus_Back_Slider = nullptr;
    QLabel *Size_Panel = nullptr;
    QLabel *Back_Panel = nullptr;
    // The focus centre.
    int FW = 0, FH = 0;

    // The first preview waits this long after showing.
    static constexpr int FirstPreviewDelay = 1000;

protected:
    TOpRecord Record() const override;
    bool RunEffect(TBitmap32 &photo, const TProgress &progress) override;
    void Showing() override;

private:
    void ShowPanels();
};
