#pragma once
// A stroke of the tools that draw on the draw stage, from the press to the
// release: the pen, eraser and brush draw lines through the points of the
// drag, the airbrush sprays dots, the line, arrow and shapes are previewed
// from a copy of the photo taken at the press. The stroke paints straight
// into the photo and tells the view what it repainted; the release gives
// the stroke's "그림판" record.

#include "history/OpRecord.h"
#include "overlays/DrawState.h"
#include "overlays/PhotoCopy.h"
#include "platform/ImageViewModel.h"

#include <functional>
#include <optional>
#include <random>

class TDrawStroke {
public:
    TDrawStroke(TImgView32 &view, const TDrawState &state, TPhotoCopy &copy);

    // A left press at image point p (the tool's hotspot applied).
    void Down(const QPoint &p);
    // A move to p, made at viewPoint on the view.
    void Move(const QPoint &p, const QPoint &viewPoint);
    // The release: the stroke's record, naming the draw stage as its layer,
    // or nothing when no stroke was under way or it drew nothing.
    std::optional<TOpRecord> Up();
    bool InProgress() const { return FSelectionenabled3; }

    // The airbrush's random numbers, 0 to n − 1.
    std::function<int(int n)> Random;

    const TdrawPoint &DrawPoint() const { return FDrawPoint; }
    // What the stroke touched (FLayer_Draw_L, _T, _R, _B).
    const TRecordRect &DirtyRect() const { return FDirty; }
    const QVector<QPoint> &Points() const { return AStr_X_Y; }

private:
    void Spray(const QPoint &p);
    void Preview(const QPoint &p);
    void GrowDirtyRect(const QPoint &p, const QPoint &viewPoint);
    void Repaint(const QRect &area);

    TImgView32 &FView;
    const TDrawState &FState;
    TPhotoCopy &FImage_Temp;
    TBitmapCanvas FCanvas;
    std::mt19937 FGenerator{std::random_device{}()};
    bool FSelectionenabled3 = false;
    TdrawPoint FDrawPoint;
    QVector<QPoint> AStr_X_Y;
    TRecordRect FDirty;
    // The canvas pen's width at the press, image pixels.
    int FPenWidth = 1;
    // The view scale as the record keeps it.
    double FScale = 1.0;
    // Where the last line or shape preview drew, and whether one did.
    QRect FPreviewArea;
    bool FPreviewed = false;
};
