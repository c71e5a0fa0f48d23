/*
 * Turns each TSession into files in one folder. TSessionFiles writes a log per photo, under a
 * fresh number and only when its records changed, then the index that names the logs, and removes
 * obsolete logs last. Between writes it remembers the log of each case-folded path, the obsolete
 * names and the last index text, so an unchanged session writes nothing. TSessionWriter runs it on
 * a thread of its own: Post replaces the one pending session under the mutex, Run writes it
 * without the lock, and Flush waits until nothing is pending or busy.
 */
#include "session/SessionWriter.h"

#include "documents/SafeFile.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

const QString IndexName = QStringLiteral("index.json");

QStringList LogFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("photo-*.log")}, QDir::Files);
}

// Strips the 6-character "photo-" and the 4-character ".log": "photo-12.log" gives mid(6, 2) =
// "12", which is 12.
qint64 LogNumber(const QString &name) { return name.mid(6, name.size() - 10).toLongLong(); }

// Every record ends with a newline, the last one too; an empty list gives an empty file.
QByteArray LogText(const QStringList &records)
{
    QByteArray text;
    for (const QString &record : records) {
        text += record.toUtf8();
        text += '\n';
    }
    return text;
}

} // namespace

TSessionFiles::TSessionFiles(QString folder) : FFolder(std::move(folder))
{
    // Logs of an earlier run (a restored session) give way to this run's
    // once its first index is written.
    FObsolete = LogFiles(FFolder);
    // Numbering starts past the highest existing log: with photo-3.log and photo-7.log the next is
    // 8, so no restored log is overwritten.
    for (const QString &name : FObsolete)
        FNextLog = std::max(FNextLog, LogNumber(name) + 1);
}

void TSessionFiles::WriteFile(const QString &name, const QByteArray &bytes)
{
    TSafeFile file(FFolder + u'/' + name);
    if (!file.Open() || file.write(bytes) != bytes.size() || !file.Commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(name, file.Failure()).toStdString());
}

void TSessionFiles::Write(const TSession &session)
{
    if (session.Empty()) {
        Clear();
        return;
    }
    if (!QDir().mkpath(FFolder))
        throw std::runtime_error(QStringLiteral("cannot make the folder %1").arg(FFolder).toStdString());
    TSessionIndex index;
    index.Selected = session.Selected;
    index.Mode = session.Mode;
    QHash<QString, TWrittenLog> logs;
    for (const TSessionPhoto &photo : session.Photos) {
        const QString key = photo.Path.toCaseFolded();
        // take removes the entry, so after the loop FLogs holds only photos no longer open.
        TWrittenLog log = FLogs.take(key);
        if (log.Name.isEmpty() || log.Records != photo.Records) {
            if (!log.Name.isEmpty())
                FObsolete << log.Name;
            // A changed log gets a new file rather than a rewrite, so the index on disk still
            // names a complete log until the new index replaces it.
            log = {QStringLiteral("photo-%1.log").arg(FNextLog++), photo.Records};
            WriteFile(log.Name, LogText(photo.Records));
        }
        index.Photos << TSessionIndexPhoto{photo.Path, photo.Size,           photo.Modified,
                                           photo.Position, int(photo.Records.size()), log.Name};
        logs.insert(key, log);
    }
    for (const TWrittenLog &gone : std::as_const(FLogs))
        FObsolete << gone.Name;
    FLogs = std::move(logs);
    const QByteArray text = SessionIndexText(index);
    // FIndex starts empty, so the first write always writes the index.
    if (text != FIndex) {
        WriteFile(IndexName, text);
        FIndex = text;
    }
    // Removal comes after the index, so no index on disk names a removed log.
    RemoveObsolete();
}

void TSessionFiles::RemoveObsolete()
{
    for (const QString &name : std::as_const(FObsolete))
        QFile::remove(FFolder + u'/' + name);
    FObsolete.clear();
}

void TSessionFiles::Clear()
{
    // The index goes first: without it nothing is restored, whatever logs
    // a kill leaves behind.
    QFile::remove(FFolder + u'/' + IndexName);
    // Every log file in the folder, including ones from earlier runs.
    FObsolete << LogFiles(FFolder);
    RemoveObsolete();
    QDir().rmdir(FFolder);
    // With nothing remembered, the next non-empty Write rewrites every log and the index.
    FLogs.clear();
    FIndex.clear();
}

TSessionWriter::TSessionWriter(QString folder, std::function<void(const QString &)> failed)
    : FFiles(std::move(folder)), FFailed(std::move(failed)), FThread([this] { Run(); })
{
}

TSessionWriter::~TSessionWriter()
{
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FWake.notify_all();
    FThread.join();
}

void TSessionWriter::Post(TSession session)
{
    {
        std::lock_guard lock(FMutex);
        // Only the newest unwritten session is kept.
        FPending = std::move(session);
    }
    FWake.notify_all();
}

void TSessionWriter::Flush()
{
    std::unique_lock lock(FMutex);
    FIdle.wait(lock, [this] { return !FPending && !FBusy; });
}

QString TSessionWriter::LastFailure() const
{
    std::lock_guard lock(FMutex);
    return FFailure;
}

void TSessionWriter::Run()
{
    std::unique_lock lock(FMutex);
    for (;;) {
        FWake.wait(lock, [this] { return FPending || FStop; });
        // This breaks only when stopping with nothing pending, so the destructor lets a last
        // session be written.
        if (!FPending)
            break;
        const TSession session = std::move(*FPending);
        FPending.reset();
        FBusy = true;
        lock.unlock();
        QString failure;
        try {
            FFiles.Write(session);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        lock.lock();
        // The callback fires only when a failure follows a success. Failing, failing, succeeding,
        // then failing again calls it for the first and the fourth write.
        const bool newlyFailed = !failure.isEmpty() && FFailure.isEmpty();
        FFailure = failure;
        if (newlyFailed && FFailed) {
            // Called without the lock, so the callback may use Post or LastFailure without
            // deadlock.
            lock.unlock();
            FFailed(failure);
            lock.lock();
        }
        FBusy = false;
        FIdle.notify_all();
    }
    // Wakes any Flush still waiting as the thread ends.
    FIdle.notify_all();
}
