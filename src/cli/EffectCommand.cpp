// vellumi-cli effect: decodes a photo, runs one numbered effect on it and
// writes the result.

#include "cli/CliCommand.h"
#include "documents/ImageCodecs.h"
#include "effects/ApplyEffect.h"

namespace {

// Kept in step with the "0 to 34" text of the registration below.
constexpr int LastEffect = 34;

int RunEffect(const QStringList &arguments)
{
    QStringList args = arguments;
    // --strict may stand anywhere; removeAll drops every copy, so the count check sees only INPUT,
    // OUTPUT, NUMBER and up to three values.
    const bool strict = args.removeAll(QStringLiteral("--strict")) > 0;
    if (args.size() < 3 || args.size() > 6) {
        CliError(QStringLiteral("effect takes INPUT OUTPUT NUMBER [VALUE1 [VALUE2 [VALUE3]]] [--strict]"));
        return 2;
    }
    bool ok = false;
    const int effect = args[2].toInt(&ok);
    if (!ok || effect < 0 || effect > LastEffect) {
        CliError(QStringLiteral("'%1' is not an effect number (0 to %2)").arg(args[2]).arg(LastEffect));
        return 2;
    }
    // With at most six arguments i runs 3 to 5, so values[i - 3] stays in the array; values not
    // given stay 0, and the message counts from 1 (args[3] is value 1).
    int values[3] = {0, 0, 0};
    for (qsizetype i = 3; i < args.size(); ++i) {
        values[i - 3] = args[i].toInt(&ok);
        if (!ok) {
            CliError(QStringLiteral("value %1 '%2' is not a whole number").arg(i - 2).arg(args[i]));
            return 2;
        }
    }
    try {
        TBitmap32 picture;
        LoadInputPhoto(args[0], picture, strict);
        ApplyEffect(picture, effect, values[0], values[1], values[2], 1);
        SavePhotoFile(args[1], picture);
    } catch (const std::exception &e) {
        CliFailure(e);
        return 1;
    }
    return 0;
}

TCliRegistration registration({QStringLiteral("effect"), QStringLiteral("INPUT OUTPUT NUMBER [VALUE1 [VALUE2 [VALUE3]]] [--strict]"),
                               QStringLiteral("run one numbered effect (0 to 34) on a photo and write the result"),
                               RunEffect});

} // namespace
