#pragma once
// vellumi-cli in the save fault rigs: in mounts of its own, and as nobody.

#include "support/CliTestSupport.h"
#include "support/PrivateMounts.h"
#include "support/WriteFaults.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

// Runs script under sh in mounts of its own (unshare's option), with D set to
// folder and CLI to program; the exit code of sh, which must write no errors.
inline int RunCliScriptInPrivateMounts(const QString &unshare, const QString &folder, const QString &program,
                                       const QString &script)
{
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("D"), folder);
    variables.insert(QStringLiteral("CLI"), program);
    const TShellRun run = RunInPrivateMounts(unshare, script, variables);
    EXPECT_EQ(run.errors, QByteArray());
    return run.exitCode;
}

// Whether nobody can run program here: setpriv is present and the build folder open.
inline bool NobodyCanRun(const QString &program)
{
    return QProcess::execute(QStringLiteral("setpriv"), AsNobody(program) + QStringList{"--version"}) == 0;
}

// Runs program as nobody with args; its exit code (-1 when it crashed) and errors.
inline TCliRun RunAsNobody(const QString &program, const QStringList &args)
{
    QProcess cli;
    cli.start(QStringLiteral("setpriv"), AsNobody(program) + args);
    EXPECT_TRUE(cli.waitForFinished(60000));
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardError())};
}
