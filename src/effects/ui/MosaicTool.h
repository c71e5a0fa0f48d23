#pragma once
// The mosaic tool of the filter page: armed by "모자이크", a drag on the
// canvas spans a rectangle (the selection frame shows it) that becomes a
// 6 × 6 mosaic and one "필터" record on release. It stays armed for further
// areas until "저장", another "고급필터" button or a change of mode.

#include "geometry/SelectionFrame.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QPushButton;
class TEditorContext;
class THint_Form;

class TMosaicTool : public QObject {
    Q_OBJECT
public:
    // button: "Mosaic_Button", beside which the hint shows. dropPreview puts
    // the page's baseline back before an area is applied.
    TMosaicTool(TEditorContext &context, QPushButton *button, std::function<void()> dropPreview);

    bool Armed() const { return FMosaic_Bool; }
    void Arm();
    void Disarm();

private:
    void Apply(const TRecordRect &rect);

    TEditorContext &FContext;
    QPointer<QPushButton> FButton;
    std::function<void()> FDropPreview;
    TSelectionFrame FFrame;
    QPoint FStart;
    bool FMosaic_Bool = false;
};
