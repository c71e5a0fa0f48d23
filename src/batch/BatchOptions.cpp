/*
 * Turns the words after "batch" into a TBatchOptions and refuses, with one message, any set that
 * could not run. ParseBatchArgs walks the arguments once, filling fields as options appear, then
 * checks the whole: records present, an output folder, inputs, a name pattern that
 * NamePatternProblem accepts, and every record parsing. Format names and number ranges go through
 * the two helpers in the anonymous namespace.
 */
#include "batch/BatchOptions.h"

#include "batch/PhotoReplay.h"
#include "history/OpRecord.h"

#include <QRegularExpression>

namespace {

// Letter case is ignored, so "JPG" and "Jpeg" both give Jpeg; any other name gives nullopt, which
// the caller turns into an error.
std::optional<TPhotoFormat> FormatNamed(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return TPhotoFormat::Jpeg;
    if (lower == QLatin1String("png"))
        return TPhotoFormat::Png;
    if (lower == QLatin1String("bmp"))
        return TPhotoFormat::Bmp;
    return std::nullopt;
}

// out is left untouched on failure; toInt also fails on text such as "12x" or an empty value, so
// those get the same message as a number out of range, e.g. "--quality takes a whole number from 1
// to 100, not '0'".
bool ReadWholeNumber(const QString &option, const QString &value, int low, int high, int &out, QString &error)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high) {
        error = QStringLiteral("%1 takes a whole number from %2 to %3, not '%4'").arg(option).arg(low).arg(high).arg(value);
        return false;
    }
    out = number;
    return true;
}

} // namespace

QString NamePatternProblem(const QString &pattern)
{
    static const QRegularExpression field(QStringLiteral("\\{[^{}]*\\}"));
    QString rest = pattern;
    // With every well-formed field removed only stray braces remain, so "a{name" or "b}" leaves a
    // brace in rest; "{{n}}" loses only its inner "{n}" and leaves "{}", also reported as
    // unclosed.
    rest.replace(field, QString());
    if (rest.contains(QLatin1Char('{')) || rest.contains(QLatin1Char('}')))
        return QStringLiteral("the name pattern '%1' has an unclosed brace").arg(pattern);
    // Each well-formed field must be one of the three, so "{date}" is reported by its own text.
    for (QRegularExpressionMatchIterator i = field.globalMatch(pattern); i.hasNext();) {
        const QString name = i.next().captured();
        if (name != QLatin1String("{name}") && name != QLatin1String("{ext}") && name != QLatin1String("{n}"))
            return QStringLiteral("the name pattern '%1' has the unknown field %2 (fields: {name}, {ext}, {n})")
                .arg(pattern, name);
    }
    // A slash would put the output in another folder, and a NUL character cannot be part of a file
    // name.
    if (pattern.contains(QLatin1Char('/')) || pattern.contains(QChar(0)))
        return QStringLiteral("the name pattern '%1' must name a file, without '/'").arg(pattern);
    // rest equals pattern only when the pattern has no fields, so a literal "", "." or ".." is
    // refused while "{name}" still passes.
    if (rest == pattern && (pattern.isEmpty() || pattern == QLatin1String(".") || pattern == QLatin1String("..")))
        return QStringLiteral("the name pattern '%1' names no file").arg(pattern);
    return QString();
}

bool ParseBatchArgs(const QStringList &args, TBatchOptions &out, QString &error)
{
    bool sawRecords = false, optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Every word not starting with "--", and every word after a bare "--", is an input, so a
        // photo named "--x" can still be given after "--"; a single-dash word like "-x" is an
        // input too.
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            out.Inputs << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (arg == QLatin1String("--recursive")) {
            out.Recursive = true;
            continue;
        }
        if (arg == QLatin1String("--overwrite")) {
            out.Overwrite = true;
            continue;
        }
        // These options take the next word as their value; the two flags above take none.
        static const QStringList valued{"--log", "--record", "--out", "--name", "--format", "--quality", "--jobs",
                                        "--viewport"};
        if (!valued.contains(arg)) {
            error = QStringLiteral("unknown option '%1'").arg(arg);
            return false;
        }
        // Checked before ++i so that a valued option at the very end never reads past the list.
        if (i + 1 >= args.size()) {
            error = QStringLiteral("%1 needs a value").arg(arg);
            return false;
        }
        const QString value = args[++i];
        // --log and --record both append to Records in argument order, so they can be mixed and
        // repeated and replay in that order.
        if (arg == QLatin1String("--log")) {
            if (!ReadLogFile(value, out.Records, error))
                return false;
            sawRecords = true;
        } else if (arg == QLatin1String("--record")) {
            out.Records << value;
            sawRecords = true;
        } else if (arg == QLatin1String("--out")) {
            // A repeated --out, --name, --format and so on simply overwrites the earlier value:
            // the last one wins.
            out.OutDir = value;
        } else if (arg == QLatin1String("--name")) {
            out.NamePattern = value;
        } else if (arg == QLatin1String("--format")) {
            out.Format = FormatNamed(value);
            if (!out.Format) {
                error = QStringLiteral("--format takes jpg, png or bmp, not '%1'").arg(value);
                return false;
            }
        } else if (arg == QLatin1String("--quality")) {
            if (!ReadWholeNumber(arg, value, 1, 100, out.Quality, error))
                return false;
        } else if (arg == QLatin1String("--jobs")) {
            if (!ReadWholeNumber(arg, value, 1, MaxBatchJobs, out.Jobs, error))
                return false;
        } else if (!ParseViewport(value, out.Viewport)) {
            error = QStringLiteral("--viewport takes WIDTHxHEIGHT, not '%1'").arg(value);
            return false;
        }
    }
    // The required parts are checked after the loop, so options and inputs may come in any order.
    if (!sawRecords) {
        error = QStringLiteral("batch needs --log FILE or --record TEXT");
        return false;
    }
    if (out.OutDir.isEmpty()) {
        error = QStringLiteral("batch needs --out DIR");
        return false;
    }
    if (out.Inputs.isEmpty()) {
        error = QStringLiteral("batch needs at least one INPUT photo or folder");
        return false;
    }
    // An empty text from NamePatternProblem means no problem, so on success error is left empty.
    error = NamePatternProblem(out.NamePattern);
    if (!error.isEmpty())
        return false;
    // Every photo would fail on a record that does not read: said once, before any work.
    for (const QString &record : std::as_const(out.Records)) {
        try {
            // The parsed record is discarded; only whether Parse throws ERecordParse matters, and
            // the first failing record's message is returned.
            TOpRecord::Parse(record);
        } catch (const ERecordParse &e) {
            error = QString::fromUtf8(e.what());
            return false;
        }
    }
    return true;
}
