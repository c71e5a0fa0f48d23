#pragma once
// The history commands of the window: "한단계 취소", "재실행", "원본사진" and
// the edit menu's "적용된 작업 초기화", Ctrl+Z and Ctrl+Y, and the 50 ms poll
// that keeps their buttons in step with the selected photo's log.

#include "history/HistorySteps.h"
#include "history/StepBackup.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QAbstractButton;
class QWidget;
class TEditorContext;
class TVL_DM;

class THistoryCommands : public QObject {
    Q_OBJECT
public:
    // Takes the buttons "Undo_Button", "Redo_Button", "OriImg_Button" and
    // "Button1" and the actions N37, N61 and N63 of the window by name.
    explicit THistoryCommands(TEditorContext &context);

    void Undo_ButtonClick();
    void Redo_ButtonClick();
    // Back to the photo as opened, after an OK/Cancel question.
    void N37Click();
    void OriImg_ButtonClick() { N37Click(); }
    // Ctrl+Z and Ctrl+Y; nothing in the GIF and join modes.
    void N61Click();
    void N63Click();
    // The poll's rule, run every 50 ms by Timer1.
    void Timer1Timer();

private:
    using TStep = bool (*)(THistorySession &, int);
    // Runs an undo or redo step, a stepping replay, on the selected photo
    // when the poll's rule allows it. A failure puts the canvas and the log
    // back; the message comes back to be shown once the flags are down.
    QString RunStep(TStep step, bool THistoryButtons::*allowed, const QString &failureText);
    void AfterStep(const QString &failure);
    THistorySession Session();
    bool ShortcutsIdle() const;
    int SelectedPhoto() const;

    TEditorContext &FContext;
    TVL_DM &FDataModule;
    QAbstractButton *Undo_Button;
    QAbstractButton *Redo_Button;
    QAbstractButton *OriImg_Button;
    QAbstractButton *Button1; // "저장"
    QWidget *FStripViewport;  // the edited marks follow the poll
    TStepBackup FBackup;
    QTimer Timer1;
};
