#pragma once
// The zoom text beside the zoom slider. The slider counts quarters of a
// percent (400 at 1:1); the text shows the zoom itself.

#include <QString>

// value / 4 with "%": whole percents without decimals ("100%"), others with
// one decimal rounded half to even ("16.5%" for 66, "16.2%" for 65).
QString ZoomPercentText(int sliderValue);
