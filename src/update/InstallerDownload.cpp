/*
 * Prepares a per-user folder in the shared temporary folder, reduces a suggested name to a bare
 * file name, downloads an installer with resume, and checks it by size and SHA-256.
 * DownloadInstaller runs one PerformRequest per round. Its OnHead callback reads the status and
 * range headers to choose between appending to the partial file, truncating it or stopping, and
 * its Sink writes body bytes under a size limit. A refused resume deletes the file and starts a
 * second round from byte zero.
 */
#include "update/InstallerDownload.h"

#include "update/NetRequest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "bytes first-last/total".
bool ParseContentRange(const QByteArray &value, qint64 &first, qint64 &last, qint64 &total)
{
    // Example: "bytes 1000-4999/5000" gives first 1000, last 4999 and total 5000; if any of the
    // three numbers fails to parse, the whole header is rejected.
    const QByteArray text = value.trimmed();
    if (!text.startsWith("bytes "))
        return false;
    const QList<QByteArray> parts = text.mid(6).split('/');
    if (parts.size() != 2)
        return false;
    const QList<QByteArray> span = parts.at(0).split('-');
    bool okFirst = false, okLast = false, okTotal = false;
    if (span.size() != 2)
        return false;
    first = span.at(0).toLongLong(&okFirst);
    last = span.at(1).toLongLong(&okLast);
    total = parts.at(1).toLongLong(&okTotal);
    return okFirst && okLast && okTotal;
}

// "bytes */total", the answer to a range that starts at or past the end.
bool ParseUnsatisfiedRange(const QByteArray &value, qint64 &total)
{
    const QByteArray text = value.trimmed();
    if (!text.startsWith("bytes */"))
        return false;
    bool ok = false;
    total = text.mid(8).toLongLong(&ok);
    return ok;
}

} // namespace

QString InstallerFolder()
{
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/Vellumi-update-") +
                                              QString::number(geteuid()));
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // The temporary folder is shared: a name taken by someone else, or a
    // link to elsewhere, is not used.
    struct stat info {};
    // lstat does not follow links, so a symbolic link at this path shows as a link rather than as
    // the folder it points to, and is refused.
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return {};
    if ((info.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0)
        return {};
    return QFile::decodeName(path);
}

QString BareFileName(const QString &name)
{
    const QString text = name.trimmed();
    // Both separators are searched and the later one wins; with neither present, -1 + 1 keeps the
    // whole text. Example: C:\dl\setup.exe is cut after index 5, giving setup.exe.
    const QString bare = text.mid(qMax(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\')) + 1);
    if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String(".."))
        return {};
    for (QChar c : bare)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    return bare;
}

TDownloadResult DownloadInstaller(const QString &address, const QString &path, TNetCancel *cancel)
{
    TDownloadResult result;
    // A second round runs only when the server would not continue the
    // partial file: it starts the file afresh.
    for (int round = 0; round < 2; ++round) {
        // After a restart the file has been removed, so existing is 0 and no Range header goes
        // out; only a round with existing > 0 can set restart.
        const qint64 existing = QFileInfo::exists(path) ? QFileInfo(path).size() : 0;
        QFile file(path);
        qint64 total = -1;
        qint64 written = 0;
        bool restart = false;
        TNetRequest request;
        request.Url = address;
        request.TimeoutMs = 0;
        request.FollowRedirects = true;
        if (existing > 0)
            request.Headers << "Range:bytes=" + QByteArray::number(existing) + '-';
        // Runs before the first body byte, and returning false stops the transfer. Example: with
        // 1000 bytes on disk, "bytes 1000-4999/5000" opens the file for append with written 1000,
        // while "bytes 0-4999/5000" sets restart.
        request.OnHead = [&](const TNetReply &head) {
            if (head.Status == 206 && existing > 0) {
                qint64 first = 0, last = 0;
                if (!ParseContentRange(head.Header("Content-Range"), first, last, total) || first != existing ||
                    last != total - 1) {
                    restart = true;
                    return false;
                }
                if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
                    return false;
                written = existing;
            } else if (head.Status == 200) {
                bool known = false;
                total = head.Header("Content-Length").toLongLong(&known);
                if (!known)
                    total = -1;
                if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    return false;
            } else {
                return false;
            }
            // An announced total above MaxInstallerBytes (1 GiB) is refused at once; an unknown
            // total (-1) passes here and is capped in Sink instead.
            return total <= MaxInstallerBytes;
        };
        request.Sink = [&](const char *data, qint64 size) {
            // written already counts the bytes on disk, so an appended resume is held to the whole
            // file's size: 1000 existing plus 4000 new stays within 5000.
            const qint64 limit = total >= 0 ? total : MaxInstallerBytes;
            if (written + size > limit || file.write(data, size) != size)
                return false;
            written += size;
            return true;
        };
        const TNetReply reply = PerformRequest(request, cancel);
        file.close();
        if (reply.Status == 416 && existing > 0) {
            qint64 whole = -1;
            if (ParseUnsatisfiedRange(reply.Header("Content-Range"), whole) && whole == existing) {
                result.Complete = true;
                result.Total = whole;
                return result;
            }
            restart = true;
        }
        // A cancelled transfer is not restarted, so the partial file stays on disk for a later
        // resume.
        if (restart && !(cancel && cancel->Cancelled())) {
            QFile::remove(path);
            continue;
        }
        result.Total = total;
        result.Complete = reply.Ok && total >= 0 && QFileInfo(path).size() == total;
        return result;
    }
    return result;
}

bool VerifyInstaller(const QString &path, qint64 size, const QString &sha256Hex)
{
    const QByteArray expected = sha256Hex.trimmed().toLower().toLatin1();
    QFile file(path);
    // The size is checked first, so a file of the wrong length is rejected without being hashed;
    // the expected text was lowercased because toHex gives lowercase digits.
    if (expected.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() != size)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&file) && hash.result().toHex() == expected;
}
