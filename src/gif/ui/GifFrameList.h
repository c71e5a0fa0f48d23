#pragma once
// The picture list of the GIF mode ("GifOpen_ListView", built with the
// window's strip): 55 x 50 thumbnails with their captions, the selected one
// framed in orange; files dropped on it and right presses on a picture are
// passed on.

#include <QObject>
#include <QPoint>
#include <QStringList>

class QImage;
class QListWidget;

class TGifFrameList : public QObject {
    Q_OBJECT
public:
    TGifFrameList(QListWidget *list, QObject *parent);

    QListWidget *List() const { return FList; }
    int Count() const;
    // The selected picture's row, -1 for none.
    int SelectedRow() const;
    void AddEntry(const QImage &thumbnail, const QString &caption);
    void SetCaption(int row, const QString &caption);
    void Clear();

Q_SIGNALS:
    // The dropped files the GIF mode takes (".BMP", ".JPG", ".JPEG", ".PNG",
    // ".GIF"), in the order dropped.
    void FilesDropped(const QStringList &paths);
    // A right press on the picture of row, which is now the selected one.
    void PopupRequested(int row, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidget *FList;
};
