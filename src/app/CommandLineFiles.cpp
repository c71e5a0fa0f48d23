/*
 * Turns the editor's arguments into absolute, cleaned file paths, dropping the skipped indices,
 * empty arguments, non-local addresses and options until a bare "--" ends them.
 */
#include "app/CommandLineFiles.h"

#include <QDir>
#include <QUrl>

QStringList CommandLineFiles(const QStringList &arguments, const QString &folder, const QSet<int> &skipped)
{
    QStringList files;
    bool options = true;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (skipped.contains(i) || argument.isEmpty())
            continue;
        // After "--", every later argument counts as a file, even one starting with "-"; a second
        // "--" is then a file name too.
        if (options && argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (options && argument.startsWith(u'-'))
            continue;
        QString path = argument;
        // What a file manager hands over as an address; other addresses name no file here.
        if (argument.startsWith(QLatin1String("file:")) || argument.contains(QLatin1String("://"))) {
            const QUrl url(argument);
            if (!url.isLocalFile())
                continue;
            path = url.toLocalFile();
        }
        files << QDir::cleanPath(QDir(folder).absoluteFilePath(path));
    }
    return files;
}
