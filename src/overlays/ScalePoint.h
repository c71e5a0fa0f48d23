#pragma once
// View pixels to image pixels for the canvas mouse, with the correction that
// puts the point under the tip of each tool's cursor.

#include "platform/ImageViewModel.h"

#include <QPoint>

// The hotspot correction (dx, dy) of a drawing tool value; (0, 0) for every
// value without one, 14 (plain position queries) included.
QPoint ToolHotspot(int tool);

// image = Round((view − origin − zoomValue / 400 + hotspot) / scale), halves
// to even, per axis. A view coordinate of exactly 0 leaves that coordinate
// of APoint as it was.
void GetScalePoint(int X, int Y, int ATool, QPoint &APoint, const TViewTransform &view, int zoomValue);
