/*
 * Builds the text-box controls at the top of a given page and keeps them in step with the selected
 * text-box caption. Control changes go through OptionChanged, which mirrors the font into the memo
 * and, unless caption edits are blocked, copies the style fields into the selected caption's
 * TBalloonItem. Selecting a text-box caption loads its item back into the controls with BlockApply
 * set. "글입력 >" and "모든파일적용" commit a text-box record built by PanelItem at a new place, then reset
 * the controls to their defaults. The constructor fills and resets the controls before connecting
 * them.
 */
#include "overlays/ui/TextPanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "history/ReplayEngine.h"
#include "overlays/CaptionPaint.h"
#include "overlays/Captions.h"
#include "overlays/ui/CaptionControls.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Slider.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes a spin box carrying the object name it is found by, limited to minimum…maximum.
QSpinBox *SpinBox(int minimum, int maximum, const char *name, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(minimum, maximum);
    return spin;
}

} // namespace

TTextPanel::TTextPanel(TEditorContext &context, QWidget *page) : QWidget(page), FContext(context)
{
    setObjectName(QStringLiteral("TextPanel"));
    // With any other layout the panel is only parented to page, not placed in it.
    if (auto *layout = qobject_cast<QVBoxLayout *>(page->layout()))
        layout->insertWidget(0, this);
    BuildControls();
    // Reset runs before ConnectControls, so setting the defaults triggers neither OptionChanged
    // nor MemoIntoCaption.
    ResetTextPanel();
    ConnectControls();
    TCanvasMouse &mouse = FContext.Mouse();
    mouse.SetFamilyHandlers(ofCaption, CaptionFrameHandlers(FContext));
    // Only captions with the lrTextBox role fill this panel; a null or other caption leaves it
    // unchanged. The handle lets the destructor remove the hook.
    FCaptionSelected = mouse.CaptionSelected.Add([this](TImageLayer *caption) {
        if (caption && caption->Role() == lrTextBox)
            LoadCaptionPanel(caption);
    });
}

TTextPanel::~TTextPanel() { FContext.Mouse().CaptionSelected.Remove(FCaptionSelected); }

void TTextPanel::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Text_Memo = new QPlainTextEdit(this);
    Text_Memo->setObjectName(QStringLiteral("Text_Memo"));
    Text_Memo->setFixedHeight(80);
    layout->addWidget(Text_Memo);

    auto *grid = new QGridLayout;
    Font_ComboBox = new QFontComboBox(this);
    Font_ComboBox->setObjectName(QStringLiteral("Font_ComboBox"));
    grid->addWidget(new QLabel(TVL_DM::_T("글꼴"), this), 0, 0);
    grid->addWidget(Font_ComboBox, 0, 1);
    FontSize_SpinEdit = SpinBox(1, 1000, "FontSize_SpinEdit", this);
    grid->addWidget(new QLabel(TVL_DM::_T("크기"), this), 1, 0);
    grid->addWidget(FontSize_SpinEdit, 1, 1);
    // These starting colours match the ones ResetTextPanel sets.
    FontColor_ComboEdit = new TColorButton(QColor(0, 0, 0), TVL_DM::_T("다른 색..."), this);
    FontColor_ComboEdit->setObjectName(QStringLiteral("FontColor_ComboEdit"));
    grid->addWidget(new QLabel(TVL_DM::_T("색상"), this), 2, 0);
    grid->addWidget(FontColor_ComboEdit, 2, 1, Qt::AlignLeft);
    layout->addLayout(grid);

    auto *styles = new QHBoxLayout;
    FontBig_Button1 = OptionButton("BOLD_", "FontBig_Button1", this);
    Fontlean_Button = OptionButton("ITALIC_", "Fontlean_Button", this);
    Fontunderline_Button = OptionButton("UNDERLINE_", "Fontunderline_Button", this);
    FontLeft_Image = OptionButton("LEFT_", "FontLeft_Image", this);
    FontCenter_Image = OptionButton("MIDDLE_", "FontCenter_Image", this);
    FontRight_image = OptionButton("RIGHT_", "FontRight_image", this);
    for (QToolButton *button : {FontBig_Button1, Fontlean_Button, Fontunderline_Button, FontLeft_Image,
                                FontCenter_Image, FontRight_image})
        styles->addWidget(button);
    styles->addStretch();
    layout->addLayout(styles);

    auto *outline = new QGridLayout;
    outline->addWidget(new QLabel(TVL_DM::_T("외곽선"), this), 0, 0);
    OutLine_CheckBox = new QCheckBox(TVL_DM::_T("적용"), this);
    OutLine_CheckBox->setObjectName(QStringLiteral("OutLine_CheckBox"));
    outline->addWidget(OutLine_CheckBox, 0, 1);
    OutlineColor_ComboEdit = new TColorButton(QColor(255, 0, 0), TVL_DM::_T("다른 색..."), this);
    OutlineColor_ComboEdit->setObjectName(QStringLiteral("OutlineColor_ComboEdit"));
    outline->addWidget(OutlineColor_ComboEdit, 0, 2);
    // The label spans the first two columns, so the spin box lines up with the colour buttons.
    outline->addWidget(new QLabel(TVL_DM::_T("선굵기(1-36)"), this), 1, 0, 1, 2);
    OutLineSize_SpinEdit = SpinBox(1, 36, "OutLineSize_SpinEdit", this);
    outline->addWidget(OutLineSize_SpinEdit, 1, 2);

    outline->addWidget(new QLabel(TVL_DM::_T("그림자"), this), 2, 0);
    Shadow_CheckBox = new QCheckBox(TVL_DM::_T("적용"), this);
    Shadow_CheckBox->setObjectName(QStringLiteral("Shadow_CheckBox"));
    outline->addWidget(Shadow_CheckBox, 2, 1);
    ShadowColor_ComboEdit = new TColorButton(QColor(0, 0, 255), TVL_DM::_T("다른 색..."), this);
    ShadowColor_ComboEdit->setObjectName(QStringLiteral("ShadowColor_ComboEdit"));
    outline->addWidget(ShadowColor_ComboEdit, 2, 2);
    outline->addWidget(new QLabel(TVL_DM::_T("투명도"), this), 3, 0);
    ShadowAlphi_Slider = new TSlider(this);
    ShadowAlphi_Slider->setObjectName(QStringLiteral("ShadowAlphi_Slider"));
    // Shadow alpha runs 0…255; reset puts it at 150.
    ShadowAlphi_Slider->SetRange(0, 255);
    outline->addWidget(ShadowAlphi_Slider, 3, 1, 1, 2);
    // Shadow offsets run 1…20; PanelItem stores them as LeftMargin and TopMargin.
    Shadow_X_SpinEdit = SpinBox(1, 20, "Shadow_X_SpinEdit", this);
    Shadow_Y_SpinEdit = SpinBox(1, 20, "Shadow_Y_SpinEdit", this);
    outline->addWidget(new QLabel(QStringLiteral("X / Y"), this), 4, 0);
    outline->addWidget(Shadow_X_SpinEdit, 4, 1);
    outline->addWidget(Shadow_Y_SpinEdit, 4, 2);
    layout->addLayout(outline);

    TextWrite_H_CheckBox = new QCheckBox(TVL_DM::_T("세로쓰기"), this);
    TextWrite_H_CheckBox->setObjectName(QStringLiteral("TextWrite_H_CheckBox"));
    // Though hidden, this box is still connected, read into Text_H and set from a loaded caption.
    TextWrite_H_CheckBox->hide();
    AddText_Button = new QPushButton(TVL_DM::_T("글입력 >"), this);
    AddText_Button->setObjectName(QStringLiteral("AddText_Button"));
    AllApply_Button = new QPushButton(TVL_DM::_T("모든파일적용"), this);
    AllApply_Button->setObjectName(QStringLiteral("AllApply_Button"));
    layout->addWidget(AddText_Button);
    layout->addWidget(AllApply_Button);
}

void TTextPanel::ConnectControls()
{
    // Memo text reaches the caption through MemoIntoCaption, not OptionChanged, so only style
    // changes run ApplyCaptionOptions.
    connect(Text_Memo, &QPlainTextEdit::textChanged, this, [this] { MemoIntoCaption(FContext, *Text_Memo, lrTextBox); });
    connect(Font_ComboBox, &QFontComboBox::currentFontChanged, this, &TTextPanel::OptionChanged);
    for (QSpinBox *spin : {FontSize_SpinEdit, OutLineSize_SpinEdit, Shadow_X_SpinEdit, Shadow_Y_SpinEdit})
        connect(spin, &QSpinBox::valueChanged, this, &TTextPanel::OptionChanged);
    for (TColorButton *color : {FontColor_ComboEdit, OutlineColor_ComboEdit, ShadowColor_ComboEdit})
        connect(color, &TColorButton::ColorChanged, this, &TTextPanel::OptionChanged);
    for (QToolButton *style : {FontBig_Button1, Fontlean_Button, Fontunderline_Button})
        connect(style, &QToolButton::toggled, this, &TTextPanel::OptionChanged);
    for (QCheckBox *box : {OutLine_CheckBox, Shadow_CheckBox, TextWrite_H_CheckBox})
        connect(box, &QCheckBox::toggled, this, &TTextPanel::OptionChanged);
    connect(ShadowAlphi_Slider, &TSlider::OnChange, this, &TTextPanel::OptionChanged);
    // Alignment buttons go through SetFontPosition, which keeps exactly one of the three checked.
    connect(FontLeft_Image, &QToolButton::clicked, this, [this] { SetFontPosition(dfpLeft); });
    connect(FontCenter_Image, &QToolButton::clicked, this, [this] { SetFontPosition(dfpCenter); });
    connect(FontRight_image, &QToolButton::clicked, this, [this] { SetFontPosition(dfpRight); });
    connect(AddText_Button, &QPushButton::clicked, this, [this] { MakeTextBox(true); });
    connect(AllApply_Button, &QPushButton::clicked, this, &TTextPanel::AllApply_ButtonClick);
}

void TTextPanel::ResetTextPanel()
{
    // BlockApply stays true for the whole reset and is restored by the guard on return; the
    // setters below still emit their signals while it is set.
    TFlagGuard block(FContext.BlockApply(), true);
    Text_Memo->setPlainText(TVL_DM::_T("내용을 입력하세요.."));
    Font_ComboBox->setCurrentFont(CaptionFont({QStringLiteral("돋움체")}, 10));
    FontSize_SpinEdit->setValue(10);
    FontColor_ComboEdit->SetColor(QColor(0, 0, 0));
    for (QToolButton *style : {FontBig_Button1, Fontlean_Button, Fontunderline_Button})
        style->setChecked(false);
    // SetFontPosition runs OptionChanged itself, which mirrors the memo and checks whether caption
    // edits are blocked.
    SetFontPosition(dfpLeft);
    OutLine_CheckBox->setChecked(false);
    OutlineColor_ComboEdit->SetColor(QColor(255, 0, 0));
    OutLineSize_SpinEdit->setValue(1);
    Shadow_CheckBox->setChecked(false);
    ShadowColor_ComboEdit->SetColor(QColor(0, 0, 255));
    ShadowAlphi_Slider->SetValue(150);
    Shadow_X_SpinEdit->setValue(1);
    Shadow_Y_SpinEdit->setValue(1);
    TextWrite_H_CheckBox->setChecked(false);
    // The memo is mirrored once more from the final control state.
    MirrorMemo();
}

void TTextPanel::SetFontPosition(TDrawFontPosition position)
{
    // PanelItem reads FFontPosition, not the button states.
    FFontPosition = position;
    FontLeft_Image->setChecked(position == dfpLeft);
    FontCenter_Image->setChecked(position == dfpCenter);
    FontRight_image->setChecked(position == dfpRight);
    OptionChanged();
}

void TTextPanel::MirrorMemo()
{
    // The memo shows family, bold, italic, underline and colour; the size is left out.
    MirrorMemoFont(*Text_Memo, Font_ComboBox->currentFont().family(), FontBig_Button1->isChecked(),
                   Fontlean_Button->isChecked(), Fontunderline_Button->isChecked(), FontColor_ComboEdit->Color());
}

// Every field is read from the controls at call time; the two shadow offsets fill LeftMargin and
// TopMargin.
TBalloonItem TTextPanel::PanelItem() const
{
    TBalloonItem item;
    item.CreateType = ckTextBox;
    item.Caption = MemoLines(*Text_Memo);
    item.Font = {Font_ComboBox->currentFont().family(),  FontSize_SpinEdit->value(),
                 ToColor32(FontColor_ComboEdit->Color()), FontBig_Button1->isChecked(),
                 Fontlean_Button->isChecked(),            Fontunderline_Button->isChecked()};
    item.Font_Position = FFontPosition;
    item.Text_H = TextWrite_H_CheckBox->isChecked();
    item.FontOutLine = OutLine_CheckBox->isChecked();
    item.FontOutLine_Color = ToColor32(OutlineColor_ComboEdit->Color());
    item.FontOutLIne_Width = OutLineSize_SpinEdit->value();
    item.Shadow = Shadow_CheckBox->isChecked();
    item.shadow_Color = ToColor32(ShadowColor_ComboEdit->Color());
    item.Shadow_Alpha = ShadowAlphi_Slider->Value();
    item.LeftMargin = Shadow_X_SpinEdit->value();
    item.TopMargin = Shadow_Y_SpinEdit->value();
    return item;
}

void TTextPanel::OptionChanged()
{
    MirrorMemo();
    // The memo always follows the controls; the caption follows only when edits are not blocked.
    if (!CaptionEditsBlocked(FContext))
        ApplyCaptionOptions();
}

void TTextPanel::ApplyCaptionOptions()
{
    TImageLayer *caption = SelectedCaption(FContext, lrTextBox);
    if (!caption)
        return;
    // The caption's item is changed in place. Its text and CreateType are kept, since text reaches
    // it through MemoIntoCaption.
    TBalloonItem &item = *CaptionItem(*caption);
    const TBalloonItem panel = PanelItem();
    item.Font = panel.Font;
    item.Font_Position = panel.Font_Position;
    item.Text_H = panel.Text_H;
    item.FontOutLine = panel.FontOutLine;
    item.FontOutLine_Color = panel.FontOutLine_Color;
    item.FontOutLIne_Width = panel.FontOutLIne_Width;
    item.Shadow = panel.Shadow;
    item.shadow_Color = panel.shadow_Color;
    item.Shadow_Alpha = panel.Shadow_Alpha;
    item.LeftMargin = panel.LeftMargin;
    item.TopMargin = panel.TopMargin;
    // CaptionChanged runs once, after all fields are copied.
    CaptionChanged(FContext, *caption);
}

void TTextPanel::LoadCaptionPanel(TImageLayer *caption)
{
    const TBalloonItem *item = caption ? CaptionItem(*caption) : nullptr;
    if (!item)
        return;
    // As in ResetTextPanel, BlockApply stays set until return while the setters below emit their
    // signals.
    TFlagGuard block(FContext.BlockApply(), true);
    SetMemoLines(*Text_Memo, item->Caption);
    Font_ComboBox->setCurrentFont(CaptionFont(item->Font, item->Font.Size));
    FontSize_SpinEdit->setValue(item->Font.Size);
    FontColor_ComboEdit->SetColor(ToQColor(item->Font.Color));
    FontBig_Button1->setChecked(item->Font.Bold);
    Fontlean_Button->setChecked(item->Font.Italic);
    Fontunderline_Button->setChecked(item->Font.Underline);
    // Called before the boxes below are loaded, so its OptionChanged sees half-loaded controls;
    // MirrorMemo at the end shows the final state.
    SetFontPosition(item->Font_Position);
    TextWrite_H_CheckBox->setChecked(item->Text_H);
    OutLine_CheckBox->setChecked(item->FontOutLine);
    OutlineColor_ComboEdit->SetColor(ToQColor(item->FontOutLine_Color));
    OutLineSize_SpinEdit->setValue(item->FontOutLIne_Width);
    Shadow_CheckBox->setChecked(item->Shadow);
    ShadowColor_ComboEdit->SetColor(ToQColor(item->shadow_Color));
    ShadowAlphi_Slider->SetValue(item->Shadow_Alpha);
    Shadow_X_SpinEdit->setValue(item->LeftMargin);
    Shadow_Y_SpinEdit->setValue(item->TopMargin);
    MirrorMemo();
}

void TTextPanel::MakeTextBox(bool centred, const QPoint &click)
{
    if (!CaptionPhotoShown(FContext))
        return;
    const TBitmap32 &photo = FContext.Canvas().Bitmap();
    // A click places a box only if the press did not drop a caption, no caption is selected and
    // the click lies on the photo. For an 800 × 600 photo, (799, 599) is inside and (800, 10) is
    // not, since QRect's right edge is width − 1.
    if (!centred && (FContext.Mouse().CaptionDroppedByPress() || FContext.Mouse().Selected(ofCaption) ||
                     !QRect(0, 0, photo.Width(), photo.Height()).contains(click)))
        return;
    // centred uses the canvas's default place; otherwise the place comes from the click point.
    CommitTextBox(centred ? NewCaptionPlace(FContext.Canvas()) : NewCaptionPlace(FContext.Canvas(), click), false);
}

void TTextPanel::AllApply_ButtonClick()
{
    if (!CaptionPhotoShown(FContext))
        return;
    // Every photo gets the box at the default centred place.
    CommitTextBox(NewCaptionPlace(FContext.Canvas()), true);
}

void TTextPanel::CommitTextBox(const QRectF &place, bool allFiles)
{
    // Overlay selections are dropped before the commit.
    FContext.Mouse().DropOverlaySelections();
    try {
        FContext.Commit(TextBoxRecord(PanelItem(), place), allFiles ? csAllPhotos : csCurrentPhoto, caRunApplier);
    } catch (const std::exception &error) {
        ShowError(window(), QString::fromUtf8(error.what()));
        return;
    }
    // The controls are reset only after a successful commit; on an error they keep what the user
    // entered.
    ResetTextPanel();
}
