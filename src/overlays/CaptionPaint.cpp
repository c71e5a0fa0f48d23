#include "overlays/CaptionPaint.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

int RoundEven(double value) { return int(std::nearbyint(value)); }

// Families with Hangul and Latin glyphs, in the order they are tried for a
// caption whose family is not installed.
const char *const FallbackFamilies[] = {"NanumGothic", "Nanum Gothic", "Noto Sans CJK KR", "NanumMyeongjo"};

QString InstalledFamily(const QString &name)
{
    if (!name.isEmpty() && QFontDatabase::hasFamily(name))
        return name;
    for (const char *family : FallbackFamilies)
        if (QFontDatabase::hasFamily(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    return name;
}

inline TColor32 BlendPixel(TColor32 d, TColor32 c, int a)
{
    const int na = 255 - a;
    TColor32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int dc = int((d >> shift) & 0xFF), cc = int((c >> shift) & 0xFF);
        out |= TColor32((dc * na + cc * a + 127) / 255) << shift;
    }
    return out;
}

// The coverage of the mask over area (target pixels) as one byte a pixel,
// 0 where the mask does not reach.
struct TCoverage {
    QRect Area;
    std::vector<uchar> Bytes;

    TCoverage(const QImage &mask, const QRect &maskArea, const QRect &area)
        : Area(area), Bytes(std::size_t(area.width()) * std::size_t(area.height()), 0)
    {
        const QRect common = area & maskArea;
        for (int y = common.top(); y <= common.bottom(); ++y) {
            const auto *in = reinterpret_cast<const TColor32 *>(mask.constScanLine(y - maskArea.top()));
            for (int x = common.left(); x <= common.right(); ++x)
                Bytes[Offset(x, y)] = uchar(in[x - maskArea.left()] >> 24);
        }
    }
    // Where the byte of target pixel (x, y) lies in Bytes.
    std::size_t Offset(int x, int y) const
    {
        return std::size_t(y - Area.top()) * std::size_t(Area.width()) + std::size_t(x - Area.left());
    }
};

void LayPass(QImage &target, const QRect &clip, const QImage &mask, const QRect &maskArea, const TTextPass &pass)
{
    // Only the part of the clip that the shifted mask reaches can change.
    const QRect reach = clip & maskArea.translated(pass.Dx, pass.Dy);
    const TColor32 color = pass.Color | 0xFF000000u;
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        auto *row = reinterpret_cast<TColor32 *>(target.scanLine(y));
        const auto *in = reinterpret_cast<const TColor32 *>(mask.constScanLine(y - pass.Dy - maskArea.top()));
        for (int x = reach.left(); x <= reach.right(); ++x) {
            const int m = int(in[x - pass.Dx - maskArea.left()] >> 24);
            if (m == 0)
                continue;
            const int a = (m * pass.Alpha + 127) / 255;
            if (a > 0)
                row[x] = BlendPixel(row[x], color, a);
        }
    }
}

// Each byte becomes the greatest of itself and the count bytes after it in
// its row (bytes past the row's end count as 0).
void RowMax(uchar *bytes, int width, int height, int count)
{
    std::vector<uchar> row(std::size_t(width) + std::size_t(count), 0);
    for (int y = 0; y < height; ++y) {
        uchar *line = bytes + std::size_t(y) * std::size_t(width);
        std::copy(line, line + width, row.begin());
        for (int k = 1; k <= count; ++k)
            for (int x = 0; x < width; ++x)
                line[x] = std::max(line[x], row[std::size_t(x + k)]);
    }
}

// Each row becomes the greatest of itself and the count rows below it.
void ColumnMax(uchar *bytes, int width, int height, int count)
{
    for (int y = 0; y < height; ++y) {
        uchar *line = bytes + std::size_t(y) * std::size_t(width);
        for (int k = 1; k <= count && y + k < height; ++k) {
            const uchar *below = line + std::size_t(k) * std::size_t(width);
            for (int x = 0; x < width; ++x)
                line[x] = std::max(line[x], below[x]);
        }
    }
}

// A run of fully opaque passes of one colour whose offsets fill the box
// [dx0, dx1] × [dy0, dy1] (the outline). Blending one colour again and
// again, a pixel that any pass covers fully ends as that colour, and one
// that no pass touches stays; only the pixels between take the passes one
// by one, which gives exactly what laying every pass over the whole area
// gives.
void LayBoxRun(QImage &target, const QRect &clip, const QImage &mask, const QRect &maskArea,
               const std::vector<TTextPass> &run, int dx0, int dx1, int dy0, int dy1)
{
    // The mask read at (x − dx, y − dy) for every clip pixel and offset.
    const QRect source(QPoint(clip.left() - dx1, clip.top() - dy1), QPoint(clip.right() - dx0, clip.bottom() - dy0));
    const TCoverage cover(mask, maskArea, source);
    std::vector<uchar> most = cover.Bytes;
    RowMax(most.data(), source.width(), source.height(), dx1 - dx0);
    ColumnMax(most.data(), source.width(), source.height(), dy1 - dy0);
    // The pass's byte for a pixel lies this far from the pixel's (dx1, dy1) byte.
    std::vector<std::ptrdiff_t> steps;
    for (const TTextPass &pass : run)
        steps.push_back(std::ptrdiff_t(dy1 - pass.Dy) * source.width() + (dx1 - pass.Dx));
    const TColor32 color = run.front().Color | 0xFF000000u;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        auto *row = reinterpret_cast<TColor32 *>(target.scanLine(y));
        // most holds the window's greatest value at its top-left byte, the
        // byte of offset (dx1, dy1).
        const std::size_t first = cover.Offset(clip.left() - dx1, y - dy1);
        const uchar *windowMost = most.data() + first;
        const uchar *base = cover.Bytes.data() + first;
        for (int x = clip.left(); x <= clip.right(); ++x, ++windowMost, ++base) {
            const int top = *windowMost;
            if (top == 0)
                continue;
            if (top == 255) {
                row[x] = color;
                continue;
            }
            TColor32 value = row[x];
            for (const std::ptrdiff_t step : steps)
                if (const int m = base[step])
                    value = BlendPixel(value, color, m);
            row[x] = value;
        }
    }
}

// The length of the run of passes from first that LayBoxRun takes, and its
// box; 0 when the pass at first starts none.
std::size_t BoxRun(const std::vector<TTextPass> &passes, std::size_t first, int &dx0, int &dx1, int &dy0, int &dy1)
{
    const TTextPass &head = passes[first];
    std::size_t end = first;
    dx0 = dx1 = head.Dx;
    dy0 = dy1 = head.Dy;
    while (end < passes.size() && passes[end].Alpha == 255 && passes[end].Color == head.Color) {
        dx0 = std::min(dx0, passes[end].Dx), dx1 = std::max(dx1, passes[end].Dx);
        dy0 = std::min(dy0, passes[end].Dy), dy1 = std::max(dy1, passes[end].Dy);
        ++end;
    }
    const std::size_t count = end - first;
    if (count < 2 || count != std::size_t(dx1 - dx0 + 1) * std::size_t(dy1 - dy0 + 1))
        return 0;
    // Every offset of the box once.
    std::vector<bool> seen(count, false);
    for (std::size_t i = first; i < end; ++i) {
        const std::size_t at = std::size_t(passes[i].Dy - dy0) * std::size_t(dx1 - dx0 + 1) + std::size_t(passes[i].Dx - dx0);
        if (seen[at])
            return 0;
        seen[at] = true;
    }
    return count;
}

} // namespace

QFont CaptionFont(const TCaptionFont &font, int points)
{
    QFont f(InstalledFamily(font.Name));
    // Points at 96 pixels per inch; four thirds of a whole number never
    // ends in a half.
    f.setPixelSize(std::max(1, (std::max(points, 0) * 4 + 1) / 3));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int MeasureCaption(TMeasureAxis axis, const QStringList &lines, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (axis == maWidth) {
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest;
    }
    const bool anyText = std::any_of(lines.begin(), lines.end(), [](const QString &l) { return !l.isEmpty(); });
    const int lineHeight = anyText ? metrics.height() : 0;
    return int(lines.size()) * (lineHeight + 2);
}

TCaptionPlan PlanCaption(const TBalloonItem &item, const QSize &layerSize, double scale)
{
    TCaptionPlan plan;
    plan.Points = RoundEven(item.Font.Size * scale);
    const QFont unscaled = CaptionFont(item.Font, item.Font.Size);
    const int blockWidth = RoundEven(MeasureCaption(maWidth, item.Caption, unscaled) * scale);
    const int blockHeight = RoundEven(MeasureCaption(maHeight, item.Caption, unscaled) * scale);
    const int centredX = std::max(0, (layerSize.width() - blockWidth) / 2);
    if (item.CreateType == ckBalloon) {
        int top = std::max(0, (layerSize.height() - blockHeight) / 2);
        // The speech shapes carry their tail below: the text sits higher.
        if (item.BmpFileIndex >= 0 && item.BmpFileIndex <= 11)
            top -= 15;
        plan.BlockOrigin = QPoint(centredX, top);
        plan.Passes.push_back({0, 0, item.Font.Color, std::clamp(item.FontAlpha, 0, 255)});
        return plan;
    }
    switch (item.Font_Position) {
    case dfpLeft: plan.BlockOrigin = QPoint(0, 0); break;
    case dfpCenter: plan.BlockOrigin = QPoint(centredX, 0); break;
    case dfpRight: plan.BlockOrigin = QPoint(std::max(0, layerSize.width() - blockWidth), 0); break;
    }
    const int w = item.FontOutLine ? std::max(0, item.FontOutLIne_Width) : 0;
    if (item.Shadow)
        plan.Passes.push_back({item.LeftMargin + w, item.TopMargin + w, item.shadow_Color,
                               std::clamp(item.Shadow_Alpha, 0, 255)});
    if (item.FontOutLine)
        for (int dy = -w; dy <= w; ++dy)
            for (int dx = -w; dx <= w; ++dx)
                plan.Passes.push_back({dx, dy, item.FontOutLine_Color, 255});
    plan.Passes.push_back({0, 0, item.Font.Color, 255});
    return plan;
}

QImage CaptionMask(const TBalloonItem &item, const TCaptionPlan &plan, const QRect &area)
{
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(0);
    if (plan.Points <= 0 || mask.isNull())
        return mask;
    const QFont font = CaptionFont(item.Font, plan.Points);
    const QFontMetrics metrics(font);
    QPainter painter(&mask);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(-area.topLeft());
    for (int i = 0; i < item.Caption.size(); ++i) {
        const QString &line = item.Caption[i];
        if (line.isEmpty())
            continue;
        const int x = plan.BlockOrigin.x() + 2, y = plan.BlockOrigin.y() + 2 + i * metrics.height();
        painter.drawText(QPoint(x, y + metrics.ascent()), line);
    }
    return mask;
}

void LayPasses(QImage &target, const QRect &clip, const QImage &mask, const QRect &maskArea,
               const std::vector<TTextPass> &passes)
{
    const QRect within = clip & target.rect();
    if (within.isEmpty())
        return;
    for (std::size_t i = 0; i < passes.size();) {
        int dx0 = 0, dx1 = 0, dy0 = 0, dy1 = 0;
        if (const std::size_t run = BoxRun(passes, i, dx0, dx1, dy0, dy1)) {
            const std::vector<TTextPass> passesOfRun(passes.begin() + qsizetype(i), passes.begin() + qsizetype(i + run));
            LayBoxRun(target, within, mask, maskArea, passesOfRun, dx0, dx1, dy0, dy1);
            i += run;
        } else {
            LayPass(target, within, mask, maskArea, passes[i]);
            ++i;
        }
    }
}

void PaintCaptionInto(QImage &target, const QRect &layerRect, const QRect &clip, double scale,
                      const TBalloonItem &item)
{
    const QRect within = clip & layerRect & target.rect();
    if (within.isEmpty() || !item.DrawCaption || item.Caption.isEmpty())
        return;
    const TCaptionPlan plan = PlanCaption(item, layerRect.size(), scale);
    int minDx = 0, maxDx = 0, minDy = 0, maxDy = 0;
    for (const TTextPass &pass : plan.Passes) {
        minDx = std::min(minDx, pass.Dx), maxDx = std::max(maxDx, pass.Dx);
        minDy = std::min(minDy, pass.Dy), maxDy = std::max(maxDy, pass.Dy);
    }
    // Every mask pixel some pass lays inside the clip.
    const QRect maskArea(QPoint(within.left() - maxDx, within.top() - maxDy),
                         QPoint(within.right() - minDx, within.bottom() - minDy));
    const QImage mask = CaptionMask(item, plan, maskArea.translated(-layerRect.topLeft()));
    LayPasses(target, within, mask, maskArea, plan.Passes);
}

void PaintCaption(QPainter &painter, const QRectF &where, double scale, const TBalloonItem &item)
{
    const QTransform transform = painter.transform();
    auto *device = dynamic_cast<QImage *>(painter.device());
    const bool direct = device && transform.type() <= QTransform::TxTranslate &&
                        (device->format() == QImage::Format_RGB32 ||
                         device->format() == QImage::Format_ARGB32_Premultiplied);
    const QRectF onDevice = direct ? where.translated(transform.dx(), transform.dy()) : where;
    const int left = RoundEven(onDevice.left()), top = RoundEven(onDevice.top());
    const QRect layer(left, top, RoundEven(onDevice.right()) - left, RoundEven(onDevice.bottom()) - top);
    if (layer.isEmpty())
        return;
    if (direct) {
        // The layer's pixels are worked on where they lie: what is beneath
        // (the photo, lower layers, a balloon's picture) is already there.
        QRect clip = device->rect();
        if (painter.hasClipping())
            clip &= painter.clipBoundingRect().translated(transform.dx(), transform.dy()).toAlignedRect();
        PaintCaptionInto(*device, layer, clip, scale, item);
        return;
    }
    // Any other device: the caption over a clear picture, laid on top.
    QImage over(layer.size(), QImage::Format_ARGB32_Premultiplied);
    over.fill(0);
    PaintCaptionInto(over, over.rect(), over.rect(), scale, item);
    painter.drawImage(layer.topLeft(), over);
}

void TCaptionPainter::Paint(QPainter &painter, const QRectF &where, double scale) const
{
    PaintCaption(painter, where, scale, Item);
}
