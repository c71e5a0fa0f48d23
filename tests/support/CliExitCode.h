#pragma once
// Running vellumi-cli from a Qt Test, for targets that define VELLUMI_CLI.

#include <QProcess>
#include <QStringList>

// vellumi-cli's exit code, -1 when it did not end normally.
inline int RunCli(const QStringList &args)
{
    QProcess cli;
    cli.start(QStringLiteral(VELLUMI_CLI), args);
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit)
        return -1;
    return cli.exitCode();
}
