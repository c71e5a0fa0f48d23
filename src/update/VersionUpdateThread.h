#pragma once
// The update check in a thread of its own: fetch the description from the
// information address, decide, fetch the update page, download and verify
// the installer. Its three events reach the receiver's thread queued.

#include "update/NetRequest.h"
#include "update/UpdateDescription.h"

#include <QMetaType>
#include <QThread>

#include <functional>

// What the check offers: the version, the page to show (its HTML when it
// could be fetched), the installer and whether to download it.
struct TUpdateOffer {
    QString FileVersion;
    QString HompageURL;
    QString PageHtml;
    QString InstallURL;
    TUpdateOrder Order = uoDownload;
};
Q_DECLARE_METATYPE(TUpdateOffer)
Q_DECLARE_METATYPE(TUpdateAbort)

// The largest update page shown.
constexpr qint64 MaxUpdatePageBytes = 256 * 1024;
// The most of a description read.
constexpr qint64 MaxDescriptionBytes = 4095;

class TVersionUpdateThread : public QThread {
    Q_OBJECT
public:
    // The check asks infoURL with "version=" + currentVersion; start() runs it.
    TVersionUpdateThread(const QString &infoURL, const QString &currentVersion, QObject *parent = nullptr);
    // Cuts a running transfer short and waits for the thread.
    ~TVersionUpdateThread() override;

    // The draw against "UpdateRatio", 0 … 99; random unless set (tests).
    void SetDraw(std::function<int()> draw) { FDraw = std::move(draw); }
    void Cancel() { FCancel.Cancel(); }

    // The description as read, and the outcome.
    TUpdateDescription FInfoList;
    TUpdateAbort FUpdateAbort = uaNoError;
    QString FLocalFile;

Q_SIGNALS:
    // A newer version is offered (an ask order, or before its download).
    void AlertNewVersion(const TUpdateOffer &offer);
    // The installer is complete; verified tells whether its size and SHA-256
    // matched the description (an unverified file is deleted).
    void DownloadComplete(const QString &localFile, bool verified);
    // No update: offline, nothing described, not this user's turn, or no
    // newer version.
    void UpdateAbort(TUpdateAbort outcome, const QString &fileVersion, const QString &pageURL);

protected:
    void run() override;

private:
    TUpdateAbort FetchDescription();
    QString FetchPage(const QString &address);
    void Download(const TUpdateOffer &offer);

    QString FInfoURL;
    QString FCurrentVersion;
    std::function<int()> FDraw;
    TNetCancel FCancel;
};
