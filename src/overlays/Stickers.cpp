#include "overlays/Stickers.h"

#include "documents/ImageCodecs.h"
#include "platform/ArtworkFolders.h"

#include <QFileInfo>

QString StickerFile(const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return {};
    return FindArtwork(QStringLiteral("iMAGE/Stamp/") + name + QStringLiteral(".Png"));
}

QRectF StickerPlace(const QPoint &centre, int width, int height)
{
    return QRectF(QPointF(centre.x() - width / 2, centre.y() - height / 2),
                  QPointF(centre.x() + width / 2 - 1, centre.y() + height / 2 - 1));
}

TImageLayer &CreateStickerLayer(TImgView32 &view, const QString &file, const QRectF &location)
{
    auto picture = std::make_unique<TBitmap32>();
    const QString extension = QFileInfo(file).suffix().toUpper();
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

TImageLayer *UndoRedo_Stamp(const TOpRecord &record, TReplayContext &context)
{
    const QString file = StickerFile(record.Text("AFIleName"));
    if (file.isEmpty())
        return nullptr;
    const TRecordRect r = record.Rect("ARect");
    QRectF location(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
    TImageLayer &layer = CreateStickerLayer(context.View, file, location);
    if (record.Int("AAllApply") == 1) {
        // Made for every photo: centred on the visible part of this view.
        const TImgView32 &view = context.View;
        const QPointF middle = view.Display().ViewToImage(
            QPointF(view.ViewportSize().width() / 2.0, view.ViewportSize().height() / 2.0));
        const TBitmap32 *picture = layer.Bitmap();
        layer.SetLocation(StickerPlace(middle.toPoint(), picture->Width(), picture->Height()));
    }
    return &layer;
}

void RegisterOverlayAppliers(TApplierTable &table)
{
    table.Register(rkStamp, -1, UndoRedo_Stamp);
}
