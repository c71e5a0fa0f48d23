/*
 * Runs the reflection effect from a size slider, a level slider and a colour. Showing ranges the
 * size slider over the photo's height and opens it at half. The level slider's 0..80 is recorded
 * by Level as 170..250 and shown as 100..200%. Closing asks the context to refit when it can.
 */
#include "effects/ui/ReflectForm.h"

#include "app/ui/EditorContext.h"
#include "effects/CompositeRecords.h"
#include "effects/ReflectEffect.h"
#include "effects/ui/SliderRow.h"
#include "i18n/Translation.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/Slider.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int LevelBase = 170, LevelMaximum = 80, StartLevel = 50;

} // namespace

TReflect_Form::TReflect_Form(TEditorContext &context)
    : TFilterDialog(context, QStringLiteral("Reflect_Form"), N_("반사"), 1, true)
{
    auto *grid = new QGridLayout;
    Controls()->addLayout(grid);
    auto preview = [this] { Preview(); };
    TSliderRow size = AddSliderRow(grid, 0, N_("크기    (10% - 100%)"), "REF_Size_Slider", 10, 100, true, preview);
    TSliderRow level = AddSliderRow(grid, 1, N_("레벨  (100% - 200%)"), "REF_Alpha_Slider", 0, LevelMaximum, true,
                                    preview);
    REF_Size_Slider = size.Slider;
    Size_Panel = size.Percent;
    REF_Alpha_Slider = level.Slider;
    Alpha_Panel = level.Percent;
    // The perspective row is kept hidden.
    auto *perspective = new QLabel(Tr("원근     (-50% - 50%)"), this);
    auto *perspectiveField = new QLineEdit(this);
    perspective->hide();
    perspectiveField->hide();
    grid->addWidget(perspective, 2, 0);
    grid->addWidget(perspectiveField, 2, 1);
    // Black unless another colour is chosen.
    Color_Button = new TColorButton(Qt::black, Tr("다른 색상 지정.."), this);
    Color_Button->setObjectName(QStringLiteral("Color_Button"));
    grid->addWidget(Color_Button, 3, 1, Qt::AlignLeft);
    connect(REF_Size_Slider, &TSlider::OnChange, this, &TReflect_Form::ShowPanels);
    connect(REF_Alpha_Slider, &TSlider::OnChange, this, &TReflect_Form::ShowPanels);
    connect(Color_Button, &TColorButton::ColorChanged, this, preview);
}

void TReflect_Form::Showing()
{
    const int height = Photo().Height();
    // The constructor's 10..100 range only holds until the dialog shows.
    REF_Size_Slider->SetMaxValue(height);
    REF_Size_Slider->SetValue(height / 2);
    REF_Alpha_Slider->SetValue(StartLevel);
    ShowPanels();
}

void TReflect_Form::ShowPanels()
{
    // Maps 0..max onto 10..100%: with height 600 and value 300 this gives 45 + 10 = 55. The max
    // with 1 keeps a zero maximum from being a divisor.
    const double size = double(REF_Size_Slider->Value()) / std::max(REF_Size_Slider->MaxValue(), 1) * 90;
    Size_Panel->setText(QString::number(std::lrint(size) + 10));
    // Level 50 gives 62.5, which rounds to even as 62 and shows as 162.
    const double level = double(REF_Alpha_Slider->Value()) / LevelMaximum * 100;
    Alpha_Panel->setText(QString::number(std::lrint(level) + 100));
}

// Slider 50 records 220.
int TReflect_Form::Level() const { return REF_Alpha_Slider->Value() + LevelBase; }

TOpRecord TReflect_Form::Record() const
{
    return ReflectRecord(REF_Size_Slider->Value(), Level(), ColourValue(Color_Button->Color()));
}

bool TReflect_Form::RunEffect(TBitmap32 &photo, const TProgress &progress)
{
    ReflectEffect(photo, REF_Size_Slider->Value(), ColourValue(Color_Button->Color()), Level(), progress);
    return true;
}

void TReflect_Form::Closed()
{
    // The photo may have grown: a fitted view fits it again.
    if (Context().Refit)
        Context().Refit();
}
