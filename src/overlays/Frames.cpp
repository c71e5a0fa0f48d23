#include "overlays/Frames.h"

#include "documents/ImageCodecs.h"
#include "effects/ParallelRows.h"
#include "geometry/Resize.h"
#include "platform/ArtworkFolders.h"
#include "platform/NearestStretch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>

namespace {

// Description files are a few lines; anything far larger is not one.
constexpr qint64 MaxDescriptionBytes = 1 << 16;
// Overlay rows stretched and laid per call, kept in the cache between calls.
constexpr int OverlayChunkRows = 32;

QString FramePath(const QString &name) { return QStringLiteral("iMAGE/Album/") + name; }

// The description beside a border set picture: the same name with ".ini".
QString DescriptionFile(const QString &pictureFile)
{
    const QFileInfo picture(pictureFile);
    return picture.dir().filePath(picture.completeBaseName() + QStringLiteral(".ini"));
}

// The rectangle from (x1, y1) to (x2, y2), right and bottom excluded; empty
// when the second corner does not lie beyond the first.
QRect Span(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1, y2 - y1); }

std::optional<QPoint> ReadPoint(const QString &value)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const int x = parts[0].trimmed().toInt(&okX), y = parts[1].trimmed().toInt(&okY);
    if (!okX || !okY)
        return std::nullopt;
    return QPoint(x, y);
}

// The values of one section of an INI file, keys in upper case.
QHash<QString, QString> ReadSection(const QString &file, const QString &section)
{
    QHash<QString, QString> values;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > MaxDescriptionBytes)
        return values;
    bool inside = false;
    for (const QByteArray &raw : in.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inside = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inside || equals <= 0 || line.startsWith(u';'))
            continue;
        const QString key = line.left(equals).trimmed().toUpper();
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

bool Within(const QPoint &point, const QSize &picture)
{
    return point.x() >= 0 && point.y() >= 0 && point.x() <= picture.width() && point.y() <= picture.height();
}

// Black where neither the borders nor the photo will be: outside window.
void ClearOutside(TBitmap32 &out, const QRect &window)
{
    const QRect inside = window.intersected(QRect(0, 0, out.Width(), out.Height()));
    const TColor32 black = Color32(0, 0, 0);
    if (inside.isEmpty()) {
        out.Clear(black);
        return;
    }
    out.FillRect(0, 0, out.Width(), inside.top(), black);
    out.FillRect(0, inside.top(), inside.left(), inside.bottom() + 1, black);
    out.FillRect(inside.right() + 1, inside.top(), out.Width(), inside.bottom() + 1, black);
    out.FillRect(0, inside.bottom() + 1, out.Width(), out.Height(), black);
}

void StretchedEdges(TBitmap32 &out, const TBitmap32 &frame, const TFrameBorders &b)
{
    const int ow = out.Width(), oh = out.Height(), fw = frame.Width(), fh = frame.Height();
    const QPoint tl = b.TopLeft, tr = b.TopRight, bl = b.BottomLeft, br = b.BottomRight;
    StretchNearest(out, Span(tl.x(), 0, ow - fw + tr.x(), tl.y()), frame, Span(tl.x(), 0, tl.x() + 2, tl.y()));
    StretchNearest(out, Span(bl.x(), oh - fh + bl.y(), ow - fw + br.x(), oh), frame,
                   Span(bl.x(), bl.y(), bl.x() + 2, fh));
    StretchNearest(out, Span(0, tl.y(), tl.x(), oh - fh + bl.y()), frame, Span(0, tl.y(), tl.x(), tl.y() + 2));
    StretchNearest(out, Span(ow - fw + tr.x(), tr.y(), ow, oh - fh + br.y()), frame,
                   Span(tr.x(), tr.y(), fw, tr.y() + 2));
}

void TiledEdges(TBitmap32 &out, const TBitmap32 &frame, const TFrameBorders &b)
{
    const int ow = out.Width(), oh = out.Height(), fw = frame.Width(), fh = frame.Height();
    const QPoint tl = b.TopLeft, tr = b.TopRight, bl = b.BottomLeft, br = b.BottomRight;
    const int top = tr.x() - tl.x(), left = bl.y() - tl.y(), bottom = br.x() - bl.x(), right = br.y() - tr.y();
    for (int k = 0; k <= ow / top; ++k) {
        const int x = tl.x() + k * top;
        StretchNearest(out, Span(x, 0, x + top, tl.y()), frame, Span(tl.x(), 0, tr.x(), tl.y()));
    }
    for (int k = 0; k <= oh / left; ++k) {
        const int y = tl.y() + k * left;
        StretchNearest(out, Span(0, y, tl.x(), y + left), frame, Span(0, tl.y(), tl.x(), bl.y()));
    }
    for (int k = 0; k <= ow / bottom; ++k) {
        const int x = bl.x() + k * bottom;
        StretchNearest(out, Span(x, oh - fh + bl.y(), x + bottom, oh), frame, Span(bl.x(), bl.y(), br.x(), fh));
    }
    for (int k = 0; k <= oh / right; ++k) {
        const int y = tr.y() + k * right;
        StretchNearest(out, Span(ow - fw + tr.x(), y, ow, y + right), frame, Span(tr.x(), tr.y(), fw, br.y()));
    }
}

void Corners(TBitmap32 &out, const TBitmap32 &frame, const TFrameBorders &b)
{
    const int ow = out.Width(), oh = out.Height(), fw = frame.Width(), fh = frame.Height();
    const QPoint tl = b.TopLeft, tr = b.TopRight, bl = b.BottomLeft, br = b.BottomRight;
    StretchNearest(out, Span(0, 0, tl.x(), tl.y()), frame, Span(0, 0, tl.x(), tl.y()));
    StretchNearest(out, Span(ow - fw + tr.x(), 0, ow, tr.y()), frame, Span(tr.x(), 0, fw, tr.y()));
    StretchNearest(out, Span(0, oh - fh + bl.y(), bl.x(), oh), frame, Span(0, bl.y(), bl.x(), fh));
    StretchNearest(out, Span(ow - fw + br.x(), oh - fh + br.y(), ow, oh), frame, Span(br.x(), br.y(), fw, fh));
}

TColor32 Premultiplied(TColor32 c)
{
    const int a = AlphaComponent(c);
    return Color32((RedComponent(c) * a + 127) / 255, (GreenComponent(c) * a + 127) / 255,
                   (BlueComponent(c) * a + 127) / 255, a);
}

// A premultiplied frame pixel over a photo pixel.
TColor32 LayOver(TColor32 s, TColor32 t)
{
    const int a = AlphaComponent(s);
    if (a == 0)
        return t;
    if (a == 255)
        return s;
    const int inv = 255 - a;
    const auto channel = [inv](int source, int target) { return std::min(255, source + (target * inv + 127) / 255); };
    return Color32(channel(RedComponent(s), RedComponent(t)), channel(GreenComponent(s), GreenComponent(t)),
                   channel(BlueComponent(s), BlueComponent(t)), a + (AlphaComponent(t) * inv + 127) / 255);
}

// Columns or rows First to Last; empty when Last < First.
struct TSpan {
    int First, Last;
};

// The longest run of clear (all zero) premultiplied pixels of a row.
TSpan LongestClearRun(const TColor32 *row, int width)
{
    TSpan best{0, -1};
    for (int x = 0; x < width;) {
        if (row[x] != 0) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && row[x] == 0)
            ++x;
        if (x - start > best.Last - best.First + 1)
            best = {start, x - 1};
    }
    return best;
}

// The longest run of target columns made only from source columns within
// clear.
TSpan ClearTargetColumns(const TLinearStretch &stretch, int width, TSpan clear)
{
    TSpan best{0, -1};
    if (clear.Last < clear.First)
        return best;
    for (int x = 0; x < width;) {
        const auto inside = [&](int column) {
            const std::pair<int, int> from = stretch.SourceColumns(column);
            return from.first >= clear.First && from.second <= clear.Last;
        };
        if (!inside(x)) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width && inside(x))
            ++x;
        if (x - start > best.Last - best.First + 1)
            best = {start, x - 1};
    }
    return best;
}

TBitmap32 LoadFramePicture(const QString &file)
{
    TBitmap32 picture;
    LoadPictureFile(picture, file);
    return picture;
}

} // namespace

EFrameDescription::EFrameDescription(TFrameFault fault, const QString &file)
    : std::runtime_error(QStringLiteral("The frame \"%1\" cannot be built: %2")
                             .arg(file,
                                  fault == ffIncomplete   ? QStringLiteral("its description is missing or incomplete")
                                  : fault == ffZeroPeriod ? QStringLiteral("a tiled edge has no length to repeat")
                                                          : QStringLiteral("its description reaches outside the picture"))
                             .toStdString()),
      FFault(fault), FFile(file)
{
}

QString FrameFile(const QString &name)
{
    const QString file =
        name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ? QString() : FindArtwork(FramePath(name));
    if (file.isEmpty())
        throw EImageDecode(
            QStringLiteral("Cannot read the picture \"%1\": the file is missing").arg(FramePath(name)).toStdString());
    return file;
}

bool IsBorderSet(const QString &file) { return QFileInfo(file).suffix().toUpper() == QLatin1String("BMP"); }

TFrameBorders ReadFrameDescription(const QString &pictureFile)
{
    const QString file = DescriptionFile(pictureFile);
    const QHash<QString, QString> values = ReadSection(file, QStringLiteral("Information"));
    TFrameBorders borders;
    const std::pair<const char *, QPoint *> points[] = {
        {"TOPLEFT", &borders.TopLeft},       {"TOPRIGHT", &borders.TopRight},
        {"BOTTOMLEFT", &borders.BottomLeft}, {"BOTTOMRIGHT", &borders.BottomRight},
        {"STARTPOINT", &borders.StartPoint}, {"ENDPOINT", &borders.EndPoint}};
    for (const auto &[key, target] : points) {
        const std::optional<QPoint> point = ReadPoint(values.value(QLatin1String(key)));
        if (!point)
            throw EFrameDescription(ffIncomplete, file);
        *target = *point;
    }
    borders.Repeat = values.value(QStringLiteral("BORDERTYPE")) == QLatin1String("Repeat");
    return borders;
}

void CheckFrameBorders(const TFrameBorders &b, const QSize &picture, const QString &file)
{
    for (const QPoint &point : {b.TopLeft, b.TopRight, b.BottomLeft, b.BottomRight, b.StartPoint, b.EndPoint})
        if (!Within(point, picture))
            throw EFrameDescription(ffOutside, file);
    if (b.StartPoint.x() >= b.EndPoint.x() || b.StartPoint.y() >= b.EndPoint.y())
        throw EFrameDescription(ffOutside, file);
    if (b.Repeat) {
        if (b.TopRight.x() <= b.TopLeft.x() || b.BottomLeft.y() <= b.TopLeft.y() ||
            b.BottomRight.x() <= b.BottomLeft.x() || b.BottomRight.y() <= b.TopRight.y())
            throw EFrameDescription(ffZeroPeriod, file);
        return;
    }
    // The 2-pixel strips that stretched edges are made of.
    if (b.TopLeft.x() + 2 > picture.width() || b.BottomLeft.x() + 2 > picture.width() ||
        b.TopLeft.y() + 2 > picture.height() || b.TopRight.y() + 2 > picture.height())
        throw EFrameDescription(ffOutside, file);
}

void BuildFrameBorders(TBitmap32 &photo, const TBitmap32 &frame, const TFrameBorders &borders, const QSize &view,
                       bool fit)
{
    CheckFrameBorders(borders, QSize(frame.Width(), frame.Height()), QString());
    const int fw = frame.Width(), fh = frame.Height();
    const QPoint start = borders.StartPoint, end = borders.EndPoint;
    TBitmap32 fitted;
    const TBitmap32 *inner = &photo;
    long long ow = photo.Width() + start.x() + (fw - end.x()), oh = photo.Height() + start.y() + (fh - end.y());
    if (fit) {
        if (view.width() < 1 || view.height() < 1)
            throw std::invalid_argument("a fitted border set needs the view's size");
        CheckRasterSize(view.width(), view.height());
        fitted.SetSize(view.width(), view.height());
        StretchNearest(fitted, QRect(0, 0, view.width(), view.height()), photo,
                       QRect(0, 0, photo.Width(), photo.Height()));
        inner = &fitted;
        ow = view.width();
        oh = view.height();
    }
    CheckRasterSize(ow, oh);
    TBitmap32 out{int(ow), int(oh)};
    const QRect window = Span(start.x(), start.y(), int(ow) - fw + end.x(), int(oh) - fh + end.y());
    ClearOutside(out, window);
    if (borders.Repeat)
        TiledEdges(out, frame, borders);
    else
        StretchedEdges(out, frame, borders);
    Corners(out, frame, borders);
    StretchNearest(out, window, *inner, QRect(0, 0, inner->Width(), inner->Height()));
    out.SetMasterAlpha(photo.MasterAlpha());
    out.SetDrawMode(photo.DrawMode());
    photo = std::move(out);
}

void ApplyFrameBorders(TBitmap32 &photo, const QString &frameFile, int viewHeight, int viewWidth, bool fit)
{
    const TFrameBorders borders = ReadFrameDescription(frameFile);
    const TBitmap32 frame = LoadFramePicture(frameFile);
    try {
        BuildFrameBorders(photo, frame, borders, QSize(viewWidth, viewHeight), fit);
    } catch (const EFrameDescription &e) {
        throw EFrameDescription(e.Fault(), DescriptionFile(frameFile));
    }
}

void LayFrameOverlay(TBitmap32 &photo, const TBitmap32 &frame, bool fit)
{
    if (frame.Empty() || photo.Empty())
        return;
    TBitmap32 premultiplied(frame.Width(), frame.Height());
    std::vector<TSpan> clear(std::size_t(frame.Height()));
    RunRowBands(RowBandBounds(frame.Height(), frame.Width()), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::transform(frame.ScanLine(y), frame.ScanLine(y) + frame.Width(), premultiplied.ScanLine(y),
                           Premultiplied);
            clear[std::size_t(y)] = LongestClearRun(premultiplied.ScanLine(y), frame.Width());
        }
    });
    if (fit)
        ResizeBitmap(photo, photo, frame.Width(), frame.Height(), rmPixels);
    const int width = photo.Width();
    const TLinearStretch stretch(frame.Width(), frame.Height(), width, photo.Height());
    // Each band stretches a few rows of the frame at a time and lays them
    // over the photo at once: no frame of the photo's size is ever made.
    // Where every source pixel a target pixel is made from is clear, the
    // stretch gives 0, which changes nothing: those columns are left out.
    RunRowBands(RowBandBounds(photo.Height(), width), [&](int y0, int y1) {
        TBitmap32 rows(width, OverlayChunkRows);
        std::vector<TColor32> stage;
        for (int y = y0; y < y1; y += OverlayChunkRows) {
            const int count = std::min(OverlayChunkRows, y1 - y);
            TSpan common{0, frame.Width() - 1};
            for (int r = stretch.SourceRows(y).first; r <= stretch.SourceRows(y + count - 1).second; ++r)
                common = {std::max(common.First, clear[std::size_t(r)].First),
                          std::min(common.Last, clear[std::size_t(r)].Last)};
            const TSpan skipped = ClearTargetColumns(stretch, width, common);
            for (const TSpan part : {TSpan{0, skipped.First - 1}, TSpan{skipped.Last + 1, width - 1}}) {
                if (part.Last < part.First)
                    continue;
                rows.SetSize(part.Last - part.First + 1, count);
                stretch.Band(premultiplied, rows, part.First, y, stage);
                for (int r = 0; r < count; ++r) {
                    const TColor32 *s = rows.ScanLine(r);
                    TColor32 *t = photo.PixelPtr(part.First, y + r);
                    for (int x = 0; x < rows.Width(); ++x)
                        t[x] = LayOver(s[x], t[x]);
                }
            }
        }
    });
}

void ApplyFrameOverlay(TBitmap32 &photo, const QString &frameFile, bool fit)
{
    LayFrameOverlay(photo, LoadFramePicture(frameFile), fit);
}

void ApplyFrame(TBitmap32 &photo, const QString &frameFile, const QSize &view, bool fit)
{
    if (IsBorderSet(frameFile))
        ApplyFrameBorders(photo, frameFile, view.height(), view.width(), fit);
    else
        ApplyFrameOverlay(photo, frameFile, fit);
}

QStringList FrameFiles(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const char *pattern : {"*.bmp", "*.png"})
        files += dir.entryList({QLatin1String(pattern)}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return files;
}

QImage FrameThumbnail(const QString &file, int side)
{
    TBitmap32 picture = LoadFramePicture(file);
    if (!IsBorderSet(file)) {
        TBitmap32 backed(picture.Width(), picture.Height());
        backed.Clear(Color32(0xC0, 0xDC, 0xC0));
        picture.SetDrawMode(dmBlend);
        backed.Draw(0, 0, picture);
        picture = std::move(backed);
    }
    TBitmap32 thumbnail(side, side);
    StretchNearest(thumbnail, QRect(0, 0, side, side), picture, QRect(0, 0, picture.Width(), picture.Height()));
    // The image list's transparent colour.
    for (TColor32 *p = thumbnail.Bits(); p != thumbnail.Bits() + thumbnail.PixelCount(); ++p)
        *p = (*p & 0xFFFFFFu) == 0 ? 0u : (*p | 0xFF000000u);
    return thumbnail.ToImage();
}

TOpRecord AlbumRecord(const QString &name, bool fit, const QSize &view)
{
    TOpRecord record(rkAlbum);
    record.Set("APath", name).Set("ABool_Int", fit ? 1 : 0);
    if (fit && IsBorderSet(name))
        record.Set("AViewW", view.width()).Set("AViewH", view.height());
    return record;
}

TImageLayer *UndoRedo_Album(TOpRecord &record, TReplayContext &context)
{
    const QString file = FrameFile(record.Text("APath"));
    const QSize kept(record.Int("AViewW"), record.Int("AViewH"));
    const QSize view = kept.width() > 0 && kept.height() > 0 ? kept : context.View.ViewportSize();
    ApplyFrame(context.View.Bitmap(), file, view, record.Int("ABool_Int") != 0);
    context.View.Bitmap().Changed();
    return nullptr;
}

void RegisterFrameAppliers(TApplierTable &table)
{
    table.Register(rkAlbum, -1, UndoRedo_Album);
}
