/*
 * Drives the update window that TVL_Main_Form creates, TfrmVersionCheck, both through its
 * OnAlertNewVersion and OnDownloadComplete slots and through full network runs against a
 * TLocalServer. initTestCase routes file, http and https openings from QDesktopServices to
 * FOpened, so opening an installer or a link is recorded instead of launched. init gives each test
 * a new registry file and clears the recorded URLs. Tests find widgets by object name and check
 * visibility, texts, the stored week date and the requests counted.
 */
#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "update/LocalServer.h"
#include "update/NetRequest.h"
#include "update/NetworkSettings.h"
#include "update/UpdateDate.h"
#include "update/ui/UpdatePageBrowser.h"
#include "update/ui/VersionCheckForm.h"

#include <QCryptographicHash>
#include <QtTest>
#include <QtWidgets>

// Receives what the window hands to the system (files, links).
class TOpenedUrls : public QObject {
    Q_OBJECT
public:
    // Each URL passed to QDesktopServices for the registered schemes, in the order opened.
    QList<QUrl> Urls;
public Q_SLOTS:
    // Declared as a slot so that setUrlHandler can call it by the name "Open".
    void Open(const QUrl &url) { Urls << url; }
};

class VersionCheckUiTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;
    TOpenedUrls FOpened;

    // Looks the window up among the form's children by object name, so it can be found before the
    // form is shown.
    static TfrmVersionCheck *Window(TVL_Main_Form &form)
    {
        return form.findChild<TfrmVersionCheck *>(QStringLiteral("frmVersionCheck"));
    }

    template <typename T>
    static T *Child(TfrmVersionCheck *window, const char *name)
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    // Writes setup.bin with fixed content and returns its path; every call rewrites the same file.
    // If the file cannot be opened, the path is still returned.
    QString MakeInstaller()
    {
        const QString path = FDir.filePath("setup.bin");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("installer");
        return path;
    }

    static void SetNetwork(const char *name, const QString &value)
    {
        TVL_DM::Reg_S_Write(HKEY_CURRENT_USER, NetworkKey, QLatin1String(name), value);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Points configuration and temporary files that Qt and the app place by these variables
        // into FDir.
        qputenv("XDG_CONFIG_HOME", FDir.filePath("config").toUtf8());
        qputenv("TMPDIR", FDir.path().toUtf8());
        // The handlers must be in place before any test clicks Install or activates a link, or
        // those URLs would reach the system.
        for (const char *scheme : {"file", "https", "http"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &FOpened, "Open");
    }

    void cleanupTestCase()
    {
        // Removes the handlers so that nothing calls FOpened after the test object, which owns it,
        // is gone.
        for (const char *scheme : {"file", "https", "http"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

    void init()
    {
        // The counter keeps growing across init calls, giving registry1.json, registry2.json and
        // so on, so each test starts with no settings.
        static int n = 0;
        qputenv("VELLUMI_REGISTRY", FDir.filePath(QString("registry%1.json").arg(++n)).toUtf8());
        FOpened.Urls.clear();
    }

    // With no update address, the window exists but stays hidden and has no thread. It keeps its
    // fixed title, version and button texts, hides the home-page link and the update button, and
    // no request is counted.
    void withoutAddressesTheWindowWaitsHiddenAndNothingIsSent()
    {
        const int before = NetRequestCount();
        TVL_DM dataModule;
        dataModule.StartUsageReporting();
        TVL_Main_Form form(&dataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TfrmVersionCheck *window = Window(form);
        QVERIFY(window);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->Thread());
        QCOMPARE(window->windowTitle(), QString(" Vellumi Update"));
        QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(Child<QLabel>(window, "lbCurrentVersion")->text(), QString("2.0.0.0"));
        QVERIFY(!Child<QLabel>(window, "lbHomePage")->isVisibleTo(window));
        QVERIFY(!Child<QPushButton>(window, "btnUpdate")->isVisibleTo(window));
        QCOMPARE(Child<QCheckBox>(window, "cbAskWeek")->text(), QString("일주일 동안 표시하지 않음"));
        QCOMPARE(Child<QPushButton>(window, "btnUpdate")->text(), QString("업데이트 설치"));
        QCOMPARE(Child<QPushButton>(window, "btnClose")->text(), QString("닫기"));
        QCOMPARE(NetRequestCount(), before);
    }

    // An alert alone keeps the window hidden; a verified download then shows it with the alert's
    // version and HTML and the update button. Closing by button or by close() only hides it, and
    // the form still holds the same window.
    void aVerifiedDownloadShowsTheInstallButtonAndClosingHides()
    {
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        TfrmVersionCheck *window = Window(form);
        window->OnAlertNewVersion({"2.1.0.0", "https://u.test/new", "<h1>New</h1>", "https://u.test/dl", uoDownload});
        QVERIFY(!window->isVisible());
        window->OnDownloadComplete(MakeInstaller(), true);
        QVERIFY(window->isVisible());
        QCOMPARE(Child<QLabel>(window, "lbNewVersion")->text(), QString("2.1.0.0"));
        QVERIFY(Child<QPushButton>(window, "btnUpdate")->isVisible());
        QVERIFY(!Child<QLabel>(window, "lbUnverified")->isVisible());
        QCOMPARE(Child<TUpdatePageBrowser>(window, "UpdatePage")->toPlainText(), QString("New"));
        QVERIFY(!Child<QCheckBox>(window, "cbAskWeek")->isChecked());

        Child<QPushButton>(window, "btnClose")->click();
        QVERIFY(!window->isVisible());
        window->show();
        window->close();
        QVERIFY(!window->isVisible());
        QCOMPARE(Window(form), window);
    }

    // An unverified download still shows the window, but without the update button and with
    // lbUnverified visible. With no HTML in the alert, the page shows a link to the alert's page
    // address.
    void anUnverifiedDownloadOffersThePageOnly()
    {
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        TfrmVersionCheck *window = Window(form);
        window->OnAlertNewVersion({"2.1.0.0", "https://u.test/new", {}, "https://u.test/dl", uoDownload});
        window->OnDownloadComplete({}, false);
        QVERIFY(window->isVisible());
        QVERIFY(!Child<QPushButton>(window, "btnUpdate")->isVisible());
        QVERIFY(Child<QLabel>(window, "lbUnverified")->isVisible());
        auto *page = Child<TUpdatePageBrowser>(window, "UpdatePage");
        QCOMPARE(page->toPlainText(), QString("https://u.test/new"));
        QVERIFY(page->toHtml().contains("href=\"https://u.test/new\""));
    }

    // A stored date seven days ahead checks the week box and keeps the window hidden after a
    // verified download. Setting the date back to today lets the next download show the window
    // with the box unchecked.
    void aDateAWeekAheadKeepsTheWindowHiddenAfterADownload()
    {
        StoreUpdateDate(QDate::currentDate().addDays(7));
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        TfrmVersionCheck *window = Window(form);
        QVERIFY(Child<QCheckBox>(window, "cbAskWeek")->isChecked());
        window->OnAlertNewVersion({"2.1.0.0", "about:blank", {}, "https://u.test/dl", uoAsk});
        window->OnDownloadComplete(MakeInstaller(), true);
        QVERIFY(!window->isVisible());

        StoreUpdateDate(QDate::currentDate());
        window->OnDownloadComplete(MakeInstaller(), true);
        QVERIFY(window->isVisible());
        QVERIFY(!Child<QCheckBox>(window, "cbAskWeek")->isChecked());
    }

    // Checking the box while the window is hidden stores nothing. Once the window is shown,
    // checking the box stores WeekFrom(now) and unchecking it stores today.
    void theWeekBoxStoresItsDateOnlyWhileTheWindowShows()
    {
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        TfrmVersionCheck *window = Window(form);
        auto *box = Child<QCheckBox>(window, "cbAskWeek");
        box->setChecked(true);
        QVERIFY(TVL_DM::Update().isEmpty());
        box->setChecked(false);
        window->OnDownloadComplete(MakeInstaller(), true);
        QVERIFY(window->isVisible());
        box->click();
        QCOMPARE(StoredUpdateDate(), WeekFrom(QDateTime::currentDateTime()));
        box->click();
        QCOMPARE(StoredUpdateDate(), QDate::currentDate());
    }

    // Install passes the installer to QDesktopServices as a local file URL, where FOpened records
    // it, and then hides both the update window and the main form.
    void installOpensTheFileAndClosesTheMainWindow()
    {
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TfrmVersionCheck *window = Window(form);
        const QString installer = MakeInstaller();
        window->OnDownloadComplete(installer, true);
        Child<QPushButton>(window, "btnUpdate")->click();
        QCOMPARE(FOpened.Urls, QList<QUrl>{QUrl::fromLocalFile(installer)});
        QVERIFY(!window->isVisible());
        QVERIFY(!form.isVisible());
    }

    // loadResource returns a null value for a remote image, a local-file image and a stylesheet,
    // so the page fetches nothing. Of the three clicked anchors, only the https one reaches
    // FOpened.
    void thePageLoadsNothingAndOnlyWebLinksOpen()
    {
        TUpdatePageBrowser page;
        QVERIFY(page.loadResource(QTextDocument::ImageResource, QUrl("http://127.0.0.1:1/a.png")).isNull());
        QVERIFY(page.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(MakeInstaller())).isNull());
        QVERIFY(page.loadResource(QTextDocument::StyleSheetResource, QUrl("https://u.test/s.css")).isNull());
        Q_EMIT page.anchorClicked(QUrl("https://u.test/notes"));
        Q_EMIT page.anchorClicked(QUrl("file:///etc/passwd"));
        Q_EMIT page.anchorClicked(QUrl("javascript:alert(1)"));
        QCOMPARE(FOpened.Urls, QList<QUrl>{QUrl("https://u.test/notes")});
    }

    // The home-page label shows only for an https HomePageURL, and activating it opens that
    // address through QDesktopServices.
    void theHomePageLinkShowsForAnHttpsAddressOnly()
    {
        SetNetwork("HomePageURL", "http://vellumi.example.com/");
        {
            TVL_DM dataModule;
            TVL_Main_Form form(&dataModule);
            QVERIFY(!Child<QLabel>(Window(form), "lbHomePage")->isVisibleTo(Window(form)));
        }
        SetNetwork("HomePageURL", "https://vellumi.example.com/");
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        auto *link = Child<QLabel>(Window(form), "lbHomePage");
        QVERIFY(link->isVisibleTo(Window(form)));
        Q_EMIT link->linkActivated("https://vellumi.example.com/");
        QCOMPARE(FOpened.Urls, QList<QUrl>{QUrl("https://vellumi.example.com/")});
    }

    void aNewVersionOnTheServerShowsTheWindowWithItsPage()
    {
        TLocalServer server;
        QVERIFY(server.Running());
        const QByteArray installer(3000, 'v');
        const QJsonObject description{
            {"FileVersion", "2.1.0.0"}, {"UpdateRatio", 100}, {"InstallURL", server.Url("/dl")},
            {"HompageURL", server.Url("/page")}, {"SaveAsName", "vellumi-2.1.bin"},
            {"SHA256", QString(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex())}};
        server.SetRoutes({{"/info", Route(QJsonDocument(description).toJson())},
                          {"/page", Route("<html><body><p>What is new in 2.1</p></body></html>")},
                          {"/dl", Route(installer)}});
        SetNetwork("UpdateInfoURL", server.Url("/info"));
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        TfrmVersionCheck *window = Window(form);
        // A configured UpdateInfoURL gives the window a thread as soon as it is constructed.
        QVERIFY(window->Thread());
        // Allows up to 30 seconds for the info, page and download requests to finish.
        QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 30000);
        QCOMPARE(Child<QLabel>(window, "lbNewVersion")->text(), QString("2.1.0.0"));
        QVERIFY(Child<QPushButton>(window, "btnUpdate")->isVisible());
        QCOMPARE(Child<TUpdatePageBrowser>(window, "UpdatePage")->toPlainText(), QString("What is new in 2.1"));
        QCOMPARE(QFileInfo(window->LocalFile()).fileName(), QString("vellumi-2.1.bin"));
    }

    // The start shows the window while every address hangs unanswered.
    void theStartDoesNotWaitForTheNetwork()
    {
        // Both the info and the analytics routes hang. Exactly two targets are expected, info and
        // the hit; the install ping waits behind the hung hit, as the reporter test shows.
        TLocalServer server;
        QVERIFY(server.Running());
        const QJsonObject hang{{"hang", true}};
        server.SetRoutes({{"/info", hang}, {"/ga/collect", hang}});
        SetNetwork("UpdateInfoURL", server.Url("/info"));
        SetNetwork("AnalyticsURL", server.Url("/ga"));
        SetNetwork("TrackingID", "UA-555-1");
        SetNetwork("InstallCounterURL", server.Url("/install"));
        auto dataModule = std::make_unique<TVL_DM>();
        dataModule->StartUsageReporting();
        auto form = std::make_unique<TVL_Main_Form>(dataModule.get());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The form is already exposed before both requests arrive, so neither request held up the
        // start.
        QTRY_COMPARE_WITH_TIMEOUT(server.Targets().size(), 2, 10000);
        QVERIFY(!Window(*form)->isVisible());
        // The form is destroyed before the data module it was built from. Neither destruction may
        // wait for an answer or start a new request.
        form.reset();
        dataModule.reset();
        QCOMPARE(server.Targets().size(), 2);
    }

    // Skipped unless VELLUMI_SCREENSHOT_DIR is set; otherwise it shows the window with sample
    // notes and saves it there as a PNG.
    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshot");
        SetNetwork("HomePageURL", "https://vellumi.example.com/");
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TfrmVersionCheck *window = Window(form);
        window->OnAlertNewVersion({"2.1.0.0", "https://vellumi.example.com/2.1",
                                   QString::fromUtf8("<h2>벨루미 2.1</h2><ul><li>GIF 만들기가 빨라졌습니다.</li>"
                                                     "<li>스티커 30종이 추가되었습니다.</li></ul>"),
                                   "https://vellumi.example.com/dl", uoDownload});
        window->OnDownloadComplete(MakeInstaller(), true);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A short pause lets the newly exposed window finish painting before grab copies it.
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(folder).filePath("screenshot-update-window.png")));
    }
};

QTEST_MAIN(VersionCheckUiTest)
#include "VersionCheckUiTest.moc"
