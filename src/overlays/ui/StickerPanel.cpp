/*
 * Builds the sticker page inside "EC_Stamp": one checkable button per entry of StickerNames, four
 * to a tool bar, then the two add buttons. ChooseSticker stores the chosen button's index and
 * name. AddSticker commits a sticker record for that name to the current photo or to every photo
 * and selects the new layer. The sticker frame handlers snap dragged rectangles to whole pixels
 * and pass finished moves to StickerResizing. Notices from replays are gathered without duplicates
 * and shown in one box once control returns to the event loop.
 */
#include "overlays/ui/StickerPanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "i18n/Translation.h"
#include "overlays/Stickers.h"
#include "platform/ui/MessageBoxes.h"
#include "ArtworkNames.h"
#include "ResourcePictures.h"

#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// index must be below the size of StickerNames; the name is read as Latin-1.
QString StickerName(std::size_t index)
{
    const std::string_view name = VellumiArt::StickerNames[index];
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

constexpr int ThumbnailSide = 24;
constexpr int ButtonsPerBar = 4;
// Button index i goes on bar FirstBar + i / 4: indexes 0–3 go to ToolBar2, 4–7 to ToolBar3, and
// index 37 to ToolBar11.
constexpr int FirstBar = 2; // ToolBar2 … ToolBar11

} // namespace

TStickerPanel::TStickerPanel(TEditorContext &context)
    : QWidget(context.EditPage(QStringLiteral("EC_Stamp"))), FContext(context), FDataModule(context.DataModule())
{
    setObjectName(QStringLiteral("StickerPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildGrid());
    Button2 = new QPushButton(Tr("현재 사진에 추가 >"));
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(Tr("모든 파일에 적용"));
    Button3->setObjectName(QStringLiteral("Button3"));
    layout->addWidget(Button2);
    layout->addWidget(Button3);
    connect(Button2, &QPushButton::clicked, this, [this] { AddSticker(false); });
    connect(Button3, &QPushButton::clicked, this, [this] { AddSticker(true); });
    TEditorContext::JoinEditPage(this, Tr("스티커넣기"));

    // Runs on each proposed rectangle during a drag; the second handler runs after the move.
    const auto wholePixels = [](TImageLayer &, QRectF &proposed, TDragState) { SnapToWholePixels(proposed); };
    FContext.Mouse().SetFamilyHandlers(ofSticker, {wholePixels, [this](TImageLayer &frame) { StickerMoved(frame); }});
    FContext.SetCanvasTool(iectStamp, PanningTool());
    FNoticeHook = FContext.ReplayHooks().RecordNotice.Add(
        [this](const QString &message, const QString &subject) { Notice(message, subject); });
}

TStickerPanel::~TStickerPanel() { FContext.ReplayHooks().RecordNotice.Remove(FNoticeHook); }

QWidget *TStickerPanel::BuildGrid()
{
    auto *grid = new QWidget;
    auto *rows = new QVBoxLayout(grid);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const auto &names = VellumiArt::StickerNames;
    QToolBar *bar = nullptr;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Index 0 always opens a bar, so bar is set before the first addWidget.
        if (index % ButtonsPerBar == 0) {
            bar = new QToolBar(grid);
            bar->setObjectName(QStringLiteral("ToolBar%1").arg(FirstBar + int(index) / ButtonsPerBar));
            bar->setIconSize(QSize(ThumbnailSide, ThumbnailSide));
            bar->setMovable(false);
            rows->addWidget(bar);
        }
        const QString name = StickerName(index);
        auto *button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("Stamp_") + name);
        button->setCheckable(true);
        button->setFixedSize(31, 30);
        button->setToolTip(name);
        button->setIcon(QIcon(QPixmap::fromImage(StickerThumbnail(LoadResourcePicture(name), ThumbnailSide))));
        bar->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, button] { ChooseSticker(button); });
        FButtons.push_back(button);
    }
    return grid;
}

int TStickerPanel::SelectedPhoto() const { return FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1; }

void TStickerPanel::ChooseSticker(QToolButton *button)
{
    // Every button is released first, so at most one stays down. During a replay even the clicked
    // one, which toggled itself on the click, stays up.
    for (QToolButton *other : FButtons)
        other->setChecked(false);
    if (FDataModule.FReplay.Flags.FUndoRedoMode)
        return;
    const auto chosen = std::find(FButtons.begin(), FButtons.end(), button);
    if (chosen == FButtons.end())
        return;
    button->setChecked(true);
    // FButtons was filled in StickerNames order, so the position is also the name index.
    FStamp_Index = int(chosen - FButtons.begin());
    FStampLayerName = StickerName(std::size_t(FStamp_Index));
}

void TStickerPanel::AddSticker(bool AllFiles)
{
    const int photo = SelectedPhoto();
    if (FDataModule.FUndoRedoImgList.Count() == 0 || photo < 0)
        return;
    FContext.DropSelections();
    // The check runs after selections are dropped, so the error still leaves them dropped.
    if (StickerFile(FStampLayerName).isEmpty()) {
        ShowError(window(), Tr("파일이 없거나 스티커가 선택되지 않았습니다."));
        return;
    }
    try {
        const TCommitResult result =
            FContext.Commit(StickerRecord(FStampLayerName), AllFiles ? csAllPhotos : csCurrentPhoto, caRunApplier);
        // The layer returned by Commit becomes the selected sticker.
        FContext.Mouse().SelectSticker(result.Layer);
    } catch (const std::exception &error) {
        ShowError(window(), QString::fromUtf8(error.what()));
    }
}

void TStickerPanel::StickerMoved(TImageLayer &frame)
{
    const int photo = SelectedPhoto();
    // The dragged frame's Child names the sticker layer. With no such layer or no selected photo,
    // nothing is recorded.
    TImageLayer *sticker = FContext.Canvas().FindLayer(frame.Frame()->Child);
    if (photo < 0 || !sticker)
        return;
    StickerResizing(*sticker, *FDataModule.FUndoRedoImgList.GetItem(photo).UndoRedoList);
}

void TStickerPanel::Notice(const QString &message, const QString &subject)
{
    const QString text = TVL_DM::_T(message) + QStringLiteral("\n\n") + subject;
    // The same message and subject give the same text, which is told only once.
    if (FNotices.contains(text))
        return;
    FNotices << text;
    // Replays run with the panels standing still: the box waits until the
    // replay is over.
    if (FNotices.size() == 1)
        QTimer::singleShot(0, this, &TStickerPanel::TellNotices);
}

void TStickerPanel::TellNotices()
{
    // exchange leaves FNotices empty, so the next notice queues a new call.
    const QStringList notices = std::exchange(FNotices, {});
    if (!notices.isEmpty())
        ShowError(window(), notices.join(QStringLiteral("\n\n")));
}
