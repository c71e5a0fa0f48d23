/*
 * Finds the caption item of a layer through its painter: only text box and balloon roles qualify,
 * and the item lives inside the layer's TCaptionPainter.
 */
#include "overlays/CaptionItem.h"

#include "platform/ImageViewModel.h"

namespace {

bool IsCaptionRole(const TImageLayer &layer) { return layer.Role() == lrTextBox || layer.Role() == lrBalloon; }

} // namespace

TBalloonItem *CaptionItem(TImageLayer &layer)
{
    if (!IsCaptionRole(layer))
        return nullptr;
    auto *painter = dynamic_cast<TCaptionPainter *>(layer.Painter().get());
    return painter ? &painter->Item : nullptr;
}

const TBalloonItem *CaptionItem(const TImageLayer &layer)
{
    return CaptionItem(const_cast<TImageLayer &>(layer));
}

TImageLayer *FindBalloonItem(TImgView32 &view, int key)
{
    for (int i = 0; i < view.LayerCount(); ++i) {
        TImageLayer &layer = view.Layer(i);
        // Key is compared with Index, the record's list position; the lowest-numbered matching
        // layer is returned.
        if (const TBalloonItem *item = CaptionItem(layer); item && item->Index == key)
            return &layer;
    }
    return nullptr;
}
