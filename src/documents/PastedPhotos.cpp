/*
 * Keeps pasted pictures as PNG files in one folder: PastedFolder gives the folder, PastedPhotoPath
 * picks a free name there from the paste time, and RemoveStalePastedPhotos deletes old files that
 * nothing refers to.
 */
#include "documents/PastedPhotos.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr int KeptDays = 30;

} // namespace

QString PastedFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vellumi/Pasted");
}

QString PastedPhotoPath(const QString &folder, const QDateTime &when)
{
    const QString stem = folder + QStringLiteral("/Vellumi_") + when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = stem + QStringLiteral(".png");
    // Suffixes count up from 2 until a name is free: when the plain name and the " (2)" name both
    // exist, the result ends in " (3).png".
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = stem + QStringLiteral(" (%1).png").arg(copy);
    return path;
}

QStringList RemoveStalePastedPhotos(const QString &folder, const QStringList &referenced, const QDateTime &now)
{
    QSet<QString> kept;
    for (const QString &path : referenced)
        kept.insert(QFileInfo(path).absoluteFilePath().toCaseFolded());
    QStringList removed;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files);
    for (const QFileInfo &file : files) {
        // Both sides are compared as absolute, case-folded paths, so a referenced file is kept
        // however its path is cased; an unreferenced file is kept while it is at most KeptDays
        // old.
        if (kept.contains(file.absoluteFilePath().toCaseFolded()) || file.lastModified().daysTo(now) <= KeptDays)
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            removed << file.absoluteFilePath();
    }
    return removed;
}
