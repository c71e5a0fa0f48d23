/*
 * Declares the watercolour pencil dialog, whose slider and text field mirror each other; FTyping
 * marks the moments when the field drives the slider.
 */
#pragma once
// "수채색연필화": the watercolour pencil with its level 60..100.

#include "effects/ui/FilterDialog.h"

class QLineEdit;
class TSlider;

class TWaterColor_Form : public TFilterDialog {
    Q_OBJECT
public:
    explicit TWaterColor_Form(TEditorContext &context);

    TSlider *WaterColor_Slider = nullptr;
    QLineEdit *WaterColor_Edit = nullptr;

protected:
    TOpRecord Record() const override;
    bool RunEffect(TBitmap32 &photo, const TProgress &progress) override;
    void Showing() override;
    bool CanConfirm() const override;

private:
    void EditTyped();
    bool FTyping = false;
};
