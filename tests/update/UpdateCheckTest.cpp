/*
 * Tests of the update check from parsing to download. Descriptions, versions and the ratio draw
 * are tested on their own; then TVersionUpdateThread is run against a TLocalServer. The check
 * fetches the description with ?version= added, then the home page, then the installer into
 * InstallerFolder, resuming with a Range header. It verifies the installer against the SHA-256 and
 * reports through AlertNewVersion, DownloadComplete or UpdateAbort. The fixture points TMPDIR and
 * the registry at its own temporary folder, so downloads and stored state begin empty in every
 * test.
 */
#include "app/DataModule.h"
#include "update/InstallerDownload.h"
#include "update/LocalServer.h"
#include "update/VersionNumber.h"
#include "update/VersionUpdateThread.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(UpdateDescription, ReadsAJsonObjectOrNameValueLines)
{
    // JSON is found despite leading spaces and a trailing CRLF. Keys are spelt exactly as the
    // description spells them (HompageURL), and an UpdateOrder of "0" means uoAsk.
    const TUpdateDescription json = TUpdateDescription::Parse(
        "  {\"FileVersion\": \"2.1.0.0\", \"UpdateRatio\": 100, \"UpdateOrder\": \"0\", \"InstallURL\": "
        "\"https://u.test/setup.exe\", \"HompageURL\": \"https://u.test/new\", \"SaveAsName\": \"setup.exe\", "
        "\"SHA256\": \"AB12\"}\r\n");
    EXPECT_EQ(json.FileVersion(), "2.1.0.0");
    EXPECT_EQ(json.UpdateRatio(), 100);
    EXPECT_EQ(json.UpdateOrder(), uoAsk);
    EXPECT_EQ(json.InstallURL(), "https://u.test/setup.exe");
    EXPECT_EQ(json.HompageURL(), "https://u.test/new");
    EXPECT_EQ(json.SaveAsName(), "setup.exe");
    EXPECT_EQ(json.SHA256(), "AB12");

    // In name=value lines, key case is ignored, spaces around "=" are trimmed, a value keeps any
    // later "=" (get?a=b) and blank lines are skipped. With no UpdateOrder the order is
    // uoDownload, with no HompageURL the page is "about:blank", and with no SHA256 the hash is
    // empty.
    const TUpdateDescription lines =
        TUpdateDescription::Parse("FileVersion = 2.1\r\nupdateratio=55\r\nInstallURL=https://u.test/get?a=b\n\n");
    EXPECT_EQ(lines.FileVersion(), "2.1");
    EXPECT_EQ(lines.UpdateRatio(), 55);
    EXPECT_EQ(lines.InstallURL(), "https://u.test/get?a=b");
    EXPECT_EQ(lines.UpdateOrder(), uoDownload);
    EXPECT_EQ(lines.HompageURL(), "about:blank");
    EXPECT_TRUE(lines.SHA256().isEmpty());

    // A ratio that is not a number reads as 0. Whitespace alone or an HTML page parses as an empty
    // description.
    EXPECT_EQ(TUpdateDescription::Parse("UpdateRatio=many").UpdateRatio(), 0);
    EXPECT_EQ(TUpdateDescription::Parse("UpdateOrder=1").UpdateOrder(), uoDownload);
    EXPECT_TRUE(TUpdateDescription::Parse(" \r\n ").IsEmpty());
    EXPECT_TRUE(TUpdateDescription::Parse("<html>busy</html>").IsEmpty());
}

TEST(VersionNumber, AnUpdateIsOfferedOnlyWhenTheOfferedVersionIsNewer)
{
    const struct {
        const char *offered, *current;
        bool newer;
    } cases[] = {
        {"2.1.0.0", "2.0.5.0", true}, {"2.0.0.1", "2.0.0.0", true}, {"10.0", "9.9.9.9", true},
        {" 3 ", "2.0.0.0", true},     {"2.0.0.0", "2.0.0.0", false}, {"2.0", "2.0.0.0", false},
        {"1.9.9.9", "2.0.0.0", false}, {"2.0.0.0", "2.0.5.0", false}, {"", "2.0.0.0", false},
        {"2.x", "1.0", false},        {"3.0.0.0.1", "2.0", false},   {"3..0", "2.0", false},
        {"-3", "2.0", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNewerVersion(c.offered, c.current), c.newer) << c.offered << " over " << c.current;
    EXPECT_EQ(FormatVersion(*ParseVersion("2.1")), "2.1.0.0");
}

TEST(JudgeUpdate, TheRatioIsCheckedAgainstTheDrawThenTheVersion)
{
    const auto judge = [](const char *text, int draw) {
        return JudgeUpdate(TUpdateDescription::Parse(text), "2.0.0.0", draw);
    };
    // A ratio of 100 passes every draw from 0 to 99. A ratio of 0, or none, passes only draw 0,
    // and ratio 50 passes draw 50 but not 51: a draw passes when it is at most the ratio.
    for (int draw = 0; draw < 100; ++draw) {
        EXPECT_EQ(judge("FileVersion=2.1\nUpdateRatio=100", draw), uaNoError) << draw;
        EXPECT_EQ(judge("FileVersion=2.1\nUpdateRatio=0", draw), draw == 0 ? uaNoError : uaRatio) << draw;
        EXPECT_EQ(judge("FileVersion=2.1", draw), draw == 0 ? uaNoError : uaRatio) << draw;
    }
    EXPECT_EQ(judge("FileVersion=2.1\nUpdateRatio=50", 50), uaNoError);
    EXPECT_EQ(judge("FileVersion=2.1\nUpdateRatio=50", 51), uaRatio);
    // With the ratio passed, an offered version equal to the current one, even written with fewer
    // parts, ends as uaVersion.
    EXPECT_EQ(judge("FileVersion=2.0.0.0\nUpdateRatio=100", 0), uaVersion);
    EXPECT_EQ(judge("FileVersion=2.0\nUpdateRatio=100", 0), uaVersion);
}

QByteArray Installer()
{
    // 4000 bytes of i*7 shifted by one for each 256 bytes, so the same 256-byte run never repeats
    // exactly and a range written at the wrong offset fails the comparison.
    QByteArray data(4000, 0);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 256);
    return data;
}

QString Sha256(const QByteArray &data)
{
    // Lower-case hex, the text form the descriptions carry.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing installer compares unequal to any
    // real one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What one check reported, each list in the order its signal was received.
struct TCheckEvents {
    QList<TUpdateOffer> Offers;
    QList<QPair<QString, bool>> Downloads;
    QList<TUpdateAbort> Aborts;
    QStringList AbortVersions;
};

class UpdateCheck : public ::testing::Test {
protected:
    QTemporaryDir FTemp;
    TLocalServer FServer;

    void SetUp() override
    {
        // The server must have printed its port, or every request below would go nowhere.
        ASSERT_TRUE(FServer.Running());
        // TMPDIR moves InstallerFolder under FTemp, so each test starts with no partial download.
        qputenv("TMPDIR", FTemp.path().toUtf8());
        qputenv("VELLUMI_REGISTRY", FTemp.filePath("registry.json").toUtf8());
    }

    // The description of a newer version whose installer the server has.
    QJsonObject Description(const QByteArray &installer, const QString &sha256) const
    {
        // SaveAsName carries ../../evil/, which the download must reduce to setup.bin inside
        // InstallerFolder. A null sha256 means the installer's true hash; any other string is used
        // as given.
        return {{"FileVersion", "2.1.0.0"},         {"UpdateRatio", 100},
                {"InstallURL", FServer.Url("/dl")}, {"HompageURL", FServer.Url("/page")},
                {"SaveAsName", "../../evil/setup.bin"}, {"SHA256", sha256.isNull() ? Sha256(installer) : sha256}};
    }

    void Serve(const QJsonObject &description, const QJsonObject &installerRoute)
    {
        // SetRoutes rewrites the routes file, so serving anew between checks changes the answers
        // of the same running server.
        FServer.SetRoutes({{"/info", Route(QJsonDocument(description).toJson())},
                           {"/page", Route("<html><body><h1>Vellumi 2.1</h1></body></html>")},
                           {"/dl", installerRoute}});
    }

    TCheckEvents RunCheck(const QString &infoURL, int draw = 0)
    {
        TCheckEvents events;
        // Each check uses a new thread with current version 2.0.0.0. SetDraw fixes the draw, so
        // the ratio outcome does not depend on chance.
        TVersionUpdateThread thread(infoURL, "2.0.0.0");
        thread.SetDraw([draw] { return draw; });
        QObject::connect(&thread, &TVersionUpdateThread::AlertNewVersion,
                         [&](const TUpdateOffer &offer) { events.Offers << offer; });
        QObject::connect(&thread, &TVersionUpdateThread::DownloadComplete,
                         [&](const QString &file, bool verified) { events.Downloads << qMakePair(file, verified); });
        QObject::connect(&thread, &TVersionUpdateThread::UpdateAbort,
                         [&](TUpdateAbort outcome, const QString &version, const QString &) {
                             events.Aborts << outcome;
                             events.AbortVersions << version;
                         });
        thread.start();
        // Waits up to 60 s for the thread to end; events is returned whether or not it did.
        EXPECT_TRUE(thread.wait(60000));
        return events;
    }

    // The bare name that SaveAsName reduces to.
    QString InstallerPath() const { return InstallerFolder() + "/setup.bin"; }
};

TEST_F(UpdateCheck, ANewerVersionIsOfferedDownloadedUnderItsBareNameAndVerified)
{
    const QByteArray installer = Installer();
    Serve(Description(installer, {}), Route(installer, 200, {{"ranges", true}}));
    // Draw 99 against ratio 100 passes, so the offer goes ahead and the order defaults to
    // uoDownload.
    const TCheckEvents events = RunCheck(FServer.Url("/info"), 99);
    ASSERT_EQ(events.Offers.size(), 1);
    EXPECT_EQ(events.Offers[0].FileVersion, "2.1.0.0");
    EXPECT_EQ(events.Offers[0].Order, uoDownload);
    EXPECT_TRUE(events.Offers[0].PageHtml.contains("Vellumi 2.1"));
    ASSERT_EQ(events.Downloads.size(), 1);
    EXPECT_EQ(events.Downloads[0], qMakePair(InstallerPath(), true));
    EXPECT_EQ(ReadFile(InstallerPath()), installer);
    EXPECT_TRUE(events.Aborts.isEmpty());

    const QList<QJsonObject> requests = FServer.Requests();
    // Exactly three requests in order: the description with the current version as a query, then
    // the page, then the installer. The first carries the user agent and no-cache, and the fresh
    // download sends no Range.
    ASSERT_EQ(FServer.Targets(), QStringList({"/info?version=2.0.0.0", "/page", "/dl"}));
    EXPECT_EQ(HeaderOf(requests[0], "user-agent"), "VersionUpdate/1.0");
    EXPECT_EQ(HeaderOf(requests[0], "cache-control"), "no-cache");
    EXPECT_TRUE(HeaderOf(requests[2], "range").isEmpty());
}

TEST_F(UpdateCheck, AnAskOrderOnlyTellsAndAnAnonymousDownloadGetsATemporaryName)
{
    const QByteArray installer = Installer();
    QJsonObject description = Description(installer, {});
    // Order "0" is uoAsk: the offer is made but /dl is never requested.
    description.insert("UpdateOrder", "0");
    Serve(description, Route(installer));
    TCheckEvents events = RunCheck(FServer.Url("/info"));
    ASSERT_EQ(events.Offers.size(), 1);
    EXPECT_EQ(events.Offers[0].Order, uoAsk);
    EXPECT_TRUE(events.Downloads.isEmpty());
    EXPECT_FALSE(FServer.Targets().contains("/dl"));

    // With the default order and no SaveAsName, the download is still verified but saved in
    // InstallerFolder under a name beginning with '~'.
    description.remove("UpdateOrder");
    description.remove("SaveAsName");
    Serve(description, Route(installer));
    events = RunCheck(FServer.Url("/info"));
    ASSERT_EQ(events.Downloads.size(), 1);
    EXPECT_TRUE(events.Downloads[0].second);
    EXPECT_TRUE(QFileInfo(events.Downloads[0].first).fileName().startsWith('~'));
    EXPECT_EQ(QFileInfo(events.Downloads[0].first).path(), InstallerFolder());
}

TEST_F(UpdateCheck, EachAbortOutcomeEndsTheCheckWithoutADownload)
{
    const struct {
        QByteArray body;
        int status;
        int draw;
        TUpdateAbort outcome;
    } cases[] = {
        {"", 200, 0, uaEmpty},
        {"FileVersion=2.1", 404, 0, uaEmpty},
        {"FileVersion=2.1\nUpdateRatio=10", 200, 11, uaRatio},
        {"FileVersion=2.0.0.0\nUpdateRatio=100", 200, 0, uaVersion},
        {"FileVersion=2.0\nUpdateRatio=100", 200, 0, uaVersion},
        {"FileVersion=1.9.9.9\nUpdateRatio=100", 200, 0, uaVersion},
    };
    for (const auto &c : cases) {
        // An InstallURL is added only to a non-empty body, so the empty case really stays empty.
        const QByteArray install = c.body.isEmpty() ? QByteArray() : "\nInstallURL=" + FServer.Url("/dl").toUtf8();
        FServer.SetRoutes({{"/info", Route(c.body + install, c.status)}});
        const TCheckEvents events = RunCheck(FServer.Url("/info"), c.draw);
        EXPECT_EQ(events.Aborts, QList<TUpdateAbort>{c.outcome}) << c.body.constData();
        EXPECT_TRUE(events.Offers.isEmpty());
    }
    // No abort case ever reached the installer.
    EXPECT_FALSE(FServer.Targets().contains("/dl"));
    const TCheckEvents offline = RunCheck("http://127.0.0.1:1/info");
    EXPECT_EQ(offline.Aborts, QList<TUpdateAbort>{uaOffline});
}

TEST_F(UpdateCheck, ADownloadCutShortIsResumedAtTheNextStart)
{
    const QByteArray installer = Installer();
    // cut_after makes the server stop after 1500 of the 4000 bytes, so the first check reports no
    // download and leaves exactly those bytes on disk.
    Serve(Description(installer, {}), Route(installer, 200, {{"ranges", true}, {"cut_after", 1500}}));
    TCheckEvents events = RunCheck(FServer.Url("/info"));
    EXPECT_EQ(events.Offers.size(), 1);
    EXPECT_TRUE(events.Downloads.isEmpty());
    EXPECT_EQ(ReadFile(InstallerPath()), installer.left(1500));

    Serve(Description(installer, {}), Route(installer, 200, {{"ranges", true}}));
    events = RunCheck(FServer.Url("/info"));
    ASSERT_EQ(events.Downloads.size(), 1);
    EXPECT_TRUE(events.Downloads[0].second);
    EXPECT_EQ(ReadFile(InstallerPath()), installer);
    // The second check resumes where the file ends, asking for bytes=1500-.
    EXPECT_EQ(HeaderOf(FServer.Requests().last(), "range"), "bytes=1500-");

    // Complete already: the server says the range starts at the end.
    events = RunCheck(FServer.Url("/info"));
    ASSERT_EQ(events.Downloads.size(), 1);
    EXPECT_TRUE(events.Downloads[0].second);
    EXPECT_EQ(HeaderOf(FServer.Requests().last(), "range"), "bytes=4000-");
}

TEST_F(UpdateCheck, AFileOfTheWrongHashOrSizeIsNeverOfferedForInstalling)
{
    const QByteArray installer = Installer();
    Serve(Description(installer, Sha256("something else")), Route(installer, 200, {{"ranges", true}}));
    TCheckEvents events = RunCheck(FServer.Url("/info"));
    // With a hash that does not match, the download reports an empty path and false, and the file
    // is removed.
    EXPECT_EQ(events.Downloads, (QList<QPair<QString, bool>>{{QString(), false}}));
    EXPECT_FALSE(QFileInfo::exists(InstallerPath()));

    // Trailing underscore because unsigned is a keyword. With no SHA256 the file cannot be
    // verified and is reported like a mismatch.
    QJsonObject unsigned_ = Description(installer, {});
    unsigned_.remove("SHA256");
    Serve(unsigned_, Route(installer, 200, {{"ranges", true}}));
    events = RunCheck(FServer.Url("/info"));
    EXPECT_EQ(events.Downloads, (QList<QPair<QString, bool>>{{QString(), false}}));

    // A stale file longer than the installer starts afresh.
    QFile stale(InstallerPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(6000, 'x'));
    stale.close();
    Serve(Description(installer, {}), Route(installer, 200, {{"ranges", true}}));
    events = RunCheck(FServer.Url("/info"));
    EXPECT_EQ(events.Downloads, (QList<QPair<QString, bool>>{{InstallerPath(), true}}));
    EXPECT_EQ(ReadFile(InstallerPath()), installer);

    // A server that answers a range from elsewhere never completes the file.
    QFile::resize(InstallerPath(), 1000);
    Serve(Description(installer, {}),
          Route(installer, 206, {{"headers", QJsonObject{{"Content-Range", "bytes 0-3999/4000"}}}}));
    events = RunCheck(FServer.Url("/info"));
    EXPECT_TRUE(events.Downloads.isEmpty());
}

TEST_F(UpdateCheck, HttpsUsesVerifiedCertificatesOnly)
{
    // The test authority is trusted only through this variable, which is unset again before the
    // last check.
    qputenv("VELLUMI_CA_FILE", QByteArray(UPDATE_TEST_DATA) + "/test-ca.pem");
    const QByteArray description = "FileVersion=2.0.0.0\nUpdateRatio=100";
    TLocalServer trusted(TLocalServer::Https);
    ASSERT_TRUE(trusted.Running());
    trusted.SetRoutes({{"/info", Route(description)},
                       {"/moved", Route("", 302, {{"headers", QJsonObject{{"Location", trusted.Url("/info")}}}})}});
    // The 302 from /moved is followed to /info on the same trusted server. Only the first target
    // carries the version query.
    EXPECT_EQ(RunCheck(trusted.Url("/moved")).Aborts, QList<TUpdateAbort>{uaVersion});
    EXPECT_EQ(trusted.Targets(), QStringList({"/moved?version=2.0.0.0", "/info"}));

    TLocalServer untrusted(TLocalServer::Untrusted);
    ASSERT_TRUE(untrusted.Running());
    untrusted.SetRoutes({{"/info", Route(description)}});
    // A certificate from no known authority fails before any HTTP request reaches the server's
    // log, and the check reports uaOffline.
    EXPECT_EQ(RunCheck(untrusted.Url("/info")).Aborts, QList<TUpdateAbort>{uaOffline});
    EXPECT_TRUE(untrusted.Requests().isEmpty());
    qunsetenv("VELLUMI_CA_FILE");
    // Without the test authority, even the trusted server's certificate is refused.
    EXPECT_EQ(RunCheck(trusted.Url("/info")).Aborts, QList<TUpdateAbort>{uaOffline});
}

} // namespace
