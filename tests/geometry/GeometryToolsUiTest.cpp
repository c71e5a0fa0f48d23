// The crop, red-eye and join pages in the real main window, driven through
// the canvas with the mouse, checked against the core rules and against
// vellumi-cli replaying the same records.

#include "app/DataModule.h"
#include "app/ui/Cursors.h"
#include "app/ui/MainForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/PhotoStrip.h"
#include "geometry/JoinPhotos.h"
#include "geometry/RedEye.h"
#include "geometry/ui/CropPanel.h"
#include "geometry/ui/JoinPanel.h"
#include "geometry/ui/RedEyePanel.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"
#include "support/CliExitCode.h"
#include "support/MainWindowFixture.h"
#include "support/UiTestSupport.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

namespace {

// Every pixel tells where it was: a cut shows which block it kept.
void WritePositionPhoto(const QString &path, int w, int h)
{
    // Red is x's low byte, green y's low byte, and blue packs the high bits as (x >> 8) << 4 | (y
    // >> 8); for example (1100, 700) gives red 76, green 188, blue 0x42, distinct for photos below
    // 4096 pixels a side.
    TBitmap32 photo(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *photo.PixelPtr(x, y) = Color32(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8));
    SavePhotoFile(path, photo);
}

// Red pupils in reddish noise.
void WriteRedPhoto(const QString &path, int w, int h)
{
    // Red runs from 140 to 249 while green and blue stay below 150, so every pixel leans red.
    TBitmap32 photo(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *photo.PixelPtr(x, y) = Color32(140 + (x * 7 + y * 3) % 110, (x * 5) % 150, (y * 11) % 150);
    SavePhotoFile(path, photo);
}

void WriteSolidPhoto(const QString &path, int w, int h, TColor32 colour)
{
    TBitmap32 photo(w, h);
    photo.Clear(colour);
    SavePhotoFile(path, photo);
}

bool SamePixels(const TBitmap32 &a, const TBitmap32 &b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

// Text of the newest record in the photo's log, or an empty string when nothing is logged.
QString LastRecord(const TUndoRedoImgListItem &photo)
{
    const TUndoRedoList &log = *photo.UndoRedoList;
    return log.Count() ? log.GetItem(log.Count() - 1).Apply_Str : QString();
}

} // namespace

// Each test gets a fresh main window from init and closes it in cleanup; the photos are written
// once, in initTestCase, into FDir.
class GeometryToolsUiTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    TCropPanel &Crop() { return *FForm->findChild<TCropPanel *>("CropPanel"); }
    TRedEyePanel &RedEye() { return *FForm->findChild<TRedEyePanel *>("RedEyePanel"); }
    TJoinPanel &JoinPanel() { return *FForm->findChild<TJoinPanel *>("JoinPanel"); }
    // Always the first item of the open photo list.
    TUndoRedoImgListItem &Photo() { return FDataModule->FUndoRedoImgList.GetItem(0); }
    const TBitmap32 &Canvas() { return Context().Canvas().Bitmap(); }
    const TBitmap32 &Joined() { return Context().Join().Bitmap(); }

    void Open(const QStringList &names)
    {
        QStringList paths;
        for (const QString &name : names)
            paths << FDir.filePath(name);
        FForm->Documents()->ImageOpen(false, true, paths);
    }
    // Opens the photo in the mode at 1:1, where a view pixel is an image pixel.
    void OpenAt1To1(const QString &name, TIMGEDITCONTROLTYPE mode)
    {
        Open({name});
        FForm->SetEditMode(mode);
        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click();
    }
    // The view point that the canvas mouse turns into the image point: its
    // conversion takes the zoom value ÷ 400 off the view point.
    QPoint At(double x, double y)
    {
        // With the zoom value 0 the shift is 0 and At is ImageToView rounded; at 200 the shift is
        // half a pixel.
        const double shift = FForm->ResolutionSlider()->Value() / 400.0;
        return (Context().Canvas().Display().ImageToView(QPointF(x, y)) + QPointF(shift, shift)).toPoint();
    }
    // Where a frame's edge or handle is shown, in view pixels.
    QPoint Shown(double x, double y) { return Context().Canvas().Display().ImageToView(QPointF(x, y)).toPoint(); }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // The midpoint move gives the canvas a step of movement before the end point.
        QTest::mouseMove(Viewport(), (from + to) / 2);
        QTest::mouseMove(Viewport(), to);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }
    // A double-click as the window system delivers it: the first click, then
    // the second press as a double-click.
    void DoubleClick(QPoint at)
    {
        QTest::mouseMove(Viewport(), at);
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The frame with its size in the fields, as a drag leaves it.
    void ShowFrame(const QRectF &rect)
    {
        Crop().Frame().Show(rect);
        Crop().ShowFrameSize(rect);
    }
    // The photo as decoded from its file, so comparisons use the same pixels the window loaded.
    TBitmap32 Decoded(const QString &name)
    {
        TBitmap32 photo;
        LoadPhotoFile(FDir.filePath(name), photo);
        return photo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Settings live in the test folder; init deletes registry.json there so values a test
        // stores do not reach the next one.
        KeepSettingsIn(FDir.path());
        WritePositionPhoto(FDir.filePath("wide.png"), 1200, 800);
        WriteRedPhoto(FDir.filePath("red.png"), 320, 240);
        WriteSolidPhoto(FDir.filePath("a.png"), 800, 600, Color32(200, 0, 0));
        WriteSolidPhoto(FDir.filePath("b.png"), 400, 300, Color32(0, 200, 0));
        WriteSolidPhoto(FDir.filePath("c.png"), 1000, 500, Color32(0, 0, 200));
        WriteSolidPhoto(FDir.filePath("tall.png"), 100, 600, Color32(90, 90, 90));
        // Four 3000x40 strips: side by side they make 12000x40, the size the length-limit test
        // expects to be questioned.
        for (int i = 0; i < 4; ++i)
            WriteSolidPhoto(FDir.filePath(QStringLiteral("long%1.png").arg(i)), 3000, 40, Color32(i * 60, 90, 30));
    }

    void init()
    {
        QFile::remove(FDir.filePath("registry.json"));
        QVERIFY(ShowWindow(1280, 900));
        // QuickSave writes into this folder; enteringTheModeJoinsOwnSizes reads out/Vellumi_c.png
        // from it.
        FForm->Documents()->defaultPath = FDir.filePath("out");
        QDir().mkpath(FForm->Documents()->defaultPath);
    }

    void cleanup()
    {
        CloseWindow();
    }

    // ---- crop

    void cropPageStartsAsItsTableSays()
    {
        TCropPanel &c = Crop();
        // Defaults of the page: the ratio box on, four ratios with the first chosen, empty size
        // fields, pixels, and 300 DPI disabled while the unit is pixels.
        QVERIFY(c.Cut_Biyul_CheckBox->isChecked());
        QCOMPARE(c.CutList_ComboBox->count(), 4);
        QCOMPARE(c.CutList_ComboBox->currentIndex(), 0);
        QCOMPARE(c.CutList_ComboBox->itemText(2), QString("3 : 2"));
        QCOMPARE(c.CutW_SpinEdit->text().trimmed(), QString());
        QCOMPARE(c.CutH_SpinEdit->text().trimmed(), QString());
        QCOMPARE(c.Cut_MeaSure_ComboBox->currentText(), QString("pixels"));
        QCOMPARE(c.Cut_Res_ComboBox->currentText(), QString("300"));
        QVERIFY(!c.Cut_Res_ComboBox->isEnabled());
        QCOMPARE(c.Button13->text(), QString("선택영역 자르기"));
        QCOMPARE(FForm->findChild<QLabel *>("EC_Cut_Title")->text(), QString("이미지 자르기"));

        // The orientation follows the photo on entry.
        Open({"tall.png"});
        FForm->SetEditMode(iectCut);
        // tall.png is portrait, so landscape is off on entry; opening wide.png while in crop mode
        // turns it back on.
        QVERIFY(!c.Cut_criteriaW_CheckBox->isChecked());
        Open({"wide.png"});
        QVERIFY(c.Cut_criteriaW_CheckBox->isChecked());
    }

    void dragsBuildTheFrameAtTheRatio()
    {
        OpenAt1To1("wide.png", iectCut);
        TCropPanel &c = Crop();
        c.CutList_ComboBox->setCurrentIndex(2);
        // Index 2 is "3 : 2"; the drag is 300 wide and 50 tall, landscape, so the height follows
        // the width: 300 / 1.5 = 200.
        Drag(At(100, 100), At(400, 150));
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 300, 200));
        QCOMPARE(c.CutW_SpinEdit->value(), 300.0);
        QCOMPARE(c.CutH_SpinEdit->value(), 200.0);
        QTest::mouseMove(Viewport(), At(700, 500));
        QCOMPARE(Context().Mouse().Cursor(), int(crCross));

        // A click beside the frame takes it away; the next drag is portrait.
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(700, 500));
        QVERIFY(!c.Frame().Exists());
        c.Cut_criteriaW_CheckBox->setChecked(false);
        // A 30x300 portrait drag: the width follows the height, 300 * 2 / 3 = 200, so the right
        // edge lands at 300.
        Drag(At(100, 100), At(130, 400));
        QCOMPARE(c.Frame().Location(), QRectF(QPointF(100, 100), QPointF(300, 400)));
        // Only the new frame's layer is left; the removed frame took its layer with it.
        QCOMPARE(Context().Canvas().LayerCount(), 1);

        // A handle holds the ratio: the bottom edge's handle makes the width follow.
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(700, 500));
        c.Cut_criteriaW_CheckBox->setChecked(true);
        Drag(At(100, 100), At(400, 150));
        // Shown(250, 300) is the middle of the bottom edge of the 300x200 frame; 40 pixels down
        // gives a height of 240 and a width of 240 * 1.5 = 360.
        Drag(Shown(250, 300), Shown(250, 340));
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 360, 240));
        QCOMPARE(c.CutW_SpinEdit->value(), 360.0);
    }

    void unitsShowAndTakeSizes()
    {
        OpenAt1To1("wide.png", iectCut);
        TCropPanel &c = Crop();
        c.CutList_ComboBox->setCurrentIndex(2);
        ShowFrame(QRectF(100, 100, 600, 400));
        // Index 1 shows 600 pixels as 2.0 at 300 DPI, so it is inches, with two decimals.
        c.Cut_MeaSure_ComboBox->setCurrentIndex(1);
        QVERIFY(c.Cut_Res_ComboBox->isEnabled());
        QCOMPARE(c.CutW_SpinEdit->value(), 2.0);
        QCOMPARE(c.CutW_SpinEdit->decimals(), 2);
        // 1.5 inches at 300 DPI is 450 pixels; the height follows at 300 pixels, shown as 1.0.
        c.CutW_SpinEdit->setValue(1.5);
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 450, 300));
        QCOMPARE(c.CutH_SpinEdit->value(), 1.0);

        // The height acts when its key goes up, not on the spin buttons.
        c.CutH_SpinEdit->setValue(2.0);
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 450, 300));
        // The key release applies 2.0 inches: 600 pixels high, so 900 wide, shown as 3.0.
        QTest::keyRelease(c.CutH_SpinEdit, Qt::Key_0);
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 900, 600));
        QCOMPARE(c.CutW_SpinEdit->value(), 3.0);

        c.Cut_Res_ComboBox->setCurrentIndex(0); // 72 DPI
        // 900 pixels at 72 DPI is 12.5 inches.
        QCOMPARE(c.CutW_SpinEdit->value(), 12.5);
        c.Cut_MeaSure_ComboBox->setCurrentIndex(0);
        QVERIFY(!c.Cut_Res_ComboBox->isEnabled());
        QCOMPARE(c.CutW_SpinEdit->value(), 900.0);

        // Without the ratio both fields count as typed.
        c.Cut_Biyul_CheckBox->setChecked(false);
        QVERIFY(!c.CutList_ComboBox->isEnabled());
        // With the ratio off, only the width changes; the height stays at 600.
        c.CutW_SpinEdit->setValue(250);
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 250, 600));
    }

    void typedSizesMakeAFrameWhenNoneIsShown()
    {
        OpenAt1To1("wide.png", iectCut);
        TCropPanel &c = Crop();
        c.Cut_Biyul_CheckBox->setChecked(false);
        // No frame exists yet, so typing a width makes one 120 wide and 1 pixel high, placed over
        // the photo.
        c.CutW_SpinEdit->setValue(120);
        QVERIFY(c.Frame().Exists());
        QCOMPARE(c.Frame().Location().width(), 120.0);
        QCOMPARE(c.CutH_SpinEdit->value(), 1.0);
        QVERIFY(c.Frame().Location().intersects(QRectF(0, 0, 1200, 800)));
    }

    void theCutKeepsTheInwardRoundedBlockAndUndoTakesItBack()
    {
        OpenAt1To1("wide.png", iectCut);
        const TBitmap32 original = Decoded("wide.png");
        TCropPanel &c = Crop();
        c.CutList_ComboBox->setCurrentIndex(2);
        // The corners round inwards to (11,11)-(100,50), an 89x39 block.
        ShowFrame(QRectF(QPointF(10.4, 10.6), QPointF(100.6, 50.2)));
        c.Button13->click();
        QCOMPARE(Canvas().Width(), 89);
        QCOMPARE(Canvas().Height(), 39);
        // Every kept pixel is the decoded photo's pixel offset by (11, 11).
        for (int y = 0; y < 39; ++y)
            for (int x = 0; x < 89; ++x)
                QCOMPARE(Canvas().Pixel(x, y), original.Pixel(11 + x, 11 + y));
        QCOMPARE(LastRecord(Photo()), QString("자르기 (11,11)-(100,50)"));
        QVERIFY(!c.Frame().Exists());
        QCOMPARE(Context().Canvas().LayerCount(), 0);
        // After a cut the page stores its state: ratio index 2, ratio and landscape on, and the
        // frame's size rounded to whole pixels, 90.2 to 90 and 39.6 to 40.
        const QString key = CropPreValueKey();
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key, "CutBiyul"), 2);
        QVERIFY(TVL_DM::Reg_B_Read(HKEY_CURRENT_USER, key, "CutBiyul_Mode"));
        QVERIFY(TVL_DM::Reg_B_Read(HKEY_CURRENT_USER, key, "CutW_Mode"));
        QCOMPARE(TVL_DM::Reg_F_Read(HKEY_CURRENT_USER, key, "Cut_W"), 90.0);
        QCOMPARE(TVL_DM::Reg_F_Read(HKEY_CURRENT_USER, key, "Cut_H"), 40.0);
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key, "Cut_Measure"), 0);
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key, "Cut_Res"), 3);

        // N61 takes the cut back to the full 1200-pixel photo, and N63 applies it again.
        Context().Action("N61")->trigger();
        QCOMPARE(Canvas().Width(), 1200);
        // Redone on the crop page with "3 : 2" held: still exactly the logged block.
        Context().Action("N63")->trigger();
        QCOMPARE(Canvas().Width(), 89);
        QCOMPARE(Canvas().Height(), 39);
        QCOMPARE(Canvas().Pixel(0, 0), original.Pixel(11, 11));

        // No frame, a zero field or less than a pixel: no cut, nothing logged.
        c.Button13->click();
        ShowFrame(QRectF(QPointF(10.4, 5), QPointF(11.3, 20)));
        c.Button13->click();
        QCOMPARE(Photo().UndoRedoList->Count(), 1);
        QCOMPARE(Canvas().Width(), 89);
    }

    void doubleClickCutsOnlyInsideTheFrame()
    {
        OpenAt1To1("wide.png", iectCut);
        Crop().Cut_Biyul_CheckBox->setChecked(false);
        Drag(At(100, 100), At(400, 300));
        // A double-click outside the frame neither cuts nor logs, and its press removes the frame.
        DoubleClick(At(50, 50));
        QCOMPARE(Canvas().Width(), 1200);
        QCOMPARE(Photo().UndoRedoList->Count(), 0);
        QVERIFY(!Crop().Frame().Exists());

        Drag(At(100, 100), At(400, 300));
        // Inside the frame the double-click cuts the 300x200 block and logs it.
        DoubleClick(At(200, 200));
        QCOMPARE(Canvas().Width(), 300);
        QCOMPARE(Canvas().Height(), 200);
        QCOMPARE(LastRecord(Photo()), QString("자르기 (100,100)-(400,300)"));
    }

    void orientationAndRatioList()
    {
        OpenAt1To1("wide.png", iectCut);
        TCropPanel &c = Crop();
        ShowFrame(QRectF(100, 100, 300, 200));
        // The swap turns the 300x200 frame about its top-left corner into 200x300, and the width
        // field follows.
        c.Cut_criteriaW_CheckBox->setChecked(false);
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 200, 300));
        QCOMPARE(c.CutW_SpinEdit->value(), 200.0);
        c.Cut_criteriaW_CheckBox->setChecked(true);
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 300, 200));

        // Near the photo's edge the swapped frame is clipped.
        ShowFrame(QRectF(QPointF(1050, 700), QPointF(1200, 800)));
        c.Cut_criteriaW_CheckBox->setChecked(false);
        QCOMPARE(c.Frame().Location(), QRectF(QPointF(1050, 700), QPointF(1150, 800)));

        // "1 : 1" squares the frame; "3 : 2" takes 1.7 for its first guess.
        c.Cut_criteriaW_CheckBox->setChecked(true);
        ShowFrame(QRectF(100, 100, 300, 200));
        // "1 : 1" makes the height equal the width, 300.
        c.CutList_ComboBox->setCurrentIndex(1);
        QCOMPARE(c.Frame().Location(), QRectF(100, 100, 300, 300));
        c.CutList_ComboBox->setCurrentIndex(2);
        // 300 / 1.7 is 176.47, so the height becomes 176 and the bottom 276.
        QCOMPARE(c.Frame().Location(), QRectF(QPointF(100, 100), QPointF(400, 276)));
        QCOMPARE(c.CutH_SpinEdit->value(), 176.0);
    }

    void endOfPendingWorkRemovesTheFrame()
    {
        OpenAt1To1("wide.png", iectCut);
        Drag(At(100, 100), At(400, 300));
        QVERIFY(Crop().Frame().Exists());
        // Switching to another tab removes the frame; after returning, a mode change clears every
        // layer.
        FForm->findChild<QTabWidget *>("PageControl1")->setCurrentIndex(1);
        QVERIFY(!Crop().Frame().Exists());
        FForm->findChild<QTabWidget *>("PageControl1")->setCurrentIndex(0);
        Drag(At(100, 100), At(400, 300));
        FForm->SetEditMode(iectFilter);
        QCOMPARE(Context().Canvas().LayerCount(), 0);
    }

    // ---- red-eye

    void redEyePreviewFollowsTheDragAndTheSlider()
    {
        OpenAt1To1("red.png", iectRedEye);
        const TBitmap32 original = Decoded("red.png");
        TRedEyePanel &r = RedEye();
        // The amount starts at 80 of 100.
        QCOMPARE(r.RedEye_Slider->Value(), 80);
        QCOMPARE(r.RedEye_Slider->MaxValue(), 100);
        QCOMPARE(FForm->findChild<QLabel *>("EC_Redeye_Title")->text(), QString("적목제거(빨간눈제거)"));

        // The red-eye frame follows the drag freely: 40x30.
        Drag(At(100, 100), At(140, 130));
        QCOMPARE(r.Frame().Location(), QRectF(100, 100, 40, 30));
        QTest::mouseMove(Viewport(), At(300, 220));
        QCOMPARE(Context().Mouse().Cursor(), int(crCross));
        // Corrected inside the ellipse, the outline drawn, the corners and the
        // photo kept for the next preview untouched.
        TBitmap32 corrected;
        corrected.Assign(original);
        // The reference: the original corrected inside the frame at amount 80, written into a
        // copy.
        CorrectRedEye(original, corrected, {100, 100, 140, 130}, 80);
        int outline = 0, fixed = 0;
        // The window reaches 10 pixels past the frame on each side, so it counts the black outline
        // and the corrected pixels that differ from the photo.
        for (int y = 90; y < 140; ++y)
            for (int x = 90; x < 150; ++x) {
                const TColor32 shown = Canvas().Pixel(x, y);
                outline += shown == Color32(0, 0, 0);
                fixed += shown == corrected.Pixel(x, y) && shown != original.Pixel(x, y);
            }
        QVERIFY(outline > 10);
        QVERIFY(fixed > 500);
        // The frame's corners lie outside the ellipse, so they keep the photo's pixels.
        QCOMPARE(Canvas().Pixel(100, 100), original.Pixel(100, 100));
        QCOMPARE(Canvas().Pixel(139, 129), original.Pixel(139, 129));
        // The kept photo stays the uncorrected original.
        QVERIFY(SamePixels(r.RedEyeBitmap(), original));

        // The slider recomputes from the kept photo, never from the preview.
        TBitmap32 preview;
        preview.Assign(Canvas());
        // Amount 0 changes the preview, and 80 again restores it exactly, which only holds if each
        // preview starts from the kept photo rather than stacking corrections.
        r.RedEye_Slider->SetValue(0);
        QVERIFY(!SamePixels(Canvas(), preview));
        r.RedEye_Slider->SetValue(80);
        QVERIFY(SamePixels(Canvas(), preview));

        // A handle widens the area: the preview is the wider area's, from the kept photo.
        Drag(Shown(140, 115), Shown(150, 115));
        QCOMPARE(r.Frame().Location(), QRectF(100, 100, 50, 30));
        TBitmap32 wider;
        wider.Assign(original);
        CorrectRedEye(original, wider, {100, 100, 150, 130}, 80);
        // Every pixel in the area that is not outline black must equal the wider area's
        // correction.
        for (int y = 90; y < 140; ++y)
            for (int x = 90; x < 160; ++x)
                if (Canvas().Pixel(x, y) != Color32(0, 0, 0))
                    QCOMPARE(Canvas().Pixel(x, y), wider.Pixel(x, y));

        // Leaving the mode drops the preview.
        FForm->SetEditMode(iectCut);
        QVERIFY(SamePixels(Canvas(), original));
        QCOMPARE(Context().Canvas().LayerCount(), 0);
    }

    void redEyeApplyLogsAndASecondAreaStartsFromTheFirst()
    {
        OpenAt1To1("red.png", iectRedEye);
        const TBitmap32 original = Decoded("red.png");
        TRedEyePanel &r = RedEye();
        Drag(At(100, 100), At(140, 130));
        // Applying writes the correction into the canvas with no outline left and removes the
        // frame's layer.
        r.RedEyeApply_Button->click();
        TBitmap32 first;
        first.Assign(original);
        CorrectRedEye(first, first, {100, 100, 140, 130}, 80);
        QVERIFY(SamePixels(Canvas(), first)); // no outline pixel
        QCOMPARE(LastRecord(Photo()), QString("적목제거 (100,100)-(140,130)|(0)|(80)"));
        QCOMPARE(Context().Canvas().LayerCount(), 0);

        // The other eye, at another amount, by a double-click inside it.
        r.RedEye_Slider->SetValue(40);
        Drag(At(200, 100), At(240, 130));
        DoubleClick(At(220, 115));
        TBitmap32 both;
        both.Assign(first);
        CorrectRedEye(both, both, {200, 100, 240, 130}, 40);
        QVERIFY(SamePixels(Canvas(), both));
        QCOMPARE(Photo().UndoRedoList->Count(), 2);

        // Undo takes back only the second area; the canvas and the kept photo both return to the
        // first result.
        Context().Action("N61")->trigger();
        QVERIFY(SamePixels(Canvas(), first));
        QVERIFY(SamePixels(r.RedEyeBitmap(), first));
        // The replay left the slider at the record's amount.
        QCOMPARE(r.RedEye_Slider->Value(), 80);
        // With no frame, applying adds nothing, and Index stays 0.
        r.RedEyeApply_Button->click(); // no frame: nothing
        QCOMPARE(Photo().Index, 0);
    }

    void windowAndReplayGiveTheSamePixels()
    {
        OpenAt1To1("red.png", iectRedEye);
        Drag(At(100, 100), At(140, 130));
        RedEye().RedEyeApply_Button->click();
        FForm->SetEditMode(iectCut);
        Crop().Cut_Biyul_CheckBox->setChecked(false);
        Drag(At(60, 50), At(250, 190));
        Crop().Button13->click();
        QCOMPARE(Photo().UndoRedoList->Count(), 2);

        // Each logged record becomes a --record argument, in log order, for the command-line
        // replay of the same source file.
        QStringList args;
        for (int i = 0; i < Photo().UndoRedoList->Count(); ++i)
            args << "--record" << Photo().UndoRedoList->GetItem(i).Apply_Str;
        const QString out = FDir.filePath("replayed.png");
        QCOMPARE(RunCli(QStringList{"replay"} + args + QStringList{FDir.filePath("red.png"), out}), 0);
        TBitmap32 replayed, shown;
        LoadPhotoFile(out, replayed);
        // The window's rendered view must match the command-line output pixel for pixel.
        Context().Canvas().RenderViewToBitmap(shown);
        QVERIFY(SamePixels(replayed, shown));
    }

    // ---- join

    void enteringTheModeJoinsOwnSizes()
    {
        Open({"a.png", "b.png", "c.png"});
        FForm->SetEditMode(iectImgPaste);
        TJoinPanel &j = JoinPanel();
        QCOMPARE(FForm->CenterNotebook()->currentWidget()->objectName(), QString("add_Img_Page"));
        QVERIFY(j.ImgSize_Orijinal_RadioButton->isChecked());
        // Own sizes side by side: 800 + 400 + 1000 = 2200 wide and as high as the tallest, 600.
        // Photos sit at the top with black below: (1000, 450) is under the 300-high b.png, and
        // (1500, 550) under the 500-high c.png.
        QCOMPARE(Joined().Width(), 2200);
        QCOMPARE(Joined().Height(), 600);
        QCOMPARE(Joined().Pixel(1000, 450), Color32(0, 0, 0));
        QCOMPARE(Joined().Pixel(1500, 550), Color32(0, 0, 0));
        QCOMPARE(Joined().Pixel(1500, 450), Color32(0, 0, 200));
        QCOMPARE(j.ImgP_FUllSize_Panel->text(), QString("2200 x 600"));
        QCOMPARE(j.ImgP_Standard_Panel->text(), QString("600"));
        QCOMPARE(j.RxSpinEdit1->value(), 600);
        QCOMPARE(j.FImgPaste_W, 0); // shown, not taken as the reference
        QVERIFY(!j.RxSpinEdit1->isEnabled());
        // The canvas photo is untouched; saving takes the joined picture.
        QCOMPARE(Canvas().Width(), 1000);
        // The Ok answers the save question; the joined picture is saved under c.png's name.
        AnswerNextMessage(QMessageBox::Ok);
        QVERIFY(FForm->Documents()->QuickSave());
        TBitmap32 saved;
        LoadPhotoFile(FDir.filePath("out/Vellumi_c.png"), saved);
        QVERIFY(SamePixels(saved, Joined()));
    }

    void sizeModesAndTheReference()
    {
        Open({"a.png", "b.png", "c.png"});
        FForm->SetEditMode(iectImgPaste);
        TJoinPanel &j = JoinPanel();
        // Small gives each photo the smallest size, 400x300, so three make 1200x300; Bigsize takes
        // 1000x600 for 3000x600; First takes a.png's 800x600 for 2400x600.
        j.ImgSize_Small_RadioButton->click();
        QCOMPARE(QSize(Joined().Width(), Joined().Height()), QSize(1200, 300));
        j.ImgSize_Bigsize_RadioButton->click();
        QCOMPARE(QSize(Joined().Width(), Joined().Height()), QSize(3000, 600));
        j.ImgSize_First_RadioButton->click();
        QCOMPARE(QSize(Joined().Width(), Joined().Height()), QSize(2400, 600));

        j.ImgSize_User_RadioButton->click();
        QVERIFY(j.RxSpinEdit1->isEnabled() && j.ImgPaste_Slider->isEnabled());
        // A height of 200 gives a width of 400, the 2 : 1 of c.png.
        j.RxSpinEdit1->setValue(200);
        QCOMPARE(j.FImgPaste_W, 400);
        QCOMPARE(j.FImgPaste_H, 200);
        // The picture is rebuilt only on Button31; (500, 100) then lies in the second photo, the
        // green one.
        j.Button31->click();
        QCOMPARE(QSize(Joined().Width(), Joined().Height()), QSize(1200, 200));
        QCOMPARE(j.ImgP_Standard_Panel->text(), QString("200"));
        QCOMPARE(Joined().Pixel(500, 100), Color32(0, 200, 0));

        // The slider sets the size as a percentage of the canvas widget, rounded to whole pixels.
        j.ImgPaste_Slider->SetValue(50);
        QCOMPARE(j.ImgSize_Panel->text(), QString("50%"));
        const QSize control = FForm->CanvasWidget()->size();
        QCOMPARE(j.FImgPaste_W, int(std::rint(control.width() / 100.0 * 50)));
        QCOMPARE(j.FImgPaste_H, int(std::rint(control.height() / 100.0 * 50)));

        // The other direction: its unit label, own sizes again.
        j.PageControl2->setCurrentIndex(0);
        QCOMPARE(j.Standard_Label->text(), QString("가로 (픽셀)"));
        QVERIFY(j.ImgSize_Orijinal_RadioButton->isChecked());
        // Stacked, 600 + 300 + 500 = 1400 high, with a width of 800.
        QCOMPARE(QSize(Joined().Width(), Joined().Height()), QSize(800, 1400));
        QCOMPARE(j.ImgP_Standard_Panel->text(), QString("800"));
        j.PageControl2->setCurrentIndex(1);
        QCOMPARE(j.Standard_Label->text(), QString("세로 (픽셀)"));
    }

    void theLengthLimitAsksAndOwnSizesAreRefused()
    {
        Open({"long0.png", "long1.png", "long2.png", "long3.png"});
        QStringList texts;
        // Entering the mode asks once, answered Ok, and the text is kept to check the joined
        // 12000x40 size and the numbers 9999 and 4500 it names.
        AnswerMessagesWithOk(1, &texts);
        FForm->SetEditMode(iectImgPaste);
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].contains("12000 x 40"));
        QVERIFY(texts[0].contains("9999") && texts[0].contains("4500"));
        QCOMPARE(Joined().Width(), 3000); // the picture shown before stays

        TJoinPanel &j = JoinPanel();
        QString question;
        // Cancel keeps the picture; Ok then takes 2499 per photo, 9999 / 4 rounded down, so 4 x
        // 2499 = 9996 fits.
        AnswerNextMessage(QMessageBox::Cancel, &question);
        j.ImgSize_First_RadioButton->click();
        QCOMPARE(question, QString("전체 이어붙인 이미지의 최대크기(가로)를 초과하였습니다.\n\r"
                                   "한장당 가질 수 있는 최대 크기는 2499(가로)입니다.\n\r변경 하시겠습니까?"));
        QCOMPARE(Joined().Width(), 3000);
        AnswerNextMessage(QMessageBox::Ok);
        j.ImgSize_First_RadioButton->click();
        QCOMPARE(QSize(Joined().Width(), Joined().Height()), QSize(4 * 2499, 40));
    }

    void addingOrRemovingPhotosRebuilds()
    {
        Open({"a.png", "b.png", "c.png"});
        FForm->SetEditMode(iectImgPaste);
        Open({"tall.png"});
        // tall.png adds 100 pixels: 2300 wide.
        QCOMPARE(QSize(Joined().Width(), Joined().Height()), QSize(2300, 600));
        // N39 closes a photo, leaving three and the 2200 wide join.
        Context().Action("N39")->trigger();
        QCOMPARE(FDataModule->FUndoRedoImgList.Count(), 3);
        QCOMPARE(QSize(Joined().Width(), Joined().Height()), QSize(2200, 600));
    }

    // ---- screenshots

    void screenshots()
    {
        // Runs only with the folder set and the system photos present; the drag points are image
        // points in those photos.
        const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshots");
        const QString photos = QStringLiteral("/usr/share/backgrounds/mate/nature/");
        if (!QFile::exists(photos + "Garden.jpg"))
            QSKIP("the mate-backgrounds photos are not installed");
        FForm->resize(1100, 760);
        FForm->Documents()->ImageOpen(false, true, {photos + "LadyBird.jpg", photos + "Garden.jpg"});
        QAbstractButton *fit = FForm->findChild<QAbstractButton *>("SetImg_PNGButton");

        FForm->SetEditMode(iectCut);
        fit->click();
        Crop().CutList_ComboBox->setCurrentIndex(2);
        Drag(At(700, 250), At(2000, 700));
        QTest::qWait(200);
        QVERIFY(FForm->grab().save(folder + "/screenshot-crop-frame.png"));

        FForm->PhotoStrip()->setCurrentRow(0);
        FForm->Documents()->SwitchToSelectedPhoto();
        FForm->SetEditMode(iectRedEye);
        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click();
        FForm->CanvasWidget()->horizontalScrollBar()->setValue(1450);
        FForm->CanvasWidget()->verticalScrollBar()->setValue(560);
        QTest::qWait(100);
        Drag(At(1672, 708), At(1925, 850));
        QTest::qWait(200);
        QVERIFY(FForm->grab().save(folder + "/screenshot-red-eye-preview.png"));

        FForm->Documents()->ImageOpen(false, true, {photos + "Aqua.jpg"});
        FForm->SetEditMode(iectImgPaste);
        QTest::qWait(200);
        QVERIFY(FForm->grab().save(folder + "/screenshot-join-three.png"));
    }
};

QTEST_MAIN(GeometryToolsUiTest)
#include "GeometryToolsUiTest.moc"
