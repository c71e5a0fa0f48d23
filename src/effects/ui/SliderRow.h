#pragma once
// A caption, a slider and the per-cent panel beside it, as every advanced
// filter dialog lays them out; the slider's release and stop-tracking
// events preview.

#include <QString>

#include <functional>

class QGridLayout;
class QLabel;
class TSlider;

struct TSliderRow {
    TSlider *Slider;
    QLabel *Percent; // nullptr when the row has none
};

// Adds the row to grid at line. A release sets the slider where it was
// clicked (SetScroolDown with the negative of the minimum), then previews;
// letting go of the thumb previews.
TSliderRow AddSliderRow(QGridLayout *grid, int line, const char *caption, const char *sliderName, int minValue,
                        int maxValue, bool withPercent, std::function<void()> preview);
