/*
 * Turns the slider's count of quarter percents into the zoom text, rounding its magnitude to
 * tenths and putting a minus sign before negative values.
 */
#include "documents/ZoomText.h"

#include <cstdlib>

QString ZoomPercentText(int sliderValue)
{
    // Tenths of a percent: value * 10 / 4, the remainder rounded half to even.
    const long long quarters = std::llabs(static_cast<long long>(sliderValue)) * 10;
    long long tenths = quarters / 4;
    const long long remainder = quarters % 4;
    // A remainder of 2 is a tie: 65 gives 650/4 = 162 rest 2, kept even as "16.2%", while 67 gives
    // 167 rest 2, raised to "16.8%".
    if (remainder * 2 > 4 || (remainder * 2 == 4 && tenths % 2 == 1))
        ++tenths;
    const QString sign = sliderValue < 0 ? QStringLiteral("-") : QString();
    if (tenths % 10 == 0)
        return sign + QString::number(tenths / 10) + u'%';
    return sign + QStringLiteral("%1.%2%").arg(tenths / 10).arg(tenths % 10);
}
