#pragma once
// The one way the program talks to the network: a single HTTP transfer on
// libcurl, run in the calling thread. Only HTTPS addresses with verified
// certificates are used, plain HTTP only on loopback addresses; a request
// can be cut short from another thread.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <mutex>

// Stops a running transfer from another thread at once.
class TNetCancel {
public:
    void Cancel();
    bool Cancelled() const { return FCancelled.load(); }

private:
    friend class TNetTransfer;
    void Attach(void *multi);
    void Detach();

    std::atomic<bool> FCancelled{false};
    std::mutex FLock;
    void *FMulti = nullptr;
};

// What a transfer answered: the final response's status and headers.
struct TNetReply {
    // The transfer ran to its end (any HTTP status).
    bool Ok = false;
    int Status = 0;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // The body reached MaxBytes and the rest was not read.
    bool Truncated = false;
    QString Error;

    // The first header of that name, without regard to letter case.
    QByteArray Header(const QByteArray &name) const;
};

struct TNetRequest {
    QString Url;
    bool Post = false;
    QByteArray PostBody;
    QList<QByteArray> Headers;
    QByteArray UserAgent;
    long ConnectTimeoutMs = 10000;
    // The whole transfer; 0 for no limit.
    long TimeoutMs = 30000;
    // A transfer that moves no byte for this long is given up.
    long StallSeconds = 30;
    // Bytes of body kept; more is cut off (Truncated). Negative: no cap.
    qint64 MaxBytes = -1;
    bool FollowRedirects = false;
    bool Cookies = false;
    // When set, the body goes here instead of TNetReply::Body: OnHead hears
    // the status and headers before the first byte, Sink takes the bytes;
    // either returns false to stop the transfer.
    std::function<bool(const TNetReply &head)> OnHead;
    std::function<bool(const char *data, qint64 size)> Sink;
};

// address with query added after "?", or after "&" when it has a query.
QString WithQuery(const QString &address, const QString &query);

// https with a host, or http to a loopback address (127.0.0.0/8, ::1,
// localhost).
bool IsAllowedAddress(const QUrl &url);

// Runs one transfer. An address that is not allowed opens no socket and
// answers an error. Certificates are checked against the system's
// authorities, or the file named by VELLUMI_CA_FILE.
TNetReply PerformRequest(const TNetRequest &request, TNetCancel *cancel = nullptr);

// How often PerformRequest has been called in this process.
int NetRequestCount();
