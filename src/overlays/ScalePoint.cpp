/*
 * Converts mouse positions in view pixels to image pixels, adding a fixed offset for each drawing
 * tool first.
 */
#include "overlays/ScalePoint.h"

#include "overlays/DrawTypes.h"

#include <cmath>

QPoint ToolHotspot(int tool)
{
    switch (tool) {
    case dtPen: return {-6, 10};
    case dtEraser: return {-5, 5};
    case dtBrush: return {-5, 9};
    case dtAirBrush: return {-15, -5};
    case dtFludFill: return {-5, 11};
    case dtCut:
    case dtStLine:
    case dtStArrow:
    case dtRect:
    case dtEllipse: return {0, 2};
    default: return {0, 0};
    }
}

void GetScalePoint(int X, int Y, int ATool, QPoint &APoint, const TViewTransform &view, int zoomValue)
{
    const QPoint hotspot = ToolHotspot(ATool);
    // For example, zoomValue 200 subtracts 0.5.
    const double zoom = zoomValue / 400.0;
    // nearbyint rounds halves to even in the default rounding mode.
    if (X != 0)
        APoint.setX(int(std::nearbyint((X - view.Origin.x() - zoom + hotspot.x()) / view.Scale)));
    if (Y != 0)
        APoint.setY(int(std::nearbyint((Y - view.Origin.y() - zoom + hotspot.y()) / view.Scale)));
}
