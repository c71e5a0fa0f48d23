#pragma once
// What every save is tried with: faults put into its writes through the
// writers' seam (TWriteFault), and the user that read-only file rigs run a
// program as, since permission bits do not stop root.

#include "documents/SafeFile.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <vector>

struct TWriteFaultCase {
    const char *name;
    TWriteFault fault;
    const char *cause; // what the message must name
};

// Writes that fail: the old file must come through and the cause be named.
inline std::vector<TWriteFaultCase> FailingWrites()
{
    return {
        // The system takes half a block, then the disk is full.
        {"short write, then full",
         [](qint64 written, qint64 length) { return written == 0 ? length / 2 : -qint64(ENOSPC); }, "disk full"},
        {"error in the middle",
         [](qint64 written, qint64 length) { return written > 20000 ? -qint64(EIO) : length; }, "input/output error"},
        {"rename refused", [](qint64, qint64 length) { return length < 0 ? -qint64(EACCES) : length; },
         "permission denied"},
    };
}

// A system that takes at most 1000 bytes a write: the file must still be
// written whole.
inline qint64 ChoppyWrites(qint64, qint64 length) { return length < 0 ? 0 : std::min<qint64>(length, 1000); }

// setpriv's arguments that run program as nobody, without groups.
inline QStringList AsNobody(const QString &program)
{
    return {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), program};
}
