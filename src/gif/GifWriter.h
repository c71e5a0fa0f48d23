#pragma once
// Writing an assembled animation as a GIF file on giflib: a palette of its
// own for every frame, only what changed since the previous frame (the rest
// transparent over it, never disposed), delays in hundredths, and the
// looping extension. The frames are reduced on several threads and written
// in order, so the file is the same whatever the number of threads.

#include "documents/SafeFile.h"
#include "gif/GifAssembly.h"

#include <QString>

#include <functional>

struct TGifWriteOptions {
    // Threads that reduce frames; 0: one for each core.
    int Threads = 0;
    // Called on the calling thread after each frame is written.
    std::function<void(int frame)> Progress;
    // A fault put into the file's writes (tests).
    TWriteFault Fault;
};

// Writes the file through a temporary in the target folder that replaces
// path only when complete. Throws EImageWrite naming the file and the cause;
// an earlier file at path is then untouched. Throws std::invalid_argument
// for an empty animation.
void WriteGifFile(const QString &path, const TGifAnimation &animation, const TGifWriteOptions &options = {});
