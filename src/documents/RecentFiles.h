#pragma once
// The photos added last, newest first, kept in the settings store under
// "Software\\Vellumi\\RecentFiles\\" as the text values "1" to "10".

#include <QString>
#include <QStringList>

constexpr int MaxRecentFiles = 10;

// list with path in front: an earlier entry of the same path (letter case
// ignored) goes, and the list keeps at most MaxRecentFiles entries.
QStringList WithRecentFile(QStringList list, const QString &path);

// Reading skips empty values; writing replaces the whole list. Both throw
// what the settings store throws.
QStringList ReadRecentFiles();
void WriteRecentFiles(const QStringList &list);
