// libFuzzer target: a border set's description, then its composition
// around a small photo from frame pictures just large enough for its points
// and a little larger. A description is either refused as such or built;
// anything else it throws is a finding.

#include "overlays/FrameBorders.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Points further out would only make larger pictures of the same shapes.
constexpr int MaxCoordinate = 512;

TBitmap32 Picture(int width, int height, int blue)
{
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *picture.PixelPtr(x, y) = Color32(x & 0xFF, y & 0xFF, blue);
    return picture;
}

void Build(const TFrameBorders &borders, const QSize &frameSize, bool fit)
{
    const TBitmap32 frame = Picture(frameSize.width(), frameSize.height(), 7);
    TBitmap32 photo = Picture(7, 5, 200);
    const QSize view(23, 17);
    try {
        BuildFrameBorders(photo, frame, borders, view, fit);
    } catch (const EFrameDescription &) {
        if (photo.Width() != 7 || photo.Height() != 5)
            std::abort();
        return;
    }
    const QSize expected = fit ? view
                               : QSize(7 + borders.StartPoint.x() + frame.Width() - borders.EndPoint.x(),
                                       5 + borders.StartPoint.y() + frame.Height() - borders.EndPoint.y());
    if (QSize(photo.Width(), photo.Height()) != expected)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TFrameBorders borders;
    try {
        borders = ParseFrameDescription(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                        QStringLiteral("fuzz.ini"));
    } catch (const EFrameDescription &e) {
        if (e.Fault() != ffIncomplete)
            std::abort();
        return 0;
    }
    int right = 1, bottom = 1;
    for (const QPoint &p : {borders.TopLeft, borders.TopRight, borders.BottomLeft, borders.BottomRight,
                            borders.StartPoint, borders.EndPoint}) {
        if (std::abs(qint64(p.x())) > MaxCoordinate || std::abs(qint64(p.y())) > MaxCoordinate)
            return 0;
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    for (const int extra : {0, 3})
        for (const bool fit : {false, true})
            Build(borders, QSize(right + extra, bottom + extra), fit);
    return 0;
}
