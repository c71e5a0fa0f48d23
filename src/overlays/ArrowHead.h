#pragma once
// The head of the arrow tool: a triangle whose tip is the drag's end point.

#include "overlays/BitmapCanvas.h"

#include <QPoint>

// The two base corners A and B of the head of an arrow from start to end
// drawn with line size lineSize: the base lies 2 × lineSize + 15 pixels
// before the tip and is 2 × lineSize + 10 pixels wide.
void GetArrowPoint(const QPoint &start, const QPoint &end, int lineSize, QPoint &A, QPoint &B);

// The arrow as the tool draws it with the canvas's pen and brush: the line,
// the head's three sides, and the head filled.
void DrawArrow(TBitmapCanvas &canvas, const QPoint &start, const QPoint &end, int lineSize);
