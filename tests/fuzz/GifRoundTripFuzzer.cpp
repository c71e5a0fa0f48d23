// libFuzzer target: the GIF writer, read back. The bytes make a few small
// frames (of a few colours or of any), their delays and the looping; the
// file written for them must decode with our reader at the canvas's size,
// read back with giflib frame by frame with the delays the file can hold,
// and give back exactly every frame the writer may keep exactly: the first
// of at most 256 colours, a later one whose changed pixels hold at most 256
// colours, or 255 beside unchanged ones in the area it covers.

#include "../gif/GifFileReader.h"
#include "documents/CodecSupport.h"
#include "gif/GifWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

constexpr int MaxSide = 40, MaxFrames = 4;

struct TBytes {
    const std::uint8_t *data;
    std::size_t size, at = 0;
    int Next() { return at < size ? data[at++] : 0; }
    TColor32 Color()
    {
        const int r = Next(), g = Next();
        return Color32(r, g, Next());
    }
};

// A frame of 1 to 256 colours, or of a colour for every pixel.
TBitmap32 Frame(TBytes &bytes, int width, int height)
{
    TBitmap32 frame(width, height);
    const int kind = bytes.Next();
    if (kind & 1) {
        for (std::size_t i = 0; i < frame.PixelCount(); ++i)
            frame.Bits()[i] = bytes.Color();
        return frame;
    }
    std::vector<TColor32> palette(std::size_t(1 + bytes.Next()));
    for (TColor32 &color : palette)
        color = bytes.Color();
    for (std::size_t i = 0; i < frame.PixelCount(); ++i)
        frame.Bits()[i] = palette[std::size_t(bytes.Next()) % palette.size()];
    return frame;
}

// Whether the writer's reduction must keep the frame's colours: the plain
// reading of the rule, over the rectangle of pixels that changed.
bool KeptExactly(const TBitmap32 &frame, const TBitmap32 *previous)
{
    int left = frame.Width(), top = frame.Height(), right = -1, bottom = -1;
    std::set<TColor32> colors;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            if (!previous || ((frame.Pixel(x, y) ^ previous->Pixel(x, y)) & 0xFFFFFFu)) {
                colors.insert(frame.Pixel(x, y) & 0xFFFFFFu);
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    long long changed = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            changed += !previous || ((frame.Pixel(x, y) ^ previous->Pixel(x, y)) & 0xFFFFFFu);
    const long long area = right < 0 ? 0 : (long long)(right - left + 1) * (bottom - top + 1);
    return colors.size() <= (changed < area ? 255u : 256u);
}

bool SameColors(const TBitmap32 &a, const TBitmap32 &b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (std::size_t i = 0; i < a.PixelCount(); ++i)
        if ((a.Bits()[i] ^ b.Bits()[i]) & 0xFFFFFFu)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder(QStringLiteral("/dev/shm/vellumi-fuzz-gif-XXXXXX"));
    static const QString path = (folder.isValid() ? folder.path() : QDir::tempPath()) + QStringLiteral("/out.gif");

    TBytes bytes{data, size};
    const int width = 1 + bytes.Next() % MaxSide, height = 1 + bytes.Next() % MaxSide;
    const int count = 1 + bytes.Next() % MaxFrames;
    TGifAnimation animation;
    animation.Looping = bytes.Next() & 1;
    animation.RepeatCount = bytes.Next() | (bytes.Next() << 8);
    for (int i = 0; i < count; ++i) {
        animation.Prepared.push_back(Frame(bytes, width, height));
        animation.Colors.push_back(Color32(0, 0, 0));
        animation.Frames.push_back({i, gtNone, 0, bytes.Next() | (bytes.Next() << 8)});
    }
    TGifWriteOptions options;
    options.Threads = 1;
    WriteGifFile(path, animation, options);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray written = file.readAll();
    TBitmap32 first;
    codecs::DecodeGif(codecs::TEncodedData{reinterpret_cast<const std::uint8_t *>(written.constData()),
                                           std::size_t(written.size())},
                      path, first);
    if (first.Width() != width || first.Height() != height)
        std::abort();
    if (KeptExactly(animation.Prepared[0], nullptr) && !SameColors(first, animation.Prepared[0]))
        std::abort();

    const TReadGif read = ReadGifFile(path);
    if (read.Width != width || read.Height != height || int(read.Frames.size()) != count)
        std::abort();
    if (read.LoopCount != (animation.Looping ? animation.RepeatCount : -1))
        std::abort();
    for (int i = 0; i < count; ++i) {
        const std::size_t at = std::size_t(i);
        if (read.Delays[at] != GifFileDelay(animation.Frames[at].Delay))
            std::abort();
        const TBitmap32 *previous = i > 0 ? &animation.Prepared[at - 1] : nullptr;
        // A frame kept inexactly leaves the next one to change against what
        // the file shows, not against the frame given: compare no further.
        if (!KeptExactly(animation.Prepared[at], previous))
            break;
        if (!SameColors(read.Frames[at], animation.Prepared[at]))
            std::abort();
    }
    return 0;
}
