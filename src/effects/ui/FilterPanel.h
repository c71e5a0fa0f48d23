#pragma once
// The colour and filter page "이미지 보정/필터": twelve effect sliders with a
// live preview from a baseline picture, their "저장" buttons, "초기화", the
// dry brush and the "고급필터" buttons.

#include "platform/Bitmap32.h"

#include <QWidget>

#include <array>
#include <exception>

class QPushButton;
class TAdvancedFilters;
class TEditorContext;
class TOpRecord;
class TSlider;
class TVL_DM;

class TFilterPanel : public QWidget {
    Q_OBJECT
public:
    // Fills the page "EC_Filter" and joins the mode entry, the reset of
    // pending work and the replay hooks.
    explicit TFilterPanel(TEditorContext &context);
    ~TFilterPanel() override;

    // Every slider to its neutral value.
    void FilterInit();
    // The live preview of one row, from the baseline.
    void PreviewFilter(int row);
    // Keeps the row's preview as an edit and logs it.
    void SaveFilter(int row);
    // Puts the slider of effect AIndex back to neutral; chroma and the
    // numbers without a slider move nothing. AValue1 is not used.
    void SetFilterValue(int AIndex, int AValue1);
    // The baseline := a copy of the photo.
    void ViewBmpToTempBmp();
    // Leaving the page: an unsaved preview goes, so the photo shows its log.
    void DropPreview();
    // Reloads the current photo and replays its history to its position.
    void NowApply();
    void Button5Click();
    void DryBurush_ButtonClick();

    TSlider *Slider(int row) const { return FSliders[row]; }
    const TBitmap32 &FilterTempBmp() const { return FFilter_TempBmp; }
    // The dialogs and the mosaic tool of the "고급필터" group.
    TAdvancedFilters &Advanced() const { return *FAdvanced; }

private:
    void SliderChange(int row);
    void SliderMouseUp(int row, int x, int y);
    void AfterFilterReplay(const TOpRecord &record);
    void InstallReplayHooks();
    int SelectedPhoto() const;
    // Logs what the photo shows as the edit; the photo becomes the baseline.
    void CommitShown(const QString &record);
    QWidget *BuildGroup(const QString &caption, int firstRow, int lastRow, bool endLabels);
    QWidget *BuildAdvancedGroup();
    void ShowFailure(const std::exception &error);

    TEditorContext &FContext;
    TVL_DM &FDataModule;
    int FBeforeRebuild = 0, FAfterRebuild = 0, FRecordReplayed = 0;
    // The panel's own edit is being committed: it takes its baseline itself.
    bool FCommitting = false;
    TBitmap32 FFilter_TempBmp;
    std::array<TSlider *, 12> FSliders{};
    QPushButton *FDryBurush_Button = nullptr;
    TAdvancedFilters *FAdvanced = nullptr;
    bool FResetting = false;
    // The row and slider value the photo shows a preview of; row -1 when it
    // shows the baseline.
    int FPreviewRow = -1;
    int FPreviewValue = 0;
};
