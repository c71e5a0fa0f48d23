/*
 * Builds the frame page inside the "EC_Album" edit page, lists the frame pictures of the artwork
 * folder "iMAGE/Album" and frames the shown photo on request. FAlbum_TempBmp holds the photo as it
 * was before any preview, and a non-empty FAlbum_Path marks a preview still on the canvas.
 * TakePhoto refreshes that snapshot, DropPreview puts it back, PreviewFrame frames it and
 * Button4Click commits the preview as an album record. Entering the album mode, an edit committed
 * elsewhere and a replay rebuild retake the snapshot, while leaving the mode and each reset step
 * drop the preview.
 */
#include "overlays/ui/FramePanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "i18n/Translation.h"
#include "overlays/Frames.h"
#include "platform/ArtworkFolders.h"
#include "platform/ui/MessageBoxes.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Thumbnail side in pixels; LoadFrameList gives each list cell side + 40, so 72 × 72 here.
constexpr int ThumbnailSide = 32;

// Both ffOutside and any fault value the switch does not name end at the message after it.
QString FaultMessage(TFrameFault fault)
{
    switch (fault) {
    case ffIncomplete:
        return Tr("액자 설명 파일이 없거나 완전하지 않아 액자를 만들 수 없습니다.");
    case ffZeroPeriod:
        return Tr("액자 테두리의 반복 간격이 0이어서 액자를 만들 수 없습니다.");
    case ffOutside:
        break;
    }
    return Tr("액자 설명 파일의 위치가 액자 그림을 벗어나 액자를 만들 수 없습니다.");
}

} // namespace

TFramePanel::TFramePanel(TEditorContext &context)
    : QWidget(context.EditPage(QStringLiteral("EC_Album"))), FContext(context), FDataModule(context.DataModule())
{
    setObjectName(QStringLiteral("FramePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Album_ListView = new QListWidget;
    Album_ListView->setObjectName(QStringLiteral("Album_ListView"));
    Album_ListView->setMinimumHeight(360);
    // Arrow keys move the current item without an itemClicked signal, so eventFilter previews on
    // their release.
    Album_ListView->installEventFilter(this);
    Size_Album_CheckBox = new QCheckBox(Tr("사진크기를 액자에 맞춤"));
    Size_Album_CheckBox->setObjectName(QStringLiteral("Size_Album_CheckBox"));
    Button4 = new QPushButton(Tr("저장"));
    Button4->setObjectName(QStringLiteral("Button4"));
    layout->addWidget(Album_ListView);
    layout->addWidget(Size_Album_CheckBox);
    layout->addWidget(Button4);
    connect(Album_ListView, &QListWidget::itemClicked, this, [this] { PreviewSelected(); });
    connect(Button4, &QPushButton::clicked, this, &TFramePanel::Button4Click);
    TEditorContext::JoinEditPage(this, Tr("액자적용"));
    LoadFrameList(FindArtwork(QStringLiteral("iMAGE/Album")), Album_ListView, ThumbnailSide);

    // The snapshot is taken on entry so the first preview frames the photo as it was shown on
    // arrival.
    FContext.AddPageEntry(iectAlbum, [this] { TakePhoto(); });
    FContext.AddPageExit(iectAlbum, [this] {
        DropPreview();
        if (FContext.Refit)
            FContext.Refit();
    });
    // A turn or undo on this page ends the preview first; what they leave is
    // what the next preview frames.
    FContext.AddResetStep([this] { DropPreview(); });
    // Edits committed by other code change the photo, so the snapshot is retaken. FCommitting
    // skips this panel's own commit, after which Button4Click retakes the snapshot itself.
    connect(&FContext, &TEditorContext::EditCommitted, this, [this] {
        if (!FCommitting && FContext.Mode() == iectAlbum)
            TakePhoto();
    });
    // The returned handle lets the destructor remove this hook, which captures this.
    FAfterRebuild = FContext.ReplayHooks().AfterRebuild.Add([this] {
        if (FContext.Mode() == iectAlbum)
            TakePhoto();
    });
    FContext.SetCanvasTool(iectAlbum, PanningTool());
}

TFramePanel::~TFramePanel() { FContext.ReplayHooks().AfterRebuild.Remove(FAfterRebuild); }

void TFramePanel::LoadFrameList(const QString &folder, QListWidget *list, int size)
{
    list->clear();
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setIconSize(QSize(size, size));
    list->setGridSize(QSize(size + 40, size + 40));
    list->setWordWrap(true);
    // With no folder the list is set up but left empty.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString &name : FrameFiles(folder)) {
        auto *item = new QListWidgetItem(name, list);
        item->setToolTip(name);
        // A picture that does not read is listed all the same: choosing it
        // tells why it cannot be used.
        try {
            item->setIcon(QIcon(QPixmap::fromImage(FrameThumbnail(dir.filePath(name), size))));
        } catch (const std::exception &) {
        }
    }
}

int TFramePanel::SelectedPhoto() const { return FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1; }

bool TFramePanel::eventFilter(QObject *watched, QEvent *event)
{
    // On key release the list has already moved its current item, so PreviewSelected sees the new
    // one.
    if (watched == Album_ListView && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
            PreviewSelected();
    }
    return QWidget::eventFilter(watched, event);
}

void TFramePanel::PreviewSelected()
{
    if (QListWidgetItem *item = Album_ListView->currentItem())
        PreviewFrame(item->text(), Size_Album_CheckBox->isChecked());
}

void TFramePanel::TakePhoto()
{
    FAlbum_TempBmp.Assign(FContext.Canvas().Bitmap());
    FAlbum_Path.clear();
}

void TFramePanel::DropPreview()
{
    // With nothing pending the photo is left as it is, so a second call does nothing.
    if (FAlbum_Path.isEmpty())
        return;
    FAlbum_Path.clear();
    TBitmap32 &photo = FContext.Canvas().Bitmap();
    photo.Assign(FAlbum_TempBmp);
    photo.Changed();
    FContext.Canvas().Changed();
}

void TFramePanel::PreviewFrame(const QString &name, bool fit)
{
    if (FDataModule.FUndoRedoImgList.Count() == 0 || SelectedPhoto() < 0)
        return;
    TBitmap32 &photo = FContext.Canvas().Bitmap();
    if (FAlbum_TempBmp.Empty())
        TakePhoto();
    // Outside undo/redo mode an earlier preview is undone first, so frames never stack and
    // ApplyFrame starts from the snapshot.
    if (!FDataModule.FReplay.Flags.FUndoRedoMode)
        DropPreview();
    const QSize view = FContext.Canvas().ViewportSize();
    QString failure;
    try {
        ApplyFrame(photo, FrameFile(name), view, fit);
        // Path, fit flag and view size are set only when ApplyFrame returns. Button4Click passes
        // them to AlbumRecord, so the saved frame is rebuilt for this view size.
        FAlbum_Init = fit ? 1 : 0;
        FAlbum_Path = name;
        FAlbum_View = view;
    } catch (const EFrameDescription &error) {
        failure = FaultMessage(error.Fault()) + QStringLiteral("\n\n") + error.File();
    } catch (const ERasterTooLarge &) {
        failure = Tr("메모리가 부족하여 액자를 적용할 수 없습니다.");
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Any failure puts the snapshot back before the canvas is redrawn; the error box comes last,
    // after the refit.
    if (!failure.isEmpty())
        photo.Assign(FAlbum_TempBmp);
    photo.Changed();
    FContext.Canvas().Changed();
    if (FContext.Refit)
        FContext.Refit();
    if (!failure.isEmpty())
        ShowError(window(), failure);
}

void TFramePanel::Button4Click()
{
    const int photo = SelectedPhoto();
    // Only a frame on the photo is an edit: a second "저장" logs nothing.
    if (FDataModule.FReplay.Flags.FUndoRedoMode || photo < 0 || FAlbum_Path.isEmpty() ||
        FContext.Canvas().Bitmap().Empty())
        return;
    {
        // FCommitting stays true through Commit, so the EditCommitted handler does not retake the
        // photo midway. The guard restores it on every exit, the early return included.
        TFlagGuard own(FCommitting, true);
        try {
            FContext.Commit(AlbumRecord(FAlbum_Path, FAlbum_Init != 0, FAlbum_View), csCurrentPhoto, caShown);
        } catch (const std::exception &error) {
            ShowError(window(), QString::fromUtf8(error.what()));
            return;
        }
    }
    // The framed photo becomes the new snapshot and the path is cleared, so a second click returns
    // early.
    TakePhoto();
}
