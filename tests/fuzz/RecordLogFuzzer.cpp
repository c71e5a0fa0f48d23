// libFuzzer target: the log reader, and the record reader on every record
// it gives.

#include "history/OpRecordLog.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // fromRawData wraps the fuzzer's bytes without copying them, so bytes and device must not
    // outlive this call.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QStringList records;
    try {
        records = ReadRecordLog(device);
    } catch (const ERecordLog &) {
        return 0;
    }
    for (const QString &record : records) {
        // A record given by the log reader must be non-empty, a single line and at most
        // MaxRecordLength long; anything else aborts.
        if (record.isEmpty() || record.contains(u'\n') || record.size() > MaxRecordLength)
            std::abort();
        try {
            // A record the parser refuses is allowed here; only a crash counts.
            TOpRecord::Parse(record);
        } catch (const ERecordParse &) {
        }
    }
    return 0;
}
