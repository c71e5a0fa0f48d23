/*
 * Implements TBitmap32, a raster whose buffer comes from posix_memalign, is freed with free and
 * may hold more pixels than width x height. Every size change passes CheckRasterSize, which throws
 * ERasterTooLarge beyond the side, pixel or memory limits. SetSize and Crop get a new buffer
 * through AllocatePixels before releasing the old one. Rotations build the turned pixels in a
 * second raster and swap buffers, flips work in place, and QImage conversions copy row by row.
 */
#include "platform/Bitmap32.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Buffers of a few megabytes and more are 2 MiB aligned and asked for huge
// pages: a fresh 48 MB raster otherwise spends far longer in page faults
// than any single pass over it.
constexpr std::size_t HugePage = std::size_t(2) << 20;

// Returns nullptr on failure instead of throwing, so callers raise ERasterTooLarge themselves;
// small requests get 64-byte alignment and at least 64 bytes, so a zero count still yields a
// buffer that free accepts.
TColor32 *AllocatePixels(std::size_t count)
{
    const std::size_t bytes = count * sizeof(TColor32);
    void *memory = nullptr;
    if (bytes >= 2 * HugePage) {
        // Rounded up to whole huge pages: 4000 x 3000 pixels are 48,000,000 bytes, 22.9 pages of 2
        // MiB, so 23 pages or 48,234,496 bytes are reserved.
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        if (posix_memalign(&memory, HugePage, rounded) != 0)
            return nullptr;
#ifdef MADV_HUGEPAGE
        madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    } else if (posix_memalign(&memory, 64, std::max<std::size_t>(bytes, 64)) != 0) {
        return nullptr;
    }
    return static_cast<TColor32 *>(memory);
}

} // namespace

namespace {

bool BeyondSizeLimits(long long width, long long height)
{
    // Each side is checked first, so the product cannot overflow.
    return width > MaxRasterSide || height > MaxRasterSide || width * height > MaxRasterPixels;
}

std::string TooLargeText(long long width, long long height)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    // Sizes inside the limits are reported as a memory shortage, which covers both the MaxBytes
    // check and failed allocations.
    if (BeyondSizeLimits(width, height))
        return "A picture of " + size + " is beyond the limit of " + std::to_string(MaxRasterPixels) +
               " pixels and " + std::to_string(MaxRasterSide) + " pixels a side";
    return "Not enough memory for a picture of " + size;
}

} // namespace

ERasterTooLarge::ERasterTooLarge(long long width, long long height)
    : std::runtime_error(TooLargeText(width, height)), FWidth(width), FHeight(height)
{
}

void CheckRasterSize(long long width, long long height)
{
    width = std::max(width, 0LL);
    height = std::max(height, 0LL);
    // The product is formed only after BeyondSizeLimits has bounded each side, so it cannot
    // overflow size_t; e.g. 16384 x 16384 is 268,435,456 pixels or 1 GiB, which throws here on a
    // machine with less than 2 GiB of memory.
    if (BeyondSizeLimits(width, height) ||
        std::size_t(width) * std::size_t(height) > TBitmap32::MaxBytes() / sizeof(TColor32))
        throw ERasterTooLarge(width, height);
}

TBitmap32::TBitmap32(int width, int height) { SetSize(width, height); }

TBitmap32::~TBitmap32() { Release(); }

TBitmap32::TBitmap32(TBitmap32 &&other) noexcept { *this = std::move(other); }

TBitmap32 &TBitmap32::operator=(TBitmap32 &&other) noexcept
{
    if (this != &other) {
        Release();
        FBits = std::exchange(other.FBits, nullptr);
        FCapacity = std::exchange(other.FCapacity, 0);
        FWidth = std::exchange(other.FWidth, 0);
        FHeight = std::exchange(other.FHeight, 0);
        FMasterAlpha = other.FMasterAlpha;
        FDrawMode = other.FDrawMode;
        // Listeners watch an object, not its pixels: they stay where they are.
    }
    return *this;
}

void TBitmap32::Release()
{
    std::free(FBits);
    FBits = nullptr;
    FCapacity = 0;
}

std::size_t TBitmap32::MaxBytes()
{
    // Computed once and cached for the process; when sysconf cannot report the memory the limit
    // falls back to 2 GiB.
    static const std::size_t limit = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (pages <= 0 || pageSize <= 0)
            return std::size_t(1) << 31;
        // Half the machine's memory for one raster: the editor keeps a few
        // working copies of the photo besides the canvas.
        return std::size_t(pages) * std::size_t(pageSize) / 2;
    }();
    return limit;
}

void TBitmap32::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    CheckRasterSize(width, height);
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // The buffer is replaced when too small, or when it holds over 4 Mi pixels (16 MiB) and the
    // new size needs under a quarter of it: a 4000 x 3000 buffer set to 1000 x 1000 gets its own
    // buffer, one set to 2000 x 2000 keeps the old one.
    if (count > FCapacity || (FCapacity > (std::size_t(4) << 20) && count < FCapacity / 4)) {
        // The new buffer is had before the old one is freed, so a failed allocation throws with
        // the raster unchanged; a zero count leaves FBits null.
        TColor32 *bits = count ? AllocatePixels(count) : nullptr;
        if (count && !bits)
            throw ERasterTooLarge(width, height);
        Release();
        FBits = bits;
        FCapacity = count;
    }
    FWidth = width;
    FHeight = height;
}

void TBitmap32::Assign(const TBitmap32 &source)
{
    if (&source == this)
        return;
    SetSize(source.FWidth, source.FHeight);
    if (!Empty())
        std::memcpy(FBits, source.FBits, PixelCount() * sizeof(TColor32));
}

void TBitmap32::Assign(const QImage &source)
{
    if (source.isNull()) {
        SetSize(0, 0);
        return;
    }
    // ARGB32 holds exactly our bytes; every format without alpha converts
    // with alpha 255.
    const QImage image = source.format() == QImage::Format_ARGB32 ? source
                                                                  : source.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        throw ERasterTooLarge(source.width(), source.height());
    SetSize(image.width(), image.height());
    // Rows are copied one at a time because a QImage's line stride need not equal width x 4, while
    // this raster's is exactly that.
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(ScanLine(y), image.constScanLine(y), std::size_t(FWidth) * sizeof(TColor32));
}

QImage TBitmap32::ToImage() const
{
    if (Empty())
        return {};
    QImage image(FWidth, FHeight, QImage::Format_ARGB32);
    if (image.isNull())
        throw ERasterTooLarge(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(image.scanLine(y), ScanLine(y), std::size_t(FWidth) * sizeof(TColor32));
    return image;
}

QImage TBitmap32::ImageView()
{
    if (Empty())
        return {};
    // The QImage wraps FBits without copying or owning it, so painting through it writes straight
    // into this raster.
    return QImage(reinterpret_cast<uchar *>(FBits), FWidth, FHeight, qsizetype(FWidth) * 4,
                  QImage::Format_ARGB32);
}

QImage TBitmap32::OpaqueImageView()
{
    if (Empty())
        return {};
    return QImage(reinterpret_cast<uchar *>(FBits), FWidth, FHeight, qsizetype(FWidth) * 4, QImage::Format_RGB32);
}

QImage TBitmap32::ToOpaqueImage() const
{
    // Qt turns ARGB32 into RGB32 in place by setting alpha to 255; the
    // colours stay as they are.
    return ToImage().convertToFormat(QImage::Format_RGB32);
}

void TBitmap32::Clear(TColor32 color) { std::fill_n(FBits, PixelCount(), color); }

void TBitmap32::FillRect(int x1, int y1, int x2, int y2, TColor32 color)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    // Right and bottom are exclusive: (-5, 0, 10, 10) on an 8 x 8 raster clips to (0, 0, 8, 8) and
    // fills every pixel.
    x2 = std::min(x2, FWidth);
    y2 = std::min(y2, FHeight);
    if (x1 >= x2 || y1 >= y2)
        return;
    for (int y = y1; y < y2; ++y)
        std::fill(PixelPtr(x1, y), PixelPtr(x2, y), color);
}

void TBitmap32::Draw(int x, int y, const TBitmap32 &source)
{
    // Negative offsets skip source pixels: a 10-wide source drawn at x = -3 onto a 20-wide target
    // gives sx = 3, dx = 0 and w = min(7, 20) = 7, source columns 3 to 9 onto target columns 0 to
    // 6.
    const int sx = std::max(0, -x), sy = std::max(0, -y);
    const int dx = std::max(0, x), dy = std::max(0, y);
    const int w = std::min(source.FWidth - sx, FWidth - dx);
    const int h = std::min(source.FHeight - sy, FHeight - dy);
    if (w <= 0 || h <= 0)
        return;
    // Only the source's draw mode is read; every mode but dmBlend copies the rows, alpha included.
    if (source.FDrawMode != dmBlend) {
        for (int row = 0; row < h; ++row)
            std::memcpy(PixelPtr(dx, dy + row), source.PixelPtr(sx, sy + row), std::size_t(w) * 4);
        return;
    }
    const int master = source.FMasterAlpha;
    for (int row = 0; row < h; ++row) {
        const TColor32 *s = source.PixelPtr(sx, sy + row);
        TColor32 *t = PixelPtr(dx, dy + row);
        for (int i = 0; i < w; ++i) {
            // Pixel alpha and master alpha combine with rounding: alpha 200 with master 128 gives
            // (25600 + 127) / 255 = 100.
            const int weight = (AlphaComponent(s[i]) * master + 127) / 255;
            if (weight == 0)
                continue;
            if (weight == 255) {
                // Full weight replaces the pixel and makes it opaque without the blend arithmetic.
                t[i] = s[i] | 0xFF000000u;
                continue;
            }
            const int inv = 255 - weight;
            const TColor32 sp = s[i], tp = t[i];
            const int r = (RedComponent(sp) * weight + RedComponent(tp) * inv + 127) / 255;
            const int g = (GreenComponent(sp) * weight + GreenComponent(tp) * inv + 127) / 255;
            const int b = (BlueComponent(sp) * weight + BlueComponent(tp) * inv + 127) / 255;
            const int ta = AlphaComponent(tp);
            // The target's alpha rises by the weight's share of what it lacks: alpha 0 under
            // weight 100 becomes 100, alpha 255 stays 255.
            const int a = ta + (weight * (255 - ta) + 127) / 255;
            t[i] = Color32(r, g, b, a);
        }
    }
}

void TBitmap32::Crop(int left, int top, int right, int bottom)
{
    // Each far edge is clamped to at least its near edge, so reversed or outside bounds give an
    // empty raster, never a negative size.
    left = std::clamp(left, 0, FWidth);
    right = std::clamp(right, left, FWidth);
    top = std::clamp(top, 0, FHeight);
    bottom = std::clamp(bottom, top, FHeight);
    const int width = right - left, height = bottom - top;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // A small block of a large buffer goes to a buffer of its own, as SetSize
    // would give it; otherwise each row moves down the buffer it is in (a
    // row's new place never lies after its old one).
    TColor32 *target = FBits;
    const bool ownBuffer = count && FCapacity > (std::size_t(4) << 20) && count < FCapacity / 4;
    if (ownBuffer) {
        target = AllocatePixels(count);
        if (!target)
            throw ERasterTooLarge(width, height);
    }
    for (int y = 0; y < height && width > 0; ++y)
        std::memmove(target + std::size_t(y) * width, PixelPtr(left, top + y), std::size_t(width) * sizeof(TColor32));
    if (ownBuffer) {
        Release();
        FBits = target;
        FCapacity = count;
    }
    FWidth = width;
    FHeight = height;
}

void TBitmap32::FlipHorz()
{
    for (int y = 0; y < FHeight; ++y)
        std::reverse(ScanLine(y), ScanLine(y) + FWidth);
}

void TBitmap32::FlipVert()
{
    // Rows swap in pairs from both ends; the middle row of an odd height stays, and heights of 0
    // or 1 do nothing.
    for (int top = 0, bottom = FHeight - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(ScanLine(top), ScanLine(top) + FWidth, ScanLine(bottom));
}

void TBitmap32::Rotate180() { std::reverse(FBits, FBits + PixelCount()); }

// Writes the turned raster (height x width) into target, in tiles so that
// both the reads and the writes stay in cache.
void TBitmap32::TransposeInto(TColor32 *target, bool clockwise) const
{
    const int W = FWidth, H = FHeight;
    constexpr int Tile = 64;
    for (int y0 = 0; y0 < H; y0 += Tile) {
        const int y1 = std::min(y0 + Tile, H);
        for (int x0 = 0; x0 < W; x0 += Tile) {
            const int x1 = std::min(x0 + Tile, W);
            for (int y = y0; y < y1; ++y) {
                const TColor32 *row = ScanLine(y);
                for (int x = x0; x < x1; ++x) {
                    // Clockwise: (x, y) lands at (H-1-y, x); counter: (y, W-1-x).
                    const std::size_t at = clockwise ? std::size_t(x) * H + (H - 1 - y)
                                                     : std::size_t(W - 1 - x) * H + y;
                    // On a 3 x 2 raster turned clockwise, pixel (0, 0) goes to index 0 x 2 + 1 =
                    // 1, the top-right pixel of the 2 x 3 result.
                    target[at] = row[x];
                }
            }
        }
    }
}

void TBitmap32::Rotate90()
{
    if (Empty()) {
        std::swap(FWidth, FHeight);
        return;
    }
    // The turned pixels go into a second raster whose buffer is swapped in; the old buffer is
    // freed with turned, and if its allocation throws this raster is unchanged.
    TBitmap32 turned(FHeight, FWidth);
    TransposeInto(turned.FBits, true);
    std::swap(FBits, turned.FBits);
    std::swap(FCapacity, turned.FCapacity);
    std::swap(FWidth, FHeight);
}

void TBitmap32::Rotate270()
{
    if (Empty()) {
        std::swap(FWidth, FHeight);
        return;
    }
    TBitmap32 turned(FHeight, FWidth);
    TransposeInto(turned.FBits, false);
    std::swap(FBits, turned.FBits);
    std::swap(FCapacity, turned.FCapacity);
    std::swap(FWidth, FHeight);
}

QByteArray TBitmap32::SaveToStream() const
{
    constexpr int FileHeader = 14, InfoHeader = 40;
    const qint64 imageBytes = qint64(PixelCount()) * 4;
    // A 14-byte file header and a 40-byte BITMAPINFOHEADER precede four bytes per pixel; 32-bit
    // rows need no padding. Compression and the palette counts keep the zero of the initial fill.
    QByteArray bmp(FileHeader + InfoHeader + imageBytes, '\0');
    uchar *p = reinterpret_cast<uchar *>(bmp.data());
    p[0] = 'B';
    p[1] = 'M';
    qToLittleEndian<quint32>(quint32(bmp.size()), p + 2);
    qToLittleEndian<quint32>(FileHeader + InfoHeader, p + 10);
    qToLittleEndian<quint32>(InfoHeader, p + 14);
    qToLittleEndian<qint32>(FWidth, p + 18);
    qToLittleEndian<qint32>(FHeight, p + 22);
    qToLittleEndian<quint16>(1, p + 26);
    qToLittleEndian<quint16>(32, p + 28);
    qToLittleEndian<quint32>(quint32(imageBytes), p + 34);
    qToLittleEndian<qint32>(2835, p + 38); // 72 dpi
    qToLittleEndian<qint32>(2835, p + 42);
    uchar *pixels = p + FileHeader + InfoHeader;
    // The pixel words are already the BMP's blue, green, red, alpha bytes on
    // little-endian machines; rows go bottom-up.
    for (int y = 0; y < FHeight; ++y) {
        // File row y holds raster row FHeight-1-y: with 3 rows the file's first row is raster row
        // 2.
        const TColor32 *row = ScanLine(FHeight - 1 - y);
        uchar *out = pixels + qint64(y) * FWidth * 4;
        for (int x = 0; x < FWidth; ++x)
            qToLittleEndian<quint32>(row[x], out + x * 4);
    }
    return bmp;
}

int TBitmap32::AddChangeListener(ChangeListener listener)
{
    const int id = FNextListenerId++;
    FListeners.emplace_back(id, std::move(listener));
    return id;
}

void TBitmap32::RemoveChangeListener(int id)
{
    std::erase_if(FListeners, [id](const auto &entry) { return entry.first == id; });
}

void TBitmap32::Changed()
{
    // A listener may remove itself; walk a copy.
    const auto listeners = FListeners;
    for (const auto &entry : listeners)
        entry.second();
}
