/*
 * Writes the animation and an HTML page that shows it into one folder. The GIF is written first,
 * so a GIF that fails throws before the page is touched.
 */
#include "gif/GifPreview.h"

#include "documents/CodecSupport.h"

#include <QDir>
#include <QUrl>

QStringList GifPreviewPage(const QString &gifPath)
{
    // Fully encoded, so spaces and non-ASCII letters in the path become percent escapes.
    const QString url = QUrl::fromLocalFile(gifPath).toString(QUrl::FullyEncoded);
    return {QStringLiteral("<Html>"), QStringLiteral("<Title>Vellumi</title>"), QStringLiteral("<Body>"),
            QStringLiteral("<img src =\"%1\">").arg(url), QStringLiteral("</Body>"), QStringLiteral("</Html>")};
}

QString WriteGifPreview(const QString &folder, const TGifAnimation &animation, const TGifWriteOptions &options)
{
    const QDir target(folder);
    const QString gif = target.filePath(QStringLiteral("AGif.gif"));
    const QString page = target.filePath(QStringLiteral("AGif.Html"));
    if (!QDir().mkpath(folder))
        codecs::ThrowWrite(page, QStringLiteral("the folder cannot be made"));
    WriteGifFile(gif, animation, options);
    TSafeFile file(page, options.Fault);
    const QByteArray text = (GifPreviewPage(gif).join(u'\n') + u'\n').toUtf8();
    // A failed open, a short write and a failed Commit all throw, naming the page and the reason
    // TSafeFile reports.
    if (!file.Open() || file.write(text) != text.size() || !file.Commit())
        codecs::ThrowWrite(page, file.Failure());
    return page;
}
