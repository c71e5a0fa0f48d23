/*
 * Wraps the window's QListWidget as the GIF picture strip. The constructor fixes the view's look
 * and behaviour. A filter on the viewport turns URL drops into FilesDropped and right presses on
 * an item into PopupRequested. The panel fills the list and updates its captions through AddEntry,
 * SetCaption and Clear.
 */
#include "gif/ui/GifFrameList.h"

#include "gif/GifList.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

const QColor SelectionFrame(254, 122, 37);

// The selected picture keeps its look and gets a 1-pixel frame.
class TFramedSelection : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The selected state is removed before the base paint, so the item draws as if it were not
        // selected; the orange rectangle is then drawn over it.
        QStyleOptionViewItem plain = option;
        const bool selected = option.state & QStyle::State_Selected;
        plain.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, plain, index);
        if (!selected)
            return;
        painter->save();
        painter->setPen(SelectionFrame);
        painter->setBrush(Qt::NoBrush);
        // The rect is shrunk by one on the right and bottom because a pen rectangle covers one
        // pixel beyond its width and height.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

TGifFrameList::TGifFrameList(QListWidget *list, QObject *parent) : QObject(parent), FList(list)
{
    FList->setIconSize(QSize(55, 50));
    FList->setGridSize(QSize(70, 70));
    // The list mirrors the picture list: its entries stay where they are.
    FList->setMovement(QListView::Static);
    FList->setDragEnabled(false);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setItemDelegate(new TFramedSelection(FList));
    // Drops arrive at the viewport rather than the list, so both accept them and the filter sits
    // on the viewport.
    FList->setAcceptDrops(true);
    FList->viewport()->setAcceptDrops(true);
    FList->viewport()->installEventFilter(this);
}

int TGifFrameList::Count() const { return FList->count(); }

int TGifFrameList::SelectedRow() const
{
    const QList<QListWidgetItem *> selected = FList->selectedItems();
    return selected.isEmpty() ? -1 : FList->row(selected.first());
}

void TGifFrameList::AddEntry(const QImage &thumbnail, const QString &caption)
{
    auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), caption);
    item->setTextAlignment(Qt::AlignHCenter);
    FList->addItem(item);
}

void TGifFrameList::SetCaption(int row, const QString &caption)
{
    if (QListWidgetItem *item = FList->item(row))
        item->setText(caption);
}

void TGifFrameList::Clear() { FList->clear(); }

bool TGifFrameList::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        // Data without URLs is left to the list, which then does not accept the drag.
        if (!drag->mimeData()->hasUrls())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QStringList paths;
        // Only local files that GifTakesFile accepts are kept. The drop is accepted and the signal
        // sent even when none remain.
        for (const QUrl &url : drop->mimeData()->urls())
            if (url.isLocalFile() && GifTakesFile(url.toLocalFile()))
                paths << url.toLocalFile();
        drop->acceptProposedAction();
        Q_EMIT FilesDropped(paths);
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *press = static_cast<QMouseEvent *>(event);
        // Other buttons pass through to the list untouched.
        if (press->button() != Qt::RightButton)
            return false;
        QListWidgetItem *item = FList->itemAt(press->position().toPoint());
        // A right press on empty space is swallowed, which leaves the selection as it was.
        if (!item)
            return true;
        // Selecting the item first makes SelectedRow name it when a menu command acts.
        FList->setCurrentItem(item);
        Q_EMIT PopupRequested(FList->row(item), press->globalPosition().toPoint());
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
