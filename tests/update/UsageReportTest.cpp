/*
 * Tests the usage-reporting path. It covers how hit values are encoded, the exact form bodies
 * TEasyTracker posts, the counter URLs built from network settings, and TUsageReporter sending its
 * hit and then its pings to a TLocalServer. Before each test, the UsageReport fixture points
 * VELLUMI_REGISTRY at a new temporary file, so every setting and the stored client ID start empty.
 * Tests write addresses under the network key, run or destroy a reporter, and then compare the
 * requests and targets the server recorded, in order.
 */
#include "app/DataModule.h"
#include "update/EasyTracker.h"
#include "update/LocalServer.h"
#include "update/NetworkSettings.h"
#include "update/UsageReporter.h"

#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

class UsageReport : public ::testing::Test {
protected:
    // Holds the registry file for one test and is deleted with the fixture, so settings do not
    // carry over between tests.
    QTemporaryDir FDir;

    // Must take effect before any TVL_DM read or write, so that every registry access in the test
    // uses this file.
    void SetUp() override { qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8()); }

    static void SetNetwork(const char *name, const QString &value)
    {
        // Addresses and the tracking ID are read from NetworkKey under the current user, so
        // writing a value here is how a test turns on one kind of request.
        TVL_DM::Reg_S_Write(HKEY_CURRENT_USER, NetworkKey, QLatin1String(name), value);
    }

    // Routes the analytics hit and all three counters to this server, so every request a reporter
    // makes is recorded there.
    static void ConfigureAll(const TLocalServer &server)
    {
        SetNetwork("AnalyticsURL", server.Url("/ga"));
        SetNetwork("TrackingID", "UA-555-1");
        SetNetwork("InstallCounterURL", server.Url("/install"));
        SetNetwork("ExecutionCounterURL", server.Url("/exec"));
        SetNetwork("PartnerCounterURL", server.Url("/partner"));
    }

    static QString StoredClientID()
    {
        // The reporter stores its client ID as 'User ID' under 'Environment'; an empty result
        // means no ID has been created yet.
        return TVL_DM::Reg_S_Read(HKEY_CURRENT_USER, QStringLiteral("Environment"), QStringLiteral("User ID"));
    }
};

// Unreserved marks and the punctuation in the first case pass through unchanged. Everything else
// becomes %XX of its UTF-8 bytes: for example, U+0080 becomes two escapes (C2 80) and the emoji
// becomes four.
TEST(HitEncoding, EncodesTheListedCharactersControlsAndEveryNonAsciiByte)
{
    const struct {
        QString value;
        QByteArray encoded;
    } cases[] = {
        {"Live-2.0_x~(1)!'+,;$@", "Live-2.0_x~(1)!'+,;$@"},
        {"*<>#%\"{}|\\^[]`?&:/=", "%2A%3C%3E%23%25%22%7B%7D%7C%5C%5E%5B%5D%60%3F%26%3A%2F%3D"},
        {"a b", "a%20b"},
        {QString::fromUtf8("\x01\t\n\x1f"), "%01%09%0A%1F"},
        {QString(QChar(0x7F)), "%7F"},
        {QString(QChar(0x80)), "%C2%80"},
        {QString::fromUtf8("é"), "%C3%A9"},
        {QString::fromUtf8("사진"), "%EC%82%AC%EC%A7%84"},
        {QString::fromUtf8("😀"), "%F0%9F%98%80"},
    };
    // The streamed value names the failing case in the gtest message.
    for (const auto &c : cases)
        EXPECT_EQ(EncodeHitValue(c.value), c.encoded) << c.value.toStdString();
}

// FServiceURL ends in a slash and the hit is expected at its 'collect' path, so the route is
// /ga/collect.
TEST_F(UsageReport, ScreenViewAndEventHitsCarryTheirExactBodies)
{
    TLocalServer server;
    ASSERT_TRUE(server.Running());
    server.SetRoutes({{"/ga/collect", Route("")}});
    TEasyTracker tracker;
    tracker.FServiceURL = server.Url("/ga/");
    tracker.FTrackingID = "UA-555-1";
    tracker.FAppVersion = "2.0.0.0(2.0.0.0)";
    // The ID is given with braces, but the expected cid below carries it without them.
    tracker.FClientID = "{0A1B2C3D-0000-4000-8000-00000000ABCD}";
    tracker.SetScreenName("Live P/7=x");
    ASSERT_TRUE(tracker.SendLog());

    tracker.SetEventCategory(QString::fromUtf8("사진 편집"));
    tracker.SetEventAction("save?");
    tracker.SetEventName("a&b");
    tracker.SetEventValue("3");
    // The second body repeats cd, cid, tid, an and av, changes t to event, and appends ec, ea, el
    // and ev, each escaped by EncodeHitValue.
    ASSERT_TRUE(tracker.SendLog());

    const QList<QJsonObject> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    for (const QJsonObject &request : requests) {
        EXPECT_EQ(request["method"].toString(), "POST");
        EXPECT_EQ(request["target"].toString(), "/ga/collect");
        EXPECT_EQ(HeaderOf(request, "cache-control"), "no-cache");
        EXPECT_EQ(HeaderOf(request, "content-type"), "application/x-www-form-urlencoded");
    }
    // The parameter order is part of the expected result; the space, slash and equals sign in the
    // screen name arrive as %20, %2F and %3D.
    EXPECT_EQ(requests[0]["body"].toString(), "cd=Live%20P%2F7%3Dx&t=screenview&v=1"
                                              "&cid=0A1B2C3D-0000-4000-8000-00000000ABCD&tid=UA-555-1"
                                              "&an=Vellumi&av=2.0.0.0(2.0.0.0)");
    EXPECT_EQ(requests[1]["body"].toString(), "cd=Live%20P%2F7%3Dx&t=event&v=1"
                                              "&cid=0A1B2C3D-0000-4000-8000-00000000ABCD&tid=UA-555-1"
                                              "&an=Vellumi&av=2.0.0.0(2.0.0.0)"
                                              "&ec=%EC%82%AC%EC%A7%84%20%ED%8E%B8%EC%A7%91&ea=save%3F&el=a%26b&ev=3");
}

// Without a screen name, GetPostData is empty and no request reaches the server. With one, the
// request is made, but the 500 answer still makes SendLog return false.
TEST_F(UsageReport, SendLogIsTrueOnlyForAnAnswer200AndNeedsAScreenNameForAScreenView)
{
    TLocalServer server;
    ASSERT_TRUE(server.Running());
    server.SetRoutes({{"/collect", Route("", 500)}});
    TEasyTracker tracker;
    tracker.FServiceURL = server.Url("");
    tracker.FTrackingID = "UA-555-1";
    EXPECT_TRUE(tracker.GetPostData().isEmpty());
    EXPECT_FALSE(tracker.SendLog());
    EXPECT_TRUE(server.Requests().isEmpty());
    tracker.SetScreenName("Live");
    EXPECT_FALSE(tracker.SendLog());
    EXPECT_EQ(server.Requests().size(), 1);
}

// The install ping gets fixed query fields, and the execution ping appends its fields with '&'
// after an existing '?site=v'. A partner ID swaps the install ping for the partner ping and
// partnerid 1 for 2. Clearing both the install and execution URLs with no partner ID gives an
// empty list, even though the partner URL is still set.
TEST(CounterPings, QueriesInOrderWithAndWithoutAPartner)
{
    TNetworkSettings settings;
    settings.InstallCounterURL = "https://count.test/install";
    settings.ExecutionCounterURL = "https://count.test/exec?site=v";
    settings.PartnerCounterURL = "https://count.test/partner";
    const QString guid = "{0A1B2C3D-0000-4000-8000-00000000ABCD}";
    EXPECT_EQ(CounterPingURLs(settings, "", "2.0.0.0", guid),
              QStringList({"https://count.test/install?mode=E&part=6",
                           "https://count.test/exec?site=v&type=6&mode=E&&version=2.0.0.0&guid=" + guid +
                               "&partnerid=1"}));
    EXPECT_EQ(CounterPingURLs(settings, "P7", "2.0.0.0", guid),
              QStringList({"https://count.test/partner?sitecode=46&ptn_name=vellumi&kind=0&ist_yn=1",
                           "https://count.test/exec?site=v&type=6&mode=E&&version=2.0.0.0&guid=" + guid +
                               "&partnerid=2"}));
    settings.InstallCounterURL.clear();
    settings.ExecutionCounterURL.clear();
    EXPECT_TRUE(CounterPingURLs(settings, "", "2.0.0.0", guid).isEmpty());
}

// Two reporters run in turn. The first must create and store a braced GUID; the second, run after
// a PartnerID is written, must reuse it. In both runs the hit comes before the counter pings.
TEST_F(UsageReport, AStartSendsTheHitThenThePingsInOrderAndKeepsItsClientID)
{
    TLocalServer server;
    ASSERT_TRUE(server.Running());
    server.SetRoutes({{"/ga/collect", Route("")}, {"/install", Route("ok")}, {"/exec", Route("ok")},
                      {"/partner", Route("ok")}});
    ConfigureAll(server);
    {
        TUsageReporter reporter;
        reporter.Start();
        // Wait returns after the reporter's requests finish, so the registry and the server are
        // read only once they are complete.
        reporter.Wait();
    }
    const QString guid = StoredClientID();
    ASSERT_TRUE(guid.startsWith('{') && guid.endsWith('}'));
    ASSERT_FALSE(QUuid::fromString(guid).isNull());
    QString bare = guid;
    // The hit body carries the ID without braces, while the exec ping keeps them.
    bare.remove('{').remove('}');

    // With a partner ID, the second run sends the partner ping in place of the install ping, and
    // its screen name becomes 'Live P7'.
    TVL_DM::Reg_S_Write(HKEY_CURRENT_USER, "Software\\Vellumi", "PartnerID", "P7");
    {
        TUsageReporter reporter;
        reporter.Start();
        reporter.Wait();
    }
    EXPECT_EQ(StoredClientID(), guid);
    const QList<QJsonObject> requests = server.Requests();
    EXPECT_EQ(server.Targets(),
              QStringList({"/ga/collect", "/install?mode=E&part=6",
                           "/exec?type=6&mode=E&&version=2.0.0.0&guid=" + guid + "&partnerid=1", "/ga/collect",
                           "/partner?sitecode=46&ptn_name=vellumi&kind=0&ist_yn=1",
                           "/exec?type=6&mode=E&&version=2.0.0.0&guid=" + guid + "&partnerid=2"}));
    ASSERT_EQ(requests.size(), 6);
    EXPECT_TRUE(requests[0]["body"].toString().startsWith("cd=Live&t=screenview&v=1&cid=" + bare + "&tid=UA-555-1"));
    EXPECT_TRUE(requests[3]["body"].toString().startsWith("cd=Live%20P7&t=screenview"));
}

// Nothing may be requested, first when no address is configured and then when every address is set
// but ReportingOff is true. In the first case no client ID may be created either.
TEST_F(UsageReport, NothingIsSentWithoutAddressesOrWithReportingOff)
{
    // NetRequestCount counts requests to any host, not only the local server, so it catches stray
    // traffic.
    const int before = NetRequestCount();
    {
        TVL_DM dataModule;
        dataModule.StartUsageReporting();
    }
    EXPECT_EQ(NetRequestCount(), before);
    EXPECT_TRUE(StoredClientID().isEmpty());

    TLocalServer server;
    ASSERT_TRUE(server.Running());
    ConfigureAll(server);
    TVL_DM::Reg_B_Write(HKEY_CURRENT_USER, NetworkKey, "ReportingOff", true);
    {
        TVL_DM dataModule;
        dataModule.StartUsageReporting();
    }
    EXPECT_EQ(NetRequestCount(), before);
    EXPECT_TRUE(server.Requests().isEmpty());
}

// A stored ID that is not a GUID and contains query characters must be replaced as early as the
// constructor, before Start, so that it never reaches a ping.
TEST_F(UsageReport, AStoredClientIDThatIsNoGuidIsReplaced)
{
    TVL_DM::Reg_S_Write(HKEY_CURRENT_USER, "Environment", "User ID", "x&guid=#evil");
    SetNetwork("ExecutionCounterURL", "https://count.test/exec");
    TUsageReporter reporter;
    const QString guid = StoredClientID();
    EXPECT_FALSE(QUuid::fromString(guid).isNull());
    ASSERT_EQ(reporter.Pings().size(), 1);
    EXPECT_TRUE(reporter.Pings().first().endsWith("&guid=" + guid + "&partnerid=1"));
}

// The hit never gets an answer. Destroying the reporter must end that request, and no counter ping
// may follow it.
TEST_F(UsageReport, AServerThatNeverAnswersIsCutShortWhenTheReporterGoes)
{
    TLocalServer server;
    ASSERT_TRUE(server.Running());
    server.SetRoutes({{"/ga/collect", QJsonObject{{"hang", true}}}});
    ConfigureAll(server);
    auto reporter = std::make_unique<TUsageReporter>();
    reporter->Start();
    // Polls for up to 5 seconds (500 polls of 10 ms) until the hanging hit arrives.
    for (int i = 0; i < 500 && server.Requests().isEmpty(); ++i)
        QThread::msleep(10);
    ASSERT_EQ(server.Targets(), QStringList{"/ga/collect"});
    reporter.reset();
    EXPECT_EQ(server.Targets(), QStringList{"/ga/collect"});
}

} // namespace
