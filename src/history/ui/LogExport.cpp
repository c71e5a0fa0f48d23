/*
 * Exports the selected photo's undo log as a text file. The constructor connects the N_ExportLog
 * action to Export and enables it only while the photo list is non-empty, checking again on
 * PhotosChanged and PhotoAdded. Export picks the selected photo, turns its records up to its Index
 * into text with RecordLogText, and proposes a .log name beside the original file. It then asks
 * for a target, through ChooseSaveFile when that is set, writes the text through TSafeFile and
 * reports each failure in a box.
 */
#include "history/ui/LogExport.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "documents/SafeFile.h"
#include "history/OpRecordLog.h"
#include "i18n/Translation.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

TLogExport::TLogExport(TEditorContext &context) : QObject(&context), FContext(context)
{
    setObjectName(QStringLiteral("LogExport"));
    QAction *action = FContext.Action(QStringLiteral("N_ExportLog"));
    connect(action, &QAction::triggered, this, &TLogExport::Export);
    // Available while there is a photo whose log could be written.
    const auto follow = [this, action] { action->setEnabled(FContext.DataModule().FUndoRedoImgList.Count() > 0); };
    connect(&FContext, &TEditorContext::PhotosChanged, this, follow);
    connect(&FContext, &TEditorContext::PhotoAdded, this, follow);
    // Called once here so the action starts in the right state before either signal fires.
    follow();
}

void TLogExport::Export()
{
    // SelectedPhoto is a callable that may be unset; -1 then makes the range check below return
    // quietly.
    const int selected = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    TUndoRedoImgList &photos = FContext.DataModule().FUndoRedoImgList;
    if (selected < 0 || selected >= photos.Count())
        return;
    const TUndoRedoImgListItem &photo = photos.GetItem(selected);
    // An Index below zero means no record is applied, so there is nothing to write.
    if (photo.Index < 0) {
        ShowMessage(FContext.Window(), Tr("내보낼 편집 기록이 없습니다."));
        return;
    }
    // The text is built before the save dialog, so a log that cannot be turned into text never has
    // the user pick a file for it.
    QByteArray text;
    try {
        text = RecordLogText(*photo.UndoRedoList, photo.Index);
    } catch (const ERecordLog &error) {
        ShowError(FContext.Window(), Tr("편집 기록을 내보내지 못했습니다.") + QStringLiteral("\n\n") +
                                         QString::fromUtf8(error.what()));
        return;
    }
    const QFileInfo source(photo.OriFilePath);
    // For an original at /a/b/photo.tar.gz, completeBaseName gives photo.tar, so the proposal is
    // /a/b/photo.tar.log.
    const QString proposed = source.absolutePath() + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".log");
    const QString chosen =
        ChooseSaveFile ? ChooseSaveFile(proposed)
                       : QFileDialog::getSaveFileName(FContext.Window(), Tr("편집 기록 내보내기"), proposed,
                                                      Tr("편집 기록 (*.log *.txt);;모든 파일 (*)"));
    if (chosen.isEmpty())
        return;
    TSafeFile file(chosen);
    // A short write is reported like a failed open or commit, with the file's own failure text.
    if (!file.Open() || file.write(text) != text.size() || !file.Commit()) {
        ShowError(FContext.Window(), Tr("편집 기록을 내보내지 못했습니다.") + QStringLiteral("\n\n") +
                                         QDir::toNativeSeparators(chosen) + QStringLiteral(": ") + file.Failure());
        return;
    }
    ShowMessage(FContext.Window(), QDir::toNativeSeparators(chosen) + Tr(" 로 저장되었습니다."));
}
