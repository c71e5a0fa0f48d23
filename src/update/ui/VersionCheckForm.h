#pragma once
// The update window " Vellumi Update": made hidden at start, it starts the
// update check when an information address is set and shows itself when a
// newer version is offered (or its installer is downloaded), unless
// "일주일 동안 표시하지 않음" is in force.

#include "update/VersionUpdateThread.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TEditorContext;
class TUpdatePageBrowser;

class TfrmVersionCheck : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVersionCheck(TEditorContext &context);
    ~TfrmVersionCheck() override;

    // Runs the check against infoURL in its own thread; the events come back
    // to this window.
    void StartCheck(const QString &infoURL);
    TVersionUpdateThread *Thread() const { return FThread.get(); }
    const QString &LocalFile() const { return FLocalFile; }

    void OnAlertNewVersion(const TUpdateOffer &offer);
    void OnDownloadComplete(const QString &localFile, bool verified);
    void OnUpdateAbort(TUpdateAbort outcome, const QString &fileVersion, const QString &pageURL);

    // "업데이트 설치": opens the installer with the system, then closes the
    // main window the normal way (its save question included).
    void btnUpdateClick();
    void cbAskWeekClick(bool checked);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowUnlessSkipped();
    void ShowHomePage(const QString &address);

    TEditorContext &FContext;
    QLabel *lbCurrentVersion = nullptr;
    QLabel *lbNewVersion = nullptr;
    TUpdatePageBrowser *FBrowser = nullptr;
    QLabel *FHomeLink = nullptr;
    QLabel *FUnverified = nullptr;
    QCheckBox *cbAskWeek = nullptr;
    QPushButton *btnUpdate = nullptr;
    QPushButton *btnClose = nullptr;
    QString FLocalFile;
    QString FHompageURL;
    QString FPageHtml;
    std::unique_ptr<TVersionUpdateThread> FThread;
};
