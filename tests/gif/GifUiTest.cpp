// The GIF mode in the real main window: the picture list, the time and
// canvas dialogs, the size controls, the menus, the player, saving beside
// vellumi-cli, and the browser preview.

#include "GifFileReader.h"
#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "app/ui/OpeningForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "gif/ui/GifDialogs.h"
#include "gif/ui/GifFrameList.h"
#include "gif/ui/GifPanel.h"
#include "gif/ui/GifPlayer.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"
#include "support/PrivateMounts.h"
#include "support/UiTestSupport.h"

#include <QtTest>
#include <QtWidgets>

#include <random>

namespace {

// Paints a checkerboard of 10-pixel squares that alternate between the given colour and near-white
// (250, 250, 250). Tests can then find where a picture was placed from single pixels: (5, 5) is
// square 0+0, which is even and near-white, and (15, 5) is square 1+0, which is odd and in the
// colour.
void WritePicture(const QString &path, int w, int h, TColor32 colour)
{
    TBitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *b.PixelPtr(x, y) = ((x / 10 + y / 10) & 1) ? colour : Color32(250, 250, 250);
    SavePhotoFile(path, b);
}

// Answers the next time dialog with a value, or cancels it (value < 0).
void AnswerTimeDialog(int value)
{
    // The dialog is modal and only opens after the caller's click, so the answer is queued with a
    // zero timer. The timer then runs inside the dialog's own event loop.
    QTimer::singleShot(0, [value] {
        auto *dialog = qobject_cast<TVL_GifTime_Form *>(QApplication::activeModalWidget());
        // If no time dialog is active yet, the lambda queues itself again and retries on the next
        // pass. It keeps polling with no limit, so a dialog that never opens leaves the retries
        // running.
        if (!dialog) {
            AnswerTimeDialog(value);
            return;
        }
        if (value < 0) {
            dialog->Button2->click();
            return;
        }
        // The spin box value goes in before Button1 confirms. The tests below read 150 back as
        // "1.50", so the value counts hundredths of a second.
        dialog->Gif_Time_Spinedit->setValue(value);
        dialog->Button1->click();
    });
}

// What the canvas dialog did with a typed size: its start texts, whether
// it stayed open, the message it showed.
struct TCanvasAnswer {
    QString startWidth, startHeight, message;
    // Taken from Edit1 only, before anything is typed.
    int maxLength = 0;
    // Read right after the confirm click. A size the dialog refuses leaves it visible.
    bool stayedOpen = false;
};

// Types the size into the next canvas dialog and confirms; a size beyond
// the limit is answered, then the dialog is cancelled.
void AnswerCanvasDialog(const QString &width, const QString &height, TCanvasAnswer *answer)
{
    // Polls for the canvas dialog in the same way as AnswerTimeDialog, and writes its findings
    // through the caller's answer pointer, which must outlive the dialog.
    QTimer::singleShot(0, [width, height, answer] {
        auto *dialog = qobject_cast<TVL_GifCanvas_Form *>(QApplication::activeModalWidget());
        if (!dialog) {
            AnswerCanvasDialog(width, height, answer);
            return;
        }
        // Read before the fields are overwritten, so these hold the values the dialog opened with.
        answer->startWidth = dialog->Edit1->text();
        answer->startHeight = dialog->Edit2->text();
        answer->maxLength = dialog->Edit1->maxLength();
        dialog->Edit1->setText(width);
        dialog->Edit2->setText(height);
        // Armed before the click, so a message box raised by Button1 is answered with Ok and its
        // text is stored in the answer.
        AnswerNextMessage(QMessageBox::Ok, &answer->message, dialog);
        dialog->Button1->click();
        answer->stayedOpen = dialog->isVisible();
        if (answer->stayedOpen) {
            // The message box is still waiting for its answer when none was needed.
            dialog->Button2->click();
        }
    });
}

// Registered through QDesktopServices::setUrlHandler for file URLs. It records each URL it is
// asked to open instead of handing it on. Open is a slot because the handler is invoked by its
// name.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public Q_SLOTS:
    void Open(const QUrl &url) { Urls << url; }
};

} // namespace

// initTestCase makes the picture files and the settings environment once, and every test shares
// them. Each test then gets a fresh data module and main window in GIF mode from init, and cleanup
// tears them down.
class GifUiTest : public QObject {
    Q_OBJECT

private:
    // Holds the registry, the config folder, every picture and every written file. It is removed
    // when the test object is destroyed.
    QTemporaryDir FDir;
    QString FA, FB, FC, FWide400, FBig, F800x600, F600x800, FTemplates;
    std::unique_ptr<TVL_DM> FDataModule;
    // The form is built with a pointer to the data module. cleanup therefore resets the form
    // first, so the window never outlives the module.
    std::unique_ptr<TVL_Main_Form> FForm;

    // Looks the panel up by object name on each call and dereferences the result unchecked, so a
    // missing panel crashes the test instead of failing it.
    TGifPanel &Panel() { return *FForm->Context().findChild<TGifPanel *>("GifPanel"); }
    QListWidget *List() { return Panel().Frames->List(); }
    QStringList Captions()
    {
        QStringList texts;
        for (int i = 0; i < List()->count(); ++i)
            texts << List()->item(i)->text();
        return texts;
    }
    // Reads the assembled animation rather than the picture list. With transitions it holds more
    // entries than there are pictures, for example 11 for two pictures.
    std::vector<int> Delays()
    {
        std::vector<int> delays;
        for (const TGifFrame &frame : Panel().Gif().Frames)
            delays.push_back(frame.Delay);
        return delays;
    }
    void Select(int row) { List()->setCurrentRow(row); }
    QAction *Action(const char *name) { return FForm->MenuAction(QLatin1String(name)); }
    // Sets the index and then calls the panel's change handler directly, so the mode change is
    // carried out at once within the test.
    void ChooseSizeMode(int index)
    {
        Panel().GifSize_ComboBox->setCurrentIndex(index);
        Panel().GifSize_ComboBoxChange();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Both variables are set before any window exists, so the registry and the XDG config
        // lookups land in the temporary folder.
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        qputenv("XDG_CONFIG_HOME", FDir.filePath("config").toUtf8());
        // A Templates folder whose name has a space and Hangul.
        FTemplates = FDir.filePath("내 템플릿");
        QDir().mkpath(FDir.filePath("config"));
        QFile dirs(FDir.filePath("config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        // The path is written quoted and as UTF-8, so the space and the Hangul reach the templates
        // lookup intact; theBrowserPreview relies on it.
        dirs.write("XDG_TEMPLATES_DIR=\"" + FTemplates.toUtf8() + "\"\n");
        dirs.close();
        FA = FDir.filePath("a.png");
        FB = FDir.filePath("b.png");
        FC = FDir.filePath("c.bmp");
        FWide400 = FDir.filePath("wide.png");
        FBig = FDir.filePath("big.png");
        F800x600 = FDir.filePath("800x600.png");
        F600x800 = FDir.filePath("600x800.png");
        // Every small picture is 120x90. The larger ones give the size modes distinct widths and
        // heights to choose between.
        WritePicture(FA, 120, 90, Color32(200, 0, 0));
        WritePicture(FB, 120, 90, Color32(0, 0, 200));
        WritePicture(FC, 120, 90, Color32(0, 160, 0));
        WritePicture(FBig, 1000, 800, Color32(90, 90, 0));
        WritePicture(F800x600, 800, 600, Color32(0, 90, 90));
        WritePicture(F600x800, 600, 800, Color32(90, 0, 90));
        // Plain white with no checkerboard, so any thumbnail pixel is either picture (white) or
        // border (black).
        TBitmap32 wide(400, 100);
        wide.Clear(Color32(255, 255, 255));
        SavePhotoFile(FWide400, wide);
    }

    void init()
    {
        FDataModule = std::make_unique<TVL_DM>();
        FForm = std::make_unique<TVL_Main_Form>(FDataModule.get());
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        // The mode is set after the window is exposed, so the GIF panel starts out shown.
        FForm->SetEditMode(iectGif);
    }

    void cleanup()
    {
        FForm.reset();
        FDataModule.reset();
    }

    void aPathInOtherLettersKeepsOnePicture()
    {
        Panel().AddGifFrames(true, {FA});
        // A.PNG is never written to disk. The test expects it to be matched to a.png rather than
        // added as a second picture.
        Panel().AddGifFrames(true, {FDir.filePath("A.PNG")});
        QCOMPARE(Panel().Pictures().Count(), 1);
        QCOMPARE(Captions(), QStringList{"(1)0.50 초"});
        QCOMPARE(Panel().GifCount_Panel->text(), QString("1 / 1"));
    }

    void removingPicturesRecaptionsTheRest()
    {
        Panel().AddGifFrames(true, {FA, FB, FC});
        QCOMPARE(Captions(), QStringList({"(1)0.50 초", "(2)0.50 초", "(3)0.50 초"}));
        Select(1);
        // Button12 removes the selected row, b.png. c.bmp moves up to index 1 and its caption is
        // renumbered to (2).
        FForm->findChild<QPushButton *>("Button12")->click();
        QCOMPARE(Captions(), QStringList({"(1)0.50 초", "(2)0.50 초"}));
        QCOMPARE(Panel().Pictures().GetItem(1).GIfFilePath, FC);
        // "레이어 삭제" takes the selected picture in this mode.
        Select(0);
        Action("N62")->trigger();
        QCOMPARE(Panel().Pictures().Count(), 1);
        QCOMPARE(Panel().Pictures().GetItem(0).GIfFilePath, FC);
        // aboutToShow is emitted first so the menu can update its actions' states before N40 is
        // triggered. N40 then empties the list.
        Q_EMIT FForm->Menu("N2")->aboutToShow();
        Action("N40")->trigger();
        QCOMPARE(Panel().Pictures().Count(), 0);
        QCOMPARE(List()->count(), 0);
        // With no pictures left, the view hides and the counter text is empty.
        QVERIFY(Panel().ImgView321->isHidden());
        QVERIFY(Panel().GifCount_Panel->text().isEmpty());
    }

    void theTimeFromThePanelReachesEveryPicture()
    {
        Panel().AddGifFrames(true, {FA, FB});
        // Queued before the click, because the click blocks until the modal time dialog closes.
        AnswerTimeDialog(150);
        Panel().GifTime_Button->click();
        QCOMPARE(Panel().GifTime_Panel->text(), QString("1.50 초"));
        QCOMPARE(Captions(), QStringList({"(1)1.50 초", "(2)1.50 초"}));
        QCOMPARE(Delays(), std::vector<int>({150, 150}));
        // And to the pictures that come after.
        Panel().AddGifFrames(true, {FC});
        QCOMPARE(Captions().last(), QString("(3)1.50 초"));
        QCOMPARE(Delays(), std::vector<int>({150, 150, 150}));
    }

    void theTimeFromThePopupChangesOnePicture()
    {
        Panel().AddGifFrames(true, {FA, FB, FC});
        Select(1);
        AnswerTimeDialog(200);
        // N16Click changes only the selected row, 1. The panel's own time stays at 0.50.
        Panel().N16Click();
        QCOMPARE(Captions(), QStringList({"(1)0.50 초", "(2)2.00 초", "(3)0.50 초"}));
        QCOMPARE(Delays(), std::vector<int>({50, 200, 50}));
        QCOMPARE(Panel().GifTime_Panel->text(), QString("0.50 초"));
        // The panel's dialog cancelled: each entry still shows its own time.
        AnswerTimeDialog(-1);
        Panel().GifTime_Button->click();
        QCOMPARE(Captions(), QStringList({"(1)0.50 초", "(2)2.00 초", "(3)0.50 초"}));
    }

    void aWidePictureGetsACentredThumbnail()
    {
        Panel().AddGifFrames(true, {FWide400});
        // 400x100 scaled to a width of 55 is 13.75 tall, shown as 14 rows. The rows above and
        // below are black, and column 27 is the icon's middle.
        const QImage icon = List()->item(0)->icon().pixmap(QSize(55, 50)).toImage();
        QCOMPARE(icon.size(), QSize(55, 50));
        for (int y = 0; y < 50; ++y) {
            const bool picture = y >= 18 && y < 32; // 55 x 14 at (50 - 14) div 2
            QCOMPARE(QColor(icon.pixel(27, y)), picture ? QColor(Qt::white) : QColor(Qt::black));
        }
    }

    void aDropTakesOnlyPictures()
    {
        const QString text = FDir.filePath("note.txt");
        QFile note(text);
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("not a picture");
        note.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(text), QUrl::fromLocalFile(FA)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The enter event carries both URLs and must be accepted, even though only one of them is
        // a picture.
        QApplication::sendEvent(List()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(List()->viewport(), &drop);
        QCOMPARE(Panel().Pictures().Count(), 1);
        QCOMPARE(Panel().Pictures().GetItem(0).GIfFilePath, FA);
        // The dropped picture goes into the GIF list only. Nothing is added to the photo undo
        // history.
        QCOMPARE(FDataModule->FUndoRedoImgList.Count(), 0);
    }

    void aPictureThatDoesNotDecodeIsNamedAndTheOthersAdded()
    {
        const QString broken = FDir.filePath("broken.png");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A valid PNG signature followed by junk, so the file only fails once decoding starts.
        file.write("\x89PNG\r\n\x1a\n nothing more");
        file.close();
        QString message;
        // Armed before AddGifFrames, which raises the message box while it is still adding the
        // other files.
        AnswerNextMessage(QMessageBox::Ok, &message);
        Panel().AddGifFrames(true, {FA, broken, FB});
        QVERIFY(message.contains("broken.png"));
        QCOMPARE(Panel().Pictures().Count(), 2);
        // The broken file leaves no gap in the numbering: FB is captioned (2).
        QCOMPARE(Captions(), QStringList({"(1)0.50 초", "(2)0.50 초"}));
    }

    void theSizeModes()
    {
        Panel().AddGifFrames(true, {F800x600, F600x800});
        // Mode 0 takes its size from the first picture, 800x600.
        QCOMPARE(Panel().GifCanvasSize_Panel->text(), QString("800x600"));
        ChooseSizeMode(1);
        // Mode 1 takes the larger value of each side: width max(800, 600) = 800 and height
        // max(600, 800) = 800.
        QCOMPARE(Panel().GifCanvasSize_Panel->text(), QString("800x800"));
        // The second picture, 600x800, sits unscaled at the top left of the 800x800 canvas, so x =
        // 700 lies past its width.
        const TBitmap32 &second = Panel().Gif().Prepared[1];
        QCOMPARE(second.Pixel(5, 5), Color32(250, 250, 250)); // unscaled at the top left
        QCOMPARE(second.Pixel(15, 5), Color32(90, 0, 90));
        QCOMPARE(second.Pixel(700, 5), Color32(0, 0, 0)); // the background colour
        ChooseSizeMode(2);
        // Mode 2 takes the smaller value of each side: min(800, 600) = 600 for both.
        QCOMPARE(Panel().GifCanvasSize_Panel->text(), QString("600x600"));
        QCOMPARE(Panel().Gif().Width(), 600);
        QCOMPARE(Panel().Gif().Height(), 600);
    }

    void theCanvasDialog()
    {
        Panel().AddGifFrames(true, {FA});
        TCanvasAnswer tooLarge;
        // 2001 is one over the width limit the message states, so the dialog must refuse it.
        AnswerCanvasDialog("2001", "100", &tooLarge);
        ChooseSizeMode(3);
        QCOMPARE(tooLarge.startWidth, QString("128"));
        QCOMPARE(tooLarge.startHeight, QString("96"));
        QCOMPARE(tooLarge.maxLength, 4);
        QCOMPARE(tooLarge.message, QString("크기 변경 한도를 초과했습니다.\n가로MAX : 2000, 세로MAX : 1500"));
        QVERIFY(tooLarge.stayedOpen);
        // "취소" goes back to the mode before.
        QCOMPARE(Panel().GifSize_ComboBox->currentIndex(), 0);
        QVERIFY(Panel().GifSize_Slider->isEnabled());

        TCanvasAnswer typed;
        AnswerCanvasDialog("300", "200", &typed);
        ChooseSizeMode(3);
        // 300x200 is within the limits, so the dialog closes and the canvas takes exactly that
        // size. The slider is disabled in this mode.
        QVERIFY(!typed.stayedOpen);
        QCOMPARE(Panel().Gif().Width(), 300);
        QCOMPARE(Panel().Gif().Height(), 200);
        QVERIFY(!Panel().GifSize_Slider->isEnabled());
        // The typed canvas survives leaving the mode and coming back.
        FForm->SetEditMode(iectResolution);
        FForm->SetEditMode(iectGif);
        // After a mode switch the view comes back stopped, so the start click reassembles the
        // animation. The typed canvas is still in effect.
        Panel().GifStart_ImageClick();
        QCOMPARE(Panel().Gif().Width(), 300);
        QCOMPARE(Panel().GifCanvasSize_Panel->text(), QString("300x200"));
    }

    void aFieldThatIsNoNumberBecomesOne()
    {
        // The dialog is built and shown without exec, so its fields can be typed into directly.
        TVL_GifCanvas_Form dialog(FForm.get());
        dialog.show();
        dialog.Edit1->clear();
        // Typing a non-digit into the emptied field leaves "1" in it.
        QTest::keyClicks(dialog.Edit1, "x");
        QCOMPARE(dialog.Edit1->text(), QString("1"));
        dialog.Edit2->setText("0");
        // setText("0") is not what the test checks. The End key press that follows is, and after
        // it the field reads "1".
        QTest::keyClick(dialog.Edit2, Qt::Key_End);
        QCOMPARE(dialog.Edit2->text(), QString("1"));
    }

    void theSizeSliderActsInTwoSteps()
    {
        Panel().AddGifFrames(true, {FBig});
        QCOMPARE(Panel().GifCanvasSize_Panel->text(), QString("1000x800"));
        // Moving the slider only updates the percentage and the size text: 1000x800 at 50 % reads
        // 500x400.
        Panel().GifSize_Slider->SetValue(50);
        QCOMPARE(Panel().GifSize_Edit->text(), QString("50%"));
        QCOMPARE(Panel().GifCanvasSize_Panel->text(), QString("500x400"));
        QCOMPARE(Panel().Gif().Width(), 1000); // not yet assembled again
        // The animation is rebuilt at the new size only when tracking stops.
        Panel().GifSize_SliderStopTracking();
        QCOMPARE(Panel().Gif().Width(), 500);
        QCOMPARE(Panel().Gif().Height(), 400);
        // Any other change assembles at 100 % again while the slider stays.
        Panel().GifStart_ImageClick();
        QCOMPARE(Panel().Gif().Width(), 1000);
        QCOMPARE(Panel().GifSize_Slider->Value(), 50);
    }

    void transitionsForAllAndForOne()
    {
        // Choosing a transition with no pictures resets the combo box to 0.
        Panel().GifChange_Button->setCurrentIndex(3);
        Panel().GifChange_ButtonChange();
        QCOMPARE(Panel().GifChange_Button->currentIndex(), 0); // nothing to apply it to
        Panel().AddGifFrames(true, {FA, FB});
        Panel().GifChange_Button->setCurrentIndex(gtLeft);
        Panel().GifChange_ButtonChange();
        // Two pictures on gtLeft give 20 frames.
        QCOMPARE(Panel().Gif().FrameCount(), 20);
        Select(1);
        Panel().SetFrameTransition(gtNone);
        // With the second picture set to gtNone, 11 frames remain. They are the first picture's
        // 50, nine steps of 10, and the second picture's 50.
        QCOMPARE(Delays(), std::vector<int>({50, 10, 10, 10, 10, 10, 10, 10, 10, 10, 50}));
        QCOMPARE(Panel().Pictures().GetItem(0).GifPageCount, 9);
        QCOMPARE(Panel().Pictures().GetItem(1).GifPageCount, 10);
        // A right press on a picture selects it and opens the pop-up, which
        // ticks that picture's transition.
        Select(0);
        // Row 0 is selected first, so the right press must itself move the selection to row 1.
        QTest::mousePress(List()->viewport(), Qt::RightButton, {}, List()->visualItemRect(List()->item(1)).center());
        QCOMPARE(Panel().Frames->SelectedRow(), 1);
        QVERIFY(Panel().GifList_PopupMenu->isVisible());
        // The pop-up shows without blocking, so it is hidden here before its actions are read.
        Panel().GifList_PopupMenu->hide();
        QList<QAction *> ticked;
        for (QAction *entry : Panel().GifList_PopupMenu->actions())
            if (entry->isChecked())
                ticked << entry;
        QCOMPARE(ticked.size(), 1);
        // Row 1 was set to gtNone just above, so exactly one entry, its "none" entry, is ticked.
        QCOMPARE(ticked[0]->text(), QString("프레임 전환효과 없음"));
        Select(0);
        Panel().GifList_PopupMenuPopup();
        // Row 0 is still on gtLeft, and the test expects that to show as GifType3.
        QVERIFY(Panel().GifList_PopupMenu->findChild<QAction *>("GifType3")->isChecked());
        QCOMPARE(Panel().GifList_PopupMenu->findChild<QAction *>("GifType6")->text(), QString("검정색으로 전환"));
    }

    void theWindowAndTheCommandWriteTheSameFile()
    {
        Panel().AddGifFrames(true, {FA, FB});
        // 16, 32, 48 is hex 10 20 30, the same background passed to the command line below.
        Panel().GifBackColor_ColorButton->SetColor(QColor(16, 32, 48));
        Select(0);
        Panel().SetFrameTransition(gtLeft);
        const QString window = FDir.filePath("window.gif"), command = FDir.filePath("command.gif");
        // Replaces the file dialog, so the export writes to this path without asking.
        Panel().ChooseSaveFile = [window] { return window; };
        Q_EMIT FForm->Menu("N1")->aboutToShow();
        Action("N31")->trigger();
        QVERIFY(QFile::exists(window));
        QProcess cli;
        // "FA:50:left" gives the first picture a time of 50 and the left transition, matching the
        // window's settings. FB keeps the defaults.
        cli.start(VELLUMI_CLI, {"gif", command, "--background", "102030", FA + ":50:left", FB});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        QFile a(window), b(command);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // The window's export and the command's output must be byte for byte the same.
        QCOMPARE(a.readAll(), b.readAll());

        const TReadGif read = ReadGifFile(window);
        QCOMPARE(int(read.Frames.size()), 11);
        QCOMPARE(read.Delays, std::vector<int>({50, 10, 10, 10, 10, 10, 10, 10, 10, 10, 50}));
        // giflib reports 0, which the next lines show Qt reading as -1, its value for endless
        // looping.
        QCOMPARE(read.LoopCount, 0);
        QImageReader qt(window);
        QCOMPARE(qt.imageCount(), 11);
        QCOMPARE(qt.loopCount(), -1);
        // No photo was touched, and "저장" writes nothing in this mode.
        QCOMPARE(FDataModule->FUndoRedoImgList.Count(), 0);
        // QuickSave returning false shows that the plain save does nothing while in GIF mode.
        QVERIFY(!FForm->Documents()->QuickSave());
    }

    // The export onto a full disk, a 64 KiB file system over a folder in
    // this process's own mounts: the message names the file and the cause,
    // and the old file stays as it was, alone.
    void aFullDiskKeepsTheOldFileAndSaysSo()
    {
        // Mounting needs root inside a private mount namespace. Without it the test is skipped
        // rather than failed.
        if (!EnterPrivateMounts())
            QSKIP("this process cannot have mounts of its own (root only)");
        const QString disk = FDir.filePath("disk"), target = disk + "/out.gif";
        QVERIFY(QDir().mkpath(disk));
        const QByteArray mountPoint = disk.toLocal8Bit();
        QCOMPARE(mount("vellumi-test", mountPoint.constData(), "tmpfs", 0, "size=64k"), 0);
        // The guard unmounts on every exit from the test, including a failed QVERIFY, which
        // returns early.
        const auto unmount = qScopeGuard([&] { umount(mountPoint.constData()); });
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old animation");
        old.close();
        // Random colours: three frames of them are well beyond 64 KiB.
        std::mt19937 random(3);
        QStringList noise;
        for (int i = 0; i < 3; ++i) {
            TBitmap32 picture(240, 180);
            for (std::size_t p = 0; p < picture.PixelCount(); ++p)
                picture.Bits()[p] = TColor32(random()) | 0xFF000000u;
            noise << FDir.filePath(QStringLiteral("noise%1.png").arg(i));
            SavePhotoFile(noise.last(), picture);
        }
        Panel().AddGifFrames(true, noise);
        Panel().ChooseSaveFile = [target] { return target; };
        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        Q_EMIT FForm->Menu("N1")->aboutToShow();
        Action("N31")->trigger();
        QVERIFY2(message.startsWith(QStringLiteral("파일을 저장하지 못했습니다.")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("\"%1\": disk full").arg(target)), qPrintable(message));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old animation"));
        // Only the old file is left in the folder, with no partial or temporary file beside it.
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"out.gif"});
    }

    void theMenusFollowThePictures()
    {
        QMenu *edit = FForm->Menu("N2");
        Q_EMIT edit->aboutToShow();
        // With no pictures, N39 and N40 start disabled, while N31 is enabled even on an empty
        // list.
        QVERIFY(!Action("N39")->isEnabled());
        QVERIFY(!Action("N40")->isEnabled());
        QVERIFY(Action("N31")->isEnabled());
        // Replaces the open dialog, so N7 receives a.png without asking.
        Panel().ChooseOpenFile = [this] { return FA; };
        Action("N7")->trigger(); // "열기" adds a GIF picture, not a photo
        QCOMPARE(Panel().Pictures().Count(), 1);
        QCOMPARE(FDataModule->FUndoRedoImgList.Count(), 0);
        Q_EMIT edit->aboutToShow();
        QVERIFY(Action("N39")->isEnabled());
        QVERIFY(Action("N40")->isEnabled());
        Select(0);
        // N39 removes the selected row 0, leaving the list empty.
        Action("N39")->trigger();
        QCOMPARE(Panel().Pictures().Count(), 0);
    }

    void theModeStepsAndThePlayer()
    {
        // The photo view buttons are all disabled in GIF mode.
        for (const char *view : {"Ori_PNGButton", "SetImg_PNGButton", "Minus_PNGButton", "Plus_PNGButton"})
            QVERIFY(!FForm->findChild<QAbstractButton *>(view)->isEnabled());
        QVERIFY(Panel().ImgView321->isHidden());
        QCOMPARE(Panel().GifTime_Panel->text(), QString("0.50 초"));
        Panel().AddGifFrames(true, {FA, FB});
        QVERIFY(Panel().ImgView321->isVisible());
        QVERIFY(Panel().Player().Animating());
        // Waits up to 2000 ms for the player to reach the second picture, so it is known to be
        // advancing.
        QTRY_COMPARE_WITH_TIMEOUT(Panel().GifCount_Panel->text(), QString("2 / 2"), 2000);
        // The wait box pauses the animation and its end resumes it.
        TVL_Opening_Form *box = FForm->OpeningForm();
        box->ShowWaiting();
        QVERIFY(!Panel().Player().Animating());
        box->FormUserClose();
        QVERIFY(Panel().Player().Animating());
        // Every switch stops it; back in the mode the view shows, stopped.
        FForm->SetEditMode(iectResolution);
        QVERIFY(!Panel().Player().Animating());
        QVERIFY(FForm->findChild<QAbstractButton *>("Ori_PNGButton")->isEnabled());
        FForm->SetEditMode(iectGif);
        QVERIFY(Panel().ImgView321->isVisible());
        QVERIFY(!Panel().Player().Animating());
        Panel().GifStart_ImageClick();
        QVERIFY(Panel().Player().Animating());
        Panel().GifStop_ImageClick();
        QVERIFY(!Panel().Player().Animating());
    }

    void theBrowserPreview()
    {
        TUrlCatcher browser;
        // Routes file URLs to the catcher, so the preview records the URL instead of opening it.
        QDesktopServices::setUrlHandler("file", &browser, "Open");
        // With no pictures, the preview button opens nothing.
        Panel().Button14->click(); // nothing to show yet
        QVERIFY(browser.Urls.isEmpty());
        Panel().AddGifFrames(true, {FA, FB});
        Panel().Button14->click();
        // Unset straight away, so later tests open file URLs in the normal way again.
        QDesktopServices::unsetUrlHandler("file");
        const QString folder = FTemplates + "/Vellumi";
        const QString page = folder + "/AGif.Html";
        QCOMPARE(browser.Urls, QList<QUrl>{QUrl::fromLocalFile(page)});
        QCOMPARE(int(ReadGifFile(folder + "/AGif.gif").Frames.size()), 2);
        QFile html(page);
        QVERIFY(html.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(html.readAll()).split('\n', Qt::SkipEmptyParts);
        // FullyEncoded percent-encodes the space and the Hangul of the templates path. The checks
        // below confirm the page holds no raw space and that the URL maps back to the same file.
        const QString url = QUrl::fromLocalFile(folder + "/AGif.gif").toString(QUrl::FullyEncoded);
        QCOMPARE(lines, QStringList({"<Html>", "<Title>Vellumi</title>", "<Body>", "<img src =\"" + url + "\">",
                                     "</Body>", "</Html>"}));
        QVERIFY(!url.contains(' '));
        QCOMPARE(QUrl(url).toLocalFile(), folder + "/AGif.gif");
        // Writing the preview leaves the player animating.
        QVERIFY(Panel().Player().Animating());
    }

    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshot");
        const QString photos = "/usr/share/backgrounds/mate/nature/";
        QStringList pictures;
        for (const char *name : {"Garden.jpg", "LadyBird.jpg", "YellowFlower.jpg", "Aqua.jpg"})
            if (QFile::exists(photos + name))
                pictures << photos + name;
        if (pictures.size() < 4)
            QSKIP("the mate-backgrounds photos are not installed");
        // A fixed window size makes each screenshot the same size.
        FForm->resize(1180, 780);
        Panel().AddGifFrames(true, pictures);
        Select(1);
        Panel().SetFrameTransition(gtLeft);
        // Lets the animation run for a while before the window is grabbed.
        QTest::qWait(1800);
        QVERIFY(FForm->grab().save(folder + "/screenshot-gif-mode.png"));
    }
};

// QTEST_MAIN creates the QApplication that the windows, dialogs and event loops above need.
QTEST_MAIN(GifUiTest)
#include "GifUiTest.moc"
