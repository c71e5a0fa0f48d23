/*
 * Turns a list of GIF picture files into a TGifAnimation. Picture sizes are measured and a common
 * canvas size is chosen. Each picture is then scaled and drawn opaque at the top left of a canvas
 * filled with the background colour. CreateGif expands each picture into one still frame, or into
 * a run of transition frames when it has an effect. RenderFrame draws any frame on demand from the
 * prepared pictures; a transition blends a picture with the next one, and the last picture wraps
 * to the first. Progress callbacks fire once per file loaded.
 */
#include "gif/GifAssembly.h"

#include "documents/ImageCodecs.h"
#include "geometry/Resize.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

QSize LimitGifSize(QSize size)
{
    // Each side is clamped to its own maximum independently.
    return {std::min(size.width(), GifMaxWidth), std::min(size.height(), GifMaxHeight)};
}

namespace {

// Keeps each side at least 1 pixel.
QSize AtLeastOne(QSize size) { return {std::max(size.width(), 1), std::max(size.height(), 1)}; }

void Notify(const TGifProgress &progress)
{
    if (progress)
        progress();
}

} // namespace

QSize GifCanvasSize(TGifSizeMode mode, const std::vector<QSize> &pictures, QSize typed)
{
    QSize canvas = typed;
    // gsTyped or an empty list keeps the typed size. Otherwise the first picture's size grows or
    // shrinks per side to cover all pictures; for 640×480 and 800×400, gsLargest gives 800×480 and
    // gsSmallest gives 640×400. gsFirst leaves the first size unchanged.
    if (mode != gsTyped && !pictures.empty()) {
        canvas = pictures.front();
        for (const QSize &size : pictures) {
            if (mode == gsLargest)
                canvas = canvas.expandedTo(size);
            else if (mode == gsSmallest)
                canvas = canvas.boundedTo(size);
        }
    }
    return AtLeastOne(LimitGifSize(canvas));
}

int GifPicturesMeasured(TGifSizeMode mode, int count)
{
    switch (mode) {
    case gsFirst:
        // gsFirst loads one picture at most and gsTyped loads none, so MeasureGifPictures loads no
        // more files than GifCanvasSize uses.
        return std::min(count, 1);
    case gsLargest:
    case gsSmallest:
        return count;
    case gsTyped:
        break;
    }
    return 0;
}

QSize GifPercentCanvas(QSize canvas, int percent)
{
    return AtLeastOne(LimitGifSize({PercentOf(canvas.width(), percent), PercentOf(canvas.height(), percent)}));
}

QSize GifFittedSize(QSize canvas, QSize picture, bool stretch)
{
    // Without stretch, each side shrinks only when the picture is larger. On a 640×480 canvas,
    // 300×200 stays 300×200 and 800×200 becomes 640×200; the aspect ratio is not kept.
    return stretch ? canvas : canvas.boundedTo(picture);
}

void PrepareGifFrame(const TBitmap32 &picture, QSize canvas, bool stretch, TColor32 back, TBitmap32 &prepared)
{
    const QSize fitted = GifFittedSize(canvas, {picture.Width(), picture.Height()}, stretch);
    TBitmap32 scaled;
    ResizeBitmap(picture, scaled, fitted.width(), fitted.height(), rmPixels);
    prepared.SetSize(canvas.width(), canvas.height());
    // Setting the alpha bits makes the background opaque.
    prepared.Clear(back | 0xFF000000u);
    prepared.Draw(0, 0, scaled);
    // Whatever alpha the picture had, its drawn area is then made fully opaque.
    for (int y = 0; y < scaled.Height(); ++y) {
        TColor32 *row = prepared.ScanLine(y);
        for (int x = 0; x < scaled.Width(); ++x)
            row[x] |= 0xFF000000u;
    }
}

std::vector<QSize> MeasureGifPictures(const TGifList &list, TGifSizeMode mode, const TGifProgress &progress)
{
    std::vector<QSize> sizes;
    TBitmap32 picture;
    for (int i = 0, count = GifPicturesMeasured(mode, list.Count()); i < count; ++i) {
        LoadPhotoFile(list.GetItem(i).GIfFilePath, picture);
        sizes.emplace_back(picture.Width(), picture.Height());
        Notify(progress);
    }
    return sizes;
}

std::vector<TBitmap32> PrepareGifFrames(TGifList &list, QSize canvas, bool stretch, TColor32 back,
                                        const TGifProgress &progress)
{
    std::vector<TBitmap32> prepared;
    prepared.reserve(std::size_t(list.Count()));
    TBitmap32 picture;
    for (int i = 0; i < list.Count(); ++i) {
        TGifItem &item = list.GetItem(i);
        LoadPhotoFile(item.GIfFilePath, picture);
        prepared.emplace_back();
        PrepareGifFrame(picture, canvas, stretch, back, prepared.back());
        // Each item records the background it was prepared with; CreateGif copies it into Colors
        // for the background-colour fade.
        item.GifColor = back;
        Notify(progress);
    }
    return prepared;
}

void FadeBitmapToColor(const TBitmap32 &source, TBitmap32 &target, int amount, TColor32 color)
{
    // Amount 0 keeps the source and 255 gives the plain colour. For amount 100, weight is 155 and
    // each channel becomes (p × 155 + c × 100 + 127) / 255; the +127 rounds to the nearest value.
    const int weight = 255 - std::clamp(amount, 0, 255);
    const int cr = RedComponent(color) * (255 - weight) + 127;
    const int cg = GreenComponent(color) * (255 - weight) + 127;
    const int cb = BlueComponent(color) * (255 - weight) + 127;
    // source and target may be the same bitmap; it is then faded in place without a resize.
    if (&source != &target)
        target.SetSize(source.Width(), source.Height());
    const TColor32 *s = source.Bits();
    TColor32 *t = target.Bits();
    for (std::size_t i = 0, count = source.PixelCount(); i < count; ++i) {
        const TColor32 p = s[i];
        t[i] = Color32((RedComponent(p) * weight + cr) / 255, (GreenComponent(p) * weight + cg) / 255,
                       (BlueComponent(p) * weight + cb) / 255);
    }
}

namespace {

// Rows [from, from + count) of source onto rows starting at to of work.
void CopyRows(const TBitmap32 &source, int from, int count, TBitmap32 &work, int to)
{
    if (count > 0)
        std::memcpy(work.ScanLine(to), source.ScanLine(from), std::size_t(count) * std::size_t(source.Width()) * 4);
}

// Columns [from, from + count) of source onto columns starting at to of work.
void CopyColumns(const TBitmap32 &source, int from, int count, TBitmap32 &work, int to)
{
    if (count <= 0)
        return;
    for (int y = 0; y < source.Height(); ++y)
        std::memcpy(work.PixelPtr(to, y), source.PixelPtr(from, y), std::size_t(count) * 4);
}

} // namespace

void GifTransitionStep(TGifType kind, const TBitmap32 &current, const TBitmap32 &next, int step, TColor32 back,
                       TBitmap32 &work)
{
    // Both pictures must have the same size, because rows and columns are copied by position.
    if (next.Width() != current.Width() || next.Height() != current.Height())
        throw std::invalid_argument("The pictures of a transition differ in size");
    const int W = current.Width(), H = current.Height();
    // Each step moves by a whole tenth of a side. For H = 480, step 3 gives dy = 3 × 48 = 144;
    // sides under 10 pixels give 0 and do not move.
    const int dy = step * (H / 10), dx = step * (W / 10);
    work.SetSize(W, H);
    switch (kind) {
    case gtNone:
        work.Assign(current);
        break;
    case gtUp:
        // Slide up: the current picture's rows from dy on move to the top, and the next picture's
        // first dy rows fill the bottom.
        CopyRows(current, dy, H - dy, work, 0);
        CopyRows(next, 0, dy, work, H - dy);
        break;
    case gtDown:
        CopyRows(current, 0, H - dy, work, dy);
        CopyRows(next, H - dy, dy, work, 0);
        break;
    case gtLeft:
        CopyColumns(current, dx, W - dx, work, 0);
        CopyColumns(next, 0, dx, work, W - dx);
        break;
    case gtRight:
        CopyColumns(current, 0, W - dx, work, dx);
        CopyColumns(next, W - dx, dx, work, 0);
        break;
    case gtBackColor:
        // Fades by 25 per step, so step 4 reaches amount 100 of 255.
        FadeBitmapToColor(current, work, 25 * step, back);
        break;
    case gtBlack:
        FadeBitmapToColor(current, work, 25 * step, Color32(0, 0, 0));
        break;
    case gtWhite:
        FadeBitmapToColor(current, work, 25 * step, Color32(255, 255, 255));
        break;
    }
}

void TGifAnimation::Clear()
{
    Prepared.clear();
    Colors.clear();
    Frames.clear();
}

void TGifAnimation::RenderFrame(int index, TBitmap32 &target) const
{
    const TGifFrame &frame = Frames.at(std::size_t(index));
    const TBitmap32 &current = Prepared.at(std::size_t(frame.Picture));
    if (frame.Step == 0) {
        target.Assign(current);
        return;
    }
    // The last picture transitions into the first.
    const TBitmap32 &next = Prepared[std::size_t(frame.Picture + 1) % Prepared.size()];
    // The fade uses the background recorded for this picture.
    GifTransitionStep(frame.Kind, current, next, frame.Step, Colors[std::size_t(frame.Picture)], target);
}

void CreateGif(TGifList &list, std::vector<TBitmap32> prepared, TGifAnimation &target)
{
    if (prepared.empty() || list.Empty())
        return;
    // Exactly one prepared frame is needed per list item, and all of them must share one size.
    if (prepared.size() != std::size_t(list.Count()))
        throw std::invalid_argument("Every GIF picture needs its prepared frame");
    for (const TBitmap32 &frame : prepared)
        if (frame.Width() != prepared.front().Width() || frame.Height() != prepared.front().Height())
            throw std::invalid_argument("The prepared GIF frames differ in size");
    TGifAnimation animation;
    animation.Prepared = std::move(prepared);
    int n = 0;
    for (int p = 0; p < list.Count(); ++p) {
        TGifItem &item = list.GetItem(p);
        animation.Colors.push_back(item.GifColor);
        // A picture with an effect gets GifTransitionFrames frames. Step 0 shows it still, with
        // its own GifTime; the later steps use GifTransitionDelay.
        const int steps = item.GifViewEffter == gtNone ? 1 : GifTransitionFrames;
        for (int k = 0; k < steps; ++k) {
            animation.Frames.push_back({p, item.GifViewEffter, k, k == 0 ? item.GifTime : GifTransitionDelay});
            // After the loop, GifPageCount holds the index of the item's last frame.
            item.GifPageCount = n++;
        }
    }
    animation.Looping = true;
    animation.RepeatCount = 0;
    // target changes only after every check has passed; the early return leaves it untouched.
    target = std::move(animation);
}

// Delays in hundredths are clamped to the range 2 to GifLongestDelay; for example, 0 becomes 2.
int GifFileDelay(int hundredths) { return std::clamp(hundredths, 2, GifLongestDelay); }
