// vellumi-cli join: lays photos side by side or one below the other into one
// picture, as the join page does, and writes it. Where the page would ask
// whether to shrink the photos to the length limit, the command refuses
// unless --fit-limit accepts the offered length.

#include "batch/PhotoReplay.h"
#include "cli/CliCommand.h"
#include "documents/ImageCodecs.h"
#include "geometry/JoinPhotos.h"

namespace {

// Direction -1 means neither --beside nor --below was seen yet; Reference stays 0 unless
// --reference is given.
struct TJoinArgs {
    QString Output;
    QStringList Inputs;
    int Direction = -1; // 1 beside, 0 below
    int Mode = jmOwnSize;
    int Reference = 0;
    bool FitLimit = false;
};

// value is written even when the text fails or lies outside low to high; only a true result means
// it may be used.
bool ReadInt(const QString &text, int low, int high, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

bool ReadArgs(const QStringList &args, TJoinArgs &out, QString &error)
{
    QStringList positional;
    bool referenceGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--beside") || arg == QLatin1String("--below")) {
            const int direction = arg == QLatin1String("--beside") ? 1 : 0;
            // Repeating the same direction is accepted; only the opposite one is refused.
            if (out.Direction >= 0 && out.Direction != direction) {
                error = QStringLiteral("give either --beside or --below, not both");
                return false;
            }
            out.Direction = direction;
        } else if (arg == QLatin1String("--fit-limit")) {
            out.FitLimit = true;
        } else if (arg == QLatin1String("--mode") || arg == QLatin1String("--reference")) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(arg);
                return false;
            }
            const QString value = args[++i];
            // The message names 0 to 4, which must stay in step with jmReference and jmSmallest.
            if (arg == QLatin1String("--mode") && !ReadInt(value, jmReference, jmSmallest, out.Mode)) {
                error = QStringLiteral("--mode takes 0 to 4, not '%1'").arg(value);
                return false;
            }
            if (arg == QLatin1String("--reference")) {
                if (!ReadInt(value, 1, JoinAcrossLimit, out.Reference)) {
                    error = QStringLiteral("--reference takes 1 to %1 pixels, not '%2'")
                                .arg(JoinAcrossLimit)
                                .arg(value);
                    return false;
                }
                referenceGiven = true;
            }
        } else if (arg.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option '%1'").arg(arg);
            return false;
        } else {
            positional << arg;
        }
    }
    if (out.Direction < 0) {
        error = QStringLiteral("join needs --beside or --below");
        return false;
    }
    // Checked after the loop, so --mode and --reference may come in any order: a reference without
    // mode jmReference (mode 0 in the messages), or that mode without a reference, is refused
    // either way.
    if (referenceGiven != (out.Mode == jmReference)) {
        error = referenceGiven ? QStringLiteral("--reference is the length of mode 0 only")
                               : QStringLiteral("mode 0 needs --reference");
        return false;
    }
    if (positional.size() < 2) {
        error = QStringLiteral("join takes OUTPUT and at least one INPUT");
        return false;
    }
    out.Output = positional.takeFirst();
    out.Inputs = positional;
    return true;
}

// Why the photos do not join as asked, or an empty text.
QString Refusal(const TJoinPlan &plan, bool beside)
{
    // along is the side the photos add up on (width beside, height below); across is the other
    // side.
    const QString along = beside ? QStringLiteral("width") : QStringLiteral("height");
    const QString across = beside ? QStringLiteral("height") : QStringLiteral("width");
    // A plan whose own sizes do not fit is reported before the shrink question; an empty result
    // means the plan may be built.
    if (!plan.OwnSizeFits)
        return QStringLiteral("the joined picture would be %1 x %2 pixels: its %3 must stay below %4 and its %5 at "
                              "most %6 pixels; choose a --mode that fits the photos to one size")
            .arg(plan.Joined.width())
            .arg(plan.Joined.height())
            .arg(along)
            .arg(JoinLengthLimit)
            .arg(across)
            .arg(JoinAcrossLimit);
    if (plan.AskLimit)
        return QStringLiteral("%1 photos of %2 pixels reach the joined %3 limit of %4 pixels: a photo may be at "
                              "most %5 pixels (%3); --fit-limit accepts that")
            .arg(plan.Count)
            .arg(beside ? plan.Tile.width() : plan.Tile.height())
            .arg(along)
            .arg(JoinLengthLimit)
            .arg(plan.Offered);
    return {};
}

int RunJoin(const QStringList &arguments)
{
    TJoinArgs options;
    QString error;
    if (!ReadArgs(arguments, options, error)) {
        CliError(error);
        return 2;
    }
    const bool beside = options.Direction == 1;
    try {
        // One slot per input, sized before decoding, so each loader call writes only the slot of
        // its index and the warnings print in input order once all photos are decoded.
        std::vector<TDecodeWarnings> warnings(std::size_t(options.Inputs.size()));
        std::vector<TBitmap32> photos = DecodeJoinPhotos(int(options.Inputs.size()), [&](int i, TBitmap32 &target) {
            warnings[std::size_t(i)] = LoadPhotoFileWithWarnings(options.Inputs[i], target);
        });
        for (qsizetype i = 0; i < options.Inputs.size(); ++i)
            if (warnings[std::size_t(i)].Damaged())
                CliWarning(DamageMessage(options.Inputs[i], warnings[std::size_t(i)]));
        std::vector<QSize> sizes;
        for (const TBitmap32 &photo : photos)
            sizes.emplace_back(photo.Width(), photo.Height());
        // Sizes come from the decoded photos, so the plan judges real pixel sizes; the reference
        // goes through TypedJoinReference even when it is 0.
        TJoinPlan plan = PlanJoin(options.Mode, beside, TypedJoinReference(options.Reference, beside), sizes);
        // With --fit-limit the offered length is accepted before Refusal looks at the plan, so
        // Refusal judges the plan as AcceptJoinLimit left it; without the flag an AskLimit plan is
        // refused.
        if (plan.AskLimit && options.FitLimit)
            AcceptJoinLimit(plan, beside);
        if (const QString refusal = Refusal(plan, beside); !refusal.isEmpty()) {
            // A refusal exits 1, not 2: the arguments were valid but these photos cannot be joined
            // as asked.
            CliError(refusal);
            return 1;
        }
        TBitmap32 joined;
        BuildJoinPicture(photos, options.Mode, beside, plan, joined);
        SavePhotoFile(options.Output, joined);
    } catch (const std::exception &e) {
        CliFailure(e);
        return 1;
    }
    return 0;
}

TCliRegistration registration({QStringLiteral("join"),
                               QStringLiteral("OUTPUT (--beside | --below) [--mode 0..4] [--reference N] "
                                              "[--fit-limit] INPUT..."),
                               QStringLiteral("join photos side by side or one below the other into one picture "
                                              "(mode 1, own sizes, by default)"),
                               RunJoin});

} // namespace
