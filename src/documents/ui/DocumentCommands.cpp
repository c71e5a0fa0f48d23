/*
 * Runs the photo list and its file commands: opening, restoring, switching, removing, saving,
 * printing and copying photos. Each photo is an entry in FUndoRedoImgList holding its path and
 * edit log, and FThumbnails and the strip rows follow the same indices, so every add or removal
 * changes all three together. FListLastIndex is the row currently rebuilt on the canvas, and
 * FListMode is set while a switch runs so strip presses are ignored. The constructor installs
 * callbacks on the editor context, which the destructor clears. Restored photos get their
 * thumbnails decoded one at a time on a pool thread, and the results come back by queued call.
 */
#include "documents/ui/DocumentCommands.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "app/ui/OpeningForm.h"
#include "documents/ImageCodecs.h"
#include "documents/QuickSaveNames.h"
#include "documents/ui/CloseQuestion.h"
#include "documents/ui/PhotoStrip.h"
#include "documents/Thumbnail.h"
#include "history/HistorySteps.h"
#include "i18n/Translation.h"
#include "platform/ShellFolders.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "session/SessionStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The open dialog's filter list, its fifth entry (all pictures) first chosen.
const QStringList OpenFilters = {
    QStringLiteral("JPEG Image File (*.jpg *.jpeg)"), QStringLiteral("PNG Image File (*.png)"),
    QStringLiteral("Bitmaps (*.bmp)"),                QStringLiteral("GIF Image (*.gif)"),
    QStringLiteral("All pictures (*.jpg *.jpeg *.png *.bmp *.gif)"), QStringLiteral("All files (*)")};

// SaveAs relies on this order: entry 2 is chosen first, and entries 0 and 1 set the "jpg" and
// "png" suffixes.
const QStringList SaveFilters = {QStringLiteral("JPEG Image File (*.jpg)"), QStringLiteral("PNG Image File (*.Png)"),
                                 QStringLiteral("Bitmaps (*.bmp)")};

} // namespace

// defaultPath starts at the desktop folder, and defaultPathFlag stays false until the user picks a
// folder.
TDocumentCommands::TDocumentCommands(TEditorContext &context)
    : QObject(&context), defaultPath(DesktopFolder()), FContext(context), FDataModule(context.DataModule()),
      FStrip(context.Find<TPhotoStrip>(QStringLiteral("ImgOpen_ListView")))
{
    setObjectName(QStringLiteral("DocumentCommands"));
    for (const char *name : {"Undo_Button", "Redo_Button"})
        FHistoryButtons << context.Find<QAbstractButton>(QLatin1String(name));
    // These callbacks capture this; the destructor sets them back to null.
    FContext.SelectedPhoto = [this] { return SelectedPhoto(); };
    FContext.ReloadPhoto = [this](int photo) { ReloadPhoto(photo); };
    FContext.OpenPhotos = [this](const QStringList &paths) { ImageOpen(false, true, paths); };
    FContext.RestorePhotos = [this](const TSession &session) { RestorePhotos(session); };
    // One thread, so restored photos are decoded for thumbnails one after another rather than all
    // at once.
    FThumbnailPool.setMaxThreadCount(1);
    // A row counts as edited only when it lies inside the list and its item's Index is not
    // negative; AddPhoto sets -1, so a freshly opened photo starts unmarked.
    FStrip->EditedAt = [this](int row) {
        return row >= 0 && row < FDataModule.FUndoRedoImgList.Count() &&
               FDataModule.FUndoRedoImgList.GetItem(row).Index >= 0;
    };
    connect(FStrip, &TPhotoStrip::PhotoPressed, this, &TDocumentCommands::ImgOpen_ListViewMouseDown);
    connect(FStrip, &TPhotoStrip::FilesDropped, this,
            [this](const QStringList &paths) { ImageOpen(false, true, paths); });
    connect(&FContext, &TEditorContext::PhotosChanged, FStrip->viewport(), qOverload<>(&QWidget::update));
    // The before-view and the raster as opened follow every decode of a replay.
    FAfterDecode = FContext.ReplayHooks().AfterDecode.Add([this](const TBitmap32 &decoded) {
        FContext.Before().Bitmap().Assign(decoded);
        FContext.Before().Changed();
        FDataModule.FOriBitmap.Assign(decoded);
    });
    Connect();
}

TDocumentCommands::~TDocumentCommands()
{
    // The hook is removed and queued thumbnail tasks are dropped, and the destructor waits for any
    // running task before the members it touches go away.
    FContext.ReplayHooks().AfterDecode.Remove(FAfterDecode);
    FContext.SelectedPhoto = nullptr;
    FContext.ReloadPhoto = nullptr;
    FContext.OpenPhotos = nullptr;
    FContext.RestorePhotos = nullptr;
    FThumbnailPool.clear();
    FThumbnailPool.waitForDone();
}

void TDocumentCommands::Connect()
{
    // on connects the named context action to handler, while onPhotos also skips handler in the
    // GIF mode; N29, N30, N42, N65 and N66 run in every mode.
    auto on = [this](const char *action, auto handler) {
        connect(FContext.Action(QLatin1String(action)), &QAction::triggered, this, handler);
    };
    // In the GIF mode these act on the GIF pictures (the GIF page takes them).
    auto onPhotos = [this, &on](const char *action, std::function<void()> handler) {
        on(action, [this, handler] {
            if (FContext.Mode() != iectGif)
                handler();
        });
    };
    onPhotos("N7", [this] { ImageOpen(false, false); });
    on("N29", [this] { RemoveSelectedPhoto(); });
    onPhotos("N39", [this] { RemoveSelectedPhoto(); });
    onPhotos("N40", [this] { RemoveAllPhotos(); });
    on("N30", [this] { QuickSave(); });
    onPhotos("N31", [this] { SaveAs(); });
    on("N66", [this] { ChooseDefaultFolder(); });
    on("N65", [this] { Print(); });
    on("N42", [this] { CopyToClipboard(); });
    auto button = [this](const char *name) { return FContext.Find<QAbstractButton>(QLatin1String(name)); };
    connect(button("Button1"), &QAbstractButton::clicked, this, [this] { QuickSave(); });
    // pressed fires before clicked, so the cursor position is recorded before ImageOpen(true, ...)
    // moves the cursor back there after the dialog.
    connect(button("Button17"), &QAbstractButton::pressed, this, [this] { FBtn_Pt = QCursor::pos(); });
    connect(button("Button17"), &QAbstractButton::clicked, this, [this] { ImageOpen(true, false); });
    connect(button("Button18"), &QAbstractButton::clicked, this, [this] { RemoveSelectedPhoto(); });
    connect(button("Button19"), &QAbstractButton::clicked, this, [this] { RemoveAllPhotos(); });
}

// Bundles the replay state, photo list, canvas and decoder that the history functions need to
// rebuild a photo.
THistorySession TDocumentCommands::Session()
{
    return THistorySession{FDataModule.FReplay, FDataModule.FUndoRedoImgList, FContext.Canvas(), LoadPhotoFile};
}

void TDocumentCommands::Refit()
{
    if (FContext.Refit)
        FContext.Refit();
}

// A current row alone is not enough: its item must also be selected, so a deselected strip gives
// -1.
int TDocumentCommands::SelectedPhoto() const
{
    const int row = FStrip->currentRow();
    return row >= 0 && row < FDataModule.FUndoRedoImgList.Count() && FStrip->currentItem() &&
                   FStrip->currentItem()->isSelected()
               ? row
               : -1;
}

void TDocumentCommands::ReportDecodeFailures(const QStringList &failures)
{
    if (failures.isEmpty())
        return;
    ShowError(FContext.Window(), Tr("다음 사진을 열 수 없습니다.") + QStringLiteral("\n\n") +
                                     failures.join(u'\n'));
}

void TDocumentCommands::ReportDamage(const QStringList &damaged)
{
    if (damaged.isEmpty())
        return;
    ShowMessage(FContext.Window(), Tr("다음 사진의 데이터가 손상되어 일부가 올바르게 보이지 않을 수 "
                                                    "있습니다.") +
                                       QStringLiteral("\n\n") + damaged.join(u'\n'));
}

// failure and damaged must not be null. If decoding throws, only failure is filled and nothing is
// added; on success the photo goes into all three views, gets a list entry, a thumbnail and the
// current row.
bool TDocumentCommands::AddPhoto(const QString &path, QString *failure, QStringList *damaged)
{
    try {
        FDataModule.FOriBitmap.SetDrawMode(dmOpaque);
        // Said once, when the photo is added; replays decode it quietly.
        const TDecodeWarnings warnings = LoadPhotoFileWithWarnings(path, FDataModule.FOriBitmap);
        if (warnings.Damaged())
            *damaged << QFileInfo(path).fileName() + QStringLiteral(": ") + warnings.Damage.join(QStringLiteral(", "));
    } catch (const std::exception &error) {
        *failure = QFileInfo(path).fileName() + QStringLiteral(": ") + QString::fromUtf8(error.what());
        return false;
    }
    const TBitmap32 &photo = FDataModule.FOriBitmap;
    FContext.Canvas().Bitmap().Assign(photo);
    FContext.Before().Bitmap().Assign(photo);
    FContext.Join().Bitmap().Assign(photo);
    FContext.EnterPage();
    FDataModule.FOriImgPath = path;
    FDataModule.FOriW = photo.Width();
    FDataModule.FOriH = photo.Height();

    // The entry starts with an empty log, so a new photo has nothing to replay.
    TUndoRedoImgListItem &item =
        FDataModule.FUndoRedoImgList.AddItem(-1, path, std::make_unique<TUndoRedoList>());
    item.Index = -1;
    FThumbnails.append(MakeThumbnail(photo).ToImage());
    FStrip->AddThumbnail(FThumbnails.last());
    // The new last row is now the one on the canvas.
    FListLastIndex = FDataModule.FUndoRedoImgList.Count() - 1;
    FStrip->setCurrentRow(FListLastIndex);
    // The layers of the photo that was current go with it: it is rebuilt
    // from its log when it is made current again.
    FContext.Mouse().InitLayer();
    Q_EMIT FContext.PhotoAdded();
    FContext.Canvas().Changed();
    FContext.Before().Changed();
    FContext.Join().Changed();
    Q_EMIT FContext.PhotosChanged();
    return true;
}

void TDocumentCommands::ImageOpen(bool ABtnClick, bool AAddDragAndDrop, const QStringList &ADropList)
{
    // The grid size is set before adding thumbnails, so new rows get the 70×70 cells.
    FStrip->setGridSize(QSize(70, 70));
    if (AAddDragAndDrop) {
        // Every file gets its chance; those that fail are named together.
        QStringList failures, damaged;
        for (const QString &path : ADropList) {
            // A path already in the list is skipped without any message.
            if (FDataModule.FUndoRedoImgList.IndexOfPath(path) >= 0)
                continue;
            QString failure;
            if (!AddPhoto(path, &failure, &damaged))
                failures << failure;
        }
        ReportDecodeFailures(failures);
        ReportDamage(damaged);
        return;
    }
    // ChooseOpenFile replaces the dialog when it is set; 4 preselects the "All pictures" filter.
    const QString path = ChooseOpenFile ? ChooseOpenFile() : ChooseExistingFile(FContext.Window(), OpenFilters, 4);
    if (!path.isEmpty()) {
        if (FDataModule.FUndoRedoImgList.IndexOfPath(path) >= 0)
            return;
        if (ABtnClick)
            QCursor::setPos(FBtn_Pt);
        QString failure;
        QStringList damaged;
        if (!AddPhoto(path, &failure, &damaged))
            ReportDecodeFailures({failure});
        ReportDamage(damaged);
        // Events are processed so the new photo paints before the handler returns.
        QApplication::processEvents();
    }
}

// Adds the session's photos with their logs but decodes only the one that ends up selected,
// through the switch. Thumbnails follow later in the background. Paths already open are skipped,
// so the session index has to be mapped to a list row. Example: three session photos, the first
// already open, Selected = 2; the second and third are appended, and selected becomes the row of
// the third. When the selected one was skipped, the last added row is used.
void TDocumentCommands::RestorePhotos(const TSession &session)
{
    FStrip->setGridSize(QSize(70, 70));
    const int first = FDataModule.FUndoRedoImgList.Count();
    int selected = -1;
    for (int i = 0; i < session.Photos.size(); ++i) {
        const TSessionPhoto &photo = session.Photos[i];
        if (FDataModule.FUndoRedoImgList.IndexOfPath(photo.Path) >= 0)
            continue;
        auto log = std::make_unique<TUndoRedoList>();
        for (const QString &record : photo.Records)
            log->AddItem(record);
        FDataModule.FUndoRedoImgList.AddItem(photo.Position, photo.Path, std::move(log)).Index = photo.Position;
        if (i == session.Selected)
            selected = FDataModule.FUndoRedoImgList.Count() - 1;
        // Black until the worker has decoded it.
        QImage blank(55, 55, QImage::Format_RGB32);
        blank.fill(Qt::black);
        FThumbnails.append(blank);
        FStrip->AddThumbnail(blank);
    }
    const int count = FDataModule.FUndoRedoImgList.Count();
    // Nothing was added, so there is no switch and nothing is signalled.
    if (count == first)
        return;
    if (selected < 0)
        selected = count - 1;
    FStrip->setCurrentRow(selected);
    SwitchToSelectedPhoto();
    // The switch's decode gave the before-view its picture; the join view
    // takes a photo only when it is added.
    FContext.Join().Bitmap().Assign(FDataModule.FOriBitmap);
    FContext.Join().Changed();
    // Only the rows added here are queued, each by its path.
    for (int row = first; row < count; ++row)
        ThumbnailLater(FDataModule.FUndoRedoImgList.GetItem(row).OriFilePath);
    FContext.EnterPage();
    Q_EMIT FContext.PhotoAdded();
    Q_EMIT FContext.PhotosChanged();
    Refit();
}

// Decodes on the pool thread and hands the thumbnail to this object's thread. The row is looked up
// again by path, because rows may have been removed or shifted in the meantime; a path no longer
// in the list is dropped.
void TDocumentCommands::ThumbnailLater(const QString &path)
{
    FThumbnailPool.start([this, path] {
        TBitmap32 photo;
        try {
            LoadPhotoFile(path, photo);
        } catch (const std::exception &) {
            return; // the photo says so itself when it is made current
        }
        const QImage thumbnail = MakeThumbnail(photo).ToImage();
        QMetaObject::invokeMethod(
            this,
            [this, path, thumbnail] {
                const int row = FDataModule.FUndoRedoImgList.IndexOfPath(path);
                if (row < 0 || row >= FThumbnails.size() || !FStrip->item(row))
                    return;
                FThumbnails[row] = thumbnail;
                FStrip->item(row)->setIcon(QIcon(QPixmap::fromImage(thumbnail)));
            },
            Qt::QueuedConnection);
    });
}

void TDocumentCommands::ImgOpen_ListViewMouseDown(int row, bool insideItem)
{
    // A press outside any row, or in the paste mode, puts the selection back on the row on the
    // canvas if that row still exists; FListLastIndex can be 0 with an empty strip.
    if (row < 0 || FContext.Mode() == iectImgPaste) {
        if (FListLastIndex < FStrip->count())
            FStrip->setCurrentRow(FListLastIndex);
        return;
    }
    // Ignored while a switch runs, for presses off the item, and for the row already on the
    // canvas.
    if (FListMode || !insideItem || row == FListLastIndex)
        return;
    TVL_Opening_Form *waitBox = FContext.WaitBox();
    waitBox->ShowWaiting();
    // The history buttons and the strip are disabled during the switch, and the states they had
    // before are restored afterwards, so a button that was disabled stays disabled.
    QList<bool> wasEnabled;
    for (QAbstractButton *button : FHistoryButtons) {
        wasEnabled << button->isEnabled();
        button->setEnabled(false);
    }
    FStrip->setEnabled(false);
    // Lets the wait box and the disabled buttons paint before the replay blocks.
    QApplication::processEvents();
    SwitchToSelectedPhoto();
    waitBox->FormUserClose();
    FStrip->setEnabled(true);
    for (int i = 0; i < FHistoryButtons.size(); ++i)
        FHistoryButtons[i]->setEnabled(wasEnabled[i]);
    Refit();
}

// Rebuilds the strip's current row on the canvas by replaying its log. The edit layers and filter
// list are reset first so nothing from the previous photo carries over. FListLastIndex changes
// only on success, and SaveForClose checks that to detect a failed switch.
void TDocumentCommands::SwitchToSelectedPhoto()
{
    const int selected = FStrip->currentRow();
    if (selected < 0 || selected >= FDataModule.FUndoRedoImgList.Count())
        return;
    FListMode = true;
    FContext.ResetEditLayers();
    FDataModule.FReplay.FFilterList.Clear();
    THistorySession session = Session();
    try {
        SwitchToPhoto(session, selected);
        FListLastIndex = selected;
        const TUndoRedoImgListItem &photo = FDataModule.FUndoRedoImgList.GetItem(selected);
        FDataModule.FOriImgPath = photo.OriFilePath;
        FDataModule.FOriW = FDataModule.FOriBitmap.Width();
        FDataModule.FOriH = FDataModule.FOriBitmap.Height();
    } catch (const std::exception &error) {
        // The photo that was current stays on the canvas and selected. A record
        // that failed after the decode left the other photo half rebuilt, so the
        // current one is rebuilt again.
        FStrip->setCurrentRow(FListLastIndex);
        // FListLastIndex can be 0 with an empty list, so it is checked before the rebuild.
        if (FListLastIndex >= 0 && FListLastIndex < FDataModule.FUndoRedoImgList.Count()) {
            try {
                SwitchToPhoto(session, FListLastIndex);
            } catch (const std::exception &) {
                // It rebuilt before; if even that fails now, the message below stands for both.
            }
        }
        ShowError(FContext.Window(), Tr("다음 사진을 열 수 없습니다.") + QStringLiteral("\n\n") +
                                         QString::fromUtf8(error.what()));
    }
    FListMode = false;
    FContext.Canvas().Changed();
    Q_EMIT FContext.PhotosChanged();
}

// Unlike a switch, FListLastIndex is set to AIndex even when the rebuild threw; the error is only
// shown.
void TDocumentCommands::ReloadPhoto(int AIndex)
{
    if (AIndex < 0 || AIndex >= FDataModule.FUndoRedoImgList.Count())
        return;
    FContext.ResetEditLayers();
    FDataModule.FReplay.FFilterList.Clear();
    THistorySession session = Session();
    try {
        ::ReloadPhoto(session, AIndex);
    } catch (const std::exception &error) {
        ShowError(FContext.Window(), QString::fromUtf8(error.what()));
    }
    FListLastIndex = AIndex;
    FContext.Canvas().Changed();
}

// Empties the three views' layers and bitmaps; used once no photo is left.
void TDocumentCommands::ClearViews()
{
    FContext.Mouse().InitLayer();
    for (TImgView32 *view : {&FContext.Canvas(), &FContext.Before(), &FContext.Join()}) {
        view->ClearLayers();
        view->Bitmap().SetSize(0, 0);
        view->Changed();
    }
}

// The strip is refilled from FThumbnails, so its rows match the list again after a removal.
void TDocumentCommands::RebuildStrip()
{
    FStrip->clear();
    for (const QImage &thumbnail : FThumbnails)
        FStrip->AddThumbnail(thumbnail);
}

// Returns false only when the user cancels or the asked-for save fails; true also covers the case
// where no row was selected. The question is asked only when the photo's log holds records.
bool TDocumentCommands::RemoveSelectedPhoto()
{
    const int selected = SelectedPhoto();
    if (selected < 0)
        return true;
    if (FDataModule.FUndoRedoImgList.GetItem(selected).UndoRedoList->Count() > 0) {
        const QMessageBox::StandardButton answer =
            AskYesNoCancel(FContext.Window(), Tr("현재 변경된(단일) 파일을 바탕화면에 새로 저장하시겠습니까?"));
        // A save that failed keeps the photo and its edits.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !QuickSave()))
            return false;
    }
    FDataModule.FUndoRedoImgList.DeleteItem(selected);
    FThumbnails.removeAt(selected);
    FDataModule.FReplay.FFilterList.Clear();
    FContext.Mouse().InitLayer();
    RebuildStrip();
    // The last remaining photo becomes current and is rebuilt. When the list is empty,
    // FListLastIndex is 0 and the views are cleared.
    FListLastIndex = FDataModule.FUndoRedoImgList.Count() - 1;
    if (FListLastIndex < 0) {
        FListLastIndex = 0;
        ClearViews();
    } else {
        FStrip->setCurrentRow(FListLastIndex);
        ReloadPhoto(FListLastIndex);
        Refit();
        QApplication::processEvents();
    }
    Q_EMIT FContext.PhotosChanged();
    return true;
}

void TDocumentCommands::RemoveAllPhotos()
{
    FDataModule.FUndoRedoImgList.Clear();
    FThumbnails.clear();
    FStrip->clear();
    // 0 also marks an empty list; the press handler checks it against the strip count before using
    // it.
    FListLastIndex = 0;
    ClearViews();
    Q_EMIT FContext.PhotosChanged();
}

// written gets the path PhotoWritePath derives from requested before anything is written, so the
// error message can name it. Rendering or writing errors are shown, and false is returned.
bool TDocumentCommands::WriteCanvas(const QString &requested, QString *written)
{
    *written = PhotoWritePath(requested);
    try {
        TBitmap32 picture;
        FContext.RenderViewToBitmap(picture);
        SavePhotoFile(*written, picture);
        return true;
    } catch (const std::exception &error) {
        ShowError(FContext.Window(), Tr("파일을 저장하지 못했습니다.") + QStringLiteral("\n\n") +
                                         QDir::toNativeSeparators(*written) + QStringLiteral("\n") +
                                         QString::fromUtf8(error.what()));
        return false;
    }
}

// Nothing is saved in the GIF mode or with no photos. The target is defaultPath plus "Vellumi_"
// plus the original file name: "cat.png" becomes ".../Vellumi_cat.png" before PhotoWritePath.
bool TDocumentCommands::QuickSave()
{
    if (FContext.Mode() == iectGif || FDataModule.FUndoRedoImgList.Count() == 0)
        return false;
    // Falls back to the row on the canvas when no strip row is selected.
    const int selected = SelectedPhoto() >= 0 ? SelectedPhoto() : FListLastIndex;
    const QString name = QFileInfo(FDataModule.FUndoRedoImgList.GetItem(selected).OriFilePath).fileName();
    // A fresh account may have no desktop folder yet; a folder the user
    // chose is never made up.
    if (!defaultPathFlag)
        QDir().mkpath(defaultPath);
    QString written;
    if (!WriteCanvas(defaultPath + QStringLiteral("/Vellumi_") + name, &written))
        return false;
    ShowMessage(FContext.Window(), QDir::toNativeSeparators(written) + Tr(" 로 저장되었습니다."));
    return true;
}

void TDocumentCommands::SaveAs()
{
    if (FDataModule.FUndoRedoImgList.Count() == 0)
        return;
    QString chosen;
    // The proposal keeps the base name with ".bmp": "cat.jpg" becomes "cat.bmp", matching the BMP
    // filter chosen first.
    const QString proposed = QFileInfo(FDataModule.FOriImgPath).completeBaseName() + QStringLiteral(".bmp");
    // ChooseSaveFile replaces the dialog when it is set; an empty answer cancels.
    if (ChooseSaveFile) {
        chosen = ChooseSaveFile(proposed);
    } else {
        QFileDialog dialog(FContext.Window());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(SaveFilters);
        dialog.selectNameFilter(SaveFilters[2]);
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        dialog.setDirectory(defaultPath);
        dialog.selectFile(proposed);
        // SaveNor_DialogTypeChange: the default extension follows the filter.
        connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
            // Entry 0 gives "jpg" and 1 gives "png"; any other filter, including one not found
            // (-1), gives "bmp".
            const int entry = SaveFilters.indexOf(filter);
            dialog.setDefaultSuffix(entry == 0 ? QStringLiteral("jpg") : entry == 1 ? QStringLiteral("png")
                                                                                    : QStringLiteral("bmp"));
        });
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    if (chosen.isEmpty())
        return;
    QString written;
    if (WriteCanvas(chosen, &written))
        ShowMessage(FContext.Window(), Tr("저장이 완료되었습니다."));
}

// Setting the flag means later saves no longer create defaultPath with mkpath. An empty choice
// leaves both defaultPath and the flag unchanged.
void TDocumentCommands::ChooseDefaultFolder()
{
    const QString folder = ChooseFolder ? ChooseFolder()
                                        : QFileDialog::getExistingDirectory(FContext.Window(), QString(), defaultPath);
    if (folder.isEmpty())
        return;
    defaultPathFlag = true;
    defaultPath = QDir::cleanPath(folder);
    // "%s" is replaced as text inside the translated message.
    ShowMessage(FContext.Window(), Tr("기본 저장 경로가 \"%s\"로 변경되었습니다.")
                                  .replace(QStringLiteral("%s"), QDir::toNativeSeparators(defaultPath)));
}

// Returns true when the window should stay open (cancel, or a failed save) and false after every
// photo has been removed. Only photos whose log holds records are offered, and a dialog closed
// without a button counts as cancel.
bool TDocumentCommands::AskSave()
{
    const TUndoRedoImgList &photos = FDataModule.FUndoRedoImgList;
    QList<int> edited;
    QStringList paths;
    for (int i = 0; i < photos.Count(); ++i)
        if (photos.GetItem(i).UndoRedoList->Count() > 0) {
            edited << i;
            paths << photos.GetItem(i).OriFilePath;
        }
    if (!edited.isEmpty()) {
        // One target per edited photo, in the same order as paths.
        const QStringList targets = QuickSaveTargets(defaultPath, paths);
        TCloseQuestion question(FContext.Window(), paths, targets);
        question.exec();
        if (question.Answer() == TCloseQuestion::caCancel)
            return true;
        if (question.Answer() == TCloseQuestion::caSave) {
            QList<int> chosen;
            QStringList chosenTargets;
            // k is a dialog row, which lines up with edited and targets.
            for (int k = 0; k < edited.size(); ++k)
                if (question.Chosen(k)) {
                    chosen << edited[k];
                    chosenTargets << targets[k];
                }
            // The window stays open when a save failed: closing would lose the edits.
            if (!SaveForClose(chosen, chosenTargets))
                return true;
        }
    }
    RemoveAllPhotos();
    return false;
}

// WriteCanvas renders the current view, so each photo is first switched onto the canvas. A failed
// switch leaves FListLastIndex unchanged, which is how it is detected. The loop stops at the first
// failure, and photos already written stay on disk.
bool TDocumentCommands::SaveForClose(const QList<int> &photos, const QStringList &targets)
{
    if (!photos.isEmpty() && !defaultPathFlag)
        QDir().mkpath(defaultPath);
    for (int k = 0; k < photos.size(); ++k) {
        if (photos[k] != FListLastIndex) {
            FStrip->setCurrentRow(photos[k]);
            SwitchToSelectedPhoto();
            if (FListLastIndex != photos[k])
                return false;
        }
        QString written;
        if (!WriteCanvas(targets[k], &written))
            return false;
    }
    return true;
}

void TDocumentCommands::CopyToClipboard()
{
    // Nothing is copied when the canvas holds no picture.
    if (FContext.Canvas().Bitmap().Empty())
        return;
    TBitmap32 picture;
    CanvasPicture(picture);
    QApplication::clipboard()->setImage(picture.ToOpaqueImage());
}

void TDocumentCommands::CanvasPicture(TBitmap32 &picture)
{
    // The canvas view even in the join mode, with its overlays and without
    // handle frames.
    FContext.DropSelections();
    FContext.Canvas().RenderViewToBitmap(picture);
}

void TDocumentCommands::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    // ChoosePrinter replaces the print dialog when it is set; false cancels.
    if (ChoosePrinter) {
        if (!ChoosePrinter(printer))
            return;
    } else {
        QPrintDialog dialog(&printer, FContext.Window());
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    TBitmap32 photo;
    CanvasPicture(photo);
    // Checked before PrintTarget, which divides by the width.
    if (photo.Width() == 0) {
        ShowMessage(FContext.Window(), Tr("출력할 이미지가 없습니다."));
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowError(FContext.Window(), Tr("인쇄를 시작하지 못했습니다."));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture starts at the page's top left and fills the page width.
    painter.drawImage(PrintTarget(int(printer.pageRect(QPrinter::DevicePixel).width()), photo.Width(), photo.Height()),
                      photo.ToOpaqueImage());
    painter.end();
}

// Scales to pageWidth while keeping the aspect ratio: a 4800-pixel page and a 1200×800 photo give
// a scale of 4 and a 4800×3200 target; width must not be 0.
QRect TDocumentCommands::PrintTarget(int pageWidth, int width, int height)
{
    const double scale = double(pageWidth) / width;
    return {0, 0, int(width * scale), int(height * scale)};
}
