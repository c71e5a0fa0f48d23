#pragma once
// The rectangular cut-out on the canvas: a press starts a dotted marquee
// (an earlier piece is pasted back first), the drag draws it into the photo
// from a copy, the release cuts the rectangle out: the hole takes the fill
// colour and the pixels float above it as the selected cut piece.

#include "history/OpRecord.h"
#include "overlays/CanvasMouse.h"
#include "overlays/PhotoCopy.h"

#include <optional>

struct TCutResult {
    TImageLayer *Piece;
    TOpRecord Record; // "그림판" (0), flag 0, both rectangles the cut one
};

class TCutTool {
public:
    TCutTool(TCanvasMouse &mouse, TPhotoCopy &copy);

    void Down(const QPoint &p);
    void Move(const QPoint &p);
    // Nothing when the release is where the press was or the rectangle lies
    // outside the photo.
    std::optional<TCutResult> Up(const QPoint &p, TColor32 fill);
    // Ends a marquee under way, leaving the photo as it was before it.
    void Cancel();
    bool Dragging() const { return FMouseClickBool; }

private:
    void DrawMarquee(const QPoint &p);

    TCanvasMouse &FMouse;
    TPhotoCopy &FImage_Temp;
    bool FMouseClickBool = false;
    TdrawPoint FDrawPoint;
    QRect FMarqueeArea;
};
