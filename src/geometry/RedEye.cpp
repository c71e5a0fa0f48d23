#include "geometry/RedEye.h"

#include "effects/ApplyEffect.h"
#include "geometry/SelectionFrame.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int RedEyeEffect = 30;
// Half the wide pen and a pixel for its square ends.
constexpr int OutlineReach = 5;

// The ellipse inscribed in e, on doubled coordinates so that pixel centres
// are whole numbers: (x, y) is inside when
// (2x + 1 − (l + r))² × h² + (2y + 1 − (t + b))² × w² ≤ w² × h².
class TEllipse {
public:
    explicit TEllipse(const TRecordRect &e) : FE(e), FW(e.Right - e.Left), FH(e.Bottom - e.Top) {}

    // The pixels of row y inside the ellipse, [first, end); empty when none.
    void RowSpan(int y, int &first, int &end) const
    {
        const __int128 dy = 2LL * y + 1 - (FE.Top + FE.Bottom);
        const __int128 w2 = __int128(FW) * FW, h2 = __int128(FH) * FH;
        const __int128 room = w2 * h2 - dy * dy * w2; // what dx² × h² may reach
        first = end = FE.Left;
        if (room < 0)
            return;
        auto inside = [&](int x) {
            const __int128 dx = 2LL * x + 1 - (FE.Left + FE.Right);
            return dx * dx * h2 <= room;
        };
        // A first guess from the real square root, then exact steps; the
        // row is symmetric about the centre.
        const double half = std::sqrt(double(room) / double(h2)); // the largest |dx|
        const int centreTwice = FE.Left + FE.Right - 1;
        int x = int(std::ceil((centreTwice - half) / 2));
        x = std::clamp(x, FE.Left, (centreTwice + 1) / 2);
        while (x > FE.Left && inside(x - 1))
            --x;
        while (x <= centreTwice - x && !inside(x))
            ++x;
        if (x > centreTwice - x)
            return;
        first = x;
        end = centreTwice - x + 1;
    }

private:
    TRecordRect FE;
    long long FW, FH;
};

QRect Clipped(const TRecordRect &r, const TBitmap32 &raster)
{
    const QRect rect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
    return rect.intersected(QRect(0, 0, raster.Width(), raster.Height()));
}

} // namespace

QRect CorrectRedEye(const TBitmap32 &source, TBitmap32 &target, const TRecordRect &rect, int tolerance)
{
    const TRecordRect r = OrderAndClip(rect, source.Width(), source.Height());
    const TRecordRect grown{r.Left - RedEyeGrowth, r.Top - RedEyeGrowth, r.Right + RedEyeGrowth,
                            r.Bottom + RedEyeGrowth};
    const QRect area = Clipped(grown, source);
    if (area.isEmpty())
        return {};
    TBitmap32 filtered(area.width(), area.height());
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(filtered.ScanLine(y), source.PixelPtr(area.left(), area.top() + y),
                    std::size_t(area.width()) * sizeof(TColor32));
    ApplyEffect(filtered, RedEyeEffect, tolerance, 0, 0);
    const TEllipse ellipse(grown);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (&source != &target)
            std::memcpy(target.PixelPtr(area.left(), y), source.PixelPtr(area.left(), y),
                        std::size_t(area.width()) * sizeof(TColor32));
        int first = 0, end = 0;
        ellipse.RowSpan(y, first, end);
        first = std::max(first, area.left());
        end = std::min(end, area.right() + 1);
        if (first < end)
            std::memcpy(target.PixelPtr(first, y), filtered.PixelPtr(first - area.left(), y - area.top()),
                        std::size_t(end - first) * sizeof(TColor32));
    }
    return area;
}

QRect DrawRedEyeOutline(TBitmap32 &raster, const TRecordRect &rect, double viewScale)
{
    const TRecordRect r = OrderAndClip(rect, raster.Width(), raster.Height());
    if (raster.Empty() || r.Right <= r.Left || r.Bottom <= r.Top)
        return {};
    QImage canvas = raster.ImageView();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    if (viewScale >= 1)
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    else
        painter.setPen(QPen(Qt::black, 8, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawEllipse(QRectF(r.Left + 0.5, r.Top + 0.5, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
    painter.end();
    return Clipped({r.Left - OutlineReach, r.Top - OutlineReach, r.Right + OutlineReach, r.Bottom + OutlineReach},
                   raster);
}
