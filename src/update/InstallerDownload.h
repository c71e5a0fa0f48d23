#pragma once
// The installer download: a private folder under the temporary folder, the
// file name the description asks for reduced to a bare name, a download
// that resumes a partial file, and the check of size and SHA-256.

#include <QString>

class TNetCancel;

// "Vellumi-update-<user id>" under the temporary folder, made with mode
// 0700; empty when it cannot be made, or exists as anything but a folder
// of this user's (a link, another user's folder).
QString InstallerFolder();

// The last component of name, "/" and "\\" both separating; empty for a
// name with nothing usable ("", ".", "..").
QString BareFileName(const QString &name);

// The largest installer taken.
constexpr qint64 MaxInstallerBytes = qint64(1) << 30;

struct TDownloadResult {
    // The file holds every byte of the total the server announced.
    bool Complete = false;
    // The announced total, -1 when the server named none.
    qint64 Total = -1;
};

// Downloads address into path. An existing file is resumed with
// "Range: bytes=<size>-" and appended to when the answer is 206 with a
// Content-Range that starts at that size; any other answer to the range
// starts the file afresh. Completion is judged by the announced total.
TDownloadResult DownloadInstaller(const QString &address, const QString &path, TNetCancel *cancel = nullptr);

// The file is size bytes long and its SHA-256 is sha256Hex (without regard
// to letter case); false when sha256Hex is empty.
bool VerifyInstaller(const QString &path, qint64 size, const QString &sha256Hex);
