/*
 * Builds the join page's controls and produces the joined picture. Own, first, largest and
 * smallest size modes build at once through ChooseSizeMode. Reference mode only enables the spin
 * box and slider, which set FImgPaste_W and FImgPaste_H, and then builds on slider release or "적용"
 * through BuildReference. BuildJoin decodes every photo from its file, plans sizes with PlanJoin,
 * may ask about the size limit, renders into the join view, and ShowJoined refreshes the readouts.
 * FApply_Bool, FImgPaste_Bool and FBuilding stop handlers from starting a second build while
 * processEvents runs inside one.
 */
#include "geometry/ui/JoinPanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "app/ui/OpeningForm.h"
#include "documents/ImageCodecs.h"
#include "geometry/JoinPhotos.h"
#include "i18n/Translation.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Slider.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <new>

namespace {

// A sunken, centred label used as a read-only value readout.
QLabel *ValuePanel(const char *name, QWidget *parent)
{
    auto *panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    return panel;
}

QString LimitQuestion(int offered, bool beside)
{
    const QString text = beside ? Tr("전체 이어붙인 이미지의 최대크기(가로)를 초과하였습니다.\n\r"
                                    "한장당 가질 수 있는 최대 크기는 %d(가로)입니다.\n\r변경 하시겠습니까?")
                                : Tr("전체 이어붙인 이미지의 최대크기(세로)를 초과하였습니다.\n\r"
                                    "한장당 가질 수 있는 최대 크기는 %d(세로)입니다.\n\r변경 하시겠습니까?");
    // The translated text carries a literal "%d", which is replaced here rather than through arg;
    // an offered size of 5000 puts "5000" where "%d" stood.
    return QString(text).replace(QStringLiteral("%d"), QString::number(offered));
}

QString OwnSizeTooLarge(const QSize &joined, bool beside)
{
    // Reports the joined size and both limits: JoinLengthLimit applies to the side along the join
    // direction, and JoinAcrossLimit applies to the other side.
    return Tr("이어붙인 이미지의 크기(%1 x %2)가 최대 크기를 초과하였습니다.\n"
             "%3는 %4 미만, %5는 %6 이하여야 합니다.\n다른 크기 맞춤을 선택하십시오.")
        .arg(joined.width())
        .arg(joined.height())
        .arg(beside ? Tr("가로") : Tr("세로"))
        .arg(JoinLengthLimit)
        .arg(beside ? Tr("세로") : Tr("가로"))
        .arg(JoinAcrossLimit);
}

} // namespace

TJoinPanel::TJoinPanel(TEditorContext &context)
    : QWidget(context.EditPage(QStringLiteral("EC_ImgPaste"))), FContext(context)
{
    setObjectName(QStringLiteral("JoinPanel"));
    BuildControls();
    if (QWidget *page = parentWidget()) {
        if (auto *pageLayout = qobject_cast<QVBoxLayout *>(page->layout()))
            pageLayout->insertWidget(1, this);
    }
    connect(&FContext, &TEditorContext::ModeChanged, this, [this](TIMGEDITCONTROLTYPE mode) {
        if (mode == iectImgPaste)
            BuildOwnSizes();
    });
    connect(&FContext, &TEditorContext::PhotosChanged, this, [this] {
        // A rebuild happens only in join mode and only when the list of file paths differs from
        // the last joined one. A change that leaves the same paths in the same order does not
        // rebuild.
        if (FContext.Mode() == iectImgPaste && PhotoPaths() != FJoinedPaths)
            BuildOwnSizes();
    });
}

void TJoinPanel::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabBar(this);
    PageControl2->setObjectName("PageControl2");
    PageControl2->addTab(Tr("밑으로"));
    PageControl2->addTab(Tr("옆으로"));
    // Tab 1 is the one Beside() treats as side by side, so the page starts in that direction.
    PageControl2->setCurrentIndex(1);
    layout->addWidget(PageControl2);

    auto *sizes = new QGridLayout;
    ImgP_FUllSize_Panel = ValuePanel("ImgP_FUllSize_Panel", this);
    ImgP_Standard_Panel = ValuePanel("ImgP_Standard_Panel", this);
    Standard_Label = new QLabel(Tr("세로 (픽셀)"), this);
    Standard_Label->setObjectName("Standard_Label");
    sizes->addWidget(new QLabel(Tr("전체크기"), this), 0, 0);
    sizes->addWidget(ImgP_FUllSize_Panel, 0, 1, 1, 2);
    sizes->addWidget(new QLabel(Tr("기준크기"), this), 1, 0);
    sizes->addWidget(ImgP_Standard_Panel, 1, 1);
    sizes->addWidget(Standard_Label, 1, 2);
    sizes->setColumnStretch(1, 1);
    layout->addLayout(sizes);

    auto radio = [this, layout](const char *name, const char *caption) {
        auto *button = new QRadioButton(Tr(caption), this);
        button->setObjectName(name);
        layout->addWidget(button);
        return button;
    };
    ImgSize_User_RadioButton = radio("ImgSize_User_RadioButton", N_("기준 크기 지정"));
    auto *reference = new QGridLayout;
    RxSpinEdit1 = new QSpinBox(this);
    RxSpinEdit1->setObjectName("RxSpinEdit1");
    // The typed reference side cannot go beyond the limit across the join.
    RxSpinEdit1->setRange(1, JoinAcrossLimit);
    RxSpinEdit1->setValue(1);
    ImgPaste_Slider = new TSlider(this);
    ImgPaste_Slider->setObjectName("ImgPaste_Slider");
    // The slider gives a percentage of the canvas size, and 150 matches the panel's starting text.
    ImgPaste_Slider->SetRange(10, 300);
    ImgPaste_Slider->SetValue(150);
    ImgSize_Panel = ValuePanel("ImgSize_Panel", this);
    ImgSize_Panel->setText(QStringLiteral("150%"));
    ImgSize_Panel->setFixedWidth(48);
    reference->addWidget(RxSpinEdit1, 0, 0, 1, 2);
    reference->addWidget(new QLabel(Tr("크기조절"), this), 1, 0, 1, 2);
    reference->addWidget(ImgPaste_Slider, 2, 0);
    reference->addWidget(ImgSize_Panel, 2, 1);
    layout->addLayout(reference);
    ImgSize_Orijinal_RadioButton = radio("ImgSize_Orijinal_RadioButton", N_("원본 사진 크기 유지"));
    ImgSize_First_RadioButton = radio("ImgSize_First_RadioButton", N_("첫번째 사진 크기에 맞춤"));
    ImgSize_Bigsize_RadioButton = radio("ImgSize_Bigsize_RadioButton", N_("큰 사진 크기에 맞춤"));
    ImgSize_Small_RadioButton = radio("ImgSize_Small_RadioButton", N_("작은 사진 크기에 맞춤"));
    ImgSize_Orijinal_RadioButton->setChecked(true);
    // The reference controls start disabled; only ImgSize_User_RadioButtonClick enables them.
    RxSpinEdit1->setEnabled(false);
    ImgPaste_Slider->setEnabled(false);
    Button31 = new QPushButton(Tr("적용"), this);
    Button31->setObjectName("Button31");
    layout->addWidget(Button31);

    connect(PageControl2, &QTabBar::currentChanged, this, &TJoinPanel::PageControl2Change);
    connect(ImgSize_User_RadioButton, &QRadioButton::clicked, this, &TJoinPanel::ImgSize_User_RadioButtonClick);
    connect(ImgSize_Orijinal_RadioButton, &QRadioButton::clicked, this,
            &TJoinPanel::ImgSize_Orijinal_RadioButtonClick);
    connect(ImgSize_First_RadioButton, &QRadioButton::clicked, this, &TJoinPanel::ImgSize_First_RadioButtonClick);
    connect(ImgSize_Bigsize_RadioButton, &QRadioButton::clicked, this, &TJoinPanel::ImgSize_Bigsize_RadioButtonClick);
    connect(ImgSize_Small_RadioButton, &QRadioButton::clicked, this, &TJoinPanel::ImgSize_Small_RadioButtonClick);
    connect(RxSpinEdit1, &QSpinBox::valueChanged, this, &TJoinPanel::RxSpinEdit1Change);
    connect(ImgPaste_Slider, &TSlider::OnChange, this, &TJoinPanel::ImgPaste_SliderChange);
    connect(ImgPaste_Slider, &TSlider::OnStopTracking, this, &TJoinPanel::ImgPaste_SliderStopTracking);
    connect(ImgPaste_Slider, &TSlider::MouseUp, this, &TJoinPanel::ImgPaste_SliderMouseUp);
    connect(Button31, &QPushButton::clicked, this, &TJoinPanel::Button31Click);
}

bool TJoinPanel::Beside() const { return PageControl2->currentIndex() == 1; }

QStringList TJoinPanel::PhotoPaths() const
{
    const TUndoRedoImgList &photos = FContext.DataModule().FUndoRedoImgList;
    QStringList paths;
    for (int i = 0; i < photos.Count(); ++i)
        paths << photos.GetItem(i).OriFilePath;
    return paths;
}

void TJoinPanel::ChooseSizeMode(int mode)
{
    // A mode chosen while a build is under way through this panel is dropped.
    if (FApply_Bool)
        return;
    FApply_Bool = true;
    BuildJoin(mode, Beside());
    // The mode is recorded after BuildJoin returns, even when that build failed or was cancelled.
    FLastPaste_OP = mode;
    RxSpinEdit1->setEnabled(false);
    ImgPaste_Slider->setEnabled(false);
    FApply_Bool = false;
}

void TJoinPanel::ImgSize_Orijinal_RadioButtonClick() { ChooseSizeMode(jmOwnSize); }

void TJoinPanel::ImgSize_First_RadioButtonClick() { ChooseSizeMode(jmFirst); }

void TJoinPanel::ImgSize_Bigsize_RadioButtonClick() { ChooseSizeMode(jmLargest); }

void TJoinPanel::ImgSize_Small_RadioButtonClick() { ChooseSizeMode(jmSmallest); }

void TJoinPanel::ImgSize_User_RadioButtonClick()
{
    // No build happens here. Reference mode builds only on slider release or "적용", using the size
    // last set by the spin box or slider.
    FLastPaste_OP = jmReference;
    RxSpinEdit1->setEnabled(true);
    ImgPaste_Slider->setEnabled(true);
}

void TJoinPanel::BuildOwnSizes()
{
    ImgSize_Orijinal_RadioButton->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to build.
    ImgSize_Orijinal_RadioButtonClick();
}

void TJoinPanel::RxSpinEdit1Change()
{
    // ShowJoined sets BlockApply while it writes the joined size into the field, so that value
    // does not replace the reference size.
    if (FContext.BlockApply())
        return;
    const QSize reference = TypedJoinReference(RxSpinEdit1->value(), Beside());
    FImgPaste_W = reference.width();
    FImgPaste_H = reference.height();
}

void TJoinPanel::ImgPaste_SliderChange()
{
    const int percent = ImgPaste_Slider->Value();
    ImgSize_Panel->setText(QString::number(percent) + u'%');
    const QWidget *canvas = FContext.CanvasWidget();
    // The viewport size is used when there is no canvas widget. An 800 x 600 canvas at 150 gives a
    // reference of 1200 x 900.
    const QSize control = canvas ? canvas->size() : FContext.Canvas().ViewportSize();
    FImgPaste_W = int(std::rint(control.width() / 100.0 * percent));
    FImgPaste_H = int(std::rint(control.height() / 100.0 * percent));
}

void TJoinPanel::ImgPaste_SliderMouseUp(int x, int y)
{
    // A mouse-up during a reference build is ignored.
    if (FImgPaste_Bool)
        return;
    const int before = ImgPaste_Slider->Value();
    SetScroolDown(x, y, ImgPaste_Slider, -10);
    // A build happens only if the mouse-up actually moved the value.
    if (ImgPaste_Slider->Value() != before)
        ImgPaste_SliderStopTracking();
}

void TJoinPanel::BuildReference()
{
    FApply_Bool = true;
    // Both flags are held for the whole build, so slider handlers and mode buttons reached through
    // processEvents do nothing.
    FImgPaste_Bool = true;
    BuildJoin(FLastPaste_OP, Beside());
    FImgPaste_Bool = false;
    FApply_Bool = false;
}

void TJoinPanel::ImgPaste_SliderStopTracking()
{
    if (!FApply_Bool)
        BuildReference();
}

void TJoinPanel::Button31Click()
{
    // The button builds only in reference mode.
    if (!FApply_Bool && ImgSize_User_RadioButton->isChecked())
        BuildReference();
}

void TJoinPanel::PageControl2Change()
{
    // The label names the side across the join: the height when joining side by side, the width
    // when stacking. This matches what ShowJoined computes.
    Standard_Label->setText(Beside() ? Tr("세로 (픽셀)") : Tr("가로 (픽셀)"));
    // Every direction change returns to the own-size mode and rebuilds.
    BuildOwnSizes();
}

void TJoinPanel::BuildJoin(int Mode, bool Beside)
{
    const int selected = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    if (selected < 0 || FBuilding)
        return;
    // FBuilding refuses a nested BuildJoin reached through the processEvents calls below.
    TFlagGuard building(FBuilding, true);
    TVL_Opening_Form *waitBox = FContext.WaitBox();
    bool waiting = false;
    auto wait = [&](bool on) {
        // The box is shown or closed only when its state changes, so the repeated wait(false)
        // calls on the exit paths do nothing extra.
        if (!waitBox || on == waiting)
            return;
        waiting = on;
        if (on)
            waitBox->ShowWaiting();
        else
            waitBox->FormUserClose();
    };
    wait(true);
    // This lets the wait box paint before the slow decoding; queued handlers may also run here,
    // which the flags hold off.
    QApplication::processEvents();
    // Read from the files: edits made to the photos are no part of the join.
    const QStringList paths = PhotoPaths();
    std::vector<TBitmap32> photos;
    try {
        photos = DecodeJoinPhotos(int(paths.size()),
                                  [&paths](int i, TBitmap32 &target) { LoadPhotoFile(paths[i], target); });
    } catch (const std::exception &error) {
        wait(false);
        ShowError(window(), Tr("다음 사진을 열 수 없습니다.") + QStringLiteral("\n\n") + QString::fromUtf8(error.what()));
        return;
    }
    std::vector<QSize> sizes;
    for (const TBitmap32 &photo : photos)
        sizes.emplace_back(photo.Width(), photo.Height());
    // The reference size is passed for every mode.
    TJoinPlan plan = PlanJoin(Mode, Beside, QSize(FImgPaste_W, FImgPaste_H), sizes);
    if (!plan.OwnSizeFits) {
        wait(false);
        ShowError(window(), OwnSizeTooLarge(plan.Joined, Beside));
        return;
    }
    if (plan.AskLimit) {
        wait(false);
        // Cancel ends the build with the view unchanged. OK lets AcceptJoinLimit adjust the plan
        // before rendering continues under the wait box.
        if (!AskOkCancel(window(), LimitQuestion(plan.Offered, Beside)))
            return;
        AcceptJoinLimit(plan, Beside);
        wait(true);
    }
    TBitmap32 joined;
    try {
        BuildJoinPicture(photos, Mode, Beside, plan, joined);
    } catch (const ERasterTooLarge &) {
        wait(false);
        ShowError(window(), Tr("메모리가 부족하여 사진을 이어붙일 수 없습니다."));
        return;
    } catch (const std::bad_alloc &) {
        wait(false);
        ShowError(window(), Tr("메모리가 부족하여 사진을 이어붙일 수 없습니다."));
        return;
    }
    QApplication::processEvents();
    TImgView32 &view = FContext.Join();
    view.Bitmap() = std::move(joined);
    view.Changed();
    // The view and FJoinedPaths change only after a successful render, so PhotosChanged compares
    // against the last picture actually shown.
    FJoinedPaths = paths;
    ShowJoined(Beside);
    wait(false);
}

void TJoinPanel::ShowJoined(bool beside)
{
    const TBitmap32 &joined = FContext.Join().Bitmap();
    ImgP_FUllSize_Panel->setText(QStringLiteral("%1 x %2").arg(joined.Width()).arg(joined.Height()));
    // The side across the join: a side-by-side result of 3000 x 800 shows 800.
    const int across = beside ? joined.Height() : joined.Width();
    ImgP_Standard_Panel->setText(QString::number(across));
    {
        // The field shows the joined size; the reference stays as it was.
        TFlagGuard block(FContext.BlockApply(), true);
        // Under BlockApply, RxSpinEdit1Change returns at once, so FImgPaste_W and FImgPaste_H keep
        // their values.
        RxSpinEdit1->setValue(across);
    }
    // N51 is triggered only if the window has that action.
    if (QAction *fit = FContext.Action(QStringLiteral("N51")))
        fit->trigger();
}
