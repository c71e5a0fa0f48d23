#pragma once
// Reading and writing photo files.

#include "documents/SafeFile.h"
#include "platform/Bitmap32.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

// A file that cannot be read as a picture (missing, truncated, unknown
// content, a declared size beyond reason). The message names the file.
class EImageDecode : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A picture that could not be written; any earlier file at the target is
// left untouched.
class EImageWrite : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Damage a decoder read past in a file it could still decode: a scan cut
// short, corrupt entropy-coded data. Oddities common in camera files that
// leave the pixels whole (stray bytes before a marker, unknown metadata
// revisions) are not listed.
struct TDecodeWarnings {
    QStringList Damage; // one line for each kind of damage, in the decoder's words
    bool Damaged() const { return !Damage.isEmpty(); }
};

// Decodes the file into target by the program's rule: a name ending in
// ".JPG" goes through JpegDecBmp, every other file through the raster's own
// loader, which recognises JPEG, PNG, BMP and GIF (first frame) by content.
// Throws EImageDecode or ERasterTooLarge; target is unchanged then.
void LoadPhotoFile(const QString &path, TBitmap32 &target);
// The same, telling the damage it read past: the editor says once per
// photo, when it is added, that the photo's data is damaged; the CLI warns.
TDecodeWarnings LoadPhotoFileWithWarnings(const QString &path, TBitmap32 &target);

// Writes source by the upper-cased extension of path: ".BMP" as a 32-bit
// bitmap (alpha kept), ".JPG" as a 24-bit JPEG at quality 100 without
// chroma subsampling, ".PNG" as PNG. The data goes to a temporary file in
// the target folder (TSafeFile), which replaces path only when complete.
// Throws EImageWrite naming the file and the cause ("disk full",
// "read-only file system", ...); the old file is then untouched.
void SavePhotoFile(const QString &path, const TBitmap32 &source);
// The same with a fault put into the file's writes (tests).
void SavePhotoFile(const QString &path, const TBitmap32 &source, const TWriteFault &fault);

// The formats a photo is written in.
enum class TPhotoFormat { Bmp, Jpeg, Png };
// Writes source in format whatever the name says, JPEG at quality 1 to 100
// (SavePhotoFile's JPEG is quality 100); the same safety as SavePhotoFile.
void SavePhotoFileAs(const QString &path, const TBitmap32 &source, TPhotoFormat format, int jpegQuality = 100);

// While one lives, the codecs keep their work on the thread that made it
// (a large JPEG is otherwise decoded and encoded in two parts at once):
// for callers that already keep every core busy, such as a batch running
// several photos at once, where the second decoder would only add work.
// Pixels and files are the same either way.
class TCodecsOnOneThread {
public:
    TCodecsOnOneThread();
    ~TCodecsOnOneThread();
    TCodecsOnOneThread(const TCodecsOnOneThread &) = delete;
    TCodecsOnOneThread &operator=(const TCodecsOnOneThread &) = delete;

private:
    bool FOld;
};

// The decoder of ".JPG" files: libjpeg-turbo straight into the raster's rows.
// A file whose content is not JPEG goes to LoadPictureFile instead.
void JpegDecBmp(TBitmap32 &ABmp, const QString &APath);

// The raster's own loader: JPEG, PNG (with its alpha), BMP and GIF (first
// frame on its logical screen), told apart by their first bytes. Pixels keep
// the file's alpha; draw mode and master alpha of target stay as they were.
void LoadPictureFile(TBitmap32 &target, const QString &path);

// The name SavePhotoFile should be given for a name the user asked for:
// names ending in ".bmp", ".jpg", ".jpeg", ".jpe" or ".png" (any letter case)
// stay as they are; any other extension is replaced by ".png", and a name
// without one gets ".png" appended.
QString PhotoWritePath(const QString &requested);

// Work limits of the decoders besides the raster limits of Bitmap32.h: the
// bytes read of one picture file (a 32-bit bitmap at the pixel limit is
// 1 GiB), and the scans of one JPEG (progressive encoders write a dozen or
// two; each scan costs a pass over the whole picture).
constexpr qint64 MaxPictureFileBytes = qint64(1) << 31;
constexpr int MaxJpegScans = 100;
