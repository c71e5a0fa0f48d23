// Text boxes and speech balloons in the real main window: the text tool's
// click and "글입력 >", editing a selected box through the panel and the
// memo, "모든파일적용", the balloon page with its shapes, orientations and
// opacity, and the window and vellumi-cli giving the same picture.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/PhotoStrip.h"
#include "documents/ui/ViewZoom.h"
#include "history/OpRecord.h"
#include "history/ui/HistoryCommands.h"
#include "overlays/CaptionItem.h"
#include "overlays/ScalePoint.h"
#include "overlays/Captions.h"
#include "overlays/ui/BalloonPanel.h"
#include "overlays/ui/DrawPanel.h"
#include "overlays/ui/DrawToolColumn.h"
#include "overlays/ui/TextPanel.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"
#include "support/MainWindowFixture.h"
#include "support/PixelPattern.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Index of the text tool's icon in the draw panel's tool column; EnterTextTool clicks it after
// switching to the text mode.
constexpr int TextToolIcon = 9;

// Fills the photo with a gradient so that pixels differ by position. Red runs from 60 up to just
// under 210 across the width, green from 90 up to just under 210 down the height, and blue stays
// 140. For example, x = 300 in a 600-wide photo gives red 60 + 300*150/600 = 135.
void WritePhoto(const QString &path, int w, int h)
{
    SavePhotoFile(path, PixelPattern(w, h, [w, h](int x, int y) {
                      return Color32(60 + x * 150 / w, 90 + y * 120 / h, 140);
                  }));
}

} // namespace

// Runs every test against the real main window that the fixture shows. The helpers read state both
// from the widgets and from each photo's undo log, so a check covers what the user sees and what
// gets recorded.
class CaptionPanelUiTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    // The text panel is reached through the DrawPanel child of the context and dereferenced
    // directly, so the draw panel must exist when a test calls this.
    TTextPanel &Text() { return *Context().findChild<TDrawPanel *>(QStringLiteral("DrawPanel"))->TextPanel(); }
    TBalloonPanel &Balloon() { return *FForm->findChild<TBalloonPanel *>(QStringLiteral("BalloonPanel")); }
    // Photo, Log and Logged chain together: Logged parses the Apply_Str of one entry in one
    // photo's undo list into a TOpRecord, whose named fields (ARect, AMemo, ...) the tests read.
    TUndoRedoImgListItem &Photo(int index = 0) { return FDataModule->FUndoRedoImgList.GetItem(index); }
    TUndoRedoList &Log(int photo = 0) { return *Photo(photo).UndoRedoList; }
    TOpRecord Logged(int index, int photo = 0) { return TOpRecord::Parse(Log(photo).GetItem(index).Apply_Str); }
    // Maps an image point through the current display transform to viewport pixels, rounded by
    // toPoint.
    QPoint At(QPointF image) { return Context().Canvas().Display().ImageToView(image).toPoint(); }
    // The selected caption layer, or null when nothing is selected; the tests use it as a truth
    // value.
    TImageLayer *Selected() { return Context().Mouse().Selected(ofCaption); }
    TImageLayer *Layer(int index) { return FindBalloonItem(Context().Canvas(), index); }

    // Names are resolved inside the temporary folder. After opening, the zoom control's Ori_PNG
    // button is pressed, so that the display transform the helpers use is set before any click.
    void Open(const QStringList &names)
    {
        QStringList paths;
        for (const QString &name : names)
            paths << FDir.filePath(name);
        FForm->Documents()->ImageOpen(false, true, paths);
        FForm->Zoom()->Ori_PNGButtonClick();
    }
    void EnterTextTool()
    {
        // Triggering the mode action alone is not enough; the tool column's icon is clicked as
        // well.
        Context().Action(QStringLiteral("Mode_Text_"))->trigger();
        QTest::mouseClick(Context().findChild<TDrawPanel *>(QStringLiteral("DrawPanel"))->ToolColumn()->Icon(TextToolIcon),
                          Qt::LeftButton);
    }
    // A click whose point, as the text tool reads it, is image.
    void Click(QPointF image)
    {
        // The text tool turns a view point back into an image point with GetScalePoint. Rounding
        // at the current zoom can land one pixel off, so the helper first guesses ImageToView plus
        // zoom/400 (0.25 px at zoom 100). It then tries every point within 2 px of that guess,
        // keeping the last one in row order whose reading equals the wanted point. If none
        // matches, the guess itself is clicked.
        const TViewTransform &display = Context().Canvas().Display();
        const int zoom = FForm->ResolutionSlider()->Value();
        const QPoint guess = (display.ImageToView(image) + QPointF(zoom / 400.0, zoom / 400.0)).toPoint();
        QPoint best = guess;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                QPoint read;
                GetScalePoint(guess.x() + dx, guess.y() + dy, dtText, read, display, zoom);
                if (read == image.toPoint())
                    best = guess + QPoint(dx, dy);
            }
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, best);
    }
    // Selects the caption under its centre.
    void Select(TImageLayer *caption)
    {
        // Press and release at one point, with no movement in between, so the fixture sees a
        // selecting click rather than a drag.
        const QPoint at = At(caption->Location().center());
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Replays the photo's log in the command-line tool: the original file, an output path, then
    // each Apply_Str as a --record in log order. If the tool runs past 60 s or exits non-zero, its
    // stderr is printed and an empty bitmap is returned, which fails the caller's size checks.
    TBitmap32 ReplayedByCli(int photo)
    {
        QStringList args = {"replay", Photo(photo).OriFilePath, FDir.filePath("cli.png")};
        for (int i = 0; i < Log(photo).Count(); ++i)
            args << "--record" << Log(photo).GetItem(i).Apply_Str;
        QProcess cli;
        cli.start(QStringLiteral(VELLUMI_CLI), args);
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            qWarning() << cli.readAllStandardError();
            return {};
        }
        TBitmap32 picture;
        LoadPhotoFile(FDir.filePath("cli.png"), picture);
        return picture;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // The registry file lives in the temporary folder, so settings from other runs or tests
        // outside this process do not reach the window.
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        // The balloon pictures the build writes beside the programs.
        qputenv("VELLUMI_ARTWORK_DIR", qgetenv("VELLUMI_BIN_DIR"));
        // Fails early when balloon artwork cannot be found in the build folder, rather than inside
        // a balloon test.
        QVERIFY(!BalloonFile(5).isEmpty());
        // Both photos are written once and shared by every test: 600 × 400 for most tests, and 120
        // × 90 for the all-files test.
        WritePhoto(FDir.filePath("photo.png"), 600, 400);
        WritePhoto(FDir.filePath("small.png"), 120, 90);
    }

    void init()
    {
        // Each test starts from a fresh 1100 × 760 window, and cleanup closes it, so logs and
        // layers never carry over between tests.
        QVERIFY(ShowWindow(1100, 760));
    }

    void cleanup()
    {
        CloseWindow();
    }

    void theTextToolClickMakesABoxAtThePointAndResetsThePanel()
    {
        Open({"photo.png"});
        EnterTextTool();
        TTextPanel &text = Text();
        QVERIFY(text.isVisible());
        // Defaults are checked before any change, so the later reset check has a known target.
        QCOMPARE(text.Text_Memo->toPlainText(), QStringLiteral("내용을 입력하세요.."));
        QCOMPARE(text.FontSize_SpinEdit->value(), 10);
        QCOMPARE(text.ShadowAlphi_Slider->Value(), 150);
        QCOMPARE(text.OutlineColor_ComboEdit->Color(), QColor(255, 0, 0));
        QVERIFY(text.FontLeft_Image->isChecked() && !text.OutLine_CheckBox->isChecked());
        QVERIFY(!text.TextWrite_H_CheckBox->isVisible());

        // The panel settings are read at the moment of the click and go into the new box's record.
        text.Text_Memo->setPlainText(QStringLiteral("Hello\n안녕"));
        text.FontCenter_Image->click();
        text.OutLine_CheckBox->setChecked(true);
        Click(QPointF(40, 30));
        QCOMPARE(Log().Count(), 1);
        const TOpRecord made = Logged(0);
        QCOMPARE(RecordKindText(Log().GetItem(0).Apply_Str), QStringLiteral("텍스트상자"));
        // The click point becomes the top-left corner of a 150 × 150 box: (40, 30) to (190, 180).
        QCOMPARE(made.Rect("ARect"), (TRecordRect{40, 30, 190, 180}));
        // Each memo line becomes one entry of AMemo.
        QCOMPARE(made.Lines("AMemo"), (QStringList{"Hello", "안녕"}));
        // Centre alignment is logged as AFontSort 1.
        QCOMPARE(made.Int("AFontSort"), 1);
        QVERIFY(made.Flag("AOutLine"));
        // Deselected, and the panel back at its defaults.
        QVERIFY(!Selected());
        QCOMPARE(text.Text_Memo->toPlainText(), QStringLiteral("내용을 입력하세요.."));
        QVERIFY(text.FontLeft_Image->isChecked() && !text.OutLine_CheckBox->isChecked());

        // Outside the photo, nothing; a click that ends a selection, nothing.
        Click(QPointF(-20, 30));
        QCOMPARE(Log().Count(), 1);
        // The first click while a box is selected only deselects it; only the second click at the
        // same place makes a box, giving the second record.
        Select(Layer(0));
        QVERIFY(Selected());
        Click(QPointF(400, 300));
        QVERIFY(!Selected());
        QCOMPARE(Log().Count(), 1);
        Click(QPointF(400, 300));
        QCOMPARE(Log().Count(), 2);
    }

    void aSelectedBoxFollowsThePanelTheMemoAndTheFrame()
    {
        Open({"photo.png"});
        EnterTextTool();
        TTextPanel &text = Text();
        text.FontCenter_Image->click();
        // The button places the box at NewCaptionPlace of the canvas, rounded inward. It is 150
        // wide because the 600 × 400 photo is larger than 150 on both sides.
        text.AddText_Button->click();
        QCOMPARE(Logged(0).Rect("ARect"), RoundInward(NewCaptionPlace(Context().Canvas())));
        QCOMPARE(Logged(0).Rect("ARect").Right - Logged(0).Rect("ARect").Left, 150);
        TImageLayer *box = Layer(0);
        QVERIFY(box);
        Select(box);
        QCOMPARE(Selected(), box);
        // The panel shows the box's own settings.
        QVERIFY(text.FontCenter_Image->isChecked());
        QCOMPARE(text.Text_Memo->toPlainText(), QStringLiteral("내용을 입력하세요.."));

        // With a box selected, panel changes write through to the layer's item and rewrite record
        // 0 in place. The record keeps the layer's identity.
        text.OutLine_CheckBox->setChecked(true);
        text.OutLineSize_SpinEdit->setValue(3);
        text.Shadow_CheckBox->setChecked(true);
        QCOMPARE(CaptionItem(*box)->FontOutLIne_Width, 3);
        TOpRecord record = Logged(0);
        QVERIFY(record.Flag("AOutLine") && record.Flag("AShadow"));
        QCOMPARE(record.Int("AOutLine_Size"), 3);
        QCOMPARE(record.Identity(), box->Identity());

        // Typing changes the box at once; Delete then deletes characters.
        text.Text_Memo->setFocus();
        text.Text_Memo->selectAll();
        QTest::keyClicks(text.Text_Memo, QStringLiteral("new"));
        QCOMPARE(Logged(0).Lines("AMemo"), QStringList{"new"});
        QTest::keyClick(text.Text_Memo, Qt::Key_Home);
        QTest::keyClick(text.Text_Memo, Qt::Key_Delete);
        QCOMPARE(Logged(0).Lines("AMemo"), QStringList{"ew"});
        // Edits to a selected box never add log entries; the single record is rewritten each time.
        QCOMPARE(Log().Count(), 1);
        QVERIFY(!box->Hidden());
        QCOMPARE(Selected(), box);

        // Dragged past the top-left corner: clamped, and the record follows.
        LeftDrag(Viewport(), At(box->Location().center()), At(QPointF(20, 20)));
        QCOMPARE(box->Location().topLeft(), QPointF(0, 0));
        QCOMPARE(Logged(0).Rect("ARect"), RoundInward(box->Location()));
        // The centred box keeps its alignment through a full replay.
        FForm->Documents()->ReloadPhoto(0);
        QCOMPARE(CaptionItem(*Layer(0))->Font_Position, dfpCenter);
        QCOMPARE(CaptionItem(*Layer(0))->Caption, QStringList{"ew"});
    }

    void allFilesGivesEveryPhotoTheBox()
    {
        Open({"photo.png", "small.png"});
        EnterTextTool();
        Text().Text_Memo->setPlainText(QStringLiteral("모두"));
        // One press adds one record to each open photo's log, then deselects and resets the memo,
        // just as a single box does.
        Text().AllApply_Button->click();
        QCOMPARE(Log(0).Count(), 1);
        QCOMPARE(Log(1).Count(), 1);
        QVERIFY(!Selected());
        QCOMPARE(Text().Text_Memo->toPlainText(), QStringLiteral("내용을 입력하세요.."));
        // The current photo (the small one, 120 × 90) has it at the photo's size.
        QCOMPARE(Logged(0, 1).Rect("ARect"), (TRecordRect{0, 0, 120, 90}));
        // The photo not yet shown keeps AAllApply 1. Switching to it places the box and rewrites
        // the flag to 0, as the following check shows.
        QCOMPARE(Logged(0, 0).Int("AAllApply"), 1);
        FForm->PhotoStrip()->setCurrentRow(0);
        FForm->Documents()->SwitchToSelectedPhoto();
        QVERIFY(Layer(0));
        QCOMPARE(Logged(0, 0).Int("AAllApply"), 0);
        QCOMPARE(CaptionItem(*Layer(0))->Caption, QStringList{"모두"});
    }

    void theBalloonPageMakesAndEditsBalloons()
    {
        Open({"photo.png"});
        FForm->SetEditMode(iectBalloon);
        TBalloonPanel &page = Balloon();
        QVERIFY(page.isVisible());
        // The page opens with 43 shapes shown as 64 × 64 icons, the first shape chosen and the
        // first orientation checked.
        QCOMPARE(page.Ball_ImageComboBox->count(), 43);
        QCOMPARE(page.Ball_ImageComboBox->currentIndex(), 0);
        QCOMPARE(page.Ball_ImageComboBox->iconSize(), QSize(64, 64));
        QCOMPARE(page.FontAlpha_Edit->text(), QStringLiteral("100%"));
        QVERIFY(page.Balloon_RadioButtons[0]->isChecked());
        // The edit shows the slider value as a percentage: 128 reads 50%.
        page.FontAlpha_Slider->SetValue(128);
        QCOMPARE(page.FontAlpha_Edit->text(), QStringLiteral("50%"));

        page.Ball_ImageComboBox->setCurrentIndex(5);
        page.Balloon_RadioButtons[6]->click();
        page.Balloon_Memo->setPlainText(QStringLiteral("시계"));
        page.Apply_Balloon_Button->click();
        QCOMPARE(Log().Count(), 1);
        const TOpRecord made = Logged(0);
        QCOMPARE(RecordKindText(Log().GetItem(0).Apply_Str), QStringLiteral("말풍선"));
        QCOMPARE(made.Rect("ARect"), RoundInward(NewCaptionPlace(Context().Canvas())));
        // Shape index, orientation (AOP) and alpha are logged as the page held them at Apply time.
        QCOMPARE(std::make_tuple(made.Int("ABall_Index"), made.Int("AOP"), made.Int("AAlpha")), std::make_tuple(5, 6, 128));
        QVERIFY(!Selected());
        // The page keeps its values.
        QCOMPARE(page.Ball_ImageComboBox->currentIndex(), 5);
        QCOMPARE(page.FontAlpha_Edit->text(), QStringLiteral("50%"));
        // The picture turned clockwise.
        TImageLayer *balloon = Layer(0);
        QVERIFY(balloon);
        TBitmap32 turned;
        // The expected picture is loaded from the same file with the same orientation and compared
        // byte for byte over every pixel.
        LoadBalloonPicture(turned, BalloonFile(5), 6);
        const TBitmap32 &shown = *balloon->Bitmap();
        QCOMPARE(QSize(shown.Width(), shown.Height()), QSize(turned.Width(), turned.Height()));
        QVERIFY(std::equal(shown.Bits(), shown.Bits() + shown.PixelCount(), turned.Bits()));
        // The layer stays 150 × 150 whatever the picture's size; the picture is stretched over the
        // rectangle when drawn.
        QCOMPARE(balloon->Location().size(), QSizeF(150, 150));

        // Selected after a full replay, it shows its own shape; a new shape
        // reloads its picture and rewrites the record.
        page.Ball_ImageComboBox->setCurrentIndex(0);
        FForm->Documents()->ReloadPhoto(0);
        balloon = Layer(0);
        Select(balloon);
        QCOMPARE(Selected(), balloon);
        QCOMPARE(page.Ball_ImageComboBox->currentIndex(), 5);
        QVERIFY(page.Balloon_RadioButtons[6]->isChecked());
        QCOMPARE(page.Balloon_Memo->toPlainText(), QStringLiteral("시계"));
        // Changing the shape of a selected balloon rewrites its record and reloads its picture
        // with the kept orientation 6.
        page.Ball_ImageComboBox->setCurrentIndex(20);
        QCOMPARE(Logged(0).Int("ABall_Index"), 20);
        LoadBalloonPicture(turned, BalloonFile(20), 6);
        QVERIFY(std::equal(turned.Bits(), turned.Bits() + turned.PixelCount(), balloon->Bitmap()->Bits()));
        page.Balloon_Memo->setPlainText(QStringLiteral("바뀜"));
        QCOMPARE(Logged(0).Lines("AMemo"), QStringList{"바뀜"});
    }

    void aMissingBalloonPictureIsToldAndNothingIsMade()
    {
        // The artwork folder is pointed at the temporary folder, which holds no balloon pictures.
        // It is restored right after the click so later tests find artwork again.
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
        Open({"photo.png"});
        FForm->SetEditMode(iectBalloon);
        QString text;
        // The answer is set up before the click because the message box blocks until answered; the
        // message text is captured for the check below.
        AnswerNextMessage(QMessageBox::Ok, &text);
        Balloon().Apply_Balloon_Button->click();
        qputenv("VELLUMI_ARTWORK_DIR", qgetenv("VELLUMI_BIN_DIR"));
        // The default first shape (index 0) is reported as BALLOON1.png, so file numbers are the
        // index plus one.
        QCOMPARE(text, QStringLiteral("파일이 없습니다.\n\nImage/Balloon/BALLOON1.png"));
        QCOMPARE(Log().Count(), 0);
        QCOMPARE(Context().Canvas().LayerCount(), 0);
    }

    void theWindowAndTheCliShowTheSamePicture()
    {
        Open({"photo.png"});
        EnterTextTool();
        TTextPanel &text = Text();
        text.Text_Memo->setPlainText(QStringLiteral("Outline 외곽선\nshadow 그림자"));
        text.FontSize_SpinEdit->setValue(22);
        text.FontBig_Button1->click();
        text.FontRight_image->click();
        text.OutLine_CheckBox->setChecked(true);
        text.OutLineSize_SpinEdit->setValue(2);
        text.Shadow_CheckBox->setChecked(true);
        text.Shadow_X_SpinEdit->setValue(3);
        // The click commits the box with every setting above; the balloon that follows becomes the
        // second record.
        Click(QPointF(30, 40));
        FForm->SetEditMode(iectBalloon);
        Balloon().Ball_ImageComboBox->setCurrentIndex(3);
        Balloon().Balloon_RadioButtons[1]->click();
        Balloon().FontAlpha_Slider->SetValue(200);
        Balloon().Balloon_Memo->setPlainText(QStringLiteral("Hi 안녕"));
        Balloon().Apply_Balloon_Button->click();
        QCOMPARE(Log().Count(), 2);
        TBitmap32 window;
        // The window's view is rendered at image resolution and compared with the tool's replay of
        // the same two records.
        Context().RenderViewToBitmap(window);
        const TBitmap32 cli = ReplayedByCli(0);
        QCOMPARE(cli.Width(), window.Width());
        QCOMPARE(cli.Height(), window.Height());
        // Every pixel must match, with the window pixel's alpha byte forced to full, so only the
        // colour counts.
        for (int y = 0; y < window.Height(); ++y)
            for (int x = 0; x < window.Width(); ++x)
                QCOMPARE(cli.Pixel(x, y), window.Pixel(x, y) | 0xFF000000u);
    }

    void screenshot()
    {
        // Skips the test unless a screenshot folder and the named photo are available, and gives
        // both as folder and photo.
        SCREENSHOT_OR_SKIP(folder, photo, "TwoWings.jpg");
        FForm->Documents()->ImageOpen(false, true, {photo});
        FForm->Zoom()->SetImg_PNGButtonClick();
        const TBitmap32 &picture = Context().Canvas().Bitmap();
        const double w = picture.Width(), h = picture.Height();
        // Read after the SetImg_PNG zoom so the sizes below can be corrected for the display
        // scale.
        const double scale = Context().Canvas().Display().Scale;

        EnterTextTool();
        TTextPanel &text = Text();
        text.Text_Memo->setPlainText(QStringLiteral("봄날의 나비\nButterflies in spring"));
        // Dividing by the display scale and by 1.6 keeps the on-screen text size the same whatever
        // the zoom. For example, scale 0.5 gives int(26 / 0.5 / 1.6) = 32.
        text.FontSize_SpinEdit->setValue(int(26 / scale / 1.6));
        text.FontBig_Button1->click();
        text.FontColor_ComboEdit->SetColor(QColor(255, 255, 255));
        text.OutLine_CheckBox->setChecked(true);
        text.OutlineColor_ComboEdit->SetColor(QColor(200, 30, 60));
        text.OutLineSize_SpinEdit->setValue(3);
        text.Shadow_CheckBox->setChecked(true);
        text.ShadowColor_ComboEdit->SetColor(QColor(0, 0, 0));
        text.Shadow_X_SpinEdit->setValue(3);
        text.Shadow_Y_SpinEdit->setValue(3);
        Click(QPointF(w * 0.05, h * 0.06));
        TImageLayer *box = Layer(0);
        QVERIFY(box);
        // The box is moved to a place given as fractions of the photo; LogCaption then writes that
        // rectangle into its record.
        box->SetLocation(QRectF(w * 0.05, h * 0.06, w * 0.6, h * 0.3));
        LogCaption(*box, Log());

        FForm->SetEditMode(iectBalloon);
        TBalloonPanel &page = Balloon();
        // Each balloon gets a shape index, an orientation radio, its text and a top-left corner
        // given as fractions of the photo's width and height.
        const struct {
            int Shape, Orientation;
            const char *Text;
            QPointF Place;
        } balloons[] = {
            {0, 0, "안녕하세요!", {0.08, 0.55}},
            {12, 1, "Hello there", {0.42, 0.5}},
            {25, 6, "와!\nWow!", {0.72, 0.18}},
        };
        for (const auto &b : balloons) {
            page.Ball_ImageComboBox->setCurrentIndex(b.Shape);
            page.Balloon_RadioButtons[std::size_t(b.Orientation)]->click();
            page.Balloon_Memo->setPlainText(QString::fromUtf8(b.Text));
            page.Balloon_SpinEdit->setValue(int(14 / scale / 1.6));
            page.Apply_Balloon_Button->click();
            TImageLayer *balloon = Layer(Photo().Index);
            QVERIFY(balloon);
            balloon->SetLocation(QRectF(w * b.Place.x(), h * b.Place.y(), w * 0.26, h * 0.36));
            LogCaption(*balloon, Log());
        }
        Select(Layer(Photo().Index));
        // Gives the window time to repaint the selection before it is grabbed.
        QTest::qWait(200);
        QVERIFY(FForm->grab().save(folder + "/screenshot-captions.png"));
    }
};

QTEST_MAIN(CaptionPanelUiTest)
#include "CaptionPanelUiTest.moc"
