#pragma once
// Where the artwork the program reads by name lives: beside the executable
// (the build tree) and then under ../share/vellumi (an installed tree).
// Names are written with either slash and any letter case ("iMAGE\\Stamp");
// they are matched without regard to case, one folder level at a time.

#include <QString>
#include <QStringList>

// The folders searched, in order. VELLUMI_ARTWORK_DIR, when set, comes first
// (tests run from another folder than the programs).
QStringList ArtworkRoots();

// The existing file or folder for relative, or an empty string.
QString FindArtwork(const QString &relative);
