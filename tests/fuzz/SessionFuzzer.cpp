// libFuzzer target: the session index reader, and the reader of a photo's
// log in the session. An index that reads is written again, and that text
// reads back to the same index.

#include "session/SessionStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool SameIndex(const TSessionIndex &a, const TSessionIndex &b)
{
    if (a.Selected != b.Selected || a.Mode != b.Mode || a.Photos.size() != b.Photos.size())
        return false;
    for (qsizetype i = 0; i < a.Photos.size(); ++i) {
        const TSessionIndexPhoto &x = a.Photos[i], &y = b.Photos[i];
        if (x.Path != y.Path || x.Size != y.Size || x.Modified != y.Modified || x.Position != y.Position ||
            x.Records != y.Records || x.Log != y.Log)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const TSessionIndex index = ParseSessionIndex(bytes);
        if (!SameIndex(index, ParseSessionIndex(SessionIndexText(index))))
            std::abort();
    } catch (const ESessionDamaged &) {
    }
    try {
        ParseSessionLog(bytes, int(bytes.count('\n')));
    } catch (const ESessionDamaged &) {
    }
    return 0;
}
