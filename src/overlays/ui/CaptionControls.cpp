/*
 * Helpers shared by the caption pages. They convert between the memo and line lists and mirror
 * font styles onto the memo. They also manage checkable style buttons whose icons follow their
 * state. Finally, they find the selected caption of a role and log its changes into the selected
 * photo's undo list.
 */
#include "overlays/ui/CaptionControls.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "overlays/Captions.h"
#include "ResourcePictures.h"

#include <QPlainTextEdit>
#include <QToolButton>

QStringList MemoLines(const QPlainTextEdit &memo)
{
    QString text = memo.toPlainText();
    // An empty memo gives an empty list, not one empty line.
    if (text.isEmpty())
        return {};
    // Only one trailing newline is dropped: "a\nb\n" gives ["a", "b"], but "a\n\n" gives ["a",
    // ""].
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

void SetMemoLines(QPlainTextEdit &memo, const QStringList &lines)
{
    // Unchanged text keeps the cursor where the user left it.
    const QString text = lines.join(u'\n');
    if (memo.toPlainText() != text)
        memo.setPlainText(text);
}

void MirrorMemoFont(QPlainTextEdit &memo, const QString &family, bool bold, bool italic, bool underline,
                    const QColor &color)
{
    // Only the family and the styles are changed; the memo keeps its own point size.
    QFont font = memo.font();
    font.setFamily(family);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    memo.setFont(font);
    QPalette palette = memo.palette();
    palette.setColor(QPalette::Text, color);
    memo.setPalette(palette);
}

QToolButton *OptionButton(const char *prefix, const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setProperty("iconPrefix", QLatin1String(prefix));
    button->setIconSize(QSize(20, 20));
    // The icon follows every toggle, and it is set once now for the initial state.
    QObject::connect(button, &QToolButton::toggled, button, [button] { ShowOptionState(button); });
    ShowOptionState(button);
    return button;
}

void ShowOptionState(QToolButton *button)
{
    // The prefix plus 'D' when checked or 'N' when not, for example "BOLD_D". A missing picture
    // leaves the current icon.
    const QString name = button->property("iconPrefix").toString() + (button->isChecked() ? u'D' : u'N');
    if (HasResourcePicture(name))
        button->setIcon(QIcon(QPixmap::fromImage(LoadResourcePicture(name))));
}

// Alpha is dropped both ways; only red, green and blue cross over.
QColor ToQColor(TColor32 color) { return QColor(RedComponent(color), GreenComponent(color), BlueComponent(color)); }

TColor32 ToColor32(const QColor &color) { return Color32(color.red(), color.green(), color.blue()); }

TImageLayer *SelectedCaption(TEditorContext &context, TLayerRole role)
{
    TImageLayer *caption = context.Mouse().Selected(ofCaption);
    // The caption must match the role and carry an item, so callers can dereference CaptionItem
    // without checking.
    return caption && caption->Role() == role && CaptionItem(*caption) ? caption : nullptr;
}

void CaptionChanged(TEditorContext &context, TImageLayer &caption)
{
    // SelectedPhoto may be unset. Without a valid photo nothing is logged, but the layer is still
    // marked changed.
    const int photo = context.SelectedPhoto ? context.SelectedPhoto() : -1;
    TUndoRedoImgList &photos = context.DataModule().FUndoRedoImgList;
    if (photo >= 0 && photo < photos.Count())
        LogCaption(caption, *photos.GetItem(photo).UndoRedoList);
    caption.Changed();
}

bool CaptionEditsBlocked(TEditorContext &context)
{
    return context.BlockApply() || context.DataModule().FReplay.Flags.FUndoRedoMode;
}

bool CaptionPhotoShown(TEditorContext &context)
{
    const int selected = context.SelectedPhoto ? context.SelectedPhoto() : -1;
    return selected >= 0 && !context.Canvas().Bitmap().Empty();
}

void MemoIntoCaption(TEditorContext &context, const QPlainTextEdit &memo, TLayerRole role)
{
    TImageLayer *caption = SelectedCaption(context, role);
    if (CaptionEditsBlocked(context) || !caption)
        return;
    TBalloonItem &item = *CaptionItem(*caption);
    const QStringList lines = MemoLines(memo);
    // A caption that does not draw text, or whose lines are unchanged, is neither written nor
    // logged.
    if (!item.DrawCaption || lines == item.Caption)
        return;
    item.Caption = lines;
    CaptionChanged(context, *caption);
}

TFamilyFrameHandlers CaptionFrameHandlers(TEditorContext &context)
{
    TFamilyFrameHandlers handlers;
    // While a frame is dragged, the proposed rectangle is snapped to whole pixels.
    handlers.OnResizing = [](TImageLayer &, QRectF &proposed, TDragState) { SnapToWholePixels(proposed); };
    // context is captured by reference, so it must outlive these handlers. The resized frame's
    // child caption is looked up and logged.
    handlers.OnResized = [&context](TImageLayer &frame) {
        if (TImageLayer *caption = context.Canvas().FindLayer(frame.Frame()->Child))
            CaptionChanged(context, *caption);
    };
    return handlers;
}
