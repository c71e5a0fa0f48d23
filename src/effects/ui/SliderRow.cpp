/*
 * Builds one labelled slider row in a grid and wires both ways a slider can finish a change to the
 * dialog's preview callback.
 */
#include "effects/ui/SliderRow.h"

#include "i18n/Translation.h"
#include "platform/ui/Slider.h"

#include <QGridLayout>
#include <QLabel>

TSliderRow AddSliderRow(QGridLayout *grid, int line, const char *caption, const char *sliderName, int minValue,
                        int maxValue, bool withPercent, std::function<void()> preview)
{
    // The label, slider and panel have no parent until the grid's widget adopts them.
    auto *label = new QLabel(Tr(caption));
    grid->addWidget(label, line, 0);
    auto *slider = new TSlider;
    slider->setObjectName(QLatin1String(sliderName));
    slider->SetRange(minValue, maxValue);
    slider->setMinimumWidth(180);
    grid->addWidget(slider, line, 1);
    QLabel *percent = nullptr;
    if (withPercent) {
        percent = new QLabel;
        percent->setObjectName(QLatin1String(sliderName) + QStringLiteral("_Percent"));
        percent->setFrameShape(QFrame::Panel);
        percent->setFrameShadow(QFrame::Sunken);
        percent->setAlignment(Qt::AlignCenter);
        percent->setMinimumWidth(44);
        grid->addWidget(percent, line, 2);
    }
    // Connected with the slider as context, so the handlers go away with it; each handler keeps
    // its own copy of preview.
    QObject::connect(slider, &TSlider::MouseUp, slider, [slider, preview](int x, int y) {
        SetScroolDown(x, y, slider, -slider->MinValue());
        preview();
    });
    QObject::connect(slider, &TSlider::OnStopTracking, slider, preview);
    return {slider, percent};
}
