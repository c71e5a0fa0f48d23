#pragma once
// File names given to the editor on its command line.

#include <QSet>
#include <QString>
#include <QStringList>

// The files among arguments (the program's name left out): absolute paths,
// relative ones resolved against folder, "file:" addresses as their local
// paths. Skipped are the indices in skipped (a parameter taken as the
// language) and options (from "-"), unless they follow "--".
QStringList CommandLineFiles(const QStringList &arguments, const QString &folder, const QSet<int> &skipped = {});
