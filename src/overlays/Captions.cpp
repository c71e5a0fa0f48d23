/*
 * Builds, records and replays text box and balloon layers. CreateCaption adds a layer whose
 * painter keeps a copy of the item: a bitmap layer holding the oriented balloon picture for
 * balloons, or a positioned layer for text boxes. TextBoxRecord and BalloonRecord turn an item and
 * place into a TOpRecord, and TextBoxItem and BalloonItem read them back. LogCaption rewrites the
 * log entry at a caption's Tag from its current item and location. The registered replay functions
 * rebuild a layer from a record and set its Index to the record's position, which FindBalloonItem
 * looks up.
 */
#include "overlays/Captions.h"

#include "documents/ImageCodecs.h"
#include "geometry/Transform.h"
#include "i18n/Translation.h"
#include "i18n/Translation.h"
#include "overlays/PaintRecords.h"
#include "overlays/Stickers.h"
#include "platform/ArtworkFolders.h"

#include <algorithm>
#include <memory>

namespace {

// Corners run from Left/Top to Right/Bottom, so the width is Right − Left.
QRectF RecordPlace(const TRecordRect &r) { return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)); }

// The picture of item, oriented; throws EImageDecode when it does not read.
std::unique_ptr<TBitmap32> ItemPicture(const TBalloonItem &item)
{
    // BalloonItem takes FileName from BalloonFile, which gives an empty name for a shape out of
    // range; such an item throws here, naming the shape's expected path.
    if (item.FileName.isEmpty())
        throw EImageDecode(QStringLiteral("Cannot read the balloon picture \"%1\": the file is missing")
                               .arg(BalloonPath(item.BmpFileIndex))
                               .toStdString());
    auto picture = std::make_unique<TBitmap32>();
    // BmpFIleOption picks one of the orientations OrientBalloon knows.
    LoadBalloonPicture(*picture, item.FileName, item.BmpFIleOption);
    return picture;
}

} // namespace

QRectF CentredCaptionPlace(const TImgView32 &view, int width, int height)
{
    const QPoint centre = VisibleCentre(view);
    // Centred on the visible centre but never starting left of or above 0, with integer halving: a
    // centre of (100, 80) and a 300×200 box give left max(0, −50) = 0 and top max(0, −20) = 0.
    const double left = std::max(0, centre.x() - width / 2), top = std::max(0, centre.y() - height / 2);
    return QRectF(left, top, width, height);
}

QRectF NewCaptionPlace(const TImgView32 &view)
{
    // The default square side shrinks to the photo's width or height when the photo is smaller.
    return CentredCaptionPlace(view, std::min(NewCaptionSide, view.Bitmap().Width()),
                               std::min(NewCaptionSide, view.Bitmap().Height()));
}

QRectF NewCaptionPlace(const TImgView32 &view, const QPoint &click)
{
    QRectF place = NewCaptionPlace(view);
    // The click becomes the top-left corner and the size is kept; the box is not pulled back
    // inside the photo.
    place.moveTopLeft(click);
    return place;
}

// Shapes count from 0 but the files count from 1: shape 0 is BALLOON1.png.
QString BalloonPath(int shape) { return QStringLiteral("Image/Balloon/BALLOON%1.png").arg(shape + 1); }

QString BalloonFile(int shape)
{
    // An empty name here is what ItemPicture later rejects.
    if (shape < 0 || shape >= BalloonShapeCount)
        return {};
    return FindArtwork(BalloonPath(shape));
}

void OrientBalloon(TBitmap32 &picture, int orientation)
{
    // Orientation 0 and any value outside 1..7 leave the picture as it is; 2 mirrors both ways,
    // and 5 and 7 mirror vertically after the quarter turn.
    switch (orientation) {
    case 1: TransformBitmap(picture, tkMirrorHorz); break;
    case 2: TransformBitmap(picture, tkMirrorHorz), TransformBitmap(picture, tkMirrorVert); break;
    case 3: TransformBitmap(picture, tkMirrorVert); break;
    case 4: TransformBitmap(picture, tkTurnLeft); break;
    case 5: TransformBitmap(picture, tkTurnLeft), TransformBitmap(picture, tkMirrorVert); break;
    case 6: TransformBitmap(picture, tkTurnRight); break;
    case 7: TransformBitmap(picture, tkTurnRight), TransformBitmap(picture, tkMirrorVert); break;
    default: break;
    }
}

void LoadBalloonPicture(TBitmap32 &target, const QString &file, int orientation)
{
    LoadPictureFile(target, file);
    OrientBalloon(target, orientation);
    target.SetDrawMode(dmBlend);
}

TImageLayer &CreateCaption(TImgView32 &view, const TBalloonItem &item, const QRectF &location)
{
    // The picture is read before any layer is added, so when ItemPicture throws the view is left
    // unchanged.
    std::unique_ptr<TBitmap32> picture;
    if (item.CreateType == ckBalloon)
        picture = ItemPicture(item);
    // A balloon carries its picture in a bitmap layer; a text box has nothing but its painter.
    TImageLayer &layer = picture ? view.AddLayer(lkBitmap, lrBalloon) : view.AddLayer(lkPositioned, lrTextBox);
    if (picture)
        layer.SetBitmap(std::move(picture));
    // The painter keeps its own copy of item, and CaptionItem finds it there; later changes to the
    // caller's item do not reach the layer.
    layer.SetPainter(std::make_shared<TCaptionPainter>(item));
    layer.SetLocation(location);
    return layer;
}

void ReloadBalloonPicture(TImageLayer &balloon)
{
    const TBalloonItem *item = CaptionItem(balloon);
    // Only a balloon's bitmap layer has a picture to reload; it is read again from the item's
    // current file and orientation and throws EImageDecode just as creation does.
    if (!item || balloon.Kind() != lkBitmap)
        return;
    balloon.SetBitmap(ItemPicture(*item));
}

TOpRecord TextBoxRecord(const TBalloonItem &item, const QRectF &location)
{
    TOpRecord record(rkTextBox);
    // The place is stored rounded inward.
    record.Set("AMemo", item.Caption).Set("ARect", RoundInward(location)).Set("AFontName", item.Font.Name);
    record.Set("AFontSize", item.Font.Size);
    SetRecordColor(record, "AColor1", item.Font.Color);
    record.Set("ABigSize", item.Font.Bold).Set("ALean", item.Font.Italic).Set("AUnderLine", item.Font.Underline);
    record.Set("AFontSort", int(item.Font_Position)).Set("AFont_H", item.Text_H);
    record.Set("AOutLine", item.FontOutLine).Set("AOutLine_Size", item.FontOutLIne_Width);
    SetRecordColor(record, "AOutLine_Color", item.FontOutLine_Color);
    record.Set("AShadow", item.Shadow).Set("AShadow_Alpha", item.Shadow_Alpha);
    SetRecordColor(record, "AShadow_Color", item.shadow_Color);
    // AShadow_X holds the shadow's rightward offset and AShadow_Y its downward one.
    record.Set("AShadow_X", item.LeftMargin).Set("AShadow_Y", item.TopMargin);
    return record;
}

TBalloonItem TextBoxItem(const TOpRecord &record)
{
    TBalloonItem item;
    item.CreateType = ckTextBox;
    item.Caption = record.Lines("AMemo");
    // Fields in TCaptionFont order: name, size, colour, bold, italic, underline.
    item.Font = {record.Text("AFontName"),  record.Int("AFontSize"), RecordColor(record, "AColor1"),
                 record.Flag("ABigSize"),   record.Flag("ALean"),    record.Flag("AUnderLine")};
    const int sort = record.Int("AFontSort");
    // 1 is centre and 2 right; any other value, stored or not, falls back to left, matching
    // int(Font_Position) in TextBoxRecord.
    item.Font_Position = sort == 1 ? dfpCenter : sort == 2 ? dfpRight : dfpLeft;
    item.Text_H = record.Flag("AFont_H");
    item.FontOutLine = record.Flag("AOutLine");
    item.FontOutLine_Color = RecordColor(record, "AOutLine_Color");
    item.FontOutLIne_Width = record.Int("AOutLine_Size");
    item.Shadow = record.Flag("AShadow");
    item.shadow_Color = RecordColor(record, "AShadow_Color");
    item.Shadow_Alpha = record.Int("AShadow_Alpha");
    item.LeftMargin = record.Int("AShadow_X");
    item.TopMargin = record.Int("AShadow_Y");
    return item;
}

TOpRecord BalloonRecord(const TBalloonItem &item, const QRectF &location)
{
    TOpRecord record(rkBalloon);
    record.Set("AMemo", item.Caption).Set("ARect", RoundInward(location)).Set("ABall_Index", item.BmpFileIndex);
    record.Set("AAlpha", item.FontAlpha).Set("AOP", item.BmpFIleOption).Set("AFontName", item.Font.Name);
    record.Set("AFontSize", item.Font.Size);
    record.Set("AFont_Op1", item.Font.Bold).Set("AFont_Op2", item.Font.Italic).Set("AFont_Op3", item.Font.Underline);
    SetRecordColor(record, "ARgb", item.Font.Color);
    return record;
}

TBalloonItem BalloonItem(const TOpRecord &record)
{
    TBalloonItem item;
    item.CreateType = ckBalloon;
    item.Caption = record.Lines("AMemo");
    item.BmpFileIndex = record.Int("ABall_Index");
    // The file is found again from the shape index rather than read from the record; an index out
    // of range leaves FileName empty.
    item.FileName = BalloonFile(item.BmpFileIndex);
    item.FontAlpha = record.Int("AAlpha");
    item.BmpFIleOption = record.Int("AOP");
    item.Font = {record.Text("AFontName"), record.Int("AFontSize"), RecordColor(record, "ARgb"),
                 record.Flag("AFont_Op1"), record.Flag("AFont_Op2"), record.Flag("AFont_Op3")};
    return item;
}

void LogCaption(const TImageLayer &caption, TUndoRedoList &log)
{
    const TBalloonItem *item = CaptionItem(caption);
    // Tag is the caption's position in the log; a layer with no caption item or a Tag outside the
    // log changes nothing.
    if (!item || caption.Tag < 0 || caption.Tag >= log.Count())
        return;
    QString &text = log.GetItem(caption.Tag).Apply_Str;
    try {
        const TOpRecord old = TOpRecord::Parse(text);
        const TRecordKind kind = item->CreateType == ckBalloon ? rkBalloon : rkTextBox;
        // The entry is overwritten only when it is of the same kind and made for the same identity
        // as this layer.
        if (old.Kind() != kind || old.Identity() != caption.Identity())
            return;
        TOpRecord record = kind == rkBalloon ? BalloonRecord(*item, caption.Location())
                                             : TextBoxRecord(*item, caption.Location());
        // The record is built afresh, so its identity and list tag have to be set again before it
        // replaces the text.
        record.SetIdentity(caption.Identity());
        record.SetListTag(caption.Tag);
        text = record.ToString();
    } catch (const ERecordParse &) {
        // Not a record this caption was made from: it stays as it is.
    }
}

TImageLayer *UndoRedo_TextBox(TOpRecord &record, TReplayContext &context)
{
    TBalloonItem item = TextBoxItem(record);
    // Index and ALayerIndex both become the record's position, the key FindBalloonItem matches.
    item.Index = item.ALayerIndex = context.RecordIndex;
    QRectF place = RecordPlace(record.Rect("ARect"));
    if (record.Int("AAllApply") == 1) {
        // Placed once, where this photo first shows it; from then on the
        // record keeps the place.
        const TBitmap32 &photo = context.View.Bitmap();
        // A 500×400 place on a 300-pixel-wide photo becomes 300×400, centred on the visible part.
        place = CentredCaptionPlace(context.View, std::min(int(place.width()), photo.Width()),
                                    std::min(int(place.height()), photo.Height()));
        record.Set("ARect", RoundInward(place)).Set("AAllApply", 0);
    }
    return &CreateCaption(context.View, item, place);
}

TImageLayer *UndoRedo_Balloon(TOpRecord &record, TReplayContext &context)
{
    TBalloonItem item = BalloonItem(record);
    item.Index = item.ALayerIndex = context.RecordIndex;
    try {
        // EImageDecode comes from ItemPicture when the balloon picture is missing or does not
        // read.
        return &CreateCaption(context.View, item, RecordPlace(record.Rect("ARect")));
    } catch (const EImageDecode &) {
        // A replay goes on without the balloon and tells what it left out.
        if (context.Scope == rsCommit)
            throw;
        if (context.Notices)
            context.Notices->Run(QStringLiteral(N_("파일이 없습니다.")), BalloonPath(item.BmpFileIndex));
        return nullptr;
    }
}

void RegisterCaptionAppliers(TApplierTable &table)
{
    // Each returns the layer it made, or nullptr when a balloon picture could not be read outside
    // a commit.
    table.Register(rkTextBox, -1, UndoRedo_TextBox);
    table.Register(rkBalloon, -1, UndoRedo_Balloon);
}
