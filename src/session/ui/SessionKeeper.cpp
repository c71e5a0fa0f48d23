/*
 * Connects the editor to the session files. Start reads the kept session and asks through
 * AskRestore. It then restores the photos whose files are unchanged, or sets the session aside,
 * before creating the writer, saving once and opening the command-line files and any queued by
 * OpenFiles. From then on each PhotosChanged or ModeChanged posts a new Snapshot. FStamps is
 * shared by Restore and Snapshot, so restored photos keep their recorded size and time.
 */
#include "session/ui/SessionKeeper.h"

#include "app/DataModule.h"
#include "app/ui/EditModes.h"
#include "app/ui/EditorContext.h"
#include "documents/PastedPhotos.h"
#include "documents/RecentFiles.h"
#include "platform/RegistryStore.h"
#include "platform/ui/MessageBoxes.h"
#include "session/SessionWriter.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>

namespace {

bool AskWithBox(QWidget *parent, const QString &question)
{
    return QMessageBox::question(parent, QApplication::applicationName(), question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace

TSessionKeeper::TSessionKeeper(TEditorContext &context, QString root)
    : QObject(&context), FContext(context), FRoot(std::move(root))
{
    setObjectName(QStringLiteral("SessionKeeper"));
    // The default may be replaced before Start.
    AskRestore = [this](const QString &question) { return AskWithBox(FContext.Window(), question); };
    // Connected now, but Save does nothing until Start sets FStarted.
    connect(&context, &TEditorContext::PhotosChanged, this, &TSessionKeeper::Save);
    connect(&context, &TEditorContext::ModeChanged, this, &TSessionKeeper::Save);
}

TSessionKeeper::~TSessionKeeper() = default;

void TSessionKeeper::Start(const QStringList &files)
{
    TSession kept;
    try {
        kept = ReadSession(SessionFolder(FRoot));
    } catch (const ESessionDamaged &damage) {
        // Kept aside for a look by hand; the start goes on without it.
        qWarning("The kept session does not read (%s); it is set aside.", damage.what());
        // kept stays empty, so no restore question follows.
        SetSessionAside(FRoot);
    }
    if (!kept.Empty()) {
        const QString question = TVL_DM::_T("지난 작업을 복원하시겠습니까?") + QStringLiteral("\n\n") +
                                 TVL_DM::_T("사진 %1장, 편집 %2개")
                                     .arg(kept.Photos.size())
                                     .arg(kept.RecordCount());
        if (AskRestore(question))
            Restore(kept);
        else
            SetSessionAside(FRoot);
    }
    FWriter = std::make_unique<TSessionWriter>(SessionFolder(FRoot), [this](const QString &failure) {
        // The callback runs on the writing thread; the queued call shows the error on this
        // object's thread.
        QMetaObject::invokeMethod(this, [this, failure] { TellSessionNotKept(failure); }, Qt::QueuedConnection);
    });
    // FStarted is set before Save, so the restored photos are written at once.
    FStarted = true;
    Save();
    // std::exchange empties FWaiting: command-line files open first, then those handed over
    // earlier.
    OpenFiles(files + std::exchange(FWaiting, {}));
    // Run after the restore and the opening, so their photos count as referenced.
    RemoveStalePastedPhotos();
}

void TSessionKeeper::RemoveStalePastedPhotos()
{
    QStringList referenced;
    const TUndoRedoImgList &photos = FContext.DataModule().FUndoRedoImgList;
    for (int i = 0; i < photos.Count(); ++i)
        referenced << photos.GetItem(i).OriFilePath;
    try {
        referenced << ReadRecentFiles();
    } catch (const ERegistryError &) {
        // Without the recent files nothing can be known unused: keep all.
        return;
    }
    ::RemoveStalePastedPhotos(PastedFolder(), referenced, QDateTime::currentDateTime());
}

void TSessionKeeper::Restore(const TSession &kept)
{
    TSession restored;
    restored.Mode = kept.Mode;
    QStringList leftOut;
    for (int i = 0; i < kept.Photos.size(); ++i) {
        const TSessionPhoto &photo = kept.Photos[i];
        if (!PhotoFileUnchanged(photo)) {
            leftOut << QDir::toNativeSeparators(photo.Path);
            continue;
        }
        if (i == kept.Selected)
            restored.Selected = int(restored.Photos.size());
        restored.Photos << photo;
        // The stamp comes from the kept session, so later snapshots compare against the file as
        // first opened.
        FStamps.insert(photo.Path, photo);
    }
    if (!leftOut.isEmpty())
        ShowMessage(FContext.Window(),
                    TVL_DM::_T("다음 사진은 파일이 없어졌거나 바뀌어 복원하지 않았습니다.") +
                        QStringLiteral("\n\n") + leftOut.join(u'\n'));
    if (restored.Empty())
        return;
    // The GIF mode keeps no photos of its own to come back to.
    const auto mode = TIMGEDITCONTROLTYPE(restored.Mode);
    if (mode != iectGif && mode != iectHori)
        if (QAction *action = FContext.Action(QStringLiteral("Mode_") + EditModeInfo(mode).mouseMenuSel))
            action->trigger();
    // Either hook may be unset, as in tests; the call is then skipped.
    if (FContext.RestorePhotos)
        FContext.RestorePhotos(restored);
}

void TSessionKeeper::OpenFiles(const QStringList &files)
{
    if (!FStarted) {
        // Before Start the files are queued; Start opens them after the command-line files.
        FWaiting << files;
        return;
    }
    // As if dropped on the window: only what exists is taken.
    QStringList existing;
    for (const QString &file : files)
        if (QFileInfo(file).isFile())
            existing << file;
    if (!existing.isEmpty() && FContext.OpenPhotos)
        FContext.OpenPhotos(existing);
}

TSession TSessionKeeper::Snapshot()
{
    TSession session;
    session.Photos = SessionPhotos(FContext.DataModule().FUndoRedoImgList, FStamps);
    // -1 when the context provides no selection hook.
    session.Selected = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    session.Mode = FContext.Mode();
    return session;
}

void TSessionKeeper::TellSessionNotKept(const QString &failure)
{
    ShowError(FContext.Window(), TVL_DM::_T("작업 내용을 복원용으로 보관하지 못했습니다. 프로그램이 비정상적으로 끝나면 편집 기록을 복원할 수 없습니다.") +
                                     QStringLiteral("\n\n") + failure);
}

void TSessionKeeper::Save()
{
    // FWriter exists only once Start has run.
    if (FStarted)
        FWriter->Post(Snapshot());
}

void TSessionKeeper::Flush()
{
    if (FWriter)
        FWriter->Flush();
}
