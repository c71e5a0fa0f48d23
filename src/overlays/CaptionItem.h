#pragma once
// The caption item behind every text box and speech balloon, kept by the
// painter of its layer: whatever carries the layer (a replay, the identity
// rewriting, a step backup) carries the caption with it, and a cleared
// stack takes its captions along.

#include "platform/Bitmap32.h"
#include "platform/ImageLayer.h"

#include <QStringList>

class TImgView32;

enum TDrawFontPosition { dfpLeft, dfpCenter, dfpRight };

// CreateType of the item.
enum TCaptionKind { ckTextBox = 0, ckBalloon = 1 };

struct TCaptionFont {
    QString Name;
    int Size = 10; // points
    TColor32 Color = Color32(0, 0, 0);
    bool Bold = false, Italic = false, Underline = false;
    bool operator==(const TCaptionFont &) const = default;
};

struct TBalloonItem {
    int CreateType = ckTextBox;
    int ALayerIndex = -1;
    int Index = -1; // the record's list position, the layer's tag
    int FontAlpha = 255;
    int BmpFileIndex = 0;  // balloon shape
    int BmpFIleOption = 0; // balloon orientation 0..7
    QString FileName;      // balloon picture; empty for text boxes
    bool DrawCaption = true;
    QStringList Caption;
    TCaptionFont Font;
    bool FontOutLine = false;
    TColor32 FontOutLine_Color = Color32(255, 0, 0);
    int FontOutLIne_Width = 1;
    bool Text_H = false;
    TDrawFontPosition Font_Position = dfpLeft;
    bool Shadow = false;
    TColor32 shadow_Color = Color32(0, 0, 255);
    int Shadow_Alpha = 150;
    int TopMargin = 1, LeftMargin = 1; // shadow offset down and right
};

// The painter of a caption layer: PaintCaption of its item.
class TCaptionPainter : public TLayerPainter {
public:
    explicit TCaptionPainter(const TBalloonItem &item) : Item(item) {}
    void Paint(QPainter &painter, const QRectF &where, double scale) const override;

    TBalloonItem Item;
};

// The item of a text box or balloon layer, or nullptr for any other layer.
TBalloonItem *CaptionItem(TImageLayer &layer);
const TBalloonItem *CaptionItem(const TImageLayer &layer);

// The caption whose item has the list position key, or nullptr.
TImageLayer *FindBalloonItem(TImgView32 &view, int key);
