/*
 * Checks that a slider value counted in quarter percents is shown as a percent with at most one
 * decimal, halves rounding to even; e.g. 65 is 16.25, shown as 16.2%.
 */
#include "documents/ZoomText.h"

#include <gtest/gtest.h>

TEST(ZoomTextTest, ShowsTheSliderQuartersAsTheZoomItself)
{
    const std::pair<int, const char *> cases[] = {
        {400, "100%"}, {1600, "400%"}, {1, "0.2%"},  // 0.25 rounds half to even
        {66, "16.5%"}, {65, "16.2%"}, {67, "16.8%"}, // 16.25 and 16.75: halves to even
        {410, "102.5%"}, {3, "0.8%"}, {0, "0%"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(ZoomPercentText(value), QString::fromUtf8(text)) << value;
}
