#pragma once
// The "고급필터" buttons of the filter page: six open their dialogs (each
// first switches the mosaic tool off and puts the page's baseline back on
// the photo), "모자이크" arms the mosaic tool. The dry brush stays with the
// page.

#include <QObject>

class TEditorContext;
class TFilterPanel;
class TMosaicTool;

class TAdvancedFilters : public QObject {
    Q_OBJECT
public:
    TAdvancedFilters(TEditorContext &context, TFilterPanel &panel);

    TMosaicTool &Mosaic() const { return *FMosaic; }

    void WaterColor_ButtonClick();
    void Gradian_ButtonClick();
    void OutFucus_ButtonClick();
    void Mosaic_ButtonClick();
    void OldPic_ButtonClick();
    void Paper_ButtonClick();
    void Reflect_ButtonClick();

private:
    // Runs the dialog modally, made for the one run.
    template <typename Form>
    void Open();
    bool PhotosOpen() const;

    TEditorContext &FContext;
    TFilterPanel &FPanel;
    TMosaicTool *FMosaic = nullptr;
};
