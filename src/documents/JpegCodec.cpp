// JPEG through libjpeg-turbo. libjpeg reports errors by a call that must not
// return, so every library call runs inside a small function that holds no
// C++ object and catches the error with setjmp; the C++ side then throws.

#include "documents/CodecSupport.h"

#include <QBuffer>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>

#include <jpeglib.h>
#include <jerror.h>

namespace codecs {

namespace {

// Damage is noted in fixed storage: the notes are made deep inside libjpeg,
// where nothing may throw.
constexpr int MaxDamageNotes = 4;

struct TJpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int damageCodes[MaxDamageNotes];
    char damage[MaxDamageNotes][JMSG_LENGTH_MAX];
    int damageCount;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    auto *error = reinterpret_cast<TJpegError *>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings that mean pixels were lost: the decoder went on with grey or
// guessed blocks. Stray bytes between markers, unknown metadata revisions
// and bad profiles leave the pixels whole; many camera files have them.
bool DamagesPixels(int code)
{
    switch (code) {
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    default:
        return false;
    }
}

// A file cut short (no end marker) would otherwise decode with its missing
// rows grey; it is a damaged file and is refused as one. Damage inside a
// file that ends properly is decoded past and noted once for each kind.
void JpegEmitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    auto *error = reinterpret_cast<TJpegError *>(info->err);
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF)
        JpegErrorExit(info);
    ++info->err->num_warnings;
    if (!DamagesPixels(code))
        return;
    for (int i = 0; i < error->damageCount; ++i)
        if (error->damageCodes[i] == code)
            return;
    if (error->damageCount == MaxDamageNotes)
        return;
    error->damageCodes[error->damageCount] = code;
    (*info->err->format_message)(info, error->damage[error->damageCount]);
    ++error->damageCount;
}

// Every scan is a pass over the whole picture: a file of thousands of tiny
// scans keeps the decoder busy for minutes. libjpeg calls this between scans
// and rows.
void JpegProgress(j_common_ptr info)
{
    const auto *decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number <= MaxJpegScans)
        return;
    auto *error = reinterpret_cast<TJpegError *>(info->err);
    std::snprintf(error->message, sizeof error->message, "it has more than %d scans", MaxJpegScans);
    std::longjmp(error->jump, 1);
}

void InitError(TJpegError &error)
{
    jpeg_std_error(&error.pub);
    error.pub.error_exit = JpegErrorExit;
    error.pub.emit_message = JpegEmitMessage;
    error.message[0] = '\0';
    error.damageCount = 0;
}

// Rows go to and from libjpeg a batch at a time, straight from the raster.
constexpr int RowBatch = 16;

JDIMENSION PointRows(JSAMPROW *rows, TColor32 *bits, JDIMENSION y, int width, int height)
{
    const int count = std::min<int>(RowBatch, height - int(y));
    for (int i = 0; i < count; ++i)
        rows[i] = reinterpret_cast<JSAMPROW>(bits + (std::size_t(y) + std::size_t(i)) * std::size_t(width));
    return JDIMENSION(count);
}

struct TJpegDecoder {
    jpeg_decompress_struct info;
    TJpegError error;
    jpeg_progress_mgr progress;
};

bool ReadHeader(TJpegDecoder &d, const TEncodedData &data)
{
    if (setjmp(d.error.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.progress.progress_monitor = JpegProgress;
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, data.bytes, static_cast<unsigned long>(data.size));
    jpeg_read_header(&d.info, TRUE);
    return true;
}

// Adobe writes CMYK inverted (0 = full ink), which is what nearly every
// CMYK JPEG in the wild is.
void CmykToBgra(const JSAMPLE *cmyk, TColor32 *out, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = Color32((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
    }
}

// Decodes rows first to last - 1 of the picture into their place in bits.
// Rows above first are skipped: libjpeg still reads their entropy-coded data
// (so damage anywhere above is noticed) but does no transform or colour work,
// and the rows it gives from first on are exactly those of a whole decode.
// Only a decoder that reads to the end checks the end of the file.
bool DecodeRows(TJpegDecoder &d, TColor32 *bits, int width, int height, int first, int last)
{
    if (setjmp(d.error.jump))
        return false;
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&d.info);
    if (int(d.info.output_width) != width || int(d.info.output_height) != height ||
        d.info.output_components != 4)
        ERREXIT(&d.info, JERR_BAD_LENGTH);
    if (first > 0 && jpeg_skip_scanlines(&d.info, JDIMENSION(first)) != JDIMENSION(first))
        ERREXIT(&d.info, JERR_BAD_LENGTH);
    if (cmyk) {
        JSAMPARRAY row = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
                                                     JDIMENSION(width) * 4, 1);
        while (d.info.output_scanline < JDIMENSION(last)) {
            const JDIMENSION y = d.info.output_scanline;
            jpeg_read_scanlines(&d.info, row, 1);
            CmykToBgra(row[0], bits + std::size_t(y) * std::size_t(width), width, d.info.saw_Adobe_marker);
        }
    } else {
        // The BGRA output is our 0xAARRGGBB word on little-endian machines:
        // libjpeg writes straight into the raster's rows.
        JSAMPROW rows[RowBatch];
        while (d.info.output_scanline < JDIMENSION(last)) {
            const JDIMENSION count = PointRows(rows, bits, d.info.output_scanline, width, last);
            jpeg_read_scanlines(&d.info, rows, count);
        }
    }
    if (last == height)
        jpeg_finish_decompress(&d.info);
    return true;
}

struct TDecoderGuard {
    TJpegDecoder &d;
    ~TDecoderGuard() { jpeg_destroy_decompress(&d.info); }
};

struct TJpegDestination {
    jpeg_destination_mgr pub;
    QIODevice *device;
    JOCTET buffer[1 << 16];
};

void DestinationInit(j_compress_ptr info)
{
    auto *dest = reinterpret_cast<TJpegDestination *>(info->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = sizeof dest->buffer;
}

boolean DestinationEmpty(j_compress_ptr info)
{
    auto *dest = reinterpret_cast<TJpegDestination *>(info->dest);
    if (dest->device->write(reinterpret_cast<const char *>(dest->buffer), qint64(sizeof dest->buffer)) !=
        qint64(sizeof dest->buffer))
        ERREXIT(info, JERR_FILE_WRITE);
    DestinationInit(info);
    return TRUE;
}

void DestinationTerm(j_compress_ptr info)
{
    auto *dest = reinterpret_cast<TJpegDestination *>(info->dest);
    const qint64 used = qint64(sizeof dest->buffer - dest->pub.free_in_buffer);
    if (used > 0 && dest->device->write(reinterpret_cast<const char *>(dest->buffer), used) != used)
        ERREXIT(info, JERR_FILE_WRITE);
}

struct TJpegEncoder {
    jpeg_compress_struct info;
    TJpegError error;
    TJpegDestination destination;
};

// restartRows > 0 puts a restart marker after every that many rows of
// blocks (8 pixel rows each at 4:4:4).
bool EncodeRows(TJpegEncoder &e, const TColor32 *bits, int width, int height, int quality, int restartRows)
{
    if (setjmp(e.error.jump))
        return false;
    jpeg_create_compress(&e.info);
    e.info.dest = &e.destination.pub;
    e.info.image_width = JDIMENSION(width);
    e.info.image_height = JDIMENSION(height);
    e.info.input_components = 4;
    e.info.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&e.info);
    jpeg_set_quality(&e.info, quality, TRUE);
    // 4:4:4: every component at full resolution.
    for (int c = 0; c < e.info.num_components; ++c) {
        e.info.comp_info[c].h_samp_factor = 1;
        e.info.comp_info[c].v_samp_factor = 1;
    }
    e.info.restart_in_rows = restartRows;
    jpeg_start_compress(&e.info, TRUE);
    JSAMPROW rows[RowBatch];
    while (e.info.next_scanline < e.info.image_height) {
        // libjpeg only reads these rows; its interface has no const.
        const JDIMENSION count = PointRows(rows, const_cast<TColor32 *>(bits), e.info.next_scanline, width, height);
        jpeg_write_scanlines(&e.info, rows, count);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

struct TEncoderGuard {
    TJpegEncoder &e;
    ~TEncoderGuard() { jpeg_destroy_compress(&e.info); }
};

// A large single-scan picture is decoded by two decoders at once: the
// lower one starts at SplitRow, after skipping the rows above, which costs
// it only the reading of their coded data; the split sits below the middle
// for that. Every row comes out as a whole decode gives it.
constexpr int MinSplitRows = 512;

int SplitRow(int height) { return height * 9 / 16 / RowBatch * RowBatch; }

void Prepare(TJpegDecoder &d, const TEncodedData &data, const QString &path)
{
    InitError(d.error);
    d.info.err = &d.error.pub;
    if (!ReadHeader(d, data))
        ThrowDecode(path, QString::fromLocal8Bit(d.error.message));
    CheckDeclaredSize(path, d.info.image_width, d.info.image_height);
    // Working memory beyond this (progressive files keep every coefficient)
    // fails cleanly instead of exhausting the machine.
    d.info.mem->max_memory_to_use = long(std::min<std::size_t>(TBitmap32::MaxBytes(), std::size_t(1) << 31));
}

void NoteDamage(const TJpegError &error, TDecodeWarnings &warnings)
{
    for (int i = 0; i < error.damageCount; ++i) {
        const QString note = QString::fromLocal8Bit(error.damage[i]);
        if (!warnings.Damage.contains(note))
            warnings.Damage << note;
    }
}

} // namespace

void DecodeJpeg(const TEncodedData &data, const QString &path, TBitmap32 &scratch, TDecodeWarnings &warnings,
                bool split)
{
    // Zeroed, so that destroying it is safe even when creating it failed.
    TJpegDecoder d{};
    TDecoderGuard guard{d};
    Prepare(d, data, path);
    const int width = int(d.info.image_width), height = int(d.info.image_height);
    scratch.SetSize(width, height);
    // Progressive files read every scan before the first row: a second
    // decoder would only repeat that.
    if (!split || !CodecsMaySplit() || height < MinSplitRows || jpeg_has_multiple_scans(&d.info) ||
        std::thread::hardware_concurrency() < 2) {
        if (!DecodeRows(d, scratch.Bits(), width, height, 0, height))
            ThrowDecode(path, QString::fromLocal8Bit(d.error.message));
        NoteDamage(d.error, warnings);
        return;
    }
    TJpegDecoder lower{};
    TDecoderGuard lowerGuard{lower};
    Prepare(lower, data, path);
    const int middle = SplitRow(height);
    bool lowerDone = false;
    std::thread helper;
    try {
        helper = std::thread([&] { lowerDone = DecodeRows(lower, scratch.Bits(), width, height, middle, height); });
    } catch (const std::system_error &) { // no thread to be had: both halves here
        lowerDone = DecodeRows(lower, scratch.Bits(), width, height, middle, height);
    }
    const bool upperDone = DecodeRows(d, scratch.Bits(), width, height, 0, middle);
    if (helper.joinable())
        helper.join();
    // The lower decoder read the whole file: it tells a cut or damaged one.
    if (!lowerDone)
        ThrowDecode(path, QString::fromLocal8Bit(lower.error.message));
    if (!upperDone)
        ThrowDecode(path, QString::fromLocal8Bit(d.error.message));
    NoteDamage(lower.error, warnings);
    NoteDamage(d.error, warnings);
}

namespace {

// Encodes height rows from bits to device; the failure's message, or an
// empty text.
QString EncodePart(QIODevice &device, const TColor32 *bits, int width, int height, int quality, int restartRows)
{
    // The encoder holds a 64 KB output buffer: too big for the stack.
    auto e = std::make_unique<TJpegEncoder>();
    InitError(e->error);
    e->info.err = &e->error.pub;
    TEncoderGuard guard{*e};
    e->destination.pub.init_destination = DestinationInit;
    e->destination.pub.empty_output_buffer = DestinationEmpty;
    e->destination.pub.term_destination = DestinationTerm;
    e->destination.device = &device;
    if (!EncodeRows(*e, bits, width, height, quality, restartRows))
        return QString::fromLocal8Bit(e->error.message);
    return QString();
}

// A large picture is encoded as two files at once, the upper rows and the
// lower, with a restart marker after every row of blocks, and joined into
// the file one encoder makes with the same markers: restarts reset all the
// coding state, so the lower file's coded data is the whole file's from the
// join on. The split lies on a multiple of eight block rows, where the
// whole file's marker numbers (counting 0 to 7) start again at 0 as the
// lower file's do. The file does not depend on the machine's cores.
constexpr int MinSplitEncodeRows = 512;
constexpr int SplitEncodeStep = 64;

int EncodeSplitRow(int height) { return height / 2 / SplitEncodeStep * SplitEncodeStep; }

// Offset of the first byte after the header segment with the given marker
// (and of the segment itself in segment), or -1.
qsizetype FindSegment(const QByteArray &jpeg, unsigned char marker, qsizetype *segment = nullptr)
{
    for (qsizetype at = 2; at + 4 <= jpeg.size();) {
        if (static_cast<unsigned char>(jpeg[at]) != 0xFF)
            return -1;
        const auto code = static_cast<unsigned char>(jpeg[at + 1]);
        const qsizetype length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        if (code == marker) {
            if (segment)
                *segment = at;
            return at + 2 + length;
        }
        at += 2 + length;
    }
    return -1;
}

} // namespace

void WriteJpeg(QIODevice &device, const TBitmap32 &source, const QString &path, int quality, bool split)
{
    const int width = source.Width(), height = source.Height();
    // A restart interval counts at most 65535 blocks of one row.
    const bool large = height >= MinSplitEncodeRows && (width + 7) / 8 <= 65535;
    if (!large || !split || !CodecsMaySplit()) {
        const QString failure = EncodePart(device, source.Bits(), width, height, quality, large ? 1 : 0);
        if (!failure.isEmpty())
            ThrowWrite(path, failure);
        return;
    }
    const int middle = EncodeSplitRow(height);
    QBuffer upper, lower;
    upper.open(QIODevice::WriteOnly);
    lower.open(QIODevice::WriteOnly);
    QString upperFailure, lowerFailure;
    const auto encodeLower = [&] {
        lowerFailure = EncodePart(lower, source.Bits() + std::size_t(middle) * std::size_t(width), width,
                                  height - middle, quality, 1);
    };
    std::thread helper;
    try {
        helper = std::thread(encodeLower);
    } catch (const std::system_error &) { // no thread to be had: both parts here
        encodeLower();
    }
    upperFailure = EncodePart(upper, source.Bits(), width, middle, quality, 1);
    if (helper.joinable())
        helper.join();
    if (!upperFailure.isEmpty() || !lowerFailure.isEmpty())
        ThrowWrite(path, upperFailure.isEmpty() ? lowerFailure : upperFailure);

    QByteArray &head = upper.buffer();
    const QByteArray &tail = lower.buffer();
    qsizetype frame = -1;
    const qsizetype scanData = FindSegment(tail, 0xDA);
    if (FindSegment(head, 0xC0, &frame) < 0 || scanData < 0 || !head.endsWith("\xFF\xD9"))
        ThrowWrite(path, QStringLiteral("the encoder wrote an unexpected file"));
    // The frame header's height: after the marker, the length and the precision.
    head[frame + 5] = char(height >> 8);
    head[frame + 6] = char(height & 0xFF);
    head.chop(2);
    head += "\xFF\xD7";
    if (device.write(head) != head.size() ||
        device.write(tail.constData() + scanData, tail.size() - scanData) != tail.size() - scanData)
        ThrowWrite(path, device.errorString());
}

} // namespace codecs
