/*
 * Entry point of vellumi-cli and home of the helpers its commands share. Each command file's
 * static registration appends to the list CliCommands returns; main prepares the environment,
 * builds the QGuiApplication, drops the program name, answers --help and --version, then hands the
 * remaining arguments to the command named by the first one and returns its exit code. Messages go
 * to standard error with a "vellumi-cli:" prefix; help and version go to standard output.
 */
#include "batch/PhotoReplay.h"
#include "cli/CliCommand.h"
#include "documents/ImageCodecs.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

std::vector<TCliCommand> &CliCommands()
{
    // A function-local static is built on first call, so registrations running during static
    // initialization of other files find it ready whatever order those files initialize in.
    static std::vector<TCliCommand> commands;
    return commands;
}

void CliError(const QString &message)
{
    // A fresh stream per message flushes when destroyed, so each line is out before the caller
    // goes on.
    QTextStream(stderr) << "vellumi-cli: " << message << '\n';
}

void CliWarning(const QString &message)
{
    QTextStream(stderr) << "vellumi-cli: warning: " << message << '\n';
}

void CliFailure(const std::exception &failure)
{
    // bad_alloc gets a fixed text because its what() differs between libraries; other messages are
    // read as UTF-8.
    CliError(dynamic_cast<const std::bad_alloc *>(&failure) ? QStringLiteral("not enough memory")
                                                              : QString::fromUtf8(failure.what()));
}

void LoadInputPhoto(const QString &path, TBitmap32 &target, bool strict)
{
    const TDecodeWarnings warnings = LoadPhotoFileWithWarnings(path, target);
    if (!warnings.Damaged())
        return;
    const QString message = DamageMessage(path, warnings);
    if (strict)
        throw EImageDecode(message.toStdString());
    CliWarning(message);
}

namespace {

void PrintHelp()
{
    QTextStream out(stdout);
    out << "Usage: vellumi-cli COMMAND [ARGUMENTS]\n"
           "       vellumi-cli --help | --version\n\n"
           "Runs Vellumi's editing core without a window.\n";
    // A copy is sorted, so help lists commands by name whatever order they registered in, and the
    // registry keeps its order.
    auto commands = CliCommands();
    std::sort(commands.begin(), commands.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    if (!commands.empty()) {
        out << "\nCommands:\n";
        for (const TCliCommand &command : commands)
            out << "  " << command.name << ' ' << command.usage << "\n      " << command.summary << '\n';
    }
}

} // namespace

// Both variables are set before QGuiApplication is built, as it picks its platform then; each is
// set only when empty, so a value the user gives wins.
int main(int argc, char *argv[])
{
    // Text painting (captions, balloons) needs a GUI application; the
    // offscreen platform keeps it free of any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Outside a desktop session (scripts, cron) there is no runtime folder;
    // the one Qt would pick is made here, so batch runs print no warning.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // For user id 1000 with /tmp as temp path this is /tmp/runtime-1000; an existing folder is
        // taken as is, and any other mkdir failure leaves the variable unset.
        const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(getuid());
        if (mkdir(runtime.constData(), 0700) == 0 || errno == EEXIST)
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // No command at all prints help but exits 2 as a usage error, while --help exits 0.
    if (args.isEmpty()) {
        PrintHelp();
        return 2;
    }
    const QString first = args.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintHelp();
        return 0;
    }
    if (first == QLatin1String("--version")) {
        QTextStream(stdout) << "vellumi-cli " << VELLUMI_VERSION << '\n';
        return 0;
    }
    // Names compare exactly; if two commands share a name, the first registered runs.
    for (const TCliCommand &command : CliCommands())
        if (command.name == first)
            return command.run(args);
    CliError(QStringLiteral("unknown command '%1' (see --help)").arg(first));
    return 2;
}
