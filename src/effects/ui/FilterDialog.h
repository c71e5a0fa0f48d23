#pragma once
// What the advanced filter dialogs share: modal, not resizable, opened
// beside the "고급필터" group; the photo as it was when the dialog opened
// (FFIlter_OriBitmap) is what every preview starts from; "확인" logs the
// preview through the commit path and anything else puts the photo back.

#include "effects/EffectProgress.h"
#include "history/OpRecord.h"
#include "platform/Bitmap32.h"

#include <QColor>
#include <QDialog>
#include <QTimer>

class QProgressBar;
class QVBoxLayout;
class TEditorContext;

class TFilterDialog : public QDialog {
    Q_OBJECT
public:
    // A dialog for one modal run; the first preview follows showing after
    // firstPreviewDelay milliseconds. withBar: a progress bar under the controls.
    TFilterDialog(TEditorContext &context, const QString &objectName, const char *caption, int firstPreviewDelay,
                  bool withBar);

    // Photo := the baseline, then the dialog's effect with its settings.
    void Preview();
    // "확인": logs the photo's preview as the dialog's record and closes.
    void Confirm();
    // Every close ("취소", the title bar, Escape) puts the photo back unless
    // "확인" logged it; none while a preview runs.
    void done(int result) override;

    // A preview is on the photo; false while it shows the baseline.
    bool ShowsPreview() const { return !FShown.isEmpty(); }
    const TBitmap32 &Baseline() const { return FFIlter_OriBitmap; }
    QProgressBar *ProgressBar() const { return FProgressBar; }

    // How long the bar stays after the work.
    static constexpr int BarHideDelay = 800;

protected:
    // Where a dialog puts its controls.
    QVBoxLayout *Controls() const { return FControls; }
    TEditorContext &Context() const { return FContext; }
    TBitmap32 &Photo() const;
    // A colour as the records keep it: red in the low byte.
    static int ColourValue(const QColor &colour);
    bool PhotoSelected() const;

    // What a preview needs before the photo is touched; false when it
    // showed a message, and the photo keeps what it shows.
    virtual bool Prepare() { return true; }
    // The record of the current settings.
    virtual TOpRecord Record() const = 0;
    // The effect on the photo, which holds the baseline; false when it
    // showed a message and left the photo as the baseline.
    virtual bool RunEffect(TBitmap32 &photo, const TProgress &progress) = 0;
    // What a dialog sets when it is shown, before its first preview.
    virtual void Showing() {}
    // The first preview, after the dialog's delay.
    virtual void FirstPreview() { Preview(); }
    // "확인" may go on.
    virtual bool CanConfirm() const { return true; }
    // What follows the close (the reflection refits the view).
    virtual void Closed() {}

    void showEvent(QShowEvent *event) override;

private:
    TProgress BarProgress();

    TEditorContext &FContext;
    TBitmap32 FFIlter_OriBitmap;
    bool FFilterChange_Bool = false;
    bool FBusy = false;
    int FFirstPreviewDelay;
    QVBoxLayout *FControls;
    QProgressBar *FProgressBar = nullptr;
    QTimer FHideBar;
    // The record of what the photo shows, empty when it shows the baseline.
    QString FShown;
};
