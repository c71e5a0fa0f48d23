/*
 * Drives the main window of the photo editor through its resize page, turn buttons and menus, and
 * checks what each action leaves on the canvas, in each photo's undo log and in the settings
 * store. Every test gets a fresh data module and main window from init(), and cleanup() tears them
 * down again. The photos are written once into a temporary folder by initTestCase(), and the
 * settings store is redirected there too. The resize panel, the document commands and the photo
 * list are reached through small accessors. Modal dialogs and message boxes are answered by timers
 * armed before the click that opens them.
 */
#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/PhotoStrip.h"
#include "geometry/ui/PresetDialog.h"
#include "geometry/ui/ResizePanel.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"
#include "support/ScenePhoto.h"
#include "support/UiTestSupport.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// Types the name into the preset dialog once it is shown and confirms it.
void AnswerPresetDialog(const QString &name)
{
    // A zero-delay timer runs after the click has entered the dialog's modal loop; if no dialog is
    // active yet, it re-arms itself through a fresh timer rather than recursing on the stack.
    QTimer::singleShot(0, [name] {
        auto *dialog = qobject_cast<TVL_CreateOften_Form *>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerPresetDialog(name);
            return;
        }
        dialog->OftenName_Edit->setText(name);
        dialog->Button1->click();
    });
}

// Fills each pixel from its coordinates (red from x*13, green from y*7, blue fixed at 90), so a
// turned or resized image differs pixel by pixel and a pixel comparison after undo and redo means
// something.
void WritePhoto(const QString &path, int w, int h)
{
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *b.PixelPtr(x, y) = Color32((x * 13) & 255, (y * 7) & 255, 90);
    SavePhotoFile(path, b);
}

// Returns the Apply_Str of the newest log entry, or an empty string when the photo's log holds
// nothing.
QString LastRecord(const TUndoRedoImgListItem &photo)
{
    const TUndoRedoList &log = *photo.UndoRedoList;
    return log.Count() ? log.GetItem(log.Count() - 1).Apply_Str : QString();
}

} // namespace

class GeometryUiTest : public QObject {
    Q_OBJECT

private:
    // Holds the test photos and the redirected settings files, and is deleted with the test
    // object.
    QTemporaryDir FDir;
    QString FWide, FTall, FSmall;
    std::unique_ptr<TVL_DM> FDataModule;
    std::unique_ptr<TVL_Main_Form> FForm;

    // Looks the panel up by object name on every call and dereferences the result, so it needs a
    // window that is open and has built the panel.
    TResizePanel &Panel() { return *FForm->Context().findChild<TResizePanel *>("ResizePanel"); }
    TDocumentCommands &Docs() { return *FForm->Documents(); }
    TUndoRedoImgList &Photos() { return FDataModule->FUndoRedoImgList; }
    QToolButton *Button(const char *name) { return FForm->findChild<QToolButton *>(name); }
    const TBitmap32 &Canvas() { return FForm->Canvas().Bitmap(); }

    void OpenWindow()
    {
        FDataModule = std::make_unique<TVL_DM>();
        FForm = std::make_unique<TVL_Main_Form>(FDataModule.get());
        FForm->show();
        // Tests that read scroll ranges or send mouse input need a mapped window, so the test
        // fails here if the window is never exposed.
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Both variables are set before any window is created, so every window in the run reads
        // and writes its settings inside the temporary folder.
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        qputenv("XDG_CONFIG_HOME", FDir.filePath("config").toUtf8());
        FWide = FDir.filePath("wide.png");
        FTall = FDir.filePath("tall.png");
        FSmall = FDir.filePath("small.bmp");
        WritePhoto(FWide, 2000, 1000);
        WritePhoto(FTall, 25, 75);
        WritePhoto(FSmall, 640, 480);
    }

    void init()
    {
        // Deleting the store before each test keeps presets saved by one test out of the list
        // counts that another test checks.
        QFile::remove(FDir.filePath("registry.json"));
        OpenWindow();
    }

    void cleanup()
    {
        // The form was built with a raw pointer to the data module, so the form is destroyed
        // first.
        FForm.reset();
        FDataModule.reset();
    }

    void pageEntryShowsTheSizesAndSelectsTheFirstPreset()
    {
        Docs().ImageOpen(false, true, {FSmall});
        // Passing through the filter page first makes the switch to the resize page a real page
        // entry.
        FForm->SetEditMode(iectFilter);
        FForm->SetEditMode(iectResolution);
        QCOMPARE(Panel().Ori_Width_Label->text(), QString("640"));
        QCOMPARE(Panel().Ori_Height_Label->text(), QString("480"));
        QVERIFY(Panel().Res_RadioButton->isChecked());
        QCOMPARE(Panel().Often_Res_ComboBox->currentIndex(), 0);
        QCOMPARE(Panel().ResW_SpinEdit->value(), 1024);
        QCOMPARE(Panel().ResH_SpinEdit->value(), 768);
        QVERIFY(Panel().ResW_SpinEdit->isEnabled());
        // In pixel mode the percentage slider is off and the width field is on; the delete button
        // stays off because the first preset is built in.
        QVERIFY(!Panel().ResBiyul_Slider->isEnabled());
        QVERIFY(!Panel().Often_D_Button->isEnabled());
    }

    void sizeFieldsFollowTheRules()
    {
        TResizePanel &p = Panel();
        // No photo: the fields do not react.
        p.ResBiyul_CheckBox->setChecked(true);
        p.ResW_SpinEdit->setValue(300);
        // The aspect lock is on, but with no photo loaded the height keeps its default of 768.
        QCOMPARE(p.ResH_SpinEdit->value(), 768);

        Docs().ImageOpen(false, true, {FWide});
        p.ResW_SpinEdit->setValue(1000);
        // With the 2000 x 1000 photo the ratio is 2:1, so a width of 1000 gives 500 and a height
        // of 250 gives 500; a height of 0 is expected to bring the width to 1, not 0.
        QCOMPARE(p.ResH_SpinEdit->value(), 500);
        p.ResH_SpinEdit->setValue(250);
        QCOMPARE(p.ResW_SpinEdit->value(), 500);
        p.ResH_SpinEdit->setValue(0);
        QCOMPARE(p.ResW_SpinEdit->value(), 1);

        // Typed text: the minus is swallowed.
        p.ResW_SpinEdit->setValue(37);
        p.ResW_SpinEdit->selectAll();
        // Typing over the selection replaces 37; the minus is dropped, so width 12 gives height 12
        // * 1000 / 2000 = 6.
        QTest::keyClicks(p.ResW_SpinEdit, "-12");
        QCOMPARE(p.ResW_SpinEdit->value(), 12);
        QCOMPARE(p.ResH_SpinEdit->value(), 6);
    }

    void percentagesAndTheFixedPresets_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // A preset of -1 selects the slider path. For 25 x 75 at 150 %, the exact sizes 37.5 and
        // 112.5 are expected as 38 and 112, halves going to the even neighbour.
        QTest::newRow("150 % of 25 x 75") << FTall << -1 << 150 << 38 << 112;
        QTest::newRow("두배크기") << FSmall << 2 << 200 << 1280 << 960;
        QTest::newRow("절반크기") << FSmall << 3 << 50 << 320 << 240;
        QTest::newRow("800X600") << FSmall << 1 << 150 << 800 << 600;
    }

    void percentagesAndTheFixedPresets()
    {
        QFETCH(QString, photo);
        QFETCH(int, preset);
        QFETCH(int, slider);
        QFETCH(int, width);
        QFETCH(int, height);
        TResizePanel &p = Panel();
        Docs().ImageOpen(false, true, {photo});
        if (preset < 0) {
            p.Biyul_RadioButton->click();
            // The slider is set to 100 first, so the move to the target starts from a known value.
            p.ResBiyul_Slider->SetValue(100);
            p.ResBiyul_Slider->SetValue(slider);
            QVERIFY(p.ResBiyul_Slider->isEnabled());
            QVERIFY(!p.ResW_SpinEdit->isEnabled());
        } else {
            p.Often_Res_ComboBox->setCurrentIndex(preset);
            // Setting the index from code does not run the change handler, so it is called
            // directly.
            p.Often_Res_ComboBoxChange();
        }
        QCOMPARE(p.ResBiyul_Slider->Value(), slider);
        QCOMPARE(p.ResBiyul_Edit->text(), QString::number(slider) + "%");
        QCOMPARE(p.ResW_SpinEdit->value(), width);
        QCOMPARE(p.ResH_SpinEdit->value(), height);
        // Applying must give the canvas exactly the sizes shown in the fields and log them with
        // the width and height filled into the record text.
        p.Button11->click();
        QCOMPARE(Canvas().Width(), width);
        QCOMPARE(Canvas().Height(), height);
        QCOMPARE(LastRecord(Photos().GetItem(0)), QString("크기변경 (%1,%2)").arg(width).arg(height));
    }

    void doubleSizeFollowsEachPhoto()
    {
        TResizePanel &p = Panel();
        Docs().ImageOpen(false, true, {FSmall});
        p.Often_Res_ComboBox->setCurrentIndex(2);
        p.Often_Res_ComboBoxChange();
        QCOMPARE(p.ResW_SpinEdit->value(), 1280);
        Docs().ImageOpen(false, true, {FTall});
        // Opening the 25 x 75 photo is expected to put the width back to the first preset's 1024;
        // choosing the doubling preset again then gives 50 x 150, so that preset is worked out
        // from the current photo.
        QCOMPARE(p.ResW_SpinEdit->value(), 1024);
        p.Often_Res_ComboBox->setCurrentIndex(2);
        p.Often_Res_ComboBoxChange();
        QCOMPARE(p.ResW_SpinEdit->value(), 50);
        QCOMPARE(p.ResH_SpinEdit->value(), 150);
    }

    void presetsRoundTripThroughTheSettings()
    {
        TResizePanel &p = Panel();
        Docs().ImageOpen(false, true, {FSmall});
        p.ResW_SpinEdit->setValue(640);
        p.ResH_SpinEdit->setValue(200);
        AnswerPresetDialog("웹용");
        // Clicking runs the dialog's modal loop, which the timer armed above fills in and
        // confirms.
        p.Often_A_Button->click();
        const QString key = "Software\\Vellumi\\Presets\\Resize\\웹용";
        QVERIFY(TVL_DM::Reg_E_Read(HKEY_CURRENT_USER, key));
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key, "ResW"), 640);
        // ResMode 0 is stored because this preset was saved in pixel mode; the next preset is
        // saved in percentage mode at 50 %.
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, key, "ResMode"), 0);
        AnswerPresetDialog("반쪽");
        p.Biyul_RadioButton->click();
        p.ResBiyul_Slider->SetValue(50);
        p.Often_A_Button->click();

        // Applying writes the last-used record, which the list never offers.
        p.Button11->click();
        // Applying 50 % to 640 x 480 stores a width of 320 and control mode 1 under PreValue.
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, "Software\\Vellumi\\Presets\\Resize\\PreValue", "ResW"), 320);
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, "Software\\Vellumi\\Presets\\Resize\\PreValue",
                                    "ResControlMode"), 1);

        // A fresh window reads the names from the store on entering the list.
        cleanup();
        OpenWindow();
        TResizePanel &q = Panel();
        Docs().ImageOpen(false, true, {FSmall});
        // Before the list gets focus it holds only the fixed entries. The focus event loads the
        // stored names, adding the separator at index 5 and the two saved names at 6 and 7.
        QCOMPARE(q.Often_Res_ComboBox->count(), 6);
        QFocusEvent entered(QEvent::FocusIn);
        QApplication::sendEvent(q.Often_Res_ComboBox, &entered);
        QCOMPARE(q.Often_Res_ComboBox->count(), 8);
        QCOMPARE(q.Often_Res_ComboBox->itemText(5), QString(42, '-'));
        QStringList names = {q.Often_Res_ComboBox->itemText(6), q.Often_Res_ComboBox->itemText(7)};
        // The store's order is not checked, so the names are sorted before they are compared.
        names.sort();
        QCOMPARE(names, QStringList({"반쪽", "웹용"}));

        const int web = q.Often_Res_ComboBox->findText("웹용");
        q.Often_Res_ComboBox->setCurrentIndex(web);
        q.Often_Res_ComboBoxChange();
        // A stored preset can be deleted, so the delete button turns on, and its pixel mode and
        // 640 x 200 come back.
        QVERIFY(q.Often_D_Button->isEnabled());
        QVERIFY(q.Res_RadioButton->isChecked());
        QCOMPARE(q.ResW_SpinEdit->value(), 640);
        QCOMPARE(q.ResH_SpinEdit->value(), 200);

        // "이전 설정값": the percentage mode of the last resize, at 50 %.
        q.Often_Res_ComboBox->setCurrentIndex(4);
        q.Often_Res_ComboBoxChange();
        // Index 4 is the built-in entry that restores the last resize, so deleting is off.
        QVERIFY(!q.Often_D_Button->isEnabled());
        QVERIFY(q.Biyul_RadioButton->isChecked());
        QCOMPARE(q.ResBiyul_Slider->Value(), 50);
        QCOMPARE(q.ResW_SpinEdit->value(), 320);

        q.Often_Res_ComboBox->setCurrentIndex(web);
        q.Often_Res_ComboBoxChange();
        q.Often_D_Button->click();
        QVERIFY(!TVL_DM::Reg_E_Read(HKEY_CURRENT_USER, key));
        QCOMPARE(q.Often_Res_ComboBox->findText("웹용"), -1);
        // Deleting removes the key and the list entry, leaving the six fixed entries plus the
        // preset named "반쪽".
        QCOMPARE(q.Often_Res_ComboBox->count(), 7);
    }

    void aPresetOfTheWrongTypeIsReported()
    {
        TResizePanel &p = Panel();
        Docs().ImageOpen(false, true, {FSmall});
        // Writes a string where a number is read, so loading the preset has to fail.
        TVL_DM::Reg_S_Write(HKEY_CURRENT_USER, "Software\\Vellumi\\Presets\\Resize\\깨짐", "ResW", "wide");
        QFocusEvent entered(QEvent::FocusIn);
        QApplication::sendEvent(p.Often_Res_ComboBox, &entered);
        const int broken = p.Often_Res_ComboBox->findText("깨짐");
        // Any stored name sits after the fixed entries and the separator, so its index is at least
        // 6.
        QVERIFY(broken >= 6);
        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        p.Often_Res_ComboBox->setCurrentIndex(broken);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to reach the
        // loading path; the message box is answered and its text captured, and the width keeps
        // 1024.
        Q_EMIT p.Often_Res_ComboBox->activated(broken);
        QVERIFY(!message.isEmpty());
        QCOMPARE(p.ResW_SpinEdit->value(), 1024);
    }

    void presetNamesTheStoreCannotHoldAreRefused()
    {
        QVERIFY(TVL_CreateOften_Form::UsableName("가족 사진"));
        // The names refused are an empty one, a blank one, one holding the backslash that
        // separates key levels, and the lower-case form of the reserved PreValue record.
        for (const char *bad : {"", "  ", "a\\b", "prevalue"})
            QVERIFY2(!TVL_CreateOften_Form::UsableName(QString::fromUtf8(bad)), bad);
    }

    void allFilesLogsEveryPhotoAndResizesOnlyTheCurrent()
    {
        Docs().ImageOpen(false, true, {FWide, FTall, FSmall});
        TPhotoStrip *strip = FForm->PhotoStrip();
        strip->setCurrentRow(1);
        // Row 1 is the 25 x 75 photo, so the canvas width confirms the switch.
        Docs().SwitchToSelectedPhoto();
        QCOMPARE(Canvas().Width(), 25);
        // A photo with an undone record loses it.
        Photos().GetItem(0).LogRecord("회전 (3)");
        // Index -1 marks the one record as undone, so the all-files apply has to drop it rather
        // than keep it ahead of the new record.
        Photos().GetItem(0).Index = -1;
        TResizePanel &p = Panel();
        p.ResW_SpinEdit->setValue(40);
        p.ResH_SpinEdit->setValue(30);
        // Each photo then holds exactly one record at index 0, while only the current canvas is
        // resized at once.
        p.Button9->click();
        QCOMPARE(Canvas().Width(), 40);
        QCOMPARE(Canvas().Height(), 30);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(Photos().GetItem(i).UndoRedoList->Count(), 1);
            QCOMPARE(Photos().GetItem(i).Index, 0);
            QCOMPARE(LastRecord(Photos().GetItem(i)), QString("크기변경 (40,30)"));
        }
        // The other photos show it when they are made current.
        strip->setCurrentRow(0);
        Docs().SwitchToSelectedPhoto();
        // Photo 0 was not on the canvas during the apply, and it shows 40 wide once it becomes
        // current.
        QCOMPARE(Canvas().Width(), 40);
    }

    // A photo larger than the canvas moves with a left drag in the resize
    // and the filter pages, as it does in the frame and sticker pages; the
    // photo itself is not touched.
    void aLeftDragMovesAPhotoLargerThanTheCanvas_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("resize") << int(iectResolution);
        QTest::newRow("filter") << int(iectFilter);
    }

    void aLeftDragMovesAPhotoLargerThanTheCanvas()
    {
        QFETCH(int, mode);
        Docs().ImageOpen(false, true, {FWide});
        FForm->SetEditMode(TIMGEDITCONTROLTYPE(mode));
        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click();
        QAbstractScrollArea *canvas = FForm->CanvasWidget();
        QScrollBar *across = canvas->horizontalScrollBar(), *down = canvas->verticalScrollBar();
        // The test waits until the scroll ranges have room past 300 and 200 for the moves below.
        QTRY_VERIFY(across->maximum() > 400 && down->maximum() > 300);
        across->setValue(300);
        down->setValue(200);
        QWidget *viewport = canvas->viewport();
        const QPoint from(200, 150), to(150, 120);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(viewport, (from + to) / 2);
        // The middle move gives the drag an in-between step. The pointer moves by (-50, -30), so
        // the view scrolls the other way: 300 + 50 = 350 and 200 + 30 = 230.
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        QCOMPARE(across->value(), 350);
        QCOMPARE(down->value(), 230);
        // The drag only scrolls: nothing is logged and the photo keeps its 2000 pixel width.
        QCOMPARE(Photos().GetItem(0).UndoRedoList->Count(), 0);
        QCOMPARE(Canvas().Width(), 2000);
    }

    void turnButtonsActOnlyAfterARealPress()
    {
        Docs().ImageOpen(false, true, {FTall});
        QToolButton *right = Button("ToolButton49");
        QVERIFY(right->isEnabled());
        // A programmatic click without a mouse press must not turn the photo.
        right->click();
        QCOMPARE(Canvas().Width(), 25);
        QCOMPARE(Photos().GetItem(0).UndoRedoList->Count(), 0);

        // A real press and release turns 25 x 75 to 75 wide and logs "회전 (0)".
        QTest::mouseClick(right, Qt::LeftButton);
        QCOMPARE(Canvas().Width(), 75);
        QCOMPARE(LastRecord(Photos().GetItem(0)), QString("회전 (0)"));

        // While undo or redo runs the press is kept for the next click.
        FForm->Context().BlockApply() = true;
        QTest::mouseClick(Button("ToolButton51"), Qt::LeftButton);
        FForm->Context().BlockApply() = false;
        QCOMPARE(Photos().GetItem(0).UndoRedoList->Count(), 1);
        Button("ToolButton51")->click();
        QCOMPARE(LastRecord(Photos().GetItem(0)), QString("회전 (3)"));

        FForm->MenuAction("N902")->trigger();
        QCOMPARE(Canvas().Width(), 25);
        QCOMPARE(LastRecord(Photos().GetItem(0)), QString("회전 (2)"));
        // Three turns have been logged, so the newest record sits at index 2.
        QCOMPARE(Photos().GetItem(0).Index, 2);
    }

    void turnButtonsFitTheTurnedPhotoInFitMode()
    {
        Docs().ImageOpen(false, true, {FWide});
        FForm->findChild<QAbstractButton *>("SetImg_PNGButton")->click();
        const double upright = FForm->Canvas().Scale();
        QTest::mouseClick(Button("ToolButton52"), Qt::LeftButton);
        // ToolButton52 leaves the fit scale unchanged, while ToolButton49 must change it, because
        // a turned 1000 x 2000 photo fits at a different scale.
        QCOMPARE(FForm->Canvas().Scale(), upright);
        QTest::mouseClick(Button("ToolButton49"), Qt::LeftButton);
        QVERIFY2(FForm->Canvas().Scale() != upright, "a 1000 x 2000 photo fits at another scale than 2000 x 1000");
    }

    void undoAndRedoOfATurn()
    {
        Docs().ImageOpen(false, true, {FTall});
        TBitmap32 expected;
        // The expected image is a copy of the upright photo turned with Rotate270, to be compared
        // pixel by pixel with the canvas after undo and redo.
        expected.Assign(Canvas());
        expected.Rotate270();
        QTest::mouseClick(Button("ToolButton50"), Qt::LeftButton);
        auto *undo = FForm->findChild<QAbstractButton *>("Undo_Button");
        auto *redo = FForm->findChild<QAbstractButton *>("Redo_Button");
        // QTRY_VERIFY polls until each button turns on before it is clicked.
        QTRY_VERIFY(undo->isEnabled());
        undo->click();
        QCOMPARE(Canvas().Width(), 25);
        QTRY_VERIFY(redo->isEnabled());
        redo->click();
        QCOMPARE(Canvas().Width(), 75);
        QVERIFY(std::equal(expected.Bits(), expected.Bits() + expected.PixelCount(), Canvas().Bits()));
    }

    void gifAndJoinModes()
    {
        Docs().ImageOpen(false, true, {FTall});
        QMenu *turnMenu = FForm->Menu("N45");
        FForm->SetEditMode(iectGif);
        QTest::mouseClick(Button("ToolButton49"), Qt::LeftButton);
        // In the gif mode neither the button nor the menu entry turns or logs anything.
        FForm->MenuAction("N9")->trigger();
        QCOMPARE(Canvas().Width(), 25);
        QCOMPARE(Photos().GetItem(0).UndoRedoList->Count(), 0);
        // aboutToShow is emitted by hand to run the menu's enabling without opening it.
        Q_EMIT turnMenu->aboutToShow();
        QVERIFY(!FForm->MenuAction("N901")->isEnabled());

        FForm->SetEditMode(iectImgPaste);
        QTest::mouseClick(Button("ToolButton49"), Qt::LeftButton);
        // In the join mode the button turns the canvas but writes no log record, and N59 is off;
        // in the cut mode N59 is on again.
        QCOMPARE(Canvas().Width(), 75);
        QCOMPARE(Photos().GetItem(0).UndoRedoList->Count(), 0);
        Q_EMIT turnMenu->aboutToShow();
        QVERIFY(!FForm->MenuAction("N59")->isEnabled());

        FForm->SetEditMode(iectCut);
        Q_EMIT turnMenu->aboutToShow();
        QVERIFY(FForm->MenuAction("N59")->isEnabled());
    }

    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");
        // Without the variable the test is skipped, so normal runs write no screenshot.
        if (folder.isEmpty())
            QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshot");
        const QString path = FDir.filePath("hills.jpg");
        WriteScenePhoto(path, 1200, 800,
                        {QColor(120, 180, 235), QColor(250, 200, 140), QPointF(850, 300), 110, 600, QColor(60, 110, 70)});
        FForm->resize(1100, 760);
        Docs().ImageOpen(false, true, {path});
        TResizePanel &p = Panel();
        p.ResBiyul_CheckBox->setChecked(true);
        FForm->findChild<QAbstractButton *>("SetImg_PNGButton")->click();
        p.Often_Res_ComboBox->setCurrentIndex(3);
        p.Often_Res_ComboBoxChange();
        // The short wait lets the window repaint before it is grabbed.
        QTest::qWait(200);
        QVERIFY(FForm->grab().save(folder + "/screenshot-resize-page.png"));
    }
};

// The moc output is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(GeometryUiTest)
#include "GeometryUiTest.moc"
