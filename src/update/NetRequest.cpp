/*
 * Runs one HTTP transfer with libcurl. PerformRequest counts the call, initialises libcurl once
 * and hands the request to a TNetTransfer. Prepare parses the address with libcurl's URL API,
 * applies the loopback rule and sets up an easy handle inside a multi handle. Perform drives that
 * handle until it finishes or TNetCancel fires. The header and body callbacks fill a TNetReply,
 * give the head to OnHead before the first body byte, and stream the body either to Sink or into
 * the reply under MaxBytes.
 */
#include "update/NetRequest.h"

#include <curl/curl.h>

namespace {

std::atomic<int> RequestCount{0};

void InitCurl()
{
    // curl_global_init must not run from two threads at once, so call_once guards it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsDecimalOctet(const QString &part)
{
    if (part.isEmpty() || part.size() > 3)
        return false;
    for (QChar c : part)
        if (c < u'0' || c > u'9')
            return false;
    return part.toInt() <= 255;
}

bool IsLoopbackHost(QString host)
{
    // libcurl gives an IPv6 host within brackets and QUrl gives it without, so both "[::1]" and
    // "::1" match.
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("::1"))
        return true;
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4 || parts.first() != QLatin1String("127"))
        return false;
    for (const QString &part : parts)
        if (!IsDecimalOctet(part))
            return false;
    return true;
}

bool IsAllowedParts(const QString &scheme, const QString &host)
{
    if (host.isEmpty())
        return false;
    if (scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && IsLoopbackHost(host);
}

QString UrlPart(CURLU *url, CURLUPart part)
{
    char *text = nullptr;
    // A part the address lacks comes back as an error, giving an empty string, which
    // IsAllowedParts refuses as a host.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK)
        return {};
    const QString result = QString::fromUtf8(text);
    curl_free(text);
    return result;
}

} // namespace

void TNetCancel::Cancel()
{
    // The flag is set before the lock, so a transfer that has not attached yet still sees it in
    // its loop. The lock keeps Detach, and so the handle's cleanup, from running during the
    // wakeup.
    FCancelled = true;
    std::lock_guard lock(FLock);
    if (FMulti)
        curl_multi_wakeup(static_cast<CURLM *>(FMulti));
}

void TNetCancel::Attach(void *multi)
{
    std::lock_guard lock(FLock);
    FMulti = multi;
}

void TNetCancel::Detach()
{
    std::lock_guard lock(FLock);
    FMulti = nullptr;
}

QByteArray TNetReply::Header(const QByteArray &name) const
{
    for (const auto &[key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString WithQuery(const QString &address, const QString &query)
{
    return address + (address.contains(u'?') ? u'&' : u'?') + query;
}

bool IsAllowedAddress(const QUrl &url) { return url.isValid() && IsAllowedParts(url.scheme(), url.host()); }

int NetRequestCount() { return RequestCount.load(); }

// One transfer: the easy handle runs inside a multi handle so that a cancel
// from another thread wakes the wait at once.
class TNetTransfer {
public:
    TNetTransfer(const TNetRequest &request, TNetCancel *cancel) : FRequest(request), FCancel(cancel) {}
    ~TNetTransfer();
    TNetReply Run();

private:
    bool Prepare();
    void Perform();
    static size_t OnHeader(char *data, size_t size, size_t count, void *self);
    static size_t OnWrite(char *data, size_t size, size_t count, void *self);
    size_t TakeHeader(const QByteArray &line);
    size_t TakeBody(const char *data, size_t size);

    // Held by reference, so the request must outlive the transfer; the temporary in PerformRequest
    // does.
    const TNetRequest &FRequest;
    TNetCancel *FCancel;
    TNetReply FReply;
    CURLU *FUrl = nullptr;
    CURL *FEasy = nullptr;
    CURLM *FMulti = nullptr;
    curl_slist *FHeaders = nullptr;
    bool FHeadTold = false;
};

TNetTransfer::~TNetTransfer()
{
    // Detach comes first, so a concurrent Cancel cannot wake a multi handle that is being freed.
    // The easy handle leaves the multi before both are cleaned up, and FUrl, which the easy handle
    // uses, is freed after it.
    if (FCancel)
        FCancel->Detach();
    if (FMulti && FEasy)
        curl_multi_remove_handle(FMulti, FEasy);
    curl_easy_cleanup(FEasy);
    curl_multi_cleanup(FMulti);
    curl_url_cleanup(FUrl);
    curl_slist_free_all(FHeaders);
}

TNetReply TNetTransfer::Run()
{
    if (Prepare())
        Perform();
    return std::move(FReply);
}

bool TNetTransfer::Prepare()
{
    // The address is checked as libcurl itself reads it, and the transfer
    // uses that very parse, so no second reading can differ.
    FUrl = curl_url();
    const QByteArray address = FRequest.Url.toUtf8();
    if (!FUrl || curl_url_set(FUrl, CURLUPART_URL, address.constData(), 0) != CURLUE_OK) {
        FReply.Error = QStringLiteral("invalid address");
        return false;
    }
    const QString scheme = UrlPart(FUrl, CURLUPART_SCHEME);
    const QString host = UrlPart(FUrl, CURLUPART_HOST);
    if (!IsAllowedParts(scheme, host)) {
        FReply.Error = QStringLiteral("address not allowed: ") + scheme + QStringLiteral("://") + host;
        return false;
    }
    FEasy = curl_easy_init();
    FMulti = curl_multi_init();
    if (!FEasy || !FMulti) {
        FReply.Error = QStringLiteral("no transfer handle");
        return false;
    }
    const bool loopbackHttp = scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    curl_easy_setopt(FEasy, CURLOPT_CURLU, FUrl);
    // The protocol list pins the transfer to the scheme just checked, and redirects may only go to
    // https, so a loopback http request cannot be redirected to plain http elsewhere.
    curl_easy_setopt(FEasy, CURLOPT_PROTOCOLS_STR, loopbackHttp ? "http" : "https");
    curl_easy_setopt(FEasy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(FEasy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(FEasy, CURLOPT_CONNECTTIMEOUT_MS, FRequest.ConnectTimeoutMs);
    curl_easy_setopt(FEasy, CURLOPT_TIMEOUT_MS, FRequest.TimeoutMs);
    // At a limit of 1 byte per second, StallSeconds without a single byte aborts the transfer.
    curl_easy_setopt(FEasy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(FEasy, CURLOPT_LOW_SPEED_TIME, FRequest.StallSeconds);
    curl_easy_setopt(FEasy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(FEasy, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = qgetenv("VELLUMI_CA_FILE");
    if (!caFile.isEmpty()) {
        curl_easy_setopt(FEasy, CURLOPT_CAINFO, caFile.constData());
        // Clearing the CA path leaves the named file as the only source of authorities.
        curl_easy_setopt(FEasy, CURLOPT_CAPATH, nullptr);
    }
    if (loopbackHttp)
        curl_easy_setopt(FEasy, CURLOPT_NOPROXY, "*");
    if (FRequest.FollowRedirects) {
        curl_easy_setopt(FEasy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(FEasy, CURLOPT_MAXREDIRS, 5L);
    }
    if (FRequest.Cookies)
        curl_easy_setopt(FEasy, CURLOPT_COOKIEFILE, "");
    if (!FRequest.UserAgent.isEmpty())
        curl_easy_setopt(FEasy, CURLOPT_USERAGENT, FRequest.UserAgent.constData());
    for (const QByteArray &header : FRequest.Headers)
        FHeaders = curl_slist_append(FHeaders, header.constData());
    curl_easy_setopt(FEasy, CURLOPT_HTTPHEADER, FHeaders);
    if (FRequest.Post) {
        // The size is set before COPYPOSTFIELDS so that libcurl copies exactly that many bytes,
        // zero bytes included, and the body need not outlive this call.
        curl_easy_setopt(FEasy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(FRequest.PostBody.size()));
        curl_easy_setopt(FEasy, CURLOPT_COPYPOSTFIELDS, FRequest.PostBody.constData());
    }
    curl_easy_setopt(FEasy, CURLOPT_HEADERFUNCTION, &TNetTransfer::OnHeader);
    curl_easy_setopt(FEasy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(FEasy, CURLOPT_WRITEFUNCTION, &TNetTransfer::OnWrite);
    curl_easy_setopt(FEasy, CURLOPT_WRITEDATA, this);
    return true;
}

void TNetTransfer::Perform()
{
    curl_multi_add_handle(FMulti, FEasy);
    if (FCancel)
        FCancel->Attach(FMulti);
    int running = 1;
    // Each pass advances the transfer and then waits up to 1000 ms for activity or for the wakeup
    // from Cancel; the loop ends when nothing is running or the cancel flag is set.
    while (running && !(FCancel && FCancel->Cancelled())) {
        if (curl_multi_perform(FMulti, &running) != CURLM_OK)
            break;
        if (running)
            curl_multi_poll(FMulti, nullptr, 0, 1000, nullptr);
    }
    // Keeps this abort code when no done message arrives, as when the loop left early on a cancel.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int queued = 0;
    while (CURLMsg *message = curl_multi_info_read(FMulti, &queued))
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    long status = 0;
    curl_easy_getinfo(FEasy, CURLINFO_RESPONSE_CODE, &status);
    FReply.Status = int(status);
    // A write error caused by reaching MaxBytes still counts as a finished transfer, since the cut
    // was requested.
    FReply.Ok = result == CURLE_OK || (result == CURLE_WRITE_ERROR && FReply.Truncated);
    if (FCancel && FCancel->Cancelled()) {
        FReply.Ok = false;
        FReply.Error = QStringLiteral("cancelled");
    } else if (!FReply.Ok) {
        FReply.Error = QString::fromUtf8(curl_easy_strerror(result));
    }
}

size_t TNetTransfer::OnHeader(char *data, size_t size, size_t count, void *self)
{
    // Exceptions must not cross libcurl's C frames; returning 0 instead of the expected count
    // makes libcurl abort the transfer.
    try {
        return static_cast<TNetTransfer *>(self)->TakeHeader(QByteArray(data, qsizetype(size * count)));
    } catch (...) {
        return 0;
    }
}

size_t TNetTransfer::OnWrite(char *data, size_t size, size_t count, void *self)
{
    try {
        return static_cast<TNetTransfer *>(self)->TakeBody(data, size * count);
    } catch (...) {
        return 0;
    }
}

size_t TNetTransfer::TakeHeader(const QByteArray &line)
{
    const QByteArray text = line.trimmed();
    // Every response (a redirect, an interim answer) starts its own list.
    if (text.startsWith("HTTP/")) {
        FReply.Headers.clear();
        const QList<QByteArray> words = text.split(' ');
        // Example: "HTTP/1.1 206 Partial Content" and "HTTP/2 200", split at spaces, give 206 and
        // 200.
        FReply.Status = words.size() > 1 ? words.at(1).toInt() : 0;
    } else if (const qsizetype colon = text.indexOf(':'); colon > 0) {
        // Splits at the first colon, so in "Content-Range: bytes 0-9/10" the value keeps any later
        // colons. The blank line that ends the head has no colon and is skipped.
        FReply.Headers.append({text.left(colon).trimmed(), text.mid(colon + 1).trimmed()});
    }
    return size_t(line.size());
}

size_t TNetTransfer::TakeBody(const char *data, size_t size)
{
    if (!FHeadTold) {
        FHeadTold = true;
        // OnHead sees the head only when a body byte arrives, so a response without a body never
        // reaches it. A false return stops the transfer before Sink runs.
        if (FRequest.OnHead && !FRequest.OnHead(FReply))
            return 0;
    }
    if (FRequest.Sink)
        return FRequest.Sink(data, qint64(size)) ? size : 0;
    // Example: with MaxBytes 10, a Body of 8 bytes and a 5-byte chunk, 2 bytes are kept, Truncated
    // is set and the transfer stops. With MaxBytes 0 the first chunk stops it at once.
    if (FRequest.MaxBytes >= 0 && FReply.Body.size() + qint64(size) > FRequest.MaxBytes) {
        FReply.Body.append(data, qsizetype(FRequest.MaxBytes - FReply.Body.size()));
        FReply.Truncated = true;
        return 0;
    }
    FReply.Body.append(data, qsizetype(size));
    return size;
}

TNetReply PerformRequest(const TNetRequest &request, TNetCancel *cancel)
{
    // Counted before the address is checked, so refused addresses count too.
    ++RequestCount;
    InitCurl();
    return TNetTransfer(request, cancel).Run();
}
