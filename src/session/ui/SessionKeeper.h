#pragma once
// The window side of the session: every change of a log or of the photo
// list hands the open photos to the session writer; at start a kept session
// (a crash, a kill, a power cut) is offered back, then the files of the
// command line open, and files handed over by later starts after them.

#include "session/SessionStore.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class TEditorContext;
class TSessionWriter;

class TSessionKeeper : public QObject {
    Q_OBJECT
public:
    // root: the folder that holds the session (SessionRoot() in the editor).
    explicit TSessionKeeper(TEditorContext &context, QString root = SessionRoot());
    // The last session handed over is on disk before it goes.
    ~TSessionKeeper() override;

    // Offers a kept session back, then opens files and keeps the session
    // from then on.
    void Start(const QStringList &files);
    // Files from another start: opened now, or after Start when it has not
    // run yet.
    void OpenFiles(const QStringList &files);

    // The open photos as the session keeps them.
    TSession Snapshot();
    // Waits until the session handed over last is on disk.
    void Flush();

    // The restore question; true restores. The editor asks with a message
    // box; tests answer it.
    std::function<bool(const QString &question)> AskRestore;

private:
    void Save();
    // A failing disk is told once per run of failed writes; editing goes on.
    void TellSessionNotKept(const QString &failure);
    void Restore(const TSession &kept);
    // Pasted pictures that no open photo or recent entry names, unchanged
    // for 30 days, go (the open photos include a restored session's).
    void RemoveStalePastedPhotos();

    TEditorContext &FContext;
    QString FRoot;
    std::unique_ptr<TSessionWriter> FWriter;
    bool FStarted = false;
    QStringList FWaiting;
    // The size and time of each photo's file when it was first seen.
    QHash<QString, TSessionPhoto> FStamps;
};
