/*
 * Reads a log of records from a device in 64 KiB blocks and writes records back as LF-ended UTF-8
 * text. Each block is split at LF, and each finished line goes to a closure. The closure strips a
 * trailing CR, strips a byte-order mark on the first line only, decodes the line and keeps it if
 * it is not empty. The running byte total and the unfinished line's bytes are checked as each
 * piece arrives, so an oversized log or line is refused before it is read in full.
 */
#include "history/OpRecordLog.h"

#include <cstring>
#include <utility>

namespace {

// UTF-8 takes at most three bytes for one UTF-16 unit.
constexpr qsizetype MaxLineBytes = 3 * MaxRecordLength;

} // namespace

// The message counts lines from 1; the number is also kept apart so a caller can read it without
// parsing the text.
ERecordLog::ERecordLog(int line, const QString &reason)
    : std::runtime_error(QStringLiteral("line %1 of the log: %2").arg(line).arg(reason).toStdString()), FLine(line)
{
}

QStringList ReadRecordLog(QIODevice &device)
{
    QStringList records;
    QByteArray pending; // the line read so far
    qint64 total = 0;
    int line = 1;
    // Takes its bytes by value so it can chop them. The line counter advances for every line,
    // empty ones included, so later errors name the file's own line.
    const auto takeLine = [&](QByteArray bytes) {
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // Only the first line may start with a byte-order mark; on any other line those bytes stay
        // in the record.
        if (line == 1 && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        const QString record = QString::fromUtf8(bytes);
        // The character limit is checked on decoded UTF-16 units. A line of MaxRecordLength
        // three-byte characters is exactly MaxLineBytes bytes and passes both checks.
        if (record.size() > MaxRecordLength)
            throw ERecordLog(line, QStringLiteral("longer than %1 characters").arg(MaxRecordLength));
        if (!record.isEmpty())
            records << record;
        ++line;
    };
    char block[1 << 16];
    for (;;) {
        const qint64 got = device.read(block, sizeof block);
        // A negative count is the device's read error; its own error text becomes the reason.
        if (got < 0)
            throw ERecordLog(line, device.errorString());
        if (got == 0)
            break;
        total += got;
        if (total > MaxLogBytes)
            throw ERecordLog(line, QStringLiteral("the log is larger than %1 bytes").arg(MaxLogBytes));
        const char *begin = block, *end = block + got;
        while (begin < end) {
            // Searches only the rest of this block. A line split across blocks grows in pending
            // until a later block brings its LF.
            const char *newline = static_cast<const char *>(std::memchr(begin, '\n', std::size_t(end - begin)));
            const char *stop = newline ? newline : end;
            pending.append(begin, stop - begin);
            if (pending.size() > MaxLineBytes)
                throw ERecordLog(line, QStringLiteral("longer than %1 characters").arg(MaxRecordLength));
            begin = stop;
            if (newline) {
                // std::exchange hands over the finished bytes and leaves pending empty for the
                // next line; begin then steps past the LF.
                takeLine(std::exchange(pending, QByteArray()));
                ++begin;
            }
        }
    }
    // A last line without LF still counts. A log ending in LF leaves pending empty and adds
    // nothing.
    if (!pending.isEmpty())
        takeLine(pending);
    return records;
}

// Writes records from 0 up to last, clamped to the log's size; a negative last gives empty text.
// The error names i + 1, the line the record would take in the file.
QByteArray RecordLogText(const TUndoRedoList &log, int last)
{
    QByteArray text;
    for (int i = 0; i <= last && i < log.Count(); ++i) {
        const QString &record = log.GetItem(i).Apply_Str;
        if (record.contains(QLatin1Char('\n')) || record.contains(QLatin1Char('\r')))
            throw ERecordLog(i + 1, QStringLiteral("the record %1 holds a line break").arg(QuoteRecord(record)));
        text += record.toUtf8() + '\n';
    }
    return text;
}
