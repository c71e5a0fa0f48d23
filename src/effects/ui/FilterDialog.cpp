/*
 * Base of the modal filter dialogs. It builds the shared frame: a controls area for subclasses, an
 * optional progress bar, and the "확인" and "취소" buttons. On a non-spontaneous show it copies the
 * photo as the baseline. Each Preview restores that baseline and calls the subclass's RunEffect.
 * FShown holds the record text of what the photo shows. Confirm compares it with the current
 * Record, previews again if they differ, then commits. done restores the baseline unless a commit
 * happened. FBusy keeps Preview, Confirm and closing from re-entering while progress callbacks let
 * events run.
 */
#include "effects/ui/FilterDialog.h"

#include "app/ui/EditorContext.h"
#include "app/ui/IconStates.h"
#include "history/ReplayEngine.h"
#include "i18n/Translation.h"
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TFilterDialog::TFilterDialog(TEditorContext &context, const QString &objectName, const char *caption,
                             int firstPreviewDelay, bool withBar)
    : QDialog(context.Window()), FContext(context), FFirstPreviewDelay(firstPreviewDelay)
{
    setObjectName(objectName);
    setWindowTitle(Tr(caption));
    setModal(true);
    setFont(QApplication::font("QMessageBox"));
    auto *layout = new QVBoxLayout(this);
    // A fixed-size constraint sizes the dialog to its contents and stops it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FControls = new QVBoxLayout;
    layout->addLayout(FControls);
    if (withBar) {
        FProgressBar = new QProgressBar(this);
        FProgressBar->setObjectName(QStringLiteral("ProgressBar1"));
        FProgressBar->setRange(0, 100);
        FProgressBar->setTextVisible(false);
        FProgressBar->setMaximumHeight(12);
        // The bar keeps its room while hidden, so the dialog does not jump.
        QSizePolicy policy = FProgressBar->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        FProgressBar->setSizePolicy(policy);
        FProgressBar->hide();
        layout->addWidget(FProgressBar);
        // A single-shot timer hides the bar BarHideDelay milliseconds after a preview finishes.
        FHideBar.setSingleShot(true);
        FHideBar.setInterval(BarHideDelay);
        connect(&FHideBar, &QTimer::timeout, FProgressBar, &QWidget::hide);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(Tr("확인"), this);
    ok->setObjectName(QStringLiteral("OK_Button"));
    auto *cancel = new QPushButton(Tr("취소"), this);
    cancel->setObjectName(QStringLiteral("Cancel_Button"));
    // Neither button becomes the default, so pressing Enter in a control does not press "확인" or
    // "취소".
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFilterDialog::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

TBitmap32 &TFilterDialog::Photo() const { return FContext.Canvas().Bitmap(); }

int TFilterDialog::ColourValue(const QColor &colour)
{
    // Packs red into the low byte, green into the next byte and blue into the third: QColor(0x12,
    // 0x34, 0x56) gives 0x563412.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// No selector callback, or a negative index from it, means no photo is selected.
bool TFilterDialog::PhotoSelected() const { return FContext.SelectedPhoto && FContext.SelectedPhoto() >= 0; }

void TFilterDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events from the window system skip the setup below, so the baseline is taken only when
    // the dialog itself is shown and never while a preview is on the photo.
    if (event->spontaneous())
        return;
    move(SetFilterFormPosition(FContext.Window()));
    FFIlter_OriBitmap.Assign(Photo());
    FFilterChange_Bool = false;
    FShown.clear();
    Showing();
    // The first preview waits FFirstPreviewDelay milliseconds in the event loop, so the dialog
    // appears before any work starts.
    QTimer::singleShot(FFirstPreviewDelay, this, [this] { FirstPreview(); });
}

TProgress TFilterDialog::BarProgress()
{
    // Without a bar the progress callback is empty.
    if (!FProgressBar)
        return {};
    return [this](int position) {
        // Stopping a pending hide keeps the bar visible while new work reports progress.
        FHideBar.stop();
        FProgressBar->show();
        FProgressBar->setValue(position);
        // The window paints while the work runs; no click gets in.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void TFilterDialog::Preview()
{
    // FBusy stops a nested Preview, which could start from the processEvents call inside the
    // progress callback.
    if (FBusy || FFIlter_OriBitmap.Empty() || !PhotoSelected())
        return;
    TFlagGuard busy(FBusy, true);
    // A refusal from Prepare returns before FShown is cleared, so FShown still matches the
    // unchanged photo.
    if (!Prepare())
        return;
    TBitmap32 &photo = Photo();
    FShown.clear();
    try {
        // Every run starts from the baseline, so effects never stack.
        photo.Assign(FFIlter_OriBitmap);
        // FShown is set only on success; after a refusal or an exception the photo is the baseline
        // again and FShown stays empty.
        if (RunEffect(photo, BarProgress()))
            FShown = Record().ToString();
        else
            photo.Assign(FFIlter_OriBitmap);
    } catch (const std::exception &error) {
        photo.Assign(FFIlter_OriBitmap);
        ShowError(this, QString::fromUtf8(error.what()));
    }
    // Changed runs on every path, including after an error.
    photo.Changed();
    if (FProgressBar && FProgressBar->isVisible())
        FHideBar.start();
}

void TFilterDialog::Confirm()
{
    if (!CanConfirm() || FBusy)
        return;
    // With no photo selected, "확인" closes with accept and logs nothing.
    if (PhotoSelected()) {
        // What is logged must be what the photo shows: settings changed
        // without a preview (typed values, keys) are previewed first.
        const QString record = Record().ToString();
        // A value typed or set by key has not been previewed, so its record differs from FShown.
        // If that preview fails or is refused, FShown still differs and the dialog stays open.
        if (record != FShown) {
            Preview();
            if (FShown != record)
                return;
        }
        try {
            // Once the commit succeeds, FFilterChange_Bool keeps done from putting the baseline
            // back.
            FContext.Commit(TOpRecord::Parse(record), csCurrentPhoto, caShown);
            FFilterChange_Bool = true;
        } catch (const std::exception &error) {
            ShowError(this, QString::fromUtf8(error.what()));
            return;
        }
    }
    accept();
}

void TFilterDialog::done(int result)
{
    // Close requests are ignored while a preview runs.
    if (FBusy)
        return;
    // An empty baseline means the dialog was never shown, so there is nothing to restore.
    if (!FFilterChange_Bool && !FFIlter_OriBitmap.Empty()) {
        Photo().Assign(FFIlter_OriBitmap);
        Photo().Changed();
    }
    QDialog::done(result);
    // Closed runs after QDialog::done has finished.
    Closed();
}
