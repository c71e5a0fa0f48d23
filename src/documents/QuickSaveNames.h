#pragma once
// The names quick save gives photos saved together into one folder.

#include <QString>
#include <QStringList>

// For each photo path, folder + "/Vellumi_" + its file name (with the
// extension SavePhotoFile can write, as PhotoWritePath makes it). A name an
// earlier photo of the list already took (letter case ignored) gets " (2)",
// " (3)", … before its extension, skipping every name already taken.
QStringList QuickSaveTargets(const QString &folder, const QStringList &photoPaths);
