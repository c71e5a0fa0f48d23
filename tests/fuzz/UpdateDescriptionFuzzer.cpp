// libFuzzer target: the update description as the information address may
// answer it (at most 4095 bytes), read and judged against the version; a
// version that reads is written again and reads back to itself.

#include "update/UpdateDescription.h"
#include "update/VersionNumber.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4095)
        return 0;
    const TUpdateDescription description =
        TUpdateDescription::Parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    description.UpdateRatio();
    description.UpdateOrder();
    description.HompageURL();
    for (int draw : {0, 99})
        JudgeUpdate(description, QStringLiteral("2.0.0.0"), draw);
    if (const auto version = ParseVersion(description.FileVersion()))
        if (ParseVersion(FormatVersion(*version)) != version)
            std::abort();
    return 0;
}
