/*
 * Builds the balloon page and keeps it and the selected balloon caption in step. Each control
 * change goes through OptionChanged: it mirrors the font onto the memo and, unless edits are
 * blocked, writes the page into the selected balloon with ApplyCaptionOptions. Selecting a balloon
 * on the canvas calls LoadCaptionPanel, which fills the controls while BlockApply is set, so the
 * signals it causes do not write back. The add button builds a TBalloonItem from PanelItem and
 * commits a balloon record for the shown photo.
 */
#include "overlays/ui/BalloonPanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "documents/ImageCodecs.h"
#include "history/ReplayEngine.h"
#include "overlays/CaptionPaint.h"
#include "overlays/Captions.h"
#include "overlays/ui/CaptionControls.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Slider.h"
#include "i18n/Translation.h"
#include "ArtworkNames.h"
#include "ResourcePictures.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Eight captions, one per radio button; the index of each is the orientation value stored in
// FBalloonOption.
const char *const OrientationCaptions[] = {N_("원본"),   N_("좌우"),          N_("좌우 + 상하"), N_("상하"),
                                           N_("반시계"), N_("반시계 + 상하"), N_("시계"),       N_("시계 + 상하")};

} // namespace

// The panel's parent is the "Ec_Balloon" edit page taken from the context.
TBalloonPanel::TBalloonPanel(TEditorContext &context)
    : QWidget(context.EditPage(QStringLiteral("Ec_Balloon"))), FContext(context)
{
    setObjectName(QStringLiteral("BalloonPanel"));
    // Controls are built before they are connected, so values set while building raise no
    // handlers. ChooseShape(0) is then called directly because the first item's index change went
    // unheard.
    BuildControls();
    ConnectControls();
    ChooseShape(0);
    TEditorContext::JoinEditPage(this, TVL_DM::_T("말풍선 넣기"));

    FContext.SetCanvasTool(iectBalloon, PanningTool());
    // Each entry to the page refreshes the opacity text and resets the shape to the first. That
    // reset raises ChooseShape and OptionChanged only when the index actually changes.
    FContext.AddPageEntry(iectBalloon, [this] {
        ShowOpacityText();
        Ball_ImageComboBox->setCurrentIndex(0);
    });
    TCanvasMouse &mouse = FContext.Mouse();
    mouse.SetFamilyHandlers(ofCaption, CaptionFrameHandlers(FContext));
    // The handle is kept so the destructor can remove this handler. Captions of roles other than
    // balloon are ignored.
    FCaptionSelected = mouse.CaptionSelected.Add([this](TImageLayer *caption) {
        if (caption && caption->Role() == lrBalloon)
            LoadCaptionPanel(caption);
    });
}

// Removing the handler stops the mouse from calling into a destroyed panel.
TBalloonPanel::~TBalloonPanel() { FContext.Mouse().CaptionSelected.Remove(FCaptionSelected); }

void TBalloonPanel::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Ball_ImageComboBox = new QComboBox(this);
    Ball_ImageComboBox->setObjectName(QStringLiteral("Ball_ImageComboBox"));
    const int side = VellumiArt::BalloonThumbSize;
    Ball_ImageComboBox->setIconSize(QSize(side, side));
    for (int shape = 0; shape < BalloonShapeCount; ++shape) {
        const QString name = QStringLiteral("BALLOON%1").arg(shape + 1);
        // The item text is the 1-based shape number, and the icon is the resource picture
        // "BALLOON" plus that number.
        Ball_ImageComboBox->addItem(QIcon(QPixmap::fromImage(LoadResourcePicture(name))), QString::number(shape + 1));
    }
    layout->addWidget(Ball_ImageComboBox);

    auto *options = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        auto *radio = new QRadioButton(TVL_DM::_T(OrientationCaptions[i]), this);
        radio->setObjectName(QStringLiteral("Balloon_RadioButton%1").arg(i + 1));
        // The radios fill a 4 × 2 grid: i / 2 is the row and i % 2 the column, so option 5 sits at
        // row 2, column 1.
        options->addWidget(radio, i / 2, i % 2);
        Balloon_RadioButtons[std::size_t(i)] = radio;
    }
    Balloon_RadioButtons[0]->setChecked(true);
    layout->addLayout(options);

    auto *opacity = new QHBoxLayout;
    opacity->addWidget(new QLabel(TVL_DM::_T("투명도"), this));
    FontAlpha_Slider = new TSlider(this);
    FontAlpha_Slider->setObjectName(QStringLiteral("FontAlpha_Slider"));
    // The opacity runs 0 to 255 and starts fully opaque; the read-only edit next to it shows the
    // value as a percentage.
    FontAlpha_Slider->SetRange(0, 255);
    FontAlpha_Slider->SetValue(255);
    opacity->addWidget(FontAlpha_Slider, 1);
    FontAlpha_Edit = new QLineEdit(this);
    FontAlpha_Edit->setObjectName(QStringLiteral("FontAlpha_Edit"));
    FontAlpha_Edit->setReadOnly(true);
    FontAlpha_Edit->setFixedWidth(48);
    opacity->addWidget(FontAlpha_Edit);
    layout->addLayout(opacity);

    Balloon_Memo = new QPlainTextEdit(TVL_DM::_T("내용을 입력하세요.."), this);
    Balloon_Memo->setObjectName(QStringLiteral("Balloon_Memo"));
    Balloon_Memo->setFixedHeight(80);
    layout->addWidget(Balloon_Memo);

    auto *font = new QGridLayout;
    Balloon_FontComboBox = new QFontComboBox(this);
    Balloon_FontComboBox->setObjectName(QStringLiteral("Balloon_FontComboBox"));
    Balloon_FontComboBox->setCurrentFont(CaptionFont({QStringLiteral("돋움체")}, 10));
    font->addWidget(new QLabel(TVL_DM::_T("글꼴"), this), 0, 0);
    font->addWidget(Balloon_FontComboBox, 0, 1);
    Balloon_SpinEdit = new QSpinBox(this);
    Balloon_SpinEdit->setObjectName(QStringLiteral("Balloon_SpinEdit"));
    // The size must be at least 1; LoadCaptionPanel relies on this by skipping sizes of 0 or less.
    Balloon_SpinEdit->setRange(1, 1000);
    Balloon_SpinEdit->setValue(10);
    font->addWidget(new QLabel(TVL_DM::_T("크기"), this), 1, 0);
    font->addWidget(Balloon_SpinEdit, 1, 1);
    Balloon_ColorButton = new TColorButton(QColor(0, 0, 0), TVL_DM::_T("다른 색..."), this);
    Balloon_ColorButton->setObjectName(QStringLiteral("Balloon_ColorButton"));
    font->addWidget(new QLabel(TVL_DM::_T("색상"), this), 2, 0);
    font->addWidget(Balloon_ColorButton, 2, 1, Qt::AlignLeft);
    layout->addLayout(font);

    auto *styles = new QHBoxLayout;
    // Each prefix is combined with a state letter by ShowOptionState to pick the button's icon.
    Ball_Font_Big_ToolButton = OptionButton("BOLD_", "Ball_Font_Big_ToolButton", this);
    Ball_Font_lean_ToolButton = OptionButton("ITALIC_", "Ball_Font_lean_ToolButton", this);
    Ball_Font_Under_ToolButton = OptionButton("UNDERLINE_", "Ball_Font_Under_ToolButton", this);
    for (QToolButton *button : {Ball_Font_Big_ToolButton, Ball_Font_lean_ToolButton, Ball_Font_Under_ToolButton})
        styles->addWidget(button);
    styles->addStretch();
    layout->addLayout(styles);

    Apply_Balloon_Button = new QPushButton(TVL_DM::_T("말풍선 추가 >"), this);
    Apply_Balloon_Button->setObjectName(QStringLiteral("Apply_Balloon_Button"));
    layout->addWidget(Apply_Balloon_Button);
    // The opacity text and memo font are set once here, because the signals that normally update
    // them are not connected yet.
    ShowOpacityText();
    MirrorMemo();
}

void TBalloonPanel::ConnectControls()
{
    connect(Ball_ImageComboBox, &QComboBox::currentIndexChanged, this, [this](int shape) {
        // The file name must change before OptionChanged, since PanelItem reads FBalloonFIleName.
        ChooseShape(shape);
        OptionChanged();
    });
    for (int i = 0; i < 8; ++i)
        connect(Balloon_RadioButtons[std::size_t(i)], &QRadioButton::clicked, this, [this, i] {
            ChooseOption(i);
            OptionChanged();
        });
    connect(FontAlpha_Slider, &TSlider::OnChange, this, [this] {
        ShowOpacityText();
        OptionChanged();
    });
    // Memo edits go only into the caption text, not through OptionChanged, so typing never reloads
    // the picture.
    connect(Balloon_Memo, &QPlainTextEdit::textChanged, this, [this] { MemoIntoCaption(FContext, *Balloon_Memo, lrBalloon); });
    connect(Balloon_FontComboBox, &QFontComboBox::currentFontChanged, this, &TBalloonPanel::OptionChanged);
    connect(Balloon_SpinEdit, &QSpinBox::valueChanged, this, &TBalloonPanel::OptionChanged);
    connect(Balloon_ColorButton, &TColorButton::ColorChanged, this, &TBalloonPanel::OptionChanged);
    for (QToolButton *style : {Ball_Font_Big_ToolButton, Ball_Font_lean_ToolButton, Ball_Font_Under_ToolButton})
        connect(style, &QToolButton::toggled, this, &TBalloonPanel::OptionChanged);
    connect(Apply_Balloon_Button, &QPushButton::clicked, this, &TBalloonPanel::Apply_Balloon_ButtonClick);
}

void TBalloonPanel::ChooseShape(int shape)
{
    // BalloonFile can give an empty name; Apply_Balloon_ButtonClick checks for that.
    FBalloonFIleName = BalloonFile(shape);
}

void TBalloonPanel::ChooseOption(int option)
{
    FBalloonOption = option;
    // Checking the radio here keeps the radios in step when the option comes from LoadCaptionPanel
    // rather than a click.
    Balloon_RadioButtons[std::size_t(option)]->setChecked(true);
}

void TBalloonPanel::ShowOpacityText()
{
    // 128 / 255 × 100 = 50.2, shown as "50%"; 255 shows as "100%".
    const int percent = int(std::nearbyint(FontAlpha_Slider->Value() / 255.0 * 100));
    FontAlpha_Edit->setText(QStringLiteral("%1%").arg(percent));
}

void TBalloonPanel::MirrorMemo()
{
    MirrorMemoFont(*Balloon_Memo, Balloon_FontComboBox->currentFont().family(), Ball_Font_Big_ToolButton->isChecked(),
                   Ball_Font_lean_ToolButton->isChecked(), Ball_Font_Under_ToolButton->isChecked(),
                   Balloon_ColorButton->Color());
}

TBalloonItem TBalloonPanel::PanelItem() const
{
    TBalloonItem item;
    item.CreateType = ckBalloon;
    item.FileName = FBalloonFIleName;
    // The index comes from the combo box, while the file name comes from the last ChooseShape.
    item.BmpFileIndex = Ball_ImageComboBox->currentIndex();
    item.BmpFIleOption = FBalloonOption;
    item.FontAlpha = FontAlpha_Slider->Value();
    item.Caption = MemoLines(*Balloon_Memo);
    item.Font = {Balloon_FontComboBox->currentFont().family(), Balloon_SpinEdit->value(),
                 ToColor32(Balloon_ColorButton->Color()),      Ball_Font_Big_ToolButton->isChecked(),
                 Ball_Font_lean_ToolButton->isChecked(),       Ball_Font_Under_ToolButton->isChecked()};
    return item;
}

void TBalloonPanel::OptionChanged()
{
    MirrorMemo();
    // The memo font is mirrored even while edits are blocked, so a loaded balloon's font still
    // shows in the memo.
    if (!CaptionEditsBlocked(FContext))
        ApplyCaptionOptions();
}

void TBalloonPanel::ApplyCaptionOptions()
{
    TImageLayer *caption = SelectedCaption(FContext, lrBalloon);
    if (!caption)
        return;
    TBalloonItem &item = *CaptionItem(*caption);
    const TBalloonItem panel = PanelItem();
    // Only a change of file, orientation or shape reloads the picture; font and opacity changes
    // just repaint and log.
    if (panel.FileName != item.FileName || panel.BmpFIleOption != item.BmpFIleOption ||
        panel.BmpFileIndex != item.BmpFileIndex) {
        // The copy lets a failed reload put back the old picture fields. The method then returns
        // before the font is applied or anything is logged.
        const TBalloonItem old = item;
        item.FileName = panel.FileName;
        item.BmpFileIndex = panel.BmpFileIndex;
        item.BmpFIleOption = panel.BmpFIleOption;
        try {
            ReloadBalloonPicture(*caption);
        } catch (const EImageDecode &error) {
            item = old;
            ShowError(window(), TVL_DM::_T("파일이 없습니다.") + QStringLiteral("\n\n") + QString::fromUtf8(error.what()));
            return;
        }
    }
    item.Font = panel.Font;
    item.FontAlpha = panel.FontAlpha;
    // CaptionChanged logs the caption into the selected photo's list and marks the layer changed.
    CaptionChanged(FContext, *caption);
}

void TBalloonPanel::LoadCaptionPanel(TImageLayer *caption)
{
    const TBalloonItem *item = caption ? CaptionItem(*caption) : nullptr;
    if (!item)
        return;
    // BlockApply stays true while the controls are set, so each OptionChanged they raise sees
    // CaptionEditsBlocked and writes nothing.
    TFlagGuard block(FContext.BlockApply(), true);
    Balloon_FontComboBox->setCurrentFont(CaptionFont(item->Font, item->Font.Size));
    // Through its signal this also calls ChooseShape, updating FBalloonFIleName to the balloon's
    // shape.
    Ball_ImageComboBox->setCurrentIndex(item->BmpFileIndex);
    FontAlpha_Slider->SetValue(item->FontAlpha);
    ShowOpacityText();
    // The clamp keeps the index inside the eight radios.
    ChooseOption(std::clamp(item->BmpFIleOption, 0, 7));
    if (item->Font.Size > 0)
        Balloon_SpinEdit->setValue(item->Font.Size);
    Balloon_ColorButton->SetColor(ToQColor(item->Font.Color));
    Ball_Font_Big_ToolButton->setChecked(item->Font.Bold);
    Ball_Font_lean_ToolButton->setChecked(item->Font.Italic);
    Ball_Font_Under_ToolButton->setChecked(item->Font.Underline);
    SetMemoLines(*Balloon_Memo, item->Caption);
    MirrorMemo();
}

void TBalloonPanel::Apply_Balloon_ButtonClick()
{
    // Without a selected photo that has pixels, the click does nothing.
    if (!CaptionPhotoShown(FContext))
        return;
    FContext.Mouse().DropOverlaySelections();
    // Artwork is read when it is used: the file may have gone since the shape was chosen.
    ChooseShape(Ball_ImageComboBox->currentIndex());
    const TBalloonItem item = PanelItem();
    // An empty name means the shape's artwork was not found. The expected path is shown and
    // nothing is committed.
    if (item.FileName.isEmpty()) {
        ShowError(window(), TVL_DM::_T("파일이 없습니다.") + QStringLiteral("\n\n") + BalloonPath(item.BmpFileIndex));
        return;
    }
    try {
        // Any exception from building or committing the record is shown, and nothing is added.
        FContext.Commit(BalloonRecord(item, NewCaptionPlace(FContext.Canvas())), csCurrentPhoto, caRunApplier);
    } catch (const std::exception &error) {
        ShowError(window(), QString::fromUtf8(error.what()));
    }
}
