#pragma once
// Mount namespaces of the tests' own for the save fault rigs: a full or a
// read-only file system over a test's folder that nothing outside sees.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <sched.h>
#include <sys/mount.h>

// The unshare option that gives a child process mounts of its own: "-m" as
// root, else "-rm" (a mapped root); empty where neither works here.
inline QString UnshareMountOption()
{
    for (const char *option : {"-m", "-rm"})
        if (QProcess::execute(QStringLiteral("unshare"), {QLatin1String(option), QStringLiteral("true")}) == 0)
            return QLatin1String(option);
    return {};
}

struct TShellRun {
    int exitCode;     // -1 when sh did not finish in time
    QByteArray errors; // what sh itself wrote to standard error
};

// Runs script under sh in mounts of its own, with the variables given added
// to the environment.
inline TShellRun RunInPrivateMounts(const QString &option, const QString &script,
                                    const QProcessEnvironment &variables)
{
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variables);
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("unshare"), {option, QStringLiteral("sh"), QStringLiteral("-c"), script});
    if (!shell.waitForFinished(60000))
        return {-1, shell.readAllStandardError()};
    return {shell.exitCode(), shell.readAllStandardError()};
}

// Moves this process into mounts of its own (root only; threads allowed),
// so that a window test can put a small disk over one of its folders.
inline bool EnterPrivateMounts()
{
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
