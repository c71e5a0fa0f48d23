/*
 * A horizontal, non-wrapping list of fixed 70 x 70 cells, one per open photo, drawn by a private
 * delegate instead of the default item painting. The owner sets EditedAt, and the delegate asks it
 * per row whether to draw the edited mark. selectionCommand keeps exactly one photo selected once
 * one is. A left press reports the current row, which the base class has already updated, through
 * PhotoPressed. Drops of local files with an accepted extension are reported as a list through
 * FilesDropped.
 */
#include "documents/ui/PhotoStrip.h"

#include "ResourcePictures.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The frame drawn around the selected cell.
const QColor SelectionColour(254, 122, 37);

// Paints the selection frame, the thumbnail and the edited mark only; item text is never drawn.
class TStripDelegate : public QStyledItemDelegate {
public:
    explicit TStripDelegate(TPhotoStrip *strip) : QStyledItemDelegate(strip), FStrip(strip) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect bounds = option.rect;
        const int left = bounds.left(), top = bounds.top();
        // right and bottom are one past the last pixel, unlike QRect::right(). A cell at left 0
        // and width 70 gives right 70.
        const int right = bounds.left() + bounds.width(), bottom = bounds.top() + bounds.height();
        painter->save();
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(SelectionColour, 2));
            painter->setBrush(Qt::NoBrush);
            // For a cell at (0,0) sized 70 x 70, the frame runs from (5,8) to (63,63) with a
            // 2-pixel pen.
            painter->drawRect(QRect(QPoint(left + 5, top + 8), QPoint(right - 7, bottom - 7)));
        }
        // The icon is scaled to fit 55 x 55, so a smaller thumbnail may come out smaller than
        // that.
        const QPixmap thumbnail = index.data(Qt::DecorationRole).value<QIcon>().pixmap(55, 55);
        // The vertical position uses bottom rather than the cell height. For top 0, bottom 70 and
        // a 55-high pixmap, y is 7.
        painter->drawPixmap(left + 6, (bottom - thumbnail.height()) / 2, thumbnail);
        // EditedAt is optional; while it is unset, no mark is drawn.
        if (FStrip->EditedAt && FStrip->EditedAt(index.row()))
            painter->drawPixmap(left + 7, top + 9, FStrip->EditedMark());
        painter->restore();
    }

    // Matches the grid size and the item size hint, so every cell is the same.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {70, 70}; }

private:
    TPhotoStrip *FStrip;
};

} // namespace

TPhotoStrip::TPhotoStrip(QWidget *parent)
    : QListWidget(parent), FEditedMark(QPixmap::fromImage(LoadResourcePicture(QStringLiteral("EDITED_MARK"))))
{
    setObjectName(QStringLiteral("ImgOpen_ListView"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setIconSize(QSize(55, 55));
    setGridSize(QSize(70, 70));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    // Single selection works together with the selectionCommand override, which blocks
    // deselecting.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setItemDelegate(new TStripDelegate(this));
    setAcceptDrops(true);
    // The strip only receives drops; it never starts a drag itself.
    setDragDropMode(QAbstractItemView::DropOnly);
    // Drop events are delivered to the viewport, so it must accept drops as well as the widget.
    viewport()->setAcceptDrops(true);
}

bool TPhotoStrip::AcceptsDroppedName(const QString &path)
{
    // suffix() is the text after the last dot, upper-cased for a case-blind test. "a.Jpeg" gives
    // "JPEG" and is accepted; "a.tar.png" gives "PNG".
    const QString suffix = QFileInfo(path).suffix().toUpper();
    return suffix == u"BMP" || suffix == u"JPG" || suffix == u"JPEG" || suffix == u"PNG" || suffix == u"GIF";
}

void TPhotoStrip::AddThumbnail(const QImage &thumbnail)
{
    // Items carry no text; the delegate only draws the icon.
    auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnail)), QString());
    item->setSizeHint(QSize(70, 70));
    addItem(item);
}

QItemSelectionModel::SelectionFlags TPhotoStrip::selectionCommand(const QModelIndex &index,
                                                                  const QEvent *event) const
{
    // The current photo stays selected: a click on empty space or a Ctrl+click
    // on the selected photo would leave none, and the commands on the
    // selected photo would do nothing.
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // A click on empty space has no valid index; a Ctrl+click yields Deselect or Toggle. Both are
    // turned into NoUpdate.
    if (!index.isValid() || (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void TPhotoStrip::mousePressEvent(QMouseEvent *event)
{
    // The base class runs first, so currentRow() already reflects this click when the signal goes
    // out.
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex at = indexAt(event->position().toPoint());
    // On a press over empty space, inside is false and the row sent is the unchanged current row.
    const bool inside = at.isValid() && visualRect(at).contains(event->position().toPoint());
    Q_EMIT PhotoPressed(currentRow(), inside);
}

void TPhotoStrip::dragEnterEvent(QDragEnterEvent *event)
{
    // Any URL payload is accepted here; filtering by location and extension waits for the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TPhotoStrip::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TPhotoStrip::dropEvent(QDropEvent *event)
{
    QStringList names;
    // Non-local URLs and other extensions are skipped. The signal is emitted even when none are
    // left.
    for (const QUrl &url : event->mimeData()->urls())
        if (url.isLocalFile() && AcceptsDroppedName(url.toLocalFile()))
            names << url.toLocalFile();
    event->acceptProposedAction();
    Q_EMIT FilesDropped(names);
}
