#pragma once
// Logs kept as files (the CLI's --log): one record a line, UTF-8 with or
// without a byte-order mark, lines ended by LF or CR LF, empty lines
// skipped.

#include "history/OpRecord.h"
#include "history/UndoRedoList.h"

#include <QIODevice>
#include <QStringList>

#include <stdexcept>

// The largest log read: many photos' records with long strokes stay far
// below it.
constexpr qint64 MaxLogBytes = qint64(1) << 28;

// A log that cannot be read; the message names the line (counted from 1,
// empty lines included).
class ERecordLog : public std::runtime_error {
public:
    ERecordLog(int line, const QString &reason);
    int Line() const { return FLine; }

private:
    int FLine;
};

// The records of the log in device, read a block at a time: a log beyond
// MaxLogBytes or a line beyond MaxRecordLength characters is refused as
// soon as it shows, so a device without end is never read for ever.
QStringList ReadRecordLog(QIODevice &device);

// Records 0 to last of log as ReadRecordLog reads them back: one a line,
// UTF-8 without a byte-order mark, every line ended by LF. A record that
// holds a line break (a file name with one) would read back as two and is
// refused with ERecordLog naming its line.
QByteArray RecordLogText(const TUndoRedoList &log, int last);
