/*
 * Sends usage reports on a worker thread. The constructor reads the settings and, unless reporting
 * is off or nothing is configured, fills the tracker and the counter addresses. Start launches
 * Run, which sends the analytics hit and then each ping; the destructor cancels and joins the
 * thread.
 */
#include "update/UsageReporter.h"

#include "app/DataModule.h"

#include <QUuid>

namespace {

const QString ClientKey = QStringLiteral("Environment");
const QString ClientValue = QStringLiteral("User ID");

// The stored identifier, or a new one stored in its place; a value that is
// not a GUID in braces would not survive the counter's query.
QString ClientID()
{
    const QString stored = TVL_DM::Reg_S_Read(HKEY_CURRENT_USER, ClientKey, ClientValue);
    // The brace check comes first because QUuid::fromString also accepts a GUID without braces.
    if (stored.startsWith(u'{') && !QUuid::fromString(stored).isNull())
        return stored;
    const QString fresh = TEasyTracker::GetNewClientID();
    TVL_DM::Reg_S_Write(HKEY_CURRENT_USER, ClientKey, ClientValue, fresh);
    return fresh;
}

} // namespace

QStringList CounterPingURLs(const TNetworkSettings &settings, const QString &partner, const QString &version,
                            const QString &clientID)
{
    QStringList pings;
    // The install counter goes out only without a partner and the partner counter only with one;
    // the execution counter goes out in both cases, with partnerid 1 or 2 to match.
    if (partner.isEmpty() && !settings.InstallCounterURL.isEmpty())
        pings << WithQuery(settings.InstallCounterURL, QStringLiteral("mode=E&part=6"));
    if (!partner.isEmpty() && !settings.PartnerCounterURL.isEmpty())
        pings << WithQuery(settings.PartnerCounterURL, QStringLiteral("sitecode=46&ptn_name=vellumi&kind=0&ist_yn=1"));
    if (!settings.ExecutionCounterURL.isEmpty())
        pings << WithQuery(settings.ExecutionCounterURL, QStringLiteral("type=6&mode=E&&version=") + version +
                                                             QStringLiteral("&guid=") + clientID +
                                                             QStringLiteral("&partnerid=") +
                                                             (partner.isEmpty() ? u'1' : u'2'));
    return pings;
}

bool WebPing(const QString &address, TNetCancel *cancel)
{
    TNetRequest request;
    request.Url = address;
    request.ConnectTimeoutMs = 1000;
    request.TimeoutMs = 5000;
    // No body is wanted: the first body byte ends the transfer as a truncation, which still counts
    // as Ok.
    request.MaxBytes = 0;
    const TNetReply reply = PerformRequest(request, cancel);
    return reply.Ok && reply.Status >= 200 && reply.Status < 300;
}

TUsageReporter::TUsageReporter()
{
    const TNetworkSettings settings = TNetworkSettings::Read();
    if (settings.ReportingOff)
        return;
    const QString partner = PartnerID();
    FSendHit = !settings.AnalyticsURL.isEmpty() && !settings.TrackingID.isEmpty();
    // Built with an empty version and identifier only to learn whether any ping is configured,
    // before a client identifier is created and stored.
    const bool pings = !CounterPingURLs(settings, partner, {}, {}).isEmpty();
    if (!FSendHit && !pings)
        return;
    const QString version = ProgramVersion();
    FTracker.FTrackingID = settings.TrackingID;
    FTracker.FServiceURL = settings.AnalyticsURL;
    FTracker.FAppVersion = version + u'(' + version + u')';
    FTracker.FUserAgent = QStringLiteral("Vellumi/") + version;
    FTracker.SetScreenName(partner.isEmpty() ? QStringLiteral("Live") : QStringLiteral("Live ") + partner);
    FTracker.FClientID = ClientID();
    FPings = CounterPingURLs(settings, partner, version, FTracker.FClientID);
}

TUsageReporter::~TUsageReporter()
{
    // Run uses this object's members, so the thread is stopped and joined before they are
    // destroyed.
    FCancel.Cancel();
    Wait();
}

void TUsageReporter::Start()
{
    if ((FSendHit || !FPings.isEmpty()) && !FThread.joinable())
        FThread = std::thread([this] { Run(); });
}

void TUsageReporter::Wait()
{
    if (FThread.joinable())
        FThread.join();
}

void TUsageReporter::Run()
{
    // Every failure is silent: a report that does not arrive changes
    // nothing for the user.
    try {
        if (FSendHit)
            FTracker.SendLog(&FCancel);
        for (const QString &ping : FPings) {
            // Checked between pings, so a cancel stops the remaining ones before they begin.
            if (FCancel.Cancelled())
                return;
            WebPing(ping, &FCancel);
        }
    } catch (...) {
    }
}
