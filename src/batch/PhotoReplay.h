#pragma once
// Replaying records onto a photo file without a window: what `vellumi-cli
// replay` and `vellumi-cli batch` do for each photo.

#include "documents/ImageCodecs.h"
#include "history/HistorySteps.h"

#include <QSize>
#include <QStringList>

#include <functional>

// What is said of an input photo's damage.
QString DamageMessage(const QString &path, const TDecodeWarnings &warnings);

// Decodes path, replays records (all of them) onto it and renders the canvas
// with its visible layers into picture. decode reads the photo; viewport
// stands for the view of records that keep none (invalid: the photo's
// size). What a record leaves out goes to notice as "subject: message".
// Throws what the decode, a record (EReplay) or the memory throws.
void ReplayOntoPhoto(const QString &path, const QStringList &records, const QSize &viewport, const TDecodeFn &decode,
                     const std::function<void(const QString &)> &notice, TBitmap32 &picture);

// Reads a log file's records onto records; false with a message in error.
bool ReadLogFile(const QString &path, QStringList &records, QString &error);
// "WIDTHxHEIGHT" with sides from 1 to 999999; false for anything else.
bool ParseViewport(const QString &text, QSize &size);
