/*
 * Builds the image correction and filter page: two slider groups taken from the FilterRows table
 * (rows 0–3 and 4–11), a reset button, and the advanced group. FFilter_TempBmp is the baseline.
 * Each preview restores it and applies one row's effect, and FPreviewRow and FPreviewValue record
 * which row and value are on the photo. Saving commits the shown photo through CommitShown, which
 * then retakes the baseline. The baseline is also retaken on page entry, after another panel's
 * commit and after a replay rebuild. Pending-work resets drop the preview, and the replay hooks
 * return the sliders to neutral.
 */
#include "effects/ui/FilterPanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "app/ui/OpeningForm.h"
#include "effects/ApplyEffect.h"
#include "effects/FilterRecords.h"
#include "effects/ui/AdvancedFilters.h"
#include "effects/ui/MosaicTool.h"
#include "i18n/Translation.h"
#include "platform/ImageViewModel.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Slider.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int DryBrushEffect = 23;

} // namespace

TFilterPanel::TFilterPanel(TEditorContext &context)
    : QWidget(context.EditPage(QStringLiteral("EC_Filter"))), FContext(context), FDataModule(context.DataModule())
{
    setObjectName(QStringLiteral("FilterPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The advanced filter dialogs open beside the top-right corner of the
    // first group.
    QWidget *correction = BuildGroup(Tr("보정"), 0, 3, true);
    correction->setObjectName(QStringLiteral("GroupBox21"));
    layout->addWidget(correction);
    layout->addWidget(BuildGroup(Tr("필터"), 4, 11, false));
    auto *reset = new QPushButton(Tr("초기화"));
    reset->setObjectName(QStringLiteral("Button5"));
    connect(reset, &QPushButton::clicked, this, &TFilterPanel::Button5Click);
    layout->addWidget(reset);
    layout->addWidget(BuildAdvancedGroup());

    if (QWidget *page = parentWidget()) {
        // The title label is found by the page's object name followed by "_Title".
        if (auto *title = page->findChild<QLabel *>(page->objectName() + QStringLiteral("_Title")))
            title->setText(Tr("이미지 보정/필터"));
        if (auto *pageLayout = qobject_cast<QVBoxLayout *>(page->layout()))
            pageLayout->insertWidget(1, this);
    }
    // The baseline is taken when the page is entered; an unsaved preview is
    // no edit, so it goes whenever pending canvas work ends.
    FContext.AddPageEntry(iectFilter, [this] { ViewBmpToTempBmp(); });
    FContext.AddResetStep([this] { DropPreview(); });
    // Another panel's edit on this page (a turn) is what the next preview starts from.
    connect(&FContext, &TEditorContext::EditCommitted, this, [this] {
        // FCommitting is set while this panel commits its own edit, and CommitShown retakes the
        // baseline itself afterwards. The mode check limits the retake to edits made while the
        // filter page is active.
        if (!FCommitting && FContext.Mode() == iectFilter)
            ViewBmpToTempBmp();
    });
    InstallReplayHooks();
    // Created last, because TAdvancedFilters looks up its buttons by name among this panel's
    // descendants, and those buttons exist only once BuildAdvancedGroup has run.
    FAdvanced = new TAdvancedFilters(context, *this);
}

TFilterPanel::~TFilterPanel()
{
    TReplayHooks &hooks = FContext.ReplayHooks();
    // Removes the hooks by the ids stored when they were added.
    hooks.BeforeRebuild.Remove(FBeforeRebuild);
    hooks.AfterRebuild.Remove(FAfterRebuild);
    hooks.RecordReplayed.Remove(FRecordReplayed);
}

QWidget *TFilterPanel::BuildGroup(const QString &caption, int firstRow, int lastRow, bool endLabels)
{
    auto *group = new QGroupBox(caption);
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    const auto &rows = FilterRows();
    // firstRow and lastRow are both inclusive. FSliders is indexed by the table row, while the
    // grid uses the line within the group.
    for (int row = firstRow; row <= lastRow; ++row) {
        const TFilterRow &info = rows[row];
        const int line = row - firstRow;
        grid->addWidget(new QLabel(Tr(info.Caption)), line, 0);
        auto *slider = new TSlider;
        slider->setObjectName(QLatin1String(info.SliderName));
        slider->SetRange(info.Min, info.Max);
        slider->SetValue(info.Neutral);
        FSliders[row] = slider;
        if (endLabels) {
            // The "-" and "+" labels fill columns 1 and 3 only in the correction group; the slider
            // sits in column 2, which is the stretching column.
            grid->addWidget(new QLabel(QStringLiteral("-")), line, 1);
            grid->addWidget(new QLabel(QStringLiteral("+")), line, 3);
        }
        grid->addWidget(slider, line, 2);
        auto *save = new QPushButton(Tr("저장"));
        save->setObjectName(QLatin1String(info.ButtonName));
        // The save button is capped at its text width plus 16 pixels.
        save->setMaximumWidth(save->fontMetrics().horizontalAdvance(save->text()) + 16);
        grid->addWidget(save, line, 4);
        // Changing a value may reset the other sliders; stopping a drag or releasing the mouse
        // previews the row.
        connect(slider, &TSlider::OnChange, this, [this, row] { SliderChange(row); });
        connect(slider, &TSlider::OnStopTracking, this, [this, row] { PreviewFilter(row); });
        connect(slider, &TSlider::MouseUp, this, [this, row](int x, int y) { SliderMouseUp(row, x, y); });
        connect(save, &QPushButton::clicked, this, [this, row] { SaveFilter(row); });
    }
    grid->setColumnStretch(2, 1);
    return group;
}

QWidget *TFilterPanel::BuildAdvancedGroup()
{
    // TAdvancedFilters connects all but the dry brush.
    static const char *const buttons[][2] = {
        {"WaterColor_Button", N_("수채색연필화")}, {"Gradian_Button", N_("그라데이션")}, {"OutFucus_Button", N_("아웃포커싱")},
        {"Mosaic_Button", N_("모자이크")},         {"OldPic_Button", N_("배경효과")},   {"Paper_Button", N_("종이질감")},
        {"DryBurush_Button", N_("드라이브러쉬")},  {"Reflect_Button", N_("반        사")}};
    auto *group = new QGroupBox(Tr(N_("고급필터")));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    int i = 0;
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(Tr(entry[1]));
        button->setObjectName(QLatin1String(entry[0]));
        // Two buttons per grid row: entry i goes to row i / 2 and column i % 2, so the seventh
        // entry (i = 6) lands at row 3, column 0.
        grid->addWidget(button, i / 2, i % 2);
        ++i;
        // Only the dry-brush button is connected here.
        if (button->objectName() == QLatin1String("DryBurush_Button")) {
            FDryBurush_Button = button;
            connect(button, &QPushButton::clicked, this, &TFilterPanel::DryBurush_ButtonClick);
        }
    }
    return group;
}

// Returns -1 when the context has no selector.
int TFilterPanel::SelectedPhoto() const { return FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1; }

void TFilterPanel::InstallReplayHooks()
{
    TReplayHooks &hooks = FContext.ReplayHooks();
    FBeforeRebuild = hooks.BeforeRebuild.Add([this] { FilterInit(); });
    FAfterRebuild = hooks.AfterRebuild.Add([this] { ViewBmpToTempBmp(); });
    FRecordReplayed = hooks.RecordReplayed.Add([this](const TOpRecord &record) {
        if (record.Kind() == rkFilter && record.SubKind() == 0)
            AfterFilterReplay(record);
    });
}

void TFilterPanel::AfterFilterReplay(const TOpRecord &record)
{
    const QString name = record.Text("AFilterName");
    // WaterColor and DryBrush records leave the sliders as they are.
    if (name != QLatin1String("WaterColor") && name != QLatin1String("DryBrush"))
        SetFilterValue(record.Int("AIndex"), record.Int("AValue1"));
}

void TFilterPanel::FilterInit()
{
    // The previous FResetting is restored rather than cleared, so a call made while a reset is
    // already running does not end that reset early.
    const bool resetting = FResetting;
    FResetting = true;
    for (int row = 0; row < int(FSliders.size()); ++row)
        FSliders[row]->SetValue(FilterRows()[row].Neutral);
    FResetting = resetting;
}

void TFilterPanel::SliderChange(int row)
{
    // Moving one slider must not bounce back through the neighbours it resets.
    if (FResetting || FContext.BlockApply() || !FilterRows()[row].ResetsOthers)
        return;
    FResetting = true;
    for (int other = 0; other < int(FSliders.size()); ++other)
        if (other != row)
            FSliders[other]->SetValue(FilterRows()[other].Neutral);
    FResetting = false;
}

void TFilterPanel::SliderMouseUp(int row, int x, int y)
{
    SetScroolDown(x, y, FSliders[row], -FilterRows()[row].Min);
    // Releasing the mouse previews the row after SetScroolDown.
    PreviewFilter(row);
}

void TFilterPanel::SetFilterValue(int AIndex, int)
{
    // A negative row from FilterRowReplacedBy moves nothing; otherwise that row's slider is set to
    // 0.
    const int row = FilterRowReplacedBy(AIndex);
    if (row >= 0)
        FSliders[row]->SetValue(0);
}

void TFilterPanel::ViewBmpToTempBmp()
{
    FFilter_TempBmp.Assign(FContext.Canvas().Bitmap());
    // With the baseline equal to the photo, no preview is shown.
    FPreviewRow = -1;
}

void TFilterPanel::DropPreview()
{
    // The photo is restored only when a preview is shown and a baseline exists, but the sliders
    // return to neutral in every case.
    if (FPreviewRow >= 0 && !FFilter_TempBmp.Empty()) {
        FContext.Canvas().Bitmap().Assign(FFilter_TempBmp);
        FContext.Canvas().Bitmap().Changed();
        FContext.Canvas().Changed();
    }
    FPreviewRow = -1;
    FilterInit();
}

void TFilterPanel::PreviewFilter(int row)
{
    const int selected = SelectedPhoto();
    // Nothing is previewed without photos, without a selection, or during undo/redo replay.
    if (FDataModule.FUndoRedoImgList.Count() == 0 || selected < 0 || FDataModule.FReplay.Flags.FUndoRedoMode)
        return;
    const TFilterRow &info = FilterRows()[row];
    const int value = FSliders[row]->Value();
    // Every preview starts from the baseline, so the one on screen stays valid.
    if (FPreviewRow == row && FPreviewValue == value)
        return;
    TBitmap32 &photo = FContext.Canvas().Bitmap();
    // The baseline is taken from the photo when it is still empty.
    if (FFilter_TempBmp.Empty())
        ViewBmpToTempBmp();
    try {
        // FPreviewRow becomes -1 first, so an exception leaves the state marked as showing the
        // baseline.
        FPreviewRow = -1;
        photo.Assign(FFilter_TempBmp);
        // An empty result means the value applies no effect. The photo stays the baseline, but it
        // still counts as the preview of that row and value, so a save can go on.
        if (const std::optional<int> passed = FilterPreviewValue(row, value)) {
            const int position = FDataModule.FUndoRedoImgList.GetItem(selected).Index + 1;
            // Effect 1 gets a seed from FilterNoiseSeed, built from the baseline and the photo's
            // list index plus one; every other effect passes 0.
            const std::uint64_t seed = info.Effect == 1 ? FilterNoiseSeed(FFilter_TempBmp, position) : 0;
            ApplyEffect(photo, info.Effect, *passed, 0, 0, 1, seed);
        } else {
            photo.Changed();
        }
        FPreviewRow = row;
        FPreviewValue = value;
    } catch (const std::exception &error) {
        photo.Assign(FFilter_TempBmp);
        photo.Changed();
        ShowFailure(error);
    }
}

void TFilterPanel::SaveFilter(int row)
{
    if (SelectedPhoto() < 0)
        return;
    // What is kept must be what the record replays: a value set without a
    // preview (keys, a save at neutral) is previewed first.
    PreviewFilter(row);
    const int value = FSliders[row]->Value();
    // When the preview was skipped or failed, nothing is saved.
    if (FPreviewRow != row || FPreviewValue != value)
        return;
    const TFilterRow &info = FilterRows()[row];
    const QString name = QLatin1String(info.RecordName);
    const int recorded = FilterRecordValue(row, value);
    // The preview on the photo is the edit; nothing is computed again.
    CommitShown(FilterRecordText(info.Effect, name, recorded));
    // The same name, effect and recorded value are also passed to StartFilter with the replay
    // filter list.
    StartFilter(FDataModule.FReplay.FFilterList, name, info.Effect, recorded, 0, 0);
    FAdvanced->Mosaic().Disarm();
    FSliders[row]->SetValue(info.Neutral);
}

void TFilterPanel::CommitShown(const QString &record)
{
    {
        // FCommitting is held during the commit so the EditCommitted handler does not take the
        // baseline; the call after this block takes it instead.
        TFlagGuard own(FCommitting, true);
        FContext.Commit(TOpRecord::Parse(record), csCurrentPhoto, caShown);
    }
    ViewBmpToTempBmp();
}

void TFilterPanel::NowApply()
{
    const int selected = SelectedPhoto();
    if (selected >= 0 && FContext.ReloadPhoto)
        FContext.ReloadPhoto(selected);
}

void TFilterPanel::Button5Click()
{
    FilterInit();
    if (SelectedPhoto() < 0)
        return;
    // The filter list is cleared before the photo is reloaded, so the baseline is then taken from
    // the reloaded photo.
    FDataModule.FReplay.FFilterList.Clear();
    NowApply();
    ViewBmpToTempBmp();
    Q_EMIT FContext.PhotosChanged();
    window()->activateWindow();
    window()->setFocus();
}

void TFilterPanel::DryBurush_ButtonClick()
{
    bool &blockApply = FContext.BlockApply();
    if (FDataModule.FUndoRedoImgList.Count() == 0 || blockApply)
        return;
    // Set before the wait box lets messages run, so that no click gets in.
    blockApply = true;
    FAdvanced->Mosaic().Disarm();
    FDryBurush_Button->setEnabled(false);
    TVL_Opening_Form *waitBox = FContext.WaitBox();
    if (waitBox)
        waitBox->ShowWaiting();
    QApplication::processEvents();
    QString failure;
    if (SelectedPhoto() >= 0) {
        TBitmap32 &photo = FContext.Canvas().Bitmap();
        try {
            // An unsaved preview is not part of the log: the brush starts from the baseline.
            if (FPreviewRow >= 0)
                photo.Assign(FFilter_TempBmp);
            ApplyEffect(photo, DryBrushEffect, 0, 0, 0, 1);
            CommitShown(FilterRecordText(DryBrushEffect, QStringLiteral("DryBrush"), 0));
            FilterInit();
        } catch (const std::exception &error) {
            photo.Assign(FFilter_TempBmp);
            photo.Changed();
            FPreviewRow = -1;
            failure = QString::fromUtf8(error.what());
        }
    }
    if (waitBox)
        waitBox->FormUserClose();
    blockApply = false;
    FDryBurush_Button->setEnabled(true);
    if (!failure.isEmpty())
        ShowError(window(), failure);
}

void TFilterPanel::ShowFailure(const std::exception &error)
{
    ShowError(window(), QString::fromUtf8(error.what()));
}
