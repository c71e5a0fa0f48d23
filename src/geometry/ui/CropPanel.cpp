/*
 * The crop page panel links its controls and a TSelectionFrame in both directions. Dragging or
 * resizing the frame writes its size into the width and height fields through ShowFrameSize, with
 * BlockApply set so those writes do not move the frame again. Typing a width (any value change) or
 * releasing a key in the height field reaches FrameFromFields, which may create a frame, hold the
 * chosen ratio and move the frame. The ratio list and the landscape box reshape the frame. The cut
 * button commits a CutRecord of the frame rounded inwards, refits the view and stores the
 * settings.
 */
#include "geometry/ui/CropPanel.h"

#include "app/DataModule.h"
#include "app/ui/Cursors.h"
#include "app/ui/EditorContext.h"
#include "geometry/GeometryAppliers.h"
#include "geometry/ui/GeometryCommands.h"
#include "i18n/Translation.h"
#include "platform/RegistryStore.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shown in the resolution list; Dpi reads the chosen entry's text as a number.
const int Resolutions[] = {72, 96, 120, 300, 600};

QDoubleSpinBox *SizeField(const char *name, QWidget *parent)
{
    auto *field = new QDoubleSpinBox(parent);
    field->setObjectName(name);
    // The range starts at 0 so that an empty field can be held; the special text shows at that
    // minimum.
    field->setRange(0, MaxRasterSide);
    field->setDecimals(0);
    // 0 is "no size": the field shows nothing.
    field->setSpecialValueText(QStringLiteral(" "));
    return field;
}

} // namespace

// The registry key that StoreSettings writes the crop settings under.
QString CropPreValueKey() { return QStringLiteral("Software\\Vellumi\\Presets\\Crop\\PreValue"); }

TCropPanel::TCropPanel(TEditorContext &context)
    : QWidget(context.EditPage(QStringLiteral("EC_Cut"))), FContext(context), FFrame(context.Canvas())
{
    setObjectName(QStringLiteral("CropPanel"));
    BuildControls();
    // The panel is inserted at position 1 of the page's layout, and the title label is found by
    // the page's own name plus "_Title".
    if (QWidget *page = parentWidget()) {
        if (auto *title = page->findChild<QLabel *>(page->objectName() + QStringLiteral("_Title")))
            title->setText(Tr("이미지 자르기"));
        if (auto *pageLayout = qobject_cast<QVBoxLayout *>(page->layout()))
            pageLayout->insertWidget(1, this);
    }
    // While a new frame is being dragged, the ratio is applied only in cut mode and only when the
    // ratio box is ticked.
    FFrame.FitDrag = [this](TRecordRect &rect) {
        if (FContext.Mode() == iectCut && Cut_Biyul_CheckBox->isChecked())
            FitDragToRatio(rect, Ratio(), Landscape());
    };
    // While a handle drags, the ratio is held before TSelectionFrame clamps the rectangle into the
    // photo.
    FFrame.Resizing = [this](QRectF &proposed, TDragState state) {
        if (Cut_Biyul_CheckBox->isChecked())
            FitResizeToRatio(proposed, state, Ratio(), Landscape());
    };
    FFrame.Resized = [this] { ShowFrameSize(FFrame.Location()); };
    // Entering the page refreshes the field maxima and orientation, and the reset step takes the
    // frame off the canvas.
    FContext.AddPageEntry(iectCut, [this] { EnterPage(); });
    FContext.AddResetStep([this] { FFrame.Remove(); });
    InstallCanvasTool();
}

void TCropPanel::BuildControls()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    Cut_Biyul_CheckBox = new QCheckBox(Tr("자르기 비율 유지"), this);
    Cut_Biyul_CheckBox->setObjectName("Cut_Biyul_CheckBox");
    // Ratio holding is on by default.
    Cut_Biyul_CheckBox->setChecked(true);
    CutList_ComboBox = new QComboBox(this);
    CutList_ComboBox->setObjectName("CutList_ComboBox");
    CutList_ComboBox->addItems({Tr("원본사진"), QStringLiteral("1 : 1"), QStringLiteral("3 : 2"), QStringLiteral("4 : 3")});
    Cut_criteriaW_CheckBox = new QCheckBox(Tr("가로로 길게"), this);
    Cut_criteriaW_CheckBox->setObjectName("Cut_criteriaW_CheckBox");
    CutW_SpinEdit = SizeField("CutW_SpinEdit", this);
    CutH_SpinEdit = SizeField("CutH_SpinEdit", this);
    Cut_MeaSure_ComboBox = new QComboBox(this);
    Cut_MeaSure_ComboBox->setObjectName("Cut_MeaSure_ComboBox");
    Cut_MeaSure_ComboBox->addItems({QStringLiteral("pixels"), QStringLiteral("inches"), QStringLiteral("cm"),
                                    QStringLiteral("mm")});
    Cut_Res_ComboBox = new QComboBox(this);
    Cut_Res_ComboBox->setObjectName("Cut_Res_ComboBox");
    for (int dpi : Resolutions)
        Cut_Res_ComboBox->addItem(QString::number(dpi));
    // Index 3 selects 300 DPI. The list stays disabled until Cut_MeaSure_ComboBoxChange sees a
    // unit other than pixels.
    Cut_Res_ComboBox->setCurrentIndex(3);
    Cut_Res_ComboBox->setEnabled(false);
    Button13 = new QPushButton(Tr("선택영역 자르기"), this);
    Button13->setObjectName("Button13");

    grid->addWidget(Cut_Biyul_CheckBox, 0, 0, 1, 3);
    grid->addWidget(CutList_ComboBox, 1, 0, 1, 2);
    grid->addWidget(Cut_criteriaW_CheckBox, 1, 2);
    grid->addWidget(new QLabel(Tr("너비"), this), 2, 0);
    grid->addWidget(CutW_SpinEdit, 2, 1, 1, 2);
    grid->addWidget(new QLabel(Tr("높이"), this), 3, 0);
    grid->addWidget(CutH_SpinEdit, 3, 1, 1, 2);
    grid->addWidget(new QLabel(Tr("단위"), this), 4, 0);
    grid->addWidget(Cut_MeaSure_ComboBox, 4, 1, 1, 2);
    grid->addWidget(new QLabel(Tr("해상도"), this), 5, 0);
    grid->addWidget(Cut_Res_ComboBox, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("DPI"), this), 5, 2);
    grid->addWidget(Button13, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(Cut_Biyul_CheckBox, &QCheckBox::toggled, this, &TCropPanel::Cut_Biyul_CheckBoxClick);
    connect(Cut_criteriaW_CheckBox, &QCheckBox::toggled, this, &TCropPanel::Cut_criteriaW_CheckBoxClick);
    connect(CutList_ComboBox, &QComboBox::currentIndexChanged, this, &TCropPanel::CutList_ComboBoxChange);
    connect(Cut_MeaSure_ComboBox, &QComboBox::currentIndexChanged, this, &TCropPanel::Cut_MeaSure_ComboBoxChange);
    connect(Cut_Res_ComboBox, &QComboBox::currentIndexChanged, this, &TCropPanel::Cut_Res_ComboBoxChange);
    // Width reacts to every value change, but height acts only on key release through the event
    // filter; a height value set by code therefore only updates the maxima and never moves the
    // frame.
    connect(CutW_SpinEdit, &QDoubleSpinBox::valueChanged, this, &TCropPanel::CutW_SpinEditChange);
    connect(CutH_SpinEdit, &QDoubleSpinBox::valueChanged, this, &TCropPanel::CutH_SpinEditChange);
    CutH_SpinEdit->installEventFilter(this);
    connect(Button13, &QPushButton::clicked, this, &TCropPanel::Button13Click);
}

void TCropPanel::InstallCanvasTool()
{
    TFrameToolSteps steps;
    steps.Built = [this] { ShowFrameSize(FFrame.Location()); };
    // A double-click inside the frame does the same as the cut button.
    steps.DoubleClicked = [this] { Button13Click(); };
    FContext.SetCanvasTool(iectCut, SelectionFrameTool(FFrame, crCross, std::move(steps)));
}

bool TCropPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CutH_SpinEdit && event->type() == QEvent::KeyRelease)
        CutH_SpinEditKeyUp();
    // The event is only observed: it is passed on unchanged.
    return QWidget::eventFilter(watched, event);
}

// -1 when the context offers no photo selector, which the handlers treat as no photo.
int TCropPanel::SelectedPhoto() const { return FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1; }

TCropRatio TCropPanel::Ratio() const
{
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    return CropRatio(CutList_ComboBox->currentIndex(), raster.Width(), raster.Height());
}

bool TCropPanel::Landscape() const { return Cut_criteriaW_CheckBox->isChecked(); }

int TCropPanel::Dpi() const { return Cut_Res_ComboBox->currentText().toInt(); }

void TCropPanel::EnterPage()
{
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    // With an empty undo list, the fields and orientation are left as they were.
    if (FContext.DataModule().FUndoRedoImgList.Count() == 0)
        return;
    SetFieldMaxima();
    // Ticking follows the photo's shape, with a square counting as landscape; the toggle handler
    // does nothing while there is no frame.
    Cut_criteriaW_CheckBox->setChecked(raster.Width() >= raster.Height());
}

void TCropPanel::SetFieldMaxima()
{
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    // The maxima are at least 1, so an empty raster still gives a valid range.
    CutW_SpinEdit->setMaximum(std::max(raster.Width(), 1));
    CutH_SpinEdit->setMaximum(std::max(raster.Height(), 1));
}

void TCropPanel::ShowFrameSize(const QRectF &frame)
{
    if (!FFrame.Exists())
        return;
    // The maxima are raised before the values are written, so a new size is not cut to an old
    // maximum. BlockApply keeps the width field's handler from moving the frame back.
    TFlagGuard block(FContext.BlockApply(), true);
    SetFieldMaxima();
    const int unit = Cut_MeaSure_ComboBox->currentIndex();
    // The pixel size is rounded to whole pixels before conversion into the chosen unit.
    CutW_SpinEdit->setValue(PixelsToUnit(std::rint(std::fabs(frame.width())), unit, Dpi()));
    CutH_SpinEdit->setValue(PixelsToUnit(std::rint(std::fabs(frame.height())), unit, Dpi()));
}

void TCropPanel::Cut_MeaSure_ComboBoxChange()
{
    const bool pixels = Cut_MeaSure_ComboBox->currentIndex() == cuPixels;
    Cut_Res_ComboBox->setEnabled(!pixels);
    {
        // A new number format rounds the values; that is no typing.
        TFlagGuard block(FContext.BlockApply(), true);
        for (QDoubleSpinBox *field : {CutW_SpinEdit, CutH_SpinEdit}) {
            field->setDecimals(pixels ? 0 : 2);
            field->setSingleStep(pixels ? 1 : 0.01);
        }
    }
    // The fields are shown again in the new unit, except in dual-page view.
    if (FFrame.Exists() && !FContext.DualPage())
        ShowFrameSize(FFrame.Location());
}

void TCropPanel::Cut_Biyul_CheckBoxClick()
{
    const bool ticked = Cut_Biyul_CheckBox->isChecked();
    // Unticking greys out the ratio controls; ticking again shows the frame's size in the fields.
    Cut_criteriaW_CheckBox->setEnabled(ticked);
    CutList_ComboBox->setEnabled(ticked);
    if (ticked)
        Cut_MeaSure_ComboBoxChange();
}

void TCropPanel::Cut_criteriaW_CheckBoxClick()
{
    if (!FFrame.Exists())
        return;
    QRectF frame = FFrame.Location();
    // FCulList_Combo_Bool records whether SwapOrientation returned 0; choosing ratio item 0 reads
    // it later to decide which side to stretch.
    const int d = SwapOrientation(frame, Landscape());
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    ClipFrameToImage(frame, raster.Width(), raster.Height());
    FCulList_Combo_Bool = d == 0;
    FFrame.SetLocation(frame);
    Cut_MeaSure_ComboBoxChange();
}

// zeroAs replaces an empty field: fields of 0 and 50 with zeroAs 10 give a 10 × 50 frame. Build
// shows nothing for a zero length, so both callers pass a nonzero value.
void TCropPanel::MakeFrame(QPoint start, double zeroAs)
{
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    // Where the view's size puts the start outside the photo, the frame
    // starts at its last pixel instead.
    start.setX(std::clamp(start.x(), 0, std::max(raster.Width() - 1, 0)));
    start.setY(std::clamp(start.y(), 0, std::max(raster.Height() - 1, 0)));
    auto length = [zeroAs](double field) { return int(std::rint(field == 0 ? zeroAs : field)); };
    FFrame.Build(start, start + QPoint(length(CutW_SpinEdit->value()), length(CutH_SpinEdit->value())));
}

void TCropPanel::CutList_ComboBoxChange()
{
    if (SelectedPhoto() < 0)
        return;
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    if (!FFrame.Exists()) {
        const TImgViewWidget *widget = FContext.CanvasWidget();
        const QSize control = widget ? widget->size() : FContext.Canvas().ViewportSize();
        const double scale = FContext.Canvas().Scale();
        // With no frame, one is made at half the view control's size times the view scale, with
        // empty fields taken as 10 pixels; the fields are then filled from it.
        MakeFrame(QPoint(int(std::rint(control.width() * scale)) / 2, int(std::rint(control.height() * scale)) / 2),
                  10);
        Cut_MeaSure_ComboBoxChange();
        if (!FFrame.Exists())
            return;
    }
    const int index = CutList_ComboBox->currentIndex();
    // Choosing the same entry again leaves the frame as it is.
    if (index == FCulList_Combo_Index)
        return;
    QRectF frame;
    if (index == 0) {
        // The swap below may move the frame first.
        const double width = FFrame.Location().width();
        // v is twice the width on a portrait photo and half of it otherwise: a width of 200 on a
        // 3000×2000 photo gives 100.
        const double v = raster.Height() > raster.Width() ? width * 2 : width / 2;
        if (Cut_criteriaW_CheckBox->isChecked()) {
            // Unticking runs the orientation handler, which may swap the frame, so its location is
            // read again afterwards.
            Cut_criteriaW_CheckBox->setChecked(false);
            frame = FFrame.Location();
            if (FCulList_Combo_Bool)
                frame.setBottom(frame.top() + v);
            else
                frame.setRight(frame.left() + v);
        } else {
            frame = FFrame.Location();
        }
    } else {
        // Ticking may likewise swap a portrait frame before it is read.
        Cut_criteriaW_CheckBox->setChecked(true);
        frame = FFrame.Location();
        if (index == 1) {
            // Item 1 makes the frame square, with the height taken from the rounded width.
            frame.setBottom(frame.top() + std::rint(frame.width()));
        } else {
            // Both far edges go to the larger of right and bottom, and then the height is cut by
            // the divisor. Example: 100,100 to 300,250 becomes 300,300, with height 200 / 1.7
            // rounded to 118, so bottom is 218.
            const double corner = std::max(frame.right(), frame.bottom());
            frame.setRight(corner);
            frame.setBottom(corner);
            // 1.7 and 1.3 rather than 3 : 2 and 4 : 3: a first guess until the
            // next drag, handle move or typed size holds the exact ratio.
            frame.setBottom(frame.top() + std::rint(frame.height() / (index == 2 ? 1.7 : 1.3)));
        }
    }
    ClipFrameToImage(frame, raster.Width(), raster.Height());
    FFrame.SetLocation(frame);
    ShowFrameSize(frame);
    FCulList_Combo_Index = index;
}

void TCropPanel::CutW_SpinEditChange()
{
    // The maxima are updated even for values set by code; BlockApply then stops such writes from
    // moving the frame.
    if (SelectedPhoto() < 0)
        return;
    SetFieldMaxima();
    if (FContext.BlockApply())
        return;
    TFlagGuard block(FContext.BlockApply(), true);
    FrameFromFields(0);
}

void TCropPanel::CutH_SpinEditChange()
{
    if (SelectedPhoto() >= 0)
        SetFieldMaxima();
}

void TCropPanel::CutH_SpinEditKeyUp()
{
    // A key release in the height field applies the fields with height as the typed side.
    if (FContext.BlockApply())
        return;
    TFlagGuard block(FContext.BlockApply(), true);
    FrameFromFields(1);
}

void TCropPanel::FrameFromFields(int typed)
{
    if (SelectedPhoto() < 0)
        return;
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    if (!FFrame.Exists()) {
        // Empty fields become 1. The width write triggers CutW_SpinEditChange, but the caller's
        // BlockApply stops it after the maxima update.
        for (QDoubleSpinBox *field : {CutW_SpinEdit, CutH_SpinEdit})
            if (field->value() == 0)
                field->setValue(1);
        const double scale = FContext.Canvas().Scale();
        // The new frame starts at half the raster's size times the view scale; MakeFrame clamps
        // that start into the photo.
        MakeFrame(QPoint(int(std::rint(raster.Width() * scale)) / 2, int(std::rint(raster.Height() * scale)) / 2), 1);
        if (!FFrame.Exists())
            return;
    }
    const int unit = Cut_MeaSure_ComboBox->currentIndex();
    const int dpi = Dpi();
    const QRectF frame = FFrame.Location();
    double width = UnitToPixels(CutW_SpinEdit->value(), unit, dpi);
    double height = UnitToPixels(CutH_SpinEdit->value(), unit, dpi);
    if (Cut_Biyul_CheckBox->isChecked()) {
        const bool pixels = unit == cuPixels;
        double &side = typed == 0 ? width : height;
        double &other = typed == 0 ? height : width;
        // In pixels the typed side is at least 1; other units keep their fractions.
        if (pixels)
            side = std::max(side, 1.0);
        const TCropRatio ratio = Ratio();
        // The typed side is the long one when it is the width in landscape or the height in
        // portrait. With A 3 and B 2: a width of 300 typed in landscape gives 300 / 3 × 2 = 200,
        // while a width of 200 typed in portrait gives 200 × 3 / 2 = 300.
        const bool typedLong = (typed == 0) == Landscape();
        other = typedLong ? side / ratio.A * ratio.B : side * ratio.A / ratio.B;
        if (pixels)
            other = std::max(other, 1.0);
        (typed == 0 ? CutH_SpinEdit : CutW_SpinEdit)->setValue(PixelsToUnit(other, unit, dpi));
    }
    // The frame keeps its top-left corner, takes the new size, and is clipped to the photo.
    QRectF moved(frame.topLeft(), QSizeF(width, height));
    ClipFrameToImage(moved, raster.Width(), raster.Height());
    FFrame.SetLocation(moved);
}

void TCropPanel::Button13Click()
{
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    // The cut needs a photo, a frame and both fields nonzero.
    if (raster.Empty() || !FFrame.Exists() || CutW_SpinEdit->value() == 0 || CutH_SpinEdit->value() == 0 ||
        SelectedPhoto() < 0)
        return;
    // A frame narrower than a pixel keeps no whole pixel: nothing to cut.
    const TRecordRect block = RoundInwards(FFrame.Location());
    if (block.Right <= block.Left || block.Bottom <= block.Top)
        return;
    // The frame is removed before the commit, so it is gone even if the commit fails.
    FFrame.Remove();
    try {
        // If the cut is refused as too large, a message is shown and neither the refit nor the
        // settings store runs.
        FContext.Commit(CutRecord(block), csCurrentPhoto, caRunApplier);
    } catch (const ERasterTooLarge &) {
        ShowError(window(), RasterTooLargeMessage());
        return;
    }
    if (FContext.Refit)
        FContext.Refit();
    try {
        // Settings are stored only after a successful cut, and a registry error is reported
        // without undoing the cut.
        StoreSettings();
    } catch (const ERegistryError &error) {
        ShowError(window(), QString::fromUtf8(error.what()));
    }
}

void TCropPanel::StoreSettings()
{
    const QString key = CropPreValueKey();
    // The checkbox states, list indices and field values are stored as written under the crop key.
    TVL_DM::Reg_B_Write(HKEY_CURRENT_USER, key, QStringLiteral("CutBiyul_Mode"), Cut_Biyul_CheckBox->isChecked());
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("CutBiyul"), CutList_ComboBox->currentIndex());
    TVL_DM::Reg_B_Write(HKEY_CURRENT_USER, key, QStringLiteral("CutW_Mode"), Cut_criteriaW_CheckBox->isChecked());
    TVL_DM::Reg_F_Write(HKEY_CURRENT_USER, key, QStringLiteral("Cut_W"), CutW_SpinEdit->value());
    TVL_DM::Reg_F_Write(HKEY_CURRENT_USER, key, QStringLiteral("Cut_H"), CutH_SpinEdit->value());
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("Cut_Measure"), Cut_MeaSure_ComboBox->currentIndex());
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("Cut_Res"), Cut_Res_ComboBox->currentIndex());
}
