/*
 * Encodes an animation as a GIF stream through giflib into a TSafeFile. Encode writes the screen
 * descriptor and the optional looping block, then takes the reduced frames from TFramePipeline
 * strictly in index order and writes each one with a local palette through PutFrame.
 * TFramePipeline reduces frames either inline on the calling thread or on worker threads that stay
 * a bounded number of frames ahead of the writer. giflib and file failures become write errors
 * naming the path, and the file replaces its target only after giflib has closed the stream.
 */
#include "gif/GifWriter.h"

#include "documents/CodecSupport.h"
#include "gif/GifQuantizer.h"

#include <QFileInfo>

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include <gif_lib.h>

namespace {

// Reduces the frames ahead of the writer on worker threads, at most a few
// frames ahead so that memory stays bounded; the writer takes them in order.
class TFramePipeline {
public:
    // FAhead is twice the thread count. With 4 threads, workers may start frames 0 to 7 before any
    // frame is taken, and up to index 8 once frame 0 is taken. With fewer than two threads no
    // worker starts and Take reduces inline.
    TFramePipeline(const TGifAnimation &animation, int threads)
        : FAnimation(animation), FReady(std::size_t(animation.FrameCount())),
          FFrames(FReady.size()), FFailures(FReady.size()), FAhead(2 * threads)
    {
        if (threads < 2)
            return;
        for (int t = 0; t < threads; ++t) {
            // If a thread cannot be created, the workers already started carry on alone. If none
            // started, FWorkers stays empty and Take works inline.
            try {
                FWorkers.emplace_back([this] { Work(); });
            } catch (const std::system_error &) { // no further thread to be had
                break;
            }
        }
    }

    // Setting FStop wakes every worker waiting for room. A worker in the middle of a frame
    // finishes it, then sees FStop and returns, so each join ends. This also runs when writing
    // fails part way, and frames not yet taken are discarded.
    ~TFramePipeline()
    {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FStop = true;
        }
        FRoom.notify_all();
        for (std::thread &worker : FWorkers)
            worker.join();
    }

    TFramePipeline(const TFramePipeline &) = delete;
    TFramePipeline &operator=(const TFramePipeline &) = delete;

    // Frame index, reduced; throws what reducing it threw.
    std::unique_ptr<TIndexedFrame> Take(int index)
    {
        // Without workers, each call renders and reduces the frame right here, reusing the
        // writer's own two bitmaps.
        if (FWorkers.empty()) {
            auto frame = std::make_unique<TIndexedFrame>();
            Reduce(index, FCurrent, FPrevious, *frame);
            return frame;
        }
        std::unique_lock<std::mutex> lock(FMutex);
        // Waits until a worker has marked this frame ready. A failure is stored beside the frame
        // and rethrown here, on the writer's thread.
        FDone.wait(lock, [&] { return FReady[std::size_t(index)] != 0; });
        if (FFailures[std::size_t(index)])
            std::rethrow_exception(FFailures[std::size_t(index)]);
        // Raising FTaken lets the workers start frames further on. Notifying after unlocking means
        // the woken workers do not at once block on the mutex.
        FTaken = index + 1;
        lock.unlock();
        FRoom.notify_all();
        // Ownership of the frame passes to the caller, and its slot is left empty.
        return std::move(FFrames[std::size_t(index)]);
    }

private:
    // Each frame renders its predecessor itself rather than sharing one. Any thread can therefore
    // reduce any frame, and the result does not depend on which thread did it or in what order.
    // Frame 0 is reduced whole, with no previous frame.
    void Reduce(int index, TBitmap32 &current, TBitmap32 &previous, TIndexedFrame &out) const
    {
        FAnimation.RenderFrame(index, current);
        if (index == 0) {
            ReduceGifFrame(current, nullptr, out);
            return;
        }
        FAnimation.RenderFrame(index - 1, previous);
        ReduceGifFrame(current, &previous, out);
    }

    void Work()
    {
        TBitmap32 current, previous;
        for (;;) {
            int index;
            {
                std::unique_lock<std::mutex> lock(FMutex);
                // A worker waits while it is a full FAhead frames ahead of the writer, unless it
                // is stopping or no frames are left.
                FRoom.wait(lock, [&] {
                    return FStop || FNext >= int(FReady.size()) || FNext < FTaken + FAhead;
                });
                if (FStop || FNext >= int(FReady.size()))
                    return;
                // Indices are handed out under the mutex, so each frame is reduced exactly once.
                index = FNext++;
            }
            auto frame = std::make_unique<TIndexedFrame>();
            std::exception_ptr failure;
            // The reduction runs outside the lock, so the workers render and reduce in parallel.
            try {
                Reduce(index, current, previous, *frame);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                const std::lock_guard<std::mutex> lock(FMutex);
                FFrames[std::size_t(index)] = std::move(frame);
                FFailures[std::size_t(index)] = failure;
                // FReady is set last, under the same lock that Take reads it with, so the frame
                // and its failure are in place when Take sees the flag.
                FReady[std::size_t(index)] = 1;
            }
            FDone.notify_all();
        }
    }

    const TGifAnimation &FAnimation;
    std::mutex FMutex;
    std::condition_variable FDone, FRoom;
    std::vector<char> FReady;
    std::vector<std::unique_ptr<TIndexedFrame>> FFrames;
    std::vector<std::exception_ptr> FFailures;
    int FAhead;
    int FNext = 0;
    int FTaken = 0;
    bool FStop = false;
    std::vector<std::thread> FWorkers;
    TBitmap32 FCurrent, FPrevious; // the writer's own, without workers
};

// Returns the full length on success and 0 otherwise; giflib treats a short count as a failed
// write.
int WriteBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    auto *device = static_cast<QIODevice *>(gif->UserData);
    return device->write(reinterpret_cast<const char *>(bytes), length) == length ? length : 0;
}

// Closes the stream if Encode leaves early through an exception. Encode clears gif before its own
// close, so the stream is closed only once and that close's error can be reported.
struct TGifCloser {
    GifFileType *gif;
    ~TGifCloser()
    {
        int error = 0;
        if (gif)
            EGifCloseFile(gif, &error);
    }
};

struct TMapFree {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

[[noreturn]] void Fail(const QString &path, int code)
{
    // GifErrorString may give null for a code it does not know, hence the fallback text.
    const char *text = GifErrorString(code);
    codecs::ThrowWrite(path, QString::fromLatin1(text ? text : "unknown GIF error"));
}

void Check(int result, GifFileType *gif, const QString &path)
{
    if (result == GIF_ERROR)
        Fail(path, gif->Error);
}

// GIF palettes hold a power of two colours, at least two.
int PaletteSize(int colors)
{
    // Worked: 3 colours give 4, 1 gives 2, and 256 gives 256. A frame of 255 colours plus its
    // transparent entry also needs 256.
    int size = 2;
    while (size < colors)
        size *= 2;
    return size;
}

void PutLooping(GifFileType *gif, int repeatCount, const QString &path)
{
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The repeat count is written low byte first, so 300 becomes 0x2C, 0x01. The leading 1 is the
    // sub-block identifier of the looping extension.
    const GifByteType loop[] = {1, GifByteType(repeatCount & 0xFF), GifByteType((repeatCount >> 8) & 0xFF)};
    Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, path);
    Check(EGifPutExtensionBlock(gif, sizeof application, application), gif, path);
    Check(EGifPutExtensionBlock(gif, sizeof loop, loop), gif, path);
    Check(EGifPutExtensionTrailer(gif), gif, path);
}

void PutFrame(GifFileType *gif, TIndexedFrame &frame, int delay, const QString &path)
{
    // The control extension must come before the image descriptor it applies to.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = GifFileDelay(delay);
    // A value of -1 means the frame has no transparent entry, and the control block takes it as
    // none.
    control.TransparentColor = frame.Transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), gif, path);

    // The count includes the transparent entry, so PaletteSize leaves room for it.
    const int colors = int(frame.Palette.size()) + (frame.Transparent >= 0 ? 1 : 0);
    const std::unique_ptr<ColorMapObject, TMapFree> map(GifMakeMapObject(PaletteSize(colors), nullptr));
    if (!map)
        throw std::bad_alloc();
    for (int i = 0; i < map->ColorCount; ++i) {
        // Entries from Palette.size() onward, up to the power-of-two size, are filled with colour
        // 0.
        const TColor32 color = i < int(frame.Palette.size()) ? frame.Palette[std::size_t(i)] : 0;
        map->Colors[i] = {GifByteType(RedComponent(color)), GifByteType(GreenComponent(color)),
                          GifByteType(BlueComponent(color))};
    }
    const QRect &area = frame.Area;
    // The image is not interlaced. The local map belongs to this image only, since the screen
    // descriptor carries no global map.
    Check(EGifPutImageDesc(gif, area.left(), area.top(), area.width(), area.height(), false, map.get()), gif, path);
    // Indices holds width times height bytes row by row, so row y starts at y times width.
    for (int y = 0; y < area.height(); ++y)
        Check(EGifPutLine(gif, frame.Indices.data() + std::size_t(y) * std::size_t(area.width()), area.width()),
              gif, path);
}

void Encode(const TGifAnimation &animation, const TGifWriteOptions &options, QIODevice &device, const QString &path)
{
    // EGifOpen hands the device to WriteBytes as UserData. On failure it reports through error and
    // returns no handle.
    int error = 0;
    TGifCloser closer{EGifOpen(&device, WriteBytes, &error)};
    GifFileType *gif = closer.gif;
    if (!gif)
        Fail(path, error);
    // Marks the stream as GIF89, which the graphic control and application extensions need.
    EGifSetGifVersion(gif, true);
    // Sets a colour resolution of 8 bits, background index 0 and no global colour map.
    Check(EGifPutScreenDesc(gif, animation.Width(), animation.Height(), 8, 0, nullptr), gif, path);
    if (animation.Looping)
        PutLooping(gif, animation.RepeatCount, path);
    // hardware_concurrency may report 0, which the clamp lifts to 1. The clamp also caps the
    // automatic count at 8.
    const int threads = options.Threads > 0 ? options.Threads
                                            : int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // Declared after the closer, so if a later step throws, its destructor stops and joins the
    // workers before TGifCloser closes the stream.
    TFramePipeline pipeline(animation, threads);
    for (int i = 0; i < animation.FrameCount(); ++i) {
        const std::unique_ptr<TIndexedFrame> frame = pipeline.Take(i);
        PutFrame(gif, *frame, animation.Frames[std::size_t(i)].Delay, path);
        if (options.Progress)
            options.Progress(i);
    }
    closer.gif = nullptr;
    // The close writes the trailer. Its failure throws here, so WriteGifFile never reaches Commit
    // with an incomplete stream.
    if (EGifCloseFile(gif, &error) == GIF_ERROR)
        Fail(path, error);
}

} // namespace

void WriteGifFile(const QString &path, const TGifAnimation &animation, const TGifWriteOptions &options)
{
    // This check runs before any file is touched.
    if (animation.Empty())
        throw std::invalid_argument("An empty animation has no GIF file");
    RemoveStaleSaveFiles(QFileInfo(path).absolutePath());
    TSafeFile file(path, options.Fault);
    if (!file.Open())
        codecs::ThrowWrite(path, file.Failure());
    try {
        // The safe file is the QIODevice that giflib writes to.
        Encode(animation, options, file, path);
    } catch (const EImageWrite &) {
        // giflib only sees that a write failed; the file knows why.
        if (!file.Failure().isEmpty())
            codecs::ThrowWrite(path, file.Failure());
        throw;
    } catch (const std::bad_alloc &) {
        // An allocation failure anywhere in encoding becomes a write error. This includes one
        // raised in a worker thread, because Take rethrows it here.
        codecs::ThrowWrite(path, QStringLiteral("not enough memory"));
    }
    // Commit can still fail, and it reports the file's own reason.
    if (!file.Commit())
        codecs::ThrowWrite(path, file.Failure());
}
