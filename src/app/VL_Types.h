#pragma once
// Enumerations shared by the main window and the panels.

enum TIMGEDITCONTROLTYPE {
    iectResolution, iectFilter, iectStamp, iectAlbum, iectCut, iectText, iectBalloon, iectGif, iectRedEye,
    iectImgPaste, iectHori
};

enum TMainManuType { mmtNoImg, mmtchangeImg, mmtImg, mmtGif, mmtNotGif };

enum TSetImgType { sitOri, sitSetImg, sitCustom };

// The state an icon button is asked to show.
enum TMouseModeType { mmtUp, mmtNor, mmtDown, mmtSelect, mmtNone };

// The icon sets: the mode icons, the drawing-tool icons of the text page and
// its text-option pictures.
enum TInitMode { imMenu, imText, imTextOp };

// Which text-option image list to fill: normal, pressed or pointer over it.
enum TTextOptionType { totNor, totDown, totUp };
