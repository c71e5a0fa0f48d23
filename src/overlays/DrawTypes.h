#pragma once
// The drawing tools of the text page; their numbers are stored in records
// and pick the cursor hotspot.

#include <QPoint>

enum TDrawType {
    dtPen = 0,
    dtEraser = 1,
    dtBrush = 2,
    dtAirBrush = 3,
    dtFludFill = 4,
    dtText = 5,
    dtDrag = 6,
    dtCut = 7,
    dtCut_E = 8,
    dtStLine = 9,
    dtStArrow = 10,
    dtRect = 11,
    dtEllipse = 12,
    dtStamp = 13,
    dtNone = 14, // also the value of plain position queries
    dtRoundRect = 15
};

// A drag on the canvas in image pixels.
struct TdrawPoint {
    QPoint StartPt;
    QPoint EndPt;
};
