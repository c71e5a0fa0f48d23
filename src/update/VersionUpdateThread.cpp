/*
 * Runs one update check on the thread started by start(): run fetches the description, lets
 * JudgeUpdate decide with a 0 … 99 draw, fetches the update page, emits the offer, then downloads
 * and verifies the installer when the order asks for it. FCancel is shared by every transfer, so
 * Cancel or the destructor cuts whichever one is running, and run checks it after each fetch so
 * that a cancelled check emits nothing more. FInfoList, filled by FetchDescription, later gives
 * the offer, the save name and the SHA-256 used by Download.
 */
#include "update/VersionUpdateThread.h"

#include "update/InstallerDownload.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryFile>

TVersionUpdateThread::TVersionUpdateThread(const QString &infoURL, const QString &currentVersion, QObject *parent)
    : QThread(parent), FInfoURL(infoURL), FCurrentVersion(currentVersion),
      FDraw([] { return int(QRandomGenerator::global()->bounded(100)); })
{
    // The registrations let the offer and the outcome travel through queued connections to the
    // receiver's thread.
    qRegisterMetaType<TUpdateOffer>();
    qRegisterMetaType<TUpdateAbort>();
}

TVersionUpdateThread::~TVersionUpdateThread()
{
    // Cancelling first makes a blocked transfer return, so the destructor does not wait out a slow
    // network.
    FCancel.Cancel();
    wait();
}

void TVersionUpdateThread::run()
{
    // Every failure ends the check silently; nothing reaches the user.
    try {
        FUpdateAbort = FetchDescription();
        if (FCancel.Cancelled())
            return;
        if (FUpdateAbort != uaNoError) {
            // The version and page go out with the outcome; they stay empty when the description
            // never parsed.
            Q_EMIT UpdateAbort(FUpdateAbort, FInfoList.FileVersion(), FInfoList.HompageURL());
            return;
        }
        TUpdateOffer offer{FInfoList.FileVersion(), FInfoList.HompageURL(), {}, FInfoList.InstallURL(),
                           FInfoList.UpdateOrder()};
        offer.PageHtml = FetchPage(offer.HompageURL);
        if (FCancel.Cancelled())
            return;
        Q_EMIT AlertNewVersion(offer);
        // An ask order, or a download order without an installer address, ends at the alert.
        if (offer.Order == uoDownload && !offer.InstallURL.isEmpty())
            Download(offer);
    } catch (...) {
    }
}

TUpdateAbort TVersionUpdateThread::FetchDescription()
{
    TNetRequest request;
    request.Url = WithQuery(FInfoURL, QStringLiteral("version=") + FCurrentVersion);
    request.UserAgent = "VersionUpdate/1.0";
    request.Headers = {"Cache-Control: no-cache", "Pragma: no-cache"};
    request.MaxBytes = MaxDescriptionBytes;
    request.FollowRedirects = true;
    const TNetReply reply = PerformRequest(request, &FCancel);
    // No answer at all counts as being offline.
    if (!reply.Ok)
        return uaOffline;
    if (reply.Status != 200)
        return uaEmpty;
    FInfoList = TUpdateDescription::Parse(reply.Body);
    if (FInfoList.IsEmpty())
        return uaEmpty;
    // The draw is taken only for a usable description; JudgeUpdate gets it together with the
    // current version.
    return JudgeUpdate(FInfoList, FCurrentVersion, FDraw());
}

QString TVersionUpdateThread::FetchPage(const QString &address)
{
    // "about:blank" stands for no page: the offer keeps an empty PageHtml and the window shows
    // nothing fetched.
    if (address == QLatin1String("about:blank"))
        return {};
    TNetRequest request;
    request.Url = address;
    request.UserAgent = "VersionUpdate/1.0";
    request.Headers = {"Cache-Control: no-cache", "Pragma: no-cache"};
    request.MaxBytes = MaxUpdatePageBytes;
    request.FollowRedirects = true;
    const TNetReply reply = PerformRequest(request, &FCancel);
    // A page cut off at MaxUpdatePageBytes is dropped whole rather than shown in part.
    if (!reply.Ok || reply.Truncated || reply.Status != 200)
        return {};
    return QString::fromUtf8(reply.Body);
}

void TVersionUpdateThread::Download(const TUpdateOffer &offer)
{
    const QString folder = InstallerFolder();
    if (folder.isEmpty())
        return;
    const QString name = BareFileName(FInfoList.SaveAsName());
    QString path = folder + u'/' + name;
    // Without a save name, a unique "~XXXXXX" file is made and kept (auto-remove off) so the
    // download has a path of its own.
    if (name.isEmpty()) {
        QTemporaryFile temporary(folder + QStringLiteral("/~XXXXXX"));
        temporary.setAutoRemove(false);
        if (!temporary.open())
            return;
        path = temporary.fileName();
    }
    const TDownloadResult result = DownloadInstaller(offer.InstallURL, path, &FCancel);
    if (!result.Complete) {
        // Only a file under the description's name is resumed next time.
        if (name.isEmpty())
            QFile::remove(path);
        return;
    }
    // Size and SHA-256 must both match the description; a failing file is deleted and
    // DownloadComplete gets an empty path with false.
    const bool verified = VerifyInstaller(path, result.Total, FInfoList.SHA256());
    if (!verified)
        QFile::remove(path);
    FLocalFile = verified ? path : QString();
    Q_EMIT DownloadComplete(FLocalFile, verified);
}
