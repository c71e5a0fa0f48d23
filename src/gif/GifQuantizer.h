#pragma once
// Reducing one frame of an animation to a GIF palette of its own: only the
// part that changed since the previous frame is kept, pixels that did not
// change let the previous frame show through, and the colours are chosen by
// variance-minimising box cuts refined by k-means, then mapped with
// serpentine error diffusion. A frame of at most 256 colours (255 beside
// unchanged pixels) keeps its colours exactly.

#include "platform/Bitmap32.h"

#include <QRect>

#include <cstdint>
#include <vector>

struct TIndexedFrame {
    QRect Area;                        // the part of the canvas the frame covers
    std::vector<TColor32> Palette;     // opaque colours, the transparent entry excluded
    int Transparent = -1;              // the index that shows the previous frame, or -1
    std::vector<std::uint8_t> Indices; // Area.width() x Area.height(), row by row
};

// frame and previous (when given) have the same size; alpha plays no part.
// With no previous frame the whole frame is kept. A frame equal to the
// previous one becomes one transparent pixel.
void ReduceGifFrame(const TBitmap32 &frame, const TBitmap32 *previous, TIndexedFrame &out);

// The rectangle of pixels whose colour differs between the two frames (of
// equal size); empty when none does.
QRect ChangedGifArea(const TBitmap32 &frame, const TBitmap32 &previous);

// Up to maxColors colours for the pixels: box cuts on a 5-bit histogram,
// stopped once the boxes would leave an error of 39 dB, refined by k-means
// on a 6-bit one. Fewer when the pixels hold fewer.
std::vector<TColor32> GifPalette(const std::vector<TColor32> &pixels, int maxColors);

// The palette entry nearest to a colour (squared RGB distance; the lowest
// index among equally near ones). The colour cube is cut into cells of 8
// levels a side inside cells of 16; the first query in a cell lists the
// entries that can be nearest to any colour in it (from its larger cell's
// list), so that a query compares a few entries.
class TNearestColor {
public:
    // At most 256 colours.
    explicit TNearestColor(const std::vector<TColor32> &palette);
    int Find(int r, int g, int b);

private:
    struct TCells {
        int Bits;
        std::vector<std::int32_t> Start; // -1: not listed yet
        std::vector<std::uint16_t> Count;
    };
    // Lists the candidates of a cell of cells.Bits bits a channel among the
    // entries given; returns where they start.
    std::int32_t List(TCells &cells, int cell, const std::uint8_t *entries, int count);
    std::int32_t ListLarge(int cell);

    std::vector<int> FRed, FGreen, FBlue;
    std::vector<std::uint8_t> FAll;
    TCells FLarge, FSmall;
    std::vector<std::uint8_t> FCandidates;
};
