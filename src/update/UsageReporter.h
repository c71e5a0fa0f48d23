#pragma once
// The usage report of a start: one analytics hit, then the counter pings,
// sent from a thread of their own so that a slow or dead network never
// holds up the start.

#include "update/EasyTracker.h"
#include "update/NetRequest.h"
#include "update/NetworkSettings.h"

#include <QStringList>

#include <thread>

// The counter pings of a start, in order: without a partner the install
// counter, else the partner counter, then the execution counter; only the
// counters with an address.
QStringList CounterPingURLs(const TNetworkSettings &settings, const QString &partner, const QString &version,
                            const QString &clientID);

// A GET whose answer is discarded: true when the server answered 2xx.
bool WebPing(const QString &address, TNetCancel *cancel = nullptr);

class TUsageReporter {
public:
    // Reads the settings, and the client identifier ("User ID" under
    // "Environment", made and stored when missing or not a GUID), in the
    // calling thread; with reporting off or nothing configured nothing
    // more happens.
    TUsageReporter();
    // Cuts a transfer still running short and waits for the thread.
    ~TUsageReporter();
    TUsageReporter(const TUsageReporter &) = delete;
    TUsageReporter &operator=(const TUsageReporter &) = delete;

    // Sends the hit and the pings in a thread of their own.
    void Start();
    // Waits until everything is sent (tests).
    void Wait();

    const TEasyTracker &Tracker() const { return FTracker; }
    const QStringList &Pings() const { return FPings; }

private:
    void Run();

    TEasyTracker FTracker;
    bool FSendHit = false;
    QStringList FPings;
    TNetCancel FCancel;
    std::thread FThread;
};
