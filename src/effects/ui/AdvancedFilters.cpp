/*
 * Connects the advanced-filter buttons to their handlers, finding each button by object name among
 * the panel's descendants. Six of the buttons open a modal filter dialog through the Open
 * template. The mosaic button arms a mosaic tool, which is created only when that button is found.
 * The object's parent is the panel, so it lives as long as the panel does.
 */
#include "effects/ui/AdvancedFilters.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "effects/ui/FilterPanel.h"
#include "effects/ui/GradiantForm.h"
#include "effects/ui/MosaicTool.h"
#include "effects/ui/OldPictureForm.h"
#include "effects/ui/OutFocusForm.h"
#include "effects/ui/PaperForm.h"
#include "effects/ui/ReflectForm.h"
#include "effects/ui/WaterColorForm.h"

#include <QPushButton>

TAdvancedFilters::TAdvancedFilters(TEditorContext &context, TFilterPanel &panel)
    : QObject(&panel), FContext(context), FPanel(panel)
{
    // Pairs each button's object name with the member handler that its clicked signal is connected
    // to.
    const struct {
        const char *Name;
        void (TAdvancedFilters::*Click)();
    } buttons[] = {{"WaterColor_Button", &TAdvancedFilters::WaterColor_ButtonClick},
                   {"Gradian_Button", &TAdvancedFilters::Gradian_ButtonClick},
                   {"OutFucus_Button", &TAdvancedFilters::OutFucus_ButtonClick},
                   {"Mosaic_Button", &TAdvancedFilters::Mosaic_ButtonClick},
                   {"OldPic_Button", &TAdvancedFilters::OldPic_ButtonClick},
                   {"Paper_Button", &TAdvancedFilters::Paper_ButtonClick},
                   {"Reflect_Button", &TAdvancedFilters::Reflect_ButtonClick}};
    for (const auto &entry : buttons) {
        auto *button = panel.findChild<QPushButton *>(QLatin1String(entry.Name));
        // A name not found among the panel's children is skipped, and its handler stays
        // unconnected.
        if (!button)
            continue;
        connect(button, &QPushButton::clicked, this, entry.Click);
        // The mosaic tool is created only for the mosaic entry; its callback drops the panel's
        // unsaved preview.
        if (entry.Click == &TAdvancedFilters::Mosaic_ButtonClick)
            FMosaic = new TMosaicTool(context, button, [this] { FPanel.DropPreview(); });
    }
}

// Photos count as open when the data module's undo/redo list has at least one entry.
bool TAdvancedFilters::PhotosOpen() const { return FContext.DataModule().FUndoRedoImgList.Count() > 0; }

template <typename Form>
void TAdvancedFilters::Open()
{
    if (!PhotosOpen())
        return;
    // The mosaic tool is switched off and the preview dropped before the dialog is built. The
    // dialog takes its baseline when it is shown, so that baseline is the photo without the
    // preview.
    FMosaic->Disarm();
    // An unsaved slider preview is no edit and never part of a dialog's result.
    FPanel.DropPreview();
    // The dialog lives on the stack: exec runs it modally, and it is destroyed when exec returns.
    Form dialog(FContext);
    dialog.exec();
}

void TAdvancedFilters::WaterColor_ButtonClick() { Open<TWaterColor_Form>(); }
void TAdvancedFilters::Gradian_ButtonClick() { Open<TGradiant_Form>(); }
void TAdvancedFilters::OutFucus_ButtonClick() { Open<TOutFocus_Form>(); }
void TAdvancedFilters::Mosaic_ButtonClick() { FMosaic->Arm(); }
void TAdvancedFilters::OldPic_ButtonClick() { Open<TOldPicture_Form>(); }
void TAdvancedFilters::Paper_ButtonClick() { Open<TPaper_Form>(); }
void TAdvancedFilters::Reflect_ButtonClick() { Open<TReflect_Form>(); }
