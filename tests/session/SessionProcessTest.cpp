// Real editor processes on the offscreen platform with a private state
// folder, home and settings: edits survive a SIGKILL, and files given on the
// command line reach the running editor.

#include "documents/ImageCodecs.h"
#include "session/SessionStore.h"

#include <QtTest>

#include <csignal>

namespace {

// Writes a w×h picture filled with colour. A test later rewrites two.png 65 pixels wide instead of
// 64 to change its file.
void WritePhoto(const QString &path, int w, int h, TColor32 colour)
{
    TBitmap32 b(w, h);
    b.Clear(colour);
    SavePhotoFile(path, b);
}

} // namespace

// Every test starts peer editors with FEnv, talks to them through standard input and kills them.
// The tests share one state folder through FStateRoot, so a test that needs a clean start removes
// the session folder itself.
class SessionProcessTest : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QProcessEnvironment FEnv;
    // The Vellumi folder under the private XDG_STATE_HOME set in initTestCase.
    QString FStateRoot;

    QString Path(const QString &name) const { return FDir.filePath(name); }

    // A peer editor answering the restore question with answer; returns
    // what it said up to "ready".
    QStringList Start(QProcess &peer, const char *answer, const QStringList &files = {})
    {
        peer.setProcessEnvironment(FEnv);
        // The answer is always the first argument and the files follow it, which is the order
        // SessionPeer reads them in.
        peer.start(PEER_PATH, QStringList{QString::fromLatin1(answer)} + files);
        return ReadUntil(peer, "ready");
    }
    // Collects trimmed lines until one equals last, which is left out. The whole wait is limited
    // to 20 s: each wait for more output gets only the time still left. On a time-out, ReadUntil
    // warns with what was heard and appends "(timed out)", so any comparison with the result
    // fails.
    static QStringList ReadUntil(QProcess &peer, const QByteArray &last)
    {
        QStringList lines;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            while (peer.canReadLine()) {
                const QByteArray line = peer.readLine().trimmed();
                if (line == last)
                    return lines;
                lines << QString::fromUtf8(line);
            }
            if (!peer.waitForReadyRead(20000 - int(waited.elapsed())))
                break;
        }
        qWarning("no \"%s\" from the peer; it said: %s", last.constData(), qPrintable(lines.join(" / ")));
        return lines << QStringLiteral("(timed out)");
    }
    // All commands are written at once, then "state". The report comes back without "end": one
    // line per photo, then selected, mode and canvas. Three photos give six lines.
    static QStringList Command(QProcess &peer, const QStringList &commands)
    {
        for (const QString &command : commands)
            peer.write((command + u'\n').toUtf8());
        peer.write("state\n");
        return ReadUntil(peer, "end");
    }
    // SIGKILL lets the editor do nothing on its way out, so whatever is restored later must
    // already have been on disk.
    static void Kill(QProcess &peer)
    {
        ::kill(pid_t(peer.processId()), SIGKILL);
        peer.waitForFinished(5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        FStateRoot = Path("state/Vellumi");
        FEnv = QProcessEnvironment::systemEnvironment();
        FEnv.insert("QT_QPA_PLATFORM", "offscreen");
        FEnv.insert("XDG_STATE_HOME", Path("state"));
        FEnv.insert("HOME", Path("home"));
        FEnv.insert("XDG_CONFIG_HOME", Path("home/.config"));
        FEnv.insert("XDG_DATA_HOME", Path("home/.local/share"));
        FEnv.insert("VELLUMI_REGISTRY", Path("registry.json"));
        FEnv.insert("USER", QStringLiteral("vellumi-session-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(Path("home"));
        WritePhoto(Path("one.jpg"), 40, 30, Color32(200, 30, 30));
        WritePhoto(Path("two.png"), 64, 16, Color32(30, 200, 30));
        WritePhoto(Path("three.bmp"), 24, 20, Color32(30, 30, 200));
        WritePhoto(Path("four.png"), 10, 10, Color32(90, 90, 90));
    }

    void killedEditsComeBack()
    {
        QProcess first;
        // An empty list means the peer said nothing before "ready": no restore question and no
        // message.
        QCOMPARE(Start(first, "no", {Path("one.jpg"), Path("two.png"), Path("three.bmp")}), QStringList());
        // three.bmp is current: two turns, one undone.
        Command(first, {"turn", "turn", "undo"});
        Command(first, {"select 0", "turn"});
        // Traced per photo: one.jpg has one turn, so "photo 0 1". two.png has three turns with two
        // undone, so three records at position 0, "photo 0 3". three.bmp has two turns with one
        // undone, "photo 0 2". two.png, 64x16, keeps one turn, hence "canvas 16x64".
        const QStringList before =
            Command(first, {"select 1", "mode Mode_Color_", "turn", "turn", "turn", "undo", "undo"});
        QCOMPARE(before.size(), 6);
        QVERIFY2(before[0].startsWith("photo 0 1 ") && before[1].startsWith("photo 0 3 ") &&
                     before[2].startsWith("photo 0 2 "),
                 qPrintable(before.join(" / ")));
        QCOMPARE(before[3], QString("selected 1"));
        QCOMPARE(before[5], QString("canvas 16x64"));
        Kill(first);

        QProcess second;
        const QStringList said = Start(second, "yes");
        // The question is reported once, and nothing else comes before "ready".
        QCOMPARE(said, QStringList({"asked 사진 3장, 편집 6개"}));
        // Positions, redo tails, the selected photo, the mode and the canvas.
        QCOMPARE(Command(second, {}), before);
        Kill(second);
    }

    void changedPhotosAreLeftOutAndFilesOpenAfterTheRestore()
    {
        QProcess first;
        Start(first, "no", {Path("one.jpg"), Path("two.png"), Path("three.bmp")});
        Command(first, {"turn", "select 0", "turn"});
        Kill(first);
        // After the kill, two.png is rewritten one pixel wider, so its file no longer matches what
        // the session recorded.
        WritePhoto(Path("two.png"), 65, 16, Color32(30, 200, 30));

        QProcess second;
        const QStringList said = Start(second, "yes", {Path("four.png")});
        QCOMPARE(said.size(), 2);
        QCOMPARE(said[0], QString("asked 사진 3장, 편집 2개"));
        // The message names the changed two.png but not the unchanged one.jpg.
        QVERIFY2(said[1].startsWith("message ") && said[1].contains(Path("two.png")) &&
                     !said[1].contains(Path("one.jpg")),
                 qPrintable(said[1]));
        const QStringList state = Command(second, {});
        QCOMPARE(state.size(), 6);
        // Restored photos keep their one record at position 0. four.png, opened from the command
        // line after the restore, shows position -1, no records and "[]". It is also the selected
        // photo, at index 2.
        QCOMPARE(state[0], "photo 0 1 " + Path("one.jpg") + " [회전 (0)]");
        QCOMPARE(state[1], "photo 0 1 " + Path("three.bmp") + " [회전 (0)]");
        QCOMPARE(state[2], "photo -1 0 " + Path("four.png") + " []");
        QCOMPARE(state[3], QString("selected 2"));
        Kill(second);
    }

    void damagedSessionIsSetAsideAndDecliningStartsFresh()
    {
        QProcess first;
        Start(first, "no", {Path("one.jpg")});
        Command(first, {"turn"});
        Kill(first);
        // After the kill, index.json is overwritten with a truncated JSON text.
        QFile index(SessionFolder(FStateRoot) + "/index.json");
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("{\"format\": 1, \"photos\": [");
        index.close();

        QProcess second;
        // With a damaged index, nothing is asked. The editor starts empty (the first report line
        // is "selected -1"), and the damaged files appear in the previous-session folder.
        QCOMPARE(Start(second, "yes"), QStringList());
        QCOMPARE(Command(second, {}).first(), QString("selected -1"));
        QVERIFY(QFile::exists(PreviousSessionFolder(FStateRoot) + "/index.json"));
        Kill(second);

        QProcess third;
        Start(third, "no", {Path("one.jpg")});
        Command(third, {"turn", "turn"});
        Kill(third);
        QProcess fourth;
        // Answering "no" still asks the question. The declined session is then found in the
        // previous-session folder with one photo and two records, and the editor starts empty.
        QCOMPARE(Start(fourth, "no"), QStringList({"asked 사진 1장, 편집 2개"}));
        QCOMPARE(Command(fourth, {}).first(), QString("selected -1"));
        const TSession declined = ReadSession(PreviousSessionFolder(FStateRoot));
        QCOMPARE(declined.Photos.size(), 1);
        QCOMPARE(declined.Photos[0].Records.size(), 2);
        Kill(fourth);
    }

    void pastedPhotoComesBackEdited()
    {
        // The session folder is removed first, because the state folder is shared with the earlier
        // tests.
        QDir(SessionFolder(FStateRoot)).removeRecursively();
        QProcess first;
        Start(first, "no");
        const QStringList before = Command(first, {"paste", "turn"});
        // Four lines: one photo, then selected, mode and canvas.
        QCOMPARE(before.size(), 4);
        const QString pasted = Path("home/.local/share/Vellumi/Pasted/");
        // A pasted photo gets a .png file under the Pasted folder of the private XDG_DATA_HOME. It
        // is restored from that path like an opened file.
        QVERIFY2(before[0].startsWith("photo 0 1 " + pasted) && before[0].endsWith(".png [회전 (0)]"),
                 qPrintable(before[0]));
        QCOMPARE(before[3], QString("canvas 20x30"));
        Kill(first);

        QProcess second;
        QCOMPARE(Start(second, "yes"), QStringList({"asked 사진 1장, 편집 1개"}));
        QCOMPARE(Command(second, {}), before);
        Kill(second);
    }

    void filesOnTheCommandLineReachTheRunningEditor()
    {
        QDir(SessionFolder(FStateRoot)).removeRecursively();
        QProcess first, second;
        first.setProcessEnvironment(FEnv);
        second.setProcessEnvironment(FEnv);
        // Relative names are taken in the caller's folder.
        first.setWorkingDirectory(FDir.path());
        first.start(EDITOR_PATH, {"one.jpg"});
        QVERIFY(first.waitForStarted());
        // Reads the paths of the session on disk. A read that throws ESessionDamaged gives an
        // empty list, so the polling comparisons below simply try again.
        auto open = [&] {
            try {
                QStringList paths;
                for (const TSessionPhoto &photo : ReadSession(SessionFolder(FStateRoot)).Photos)
                    paths << photo.Path;
                return paths;
            } catch (const ESessionDamaged &) {
                return QStringList();
            }
        };
        QTRY_COMPARE_WITH_TIMEOUT(open(), QStringList({Path("one.jpg")}), 15000);
        second.start(EDITOR_PATH, {Path("two.png")});
        // The second editor must hand its file to the first and exit with code 0, while the first
        // keeps running and lists both paths in its session.
        QVERIFY(second.waitForFinished(15000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(open(), QStringList({Path("one.jpg"), Path("two.png")}), 15000);
        QCOMPARE(first.state(), QProcess::Running);
        Kill(first);
    }
};

// The test process itself needs no GUI; the peers run on the offscreen platform set in FEnv.
QTEST_GUILESS_MAIN(SessionProcessTest)
#include "SessionProcessTest.moc"
