/*
 * Holds small rules the draw tools share. They decide which tools use the draw stage, which tools
 * are shapes and what number their records carry, and how the shape page's boxes set the pen and
 * brush. They also turn a width measured on the screen into image pixels.
 */
#include "overlays/DrawState.h"

#include <cmath>
#include <stdexcept>

bool ToolHasDrawStage(TDrawType tool)
{
    switch (tool) {
    case dtPen:
    case dtEraser:
    case dtBrush:
    case dtAirBrush:
    case dtStLine:
    case dtStArrow:
    case dtRect:
    case dtEllipse:
    case dtRoundRect: return true;
    default: return false;
    }
}

bool IsShapeTool(TDrawType tool) { return tool == dtRect || tool == dtEllipse || tool == dtRoundRect; }

int ShapeNumber(TDrawType tool) { return tool == dtEllipse ? 1 : (tool == dtRoundRect ? 2 : 0); }

void ApplyShapeBoxes(TDrawState &state)
{
    const TShapeBoxes &boxes = state.Shape;
    state.FDrawPenStyle = psSolid;
    state.FDrawBrushStyle = boxes.Fill ? bsSolid : bsClear;
    // Without a fill, FDrawColor2 keeps its old value and the brush is clear.
    if (boxes.Fill)
        state.FDrawColor2 = boxes.FillColor;
    // Without an outline, the pen takes the fill colour, so the edge matches the inside.
    state.FDrawColor1 = boxes.Outline ? boxes.OutlineColor : boxes.FillColor;
    state.FDrawWidth = boxes.OutlineWidth;
}

int CanvasPenWidth(double width, double scale)
{
    const double pixels = width / scale;
    // The negated test also refuses NaN, which fails every comparison, and the infinity that scale
    // 0 gives. For example, width 10 at scale 0.5 becomes 20 pixels.
    if (!(pixels >= 0 && pixels <= MaxPenWidth))
        throw std::invalid_argument("the pen width is out of range");
    return int(std::nearbyint(pixels));
}

void SetCanvasStyle(TBitmapCanvas &canvas, const TDrawState &state, int penWidth)
{
    canvas.Pen = {state.FDrawColor1, penWidth, state.FDrawPenStyle, pkRound};
    // The brush takes the pen colour here; TDrawStroke::Down replaces it with FDrawColor2 for
    // shapes.
    canvas.Brush = {state.FDrawColor1, state.FDrawBrushStyle};
}
