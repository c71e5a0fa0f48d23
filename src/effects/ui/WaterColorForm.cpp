/*
 * Runs the watercolour pencil at a level set either by a 60..100 slider or by typing into the
 * field beside it. Slider changes rewrite the field unless FTyping is set. EditTyped sets FTyping
 * while it moves the slider, so typed text stays as typed: a "7" on the way to "75" is not
 * replaced.
 */
#include "effects/ui/WaterColorForm.h"

#include "effects/FilterRecords.h"
#include "effects/WaterColor.h"
#include "effects/ui/SliderRow.h"
#include "i18n/Translation.h"
#include "platform/ui/Slider.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TWaterColor_Form::TWaterColor_Form(TEditorContext &context)
    : TFilterDialog(context, QStringLiteral("WaterColor_Form"), N_("수채색연필화"), 1, true)
{
    auto *grid = new QGridLayout;
    Controls()->addLayout(grid);
    WaterColor_Slider = AddSliderRow(grid, 0, N_("레벨(60-100)"), "WaterColor_Slider", 60, 100, false,
                                     [this] { Preview(); })
                            .Slider;
    WaterColor_Edit = new QLineEdit(this);
    WaterColor_Edit->setObjectName(QStringLiteral("WaterColor_Edit"));
    WaterColor_Edit->setMaximumWidth(48);
    grid->addWidget(WaterColor_Edit, 0, 2);
    connect(WaterColor_Slider, &TSlider::OnChange, this, [this] {
        if (!FTyping)
            WaterColor_Edit->setText(QString::number(WaterColor_Slider->Value()));
    });
    connect(WaterColor_Edit, &QLineEdit::textEdited, this, &TWaterColor_Form::EditTyped);
}

void TWaterColor_Form::Showing()
{
    WaterColor_Slider->SetValue(100);
    WaterColor_Edit->setText(QString::number(WaterColor_Slider->Value()));
}

void TWaterColor_Form::EditTyped()
{
    bool number = false;
    int v = WaterColor_Edit->text().toInt(&number);
    // Empty or non-numeric text moves the slider to 60 but leaves the field as it is.
    if (!number)
        v = 60;
    // Above 100 the field is rewritten to "100", but v itself is passed on unchanged.
    if (v > 100)
        WaterColor_Edit->setText(QStringLiteral("100"));
    // What the user types stays in the field while the slider follows it.
    TFlagGuard typing(FTyping, true);
    WaterColor_Slider->SetValue(v);
}

// An emptied field blocks confirming even though the slider still holds a level.
bool TWaterColor_Form::CanConfirm() const { return !WaterColor_Edit->text().isEmpty(); }

TOpRecord TWaterColor_Form::Record() const
{
    // Stored as parsed filter-record text under the name WaterColor.
    return TOpRecord::Parse(FilterRecordText(0, QStringLiteral("WaterColor"), WaterColor_Slider->Value()));
}

bool TWaterColor_Form::RunEffect(TBitmap32 &photo, const TProgress &progress)
{
    WaterColorEffect(photo, WaterColor_Slider->Value(), progress);
    return true;
}
