#pragma once
// Turning the GIF pictures into an animation: the canvas size, the prepared
// frames (each picture fitted onto a canvas of the background colour), the
// transitions between them and the frame delays. The window and vellumi-cli
// assemble through these same functions.

#include "gif/GifList.h"
#include "platform/Bitmap32.h"

#include <QSize>

#include <functional>
#include <vector>

// A prepared frame and the canvas are at most this large (a side of the
// limit or more becomes the limit); a canvas typed in the canvas dialog at
// most 2000 x 1500.
constexpr int GifMaxWidth = 2400, GifMaxHeight = 1600;
constexpr int GifTypedMaxWidth = 2000, GifTypedMaxHeight = 1500;
// A transition is ten frames: the picture for its own time, then nine steps
// of 10 hundredths each.
constexpr int GifTransitionFrames = 10;
constexpr int GifTransitionDelay = 10;

enum TGifSizeMode { gsFirst, gsLargest, gsSmallest, gsTyped };

QSize LimitGifSize(QSize size);
// The canvas by the size mode: the first picture's size, the largest or the
// smallest width and height (each taken separately), or the typed size.
// Limited; never smaller than 1 x 1.
QSize GifCanvasSize(TGifSizeMode mode, const std::vector<QSize> &pictures, QSize typed);
// How many pictures the canvas of a mode depends on, from the first.
int GifPicturesMeasured(TGifSizeMode mode, int count);
// The size slider's percentage on a canvas: round(width / 100 x p) and
// round(p x (height / 100)), halves to even, limited, at least 1.
QSize GifPercentCanvas(QSize canvas, int percent);
// The size a picture is scaled to: shrunk to fit, each side on its own and
// never enlarged, or stretched to the canvas.
QSize GifFittedSize(QSize canvas, QSize picture, bool stretch);

// A canvas-sized raster of the background colour with the picture scaled
// to its fitted size (bilinear) at the top-left corner, opaque.
void PrepareGifFrame(const TBitmap32 &picture, QSize canvas, bool stretch, TColor32 back, TBitmap32 &prepared);

// Called after each picture is done, so that a window can keep painting.
using TGifProgress = std::function<void()>;

// Decodes the pictures the mode measures and returns their sizes, in list
// order. Throws EImageDecode naming a file that does not decode.
std::vector<QSize> MeasureGifPictures(const TGifList &list, TGifSizeMode mode, const TGifProgress &progress = {});
// Decodes every picture and prepares its frame; each item's GifColor
// becomes back.
std::vector<TBitmap32> PrepareGifFrames(TGifList &list, QSize canvas, bool stretch, TColor32 back,
                                        const TGifProgress &progress = {});

// The target becomes the colour with the source drawn over it at opacity
// (255 - amount) / 255: (s x (255 - amount) + c x amount) / 255 per channel,
// rounded, alpha 255.
void FadeBitmapToColor(const TBitmap32 &source, TBitmap32 &target, int amount, TColor32 color);
// Step 1..9 of a transition from current to next (same sizes) into work;
// back is the colour gtBackColor fades to.
void GifTransitionStep(TGifType kind, const TBitmap32 &current, const TBitmap32 &next, int step, TColor32 back,
                       TBitmap32 &work);

// One frame of the animation: a prepared picture, or step Step of the
// transition after it, shown for Delay hundredths.
struct TGifFrame {
    int Picture = 0;
    TGifType Kind = gtNone;
    int Step = 0;
    int Delay = 0;
};

// The assembled animation. Frames are drawn from the prepared pictures when
// asked for, so a long list of large transitions costs no more memory than
// its pictures.
class TGifAnimation {
public:
    std::vector<TBitmap32> Prepared; // canvas-sized, one per picture
    std::vector<TColor32> Colors;    // each picture's background colour
    std::vector<TGifFrame> Frames;
    bool Looping = true;
    int RepeatCount = 0; // 0: endless

    bool Empty() const { return Frames.empty(); }
    int FrameCount() const { return int(Frames.size()); }
    int Width() const { return Prepared.empty() ? 0 : Prepared.front().Width(); }
    int Height() const { return Prepared.empty() ? 0 : Prepared.front().Height(); }
    void Clear();
    // Frame index drawn into target (opaque, canvas-sized).
    void RenderFrame(int index, TBitmap32 &target) const;
};

// The frames of the list over its prepared pictures, in list order: a
// picture without a transition is one frame of its own time; one with a
// transition shows for its time, then moves in nine steps to the next
// picture (the last one to the first). Every item's GifPageCount becomes
// the index of its last frame. Nothing changes when either list is empty.
void CreateGif(TGifList &list, std::vector<TBitmap32> prepared, TGifAnimation &target);

// The delay a GIF file stores for a display time: 2 to 65535 hundredths
// (players show 0 and 1 as a tenth of a second).
int GifFileDelay(int hundredths);
constexpr int GifLongestDelay = 65535;
