/*
 * Builds the stacked notebook of drawing-tool option pages and keeps pointers to its controls in
 * public members. Each TOptionPage adds itself to the notebook when it is created, so creation
 * order is page order, and it lays out rows of caption and control in a grid, giving every control
 * an object name. ToolOptions maps a tool to its colour button and size box. Page and ShowPage
 * find pages by object name. The event filter lets a left click on the shape page's two labels
 * toggle their check boxes.
 */
#include "overlays/ui/DrawOptionPages.h"

#include "app/DataModule.h"
#include "i18n/Translation.h"
#include "platform/ui/ColorButton.h"
#include "i18n/ui/WidgetTranslation.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A page of controls in rows of caption and control.
class TOptionPage : public QWidget {
public:
    // The grid sits above a stretch, so the rows stay packed at the top of the page however tall
    // the notebook is.
    TOptionPage(const char *name, QStackedWidget *notebook) : QWidget(notebook), FGrid(new QGridLayout)
    {
        setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addLayout(FGrid);
        layout->addStretch();
        notebook->addWidget(this);
    }
    template <typename T>
    T *Row(const QString &caption, T *control, const char *name)
    {
        return Row(new QLabel(caption, this), control, name);
    }
    // Each call appends one row at the grid's current row count, so rows appear in the order of
    // the calls; the caption goes in column 0 and the control in column 1.
    template <typename T>
    T *Row(QLabel *caption, T *control, const char *name)
    {
        control->setObjectName(QLatin1String(name));
        const int row = FGrid->rowCount();
        FGrid->addWidget(caption, row, 0);
        FGrid->addWidget(control, row, 1);
        return control;
    }
    TColorButton *Color(const QColor &color, const char *name)
    {
        return Row(Tr("색상"), new TColorButton(color, Tr("다른 색..."), this), name);
    }
    // A tool's colour, black, and its size.
    void ColorAndSize(const char *colorName, TColorButton *&color, const char *sizeName, int maximum, QSpinBox *&size)
    {
        color = Color(QColor(0, 0, 0), colorName);
        size = Size(maximum, sizeName);
    }
    // The spin box runs from 1 to maximum and starts at 1; the caption's %1 is the maximum, so
    // Size(25, …) gives a caption reading "굵기 (1-25)".
    QSpinBox *Size(int maximum, const char *name)
    {
        auto *spin = new QSpinBox(this);
        spin->setRange(1, maximum);
        spin->setValue(1);
        auto *caption = new QLabel(this);
        SetFormattedText(caption, N_("굵기 (1-%1)"), {QString::number(maximum)});
        return Row(caption, spin, name);
    }
    // A check box captioned by a label of its own, which a click on the label toggles.
    QCheckBox *Box(const char *caption, const char *name, const char *labelName, QLabel *&label)
    {
        // Unlike Row, the box takes column 0 (right-aligned) and its label column 1. The box
        // starts checked. The label is handed back through the reference so the constructor can
        // install the event filter on it.
        auto *box = new QCheckBox(this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(true);
        label = new QLabel(Tr(caption), this);
        label->setObjectName(QLatin1String(labelName));
        const int row = FGrid->rowCount();
        FGrid->addWidget(box, row, 0, Qt::AlignRight);
        FGrid->addWidget(label, row, 1);
        return box;
    }

private:
    QGridLayout *FGrid;
};

} // namespace

TDrawOptionPages::TDrawOptionPages(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("Text_Notebook"));
    // Default colour for the cut-out's fill and the shape page's two colour buttons.
    const QColor black(0, 0, 0);

    (new TOptionPage("T_Pen_", this))
        ->ColorAndSize("PenColor_ComboEdit", PenColor_ComboEdit, "LineWidth_Spinedit", 100, LineWidth_Spinedit);

    // The eraser page shows only its size. Its white colour button is still made, then hidden, so
    // that ToolOptions has a colour to give for dtEraser.
    auto *eraser = new TOptionPage("T_Eraser_", this);
    Eraser_SpinEdit = eraser->Size(100, "Eraser_SpinEdit");
    Eraser_ComboEdit = new TColorButton(QColor(255, 255, 255), Tr("다른 색..."), eraser);
    Eraser_ComboEdit->setObjectName(QStringLiteral("Eraser_ComboEdit"));
    Eraser_ComboEdit->hide();

    (new TOptionPage("T_Brush_", this))
        ->ColorAndSize("Brush_ComboEdit", Brush_ComboEdit, "Brush_SpinEdit", 100, Brush_SpinEdit);
    (new TOptionPage("T_AirBrush_", this))
        ->ColorAndSize("AirBrush_ComboEdit", AirBrush_ComboEdit, "AirBrush_Spinedit", 100, AirBrush_Spinedit);
    (new TOptionPage("T_Paint_", this))
        ->ColorAndSize("Paint_ComboEdit", Paint_ComboEdit, "Paint_SpinEdit", 100, Paint_SpinEdit);
    // The fill page's size box exists but stays disabled; ToolOptions gives no size for
    // dtFludFill.
    Paint_SpinEdit->setEnabled(false);

    // The text panel of the text boxes fills it.
    new TOptionPage("T_Text_", this);

    // The cut page has only a fill colour and no size, and ToolOptions gives it nothing.
    auto *cut = new TOptionPage("T_Rect_Cut_", this);
    Fill_Cut_ComboEdit = cut->Row(Tr("채울 색"), new TColorButton(black, Tr("다른 색..."), cut), "Fill_Cut_ComboEdit");

    (new TOptionPage("T_Line_", this))->ColorAndSize("Line_ComboEdit", Line_ComboEdit, "Line_SpinEdit", 100, Line_SpinEdit);
    (new TOptionPage("T_Line_Arrow_", this))
        ->ColorAndSize("Line_Arrow_ComboEdit", Line_Arrow_ComboEdit, "Line_Arrow_SpinEdit", 25, Line_Arrow_SpinEdit);

    // Outline box, colour and size, then fill box and colour, on one page. The filters go on after
    // both labels exist, so eventFilter can tell them apart.
    auto *shape = new TOptionPage("T_Circle_", this);
    C_R_CR_CheckBox = shape->Box(N_("외곽선"), "C_R_CR_CheckBox", "C_R_CR_Label", C_R_CR_Label);
    C_R_CR_ComboEdit = shape->Color(black, "C_R_CR_ComboEdit");
    C_R_CR_SpinEdit = shape->Size(25, "C_R_CR_SpinEdit");
    C_R_CR_In_CheckBox = shape->Box(N_("면"), "C_R_CR_In_CheckBox", "C_R_CR_In_Label", C_R_CR_In_Label);
    C_R_CR_In_ComboEdit = shape->Color(black, "C_R_CR_In_ComboEdit");
    C_R_CR_Label->installEventFilter(this);
    C_R_CR_In_Label->installEventFilter(this);
}

// Shapes, cut, text and any other tool fall to the default, where both pointers are nullptr.
TDrawOptionPages::TToolOptions TDrawOptionPages::ToolOptions(TDrawType tool) const
{
    switch (tool) {
    case dtPen: return {PenColor_ComboEdit, LineWidth_Spinedit};
    case dtEraser: return {Eraser_ComboEdit, Eraser_SpinEdit};
    case dtBrush: return {Brush_ComboEdit, Brush_SpinEdit};
    case dtAirBrush: return {AirBrush_ComboEdit, AirBrush_Spinedit};
    case dtFludFill: return {Paint_ComboEdit, nullptr};
    case dtStLine: return {Line_ComboEdit, Line_SpinEdit};
    case dtStArrow: return {Line_Arrow_ComboEdit, Line_Arrow_SpinEdit};
    default: return {};
    }
}

QWidget *TDrawOptionPages::Page(const QString &name) const
{
    // Linear search; the first page whose name matches, ignoring letter case, wins.
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return widget(i);
    return nullptr;
}

// When no page matches, the current page stays as it was.
bool TDrawOptionPages::ShowPage(const QString &name)
{
    QWidget *page = Page(name);
    if (page)
        setCurrentWidget(page);
    return page != nullptr;
}

bool TDrawOptionPages::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on one of the two labels toggles its box, which emits toggled
    // just as a click on the box does. The event always goes on to the base class.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == C_R_CR_Label)
            C_R_CR_CheckBox->toggle();
        else if (watched == C_R_CR_In_Label)
            C_R_CR_In_CheckBox->toggle();
    }
    return QStackedWidget::eventFilter(watched, event);
}
