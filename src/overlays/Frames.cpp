/*
 * Applies frames to a photo and keeps their history. A file counts as a border set by its ".bmp"
 * extension: its description and picture are read, and the photo is built around by
 * BuildFrameBorders. Any other file is an overlay: it is premultiplied, stretched to the photo's
 * size a few rows at a time and laid over the photo, with columns that would stay clear left out.
 * ApplyFrame chooses between the two. FrameFile resolves names for the replay, and AlbumRecord
 * writes the record that UndoRedo_Album replays through ApplyFrame.
 */
#include "overlays/Frames.h"

#include "documents/ImageCodecs.h"
#include "effects/ParallelRows.h"
#include "geometry/Resize.h"
#include "platform/ArtworkFolders.h"
#include "platform/NearestStretch.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Overlay rows stretched and laid per call, kept in the cache between calls.
constexpr int OverlayChunkRows = 32;

QString FramePath(const QString &name) { return QStringLiteral("iMAGE/Album/") + name; }

// Rounds to the nearest value: c = 200, a = 128 gives (25600 + 127) / 255 = 100.
TColor32 Premultiplied(TColor32 c)
{
    const int a = AlphaComponent(c);
    return Color32((RedComponent(c) * a + 127) / 255, (GreenComponent(c) * a + 127) / 255,
                   (BlueComponent(c) * a + 127) / 255, a);
}

// A premultiplied frame pixel over a photo pixel.
TColor32 LayOver(TColor32 s, TColor32 t)
{
    // A clear source returns the photo pixel untouched, and an opaque one replaces it; only
    // partial alpha is mixed. Example: source channel 100 at a = 128 over 200 gives 100 + (200 ×
    // 127 + 127) / 255 = 200.
    const int a = AlphaComponent(s);
    if (a == 0)
        return t;
    if (a == 255)
        return s;
    const int inv = 255 - a;
    // The sum is clamped so that rounding cannot carry a channel past 255.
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
    // {0, -1} is the empty result when the row has no clear pixel. The strict comparison keeps the
    // earliest of equal runs: the row [5, 0, 0, 7, 0] gives {1, 2}.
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
    // A target column counts only when the whole range of source columns that TLinearStretch
    // blends into it lies inside clear.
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

// Empty names and names with either slash give an empty file and so the same "missing" error, so
// only a plain name is looked up under iMAGE/Album.
QString FrameFile(const QString &name)
{
    const QString file =
        name.isEmpty() || name.contains(u'/') || name.contains(u'\\') ? QString() : FindArtwork(FramePath(name));
    if (file.isEmpty())
        throw EImageDecode(
            QStringLiteral("Cannot read the picture \"%1\": the file is missing").arg(FramePath(name)).toStdString());
    return file;
}

// "a.bmp" and "A.Bmp" both count as border sets; ".png" and names with no extension do not.
bool IsBorderSet(const QString &file) { return QFileInfo(file).suffix().toUpper() == QLatin1String("BMP"); }

void ApplyFrameBorders(TBitmap32 &photo, const QString &frameFile, int viewHeight, int viewWidth, bool fit)
{
    // The description is read first, so a missing or incomplete one throws before the picture is
    // decoded.
    const TFrameBorders borders = ReadFrameDescription(frameFile);
    const TBitmap32 frame = LoadFramePicture(frameFile);
    try {
        BuildFrameBorders(photo, frame, borders, QSize(viewWidth, viewHeight), fit);
    } catch (const EFrameDescription &e) {
        // BuildFrameBorders is given no file name, so its fault is thrown again naming the ".ini"
        // beside the picture.
        throw EFrameDescription(e.Fault(), FrameDescriptionFile(frameFile));
    }
}

void LayFrameOverlay(TBitmap32 &photo, const TBitmap32 &frame, bool fit)
{
    // An empty frame or photo leaves the photo untouched and avoids a stretch from or to zero
    // size.
    if (frame.Empty() || photo.Empty())
        return;
    TBitmap32 premultiplied(frame.Width(), frame.Height());
    std::vector<TSpan> clear(std::size_t(frame.Height()));
    // The first pass premultiplies every frame row once and records its longest clear run, so the
    // banded pass below only reads shared, finished data.
    RunRowBands(RowBandBounds(frame.Height(), frame.Width()), [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            std::transform(frame.ScanLine(y), frame.ScanLine(y) + frame.Width(), premultiplied.ScanLine(y),
                           Premultiplied);
            clear[std::size_t(y)] = LongestClearRun(premultiplied.ScanLine(y), frame.Width());
        }
    });
    // With fit, the photo takes the frame's size, so the stretch that follows is one to one.
    if (fit)
        ResizeBitmap(photo, photo, frame.Width(), frame.Height(), rmPixels);
    const int width = photo.Width();
    const TLinearStretch stretch(frame.Width(), frame.Height(), width, photo.Height());
    // Each band stretches a few rows of the frame at a time and lays them
    // over the photo at once: no frame of the photo's size is ever made.
    // Where every source pixel a target pixel is made from is clear, the
    // stretch gives 0, which changes nothing: those columns are left out.
    RunRowBands(RowBandBounds(photo.Height(), width), [&](int y0, int y1) {
        // Each band owns its row buffer and staging vector, so bands running in parallel share no
        // scratch memory.
        TBitmap32 rows(width, OverlayChunkRows);
        std::vector<TColor32> stage;
        for (int y = y0; y < y1; y += OverlayChunkRows) {
            // The last chunk of a band can be shorter than OverlayChunkRows.
            const int count = std::min(OverlayChunkRows, y1 - y);
            TSpan common{0, frame.Width() - 1};
            // The columns skipped must be clear in every source row that feeds any row of the
            // chunk, so the clear runs of those rows are intersected. A crossing with nothing in
            // common leaves First > Last, and nothing is skipped.
            for (int r = stretch.SourceRows(y).first; r <= stretch.SourceRows(y + count - 1).second; ++r)
                common = {std::max(common.First, clear[std::size_t(r)].First),
                          std::min(common.Last, clear[std::size_t(r)].Last)};
            const TSpan skipped = ClearTargetColumns(stretch, width, common);
            // With skipped = {30, 60} and width 100, the parts are {0, 29} and {61, 99}. When
            // nothing is skipped ({0, -1}), the first part is empty and the second is the whole
            // row.
            for (const TSpan part : {TSpan{0, skipped.First - 1}, TSpan{skipped.Last + 1, width - 1}}) {
                if (part.Last < part.First)
                    continue;
                // The buffer is shrunk to the part's width so that Band fills exactly the columns
                // laid below.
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
    // Border sets are drawn as they are; overlays are blended over a light green sheet so that
    // their clear parts show.
    if (!IsBorderSet(file)) {
        TBitmap32 backed(picture.Width(), picture.Height());
        backed.Clear(Color32(0xC0, 0xDC, 0xC0));
        picture.SetDrawMode(dmBlend);
        backed.Draw(0, 0, picture);
        picture = std::move(backed);
    }
    // After the nearest-neighbour stretch, every pixel whose colour is black becomes 0 whatever
    // its alpha, and every other pixel is made fully opaque.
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
    // Only fitted border sets depend on the view size; fitted overlays take the frame's size, and
    // unfitted border sets grow by their borders.
    if (fit && IsBorderSet(name))
        record.Set("AViewW", view.width()).Set("AViewH", view.height());
    return record;
}

TImageLayer *UndoRedo_Album(TOpRecord &record, TReplayContext &context)
{
    const QString file = FrameFile(record.Text("APath"));
    const QSize kept(record.Int("AViewW"), record.Int("AViewH"));
    // When either stored dimension is not positive, the current viewport size is used instead.
    const QSize view = kept.width() > 0 && kept.height() > 0 ? kept : context.View.ViewportSize();
    ApplyFrame(context.View.Bitmap(), file, view, record.Int("ABool_Int") != 0);
    // The pixels were changed in place, so the bitmap is told explicitly; no layer is made, hence
    // the null return.
    context.View.Bitmap().Changed();
    return nullptr;
}

void RegisterFrameAppliers(TApplierTable &table)
{
    table.Register(rkAlbum, -1, UndoRedo_Album);
}
