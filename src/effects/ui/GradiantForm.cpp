/*
 * Builds the gradient dialog and feeds its settings to GradientEffect: a list of the four sides, a
 * fade slider with a per-cent panel, a margin field and a colour button. Choosing a side sets
 * FIndex and widens the slider from its opening range to 800, then previews. Slider releases and
 * margin or colour changes also preview. Showing resets the slider and quietly clears the list;
 * FirstPreview then picks the first row, and that row change does the first preview. The same
 * side, fade, margin and colour go into both the record and the effect.
 */
#include "effects/ui/GradiantForm.h"

#include "effects/CompositeRecords.h"
#include "effects/GradientEffect.h"
#include "effects/ui/SliderRow.h"
#include "i18n/Translation.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/Slider.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The list's rows in their order, and the side each stands for.
const char *const SideNames[] = {N_("윗쪽"), N_("왼쪽"), N_("오른쪽"), N_("아랫쪽")};
constexpr int SideOfRow[] = {gsTop, gsLeft, gsRight, gsBottom};

// The slider's range until a side is chosen; the fade it opens with is
// 400 clamped to it.
constexpr int FirstMaximum = 100, SideMaximum = 800, StartFade = 400;

} // namespace

TGradiant_Form::TGradiant_Form(TEditorContext &context)
    : TFilterDialog(context, QStringLiteral("Gradiant_Form"), N_("그라데이션"), 1, true)
{
    Side_ListBox = new QListWidget(this);
    Side_ListBox->setObjectName(QStringLiteral("Side_ListBox"));
    for (const char *name : SideNames)
        Side_ListBox->addItem(Tr(name));
    // Four rows' height plus 6, so the list shows all four sides.
    Side_ListBox->setMaximumHeight(Side_ListBox->sizeHintForRow(0) * 4 + 6);
    Controls()->addWidget(Side_ListBox);
    auto *grid = new QGridLayout;
    Controls()->addLayout(grid);
    const TSliderRow row = AddSliderRow(grid, 0, N_("범위"), "Gradiant_Slider", 0, FirstMaximum, true,
                                        [this] { Preview(); });
    Gradiant_Slider = row.Slider;
    Percent_Panel = row.Percent;
    grid->addWidget(new QLabel(Tr("여백(0 - 1024)")), 1, 0);
    Margin_SpinEdit = new QSpinBox(this);
    Margin_SpinEdit->setObjectName(QStringLiteral("Margin_SpinEdit"));
    Margin_SpinEdit->setRange(0, 1024);
    grid->addWidget(Margin_SpinEdit, 1, 1);
    Color_Button = new TColorButton(Qt::white, Tr("다른 색상 지정.."), this);
    Color_Button->setObjectName(QStringLiteral("Color_Button"));
    grid->addWidget(Color_Button, 1, 2);
    // Set before the OnChange connection below, so the per-cent panel is not written here.
    Gradiant_Slider->SetValue(StartFade);
    // Dragging only refreshes the panel; the row's release and stop-tracking handlers do the
    // previews.
    connect(Gradiant_Slider, &TSlider::OnChange, this, &TGradiant_Form::ShowPercent);
    connect(Side_ListBox, &QListWidget::currentRowChanged, this, &TGradiant_Form::SideSelected);
    connect(Margin_SpinEdit, &QSpinBox::valueChanged, this, [this] { Preview(); });
    connect(Color_Button, &TColorButton::ColorChanged, this, [this] { Preview(); });
}

void TGradiant_Form::Showing()
{
    // The fade it opens with is the start value clamped to the first range;
    // choosing the side then widens the range and previews.
    Gradiant_Slider->SetMaxValue(FirstMaximum);
    Gradiant_Slider->SetValue(StartFade);
    FSize = 10;
    const QSignalBlocker quiet(Side_ListBox);
    // Clearing the row lets FirstPreview's row 0 count as a change, so currentRowChanged fires;
    // the blocker keeps this clearing from reaching SideSelected.
    Side_ListBox->setCurrentRow(-1);
}

void TGradiant_Form::FirstPreview() { Side_ListBox->setCurrentRow(0); }

void TGradiant_Form::SideSelected(int row)
{
    // Row -1 comes from a cleared list and carries no side.
    if (row < 0)
        return;
    FIndex = SideOfRow[row];
    Gradiant_Slider->SetMaxValue(SideMaximum);
    // The panel reads 0 until the slider moves or RunEffect recomputes it.
    Percent_Panel->setText(QStringLiteral("0"));
    Preview();
}

void TGradiant_Form::ShowPercent()
{
    // Rounded to nearest with ties to even: 100 of 800 gives 12.5, shown as 12.
    const double share = double(Gradiant_Slider->Value()) / Gradiant_Slider->MaxValue() * 100;
    Percent_Panel->setText(QString::number(std::lrint(share)));
}

TOpRecord TGradiant_Form::Record() const
{
    return GradientRecord(FIndex, Gradiant_Slider->Value(), Margin_SpinEdit->value(),
                          ColourValue(Color_Button->Color()));
}

bool TGradiant_Form::RunEffect(TBitmap32 &photo, const TProgress &progress)
{
    ShowPercent();
    // FSize keeps the last fade length the effect ran with.
    FSize = Gradiant_Slider->Value();
    GradientEffect(photo, ColourValue(Color_Button->Color()), FIndex, Margin_SpinEdit->value(), FSize, progress);
    return true;
}
