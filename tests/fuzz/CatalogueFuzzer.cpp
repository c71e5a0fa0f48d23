// libFuzzer target: a compiled message catalogue of any content, read as the
// language switch reads one; a catalogue that reads gives back each of its
// translations by its source.

#include "i18n/MessageCatalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const TMessageCatalogue catalogue =
            TMessageCatalogue::Parse(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
        if (catalogue.Count() > qsizetype(TMessageCatalogue::MaxStrings))
            std::abort();
        for (auto it = catalogue.Texts().cbegin(); it != catalogue.Texts().cend(); ++it)
            if (catalogue.Find(it.key()) != it.value() || it.value().isEmpty())
                std::abort();
    } catch (const ECatalogueRefused &) {
    }
    return 0;
}
