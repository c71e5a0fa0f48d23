#pragma once
// The page of the update window: HTML shown as it was fetched by the
// update check. It loads nothing of its own (no pictures, no style sheets,
// no local files) and hands http and https links to the default browser.

#include <QTextBrowser>

class TUpdatePageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TUpdatePageBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};
