/*
 * Keeps one static table of edit-mode descriptions and returns the entry for a mode, using the
 * enum's value directly as the array index.
 */
#include "app/ui/EditModes.h"
#include "i18n/Translation.h"

#include <array>

const TEditModeInfo &EditModeInfo(TIMGEDITCONTROLTYPE mode)
{
    // Rows must follow the enum's order because the mode's value indexes the array without a
    // search. A mode added to or moved in the enum needs its row moved too. The last row,
    // iectHori, is empty.
    static const std::array<TEditModeInfo, 11> modes = {{
        {iectResolution, "EC_Resolution", 600, N_("크기변경"), false, N_("크기변경"), "Size_", "SIZE_"},
        {iectFilter, "EC_Filter", 650, N_("이미지보정/필터"), true, N_("칼라/필터"), "Color_", "COLOR_"},
        {iectStamp, "EC_Stamp", 650, N_("스티커"), false, N_("스티커"), "Stamp_", "STAMP_"},
        {iectAlbum, "EC_Album", 650, N_("액자"), false, N_("액자"), "Album_", "ALBUM_"},
        {iectCut, "EC_Cut", 450, N_("자르기"), false, N_("자르기"), "Cut_", "CUT_"},
        {iectText, "EC_Text", 550, N_("글/그림판"), false, N_("글/그림판"), "Text_", "TEXT_"},
        {iectBalloon, "Ec_Balloon", 600, N_("말풍선"), false, N_("말풍선"), "Balloon_", "BALLOON_"},
        {iectGif, "EC_Gif", 450, N_("애니GIF"), false, N_("애니/GIF"), "Gif_", "GIF_"},
        {iectRedEye, "EC_Redeye", 400, N_("적목제거"), true, N_("적목제거"), "RedEye_", "REDEYE_"},
        {iectImgPaste, "EC_ImgPaste", 500, N_("이어붙이기"), false, N_("이어붙이기"), "ImgPaste_", "IMGPASTE_"},
        {iectHori, QString(), 0, QString(), false, QString(), QString(), QString()},
    }};
    return modes[std::size_t(mode)];
}
