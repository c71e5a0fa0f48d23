/*
 * Builds the hidden update window, reads the network settings and starts the check thread when an
 * information address is set. Of the thread's three events, AlertNewVersion and UpdateAbort store
 * the version and page, while DownloadComplete stores the installer path and shows either the
 * install button or the unverified note. The window shows itself only through ShowUnlessSkipped,
 * which consults the stored update date; showEvent then fills the page from the stored HTML or
 * from a link. The week box writes that date only while the window is visible, and the install
 * button opens the installer and then closes the main window.
 */
#include "update/ui/VersionCheckForm.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "i18n/Translation.h"
#include "platform/RegistryStore.h"
#include "update/NetworkSettings.h"
#include "update/UpdateDate.h"
#include "update/ui/UpdatePageBrowser.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

TfrmVersionCheck::TfrmVersionCheck(TEditorContext &context)
    : QDialog(context.Window(), Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint), FContext(context)
{
    setObjectName(QStringLiteral("frmVersionCheck"));
    setWindowTitle(Tr(" Vellumi Update"));
    setFont(QApplication::font("QMessageBox"));

    auto *versions = new QGridLayout;
    versions->addWidget(new QLabel(Tr("Current Version :")), 0, 0);
    lbCurrentVersion = new QLabel(ProgramVersion());
    lbCurrentVersion->setObjectName(QStringLiteral("lbCurrentVersion"));
    versions->addWidget(lbCurrentVersion, 0, 1);
    versions->addWidget(new QLabel(Tr("New Version :")), 1, 0);
    lbNewVersion = new QLabel;
    lbNewVersion->setObjectName(QStringLiteral("lbNewVersion"));
    versions->addWidget(lbNewVersion, 1, 1);
    versions->setColumnStretch(1, 1);

    FBrowser = new TUpdatePageBrowser;
    FBrowser->setMinimumSize(480, 300);
    FUnverified = new QLabel(Tr("업데이트 파일을 확인하지 못했습니다. 홈페이지에서 새 버전을 받아 주십시오."));
    FUnverified->setObjectName(QStringLiteral("lbUnverified"));
    FUnverified->setWordWrap(true);
    FUnverified->hide();
    FHomeLink = new QLabel;
    FHomeLink->setObjectName(QStringLiteral("lbHomePage"));
    FHomeLink->setTextFormat(Qt::RichText);
    FHomeLink->hide();
    connect(FHomeLink, &QLabel::linkActivated, this, [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });

    cbAskWeek = new QCheckBox(Tr("일주일 동안 표시하지 않음"));
    cbAskWeek->setObjectName(QStringLiteral("cbAskWeek"));
    // The box starts from the stored date, before its toggled signal is connected, so this does
    // not store anything.
    cbAskWeek->setChecked(UpdateWeekSkipped(QDate::currentDate()));
    connect(cbAskWeek, &QCheckBox::toggled, this, &TfrmVersionCheck::cbAskWeekClick);
    btnUpdate = new QPushButton(Tr("업데이트 설치"));
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnUpdate->hide();
    connect(btnUpdate, &QPushButton::clicked, this, &TfrmVersionCheck::btnUpdateClick);
    btnClose = new QPushButton(Tr("닫기"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Closing only hides the window; the thread lives on in FThread until the window is destroyed.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cbAskWeek);
    buttons->addStretch(1);
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(versions);
    layout->addWidget(FBrowser, 1);
    layout->addWidget(FUnverified);
    layout->addWidget(FHomeLink);
    layout->addLayout(buttons);

    TNetworkSettings settings;
    try {
        settings = TNetworkSettings::Read();
    } catch (const ERegistryError &) {
        // Settings that do not read leave every address empty: nothing is sent.
    }
    // The home link is set up even when no information address is configured.
    ShowHomePage(settings.HomePageURL);
    if (!settings.UpdateInfoURL.isEmpty())
        StartCheck(settings.UpdateInfoURL);
}

TfrmVersionCheck::~TfrmVersionCheck() = default;

void TfrmVersionCheck::StartCheck(const QString &infoURL)
{
    // The thread has no Qt parent and is owned by FThread; its destructor cancels and waits when
    // the window goes. Its signals are emitted from the worker thread, so these automatic
    // connections run the handlers queued in this window's thread.
    FThread = std::make_unique<TVersionUpdateThread>(infoURL, ProgramVersion());
    connect(FThread.get(), &TVersionUpdateThread::AlertNewVersion, this, &TfrmVersionCheck::OnAlertNewVersion);
    connect(FThread.get(), &TVersionUpdateThread::DownloadComplete, this, &TfrmVersionCheck::OnDownloadComplete);
    connect(FThread.get(), &TVersionUpdateThread::UpdateAbort, this, &TfrmVersionCheck::OnUpdateAbort);
    FThread->start();
}

void TfrmVersionCheck::ShowHomePage(const QString &address)
{
    const QUrl home(address);
    // Only a non-empty address that IsAllowedAddress accepts becomes a link.
    if (address.isEmpty() || !IsAllowedAddress(home))
        return;
    FHomeLink->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(QString::fromUtf8(home.toEncoded()).toHtmlEscaped(), address.toHtmlEscaped()));
    FHomeLink->show();
}

void TfrmVersionCheck::OnAlertNewVersion(const TUpdateOffer &offer)
{
    lbNewVersion->setText(offer.FileVersion);
    FHompageURL = offer.HompageURL;
    FPageHtml = offer.PageHtml;
    // An order to tell only has nothing to download: the window tells now.
    if (offer.Order == uoAsk)
        ShowUnlessSkipped();
}

void TfrmVersionCheck::OnDownloadComplete(const QString &localFile, bool verified)
{
    FLocalFile = localFile;
    // Exactly one of the install button and the unverified note is visible.
    btnUpdate->setVisible(verified);
    FUnverified->setVisible(!verified);
    ShowUnlessSkipped();
}

// Nothing is shown here; the version and page are only kept for a later showing.
void TfrmVersionCheck::OnUpdateAbort(TUpdateAbort, const QString &fileVersion, const QString &pageURL)
{
    lbNewVersion->setText(fileVersion);
    FHompageURL = pageURL;
}

void TfrmVersionCheck::ShowUnlessSkipped()
{
    const QDate today = QDate::currentDate();
    if (!UpdateWindowAllowed(today))
        return;
    // The blocker keeps the refreshed state from being taken as the user's choice and stored by
    // cbAskWeekClick.
    const QSignalBlocker quiet(cbAskWeek);
    cbAskWeek->setChecked(UpdateWeekSkipped(today));
    show();
    raise();
}

void TfrmVersionCheck::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A page that could not be fetched is offered as its link.
    const QUrl page(FHompageURL);
    // Fetched HTML comes first, then a link for an http or https page; otherwise the page is
    // cleared so an earlier one does not stay.
    if (!FPageHtml.isEmpty())
        FBrowser->setHtml(FPageHtml);
    else if (page.scheme() == QLatin1String("https") || page.scheme() == QLatin1String("http"))
        FBrowser->setHtml(QStringLiteral("<p><a href=\"%1\">%2</a></p>")
                              .arg(QString::fromUtf8(page.toEncoded()).toHtmlEscaped(), FHompageURL.toHtmlEscaped()));
    else
        FBrowser->clear();
}

void TfrmVersionCheck::btnUpdateClick()
{
    // The window is hidden first whatever follows; a path that is empty or no longer exists ends
    // the click there.
    hide();
    if (FLocalFile.isEmpty() || !QFileInfo::exists(FLocalFile))
        return;
    // The main window is closed only when the system reports that it opened the installer.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(FLocalFile)))
        FContext.Window()->close();
}

void TfrmVersionCheck::cbAskWeekClick(bool checked)
{
    // Changes made while the window is hidden are not stored.
    if (!isVisible())
        return;
    try {
        // Checked stores WeekFrom of the current time, unchecked today's date.
        StoreUpdateDate(checked ? WeekFrom(QDateTime::currentDateTime()) : QDate::currentDate());
    } catch (const ERegistryError &) {
        // The choice stays for this run; a store that cannot be written
        // only forgets it.
    }
}
