#include "overlays/FloodFill.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr TColor32 RgbMask = 0x00FFFFFFu;

// Four pixels compared at once; a lane is all ones where its pixel matches.
using TBlock = std::uint32_t __attribute__((vector_size(16)));
constexpr int BlockPixels = 4;

struct TMatcher {
    TColor32 Target;
    TBlock Mask = TBlock{} + RgbMask;
    TBlock Targets = TBlock{} + Target;

    bool operator()(TColor32 pixel) const { return (pixel & RgbMask) == Target; }
    // The lanes of the four pixels from p on that match, as two halves.
    void Lanes(const TColor32 *p, std::uint64_t &low, std::uint64_t &high) const
    {
        TBlock pixels;
        std::memcpy(&pixels, p, sizeof pixels);
        const auto equal = (pixels & Mask) == Targets;
        std::memcpy(&low, &equal, 8);
        std::memcpy(&high, reinterpret_cast<const char *>(&equal) + 8, 8);
    }
    // The first x from `from` on (up to end) whose pixel does not match.
    int RunEnd(const TColor32 *row, int from, int end) const
    {
        int x = from;
        for (std::uint64_t low, high; x + BlockPixels <= end; x += BlockPixels) {
            Lanes(row + x, low, high);
            if ((low & high) != ~std::uint64_t(0))
                break;
        }
        while (x < end && (*this)(row[x]))
            ++x;
        return x;
    }
    // The first x from `from` on (up to end) whose pixel matches, or end.
    int NextMatch(const TColor32 *row, int from, int end) const
    {
        int x = from;
        for (std::uint64_t low, high; x + BlockPixels <= end; x += BlockPixels) {
            Lanes(row + x, low, high);
            if ((low | high) != 0)
                break;
        }
        while (x < end && !(*this)(row[x]))
            ++x;
        return x;
    }
};

// A run of columns [Left, Right] on row Y to look along for matching
// pixels, reached going Dir (1 down, -1 up) from the run [ParentLeft,
// ParentRight] of the row before, which is filled already.
struct TSpan {
    int Y, Left, Right, Dir, ParentLeft, ParentRight;
};

} // namespace

QRect FloodFill(TBitmap32 &bitmap, const QPoint &seed, TColor32 color)
{
    const int width = bitmap.Width(), height = bitmap.Height();
    if (seed.x() < 0 || seed.y() < 0 || seed.x() >= width || seed.y() >= height)
        return {};
    const TMatcher matches{bitmap.Pixel(seed.x(), seed.y()) & RgbMask};
    color |= 0xFF000000u;
    // Filled pixels no longer match, which is what ends the fill.
    if ((color & RgbMask) == matches.Target)
        return {};

    int top = seed.y(), bottom = seed.y(), leftmost = seed.x(), rightmost = seed.x();
    std::vector<TSpan> pending;
    // Fills the run through column x of row y and queues the rows beside it:
    // onward along all of it, back only where it reaches past the parent's
    // run. Returns the first column after the run.
    auto fillRun = [&](int y, int x, int dir, int parentLeft, int parentRight) {
        TColor32 *row = bitmap.ScanLine(y);
        int left = x;
        while (left > 0 && matches(row[left - 1]))
            --left;
        const int end = matches.RunEnd(row, x, width);
        std::fill(row + left, row + end, color);
        const int right = end - 1;
        leftmost = std::min(leftmost, left);
        rightmost = std::max(rightmost, right);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        auto queue = [&](int ny, int l, int r, int d) {
            if (ny >= 0 && ny < height && l <= r)
                pending.push_back({ny, l, r, d, left, right});
        };
        queue(y + dir, left, right, dir);
        queue(y - dir, left, std::min(right, parentLeft - 1), -dir);
        queue(y - dir, std::max(left, parentRight + 1), right, -dir);
        return end;
    };

    // The seed's run has no parent: both of its neighbour rows are looked at whole.
    fillRun(seed.y(), seed.x(), 1, INT_MAX, INT_MAX - 1);
    while (!pending.empty()) {
        const TSpan span = pending.back();
        pending.pop_back();
        const TColor32 *row = bitmap.ScanLine(span.Y);
        for (int x = matches.NextMatch(row, span.Left, span.Right + 1); x <= span.Right;
             x = matches.NextMatch(row, x, span.Right + 1))
            x = fillRun(span.Y, x, span.Dir, span.ParentLeft, span.ParentRight);
    }
    return QRect(QPoint(leftmost, top), QPoint(rightmost, bottom));
}
