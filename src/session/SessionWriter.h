#pragma once
// Writing the session: only the logs that changed since the last write go
// to disk, each under a new name, then the index that names them, each
// replaced whole (TSafeFile); logs no index names any more are removed
// last. A kill at any moment leaves the previous or the new session, never
// a mixture. TSessionWriter does the writing on a thread of its own.

#include "session/SessionStore.h"

#include <QHash>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class TSessionFiles {
public:
    explicit TSessionFiles(QString folder);
    // Writes session; an empty session removes the folder's files. Throws
    // std::runtime_error naming the file that could not be written.
    void Write(const TSession &session);
    const QString &Folder() const { return FFolder; }

private:
    struct TWrittenLog {
        QString Name;
        QStringList Records;
    };
    void Clear();
    void WriteFile(const QString &name, const QByteArray &bytes);
    void RemoveObsolete();

    QString FFolder;
    qint64 FNextLog = 1;
    QHash<QString, TWrittenLog> FLogs; // by the photo's path, case folded
    QStringList FObsolete;
    QByteArray FIndex;
};

class TSessionWriter {
public:
    // failed runs on the writing thread when a write fails after one that
    // did not, with what it ran into: a failing disk is told once, not at
    // every edit.
    explicit TSessionWriter(QString folder, std::function<void(const QString &failure)> failed = {});
    // Writes what is still pending before it goes.
    ~TSessionWriter();
    TSessionWriter(const TSessionWriter &) = delete;
    TSessionWriter &operator=(const TSessionWriter &) = delete;

    // Hands a session to the writing thread; a later one replaces one not
    // yet written. Costs a copy of shared strings on the caller's thread.
    void Post(TSession session);
    // Returns once everything posted is on disk (or failed).
    void Flush();
    // What the last write ran into, or an empty text.
    QString LastFailure() const;

private:
    void Run();

    TSessionFiles FFiles;
    std::function<void(const QString &)> FFailed;
    mutable std::mutex FMutex;
    std::condition_variable FWake, FIdle;
    std::optional<TSession> FPending;
    bool FBusy = false, FStop = false;
    QString FFailure;
    std::thread FThread;
};
