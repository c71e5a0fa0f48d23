/*
 * Keeps the recent-files list in the settings store as the numbered values 1 to MaxRecentFiles
 * under one key. WithRecentFile changes the list only in memory, and WriteRecentFiles stores the
 * whole list.
 */
#include "documents/RecentFiles.h"

#include "platform/RegistryStore.h"

namespace {

const QString RecentKey = QStringLiteral("Software\\Vellumi\\RecentFiles\\");

} // namespace

QStringList WithRecentFile(QStringList list, const QString &path)
{
    // Removing the old entry before prepending keeps a path from appearing twice. mid then cuts
    // the list to MaxRecentFiles entries.
    list.removeIf([&](const QString &entry) { return entry.compare(path, Qt::CaseInsensitive) == 0; });
    list.prepend(path);
    return list.mid(0, MaxRecentFiles);
}

QStringList ReadRecentFiles()
{
    const TRegistryStore store;
    QStringList list;
    for (int i = 1; i <= MaxRecentFiles; ++i) {
        const QString path = store.ReadString(RecentKey, QString::number(i));
        if (!path.isEmpty())
            list << path;
    }
    return list;
}

void WriteRecentFiles(const QStringList &list)
{
    TRegistryStore store;
    // Deleting the key first clears any values numbered beyond the new list's length, which a
    // longer old list would otherwise leave behind.
    store.DeleteKey(RecentKey);
    for (int i = 0; i < list.size() && i < MaxRecentFiles; ++i)
        store.WriteString(RecentKey, QString::number(i + 1), list[i]);
}
