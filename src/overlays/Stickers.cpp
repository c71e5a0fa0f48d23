/*
 * Finds sticker picture files, loads them into sticker layers, places new stickers and replays
 * "스티커" records. A StickerRecord starts with AAllApply 1. The first UndoRedo_Stamp replay places
 * the sticker with PlaceNewSticker and rewrites the record with ARect and flag 0. After that,
 * StickerResizing rewrites the same logged record each time the layer moves. Thumbnails are sized
 * by StickerThumbSize and drawn centred on a transparent square.
 */
#include "overlays/Stickers.h"

#include "documents/ImageCodecs.h"
#include "i18n/Translation.h"
#include "overlays/CanvasMouse.h"
#include "overlays/Captions.h"
#include "platform/ArtworkFolders.h"

#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace {

QString StickerPath(const QString &name) { return QStringLiteral("iMAGE/Stamp/") + name + QStringLiteral(".Png"); }

} // namespace

QString StickerFile(const QString &name)
{
    // An empty name or one with a path separator gives an empty path, so the lookup stays inside
    // the stamp folder. Callers treat empty as "missing".
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return {};
    return FindArtwork(StickerPath(name));
}

QRectF StickerPlace(const QPoint &centre, int width, int height)
{
    // Halves use integer division. For centre (100, 50) and a 41 × 20 picture, the corners are
    // (80, 40) and (119, 59).
    return QRectF(QPointF(centre.x() - width / 2, centre.y() - height / 2),
                  QPointF(centre.x() + width / 2 - 1, centre.y() + height / 2 - 1));
}

QPoint VisibleCentre(const TImgView32 &view)
{
    const QSize viewport = view.ViewportSize();
    const QPointF centre = view.Display().ViewToImage(QPointF(viewport.width() / 2, viewport.height() / 2));
    // The viewport's middle goes through the display mapping and is rounded per axis, halves to
    // even.
    return QPoint(int(std::nearbyint(centre.x())), int(std::nearbyint(centre.y())));
}

QRectF PlaceNewSticker(const TImgView32 &view, int width, int height)
{
    QRectF place = StickerPlace(VisibleCentre(view), width, height);
    // The clamp adjusts place in place, using the photo's own size.
    ClampToPhoto(place, view.Bitmap().Width(), view.Bitmap().Height());
    return place;
}

TOpRecord StickerRecord(const QString &name)
{
    TOpRecord record(rkStamp);
    // AAllApply 1 makes the first replay place the sticker anew instead of reading ARect.
    record.Set("AAllApply", 1).Set("AFIleName", name);
    return record;
}

TImageLayer &CreateStickerLayer(TImgView32 &view, const QString &file, const QRectF &location)
{
    auto picture = std::make_unique<TBitmap32>();
    const QString extension = QFileInfo(file).suffix().toUpper();
    // The extension is compared upper-cased, so ".jpg" and ".Png" match. Any other extension
    // leaves the picture empty.
    if (extension == QLatin1String("JPG"))
        JpegDecBmp(*picture, file);
    else if (extension == QLatin1String("PNG") || extension == QLatin1String("BMP"))
        LoadPictureFile(*picture, file);
    picture->SetDrawMode(dmBlend);
    TImageLayer &layer = view.AddLayer(lkBitmap, lrSticker);
    layer.SetBitmap(std::move(picture));
    layer.SetLocation(location);
    return layer;
}

void StickerResizing(const TImageLayer &sticker, TUndoRedoList &log)
{
    // A tag outside the log means there is no record to update, and nothing happens.
    if (sticker.Tag < 0 || sticker.Tag >= log.Count())
        return;
    // The reference lets the item's text be rewritten directly in the log.
    QString &text = log.GetItem(sticker.Tag).Apply_Str;
    try {
        TOpRecord record = TOpRecord::Parse(text);
        // The kind and identity must both match, so a tag pointing at some other record leaves
        // that record untouched.
        if (record.Kind() != rkStamp || record.Identity() != sticker.Identity())
            return;
        record.Set("ARect", RoundInward(sticker.Location())).Set("AAllApply", 0);
        text = record.ToString();
    } catch (const ERecordParse &) {
        // Not a record this sticker was made from: it stays as it is.
    }
}

TImageLayer *UndoRedo_Stamp(TOpRecord &record, TReplayContext &context)
{
    const QString name = record.Text("AFIleName");
    const QString file = StickerFile(name);
    // During a commit, a missing file throws so the commit fails. Otherwise the sticker is skipped
    // with a notice, if a notice sink is present.
    if (file.isEmpty()) {
        if (context.Scope == rsCommit)
            throw EImageDecode(QStringLiteral("Cannot read the sticker \"%1\": the file is missing")
                                   .arg(StickerPath(name))
                                   .toStdString());
        if (context.Notices)
            context.Notices->Run(QStringLiteral(N_("파일이 없습니다.")), StickerPath(name));
        return nullptr;
    }
    const TRecordRect r = record.Rect("ARect");
    TImageLayer &layer = CreateStickerLayer(context.View, file, QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
    if (record.Int("AAllApply") == 1) {
        // Placed once, where this photo first shows it; from then on the
        // record keeps the place, whatever the view shows at later replays.
        const TBitmap32 *picture = layer.Bitmap();
        const QRectF place = PlaceNewSticker(context.View, picture->Width(), picture->Height());
        layer.SetLocation(place);
        // The caller's record is changed, so the later text of this record holds the place chosen
        // here and flag 0.
        record.Set("ARect", RoundInward(place)).Set("AAllApply", 0);
    }
    return &layer;
}

QSize StickerThumbSize(const QSize &picture, int side)
{
    const int longer = std::max(picture.width(), picture.height());
    const int shorter = std::min(picture.width(), picture.height());
    // A picture with no positive side gives an empty size; StickerThumbnail then returns the bare
    // transparent square.
    if (longer <= 0)
        return {};
    // For a 300 × 200 picture at side 64: 200 / (300 / 64) = 42.67, which rounds to 43, giving 64
    // × 43.
    const int scaled = int(std::nearbyint(double(shorter) / (double(longer) / side)));
    return picture.width() >= picture.height() ? QSize(side, scaled) : QSize(scaled, side);
}

QImage StickerThumbnail(const QImage &picture, int side)
{
    QImage thumbnail(side, side, QImage::Format_ARGB32);
    thumbnail.fill(Qt::transparent);
    const QSize size = StickerThumbSize(picture.size(), side);
    if (size.isEmpty())
        return thumbnail;
    QPainter painter(&thumbnail);
    // The offset centres the scaled picture; with 64 × 43 it sits at (0, 10).
    painter.drawImage(QPoint((side - size.width()) / 2, (side - size.height()) / 2),
                      picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return thumbnail;
}

void RegisterOverlayAppliers(TApplierTable &table)
{
    table.Register(rkStamp, -1, UndoRedo_Stamp);
    // Caption appliers are registered into the same table right after the sticker applier.
    RegisterCaptionAppliers(table);
}
