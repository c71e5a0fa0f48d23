/*
 * Fills the resize page and keeps presets in the settings store, one subkey per preset below
 * ResizePresetsKey(). Sizes are set either as pixels, optionally keeping the raster's aspect
 * ratio, or through a percentage slider that writes both size fields. The two radio buttons switch
 * which group is enabled. The combo box holds fixed entries 0 to 4, a separator at 5 and saved
 * presets from 6 on. Choosing an entry fills the fields, and each time the box takes the focus it
 * reloads the saved names. Applying commits a size-change record for the current photo or all
 * photos, then stores the used values under PreValue, which entry 4 reads back.
 */
#include "geometry/ui/ResizePanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "geometry/GeometryAppliers.h"
#include "geometry/Resize.h"
#include "geometry/ui/GeometryCommands.h"
#include "geometry/ui/PresetDialog.h"
#include "i18n/Translation.h"
#include "overlays/CanvasMouse.h"
#include "platform/ImageViewModel.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/RegistryStore.h"
#include "platform/ui/Slider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The reserved name of the last-used record. The name dialog refuses it, and the preset list never
// shows it.
const QString PreValue = QStringLiteral("PreValue");
// Entries 0 to 5; saved presets follow.
constexpr int SeparatorIndex = 5;
// FillFixedEntries adds exactly six items, indices 0 to 5, so these two constants and that list
// must change together.
constexpr int FirstSavedPreset = 6;

// Calls entered() whenever the watched control takes the focus.
class TFocusWatch : public QObject {
public:
    TFocusWatch(QObject *parent, std::function<void()> entered) : QObject(parent), FEntered(std::move(entered)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            FEntered();
        // The base filter returns false, so the focus event still reaches the combo box.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FEntered;
};

} // namespace

// A path in the settings store with backslash separators; each preset is a subkey named after the
// preset.
QString ResizePresetsKey() { return QStringLiteral("Software\\Vellumi\\Presets\\Resize"); }

// The name becomes one subkey. A backslash in it would nest the key deeper, which is why the
// dialog refuses such names.
QString ResizePresetKey(const QString &name) { return ResizePresetsKey() + u'\\' + name; }

TResizePanel::TResizePanel(TEditorContext &context)
    : QObject(&context), FContext(context), FDataModule(context.DataModule()),
      FPage(context.EditPage(QStringLiteral("EC_Resolution")))
{
    setObjectName("ResizePanel");
    BuildControls();
    FContext.AddPageEntry(iectResolution, [this] { EnterPage(); });
    // The page edits by its fields; a drag on the photo moves it.
    FContext.SetCanvasTool(iectResolution, PanningTool());
}

void TResizePanel::BuildControls()
{
    QWidget *page = FPage;
    // Reuses the page's own vertical layout when it has one; otherwise the page gets a new one.
    auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
    if (!layout)
        layout = new QVBoxLayout(page);

    auto *original = new QGroupBox(Tr("원본이미지크기"), page);
    auto *originalGrid = new QGridLayout(original);
    Ori_Width_Label = new QLabel(QStringLiteral("0"), original);
    Ori_Width_Label->setObjectName("Ori_Width_Label");
    Ori_Height_Label = new QLabel(QStringLiteral("0"), original);
    Ori_Height_Label->setObjectName("Ori_Height_Label");
    originalGrid->addWidget(new QLabel(Tr("넓이:"), original), 0, 0);
    originalGrid->addWidget(Ori_Width_Label, 0, 1);
    originalGrid->addWidget(new QLabel(Tr("높이:"), original), 1, 0);
    originalGrid->addWidget(Ori_Height_Label, 1, 1);
    layout->addWidget(original);

    auto *sizes = new QGroupBox(page);
    auto *grid = new QGridLayout(sizes);
    Res_RadioButton = new QRadioButton(Tr("해상도로조절"), sizes);
    Res_RadioButton->setObjectName("Res_RadioButton");
    grid->addWidget(Res_RadioButton, 0, 0, 1, 2);
    auto spin = [sizes](const char *name) {
        auto *edit = new QSpinBox(sizes);
        edit->setObjectName(name);
        // 0 can be typed on the way to another number; it reads as "no size".
        edit->setRange(0, 9999);
        // Starts at 1; EnterPage later loads the data module's original size.
        edit->setValue(1);
        edit->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        return edit;
    };
    ResW_Label = new QLabel(Tr("가로 (픽셀)"), sizes);
    ResW_SpinEdit = spin("ResW_SpinEdit");
    ResH_Label = new QLabel(Tr("세로 (픽셀)"), sizes);
    ResH_SpinEdit = spin("ResH_SpinEdit");
    grid->addWidget(ResW_Label, 1, 0);
    grid->addWidget(ResW_SpinEdit, 1, 1);
    grid->addWidget(ResH_Label, 2, 0);
    grid->addWidget(ResH_SpinEdit, 2, 1);
    ResBiyul_CheckBox = new QCheckBox(Tr("가로:세로 비율 유지"), sizes);
    ResBiyul_CheckBox->setObjectName("ResBiyul_CheckBox");
    grid->addWidget(ResBiyul_CheckBox, 3, 0, 1, 2);
    Biyul_RadioButton = new QRadioButton(Tr("비율로조절"), sizes);
    Biyul_RadioButton->setObjectName("Biyul_RadioButton");
    grid->addWidget(Biyul_RadioButton, 4, 0, 1, 2);
    ResBiyul_Label = new QLabel(Tr("비율"), sizes);
    ResBiyul_Slider = new TSlider(sizes);
    ResBiyul_Slider->setObjectName("ResBiyul_Slider");
    ResBiyul_Slider->SetRange(10, 200);
    ResBiyul_Slider->SetIncrement(1);
    // The slider runs from 10 to 200 percent. The read-only edit beside it mirrors the value with
    // a % sign.
    ResBiyul_Slider->SetValue(150);
    ResBiyul_Edit = new QLineEdit(QStringLiteral("150%"), sizes);
    ResBiyul_Edit->setObjectName("ResBiyul_Edit");
    ResBiyul_Edit->setReadOnly(true);
    ResBiyul_Edit->setFixedWidth(48);
    grid->addWidget(ResBiyul_Label, 5, 0);
    auto *sliderRow = new QHBoxLayout;
    sliderRow->addWidget(ResBiyul_Slider, 1);
    sliderRow->addWidget(ResBiyul_Edit);
    grid->addLayout(sliderRow, 5, 1);
    layout->addWidget(sizes);

    auto *often = new QGroupBox(Tr("자주 쓰는 설정"), page);
    auto *oftenGrid = new QGridLayout(often);
    Often_Res_ComboBox = new QComboBox(often);
    Often_Res_ComboBox->setObjectName("Often_Res_ComboBox");
    FillFixedEntries();
    Often_A_Button = new QPushButton(Tr("추가"), often);
    Often_A_Button->setObjectName("Often_A_Button");
    Often_D_Button = new QPushButton(Tr("제거"), often);
    Often_D_Button->setObjectName("Often_D_Button");
    // Stays disabled until a saved preset (index 6 or higher) is chosen.
    Often_D_Button->setEnabled(false);
    oftenGrid->addWidget(Often_Res_ComboBox, 0, 0, 1, 2);
    oftenGrid->addWidget(Often_A_Button, 1, 0);
    oftenGrid->addWidget(Often_D_Button, 1, 1);
    layout->addWidget(often);

    Button11 = new QPushButton(Tr("현재 파일 변경"), page);
    Button11->setObjectName("Button11");
    Button9 = new QPushButton(Tr("모든 파일 변경"), page);
    Button9->setObjectName("Button9");
    layout->addWidget(Button11);
    layout->addWidget(Button9);
    layout->addStretch(1);

    Res_RadioButton->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to set the enabled and
    // grey states of pixel mode.
    Res_RadioButtonClick();

    connect(Res_RadioButton, &QRadioButton::clicked, this, &TResizePanel::Res_RadioButtonClick);
    connect(Biyul_RadioButton, &QRadioButton::clicked, this, &TResizePanel::Biyul_RadioButtonClick);
    connect(ResW_SpinEdit, &QSpinBox::valueChanged, this, &TResizePanel::ResW_SpinEditChange);
    connect(ResH_SpinEdit, &QSpinBox::valueChanged, this, &TResizePanel::ResH_SpinEditChange);
    connect(ResBiyul_Slider, &TSlider::OnChange, this, &TResizePanel::ResBiyul_SliderChange);
    connect(ResBiyul_Slider, &TSlider::MouseUp, this, &TResizePanel::ResBiyul_SliderMouseUp);
    // activated fires only on a user's choice, not on setCurrentIndex from code. Settings-store
    // errors from this and the handlers below are turned into messages.
    connect(Often_Res_ComboBox, &QComboBox::activated, this,
            [this] { ReportStoreErrors([this] { Often_Res_ComboBoxChange(); }); });
    // The watcher is owned by the panel and reloads the saved names each time the combo box gains
    // the focus.
    Often_Res_ComboBox->installEventFilter(
        new TFocusWatch(this, [this] { ReportStoreErrors([this] { Often_Res_ComboBoxEnter(); }); }));
    connect(Often_A_Button, &QPushButton::clicked, this, &TResizePanel::Often_A_ButtonClick);
    connect(Often_D_Button, &QPushButton::clicked, this,
            [this] { ReportStoreErrors([this] { Often_D_ButtonClick(); }); });
    connect(Button11, &QPushButton::clicked, this, [this] { ApplyResize(false); });
    connect(Button9, &QPushButton::clicked, this, [this] { ApplyResize(true); });
}

void TResizePanel::FillFixedEntries()
{
    Often_Res_ComboBox->clear();
    // The 42-dash item is the separator at SeparatorIndex; saved names are appended after it.
    Often_Res_ComboBox->addItems({QStringLiteral("1024X768"), QStringLiteral("800X600"), Tr("두배크기"),
                                  Tr("절반크기"), Tr("이전 설정값"), QString(42, u'-')});
}

void TResizePanel::ReportStoreErrors(const std::function<void()> &work)
{
    try {
        work();
    } catch (const ERegistryError &error) {
        // Only ERegistryError is caught here; any other exception passes on to the caller.
        ShowError(FPage->window(), QString::fromUtf8(error.what()));
    }
}

// A photo counts as present when the undo-redo image list is not empty.
bool TResizePanel::HavePhoto() const { return FDataModule.FUndoRedoImgList.Count() > 0; }

void TResizePanel::EnterPage()
{
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    Ori_Width_Label->setText(QString::number(raster.Width()));
    Ori_Height_Label->setText(QString::number(raster.Height()));
    ResW_SpinEdit->setValue(FDataModule.FOriW);
    ResH_SpinEdit->setValue(FDataModule.FOriH);
    Res_RadioButton->setChecked(true);
    // Selecting entry 0 and running the same handler a user's choice runs leaves the page in pixel
    // mode with entry 0's size.
    Often_Res_ComboBox->setCurrentIndex(0);
    Often_Res_ComboBoxChange();
}

void TResizePanel::SetGrey(QLabel *label, bool grey)
{
    QPalette palette = label->palette();
    // A grey label takes its palette's disabled text colour; otherwise black is set explicitly.
    palette.setColor(QPalette::WindowText,
                     grey ? label->palette().color(QPalette::Disabled, QPalette::WindowText) : QColor(Qt::black));
    label->setPalette(palette);
}

void TResizePanel::Res_RadioButtonClick()
{
    ResW_SpinEdit->setEnabled(true);
    ResH_SpinEdit->setEnabled(true);
    ResBiyul_CheckBox->setEnabled(true);
    SetGrey(ResW_Label, false);
    SetGrey(ResH_Label, false);
    // In pixel mode the percentage controls are off. Biyul_RadioButtonClick does the mirror image.
    ResBiyul_Slider->setEnabled(false);
    ResBiyul_Edit->setEnabled(false);
    SetGrey(ResBiyul_Label, true);
}

void TResizePanel::Biyul_RadioButtonClick()
{
    ResBiyul_Slider->setEnabled(true);
    ResBiyul_Edit->setEnabled(true);
    SetGrey(ResBiyul_Label, false);
    ResW_SpinEdit->setEnabled(false);
    ResH_SpinEdit->setEnabled(false);
    ResBiyul_CheckBox->setEnabled(false);
    SetGrey(ResW_Label, true);
    SetGrey(ResH_Label, true);
}

void TResizePanel::ResW_SpinEditChange() { SizeFieldChange(true); }

void TResizePanel::ResH_SpinEditChange() { SizeFieldChange(false); }

void TResizePanel::SizeFieldChange(bool widthEdited)
{
    // Re-entry guard: setting the other field below fires its valueChanged signal, which would
    // otherwise recompute this field in turn.
    if (FApply_Bool)
        return;
    // Clears the guard on every return path below.
    struct TClear {
        bool &flag;
        ~TClear() { flag = false; }
    } clear{FApply_Bool};
    FApply_Bool = true;
    // Without a photo, the fields change freely.
    if (!HavePhoto())
        return;
    QSpinBox *edited = widthEdited ? ResW_SpinEdit : ResH_SpinEdit;
    QSpinBox *other = widthEdited ? ResH_SpinEdit : ResW_SpinEdit;
    // A typed 0 sets the other field to 1 instead of scaling from 0.
    if (edited->value() == 0) {
        other->setValue(1);
        return;
    }
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    // The aspect ratio is kept only when the checkbox is on and the raster is not empty, which
    // also keeps a zero height out of the division below.
    if (!ResBiyul_CheckBox->isChecked() || raster.Empty())
        return;
    // For example, a 4000×3000 raster gives r = 1.333…. Typing width 1024 sets the height to
    // rint(1024 / 1.333…) = 768, and typing height 600 sets the width to rint(600 × 1.333…) = 800.
    const double r = double(raster.Width()) / double(raster.Height());
    const double value = edited->value();
    other->setValue(int(std::rint(widthEdited ? value / r : value * r)));
}

void TResizePanel::ResBiyul_SliderChange()
{
    const int value = ResBiyul_Slider->Value();
    // The % text follows the slider in both modes; the size fields follow it only in percentage
    // mode.
    ResBiyul_Edit->setText(QString::number(value) + u'%');
    if (!Biyul_RadioButton->isChecked())
        return;
    const TBitmap32 &raster = FContext.Canvas().Bitmap();
    // Both fields take the slider's percentage of the current raster size, computed by PercentOf.
    ResW_SpinEdit->setValue(PercentOf(raster.Width(), value));
    ResH_SpinEdit->setValue(PercentOf(raster.Height(), value));
}

void TResizePanel::ResBiyul_SliderMouseUp(int x, int y) { SetScroolDown(x, y, ResBiyul_Slider, -10); }

void TResizePanel::Often_Res_ComboBoxChange()
{
    // Only saved presets can be deleted; the default branch re-enables the button for them.
    Often_D_Button->setEnabled(false);
    const int index = Often_Res_ComboBox->currentIndex();
    auto pixels = [this](int w, int h) {
        Res_RadioButtonClick();
        Res_RadioButton->setChecked(true);
        ResW_SpinEdit->setValue(w);
        ResH_SpinEdit->setValue(h);
    };
    auto percent = [this](int value) {
        Biyul_RadioButtonClick();
        Biyul_RadioButton->setChecked(true);
        // A slider already at the value fires no change, yet the fields must
        // follow the current photo.
        const bool unchanged = ResBiyul_Slider->Value() == value;
        ResBiyul_Slider->SetValue(value);
        if (unchanged)
            ResBiyul_SliderChange();
    };
    switch (index) {
    case 0:
        pixels(1024, 768);
        break;
    case 1:
        pixels(800, 600);
        break;
    case 2:
        // Entry 2 uses the slider maximum, 200 %. Entry 3 uses a quarter of it, 200 / 4 = 50 %.
        percent(ResBiyul_Slider->MaxValue());
        break;
    case 3:
        percent(ResBiyul_Slider->MaxValue() / 4);
        break;
    case 4:
        // The last-used record is loaded only if its key exists; otherwise the fields keep their
        // values.
        if (TVL_DM::Reg_E_Read(HKEY_CURRENT_USER, ResizePresetKey(PreValue)))
            LoadResizePreset(PreValue);
        break;
    case SeparatorIndex:
        break;
    default:
        // This also covers index -1, which means no current item.
        if (index < FirstSavedPreset)
            break;
        Often_D_Button->setEnabled(true);
        // The preset loads only if its key is still in the store.
        if (TVL_DM::Reg_E_Read(HKEY_CURRENT_USER, ResizePresetKey(Often_Res_ComboBox->currentText())))
            LoadResizePreset(Often_Res_ComboBox->currentText());
        break;
    }
}

void TResizePanel::LoadResizePreset(const QString &Name)
{
    const QString key = ResizePresetKey(Name);
    // Values are read from the preset's own subkey under the field names AddPreset and ApplyResize
    // write.
    ResW_SpinEdit->setValue(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key, QStringLiteral("ResW")));
    ResH_SpinEdit->setValue(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key, QStringLiteral("ResH")));
    // The last-used record keeps the box in ResMode and the mode in
    // ResControlMode; a named preset keeps only the mode, in ResMode.
    const bool lastUsed = Name.compare(PreValue, Qt::CaseInsensitive) == 0;
    if (lastUsed)
        ResBiyul_CheckBox->setChecked(TVL_DM::Reg_B_Read(HKEY_CURRENT_USER, key, QStringLiteral("ResMode")));
    ResBiyul_Slider->SetValue(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key, QStringLiteral("BiYul")));
    const int mode = TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key,
                                        lastUsed ? QStringLiteral("ResControlMode") : QStringLiteral("ResMode"));
    // Any nonzero mode selects percentage mode; 0 selects pixel mode.
    if (mode != 0) {
        Biyul_RadioButton->setChecked(true);
        Biyul_RadioButtonClick();
    } else {
        Res_RadioButton->setChecked(true);
        Res_RadioButtonClick();
    }
}

void TResizePanel::Often_Res_ComboBoxEnter() { ManagePresetList(Often_Res_ComboBox, true); }

void TResizePanel::ManagePresetList(QComboBox *Combo, bool Refresh)
{
    // With Refresh, the list is rebuilt from the store. Without it, the currently selected saved
    // preset is deleted.
    if (Refresh) {
        QStringList names;
        TVL_DM::Reg_GetItem(HKEY_CURRENT_USER, ResizePresetsKey(), names);
        // When the store holds no names, the list is left exactly as it is.
        if (names.isEmpty())
            return;
        const int index = Combo->currentIndex();
        FillFixedEntries();
        for (const QString &name : names)
            if (name.compare(PreValue, Qt::CaseInsensitive) != 0)
                Combo->addItem(name);
        // The previous index is kept if it is still in range, else entry 0 is chosen. Neither case
        // emits activated, so no preset is loaded.
        Combo->setCurrentIndex(index < Combo->count() ? index : 0);
        return;
    }
    const int index = Combo->currentIndex();
    // Fixed entries and the separator are never deleted.
    if (index < FirstSavedPreset)
        return;
    const QString name = Combo->itemText(index);
    // The item leaves the list before its store key is deleted.
    Combo->removeItem(index);
    TVL_DM::Reg_D(HKEY_CURRENT_USER, ResizePresetKey(name));
}

void TResizePanel::Often_D_ButtonClick()
{
    ManagePresetList(Often_Res_ComboBox, false);
    // After removal, the current index moves to another item. The button stays enabled only if
    // that item is still a saved preset.
    Often_D_Button->setEnabled(Often_Res_ComboBox->currentIndex() >= FirstSavedPreset);
}

void TResizePanel::Often_A_ButtonClick()
{
    TVL_CreateOften_Form dialog(FPage->window(),
                                [this](const QString &name) { ReportStoreErrors([this, &name] { AddPreset(name); }); });
    // exec() blocks until the dialog closes; the dialog lives on the stack.
    dialog.exec();
}

void TResizePanel::AddPreset(const QString &name)
{
    // The same name again replaces that preset's values.
    if (Often_Res_ComboBox->findText(name, Qt::MatchFixedString) < FirstSavedPreset)
        Often_Res_ComboBox->addItem(name);
    const QString key = ResizePresetKey(name);
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("ResW"), ResW_SpinEdit->value());
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("ResH"), ResH_SpinEdit->value());
    // A named preset keeps the mode in ResMode, 0 for pixels and 1 for percentage; the aspect
    // checkbox is not stored.
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("ResMode"), Res_RadioButton->isChecked() ? 0 : 1);
    TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("BiYul"), ResBiyul_Slider->Value());
}

void TResizePanel::ApplyResize(bool AllFiles)
{
    const TUndoRedoImgList &photos = FDataModule.FUndoRedoImgList;
    const int selected = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    // Nothing happens without photos or when the selection is out of range.
    if (photos.Count() < 1 || selected < 0 || selected >= photos.Count())
        return;
    // Selections are dropped before the commit.
    FContext.DropSelections();
    const int w = ResW_SpinEdit->value(), h = ResH_SpinEdit->value();
    try {
        // The record's applier resizes the raster alone, as every replay
        // does: the overlays stay movable layers above it.
        FContext.Commit(SizeChangeRecord(w, h), AllFiles ? csAllPhotos : csCurrentPhoto, caRunApplier);
    } catch (const ERasterTooLarge &) {
        ShowError(FPage->window(), RasterTooLargeMessage());
        return;
    }
    if (FContext.Refit)
        FContext.Refit();
    // Written only after a successful commit. LoadResizePreset(PreValue) reads it back, with the
    // checkbox in ResMode and the mode in ResControlMode.
    ReportStoreErrors([this, w, h] {
        const QString key = ResizePresetKey(PreValue);
        TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("ResW"), w);
        TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("ResH"), h);
        TVL_DM::Reg_B_Write(HKEY_CURRENT_USER, key, QStringLiteral("ResMode"), ResBiyul_CheckBox->isChecked());
        TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("BiYul"), ResBiyul_Slider->Value());
        TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, key, QStringLiteral("ResControlMode"),
                            Res_RadioButton->isChecked() ? 0 : 1);
    });
}
