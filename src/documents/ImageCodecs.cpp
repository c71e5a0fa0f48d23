/*
 * Reads a picture file whole with a byte cap and an early signature check, picks the decoder from
 * the first bytes, turns a JPEG upright by its Exif orientation, and moves the result into the
 * target only after all of that succeeded. Writing takes the format from the extension or from the
 * caller and streams the encoder into a TSafeFile through WriteSafely, which commits only after
 * encoding finished. A thread-local flag, set by TCodecsOnOneThread and read through
 * CodecsMaySplit, tells the codecs whether they may split their work across two threads.
 */
#include "documents/ImageCodecs.h"

#include "documents/CodecSupport.h"
#include "documents/ExifOrientation.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>
#include <new>

namespace codecs {

void ThrowDecode(const QString &path, const QString &reason)
{
    throw EImageDecode(QStringLiteral("Cannot read the picture \"%1\": %2").arg(path, reason).toStdString());
}

void ThrowWrite(const QString &path, const QString &reason)
{
    throw EImageWrite(QStringLiteral("Cannot write the picture \"%1\": %2").arg(path, reason).toStdString());
}

void CheckDeclaredSize(const QString &path, long long width, long long height)
{
    // Zero or negative sides are refused before the limits, so the product below is never taken of
    // a negative side.
    if (width <= 0 || height <= 0)
        ThrowDecode(path, QStringLiteral("it declares an empty size of %1 x %2 pixels").arg(width).arg(height));
    // Both sides are below 2^32 in every format we read, so the product
    // cannot overflow 64 bits.
    if (width > MaxRasterSide || height > MaxRasterSide || width * height > MaxRasterPixels)
        ThrowDecode(path, QStringLiteral("its declared size of %1 x %2 pixels is beyond the limit of %3 pixels "
                                         "and %4 pixels a side")
                              .arg(width)
                              .arg(height)
                              .arg(MaxRasterPixels)
                              .arg(MaxRasterSide));
    // After the format limits comes the memory limit, which throws ERasterTooLarge rather than
    // EImageDecode.
    CheckRasterSize(width, height);
}

void WriteSafely(const QString &path, const TWriteFault &fault, const std::function<void(TSafeFile &)> &encode)
{
    // The sweep runs before this save's TSafeFile is constructed.
    RemoveStaleSaveFiles(QFileInfo(path).absolutePath());
    TSafeFile file(path, fault);
    if (!file.Open())
        ThrowWrite(path, file.Failure());
    try {
        encode(file);
    } catch (const EImageWrite &) {
        // The encoders only see that a write failed; the file knows why.
        if (!file.Failure().isEmpty())
            ThrowWrite(path, file.Failure());
        // When the file recorded no cause, the encoder's own message is rethrown unchanged.
        throw;
    } catch (const std::bad_alloc &) {
        // Running out of memory while encoding still surfaces as EImageWrite, the one exception
        // type the save functions throw.
        ThrowWrite(path, QStringLiteral("not enough memory"));
    }
    // Until Commit succeeds the target path is untouched; a failed commit throws with the file's
    // own reason.
    if (!file.Commit())
        ThrowWrite(path, file.Failure());
}

namespace {

// Per thread, so a guard on one thread does not stop the codecs of other threads from splitting.
thread_local bool OneThread = false;

} // namespace

bool CodecsMaySplit() { return !OneThread; }

bool IsJpeg(const TEncodedData &data)
{
    return data.size >= 3 && data.bytes[0] == 0xFF && data.bytes[1] == 0xD8 && data.bytes[2] == 0xFF;
}

} // namespace codecs

namespace {

using codecs::TEncodedData;

bool StartsWith(const TEncodedData &data, const char *magic)
{
    const std::size_t length = std::strlen(magic);
    return data.size >= length && std::memcmp(data.bytes, magic, length) == 0;
}

bool IsPng(const TEncodedData &data) { return StartsWith(data, "\x89PNG\r\n\x1A\n"); }
bool IsBmp(const TEncodedData &data) { return StartsWith(data, "BM"); }
bool IsGif(const TEncodedData &data) { return StartsWith(data, "GIF87a") || StartsWith(data, "GIF89a"); }

TEncodedData View(const QByteArray &bytes)
{
    // Only a view: the QByteArray must outlive the returned data.
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())};
}

[[noreturn]] void ThrowNotAPicture(const QString &path)
{
    codecs::ThrowDecode(path, QStringLiteral("it is not a JPEG, PNG, BMP or GIF picture"));
}

// Reads at most MaxPictureFileBytes, a block at a time, so that a device
// without end (/dev/zero, a pipe) is refused rather than read for ever;
// what starts like no picture is refused after its first block.
QByteArray ReadWholeFile(const QString &path)
{
    QFile file(path);
    // Tested before opening, so a folder gets its own message rather than an open error.
    if (QFileInfo(path).isDir())
        codecs::ThrowDecode(path, QStringLiteral("it is a folder"));
    if (!file.open(QIODevice::ReadOnly))
        codecs::ThrowDecode(path, file.errorString());
    const auto tooLarge = [&] {
        codecs::ThrowDecode(path, QStringLiteral("the file is larger than %1 bytes").arg(MaxPictureFileBytes));
    };
    // A regular file over the limit is refused from its size before anything is read; a sequential
    // device has no size and is checked block by block below.
    if (!file.isSequential() && file.size() > MaxPictureFileBytes)
        tooLarge();
    constexpr qint64 Block = qint64(1) << 20;
    constexpr qsizetype SignatureBytes = 8;
    QByteArray bytes;
    try {
        // One block more than the file's size leaves room for the final resize whose read returns
        // 0, so the buffer is not reallocated then.
        if (!file.isSequential())
            bytes.reserve(file.size() + Block);
        for (bool checked = false;;) {
            const qsizetype used = bytes.size();
            // Grows by a block, reads into the new tail, then shrinks to what was read, so bytes
            // holds only read data after each pass.
            bytes.resize(used + Block);
            const qint64 got = file.read(bytes.data() + used, Block);
            if (got < 0)
                codecs::ThrowDecode(path, file.errorString());
            bytes.resize(used + got);
            if (got == 0)
                break;
            // Checked once, as soon as 8 bytes are in; a text file is refused after its first
            // block. A file shorter than 8 bytes passes here and is refused by DecodeByContent.
            if (!checked && bytes.size() >= SignatureBytes) {
                checked = true;
                const TEncodedData start = View(bytes);
                if (!codecs::IsJpeg(start) && !IsPng(start) && !IsBmp(start) && !IsGif(start))
                    ThrowNotAPicture(path);
            }
            // Checked after each block, so at most one block past the limit is ever held.
            if (bytes.size() > MaxPictureFileBytes)
                tooLarge();
        }
    } catch (const std::bad_alloc &) {
        codecs::ThrowDecode(path, QStringLiteral("not enough memory to read the file"));
    }
    // An empty file leaves the loop on its first read and never reaches the signature check.
    if (bytes.isEmpty())
        codecs::ThrowDecode(path, QStringLiteral("the file is empty"));
    return bytes;
}

void DecodeByContent(const TEncodedData &data, const QString &path, TBitmap32 &scratch, TDecodeWarnings &warnings)
{
    if (codecs::IsJpeg(data))
        codecs::DecodeJpeg(data, path, scratch, warnings);
    else if (IsPng(data))
        codecs::DecodePng(data, path, scratch);
    else if (IsBmp(data))
        codecs::DecodeBmp(data, path, scratch);
    else if (IsGif(data))
        codecs::DecodeGif(data, path, scratch);
    else
        ThrowNotAPicture(path);
}

// The decoded pixels replace the target's only when decoding succeeded; the
// target keeps how it is drawn.
void TakePixels(TBitmap32 &target, TBitmap32 &&scratch)
{
    // Copied onto scratch first, so that the move assignment leaves target drawing as before.
    scratch.SetDrawMode(target.DrawMode());
    scratch.SetMasterAlpha(target.MasterAlpha());
    target = std::move(scratch);
    target.Changed();
}

QString UpperExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension keeps its dot: "photo.Jpeg" gives ".JPEG" and "README" gives an empty string.
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

std::optional<TPhotoFormat> FormatForExtension(const QString &upperExtension)
{
    if (upperExtension == QLatin1String(".BMP"))
        return TPhotoFormat::Bmp;
    if (upperExtension == QLatin1String(".JPG") || upperExtension == QLatin1String(".JPEG") ||
        upperExtension == QLatin1String(".JPE"))
        return TPhotoFormat::Jpeg;
    if (upperExtension == QLatin1String(".PNG"))
        return TPhotoFormat::Png;
    // Every other extension, GIF among them, has no writer.
    return std::nullopt;
}

// Every path that reads a photo file; the name promised JPEG or not, the
// content decides.
TDecodeWarnings LoadFile(const QString &path, TBitmap32 &target)
{
    const QByteArray bytes = ReadWholeFile(path);
    TBitmap32 scratch;
    TDecodeWarnings warnings;
    DecodeByContent(View(bytes), path, scratch, warnings);
    // Orientation is read only for JPEG content, whatever the name says, and applied to scratch,
    // so the target only ever receives upright pixels.
    if (codecs::IsJpeg(View(bytes)))
        OrientUpright(scratch, JpegExifOrientation(View(bytes).bytes, View(bytes).size));
    TakePixels(target, std::move(scratch));
    return warnings;
}

void Encode(TSafeFile &file, TPhotoFormat format, int jpegQuality, const TBitmap32 &source, const QString &path)
{
    switch (format) {
    case TPhotoFormat::Bmp: {
        // The file's size field has 32 bits.
        if (qint64(source.PixelCount()) * 4 + 54 > qint64(0xFFFFFFFF))
            codecs::ThrowWrite(path, QStringLiteral("the picture is too large for a bitmap file"));
        const QByteArray bmp = source.SaveToStream();
        // A short write throws with the file's reason; WriteSafely then leaves the old file as it
        // was.
        if (file.write(bmp) != bmp.size())
            codecs::ThrowWrite(path, file.Failure());
        break;
    }
    case TPhotoFormat::Jpeg:
        codecs::WriteJpeg(file, source, path, jpegQuality);
        break;
    case TPhotoFormat::Png:
        codecs::WritePng(file, source, path);
        break;
    }
}

} // namespace

// Keeps the previous flag so that nested guards restore it in reverse order.
TCodecsOnOneThread::TCodecsOnOneThread() : FOld(codecs::OneThread) { codecs::OneThread = true; }

TCodecsOnOneThread::~TCodecsOnOneThread() { codecs::OneThread = FOld; }

// Every public loader goes through LoadFile, where content alone picks the decoder.
void JpegDecBmp(TBitmap32 &ABmp, const QString &APath) { LoadFile(APath, ABmp); }

void LoadPictureFile(TBitmap32 &target, const QString &path) { LoadFile(path, target); }

void LoadPhotoFile(const QString &path, TBitmap32 &target) { LoadFile(path, target); }

TDecodeWarnings LoadPhotoFileWithWarnings(const QString &path, TBitmap32 &target) { return LoadFile(path, target); }

QString PhotoWritePath(const QString &requested)
{
    const QString extension = UpperExtension(requested);
    if (FormatForExtension(extension))
        return requested;
    // "scan.gif" becomes "scan.png"; "scan" has an empty extension, so nothing is cut and ".png"
    // is appended.
    return requested.left(requested.size() - extension.size()) + QStringLiteral(".png");
}

void SavePhotoFile(const QString &path, const TBitmap32 &source) { SavePhotoFile(path, source, {}); }

void SavePhotoFile(const QString &path, const TBitmap32 &source, const TWriteFault &fault)
{
    const QString extension = UpperExtension(path);
    const std::optional<TPhotoFormat> format = FormatForExtension(extension);
    if (!format)
        codecs::ThrowWrite(path, extension.isEmpty()
                                     ? QStringLiteral("the name has no picture extension")
                                     : QStringLiteral("\"%1\" is not a picture type that can be written").arg(extension));
    // Refused before WriteSafely, so no folder sweep or temporary file happens for an empty
    // picture.
    if (source.Empty())
        codecs::ThrowWrite(path, QStringLiteral("the picture is empty"));

    codecs::WriteSafely(path, fault, [&](TSafeFile &file) { Encode(file, *format, 100, source, path); });
}

void SavePhotoFileAs(const QString &path, const TBitmap32 &source, TPhotoFormat format, int jpegQuality)
{
    if (source.Empty())
        codecs::ThrowWrite(path, QStringLiteral("the picture is empty"));
    // Quality is clamped, so 0 becomes 1 and 150 becomes 100.
    codecs::WriteSafely(path, {}, [&](TSafeFile &file) { Encode(file, format, std::clamp(jpegQuality, 1, 100), source, path); });
}
