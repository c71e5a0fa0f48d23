/*
 * Resolves a relative artwork name to an existing path by walking its parts one folder at a time
 * under each root that ArtworkRoots lists, returning the first root where every part matches.
 * MatchEntry tries the name as written first and only then scans the folder for a case-insensitive
 * match.
 */
#include "platform/ArtworkFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The entry of folder whose name equals name without regard to case.
QString MatchEntry(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + u'/' + name))
        return folder + u'/' + name;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + u'/' + entry;
    return {};
}

} // namespace

QStringList ArtworkRoots()
{
    QStringList roots;
    const QString configured = qEnvironmentVariable("VELLUMI_ARTWORK_DIR");
    if (!configured.isEmpty())
        roots << configured;
    if (QCoreApplication::instance()) {
        const QString programs = QCoreApplication::applicationDirPath();
        roots << programs << QDir::cleanPath(programs + QStringLiteral("/../share/vellumi"));
    }
    return roots;
}

QString FindArtwork(const QString &relative)
{
    QString path = relative;
    path.replace(u'\\', u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    // Both slashes split the name and empty parts drop out, so "/iMAGE//Stamp" gives two parts;
    // any ".." part rejects the whole name.
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return {};
    for (const QString &root : ArtworkRoots()) {
        QString found = root;
        for (const QString &part : parts) {
            found = MatchEntry(found, part);
            if (found.isEmpty())
                break;
        }
        if (!found.isEmpty())
            return found;
    }
    return {};
}
