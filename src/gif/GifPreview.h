#pragma once
// The browser preview of the GIF mode: the animation and a small page that
// shows it, side by side in one folder.

#include "gif/GifWriter.h"

#include <QString>
#include <QStringList>

// The page's six lines; the picture by its file URL, encoded, so that any
// folder name (spaces, Hangul) works.
QStringList GifPreviewPage(const QString &gifPath);

// Writes "AGif.gif" and "AGif.Html" into folder, made when missing, each
// replacing its earlier copy only when complete; returns the page's path.
// Throws EImageWrite naming the file that could not be written.
QString WriteGifPreview(const QString &folder, const TGifAnimation &animation, const TGifWriteOptions &options = {});
