/*
 * Replays records onto one photo without a window and serves the batch option parsing.
 * ReplayOntoPhoto builds a fresh engine with every applier registered, a one-photo history list
 * holding the records, and a view. It then reloads that photo so the records replay, and renders
 * the view into the picture. ReadLogFile and ParseViewport read option values, and DamageMessage
 * words a damaged decode.
 */
#include "batch/PhotoReplay.h"

#include "history/ApplierRegistry.h"
#include "history/OpRecordLog.h"

#include <QFile>
#include <QRegularExpression>

QString DamageMessage(const QString &path, const TDecodeWarnings &warnings)
{
    return QStringLiteral("\"%1\": the picture's data is damaged (%2)")
        .arg(path, warnings.Damage.join(QStringLiteral("; ")));
}

void ReplayOntoPhoto(const QString &path, const QStringList &records, const QSize &viewport, const TDecodeFn &decode,
                     const std::function<void(const QString &)> &notice, TBitmap32 &picture)
{
    TReplayEngine engine;
    RegisterAllAppliers(engine.Appliers);
    engine.Hooks.RecordNotice.Add(
        [&](const QString &message, const QString &subject) { notice(subject + QStringLiteral(": ") + message); });
    TUndoRedoImgList photos;
    TUndoRedoImgListItem &photo = photos.AddItem(-1, path, nullptr);
    for (const QString &record : records)
        photo.LogRecord(record);
    TImgView32 view;
    THistorySession session{engine, photos, view, [&](const QString &file, TBitmap32 &target) {
                                decode(file, target);
                                // The viewport is set inside the decode callback, once the
                                // picture's size is known; an invalid viewport means the picture's
                                // own size.
                                view.SetViewportSize(viewport.isValid() ? viewport
                                                                        : QSize(target.Width(), target.Height()));
                            }};
    ReloadPhoto(session, 0);
    view.RenderViewToBitmap(picture);
}

bool ReadLogFile(const QString &path, QStringList &records, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read the log '%1': %2").arg(path, file.errorString());
        return false;
    }
    try {
        // Appends, so records from an earlier --log or --record are kept.
        records << ReadRecordLog(file);
    } catch (const ERecordLog &e) {
        error = QStringLiteral("cannot read the log '%1': %2").arg(path, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool ParseViewport(const QString &text, QSize &size)
{
    // Each side has a leading 1–9 and at most six digits: "0x5", "1920X1080" with a capital X and
    // "1234567x1" are refused.
    static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]{0,5})x([1-9][0-9]{0,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return true;
}
