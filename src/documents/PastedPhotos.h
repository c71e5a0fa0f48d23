#pragma once
// Pictures pasted as new photos live as PNG files in the user's data
// folder ("Vellumi/Pasted/"), so their logs replay from a file like any
// photo's; those nothing refers to any more go after 30 days.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

// "$XDG_DATA_HOME/Vellumi/Pasted" (~/.local/share when unset).
QString PastedFolder();
// A name in folder for a picture pasted at when, not yet taken:
// "Vellumi_yyyyMMdd_HHmmss.png", then " (2)", " (3)", … .
QString PastedPhotoPath(const QString &folder, const QDateTime &when);
// Removes the pasted files in folder last changed more than 30 days before
// now that no path in referenced names (letter case ignored); returns them.
QStringList RemoveStalePastedPhotos(const QString &folder, const QStringList &referenced, const QDateTime &now);
