#include "effects/OutFocus.h"

#include "effects/BlurFilters.h"
#include "effects/WorkRasters.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using Wide = __int128;

// Centres and radii beyond this are refused: the ellipse tests stay within
// 128-bit integers, and no photo comes near it.
constexpr long long MaxCoordinate = 1LL << 28;

long long FloorDiv2(long long v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

struct TRect64 {
    long long Left, Top, Right, Bottom;
    bool Empty() const { return Left >= Right || Top >= Bottom; }
};

TEllipseSpan Span(const TRect64 &r, long long y)
{
    const long long w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (w <= 0 || h <= 0)
        return {};
    const long long dy = 2 * y + 1 - r.Top - r.Bottom;
    if (dy < -h || dy > h)
        return {};
    // The largest |dx| with dx² × h² ≤ w² × (h² − dy²).
    const Wide limit = Wide(w) * w * (Wide(h) * h - Wide(dy) * dy);
    const Wide h2 = Wide(h) * h;
    long long d = (long long)std::sqrt((long double)limit / (long double)h2);
    while (d > 0 && Wide(d) * d * h2 > limit)
        --d;
    while (Wide(d + 1) * (d + 1) * h2 <= limit)
        ++d;
    // dx = 2x + 1 − left − right lies in [−d, d].
    const long long sum = r.Left + r.Right - 1;
    const long long first = -FloorDiv2(-(sum - d)), last = FloorDiv2(sum + d);
    if (first > last)
        return {};
    const long long clampedFirst = std::clamp<long long>(first, INT_MIN, INT_MAX);
    const long long clampedLast = std::clamp<long long>(last + 1, INT_MIN, INT_MAX);
    return {int(clampedFirst), int(clampedLast)};
}

TRect64 Ring(long long cx, long long cy, long long radius, long long shrink)
{
    return {cx - radius + shrink, cy - radius + shrink, cx + radius - shrink, cy + radius - shrink};
}

} // namespace

bool InEllipse(int left, int top, int right, int bottom, int x, int y)
{
    const long long w = (long long)right - left, h = (long long)bottom - top;
    if (w <= 0 || h <= 0)
        return false;
    const long long dx = 2LL * x + 1 - left - right, dy = 2LL * y + 1 - top - bottom;
    return Wide(dx) * dx * h * h + Wide(dy) * dy * w * w <= Wide(w) * w * h * h;
}

TEllipseSpan EllipseRow(int left, int top, int right, int bottom, int y)
{
    return Span({left, top, right, bottom}, y);
}

int OutFocusSteps(int blur) { return int((long long)blur * 20 / 100); }

bool OutFocusEffect(const TBitmap32 &source, TBitmap32 &target, int cx, int cy, int radius, int blur,
                    const TProgress &progress)
{
    if (std::abs((long long)cx) > MaxCoordinate || std::abs((long long)cy) > MaxCoordinate ||
        std::abs((long long)radius) > MaxCoordinate)
        throw std::invalid_argument("the out-focus centre or radius is out of range");
    ReportProgress(progress, 0);
    ReportProgress(progress, 10);
    const int e = OutFocusSteps(blur);
    // Rectangle Rᵢ is R₀ shrunk by 0 + 1 + … + (i − 1) on every side.
    auto shrinkOf = [](long long i) { return i * (i - 1) / 2; };
    if (e >= 2 && Ring(cx, cy, radius, shrinkOf(e - 1)).Empty()) {
        ReportProgress(progress, 100);
        return false;
    }
    if (&target != &source)
        target.Assign(source);
    if (e <= 1) {
        ReportProgress(progress, 40);
        ReportProgress(progress, 100);
        target.Changed();
        return true;
    }
    const int w = source.Width(), h = source.Height();
    const int ellipses = e - 1; // R₀ .. R_{e−2}
    std::vector<TRect64> rects;
    for (int i = 0; i < ellipses; ++i)
        rects.push_back(Ring(cx, cy, radius, shrinkOf(i)));
    // The rows and columns the outer ellipse can touch.
    const int y0 = int(std::clamp<long long>(rects[0].Top, 0, h));
    const int y1 = int(std::clamp<long long>(rects[0].Bottom, 0, h));
    const int x0 = int(std::clamp<long long>(rects[0].Left, 0, w));
    const int x1 = int(std::clamp<long long>(rects[0].Right, 0, w));
    const int rows = y1 - y0;
    std::vector<TEllipseSpan> spans(std::size_t(std::max(rows, 0)) * ellipses);
    for (int y = y0; y < y1; ++y)
        for (int i = 0; i < ellipses; ++i) {
            TEllipseSpan s = Span(rects[i], y);
            s.First = std::clamp(s.First, x0, x1);
            s.Last = std::clamp(s.Last, s.First, x1);
            spans[std::size_t(y - y0) * ellipses + i] = s;
        }
    // The passes a pixel keeps: ring m (between ellipses m and m + 1) e − m − 3,
    // none when not positive and none inside the last ellipse.
    auto ringPasses = [e, ellipses](int m) { return m == ellipses - 1 ? 0 : std::max(0, e - m - 3); };
    // Every blurred copy the rule makes is a step of one chain of passes from
    // the source: the inside of the outer ellipse is kept apart at the step
    // each ring needs while the chain runs on to the background's e − 1.
    TBitmap32 &kept = WorkRaster(wsSource);
    kept.SetSize(std::max(x1 - x0, 1), std::max(rows, 1));
    auto keep = [&](int passes) {
        for (int y = y0; y < y1; ++y) {
            const TEllipseSpan *row = &spans[std::size_t(y - y0) * ellipses];
            const TColor32 *from = target.ScanLine(y);
            TColor32 *to = kept.ScanLine(y - y0);
            auto copy = [&](int first, int last) { std::copy(from + first, from + last, to + (first - x0)); };
            for (int m = 0; m < ellipses; ++m) {
                if (ringPasses(m) != passes)
                    continue;
                const TEllipseSpan outer = row[m];
                const TEllipseSpan inner = m + 1 < ellipses ? row[m + 1] : TEllipseSpan{outer.First, outer.First};
                if (inner.First == inner.Last) {
                    copy(outer.First, outer.Last);
                    continue;
                }
                copy(outer.First, inner.First);
                copy(inner.Last, outer.Last);
            }
        }
    };
    keep(0);
    for (int pass = 1; pass <= e - 1; ++pass) {
        FilterSplitBlur(target, 1);
        keep(pass);
        ReportProgress(progress, 10 + 30 * pass / (e - 1));
    }
    for (int y = y0; y < y1; ++y) {
        const TEllipseSpan outer = spans[std::size_t(y - y0) * ellipses];
        const TColor32 *from = kept.ScanLine(y - y0);
        std::copy(from + (outer.First - x0), from + (outer.Last - x0), target.ScanLine(y) + outer.First);
    }
    ReportProgress(progress, 100);
    target.Changed();
    return true;
}
