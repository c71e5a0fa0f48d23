/*
 * Builds one target path in folder for each photo, so that no two targets in the list share a name
 * when letter case is ignored.
 */
#include "documents/QuickSaveNames.h"

#include "documents/ImageCodecs.h"

#include <QFileInfo>
#include <QSet>

QStringList QuickSaveTargets(const QString &folder, const QStringList &photoPaths)
{
    QStringList targets;
    QSet<QString> taken;
    for (const QString &path : photoPaths) {
        const QString name = PhotoWritePath(QStringLiteral("Vellumi_") + QFileInfo(path).fileName());
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString stem = name.left(dot), extension = name.mid(dot);
        QString candidate = name;
        // Two inputs that both become Vellumi_a.png give Vellumi_a.png and then Vellumi_a (2).png.
        for (int copy = 2; taken.contains(candidate.toCaseFolded()); ++copy)
            candidate = stem + QStringLiteral(" (%1)").arg(copy) + extension;
        taken.insert(candidate.toCaseFolded());
        targets << folder + u'/' + candidate;
    }
    return targets;
}
