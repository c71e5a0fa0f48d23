/*
 * Loads numbered texture pictures from the artwork folders and lays them over a photo. LoadTexture
 * builds a relative path with TexturePath, resolves it with FindArtwork and decodes it; a missing
 * file and a failed decode both end as EImageDecode naming that relative path. Both Apply
 * functions share LayOver, which makes the photo opaque and then paints the texture through a
 * QPainter, stretched to the photo's full size. The old-picture path may recolour the photo first,
 * while the paper path fades the texture before laying it and brightens the result afterwards.
 */
#include "effects/Textures.h"

#include "documents/ImageCodecs.h"
#include "effects/ApplyEffect.h"
#include "effects/PixelMath.h"
#include "platform/ArtworkFolders.h"

#include <QPainter>

namespace {

constexpr int GreyEffect = 24, SepiaEffect = 31, SepiaTint = 35, BrightnessEffect = 28, PaperBrightness = 20;

// The photo as the opaque device picture the texture is drawn on.
void LayOver(TBitmap32 &photo, const QImage &texture)
{
    // Sets the top byte of every pixel, so the photo is fully opaque before the texture's own
    // alpha blends over it.
    for (TColor32 *p = photo.Bits(), *end = p + photo.PixelCount(); p != end; ++p)
        *p |= 0xFF000000u;
    QImage surface = photo.OpaqueImageView();
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target rectangle is the photo's full size, so a texture of any size is stretched to fit,
    // and the smooth-transform hint makes that stretch bilinear.
    painter.drawImage(QRect(0, 0, photo.Width(), photo.Height()), texture);
}

} // namespace

QString TexturePath(TTextureType type, int index)
{
    // The index is zero-based and the file number is index + 1, so paper index 0 gives
    // "iMAGE/Paper/1.png". The index is widened before adding one, so the largest int does not
    // overflow.
    return (type == tttPaper ? QStringLiteral("iMAGE/Paper/%1.png") : QStringLiteral("Image/OldPicture/%1.Png"))
        .arg((long long)index + 1);
}

TBitmap32 LoadTexture(TTextureType type, int index)
{
    const QString path = TexturePath(type, index);
    const QString file = FindArtwork(path);
    // An empty result from FindArtwork is treated as a missing file.
    if (file.isEmpty())
        throw EImageDecode(
            QStringLiteral("Cannot read the texture \"%1\": the file is missing").arg(path).toStdString());
    TBitmap32 texture;
    try {
        LoadPictureFile(texture, file);
    } catch (const std::exception &e) {
        throw EImageDecode(QStringLiteral("Cannot read the texture \"%1\": %2").arg(path, QString::fromUtf8(e.what()))
                               .toStdString());
    }
    return texture;
}

void ApplyOldPictureTexture(TBitmap32 &photo, const TBitmap32 &texture, int option)
{
    // Any option other than 1 or 2 leaves the colours as they are.
    if (option == 1)
        ApplyEffect(photo, GreyEffect, 0, 0, 0, 1);
    else if (option == 2)
        ApplyEffect(photo, SepiaEffect, SepiaTint, 0, 0, 1);
    // An empty photo or an empty texture skips the overlay, but Changed still runs, so the photo
    // notifies in every case.
    if (!photo.Empty() && !texture.Empty())
        LayOver(photo, texture.ToImage());
    photo.Changed();
}

void ApplyPaperTexture(TBitmap32 &photo, const TBitmap32 &texture)
{
    // An empty photo returns before both the overlay and the brightness step.
    if (photo.Empty())
        return;
    if (!texture.Empty()) {
        // Scales a channel by tenths, with halves rounded to even: 255 × 3 = 765 gives 76.5, which
        // becomes 76, and 5 × 3 = 15 gives 1.5, which becomes 2.
        auto scaled = [](int v, int tenths) { return int(RoundDivHalfEven((long long)v * tenths, 10)); };
        QImage faint = texture.ToImage();
        for (int y = 0; y < faint.height(); ++y) {
            auto *row = reinterpret_cast<TColor32 *>(faint.scanLine(y));
            for (int x = 0; x < faint.width(); ++x) {
                const TColor32 c = row[x];
                // Colour channels are multiplied by 0.3 and alpha by 0.4, so opaque white (255,
                // 255, 255, 255) becomes (76, 76, 76, 102).
                row[x] = Color32(scaled(RedComponent(c), 3), scaled(GreenComponent(c), 3), scaled(BlueComponent(c), 3),
                                 scaled(AlphaComponent(c), 4));
            }
        }
        LayOver(photo, faint);
    }
    // The brightness step runs even when the texture is empty.
    ApplyEffect(photo, BrightnessEffect, PaperBrightness, 0, 0, 1);
}
