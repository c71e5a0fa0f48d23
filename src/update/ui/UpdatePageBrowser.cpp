/*
 * Shows fetched update HTML without loading anything of its own: every resource request gets an
 * empty QVariant, and a clicked link reaches the desktop only when its scheme is http or https.
 */
#include "update/ui/UpdatePageBrowser.h"

#include <QDesktopServices>

TUpdatePageBrowser::TUpdatePageBrowser(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("UpdatePage"));
    setFrameShape(QFrame::NoFrame);
    // With link opening off, a click only raises anchorClicked, so any other scheme does nothing.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl &link) {
        const QString scheme = link.scheme().toLower();
        if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
            QDesktopServices::openUrl(link);
    });
}

QVariant TUpdatePageBrowser::loadResource(int, const QUrl &) { return {}; }
