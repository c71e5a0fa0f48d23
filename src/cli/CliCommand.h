#pragma once
// The commands of vellumi-cli. Each command lives in a file of its own and
// registers itself with a static TCliRegistration.

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <vector>

struct TCliCommand {
    QString name;
    QString usage;   // argument synopsis, shown by --help
    QString summary; // one line
    // Runs with the arguments after the command name; returns the exit code.
    std::function<int(const QStringList &)> run;
};

std::vector<TCliCommand> &CliCommands();

struct TCliRegistration {
    explicit TCliRegistration(TCliCommand command) { CliCommands().push_back(std::move(command)); }
};

class TBitmap32;
struct TDecodeWarnings;

// Messages for the user go to standard error, one line each.
void CliError(const QString &message);
void CliWarning(const QString &message);
// The message of a command that failed on an exception.
void CliFailure(const std::exception &failure);

// Decodes a command's input photo. Damage the decoder read past is a
// warning naming the file, or with strict a failure (EImageDecode).
void LoadInputPhoto(const QString &path, TBitmap32 &target, bool strict);
