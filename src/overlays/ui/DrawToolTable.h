#pragma once
// The tool column of the text page: which tool each icon TB_Image1 …
// TB_Image14 selects, its icon and option-page names, the label shown for
// it and its cursor.

#include "i18n/Translation.h"
#include "overlays/DrawTypes.h"

#include <array>

struct TDrawToolInfo {
    TDrawType Tool;     // dtNone: the icon is hidden
    const char *Icon;   // icon name, also FMouseTextMenuSel
    const char *Page;   // its option page of Text_Notebook
    const char *Label;  // shown in Label35, translated
    int Cursor;
};

// Icon n is entry n − 1.
inline constexpr std::array<TDrawToolInfo, 14> DrawToolIcons = {{
    {dtCut, "T_Rect_Cut_", "T_Rect_Cut_", N_("사각선택툴"), 7},
    {dtNone, "T_Circle_Cut_", "", "", 0},
    {dtPen, "T_Pen_", "T_Pen_", N_("연필"), 1},
    {dtBrush, "T_Brush_", "T_Brush_", N_("브러쉬"), 2},
    {dtNone, "T_Stamp_", "", "", 0},
    {dtFludFill, "T_Paint_", "T_Paint_", N_("페인트"), 5},
    {dtAirBrush, "T_AirBrush_", "T_AirBrush_", N_("에어브러쉬"), 4},
    {dtEraser, "T_Eraser_", "T_Eraser_", N_("지우개"), 3},
    {dtText, "T_Text_", "T_Text_", N_("텍스트"), 10},
    {dtStLine, "T_Line_", "T_Line_", N_("라인"), 7},
    {dtStArrow, "T_Line_Arrow_", "T_Line_Arrow_", N_("화살선"), 7},
    {dtEllipse, "T_Circle_", "T_Circle_", N_("원형도형"), 7},
    {dtRect, "T_Rect_", "T_Circle_", N_("사각도형"), 7},
    {dtRoundRect, "T_C_Rect_", "T_Circle_", N_("둥근사각도형"), 7},
}};

// The entry of a tool; the pen's for a tool no icon selects.
inline const TDrawToolInfo &DrawToolInfo(TDrawType tool)
{
    for (const TDrawToolInfo &info : DrawToolIcons)
        if (info.Tool == tool)
            return info;
    return DrawToolIcons[2];
}
