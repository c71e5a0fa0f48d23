#pragma once
// The option notebook of the text page, Text_Notebook: one page per tool
// (named after its icon; the three shapes share "T_Circle_"), with the
// tools' colour buttons and sizes, the shape page's outline and fill boxes,
// and the page for the text tool.

#include "overlays/DrawTypes.h"

#include <QStackedWidget>

class QCheckBox;
class QLabel;
class QSpinBox;
class TColorButton;

class TDrawOptionPages : public QStackedWidget {
    Q_OBJECT
public:
    explicit TDrawOptionPages(QWidget *parent = nullptr);

    // Shows the page of that name (letter case ignored); false when there is none.
    bool ShowPage(const QString &name);
    QWidget *Page(const QString &name) const;

    // A tool's colour button and size box; nullptr where it has none (the
    // shapes' and the cut-out's options are their own).
    struct TToolOptions {
        TColorButton *Color = nullptr;
        QSpinBox *Size = nullptr;
    };
    TToolOptions ToolOptions(TDrawType tool) const;

    TColorButton *PenColor_ComboEdit;
    QSpinBox *LineWidth_Spinedit;
    QSpinBox *Eraser_SpinEdit;
    TColorButton *Eraser_ComboEdit; // hidden: the eraser paints white
    TColorButton *Brush_ComboEdit;
    QSpinBox *Brush_SpinEdit;
    TColorButton *AirBrush_ComboEdit;
    QSpinBox *AirBrush_Spinedit;
    TColorButton *Paint_ComboEdit;
    QSpinBox *Paint_SpinEdit; // the fill has no size: always disabled
    TColorButton *Fill_Cut_ComboEdit;
    TColorButton *Line_ComboEdit;
    QSpinBox *Line_SpinEdit;
    TColorButton *Line_Arrow_ComboEdit;
    QSpinBox *Line_Arrow_SpinEdit;
    QCheckBox *C_R_CR_CheckBox;
    QLabel *C_R_CR_Label;
    TColorButton *C_R_CR_ComboEdit;
    QSpinBox *C_R_CR_SpinEdit;
    QCheckBox *C_R_CR_In_CheckBox;
    QLabel *C_R_CR_In_Label;
    TColorButton *C_R_CR_In_ComboEdit;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
