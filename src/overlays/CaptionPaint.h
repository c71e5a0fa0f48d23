#pragma once
// Caption painting: the block of lines measured at the item's own font
// size, placed in the layer (three alignments for text boxes, centred for
// balloons), then drawn in passes — the shadow, (2w + 1)² outline passes,
// the text — each pass the same anti-aliased glyph mask laid at its offset
// in its colour. Everything happens in the pixels the layer is painted
// into (the screen at its zoom, or the picture at image resolution).

#include "overlays/CaptionItem.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <vector>

// The font a caption is drawn with at size points: the item's family when
// it is installed, otherwise a family with Korean and Latin glyphs; 96
// pixels per inch, anti-aliased, unhinted so that the screen and the saved
// picture shape alike.
QFont CaptionFont(const TCaptionFont &font, int points);

enum TMeasureAxis { maWidth = 0, maHeight = 1 };

// Width (the widest line) or height (every line's height + 2, an empty line
// as high as the first non-empty one) of a block of lines in font.
int MeasureCaption(TMeasureAxis axis, const QStringList &lines, const QFont &font);

// One drawing of the block: offset in pixels, colour and opacity.
struct TTextPass {
    int Dx = 0, Dy = 0;
    TColor32 Color = 0;
    int Alpha = 255;
    bool operator==(const TTextPass &) const = default;
};

struct TCaptionPlan {
    int Points = 0;       // the font size at the paint scale
    QPoint BlockOrigin;   // the block's top-left, from the layer's top-left
    std::vector<TTextPass> Passes; // in drawing order
};

// Where and how the caption of item is drawn in a layer of layerSize pixels
// painted at scale.
TCaptionPlan PlanCaption(const TBalloonItem &item, const QSize &layerSize, double scale);

// The anti-aliased coverage of the block's lines (0..255 in the alpha of a
// premultiplied image) over area, a rectangle in layer pixels.
QImage CaptionMask(const TBalloonItem &item, const TCaptionPlan &plan, const QRect &area);

// Lays the passes over the pixels of target inside clip (target pixels):
// for every pass, colour c with coverage a = mask × Alpha / 255 at the
// pass's offset, each channel d becoming (d × (255 − a) + c × a + 127) / 255.
// mask covers maskArea (target pixels). target is RGB32 or premultiplied
// ARGB32.
void LayPasses(QImage &target, const QRect &clip, const QImage &mask, const QRect &maskArea,
               const std::vector<TTextPass> &passes);

// PaintCaption into target: the layer at layerRect (target pixels, may reach
// past target), only the pixels inside clip change.
void PaintCaptionInto(QImage &target, const QRect &layerRect, const QRect &clip, double scale,
                      const TBalloonItem &item);

// PaintCaption, the paint handler of caption layers.
void PaintCaption(QPainter &painter, const QRectF &where, double scale, const TBalloonItem &item);
