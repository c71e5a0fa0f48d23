// The advanced filter dialogs and the mosaic tool on the real main window,
// and the same records replayed by vellumi-cli.

#include "app/DataModule.h"
#include "app/ui/HintForm.h"
#include "app/ui/MainForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/ViewZoom.h"
#include "effects/GradientEffect.h"
#include "effects/MosaicArea.h"
#include "effects/OutFocus.h"
#include "effects/ReflectEffect.h"
#include "effects/Textures.h"
#include "effects/WaterColor.h"
#include "effects/ui/AdvancedFilters.h"
#include "effects/ui/FilterPanel.h"
#include "effects/ui/GradiantForm.h"
#include "effects/ui/MosaicTool.h"
#include "effects/ui/OldPictureForm.h"
#include "effects/ui/OutFocusForm.h"
#include "effects/ui/PaperForm.h"
#include "effects/ui/ReflectForm.h"
#include "effects/ui/WaterColorForm.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"
#include "support/CliExitCode.h"
#include "support/MainWindowFixture.h"
#include "support/UiTestSupport.h"

#include "ScenePixels.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

namespace {

// Takes a snapshot through Assign; tests use it to keep a picture to compare against after the
// shown bitmap changes.
TBitmap32 Copy(const TBitmap32 &source)
{
    TBitmap32 b;
    b.Assign(source);
    return b;
}

// Looks a button up by object name; findChild gives nullptr when no such child exists.
QPushButton *Button(QWidget *dialog, const char *name) { return dialog->findChild<QPushButton *>(name); }

} // namespace

// Each test gets a fresh main window from init, with scene.png open in filter mode, and cleanup
// closes it.
class AdvancedFiltersUiTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    // Also saved as scene.png, and PNG is lossless, so the opened document's pixels equal this
    // bitmap.
    TBitmap32 FPhoto = Scene(200, 150);

    TFilterPanel &Panel() { return *FForm->findChild<TFilterPanel *>(); }
    TBitmap32 &Shown() { return Context().Canvas().Bitmap(); }
    // Undo item 0 is the first document opened; Log reads the record text of each of its undo
    // steps, which the CLI test replays.
    TUndoRedoImgListItem &Item() { return FDataModule->FUndoRedoImgList.GetItem(0); }
    QStringList Log()
    {
        QStringList texts;
        for (int i = 0; i < Item().UndoRedoList->Count(); ++i)
            texts << Item().UndoRedoList->GetItem(i).Apply_Str;
        return texts;
    }
    void Open(const QString &name)
    {
        FForm->Documents()->ImageOpen(false, true, {FDir.filePath(name)});
        FForm->SetEditMode(iectFilter);
    }
    // Shows the dialog as the button does and waits for its first preview
    // (the out-focus dialog's comes a second later).
    template <typename Form>
    std::unique_ptr<Form> Show(bool waitForPreview = true)
    {
        // QDialog::open returns at once, so the test can drive the dialog. If no preview shows
        // within 5 s, only a warning is printed and the test goes on.
        auto form = std::make_unique<Form>(Context());
        form->open();
        if (waitForPreview && !QTest::qWaitFor([&] { return form->ShowsPreview(); }, 5000))
            qWarning("no first preview");
        return form;
    }
    QPoint ViewPoint(int x, int y)
    {
        // The slider counts quarter percents, so value / 400 is the zoom factor; e.g. at 400
        // (100%) the point moves one view pixel right and down.
        const double shift = FForm->ResolutionSlider()->Value() / 400.0;
        return (Context().Canvas().Display().ImageToView(QPointF(x, y)) + QPointF(shift, shift)).toPoint();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        KeepSettingsIn(FDir.path());
        // The generated textures beside the programs.
        qputenv("VELLUMI_ARTWORK_DIR", qgetenv("VELLUMI_BIN_DIR"));
        SavePhotoFile(FDir.filePath("scene.png"), FPhoto);
        SavePhotoFile(FDir.filePath("tall.png"), Scene(40, 300));
    }

    void init()
    {
        // init opens scene.png right after the window, so every test starts on that photo.
        QVERIFY(ShowWindow(1100, 760));
        Open("scene.png");
    }

    void cleanup()
    {
        CloseWindow();
    }

    void reflectionStartsAtHalfTheHeight()
    {
        // The tall photo is 40 x 300, so a slider maximum of 300 and a value of 150 mean the full
        // and half height.
        FForm->Documents()->ImageOpen(false, true, {FDir.filePath("tall.png")});
        const TBitmap32 tall = Copy(Shown());
        auto form = Show<TReflect_Form>();
        QCOMPARE(form->REF_Size_Slider->MaxValue(), 300);
        QCOMPARE(form->REF_Size_Slider->Value(), 150);
        QCOMPARE(form->REF_Alpha_Slider->Value(), 50);
        QCOMPARE(form->Size_Panel->text(), QString("55"));
        QCOMPARE(form->Alpha_Panel->text(), QString("162")); // 62.5 rounds to even
        TBitmap32 expected = Copy(tall);
        // The arguments match the logged record below: size 150, alpha 220 and a black colour.
        ReflectEffect(expected, 150, 0, 220);
        QVERIFY(Same(Shown(), expected));
        Button(form.get(), "OK_Button")->click();
        // The tall photo is the second document, so its record is in undo item 1 rather than in
        // Log().
        QCOMPARE(FDataModule->FUndoRedoImgList.GetItem(1).UndoRedoList->GetItem(0).Apply_Str,
                 QString("필터 (5)|(150)|(220)|(0,0,0)"));
        QVERIFY(Same(Shown(), expected));
        QVERIFY(Same(Panel().FilterTempBmp(), expected));
    }

    void gradientOpensAtTheTopAndCancelRestoresThePhoto()
    {
        auto form = Show<TGradiant_Form>();
        QCOMPARE(form->Side_ListBox->currentItem()->text(), QString("윗쪽"));
        // FIndex 1 matches the side picked in the list and the side passed to GradientEffect
        // below.
        QCOMPARE(form->FIndex, 1);
        QCOMPARE(form->Gradiant_Slider->Value(), 100);
        QCOMPARE(form->Gradiant_Slider->MaxValue(), 800);
        QCOMPARE(form->Percent_Panel->text(), QString("12")); // 100 of 800: 12.5 to even
        TBitmap32 expected = Copy(FPhoto);
        // White, side 1, no margin, slider value 100.
        GradientEffect(expected, 0xFFFFFF, 1, 0, 100);
        QVERIFY(Same(Shown(), expected));
        // The progress bar reaches 100 and then must hide within 2 s.
        QCOMPARE(form->ProgressBar()->value(), 100);
        QTRY_VERIFY_WITH_TIMEOUT(!form->ProgressBar()->isVisible(), 2000);
        // Several previews, then "취소": the photo as it was.
        form->Side_ListBox->setCurrentRow(2);
        form->Margin_SpinEdit->setValue(30);
        form->Color_Button->SetColor(QColor(10, 20, 30));
        form->Gradiant_Slider->SetValue(300);
        // After the slider's value is set, emitting OnStopTracking is what triggers the preview
        // here.
        Q_EMIT form->Gradiant_Slider->OnStopTracking();
        expected.Assign(FPhoto);
        // QColor(10, 20, 30) in 0xBBGGRR form: blue 30 is 0x1E, green 20 is 0x14, red 10 is 0x0A.
        GradientEffect(expected, 0x1E140A, 2, 30, 300);
        QVERIFY(Same(Shown(), expected));
        // The baseline stays the original photo through all the previews.
        QVERIFY(Same(form->Baseline(), FPhoto));
        Button(form.get(), "Cancel_Button")->click();
        QVERIFY(Same(Shown(), FPhoto));
        // Cancelling leaves no undo record.
        QVERIFY(Log().isEmpty());
    }

    void waterColorLogsTheTypedLevelAsShown()
    {
        auto form = Show<TWaterColor_Form>();
        QCOMPARE(form->WaterColor_Edit->text(), QString("100"));
        form->WaterColor_Edit->clear();
        Button(form.get(), "OK_Button")->click();
        QVERIFY(form->isVisible()); // an empty field keeps the dialog open
        // Typing in the field moves the slider, and the field keeps the typed text.
        QTest::keyClicks(form->WaterColor_Edit, "85");
        QCOMPARE(form->WaterColor_Slider->Value(), 85);
        QCOMPARE(form->WaterColor_Edit->text(), QString("85"));
        Button(form.get(), "OK_Button")->click();
        QCOMPARE(Log(), QStringList({"필터 (0)|(0)|(WaterColor)|(85)|(0)|(0)"}));
        TBitmap32 expected = Copy(FPhoto);
        WaterColorEffect(expected, 85);
        QVERIFY(Same(Shown(), expected));
    }

    void backgroundEffectSepiaOverTheChosenTexture()
    {
        auto form = Show<TOldPicture_Form>();
        // Seventeen textures, labelled from 1, so row 16 reads "17".
        QCOMPARE(form->TextureList->count(), 17);
        QCOMPARE(form->TextureList->item(16)->text(), QString("17"));
        QVERIFY(!form->TextureList->item(0)->icon().isNull());
        TBitmap32 expected = Copy(FPhoto);
        // The preview on opening uses texture 0 with option 0.
        ApplyOldPictureTexture(expected, LoadTexture(tttOldPicture, 0), 0);
        QVERIFY(Same(Shown(), expected));
        form->TextureList->setCurrentRow(4);
        form->OptionButton(2)->setChecked(true);
        Button(form.get(), "OK_Button")->click();
        // The chosen row and option appear in the record as (4) and (2).
        QCOMPARE(Log(), QStringList({"필터 (1)|(0)|(4)|(2)"}));
        expected.Assign(FPhoto);
        ApplyOldPictureTexture(expected, LoadTexture(tttOldPicture, 4), 2);
        QVERIFY(Same(Shown(), expected));
    }

    void missingTextureTellsTheUserAndKeepsThePreview()
    {
        QTemporaryDir empty;
        auto form = Show<TPaper_Form>();
        QCOMPARE(form->TextureList->count(), 20);
        const TBitmap32 first = Copy(Shown());
        QVERIFY(!Same(first, FPhoto));
        // An empty artwork folder makes the next texture load fail.
        qputenv("VELLUMI_ARTWORK_DIR", empty.path().toUtf8());
        QString text;
        // Armed before the row changes, so the message box raised by that change is answered and
        // its text captured.
        AnswerNextMessage(QMessageBox::Ok, &text);
        form->TextureList->setCurrentRow(6);
        // Restored at once so later texture loads find the files again.
        qputenv("VELLUMI_ARTWORK_DIR", qgetenv("VELLUMI_BIN_DIR"));
        // Row 6 names the file 7.png, as texture files are numbered from 1.
        QVERIFY(text.contains("iMAGE/Paper/7.png"));
        // The failed load keeps the preview that was shown before.
        QVERIFY(Same(Shown(), first));
        Button(form.get(), "Cancel_Button")->click();
        QVERIFY(Same(Shown(), FPhoto));
    }

    void outFocusTellsWhenTheEllipseRunsOut()
    {
        auto form = Show<TOutFocus_Form>(false);
        // Half of the 200 x 150 photo, the values also passed to OutFocusEffect below.
        QCOMPARE(form->FW, 100);
        QCOMPARE(form->FH, 75);
        QCOMPARE(form->OutFocus_Size_Slider->Value(), 200);
        QCOMPARE(form->OutFocus_Back_Slider->Value(), 20);
        // The first preview comes a second after showing, with the settings of then.
        form->OutFocus_Size_Slider->SetValue(30);
        // At 200 ms the delayed first preview has not come yet, so the photo is still unchanged.
        QTest::qWait(200);
        QVERIFY(Same(Shown(), FPhoto));
        QTRY_VERIFY_WITH_TIMEOUT(!Same(Shown(), FPhoto), 3000);
        TBitmap32 expected = Copy(FPhoto);
        // The first preview uses size 30, set before it fired.
        OutFocusEffect(FPhoto, expected, 100, 75, 30, 20);
        QVERIFY(Same(Shown(), expected));
        // Size 100 with background 100 makes the preview refuse with a message and put the photo
        // back.
        form->OutFocus_Size_Slider->SetValue(100);
        form->OutFocus_Back_Slider->SetValue(100);
        QString text;
        AnswerNextMessage(QMessageBox::Ok, &text);
        form->Preview();
        QCOMPARE(text, QString("배경흐림에 비해 포커스 크기가 너무 작습니다."));
        QVERIFY(Same(Shown(), FPhoto));
        // OK raises the same kind of message again and logs nothing.
        AnswerNextMessage(QMessageBox::Ok);
        Button(form.get(), "OK_Button")->click(); // nothing to log
        QVERIFY(Log().isEmpty());
        Button(form.get(), "Cancel_Button")->click();
    }

    void buttonPutsTheBaselineBackBeforeItsDialog()
    {
        TSlider *brightness = Panel().Slider(0);
        brightness->SetValue(30);
        // A brightness preview and an armed mosaic come first; the reflect button must undo both.
        Panel().PreviewFilter(0);
        Panel().Advanced().Mosaic_ButtonClick();
        QVERIFY(Panel().Advanced().Mosaic().Armed());
        // Queued before the click so that it runs while the reflect dialog is up, finds it as the
        // active modal widget and cancels it.
        QTimer::singleShot(50, [] {
            auto *dialog = qobject_cast<TReflect_Form *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QPushButton *>("Cancel_Button")->click();
        });
        Panel().findChild<QPushButton *>("Reflect_Button")->click();
        QVERIFY(!Panel().Advanced().Mosaic().Armed());
        QVERIFY(Same(Shown(), FPhoto));
        // The brightness slider is put back to 0 with the photo.
        QCOMPARE(brightness->Value(), 0);
    }

    void mosaicDragLogsItsRectangleAndStaysArmed()
    {
        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click();
        auto *hint = FForm->findChild<THint_Form *>("Hint_Form");
        QVERIFY(hint);
        Panel().findChild<QPushButton *>("Mosaic_Button")->click();
        QVERIFY(hint->isVisible());
        // Dragging from the bottom right to the top left still logs the rectangle with its corners
        // ordered, (20,10)-(120,80).
        LeftDrag(FForm->CanvasWidget()->viewport(), ViewPoint(120, 80), ViewPoint(20, 10));
        QCOMPARE(Log(), QStringList({"필터 (4)|(20,10)-(120,80)"}));
        TBitmap32 expected = Copy(FPhoto);
        MosaicArea(expected, {20, 10, 120, 80});
        QVERIFY(Same(Shown(), expected));
        QVERIFY(Same(Panel().FilterTempBmp(), expected));
        // The tool stays armed after an area, so a second drag adds a second record.
        QVERIFY(Panel().Advanced().Mosaic().Armed());
        LeftDrag(FForm->CanvasWidget()->viewport(), ViewPoint(150, 100), ViewPoint(190, 140));
        QCOMPARE(Log().size(), 2);
        FForm->SetEditMode(iectResolution);
        // Leaving filter mode disarms the mosaic and hides its hint.
        QVERIFY(!Panel().Advanced().Mosaic().Armed());
        QVERIFY(!hint->isVisible());
    }

    void everyDialogsRecordReplaysInTheCli()
    {
        {
            auto form = Show<TWaterColor_Form>();
            form->WaterColor_Slider->SetValue(70);
            form->Preview();
            Button(form.get(), "OK_Button")->click();
        }
        {
            auto form = Show<TGradiant_Form>();
            form->Side_ListBox->setCurrentRow(1);
            form->Margin_SpinEdit->setValue(12);
            Button(form.get(), "OK_Button")->click();
        }
        {
            auto form = Show<TOutFocus_Form>(false);
            form->OutFocus_Size_Slider->SetValue(60);
            // Unlike the refused case above, size 60 gives a record on OK.
            Button(form.get(), "OK_Button")->click();
        }
        {
            auto form = Show<TOldPicture_Form>();
            form->TextureList->setCurrentRow(2);
            form->OptionButton(1)->setChecked(true);
            Button(form.get(), "OK_Button")->click();
        }
        {
            auto form = Show<TPaper_Form>();
            form->TextureList->setCurrentRow(19);
            Button(form.get(), "OK_Button")->click();
        }
        {
            auto form = Show<TReflect_Form>();
            form->REF_Size_Slider->SetValue(40);
            form->Color_Button->SetColor(QColor(200, 220, 240));
            Button(form.get(), "OK_Button")->click();
        }
        Context().Canvas().Bitmap().Changed();
        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click();
        Panel().findChild<QPushButton *>("Mosaic_Button")->click();
        LeftDrag(FForm->CanvasWidget()->viewport(), ViewPoint(5, 5), ViewPoint(60, 44));
        // Six dialog records plus one mosaic area.
        QCOMPARE(Log().size(), 7);

        QStringList args{"replay"};
        // Each record is passed to the CLI as its own --record argument, in undo order.
        for (const QString &record : Log())
            args << "--record" << record;
        const QString out = FDir.filePath("replayed.png");
        QCOMPARE(RunCli(args + QStringList{FDir.filePath("scene.png"), out}), 0);
        TBitmap32 replayed, saved;
        LoadPhotoFile(out, replayed);
        Context().Canvas().RenderViewToBitmap(saved);
        // The CLI output from scene.png must match the view rendered from the edited document.
        QVERIFY(Same(replayed, saved));
    }

    // Each dialog over a real photo, as a user sees it: run under xvfb-run
    // with QT_QPA_PLATFORM=xcb, since the dialogs are windows of their own.
    void screenshots()
    {
        SCREENSHOT_OR_SKIP(folder, photo, "LadyBird.jpg");
        FForm->move(0, 0);
        FForm->Documents()->ImageOpen(false, true, {photo});
        FForm->SetEditMode(iectFilter);
        FForm->Zoom()->SetImg_PNGButtonClick();
        // Waits for the dialog to draw, grabs the whole screen, and cancels so that the next
        // dialog opens over the unchanged photo.
        auto shoot = [&](TFilterDialog &form, const QString &name) {
            QTest::qWait(400);
            QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/screenshot-" + name + ".png"));
            Button(&form, "Cancel_Button")->click();
            QTest::qWait(100);
        };
        {
            auto form = Show<TWaterColor_Form>();
            shoot(*form, "filter-watercolor");
        }
        {
            auto form = Show<TOldPicture_Form>();
            form->TextureList->setCurrentRow(1);
            form->OptionButton(2)->setChecked(true);
            shoot(*form, "filter-background");
        }
        {
            auto form = Show<TPaper_Form>();
            form->TextureList->setCurrentRow(3);
            shoot(*form, "filter-paper");
        }
        {
            auto form = Show<TGradiant_Form>();
            form->Side_ListBox->setCurrentRow(1);
            form->Margin_SpinEdit->setValue(40);
            form->Gradiant_Slider->SetValue(500);
            form->Preview();
            shoot(*form, "filter-gradient");
        }
        {
            auto form = Show<TReflect_Form>();
            shoot(*form, "filter-reflection");
        }
        {
            auto form = Show<TOutFocus_Form>(false);
            form->OutFocus_Size_Slider->SetValue(120);
            form->OutFocus_Back_Slider->SetValue(60);
            form->Preview();
            shoot(*form, "filter-outfocus");
        }
        // The armed mosaic with its hint, after an area over the ladybird,
        // seen at 1:1.
        Panel().findChild<QPushButton *>("Mosaic_Button")->click();
        // Image coordinates of the area dragged for the mosaic.
        LeftDrag(FForm->CanvasWidget()->viewport(), ViewPoint(1650, 700), ViewPoint(1950, 950));
        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click();
        // Scrolls so that the mosaic area is in view for the grab.
        FForm->CanvasWidget()->horizontalScrollBar()->setValue(1450);
        FForm->CanvasWidget()->verticalScrollBar()->setValue(600);
        QTest::qWait(400);
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/screenshot-filter-mosaic.png"));
    }
};

// Creates the application and runs the slots above, with initTestCase first and init and cleanup
// around each test.
QTEST_MAIN(AdvancedFiltersUiTest)
#include "AdvancedFiltersUiTest.moc"
