// vellumi-cli replay: decodes a photo, replays operation records onto it and
// writes the canvas with its visible layers.

#include "batch/PhotoReplay.h"
#include "cli/CliCommand.h"

namespace {

// Viewport stays an empty QSize unless --viewport is given; Records gathers --record texts and log
// records in one list.
struct TReplayArgs {
    QString Input, Output;
    QStringList Records;
    QSize Viewport;
    bool Strict = false;
};

// Reads the arguments; a message in error when they do not make sense.
bool ReadArgs(const QStringList &args, TReplayArgs &out, QString &error)
{
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // --strict is a flag and may stand anywhere; the three listed options each take the next
        // argument as their value.
        const bool takesValue = arg == QLatin1String("--record") || arg == QLatin1String("--log") ||
                                arg == QLatin1String("--viewport");
        if (arg == QLatin1String("--strict")) {
            out.Strict = true;
            continue;
        }
        if (!takesValue) {
            if (arg.startsWith(QLatin1String("--"))) {
                error = QStringLiteral("unknown option '%1'").arg(arg);
                return false;
            }
            positional << arg;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = QStringLiteral("%1 needs a value").arg(arg);
            return false;
        }
        const QString value = args[++i];
        // --record may repeat, each text appended in the order given; --log fills the same list
        // through ReadLogFile, whose error text becomes the usage error.
        if (arg == QLatin1String("--record")) {
            out.Records << value;
        } else if (arg == QLatin1String("--log")) {
            if (!ReadLogFile(value, out.Records, error))
                return false;
        } else if (!ParseViewport(value, out.Viewport)) {
            error = QStringLiteral("--viewport takes WIDTHxHEIGHT, not '%1'").arg(value);
            return false;
        }
    }
    // Exactly two positionals: fewer or more is a usage error with exit 2.
    if (positional.size() != 2) {
        error = QStringLiteral("replay takes INPUT and OUTPUT");
        return false;
    }
    out.Input = positional[0];
    out.Output = positional[1];
    return true;
}

int RunReplay(const QStringList &args)
{
    TReplayArgs options;
    QString error;
    if (!ReadArgs(args, options, error)) {
        CliError(error);
        return 2;
    }
    try {
        // The loader lambda carries --strict into every decode the replay makes through it, so
        // with the flag damage fails the command with exit 1 instead of a warning.
        TBitmap32 picture;
        // What a record leaves out (a missing sticker) is told; the rest is written.
        ReplayOntoPhoto(
            options.Input, options.Records, options.Viewport,
            [&](const QString &path, TBitmap32 &target) { LoadInputPhoto(path, target, options.Strict); }, CliWarning,
            picture);
        // Reached only when the whole replay succeeded, so a failure saves nothing.
        SavePhotoFile(options.Output, picture);
    } catch (const std::exception &e) {
        CliFailure(e);
        return 1;
    }
    return 0;
}

TCliRegistration registration({QStringLiteral("replay"),
                               QStringLiteral("INPUT OUTPUT [--record TEXT]... [--log FILE] [--viewport WIDTHxHEIGHT] [--strict]"),
                               QStringLiteral("replay operation records onto a photo and write the result"),
                               RunReplay});

} // namespace
