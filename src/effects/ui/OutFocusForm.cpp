/*
 * Runs the out-focus effect from two sliders, focus size 10..200 and background blur 1..100, each
 * with a per-cent panel. Showing centres the focus on the photo and sets the sliders to 200 and
 * 20. The record and the effect both take the centre and the two slider values.
 */
#include "effects/ui/OutFocusForm.h"

#include "effects/CompositeRecords.h"
#include "effects/OutFocus.h"
#include "effects/ui/SliderRow.h"
#include "i18n/Translation.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Slider.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int StartSize = 200, StartBlur = 20;

QString Percent(const TSlider *slider)
{
    // The value as a share of the maximum: blur 20 of 100 shows 20, and size 100 of 200 shows 50.
    return QString::number(std::lrint(double(slider->Value()) / slider->MaxValue() * 100));
}

} // namespace

TOutFocus_Form::TOutFocus_Form(TEditorContext &context)
    : TFilterDialog(context, QStringLiteral("OutFocus_Form"), N_("아웃포커싱"), FirstPreviewDelay, true)
{
    auto *grid = new QGridLayout;
    Controls()->addLayout(grid);
    auto preview = [this] { Preview(); };
    const TSliderRow size = AddSliderRow(grid, 0, N_("포커스 크기"), "OutFocus_Size_Slider", 10, 200, true, preview);
    const TSliderRow back = AddSliderRow(grid, 1, N_("배경흐림"), "OutFocus_Back_Slider", 1, 100, true, preview);
    OutFocus_Size_Slider = size.Slider;
    Size_Panel = size.Percent;
    OutFocus_Back_Slider = back.Slider;
    Back_Panel = back.Percent;
    connect(OutFocus_Size_Slider, &TSlider::OnChange, this, &TOutFocus_Form::ShowPanels);
    connect(OutFocus_Back_Slider, &TSlider::OnChange, this, &TOutFocus_Form::ShowPanels);
}

void TOutFocus_Form::Showing()
{
    // Integer halves: a 1023 × 767 photo centres at 511, 383.
    FW = Photo().Width() / 2;
    FH = Photo().Height() / 2;
    OutFocus_Size_Slider->SetValue(StartSize);
    OutFocus_Back_Slider->SetValue(StartBlur);
    // The panels open at 100 and 20.
    ShowPanels();
}

void TOutFocus_Form::ShowPanels()
{
    Size_Panel->setText(Percent(OutFocus_Size_Slider));
    Back_Panel->setText(Percent(OutFocus_Back_Slider));
}

TOpRecord TOutFocus_Form::Record() const
{
    return OutFocusRecord(FW, FH, OutFocus_Size_Slider->Value(), OutFocus_Back_Slider->Value());
}

bool TOutFocus_Form::RunEffect(TBitmap32 &photo, const TProgress &progress)
{
    // The photo holds the baseline, which is the source: it blurs in place.
    if (OutFocusEffect(photo, photo, FW, FH, OutFocus_Size_Slider->Value(), OutFocus_Back_Slider->Value(), progress))
        return true;
    // A false result from OutFocusEffect means the focus is too small for the blur, as the message
    // says.
    ShowMessage(this, Tr("배경흐림에 비해 포커스 크기가 너무 작습니다."));
    return false;
}
