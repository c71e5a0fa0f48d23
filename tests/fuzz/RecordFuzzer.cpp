// libFuzzer target: the record reader. A record that reads is written
// again, and what the writer makes of it must read back to the same text.

#include "history/OpRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString written;
    try {
        written = TOpRecord::Parse(text).ToString();
    } catch (const ERecordParse &e) {
        // Messages quote a bounded part of the record.
        if (std::string(e.what()).size() > 2000)
            std::abort();
        return 0;
    }
    if (TOpRecord::Parse(written).ToString() != written)
        std::abort();
    return 0;
}
