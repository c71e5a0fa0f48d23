// The generator is deterministic: two runs give the same bytes.

#include "ArtworkTestKit.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the generator once, with its beside and compiled outputs under folder, and returns a
// SHA-256 digest of every file found there. Each key is the path after folder, so it starts with a
// slash, as in "/beside/...". Keys match between two runs made in different temporary folders.
QMap<QString, QByteArray> RunGenerator(const QString &folder)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral(VELLUMI_ARTGEN),
              {QStringLiteral("--beside"), folder + QStringLiteral("/beside"), QStringLiteral("--compiled"),
               folder + QStringLiteral("/compiled"), QStringLiteral("--source"), QStringLiteral(VELLUMI_ARTWORK_SOURCE)});
    // These are EXPECTs, not ASSERTs: a wait longer than two minutes, a crash or a nonzero exit is
    // recorded as a failure, and the digests are still collected.
    EXPECT_TRUE(run.waitForFinished(120000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    QMap<QString, QByteArray> digests;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        digests.insert(path.mid(folder.size()), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return digests;
}

TEST(Generator, TwoRunsGiveIdenticalFiles)
{
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const QMap<QString, QByteArray> a = RunGenerator(first.path()), b = RunGenerator(second.path());
    EXPECT_GE(a.size(), 430);
    // The key lists are compared first, so a file made by only one run fails here. The loop then
    // compares contents; b.value of a missing key gives an empty array.
    EXPECT_EQ(a.keys(), b.keys());
    for (auto it = a.begin(); it != a.end(); ++it)
        EXPECT_EQ(it.value(), b.value(it.key())) << it.key().toStdString();

    // No two folders differ only in letter case: they would be one folder on
    // a file system that ignores case.
    QMap<QString, QString> folders;
    for (const QString &file : a.keys())
        for (qsizetype slash = file.indexOf(u'/', 1); slash > 0; slash = file.indexOf(u'/', slash + 1)) {
            const QString folder = file.left(slash);
            const QString other = folders.value(folder.toLower(), folder);
            EXPECT_EQ(other, folder);
            folders.insert(folder.toLower(), folder);
        }
}

TEST(Generator, RefusesIncompleteArguments)
{
    QProcess run;
    run.start(QStringLiteral(VELLUMI_ARTGEN), {QStringLiteral("--beside"), QStringLiteral("/nonexistent")});
    // Only the exit code is checked: given just --beside, the generator must finish within 30
    // seconds with a nonzero code.
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_NE(run.exitCode(), 0);
}

} // namespace
