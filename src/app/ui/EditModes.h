#pragma once
// The page, captions and icons of each edit mode in the window.

#include "app/VL_Types.h"

#include <QString>

// What each edit mode shows: its page of the edit notebook with the page's
// height, the captions of its menu command and tool-bar button, and the tag
// that names the mode chosen last.
struct TEditModeInfo {
    TIMGEDITCONTROLTYPE mode;
    QString pageName;    // empty: no page
    int pageHeight;      // 0: unchanged
    QString menuCaption; // under 도구 or 효과
    bool inEffectsMenu;
    QString buttonCaption;
    QString mouseMenuSel;
    QString iconPrefix; // of its icon set ("SIZE_" ...)
};

// The ten modes with a page, in tool-bar order, then iectHori.
const TEditModeInfo &EditModeInfo(TIMGEDITCONTROLTYPE mode);
