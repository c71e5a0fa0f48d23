/*
 * Tests the single-instance handover by starting the peer program at PEER_PATH. The peer claims a
 * socket name and prints "primary" or "secondary". A primary peer then prints an "open" line for
 * each file it receives and "raise" before quitting. Each socket name includes this test's process
 * ID, so runs do not collide. One test binds a raw Unix socket that holds the name without
 * listening, to check that a later start retries. The last test starts two real editors from
 * EDITOR_PATH.
 */
#include "platform/ui/SingleInstance.h"

#include <QtTest>

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class SingleInstanceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void secondStartAsksTheFirstToRaiseAndEnds()
    {
        const QString name = QStringLiteral("VellumiTest-%1").arg(QCoreApplication::applicationPid());
        QProcess first;
        first.start(PEER_PATH, {name});
        QVERIFY(first.waitForStarted());
        QVERIFY(first.waitForReadyRead(5000));
        // The first line appears once the first peer has claimed the name, and it must be primary.
        QCOMPARE(first.readLine().trimmed(), QByteArray("primary"));

        QProcess second;
        second.start(PEER_PATH, {name});
        // A second peer with the same name hands over and exits with code 0; the first then prints
        // raise, which ends its event loop.
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("secondary"));
        QCOMPARE(second.exitCode(), 0);

        QVERIFY(first.waitForFinished(5000));
        QCOMPARE(first.readAllStandardOutput().trimmed(), QByteArray("raise"));
    }

    void filesReachTheFirstInstance()
    {
        const QString name = QStringLiteral("VellumiFiles-%1").arg(QCoreApplication::applicationPid());
        QProcess first;
        first.start(PEER_PATH, {name});
        QVERIFY(first.waitForReadyRead(5000));
        QCOMPARE(first.readLine().trimmed(), QByteArray("primary"));
        // A name with a line break and one outside ASCII arrive whole.
        const QStringList files = {"/photos/바다 1.jpg", "/photos/odd\nname.png"};
        QProcess second;
        second.start(PEER_PATH, QStringList{name} + files);
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("secondary"));
        QVERIFY(first.waitForFinished(5000));
        // Files arrive in order, each whole on its own open line, followed by raise.
        QCOMPARE(QString::fromUtf8(first.readAllStandardOutput()).trimmed(),
                 "open " + files[0] + "\nopen " + files[1] + "\nraise");
    }

    void aStartThatFindsTheFirstStillStartingTriesAgain()
    {
        // A socket that holds the name without listening stands for an
        // instance that has not got that far yet.
        const QByteArray name = QStringLiteral("VellumiSlow-%1").arg(QCoreApplication::applicationPid()).toUtf8();
        const int holder = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(holder >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path[0] stays zero from the value-initialization, which puts the name in Linux's
        // abstract namespace; the length counts the path offset, that leading zero and the name,
        // with no terminator.
        std::memcpy(address.sun_path + 1, name.constData(), std::size_t(name.size()));
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(name.size()));
        QCOMPARE(::bind(holder, reinterpret_cast<sockaddr *>(&address), length), 0);

        QProcess second;
        second.start(PEER_PATH, {QString::fromUtf8(name), "/photos/sea.jpg"});
        QVERIFY(second.waitForStarted());
        // After 700 ms the second peer is still running, so a name that is bound but refuses
        // connections makes it wait and retry rather than end.
        QTest::qWait(700);
        QCOMPARE(second.state(), QProcess::Running);
        QCOMPARE(::listen(holder, 1), 0);
        // Once listening, the single accepted connection carries the whole handover, read until
        // the peer closes it.
        const int connection = ::accept(holder, nullptr, nullptr);
        QVERIFY(connection >= 0);
        QByteArray message;
        char chunk[256];
        for (ssize_t got; (got = ::read(connection, chunk, sizeof chunk)) > 0;)
            message.append(chunk, qsizetype(got));
        ::close(connection);
        ::close(holder);
        // Wire format: one open line per file with slashes percent-encoded as %2F, then raise,
        // each ending in a newline.
        QCOMPARE(message, QByteArray("open %2Fphotos%2Fsea.jpg\nraise\n"));
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("secondary"));
    }

    void nameCarriesTheUser()
    {
        // Changing USER changes SocketName, and the name keeps its Vellumi- prefix.
        qputenv("USER", "alice");
        const QString alice = TSingleInstance::SocketName();
        qputenv("USER", "bob");
        QVERIFY(alice != TSingleInstance::SocketName());
        QVERIFY(alice.startsWith("Vellumi-"));
    }

    void secondEditorEndsWithoutAWindow()
    {
        // Two real editors on the offscreen platform: the second must end by
        // itself while the first keeps running.
        QTemporaryDir dir;
        // A private registry, state folder and HOME, plus a per-run USER, keep both editors away
        // from the user's settings and from other runs' socket names; the offscreen platform needs
        // no display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELLUMI_REGISTRY", dir.filePath("registry.json"));
        env.insert("XDG_STATE_HOME", dir.filePath("state"));
        env.insert("HOME", dir.path());
        env.insert("USER", QStringLiteral("vellumi-test-%1").arg(QCoreApplication::applicationPid()));
        QProcess first, second;
        first.setProcessEnvironment(env);
        second.setProcessEnvironment(env);
        first.start(EDITOR_PATH, {});
        QVERIFY(first.waitForStarted());
        // Gives the first editor time to claim the name before the second starts.
        QTest::qWait(1500);
        QCOMPARE(first.state(), QProcess::Running);
        second.start(EDITOR_PATH, {});
        // The second editor must end with code 0 within 10 s while the first keeps running, until
        // the test terminates it.
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        QVERIFY(first.waitForFinished(5000));
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
