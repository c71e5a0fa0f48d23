#pragma once
// Edits made the way a user makes them on the real window.

#include "app/ui/MainForm.h"
#include "platform/ui/Slider.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Brightness on the colour page: the slider, its release (the preview),
// then the page's apply button.
inline void ApplyBrightness(TVL_Main_Form &form, int value)
{
    form.MenuAction("Mode_Color_")->trigger();
    auto *brightness = form.findChild<TSlider *>("brightness_Slider");
    QVERIFY(brightness);
    brightness->SetValue(value);
    Q_EMIT brightness->OnStopTracking();
    form.findChild<QPushButton *>("Button16")->click();
}

// A resize by ratio on the size page, applied.
inline void ResizeByPercent(TVL_Main_Form &form, int percent)
{
    form.MenuAction("Mode_Size_")->trigger();
    form.findChild<QRadioButton *>("Biyul_RadioButton")->click();
    form.findChild<TSlider *>("ResBiyul_Slider")->SetValue(percent);
    form.findChild<QPushButton *>("Button11")->click();
}
