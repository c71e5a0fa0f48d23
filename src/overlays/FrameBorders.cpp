/*
 * Builds a framed photo from a frame picture and its INI description. ReadFrameDescription reads
 * the .ini file beside the picture, and ParseFrameDescription takes six points and the border type
 * from its Information section. CheckFrameBorders then tests those points against the picture.
 * BuildFrameBorders makes a new bitmap sized to the photo plus the frame's margins, or to the view
 * when fitted. It blackens what lies outside the photo window, draws the four edges stretched or
 * tiled, then the four corners, and finally stretches the photo into the window. Every fault is
 * reported as an EFrameDescription that names its kind and file.
 */
#include "overlays/FrameBorders.h"

#include "platform/NearestStretch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <optional>
#include <stdexcept>

namespace {

// The rectangle from (x1, y1) to (x2, y2), right and bottom excluded; empty
// when the second corner does not lie beyond the first.
QRect Span(int x1, int y1, int x2, int y2) { return QRect(x1, y1, x2 - x1, y2 - y1); }

std::optional<QPoint> ReadPoint(const QString &value)
{
    // A value must be exactly two comma-separated integers, with spaces allowed around each; a
    // missing key gives no point.
    const QStringList parts = value.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const int x = parts[0].trimmed().toInt(&okX), y = parts[1].trimmed().toInt(&okY);
    if (!okX || !okY)
        return std::nullopt;
    return QPoint(x, y);
}

// The values of one section of an INI text, keys in upper case.
QHash<QString, QString> ReadSection(const QByteArray &text, const QString &section)
{
    QHash<QString, QString> values;
    bool inside = false;
    for (const QByteArray &raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A header switches reading on only for the named section, compared without case; any
            // later header switches it off again.
            inside = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines outside the section, with nothing before '=', or starting with ';' are skipped.
        if (!inside || equals <= 0 || line.startsWith(u';'))
            continue;
        const QString key = line.left(equals).trimmed().toUpper();
        // The first value of a repeated key wins.
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

bool Within(const QPoint &point, const QSize &picture)
{
    // A point may equal the width or height, because the spans treat right and bottom as exclusive
    // ends.
    return point.x() >= 0 && point.y() >= 0 && point.x() <= picture.width() && point.y() <= picture.height();
}

// Black where neither the borders nor the photo will be: outside window.
void ClearOutside(TBitmap32 &out, const QRect &window)
{
    const QRect inside = window.intersected(QRect(0, 0, out.Width(), out.Height()));
    const TColor32 black = Color32(0, 0, 0);
    // When the window misses the bitmap entirely, the whole bitmap is black.
    if (inside.isEmpty()) {
        out.Clear(black);
        return;
    }
    // The four bands are above the window, left of it, right of it and below it. FillRect's ends
    // are exclusive, so inside.bottom() + 1 is the first row below.
    out.FillRect(0, 0, out.Width(), inside.top(), black);
    out.FillRect(0, inside.top(), inside.left(), inside.bottom() + 1, black);
    out.FillRect(inside.right() + 1, inside.top(), out.Width(), inside.bottom() + 1, black);
    out.FillRect(0, inside.bottom() + 1, out.Width(), out.Height(), black);
}

void StretchedEdges(TBitmap32 &out, const TBitmap32 &frame, const TFrameBorders &b)
{
    const int ow = out.Width(), oh = out.Height(), fw = frame.Width(), fh = frame.Height();
    const QPoint tl = b.TopLeft, tr = b.TopRight, bl = b.BottomLeft, br = b.BottomRight;
    // A stretched edge is a 2-pixel strip just past the near corner, spread over the run between
    // the corners. For example, with a frame 100 wide, tr.x 80 and an output 500 wide, the top
    // edge runs from tl.x to 500 − 100 + 80 = 480.
    StretchNearest(out, Span(tl.x(), 0, ow - fw + tr.x(), tl.y()), frame, Span(tl.x(), 0, tl.x() + 2, tl.y()));
    StretchNearest(out, Span(bl.x(), oh - fh + bl.y(), ow - fw + br.x(), oh), frame,
                   Span(bl.x(), bl.y(), bl.x() + 2, fh));
    // The left edge works the same way, down the column band, from a 2-row strip below tl.
    StretchNearest(out, Span(0, tl.y(), tl.x(), oh - fh + bl.y()), frame, Span(0, tl.y(), tl.x(), tl.y() + 2));
    StretchNearest(out, Span(ow - fw + tr.x(), tr.y(), ow, oh - fh + br.y()), frame,
                   Span(tr.x(), tr.y(), fw, tr.y() + 2));
}

void TiledEdges(TBitmap32 &out, const TBitmap32 &frame, const TFrameBorders &b)
{
    const int ow = out.Width(), oh = out.Height(), fw = frame.Width(), fh = frame.Height();
    const QPoint tl = b.TopLeft, tr = b.TopRight, bl = b.BottomLeft, br = b.BottomRight;
    // Each edge repeats the frame's stretch between its two corner points, so the top edge's
    // period is tr.x − tl.x. CheckFrameBorders has made every period positive.
    const int top = tr.x() - tl.x(), left = bl.y() - tl.y(), bottom = br.x() - bl.x(), right = br.y() - tr.y();
    // k runs to ow / top, so the tiles cover the whole width. Tiles that reach into the far corner
    // are overdrawn by Corners afterwards.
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
    // Source and target rectangles have equal sizes, so each corner is copied at its own size and
    // anchored to its corner of the output.
    StretchNearest(out, Span(0, 0, tl.x(), tl.y()), frame, Span(0, 0, tl.x(), tl.y()));
    StretchNearest(out, Span(ow - fw + tr.x(), 0, ow, tr.y()), frame, Span(tr.x(), 0, fw, tr.y()));
    StretchNearest(out, Span(0, oh - fh + bl.y(), bl.x(), oh), frame, Span(0, bl.y(), bl.x(), fh));
    StretchNearest(out, Span(ow - fw + br.x(), oh - fh + br.y(), ow, oh), frame, Span(br.x(), br.y(), fw, fh));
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

QString FrameDescriptionFile(const QString &pictureFile)
{
    // The description has the same folder and base name with .ini. completeBaseName drops only the
    // last suffix, so "a.b.png" gives "a.b.ini".
    const QFileInfo picture(pictureFile);
    return picture.dir().filePath(picture.completeBaseName() + QStringLiteral(".ini"));
}

TFrameBorders ParseFrameDescription(const QByteArray &text, const QString &file)
{
    // ReadFrameDescription reads one byte past the limit, so a longer file fails this test.
    if (text.size() > MaxFrameDescriptionBytes)
        throw EFrameDescription(ffIncomplete, file);
    const QHash<QString, QString> values = ReadSection(text, QStringLiteral("Information"));
    TFrameBorders borders;
    const std::pair<const char *, QPoint *> points[] = {
        {"TOPLEFT", &borders.TopLeft},       {"TOPRIGHT", &borders.TopRight},
        {"BOTTOMLEFT", &borders.BottomLeft}, {"BOTTOMRIGHT", &borders.BottomRight},
        {"STARTPOINT", &borders.StartPoint}, {"ENDPOINT", &borders.EndPoint}};
    for (const auto &[key, target] : points) {
        // A missing key reads as no point, so all six points are required.
        const std::optional<QPoint> point = ReadPoint(values.value(QLatin1String(key)));
        if (!point)
            throw EFrameDescription(ffIncomplete, file);
        *target = *point;
    }
    // Any BORDERTYPE other than exactly "Repeat" (case matters), or none at all, means stretched
    // edges.
    borders.Repeat = values.value(QStringLiteral("BORDERTYPE")) == QLatin1String("Repeat");
    return borders;
}

TFrameBorders ReadFrameDescription(const QString &pictureFile)
{
    const QString file = FrameDescriptionFile(pictureFile);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw EFrameDescription(ffIncomplete, file);
    // One byte past the limit is enough to refuse it; a device such as
    // /dev/zero under the name is never read to its end.
    return ParseFrameDescription(in.read(MaxFrameDescriptionBytes + 1), file);
}

void CheckFrameBorders(const TFrameBorders &b, const QSize &picture, const QString &file)
{
    for (const QPoint &point : {b.TopLeft, b.TopRight, b.BottomLeft, b.BottomRight, b.StartPoint, b.EndPoint})
        if (!Within(point, picture))
            throw EFrameDescription(ffOutside, file);
    // The photo window must have a positive width and height.
    if (b.StartPoint.x() >= b.EndPoint.x() || b.StartPoint.y() >= b.EndPoint.y())
        throw EFrameDescription(ffOutside, file);
    if (b.Repeat) {
        // TiledEdges divides the output size by these periods and steps by them, so none may be
        // zero or negative.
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
    // The borders are checked against this frame before any division or stretch; an error here
    // names no file.
    CheckFrameBorders(borders, QSize(frame.Width(), frame.Height()), QString());
    const int fw = frame.Width(), fh = frame.Height();
    const QPoint start = borders.StartPoint, end = borders.EndPoint;
    TBitmap32 fitted;
    const TBitmap32 *inner = &photo;
    // Unfitted, the output is the photo plus the frame's margins: start on the left and top, fw −
    // end.x on the right, fh − end.y at the bottom. For example, photo 800 × 600, frame 200 × 150,
    // start (40, 30) and end (160, 120) give 880 × 660. long long holds the sums until
    // CheckRasterSize accepts them.
    long long ow = photo.Width() + start.x() + (fw - end.x()), oh = photo.Height() + start.y() + (fh - end.y());
    if (fit) {
        if (view.width() < 1 || view.height() < 1)
            throw std::invalid_argument("a fitted border set needs the view's size");
        CheckRasterSize(view.width(), view.height());
        // Fitted, the photo is first stretched to the view's size and the output takes that size,
        // so the frame covers part of the view.
        fitted.SetSize(view.width(), view.height());
        StretchNearest(fitted, QRect(0, 0, view.width(), view.height()), photo,
                       QRect(0, 0, photo.Width(), photo.Height()));
        inner = &fitted;
        ow = view.width();
        oh = view.height();
    }
    CheckRasterSize(ow, oh);
    TBitmap32 out{int(ow), int(oh)};
    // The window runs from StartPoint to the output size less the frame's right and bottom
    // margins. In the example that is 40, 30 to 880 − 200 + 160 = 840 and 660 − 150 + 120 = 630,
    // exactly 800 × 600.
    const QRect window = Span(start.x(), start.y(), int(ow) - fw + end.x(), int(oh) - fh + end.y());
    ClearOutside(out, window);
    // The order matters: corners overwrite where tiles or strips overlap them, and the photo goes
    // in last.
    if (borders.Repeat)
        TiledEdges(out, frame, borders);
    else
        StretchedEdges(out, frame, borders);
    Corners(out, frame, borders);
    StretchNearest(out, window, *inner, QRect(0, 0, inner->Width(), inner->Height()));
    // The new bitmap takes the photo's master alpha and draw mode before it replaces the photo.
    out.SetMasterAlpha(photo.MasterAlpha());
    out.SetDrawMode(photo.DrawMode());
    photo = std::move(out);
}

