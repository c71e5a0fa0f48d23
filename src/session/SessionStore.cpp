/*
 * Reads and checks the kept session and builds the session to be written. ParseSessionIndex turns
 * the index JSON into a TSessionIndex, and ParseSessionLog checks each photo's log against the
 * record count the index gives; any problem throws ESessionDamaged. ReadSession joins the two,
 * capping each file's size before reading it. SessionIndexText writes the keys ParseSessionIndex
 * reads. SessionPhotos and PhotoFileStamp build the photos to write from the open image list,
 * using a stamp cache owned by the caller so each file's size and time are taken only once.
 */
#include "session/SessionStore.h"

#include "history/OpRecord.h"
#include "history/OpRecordLog.h"
#include "history/UndoRedoList.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

// The only format accepted: WholeNumber's range of [1, 1] already throws for any other value.
constexpr int IndexFormat = 1;

// The read checks below all report through this, so callers catch the one type ESessionDamaged.
[[noreturn]] void Damaged(const QString &reason) { throw ESessionDamaged(reason.toStdString()); }

bool LogNameIsPlain(const QString &name)
{
    // Only digits may follow "photo-", so a log name from the index can hold no separator and
    // stays inside the session folder. At most 18 digits fit a qint64, which the writer parses the
    // number back into; the static pattern is compiled once.
    static const QRegularExpression plain(QStringLiteral("^photo-[0-9]{1,18}\\.log$"));
    return plain.match(name).hasMatch();
}

// A whole number within [low, high], or the index is damaged.
qint64 WholeNumber(const QJsonObject &object, const char *key, qint64 low, qint64 high)
{
    const QJsonValue value = object.value(QLatin1String(key));
    const double number = value.toDouble();
    // The range first: converting a number beyond 64 bits is undefined.
    if (!value.isDouble() || !(number >= double(low) && number <= double(high)) || number != std::trunc(number))
        Damaged(QStringLiteral("\"%1\" is missing or out of range").arg(QLatin1String(key)));
    return qint64(number);
}

QByteArray ReadLimited(const QString &path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Damaged(QStringLiteral("%1 cannot be read: %2").arg(QFileInfo(path).fileName(), file.errorString()));
    // The size is tested before readAll, so a file over the limit is refused without loading it.
    if (file.size() > limit)
        Damaged(QStringLiteral("%1 is larger than %2 bytes").arg(QFileInfo(path).fileName()).arg(limit));
    return file.readAll();
}

} // namespace

int TSession::RecordCount() const
{
    int count = 0;
    for (const TSessionPhoto &photo : Photos)
        count += int(photo.Records.size());
    return count;
}

QString SessionRoot()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/Vellumi");
}

QString SessionFolder(const QString &root) { return root + QStringLiteral("/session"); }

QString PreviousSessionFolder(const QString &root) { return root + QStringLiteral("/previous-session"); }

TSessionIndex ParseSessionIndex(const QByteArray &bytes)
{
    // Any caller may pass bytes here, not only ReadLimited, so the cap is applied again.
    if (bytes.size() > MaxSessionIndexBytes)
        Damaged(QStringLiteral("the index is larger than %1 bytes").arg(MaxSessionIndexBytes));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        Damaged(QStringLiteral("the index is not a JSON object"));
    const QJsonObject root = document.object();
    if (WholeNumber(root, "format", IndexFormat, IndexFormat) != IndexFormat)
        Damaged(QStringLiteral("unknown index format"));
    const QJsonValue photos = root.value(QLatin1String("photos"));
    // The count is capped before the loop, so a huge array is refused before any entry is parsed.
    if (!photos.isArray() || photos.toArray().size() > MaxSessionPhotos)
        Damaged(QStringLiteral("\"photos\" is missing or has more than %1 entries").arg(MaxSessionPhotos));

    TSessionIndex index;
    QSet<QString> paths, logs;
    for (const QJsonValue &entry : photos.toArray()) {
        if (!entry.isObject())
            Damaged(QStringLiteral("a photo entry is not an object"));
        const QJsonObject object = entry.toObject();
        TSessionIndexPhoto photo;
        photo.Path = object.value(QLatin1String("path")).toString();
        photo.Log = object.value(QLatin1String("log")).toString();
        if (photo.Path.isEmpty() || QDir::isRelativePath(photo.Path))
            Damaged(QStringLiteral("a photo has no absolute path"));
        if (!LogNameIsPlain(photo.Log))
            Damaged(QStringLiteral("a photo's log name is not a plain log name"));
        // A Size of -1 is allowed because PhotoFileStamp leaves it for an unreadable file. The
        // ±2^52 bounds stay within the integers a JSON double holds exactly.
        photo.Size = WholeNumber(object, "size", -1, qint64(1) << 52);
        photo.Modified = WholeNumber(object, "modified", -(qint64(1) << 52), qint64(1) << 52);
        // The same cap that ReadSession puts on the log's bytes.
        photo.Records = int(WholeNumber(object, "records", 0, MaxLogBytes));
        // Bound by this photo's own record count, so it is parsed after Records. With 3 records
        // the range is -1..2; with 0 records it is only -1.
        photo.Position = int(WholeNumber(object, "position", -1, photo.Records - 1));
        // Paths are compared case-folded, so "/a/X.jpg" and "/a/x.jpg" are the same photo; the
        // writer keys its logs the same way. Log names are compared exactly.
        const QString key = photo.Path.toCaseFolded();
        if (paths.contains(key) || logs.contains(photo.Log))
            Damaged(QStringLiteral("a photo or a log is named twice"));
        paths.insert(key);
        logs.insert(photo.Log);
        index.Photos << photo;
    }
    // Read after the loop, once the count is known. With no photos only -1 passes.
    index.Selected = int(WholeNumber(root, "selected", -1, index.Photos.size() - 1));
    index.Mode = int(WholeNumber(root, "mode", 0, MaxSessionMode));
    return index;
}

QByteArray SessionIndexText(const TSessionIndex &index)
{
    QJsonArray photos;
    for (const TSessionIndexPhoto &photo : index.Photos)
        photos.append(QJsonObject{{QStringLiteral("path"), photo.Path},
                                  {QStringLiteral("size"), photo.Size},
                                  {QStringLiteral("modified"), photo.Modified},
                                  {QStringLiteral("position"), photo.Position},
                                  {QStringLiteral("records"), photo.Records},
                                  {QStringLiteral("log"), photo.Log}});
    const QJsonObject root{{QStringLiteral("format"), IndexFormat},
                           {QStringLiteral("selected"), index.Selected},
                           {QStringLiteral("mode"), index.Mode},
                           {QStringLiteral("photos"), photos}};
    // The keys match those ParseSessionIndex reads; indented output keeps the file readable by
    // hand.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QStringList ParseSessionLog(const QByteArray &bytes, int expected)
{
    // QBuffer needs a non-const array. The copy shares its data implicitly until written.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QStringList records;
    // ReadRecordLog and TOpRecord::Parse may both throw; any std::exception becomes
    // ESessionDamaged. Each record is parsed only to prove it reads, and its text is kept.
    try {
        records = ReadRecordLog(buffer);
        for (const QString &record : records)
            TOpRecord::Parse(record);
    } catch (const std::exception &error) {
        Damaged(QString::fromUtf8(error.what()));
    }
    // A log that reads well is still damaged if it disagrees with the index's count.
    if (records.size() != expected)
        Damaged(QStringLiteral("a log holds %1 records instead of %2").arg(records.size()).arg(expected));
    return records;
}

TSession ReadSession(const QString &folder)
{
    const QString indexPath = folder + QStringLiteral("/index.json");
    // With no index there is no session: an empty TSession, not damage, even if log files remain.
    if (!QFileInfo::exists(indexPath))
        return {};
    const TSessionIndex index = ParseSessionIndex(ReadLimited(indexPath, MaxSessionIndexBytes));
    TSession session;
    session.Selected = index.Selected;
    session.Mode = index.Mode;
    for (const TSessionIndexPhoto &entry : index.Photos) {
        TSessionPhoto photo{entry.Path, entry.Size, entry.Modified, entry.Position, {}};
        // entry.Log has passed LogNameIsPlain, so this path stays inside folder.
        photo.Records = ParseSessionLog(ReadLimited(folder + u'/' + entry.Log, MaxLogBytes), entry.Records);
        session.Photos << photo;
    }
    return session;
}

bool SetSessionAside(const QString &root)
{
    const QString folder = SessionFolder(root), previous = PreviousSessionFolder(root);
    if (!QFileInfo::exists(folder))
        return false;
    // Emptied first, so the rename has a free target; only one set-aside generation is kept.
    QDir(previous).removeRecursively();
    if (QDir().rename(folder, previous))
        return true;
    // A folder that will not move must still not come back at every start.
    return QDir(folder).removeRecursively();
}

TSessionPhoto PhotoFileStamp(const QString &path)
{
    // Size stays -1 and Modified 0 when the path is missing or is not a regular file.
    TSessionPhoto stamp;
    stamp.Path = path;
    const QFileInfo info(path);
    if (info.isFile()) {
        stamp.Size = info.size();
        stamp.Modified = info.lastModified().toMSecsSinceEpoch();
    }
    return stamp;
}

bool PhotoFileUnchanged(const TSessionPhoto &photo)
{
    const TSessionPhoto now = PhotoFileStamp(photo.Path);
    // now.Size >= 0 means a missing file never counts as unchanged, even against a stored Size of
    // -1.
    return now.Size >= 0 && now.Size == photo.Size && now.Modified == photo.Modified;
}

QList<TSessionPhoto> SessionPhotos(const TUndoRedoImgList &photos, QHash<QString, TSessionPhoto> &stamps)
{
    QList<TSessionPhoto> kept;
    kept.reserve(photos.Count());
    for (int i = 0; i < photos.Count(); ++i) {
        const TUndoRedoImgListItem &item = photos.GetItem(i);
        // The stamp is taken the first time a path is seen and reused afterwards. Later saves
        // therefore keep the file as first opened, and a file changed outside the editor fails
        // PhotoFileUnchanged on restore. Keys are exact paths, not case-folded.
        auto stamp = stamps.find(item.OriFilePath);
        if (stamp == stamps.end())
            stamp = stamps.insert(item.OriFilePath, PhotoFileStamp(item.OriFilePath));
        TSessionPhoto photo = *stamp;
        photo.Position = item.Index;
        const TUndoRedoList &log = *item.UndoRedoList;
        photo.Records.reserve(log.Count());
        for (int r = 0; r < log.Count(); ++r)
            photo.Records << log.GetItem(r).Apply_Str;
        kept << photo;
    }
    return kept;
}
