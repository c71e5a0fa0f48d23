// vellumi-cli gif: assembles pictures into an animated GIF as the GIF mode
// of the window does, with the window's defaults, and writes it.

#include "cli/CliCommand.h"
#include "documents/ImageCodecs.h"
#include "gif/GifAssembly.h"
#include "gif/GifWriter.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

// The position in this list is cast to TGifType, so the order must follow that enum: "none"
// becomes 0 and "white" 7.
const QStringList TransitionNames = {QStringLiteral("none"),  QStringLiteral("up"),
                                     QStringLiteral("down"),  QStringLiteral("left"),
                                     QStringLiteral("right"), QStringLiteral("background"),
                                     QStringLiteral("black"), QStringLiteral("white")};

// Defaults for every input: 50 hundredths per picture, no transition, the first picture's canvas
// and opaque black; typed is read only with gsTyped, percent only when given.
struct TGifRequest {
    QString output;
    int time = 50;
    TGifType transition = gtNone;
    TGifSizeMode mode = gsFirst;
    QSize typed;
    std::optional<int> percent;
    TColor32 background = Color32(0, 0, 0);
    QStringList inputs;
};

// Usage errors carry their message to the exit code 2.
struct EUsage {
    QString message;
};

// toInt fails on text and on numbers beyond int, and 0 or negatives are refused too, so callers
// always get 1 or more.
int PositiveNumber(const QString &text, const QString &what)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        throw EUsage{QStringLiteral("%1 '%2' is not a whole number of 1 or more").arg(what, text)};
    return value;
}

TGifType Transition(const QString &name)
{
    const qsizetype index = TransitionNames.indexOf(name.toLower());
    if (index < 0)
        throw EUsage{QStringLiteral("'%1' is not a transition (%2)").arg(name, TransitionNames.join(u'|'))};
    return TGifType(index);
}

void ParseSize(const QString &text, TGifRequest &request)
{
    // Names map by position to TGifSizeMode (first 0, largest 1, smallest 2) in any case; anything
    // else must be WxH.
    const QStringList modes = {QStringLiteral("first"), QStringLiteral("largest"), QStringLiteral("smallest")};
    const qsizetype mode = modes.indexOf(text.toLower());
    if (mode >= 0) {
        request.mode = TGifSizeMode(mode);
        return;
    }
    // For example "640x480" or "640X480" gives a typed 640 by 480 canvas; "0x480" passes the
    // pattern but fails PositiveNumber.
    static const QRegularExpression size(QStringLiteral("^(\\d+)[xX](\\d+)$"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        throw EUsage{QStringLiteral("'%1' is not a size (first, largest, smallest or WxH)").arg(text)};
    const int width = PositiveNumber(match.captured(1), QStringLiteral("the width"));
    const int height = PositiveNumber(match.captured(2), QStringLiteral("the height"));
    if (width > GifTypedMaxWidth || height > GifTypedMaxHeight)
        throw EUsage{QStringLiteral("the canvas %1 x %2 is beyond the limit of %3 x %4")
                         .arg(width)
                         .arg(height)
                         .arg(GifTypedMaxWidth)
                         .arg(GifTypedMaxHeight)};
    request.mode = gsTyped;
    request.typed = QSize(width, height);
}

TColor32 ParseColor(const QString &text)
{
    static const QRegularExpression hex(QStringLiteral("^#?([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = hex.match(text);
    if (!match.hasMatch())
        throw EUsage{QStringLiteral("'%1' is not a colour RRGGBB").arg(text)};
    // The six digits become the low 24 bits and the top byte is set full, so "#336699" gives
    // 0xFF336699, always opaque.
    return match.captured(1).toUInt(nullptr, 16) | 0xFF000000u;
}

TGifRequest ParseRequest(const QStringList &args)
{
    TGifRequest request;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Options and positionals mix in any order; each option consumes the next argument as its
        // value, so an input starting with "--" cannot be given, and a repeated option keeps its
        // last value.
        if (!arg.startsWith(QStringLiteral("--"))) {
            positional << arg;
            continue;
        }
        if (i + 1 >= args.size())
            throw EUsage{QStringLiteral("%1 needs a value").arg(arg)};
        const QString value = args[++i];
        if (arg == QLatin1String("--time"))
            request.time = PositiveNumber(value, QStringLiteral("the time"));
        else if (arg == QLatin1String("--transition"))
            request.transition = Transition(value);
        else if (arg == QLatin1String("--size"))
            ParseSize(value, request);
        else if (arg == QLatin1String("--percent"))
            request.percent = PositiveNumber(value, QStringLiteral("the percentage"));
        else if (arg == QLatin1String("--background"))
            request.background = ParseColor(value);
        else
            throw EUsage{QStringLiteral("unknown option %1").arg(arg)};
    }
    // These checks run after the loop, so they hold whichever order --percent and --size came in.
    if (positional.size() < 2)
        throw EUsage{QStringLiteral("gif takes OUTPUT and at least one INPUT")};
    if (request.percent && (*request.percent < 10 || *request.percent > 300))
        throw EUsage{QStringLiteral("the percentage %1 is outside 10 to 300").arg(*request.percent)};
    if (request.percent && request.mode == gsTyped)
        throw EUsage{QStringLiteral("--percent cannot be combined with a canvas of WxH")};
    // The first positional is the output; all the rest are inputs in the order given.
    request.output = positional.takeFirst();
    request.inputs = positional;
    return request;
}

// INPUT[:TIME[:TRANSITION]]; a name that exists as a file is taken whole.
void AddInput(const QString &arg, const TGifRequest &request, TGifList &list)
{
    QString path = arg;
    int time = request.time;
    TGifType transition = request.transition;
    // .+ is greedy, so "a:b.png:120:left" splits into path "a:b.png", time 120 and transition
    // left, the name matched in any case by Transition.
    static const QRegularExpression suffixes(QStringLiteral("^(.+):(\\d+)(?::([A-Za-z]+))?$"));
    const QRegularExpressionMatch match = suffixes.match(arg);
    // A name that exists as a file is taken whole, so a file literally called "clip:5" is not read
    // as "clip" at 5 hundredths.
    if (!QFileInfo::exists(arg) && match.hasMatch()) {
        path = match.captured(1);
        time = PositiveNumber(match.captured(2), QStringLiteral("the time"));
        if (match.hasCaptured(3))
            transition = Transition(match.captured(3));
    }
    // A repeated path keeps its first entry with that entry's time and transition; the later one
    // is only warned about.
    if (list.IndexOfPath(path) >= 0) {
        CliWarning(QStringLiteral("\"%1\" is already in the list; it is used once").arg(path));
        return;
    }
    // Only a warning: the time is still passed on unchanged.
    if (time > GifLongestDelay)
        CliWarning(QStringLiteral("\"%1\": a display time of %2 hundredths is written as %3")
                       .arg(path)
                       .arg(time)
                       .arg(GifLongestDelay));
    // Appended at the end, so frames follow the order of the inputs.
    list.AddItem(list.Count(), path, request.background, time, 0, transition);
}

int RunGif(const QStringList &args)
{
    // Declared outside the try so the parsed request stays usable in the second block; usage
    // errors exit 2, failures while measuring, assembling or writing exit 1.
    TGifRequest request;
    TGifList list;
    try {
        request = ParseRequest(args);
        for (const QString &input : request.inputs)
            AddInput(input, request, list);
    } catch (const EUsage &usage) {
        CliError(usage.message);
        return 2;
    }
    try {
        QSize canvas = GifCanvasSize(request.mode, MeasureGifPictures(list, request.mode), request.typed);
        // Smallest and typed canvases stretch the pictures to the canvas; first and largest do
        // not.
        bool stretch = request.mode == gsSmallest || request.mode == gsTyped;
        // As releasing the window's size slider: the canvas at the
        // percentage, every picture shrunk to fit it.
        if (request.percent) {
            canvas = GifPercentCanvas(canvas, *request.percent);
            stretch = false;
        }
        TGifAnimation animation;
        CreateGif(list, PrepareGifFrames(list, canvas, stretch, request.background), animation);
        WriteGifFile(request.output, animation);
    } catch (const std::exception &e) {
        CliFailure(e);
        return 1;
    }
    return 0;
}

TCliRegistration registration(
    {QStringLiteral("gif"),
     QStringLiteral("OUTPUT [--time HUNDREDTHS] [--transition none|up|down|left|right|background|black|white] "
                    "[--size first|largest|smallest|WxH] [--percent P] [--background RRGGBB] "
                    "INPUT[:TIME[:TRANSITION]]..."),
     QStringLiteral("assemble pictures into an animated GIF that loops forever"), RunGif});

} // namespace
