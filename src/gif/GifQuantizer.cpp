/*
 * Turns a canvas-sized frame into an indexed GIF frame. When there is a previous frame, it first
 * finds the rectangle of pixels whose RGB changed, and only the changed pixels count. If those
 * pixels use few enough colours, they become the palette as they are. Otherwise a palette is built
 * by box cuts on a 5-bit histogram, refined by k-means on a 6-bit one, and pixels are mapped with
 * serpentine error diffusion that weakens in textured areas. Unchanged pixels get a transparent
 * index placed just after the palette, and TNearestColor answers every nearest-entry lookup from
 * lazily built candidate lists.
 */
#include "gif/GifQuantizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace {

// Every pixel comparison in this file masks with this, so two pixels that differ only in alpha
// count as equal.
constexpr TColor32 RgbMask = 0x00FFFFFFu;

// ---- Box cuts (Wu's variance-minimising quantizer on a 5-bit histogram) ----

constexpr int Side = 33; // 32 levels a channel and the zero plane of the sums

// Per histogram cell: pixel count w, channel sums r, g, b, and the sum of squared components m2.
// After the prefix pass in BoxCuts, each entry holds these totals over the box from the origin to
// that cell, which is what Volume needs.
struct TMoments {
    std::vector<std::int64_t> w, r, g, b, m2;
    TMoments() : w(Side * Side * Side), r(w.size()), g(w.size()), b(w.size()), m2(w.size()) {}
};

// Flattens a cell of the 33 x 33 x 33 cube: At(1, 2, 3) is (1 x 33 + 2) x 33 + 3 = 1092.
constexpr int At(int r, int g, int b) { return (r * Side + g) * Side + b; }

// Bounds are exclusive below and inclusive above, so the box {0, 32, 0, 32, 0, 32} covers every
// histogram cell 1..32 on each axis.
struct TBox {
    int r0, r1, g0, g1, b0, b1; // (r0, r1] and so on
};

enum TAxis { axRed, axGreen, axBlue };

// Inclusion–exclusion over the box's eight corners of the prefix sums gives the total inside it.
// For the single cell (0, 1] on each axis, every term but m[At(1, 1, 1)] reads the zero plane.
std::int64_t Volume(const TBox &c, const std::vector<std::int64_t> &m)
{
    return m[At(c.r1, c.g1, c.b1)] - m[At(c.r1, c.g1, c.b0)] - m[At(c.r1, c.g0, c.b1)] + m[At(c.r1, c.g0, c.b0)] -
           m[At(c.r0, c.g1, c.b1)] + m[At(c.r0, c.g1, c.b0)] + m[At(c.r0, c.g0, c.b1)] - m[At(c.r0, c.g0, c.b0)];
}

// The part of the volume that does not depend on the cut position.
std::int64_t Bottom(const TBox &c, TAxis axis, const std::vector<std::int64_t> &m)
{
    switch (axis) {
    case axRed:
        // The four corner terms that hold the box's lower bound on the cut axis. Bottom plus Top
        // at pos equals Volume of the box with its upper bound on that axis moved to pos, which is
        // the lower half of a cut there.
        return -m[At(c.r0, c.g1, c.b1)] + m[At(c.r0, c.g1, c.b0)] + m[At(c.r0, c.g0, c.b1)] - m[At(c.r0, c.g0, c.b0)];
    case axGreen:
        return -m[At(c.r1, c.g0, c.b1)] + m[At(c.r1, c.g0, c.b0)] + m[At(c.r0, c.g0, c.b1)] - m[At(c.r0, c.g0, c.b0)];
    case axBlue:
        break;
    }
    return -m[At(c.r1, c.g1, c.b0)] + m[At(c.r1, c.g0, c.b0)] + m[At(c.r0, c.g1, c.b0)] - m[At(c.r0, c.g0, c.b0)];
}

// The rest of the volume below a cut at pos.
std::int64_t Top(const TBox &c, TAxis axis, int pos, const std::vector<std::int64_t> &m)
{
    switch (axis) {
    case axRed:
        return m[At(pos, c.g1, c.b1)] - m[At(pos, c.g1, c.b0)] - m[At(pos, c.g0, c.b1)] + m[At(pos, c.g0, c.b0)];
    case axGreen:
        return m[At(c.r1, pos, c.b1)] - m[At(c.r1, pos, c.b0)] - m[At(c.r0, pos, c.b1)] + m[At(c.r0, pos, c.b0)];
    case axBlue:
        break;
    }
    return m[At(c.r1, c.g1, pos)] - m[At(c.r1, c.g0, pos)] - m[At(c.r0, c.g1, pos)] + m[At(c.r0, c.g0, pos)];
}

// Summed squared distance of the box's pixels from their mean: the sum of squares minus the
// squared channel sums over the count.
double Variance(const TBox &c, const TMoments &m)
{
    const double dr = double(Volume(c, m.r)), dg = double(Volume(c, m.g)), db = double(Volume(c, m.b));
    return double(Volume(c, m.m2)) - (dr * dr + dg * dg + db * db) / double(Volume(c, m.w));
}

double SumOfSquares(double r, double g, double b) { return r * r + g * g + b * b; }

// The best cut of the box across the axis: the largest sum of the halves'
// squared means, and where (-1: no cut leaves both halves filled).
double Maximize(const TBox &c, TAxis axis, int first, int last, int &cut, const TMoments &m, std::int64_t wholeR,
                std::int64_t wholeG, std::int64_t wholeB, std::int64_t wholeW)
{
    const std::int64_t baseR = Bottom(c, axis, m.r), baseG = Bottom(c, axis, m.g), baseB = Bottom(c, axis, m.b),
                       baseW = Bottom(c, axis, m.w);
    // Maximising the two halves' sum of squared sums over counts is the same as minimising their
    // total variance, because the sum of squares of the whole box does not depend on the cut.
    double best = 0;
    cut = -1;
    for (int i = first; i < last; ++i) {
        const std::int64_t halfR = baseR + Top(c, axis, i, m.r), halfG = baseG + Top(c, axis, i, m.g),
                           halfB = baseB + Top(c, axis, i, m.b), halfW = baseW + Top(c, axis, i, m.w);
        // A cut that leaves either half without pixels would give a zero division and no new
        // colour, so it is skipped.
        if (halfW == 0 || halfW == wholeW)
            continue;
        const double value =
            SumOfSquares(double(halfR), double(halfG), double(halfB)) / double(halfW) +
            SumOfSquares(double(wholeR - halfR), double(wholeG - halfG), double(wholeB - halfB)) /
                double(wholeW - halfW);
        if (value > best) {
            best = value;
            cut = i;
        }
    }
    return best;
}

bool Cut(TBox &one, TBox &two, const TMoments &m)
{
    const std::int64_t wholeR = Volume(one, m.r), wholeG = Volume(one, m.g), wholeB = Volume(one, m.b),
                       wholeW = Volume(one, m.w);
    int cutR, cutG, cutB;
    const double maxR = Maximize(one, axRed, one.r0 + 1, one.r1, cutR, m, wholeR, wholeG, wholeB, wholeW);
    const double maxG = Maximize(one, axGreen, one.g0 + 1, one.g1, cutG, m, wholeR, wholeG, wholeB, wholeW);
    const double maxB = Maximize(one, axBlue, one.b0 + 1, one.b1, cutB, m, wholeR, wholeG, wholeB, wholeW);
    two = one;
    // Ties favour red, then green. When a cut was found on some axis, its maximum is above 0, and
    // a maximum above 0 on green or blue always comes with a cut. Only red winning at 0 can leave
    // no cut.
    if (maxR >= maxG && maxR >= maxB) {
        if (cutR < 0)
            return false;
        // one keeps the lower part, up to and including the cut, and two takes the rest.
        two.r0 = one.r1 = cutR;
    } else if (maxG >= maxB) {
        two.g0 = one.g1 = cutG;
    } else {
        two.b0 = one.b1 = cutB;
    }
    return true;
}

// Box cuts stop once the boxes' means would leave a mean squared error a
// channel of at most this (39 dB): more colours past it buy little
// fidelity for the bytes they cost.
const double TargetSquaredError = 255.0 * 255.0 / std::pow(10.0, 3.9);

std::vector<TColor32> BoxCuts(const std::vector<TColor32> &pixels, int maxColors)
{
    TMoments m;
    for (const TColor32 p : pixels) {
        const int r = RedComponent(p), g = GreenComponent(p), b = BlueComponent(p);
        // A component uses its top five bits, moved up by one so the zero plane stays empty for
        // the prefix sums: 200 >> 3 is 25, stored at 26.
        const int i = At((r >> 3) + 1, (g >> 3) + 1, (b >> 3) + 1);
        ++m.w[i];
        m.r[i] += r;
        m.g[i] += g;
        m.b[i] += b;
        m.m2[i] += r * r + g * g + b * b;
    }
    // Moments summed over every box (0, r] x (0, g] x (0, b].
    for (std::vector<std::int64_t> *plane : {&m.w, &m.r, &m.g, &m.b, &m.m2}) {
        std::vector<std::int64_t> &v = *plane;
        // A 3-D prefix sum by inclusion–exclusion. Ascending loops mean every neighbour read below
        // is already summed, and starting at 1 leaves plane 0 at zero.
        for (int r = 1; r < Side; ++r)
            for (int g = 1; g < Side; ++g)
                for (int b = 1; b < Side; ++b)
                    v[At(r, g, b)] += v[At(r - 1, g, b)] + v[At(r, g - 1, b)] + v[At(r, g, b - 1)] -
                                      v[At(r - 1, g - 1, b)] - v[At(r - 1, g, b - 1)] - v[At(r, g - 1, b - 1)] +
                                      v[At(r - 1, g - 1, b - 1)];
    }
    const TBox whole{0, Side - 1, 0, Side - 1, 0, Side - 1};
    std::vector<TBox> boxes(1, whole);
    // The error each box leaves, and the same for the boxes that can still
    // be cut (a single histogram cell cannot).
    std::vector<double> error(1, Variance(whole, m)), cuttable(error);
    double totalError = error.front();
    // Variance sums over all pixels and all three channels, so the per-channel target is scaled by
    // both. With 1000 pixels the loop stops once the total error is at or below about 8.19 x 3 x
    // 1000, near 24,570.
    const double targetError = TargetSquaredError * 3.0 * double(pixels.size());
    boxes.reserve(std::size_t(maxColors));
    // Index of the box cut next; its cuttable error is the largest of all.
    int next = 0;
    while (int(boxes.size()) < maxColors && totalError > targetError) {
        TBox two;
        // The cut box is shrunk in place to its lower half. A failed cut marks the box as
        // uncuttable, so the loop moves to another box.
        if (Cut(boxes[std::size_t(next)], two, m)) {
            boxes.push_back(two);
            error.push_back(0);
            cuttable.push_back(0);
            // Only the two halves changed, so the running total is corrected by their old and new
            // errors instead of being summed again.
            for (std::size_t i : {std::size_t(next), boxes.size() - 1}) {
                const TBox &c = boxes[i];
                totalError -= error[i];
                error[i] = Variance(c, m);
                totalError += error[i];
                // A box one histogram cell in size, such as (3, 4] x (5, 6] x (7, 8], cannot be
                // cut and is never picked again.
                cuttable[i] = (c.r1 - c.r0) * (c.g1 - c.g0) * (c.b1 - c.b0) > 1 ? error[i] : 0.0;
            }
        } else {
            cuttable[std::size_t(next)] = 0;
        }
        // std::max_element returns the first of equal maxima, so ties go to the lowest box index.
        // Once no box has positive error left, the loop ends even below maxColors.
        next = int(std::max_element(cuttable.begin(), cuttable.end()) - cuttable.begin());
        if (cuttable[std::size_t(next)] <= 0)
            break;
    }
    std::vector<TColor32> palette;
    for (const TBox &c : boxes) {
        const std::int64_t w = Volume(c, m.w);
        // Boxes that hold no pixels give no colour, so the palette can be shorter than the number
        // of boxes.
        if (w == 0)
            continue;
        // Rounded mean with halves up: a sum of 5 over 2 pixels gives (10 + 2) / 4 = 3.
        auto mean = [w](std::int64_t sum) { return int((2 * sum + w) / (2 * w)); };
        palette.push_back(Color32(mean(Volume(c, m.r)), mean(Volume(c, m.g)), mean(Volume(c, m.b))));
    }
    return palette;
}

// ---- k-means on a 6-bit histogram ----

struct TBin {
    std::int64_t count, r, g, b;
};

constexpr int KMeansRounds = 4;

// Each round maps every filled bin, by its mean colour, to the nearest entry and moves each entry
// to the pixel-weighted mean of its bins. An entry that no bin maps to keeps its colour. The work
// per round grows with the number of distinct bins, at most 2^18, not with the number of pixels.
void RefineByKMeans(const std::vector<TColor32> &pixels, std::vector<TColor32> &palette)
{
    // The filled bins in the order first met; each cell of the 6-bit cube
    // points at its bin.
    std::vector<std::int32_t> binOf(std::size_t(1) << 18, -1);
    std::vector<TBin> filled;
    for (const TColor32 p : pixels) {
        const int r = RedComponent(p), g = GreenComponent(p), b = BlueComponent(p);
        // Six bits a channel: (255, 0, 4) falls in cell (63 << 12) | (0 << 6) | 1.
        std::int32_t &at = binOf[std::size_t(((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2))];
        if (at < 0) {
            at = std::int32_t(filled.size());
            filled.push_back(TBin{0, 0, 0, 0});
        }
        TBin &bin = filled[std::size_t(at)];
        ++bin.count;
        bin.r += r;
        bin.g += g;
        bin.b += b;
    }
    std::vector<TBin> sums(palette.size());
    for (int round = 0; round < KMeansRounds; ++round) {
        // Built again each round, because its cached candidate lists hold only for the palette it
        // was made from.
        TNearestColor nearest(palette);
        std::fill(sums.begin(), sums.end(), TBin{0, 0, 0, 0});
        for (const TBin &bin : filled) {
            const std::int64_t half = bin.count / 2;
            // The bin's rounded mean colour; half the count is added first, so halves round up.
            const int i = nearest.Find(int((bin.r + half) / bin.count), int((bin.g + half) / bin.count),
                                       int((bin.b + half) / bin.count));
            TBin &sum = sums[std::size_t(i)];
            sum.count += bin.count;
            sum.r += bin.r;
            sum.g += bin.g;
            sum.b += bin.b;
        }
        bool moved = false;
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const TBin &sum = sums[i];
            if (sum.count == 0)
                continue;
            const std::int64_t half = sum.count / 2;
            const TColor32 mean = Color32(int((sum.r + half) / sum.count), int((sum.g + half) / sum.count),
                                          int((sum.b + half) / sum.count));
            moved = moved || mean != palette[i];
            palette[i] = mean;
        }
        // Once no entry moves, further rounds would give the same assignment, so they are skipped.
        if (!moved)
            break;
    }
}

// ---- mapping ----

// The changed pixels of the area, row by row; unchanged ones are left out.
std::vector<TColor32> ChangedPixels(const TBitmap32 &frame, const TBitmap32 *previous, const QRect &area)
{
    std::vector<TColor32> pixels;
    pixels.reserve(std::size_t(area.width()) * std::size_t(area.height()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const TColor32 *row = frame.PixelPtr(area.left(), y);
        const TColor32 *before = previous ? previous->PixelPtr(area.left(), y) : nullptr;
        // With no previous frame every pixel is taken. Alpha is forced to 255 so that colours
        // equal in RGB are equal values in ExactColors and in the lookup in ReduceGifFrame.
        for (int x = 0; x < area.width(); ++x)
            if (!before || ((row[x] ^ before[x]) & RgbMask))
                pixels.push_back(row[x] | 0xFF000000u);
    }
    return pixels;
}

// At most limit distinct colours in the pixels: those colours, in order of
// value; otherwise nothing.
std::vector<TColor32> ExactColors(const std::vector<TColor32> &pixels, int limit)
{
    std::vector<TColor32> colors;
    TColor32 last = 0;
    bool any = false;
    for (const TColor32 p : pixels) {
        // A run of equal neighbouring pixels needs only one search of the colour list.
        if (any && p == last)
            continue;
        if (std::find(colors.begin(), colors.end(), p) == colors.end()) {
            // The first colour past the limit abandons the list, so the linear search never scans
            // more than limit entries.
            if (int(colors.size()) == limit)
                return {};
            colors.push_back(p);
        }
        last = p;
        any = true;
    }
    // Sorting gives the same palette order whatever order the pixels came in.
    std::sort(colors.begin(), colors.end());
    return colors;
}

// How much of a pixel's error is carried on, in sixteenths, by the range of
// brightness around it (its 3 x 3 neighbourhood): 3/4 in smooth areas,
// where bands would show, fading to nothing in textured ones, where the
// picture's own detail hides them and dither only costs bytes.
constexpr int SmoothRange = 2, TexturedRange = 8;
constexpr int DitherWeight(int range)
{
    // Linear between the two ranges: a range of 5 gives 2 x (8 - 5) = 6 sixteenths, and the ends
    // meet it, since 2 gives 12 and 8 gives 0.
    return range <= SmoothRange ? 12 : range >= TexturedRange ? 0 : 2 * (TexturedRange - range);
}

// Integer weights 2, 5 and 1 over 8; white gives 255 x 8 / 8 = 255.
int Brightness(TColor32 p) { return (RedComponent(p) * 2 + GreenComponent(p) * 5 + BlueComponent(p)) / 8; }

// The dither weights of the area's row y (frame coordinates): the range of
// brightness over each pixel's 3 x 3 neighbourhood within the frame.
void RowDitherWeights(const TBitmap32 &frame, const QRect &area, int y, std::vector<int> &low,
                      std::vector<int> &high, std::vector<int> &weights)
{
    // First pass: the lowest and highest brightness down each column over rows y - 1..y + 1, for
    // the area's columns plus one on each side, clipped to the frame. The W + 2 slots of low and
    // high fit this.
    const int first = std::max(area.left() - 1, 0), last = std::min(area.right() + 1, frame.Width() - 1);
    for (int x = first; x <= last; ++x) {
        int lo = 255, hi = 0;
        for (int yy = std::max(y - 1, 0); yy <= std::min(y + 1, frame.Height() - 1); ++yy) {
            const int l = Brightness(frame.Pixel(x, yy));
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
        low[std::size_t(x - first)] = lo;
        high[std::size_t(x - first)] = hi;
    }
    // Second pass: each area pixel combines its own column with its neighbours' columns, giving
    // the range over its 3 x 3 neighbourhood from three column reads instead of nine pixels.
    for (int x = area.left(); x <= area.right(); ++x) {
        int lo = 255, hi = 0;
        for (int xx = std::max(x - 1, first); xx <= std::min(x + 1, last); ++xx) {
            lo = std::min(lo, low[std::size_t(xx - first)]);
            hi = std::max(hi, high[std::size_t(xx - first)]);
        }
        weights[std::size_t(x - area.left())] = DitherWeight(hi - lo);
    }
}

void Diffuse(const TBitmap32 &frame, const TBitmap32 *previous, const QRect &area, TNearestColor &nearest,
             const std::vector<TColor32> &palette, int transparent, std::vector<std::uint8_t> &indices)
{
    const int W = area.width();
    // Errors in sixteenths of a level, three channels, one pixel of margin each side.
    std::vector<int> current(std::size_t(W + 2) * 3), below(current.size());
    std::vector<int> low(std::size_t(W + 2)), high(low.size()), weights(std::size_t(W), 0);
    for (int y = 0; y < area.height(); ++y) {
        RowDitherWeights(frame, area, area.top() + y, low, high, weights);
        const TColor32 *row = frame.PixelPtr(area.left(), area.top() + y);
        const TColor32 *before = previous ? previous->PixelPtr(area.left(), area.top() + y) : nullptr;
        std::uint8_t *out = indices.data() + std::size_t(y) * std::size_t(W);
        // Serpentine order: even rows run left to right and odd rows right to left, and step
        // points ahead along the current row.
        const bool forward = (y & 1) == 0;
        const int step = forward ? 1 : -1;
        for (int i = 0; i < W; ++i) {
            const int x = forward ? i : W - 1 - i;
            // An unchanged pixel takes the transparent index and spreads nothing; any error
            // carried to its position is dropped.
            if (before && !((row[x] ^ before[x]) & RgbMask)) {
                out[x] = std::uint8_t(transparent);
                continue;
            }
            int *e = &current[std::size_t(x + 1) * 3];
            // Errors are kept in sixteenths and rounded to whole levels: 24 sixteenths add (24 +
            // 8) >> 4 = 2. The result is clamped to a valid component.
            const int r = std::clamp(RedComponent(row[x]) + ((e[0] + 8) >> 4), 0, 255);
            const int g = std::clamp(GreenComponent(row[x]) + ((e[1] + 8) >> 4), 0, 255);
            const int b = std::clamp(BlueComponent(row[x]) + ((e[2] + 8) >> 4), 0, 255);
            const int index = nearest.Find(r, g, b);
            out[x] = std::uint8_t(index);
            const TColor32 chosen = palette[std::size_t(index)];
            const int weight = weights[std::size_t(x)];
            // The error is scaled by the local dither weight first; a difference of 10 at weight
            // 12 carries 10 x 12 / 16 = 7.
            const int err[3] = {(r - RedComponent(chosen)) * weight / 16, (g - GreenComponent(chosen)) * weight / 16,
                                (b - BlueComponent(chosen)) * weight / 16};
            int *ahead = &current[std::size_t(x + 1 + step) * 3];
            int *belowBack = &below[std::size_t(x + 1 - step) * 3];
            int *belowHere = &below[std::size_t(x + 1) * 3];
            int *belowAhead = &below[std::size_t(x + 1 + step) * 3];
            for (int c = 0; c < 3; ++c) {
                // The 7, 3, 5 and 1 shares add up to 16, so the whole scaled error is passed on
                // once the next pixels divide by 16.
                ahead[c] += err[c] * 7;
                belowBack[c] += err[c] * 3;
                belowHere[c] += err[c] * 5;
                belowAhead[c] += err[c];
            }
        }
        // The row below becomes the current one, and the freed buffer is cleared to collect errors
        // for the row after it.
        current.swap(below);
        std::fill(below.begin(), below.end(), 0);
    }
}

} // namespace

// Two lazily filled grids over colour space, with 4 bits a channel (4096 cells, 16 levels wide)
// and 5 bits (32768 cells, 8 levels wide). Start -1 marks a cell whose candidate list is not built
// yet, and FAll lists every entry in index order.
TNearestColor::TNearestColor(const std::vector<TColor32> &palette)
    : FLarge{4, std::vector<std::int32_t>(1 << 12, -1), std::vector<std::uint16_t>(1 << 12)},
      FSmall{5, std::vector<std::int32_t>(1 << 15, -1), std::vector<std::uint16_t>(1 << 15)}
{
    if (palette.empty() || palette.size() > 256)
        throw std::invalid_argument("A GIF palette holds 1 to 256 colours");
    for (std::size_t i = 0; i < palette.size(); ++i) {
        FRed.push_back(RedComponent(palette[i]));
        FGreen.push_back(GreenComponent(palette[i]));
        FBlue.push_back(BlueComponent(palette[i]));
        FAll.push_back(std::uint8_t(i));
    }
}

std::int32_t TNearestColor::List(TCells &cells, int cell, const std::uint8_t *entries, int count)
{
    const int bits = cells.Bits, shift = 8 - bits, side = 1 << shift, mask = (1 << bits) - 1;
    // The cell's colour range on each channel: with 4 bits, cell 0x123 covers red 16..31, green
    // 32..47 and blue 48..63.
    const int lo[3] = {(cell >> (2 * bits)) << shift, ((cell >> bits) & mask) << shift, (cell & mask) << shift};
    const int hi[3] = {lo[0] + side - 1, lo[1] + side - 1, lo[2] + side - 1};
    // No colour of the cell lies farther from its nearest entry than the
    // smallest of the entries' farthest distances; an entry whose nearest
    // distance exceeds that is never the answer. The entries given hold
    // every one that can be.
    int bound = INT_MAX;
    for (int n = 0; n < count; ++n) {
        const int i = entries[n];
        const int dr = std::max(FRed[std::size_t(i)] - lo[0], hi[0] - FRed[std::size_t(i)]);
        const int dg = std::max(FGreen[std::size_t(i)] - lo[1], hi[1] - FGreen[std::size_t(i)]);
        const int db = std::max(FBlue[std::size_t(i)] - lo[2], hi[2] - FBlue[std::size_t(i)]);
        bound = std::min(bound, dr * dr + dg * dg + db * db);
    }
    // Every list is appended to the one shared FCandidates vector, so a cell is recorded by its
    // start and its count. Entries keep the order they were given in, and a count of up to 256
    // fits the uint16.
    const std::int32_t start = std::int32_t(FCandidates.size());
    for (int n = 0; n < count; ++n) {
        const int i = entries[n];
        const int dr = std::max({lo[0] - FRed[std::size_t(i)], FRed[std::size_t(i)] - hi[0], 0});
        const int dg = std::max({lo[1] - FGreen[std::size_t(i)], FGreen[std::size_t(i)] - hi[1], 0});
        const int db = std::max({lo[2] - FBlue[std::size_t(i)], FBlue[std::size_t(i)] - hi[2], 0});
        // At least one entry always passes: the entry that set bound lies no farther from the cell
        // than its own farthest distance, so no list is empty.
        if (dr * dr + dg * dg + db * db <= bound)
            FCandidates.push_back(std::uint8_t(i));
    }
    cells.Start[std::size_t(cell)] = start;
    cells.Count[std::size_t(cell)] = std::uint16_t(FCandidates.size() - std::size_t(start));
    return start;
}

std::int32_t TNearestColor::ListLarge(int cell)
{
    const std::int32_t start = FLarge.Start[std::size_t(cell)];
    // A large cell is filtered from all entries the first time any of its small cells is asked
    // for.
    return start >= 0 ? start : List(FLarge, cell, FAll.data(), int(FAll.size()));
}

int TNearestColor::Find(int r, int g, int b)
{
    // The small cell takes five bits of each component. Its large cell drops one bit more: (200,
    // 100, 50) falls in small cell (25, 12, 6) inside large cell (12, 6, 3).
    const int cell = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    if (FSmall.Start[std::size_t(cell)] < 0) {
        const int large = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
        const std::int32_t from = ListLarge(large);
        // Copied out first: listing the small cell may move the candidates.
        const int count = FLarge.Count[std::size_t(large)];
        std::uint8_t entries[256];
        std::copy_n(FCandidates.begin() + from, count, entries);
        // A small cell is filtered only from its large cell's list, which already holds every
        // entry that can be nearest anywhere in that larger range.
        List(FSmall, cell, entries, count);
    }
    const std::uint8_t *candidate = FCandidates.data() + FSmall.Start[std::size_t(cell)];
    int best = -1, bestDistance = 0;
    for (int n = FSmall.Count[std::size_t(cell)]; n > 0; --n, ++candidate) {
        const int i = *candidate;
        const int dr = FRed[std::size_t(i)] - r, dg = FGreen[std::size_t(i)] - g, db = FBlue[std::size_t(i)] - b;
        const int distance = dr * dr + dg * dg + db * db;
        // Candidates come in index order: the first of equally near ones stays.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // Never -1, since every candidate list holds at least one entry.
    return best;
}

QRect ChangedGifArea(const TBitmap32 &frame, const TBitmap32 &previous)
{
    int left = frame.Width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < frame.Height(); ++y) {
        const TColor32 *a = frame.ScanLine(y), *b = previous.ScanLine(y);
        int first = 0;
        // The first column of the row whose RGB differs; a row with none adds nothing to the area.
        while (first < frame.Width() && !((a[first] ^ b[first]) & RgbMask))
            ++first;
        if (first == frame.Width())
            continue;
        int last = frame.Width() - 1;
        // Needs no lower bound: the column found at first differs, so the backward scan stops
        // there at the latest.
        while (!((a[last] ^ b[last]) & RgbMask))
            --last;
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    // Both corners are inclusive, and an empty QRect means the frames are equal in RGB.
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

std::vector<TColor32> GifPalette(const std::vector<TColor32> &pixels, int maxColors)
{
    // Box cuts give a starting palette whose size follows the error target. K-means then moves
    // those colours towards the pixels without changing their count.
    std::vector<TColor32> palette = BoxCuts(pixels, maxColors);
    RefineByKMeans(pixels, palette);
    return palette;
}

void ReduceGifFrame(const TBitmap32 &frame, const TBitmap32 *previous, TIndexedFrame &out)
{
    // Reset first, so nothing from an earlier frame is left in out.
    out = TIndexedFrame();
    QRect area(0, 0, frame.Width(), frame.Height());
    if (previous) {
        area = ChangedGifArea(frame, *previous);
        if (area.isEmpty()) {
            // No change at all: a 1 x 1 frame at the origin whose one pixel is transparent index
            // 0, with the palette left empty.
            out.Area = QRect(0, 0, 1, 1);
            out.Transparent = 0;
            out.Indices.assign(1, 0);
            return;
        }
    }
    const std::vector<TColor32> pixels = ChangedPixels(frame, previous, area);
    // True when some pixel of the area is unchanged. Only then does the frame need a transparent
    // index, and the palette is kept to 255 colours so that index still fits in a byte.
    const bool keepsSome = pixels.size() < std::size_t(area.width()) * std::size_t(area.height());
    // When every pixel of the area changed, the previous frame is ignored during mapping, and all
    // 256 colours are free.
    const TBitmap32 *before = keepsSome ? previous : nullptr;
    const int limit = keepsSome ? 255 : 256;
    out.Area = area;
    out.Indices.resize(std::size_t(area.width()) * std::size_t(area.height()));
    out.Palette = ExactColors(pixels, limit);
    const bool exact = !out.Palette.empty();
    if (!exact)
        out.Palette = GifPalette(pixels, limit);
    // The transparent index follows the last colour: with 200 colours it is 200.
    out.Transparent = keepsSome ? int(out.Palette.size()) : -1;
    if (!exact) {
        TNearestColor nearest(out.Palette);
        // Quantised palettes need error diffusion to map the pixels.
        Diffuse(frame, before, area, nearest, out.Palette, out.Transparent, out.Indices);
        return;
    }
    std::unordered_map<TColor32, std::uint8_t> lookup;
    for (std::size_t i = 0; i < out.Palette.size(); ++i)
        lookup.emplace(out.Palette[i], std::uint8_t(i));
    std::uint8_t *index = out.Indices.data();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const TColor32 *row = frame.PixelPtr(area.left(), y);
        const TColor32 *was = before ? before->PixelPtr(area.left(), y) : nullptr;
        for (int x = 0; x < area.width(); ++x)
            *index++ = was && !((row[x] ^ was[x]) & RgbMask) ? std::uint8_t(out.Transparent)
                                                             : lookup.at(row[x] | 0xFF000000u);
    }
}
