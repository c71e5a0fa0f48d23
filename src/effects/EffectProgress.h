#pragma once
// How a long effect tells where it is: positions 0 to 100 at the points its
// rule names. The dialogs move their bar with it; replays pass none.

#include <functional>

using TProgress = std::function<void(int position)>;

inline void ReportProgress(const TProgress &progress, int position)
{
    if (progress)
        progress(position);
}
