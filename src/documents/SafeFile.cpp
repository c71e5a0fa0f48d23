/*
 * Writes a file so that the target changes only at Commit. TSafeFile gathers writes into 64 KB
 * blocks for an unnamed file in the target's folder, or for a named temporary where unnamed files
 * are not supported. Commit flushes, syncs, gives that file a name and renames it over the target.
 * The first error is kept as text and makes every later write fail, and the destructor closes and
 * unlinks anything not committed. RemoveStaleSaveFiles deletes temporaries left by processes that
 * are no longer running.
 */
#include "documents/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Encoders hand over a few bytes at a time (libpng writes each chunk's
// length, type, data and check separately); the system gets them in blocks.
constexpr qint64 BlockBytes = qint64(1) << 16;

const char TemporaryPrefix[] = ".vellumi-save-";
const char TemporarySuffix[] = ".tmp";

std::atomic<unsigned> NextSerial{0};

// The pid keeps names apart between processes and the atomic counter keeps them apart between
// calls. RemoveStaleSaveFiles reads the pid back out of the name, so the prefix, the pid-serial
// order and the suffix must keep matching its pattern.
QByteArray TemporaryName(const QByteArray &folder)
{
    return folder + '/' + TemporaryPrefix + QByteArray::number(qint64(getpid())) + '-' +
           QByteArray::number(NextSerial++) + TemporarySuffix;
}

} // namespace

QString FileErrorText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("disk full");
    case EROFS:
        return QStringLiteral("read-only file system");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EFBIG:
        return QStringLiteral("the file is too large for the file system");
    case EIO:
        return QStringLiteral("input/output error");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("the folder does not exist");
    case EISDIR:
        return QStringLiteral("a folder of that name is in the way");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

TSafeFile::TSafeFile(const QString &path, TWriteFault fault) : FFault(std::move(fault))
{
    // A link is written through, as the user asked for its target.
    const QFileInfo info(path);
    FTarget = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    FTargetName = QFile::encodeName(FTarget);
    // The temporary is made in the target's own folder so that the final rename stays within one
    // file system.
    FFolderName = QFile::encodeName(QFileInfo(FTarget).absolutePath());
}

TSafeFile::~TSafeFile()
{
    if (FFd >= 0)
        ::close(FFd);
    if (!FTemporaryName.isEmpty())
        ::unlink(FTemporaryName.constData());
}

// Only the first error text is kept; a later EBADF from Commit after a failed write leaves the
// original text in place.
bool TSafeFile::Fail(int error)
{
    if (FFailure.isEmpty())
        FFailure = FileErrorText(error);
    return false;
}

bool TSafeFile::Open()
{
    struct stat old{};
    const bool exists = ::stat(FTargetName.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return Fail(EISDIR);
    // Root passes this check on any file; everyone else keeps read-only
    // files as they are, as on the target itself.
    if (exists && ::access(FTargetName.constData(), W_OK) != 0)
        return Fail(errno);
    // O_TMPFILE makes a file with no name, so nothing is left in the folder if the process dies
    // before Commit gives it a name.
    FFd = ::open(FFolderName.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (FFd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // No unnamed files here: a named one, swept away if we are killed.
        for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
            FTemporaryName = TemporaryName(FFolderName);
            FFd = ::open(FTemporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (FFd < 0 && errno != EEXIST)
                break;
        }
        // Without this the destructor would unlink the file that another process already held
        // under the last name tried.
        if (FFd < 0)
            FTemporaryName.clear();
    }
    if (FFd < 0)
        return Fail(errno);
    // The new file keeps the old one's permissions.
    if (exists)
        ::fchmod(FFd, old.st_mode & 07777);
    FBuffer.reserve(BlockBytes);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TSafeFile::writeData(const char *data, qint64 length)
{
    if (!FFailure.isEmpty())
        return -1;
    // Example: with 60000 bytes buffered, a 10000-byte write first flushes those 60000 bytes and
    // is then buffered. A write of BlockBytes or more goes straight out after the flush.
    if (FBuffer.size() + length > BlockBytes && !Flush())
        return -1;
    if (length >= BlockBytes)
        return WriteOut(data, length) ? length : -1;
    FBuffer.append(data, length);
    return length;
}

bool TSafeFile::WriteOut(const char *data, qint64 length)
{
    while (length > 0) {
        qint64 allowed = length;
        // The callback gets the bytes written so far and the length asked for. It returns how many
        // bytes to allow, or a negated errno to fail with.
        if (FFault) {
            const qint64 answer = FFault(FWritten, length);
            if (answer < 0)
                return Fail(int(-answer));
            allowed = std::min(answer, length);
        }
        const ssize_t done = ::write(FFd, data, std::size_t(allowed));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return Fail(errno);
        // A regular file takes at least one byte unless something is wrong.
        if (done == 0)
            return Fail(EIO);
        data += done;
        length -= done;
        FWritten += done;
    }
    return true;
}

bool TSafeFile::Flush()
{
    const bool written = WriteOut(FBuffer.constData(), FBuffer.size());
    FBuffer.clear();
    return written;
}

// An unnamed O_TMPFILE file gets a name by linking its /proc/self/fd entry with AT_SYMLINK_FOLLOW;
// a named temporary already has a name.
bool TSafeFile::NameTemporary()
{
    if (!FTemporaryName.isEmpty())
        return true;
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", FFd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = TemporaryName(FFolderName);
        if (::linkat(AT_FDCWD, self, AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            FTemporaryName = name;
            return true;
        }
        if (errno != EEXIST)
            return Fail(errno);
    }
    return Fail(EEXIST);
}

bool TSafeFile::Commit()
{
    if (FFd < 0 || !FFailure.isEmpty())
        return Fail(EBADF);
    if (!Flush())
        return false;
    // Some file systems report a full disk only here.
    if (::fdatasync(FFd) != 0 && errno != EINVAL && errno != EROFS)
        return Fail(errno);
    if (!NameTemporary())
        return false;
    // FFd is reset before the result is checked so that the destructor never closes it a second
    // time.
    const int closed = ::close(FFd);
    FFd = -1;
    if (closed != 0 && errno != EINTR)
        return Fail(errno);
    // Called with a length of -1, the callback can make the rename step fail with an error it
    // chooses.
    if (FFault) {
        const qint64 answer = FFault(FWritten, -1);
        if (answer < 0)
            return Fail(int(-answer));
    }
    if (::rename(FTemporaryName.constData(), FTargetName.constData()) != 0)
        return Fail(errno);
    // Clearing the name keeps the destructor from unlinking the file that now stands at the
    // target.
    FTemporaryName.clear();
    QIODevice::close();
    return true;
}

void RemoveStaleSaveFiles(const QString &folder)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.vellumi-save-(\\d+)-\\d+\\.tmp$"));
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".vellumi-save-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qint64 pid = match.captured(1).toLongLong(&ok);
        // Skips this process's own files and pids that cannot be real, which also keeps kill from
        // getting 0 or a negative pid, since those would signal a whole group.
        if (!ok || pid <= 0 || pid == qint64(getpid()) || pid > qint64(std::numeric_limits<pid_t>::max()))
            continue;
        // Signal 0 only tests whether the process exists, and ESRCH means it does not. EPERM means
        // the process exists under another user, so its file stays.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(dir.filePath(name));
    }
}
