/*
 * Wires the undo, redo and back-to-original buttons and menu actions to history steps on the
 * selected photo, and polls every 50 ms to enable the buttons from that photo's log. Undo and redo
 * go through RunStep: it blocks panel handlers, checks the button state again, snapshots canvas
 * and log in FBackup and restores them if the step throws. Back-to-original takes no snapshot.
 * Each command ends in AfterStep, which repaints unless a photo switch runs, signals the change,
 * shows any failure and updates the buttons at once.
 */
#include "history/ui/HistoryCommands.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "documents/ImageCodecs.h"
#include "history/HistorySteps.h"
#include "i18n/Translation.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>

namespace {

// The translated text, a blank line, then the exception's own text.
QString FailureMessage(const QString &translated, const std::exception &error)
{
    return translated + QStringLiteral("\n\n") + QString::fromUtf8(error.what());
}

} // namespace

THistoryCommands::THistoryCommands(TEditorContext &context)
    : QObject(&context), FContext(context), FDataModule(context.DataModule()),
      Undo_Button(context.Find<QAbstractButton>(QStringLiteral("Undo_Button"))),
      Redo_Button(context.Find<QAbstractButton>(QStringLiteral("Redo_Button"))),
      OriImg_Button(context.Find<QAbstractButton>(QStringLiteral("OriImg_Button"))),
      Button1(context.Find<QAbstractButton>(QStringLiteral("Button1"))),
      FStripViewport(context.Find<QAbstractItemView>(QStringLiteral("ImgOpen_ListView"))->viewport())
{
    setObjectName(QStringLiteral("HistoryCommands"));
    connect(Undo_Button, &QAbstractButton::clicked, this, &THistoryCommands::Undo_ButtonClick);
    connect(Redo_Button, &QAbstractButton::clicked, this, &THistoryCommands::Redo_ButtonClick);
    connect(OriImg_Button, &QAbstractButton::clicked, this, &THistoryCommands::OriImg_ButtonClick);
    connect(FContext.Action(QStringLiteral("N37")), &QAction::triggered, this, &THistoryCommands::N37Click);
    // The shortcuts act in every mode; their handlers refuse the GIF and join modes.
    QAction *undo = FContext.Action(QStringLiteral("N61"));
    QAction *redo = FContext.Action(QStringLiteral("N63"));
    // Enabled for good here; whether they act is decided in N61Click and N63Click by the mode.
    undo->setEnabled(true);
    redo->setEnabled(true);
    connect(undo, &QAction::triggered, this, &THistoryCommands::N61Click);
    connect(redo, &QAction::triggered, this, &THistoryCommands::N63Click);
    // Polls every 50 ms; AfterStep also calls the handler directly.
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &THistoryCommands::Timer1Timer);
    Timer1.start();
}

THistorySession THistoryCommands::Session()
{
    // Built anew for each step from the data module's replay engine, photo list and canvas.
    return THistorySession{FDataModule.FReplay, FDataModule.FUndoRedoImgList, FContext.Canvas(), LoadPhotoFile};
}

// -1 when no selection callback is set, which RunStep's state check and N37Click refuse.
int THistoryCommands::SelectedPhoto() const { return FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1; }

// allowed picks which flag of HistoryButtonStates must be set, with GIF and join modes passed as
// off. Returns an empty string on success or refusal, otherwise the message for AfterStep.
QString THistoryCommands::RunStep(TStep step, bool THistoryButtons::*allowed, const QString &failureText)
{
    // The guard restores BlockApply on every return, including after a caught exception.
    TFlagGuard block(FContext.BlockApply(), true);
    const int photo = SelectedPhoto();
    if (!(HistoryButtonStates(FDataModule.FUndoRedoImgList, photo, false, false).*allowed))
        return {};
    TUndoRedoList &log = *FDataModule.FUndoRedoImgList.GetItem(photo).UndoRedoList;
    // The tools' edit layers are reset before the snapshot, so a restore does not bring them back.
    FContext.ResetEditLayers();
    FBackup.Take(FContext.Canvas(), log);
    THistorySession session = Session();
    try {
        step(session, photo);
    } catch (const std::exception &error) {
        FBackup.Restore(FContext.Canvas(), log);
        return FailureMessage(failureText, error);
    }
    return {};
}

void THistoryCommands::AfterStep(const QString &failure)
{
    if (!FDataModule.FReplay.Flags.FUndoRedoMode3) {
        if (FContext.Refit)
            FContext.Refit();
        FContext.Canvas().Changed();
    }
    Q_EMIT FContext.PhotosChanged();
    if (!failure.isEmpty())
        ShowError(FContext.Window(), failure);
    // The buttons follow the new position at once, not at the next poll.
    Timer1Timer();
}

void THistoryCommands::Undo_ButtonClick()
{
    // Disabled at once against a second click while the step runs; Timer1Timer at the end of
    // AfterStep enables it again from the state.
    Undo_Button->setEnabled(false);
    AfterStep(RunStep(&::UndoStep, &THistoryButtons::Undo, Tr("작업을 취소하지 못했습니다.")));
}

void THistoryCommands::Redo_ButtonClick()
{
    Redo_Button->setEnabled(false);
    AfterStep(RunStep(&::RedoStep, &THistoryButtons::Redo, Tr("작업을 다시 실행하지 못했습니다.")));
}

void THistoryCommands::N37Click()
{
    const int photo = SelectedPhoto();
    if (photo < 0)
        return;
    if (!AskOkCancel(FContext.Window(), Tr("현재 사진을 원본상태로 되돌립니다.\r\n저장하지 않은 모든 내용은 "
                                                         "지워집니다.\r\n계속 하시겠습니까?"))) {
        // Cancelling still signals a change, so the photo views refresh.
        Q_EMIT FContext.PhotosChanged();
        return;
    }
    QString failure;
    {
        // The block ends before AfterStep, so BlockApply is back to its old value when panels
        // refresh.
        TFlagGuard block(FContext.BlockApply(), true);
        FContext.ResetEditLayers();
        THistorySession session = Session();
        // The file is decoded before anything changes: a failure leaves the
        // photo as it was.
        try {
            BackToOriginal(session, photo);
        } catch (const std::exception &error) {
            failure = FailureMessage(Tr("원본사진으로 되돌리지 못했습니다."), error);
        }
    }
    AfterStep(failure);
}

bool THistoryCommands::ShortcutsIdle() const
{
    const TIMGEDITCONTROLTYPE mode = FContext.Mode();
    // True in GIF or join mode, where the shortcut handlers do nothing.
    return mode == iectGif || mode == iectImgPaste;
}

void THistoryCommands::N61Click()
{
    if (!ShortcutsIdle())
        Undo_ButtonClick();
}

void THistoryCommands::N63Click()
{
    if (!ShortcutsIdle())
        Redo_ButtonClick();
}

void THistoryCommands::Timer1Timer()
{
    const TIMGEDITCONTROLTYPE mode = FContext.Mode();
    const bool gif = mode == iectGif, join = mode == iectImgPaste;
    TImgViewWidget *canvas = FContext.CanvasWidget();
    // Outside GIF and join modes a hidden canvas is shown again.
    if (!gif && !join && canvas->isHidden())
        canvas->show();
    const THistoryButtons states = HistoryButtonStates(FDataModule.FUndoRedoImgList, SelectedPhoto(), gif, join);
    Undo_Button->setEnabled(states.Undo);
    Redo_Button->setEnabled(states.Redo);
    OriImg_Button->setEnabled(states.Original);
    // Save may be empty; the save button is then left as it is.
    if (states.Save)
        Button1->setEnabled(*states.Save);
    // The edited mark of the selected photo follows its log.
    if (states.Original)
        FStripViewport->update();
}
