// Separable linear (triangle) resampling with fixed-point weights.

#include "platform/Bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Weights are 14-bit fixed point: WeightOne, 16384, stands for 1.0.
constexpr int WeightBits = 14;
constexpr int WeightOne = 1 << WeightBits;

// For each target position: the first source index and the weights of the
// source positions from there on, summing to exactly WeightOne.
struct Contributions {
    // Each vector except weights has one entry per target position; offset points into the shared
    // weights, where that position's count weights lie in source order.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<int> weights;
};

// With source 4 and target 2 the scale and support are 2, and target 0, centred at 0.5, takes
// sources 0 to 2 with raw weights 0.75, 0.75 and 0.25.
Contributions BuildContributions(int sourceSize, int targetSize)
{
    Contributions c;
    c.first.resize(targetSize);
    c.count.resize(targetSize);
    c.offset.resize(targetSize);
    const double scale = double(sourceSize) / double(targetSize);
    // Enlarging interpolates between the two nearest pixels; shrinking
    // widens the triangle to the scale so that no source pixel is skipped.
    const double support = std::max(1.0, scale);
    std::vector<double> raw;
    for (int t = 0; t < targetSize; ++t) {
        const double centre = (t + 0.5) * scale - 0.5;
        // lo and hi are the integers strictly inside the support, where the weight is positive;
        // clamping drops pixels past an edge and the division by sum makes up for them.
        int lo = int(std::floor(centre - support)) + 1;
        int hi = int(std::ceil(centre + support)) - 1;
        lo = std::max(lo, 0);
        hi = std::min(hi, sourceSize - 1);
        raw.clear();
        double sum = 0;
        for (int s = lo; s <= hi; ++s) {
            const double w = std::max(0.0, 1.0 - std::abs(s - centre) / support);
            raw.push_back(w);
            sum += w;
        }
        if (sum <= 0) { // centre beyond the edge: take the nearest pixel
            lo = hi = std::clamp(int(std::lround(centre)), 0, sourceSize - 1);
            raw.assign(1, 1.0);
            sum = 1.0;
        }
        c.first[t] = lo;
        c.count[t] = int(raw.size());
        c.offset[t] = int(c.weights.size());
        // Rounding can leave the total off WeightOne, so the difference goes onto the largest
        // weight, the first of equal ones. In the 4-to-2 example the weights round to 7022, 7022
        // and 2341, total 16385, and the first becomes 7021.
        int total = 0, largest = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const int w = int(std::lround(raw[i] / sum * WeightOne));
            c.weights.push_back(w);
            total += w;
            if (w > c.weights[c.offset[t] + largest])
                largest = int(i);
        }
        c.weights[c.offset[t] + largest] += WeightOne - total;
    }
    return c;
}

// The weights are non-negative and sum to WeightOne, so a channel's sum
// stays below 2^22: two channels share one 64-bit accumulator, one in each
// 32-bit half (A and G, R and B), and no result exceeds 255.
inline std::uint64_t Spread(std::uint32_t pair) { return (std::uint64_t(pair & 0xFF0000u) << 16) | (pair & 0xFFu); }

// ag holds alpha in its high half and green in its low, rb red and blue likewise. Adding half of
// WeightOne to each half rounds to nearest before the shift; the mask takes each channel back out
// and the shifts put it in its byte. step is 1 along a row and the stage width down a column.
inline TColor32 Combine(const int *weights, int count, const TColor32 *source, std::ptrdiff_t step)
{
    std::uint64_t ag = 0, rb = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = source[i * step];
        const std::uint64_t w = std::uint64_t(weights[i]);
        ag += Spread(p >> 8) * w;
        rb += Spread(p) * w;
    }
    constexpr std::uint64_t half = (std::uint64_t(WeightOne / 2) << 32) | std::uint64_t(WeightOne / 2);
    ag = ((ag + half) >> WeightBits) & 0x000000FF000000FFull;
    rb = ((rb + half) >> WeightBits) & 0x000000FF000000FFull;
    return TColor32(std::uint32_t(ag >> 8) | std::uint32_t(ag) << 8 | std::uint32_t(rb >> 16) | std::uint32_t(rb));
}

// Resamples the target rows of visible (inside dstRect) from the source
// rows they need: those rows horizontally into stage, at the visible width,
// then stage vertically into the target.
void StretchVisible(TBitmap32 &target, const QRect &dstRect, const TBitmap32 &source, const QRect &src,
                    const QRect &visible, const Contributions &horizontal, const Contributions &vertical,
                    std::vector<TColor32> &stage)
{
    // Only the source rows the visible targets need are staged. x0 and x1 index tables that count
    // from dstRect's left, while stage column 0 is visible's left.
    const int firstRow = vertical.first[visible.top() - dstRect.top()];
    const int lastTarget = visible.bottom() - dstRect.top();
    const int lastRow = vertical.first[lastTarget] + vertical.count[lastTarget] - 1;
    const int x0 = visible.left() - dstRect.left(), x1 = visible.right() - dstRect.left();
    const int rows = lastRow - firstRow + 1;
    const int columns = x1 - x0 + 1;
    stage.resize(std::size_t(rows) * std::size_t(columns));
    // First pass: each needed source row is resampled horizontally into one stage row of the
    // visible width.
    for (int r = 0; r < rows; ++r) {
        const TColor32 *line = source.PixelPtr(src.left(), src.top() + firstRow + r);
        TColor32 *out = stage.data() + std::size_t(r) * columns;
        for (int x = x0; x <= x1; ++x)
            out[x - x0] = Combine(&horizontal.weights[horizontal.offset[x]], horizontal.count[x],
                                  line + horizontal.first[x], 1);
    }
    // Second pass: each visible target row combines stage rows, walking down a stage column.
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int t = y - dstRect.top();
        const TColor32 *column = stage.data() + std::size_t(vertical.first[t] - firstRow) * columns;
        TColor32 *out = target.PixelPtr(visible.left(), y);
        const int *weights = &vertical.weights[vertical.offset[t]];
        for (int x = 0; x < columns; ++x)
            out[x] = Combine(weights, vertical.count[t], column + x, columns);
    }
}

} // namespace

// The weights are built for the whole dstRect even when only part of it lies on the target, so a
// clipped result matches the same pixels of a full one.
void StretchLinear(TBitmap32 &target, const QRect &dstRect, const TBitmap32 &source, const QRect &srcRect)
{
    const QRect src = srcRect.intersected(QRect(0, 0, source.Width(), source.Height()));
    if (src.isEmpty() || dstRect.isEmpty())
        return;
    const int dw = dstRect.width(), dh = dstRect.height();
    const int sw = src.width(), sh = src.height();
    const QRect visible = dstRect.intersected(QRect(0, 0, target.Width(), target.Height()));
    if (visible.isEmpty())
        return;

    // Same size and an uncut source rectangle need no resampling; rows are copied.
    if (sw == dw && sh == dh && src == srcRect) {
        for (int y = visible.top(); y <= visible.bottom(); ++y) {
            const int sy = src.top() + (y - dstRect.top());
            std::memcpy(target.PixelPtr(visible.left(), y),
                        source.PixelPtr(src.left() + (visible.left() - dstRect.left()), sy),
                        std::size_t(visible.width()) * sizeof(TColor32));
        }
        return;
    }

    std::vector<TColor32> stage;
    StretchVisible(target, dstRect, source, src, visible, BuildContributions(sw, dw), BuildContributions(sh, dh),
                   stage);
}

struct TLinearStretch::TTables {
    Contributions Horizontal, Vertical;
};

// The tables depend only on the four sizes, so one object can serve many Rows or Band calls.
TLinearStretch::TLinearStretch(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : FTables(new TTables{BuildContributions(sourceWidth, targetWidth), BuildContributions(sourceHeight, targetHeight)})
{
}

TLinearStretch::~TLinearStretch() = default;

// Writes target rows y0 up to y1, y1 excluded; stage is the caller's scratch buffer, reused across
// calls.
void TLinearStretch::Rows(const TBitmap32 &source, TBitmap32 &target, int y0, int y1,
                          std::vector<TColor32> &stage) const
{
    const QRect whole(0, 0, target.Width(), target.Height());
    const QRect visible = whole.intersected(QRect(0, y0, target.Width(), y1 - y0));
    if (visible.isEmpty() || source.Empty())
        return;
    if (source.Width() == target.Width() && source.Height() == target.Height()) {
        std::memcpy(target.ScanLine(y0), source.ScanLine(y0),
                    std::size_t(visible.height()) * std::size_t(target.Width()) * sizeof(TColor32));
        return;
    }
    StretchVisible(target, whole, source, QRect(0, 0, source.Width(), source.Height()), visible,
                   FTables->Horizontal, FTables->Vertical, stage);
}

// The band is a window of the full target starting at target pixel (x0, y0); shifting the target
// rectangle by minus that keeps the tables in full-target positions. With x0 100, target column
// 100 lands in band column 0.
void TLinearStretch::Band(const TBitmap32 &source, TBitmap32 &band, int x0, int y0,
                          std::vector<TColor32> &stage) const
{
    const int width = int(FTables->Horizontal.first.size()), height = int(FTables->Vertical.first.size());
    // The whole target, shifted so that its pixel (x0, y0) is the band's first.
    const QRect target(-x0, -y0, width, height);
    const QRect visible = target.intersected(QRect(0, 0, band.Width(), band.Height()));
    if (visible.isEmpty() || source.Empty())
        return;
    if (source.Width() == width && source.Height() == height) {
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            std::memcpy(band.PixelPtr(visible.left(), y), source.PixelPtr(visible.left() + x0, y + y0),
                        std::size_t(visible.width()) * sizeof(TColor32));
        return;
    }
    StretchVisible(band, target, source, QRect(0, 0, source.Width(), source.Height()), visible, FTables->Horizontal,
                   FTables->Vertical, stage);
}

// The first and last source columns that target column x reads, both included; x must be a target
// column.
std::pair<int, int> TLinearStretch::SourceColumns(int x) const
{
    const Contributions &c = FTables->Horizontal;
    return {c.first[std::size_t(x)], c.first[std::size_t(x)] + c.count[std::size_t(x)] - 1};
}

std::pair<int, int> TLinearStretch::SourceRows(int y) const
{
    const Contributions &c = FTables->Vertical;
    return {c.first[std::size_t(y)], c.first[std::size_t(y)] + c.count[std::size_t(y)] - 1};
}
