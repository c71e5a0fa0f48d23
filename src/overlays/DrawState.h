#pragma once
// What the text page's drawing tools draw with: the current tool, its width
// and colours, pen and brush styles, the shape page's two boxes and the
// cut-out's fill colour. The page sets it from its controls; the tools and
// their records read it.

#include "overlays/BitmapCanvas.h"
#include "overlays/DrawTypes.h"

// The shape page: outline and fill boxes with their colours.
struct TShapeBoxes {
    bool Outline = true;
    bool Fill = true;
    TColor32 OutlineColor = Color32(0, 0, 0);
    TColor32 FillColor = Color32(0, 0, 0);
    int OutlineWidth = 1; // spin value
};

struct TDrawState {
    TDrawType FdrawType = dtNone;
    // The tool's size: its spin value, plus 8 for the eraser, brush and
    // airbrush; the shapes' outline width. Measured on the screen, except
    // for the pen and the arrow head, which take it in image pixels.
    int FDrawWidth = 1;
    TColor32 FDrawColor1 = Color32(0, 0, 0); // pen colour
    TColor32 FDrawColor2 = Color32(0, 0, 0); // brush colour of shapes
    TPenStyle FDrawPenStyle = psSolid;
    TBrushStyle FDrawBrushStyle = bsSolid;
    TShapeBoxes Shape;
    TColor32 CutFillColor = Color32(0, 0, 0); // what the cut-out leaves in the hole
};

// The tools that draw on the draw stage (the others take the canvas's own
// mouse: fill, text, the rectangular cut-out).
bool ToolHasDrawStage(TDrawType tool);
bool IsShapeTool(TDrawType tool);
// 0 rectangle, 1 ellipse, 2 rounded rectangle: the shape record's number.
int ShapeNumber(TDrawType tool);

// Pen and brush from the shape page's boxes: the outline colour for the pen
// (the fill colour when there is no outline), the fill colour in a solid
// brush or a clear brush, solid pen style.
void ApplyShapeBoxes(TDrawState &state);

// A width measured in view pixels on a canvas shown at scale: Round(width /
// scale), halves to even. Throws std::invalid_argument past MaxPenWidth.
int CanvasPenWidth(double width, double scale);

// The canvas pen and brush of a press on the draw stage.
void SetCanvasStyle(TBitmapCanvas &canvas, const TDrawState &state, int penWidth);
