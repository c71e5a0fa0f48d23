#pragma once
// The open photos of a run, kept on disk so that a crash, a kill or a power
// cut loses no edit: an index ("index.json": paths, file sizes and times,
// positions, the selected photo, the edit mode) and one log file per photo,
// one record a line, in "$XDG_STATE_HOME/Vellumi/session/". No image data.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class TUndoRedoImgList;

struct TSessionPhoto {
    QString Path;
    // The file as it was when the photo was opened: a restore leaves out a
    // photo whose file no longer matches.
    qint64 Size = -1;
    qint64 Modified = 0; // milliseconds since the epoch, UTC
    int Position = -1;
    QStringList Records;

    bool operator==(const TSessionPhoto &) const = default;
};

struct TSession {
    QList<TSessionPhoto> Photos;
    int Selected = -1;
    int Mode = 0;

    bool Empty() const { return Photos.isEmpty(); }
    int RecordCount() const;
    bool operator==(const TSession &) const = default;
};

// A session that cannot be read; the message says what is wrong.
class ESessionDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading limits: an index beyond them is damaged rather than read.
constexpr qint64 MaxSessionIndexBytes = qint64(4) << 20;
constexpr int MaxSessionPhotos = 10000;
// The highest edit mode a session may name (iectHori).
constexpr int MaxSessionMode = 10;

// "$XDG_STATE_HOME/Vellumi" (an unset or relative variable means
// ~/.local/state), where the session folder and the one set aside live.
QString SessionRoot();
QString SessionFolder(const QString &root);
QString PreviousSessionFolder(const QString &root);

// One photo of the index, before its log is read.
struct TSessionIndexPhoto {
    QString Path;
    qint64 Size = -1;
    qint64 Modified = 0;
    int Position = -1;
    int Records = 0;
    QString Log; // file name inside the session folder
};

struct TSessionIndex {
    QList<TSessionIndexPhoto> Photos;
    int Selected = -1;
    int Mode = 0;
};

// The index's text; throws ESessionDamaged for anything but a complete,
// consistent index (positions within the logs, a selected photo that
// exists, log names that stay inside the folder, no path twice).
TSessionIndex ParseSessionIndex(const QByteArray &bytes);
QByteArray SessionIndexText(const TSessionIndex &index);
// A photo's log file; throws ESessionDamaged unless it holds exactly
// expected records, each of which reads as a record.
QStringList ParseSessionLog(const QByteArray &bytes, int expected);

// The session in folder; an empty session when there is none. Throws
// ESessionDamaged when it does not read.
TSession ReadSession(const QString &folder);
// Moves the session folder to the one set aside, replacing what was set
// aside before (one generation). False when nothing could be moved.
bool SetSessionAside(const QString &root);
// Whether the photo's file still has the size and time it had.
bool PhotoFileUnchanged(const TSessionPhoto &photo);
// The size and time of a file as a session keeps them; Size -1 when the
// file cannot be read.
TSessionPhoto PhotoFileStamp(const QString &path);
// The open photos as the session keeps them: paths, positions and records
// (shared, not copied). stamps holds the size and time of each file as first
// seen and gets those of photos new to it.
QList<TSessionPhoto> SessionPhotos(const TUndoRedoImgList &photos, QHash<QString, TSessionPhoto> &stamps);
