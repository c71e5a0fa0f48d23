// The sticker page in the real main window: the grid, adding a sticker to
// the current photo and to every photo, moving it, the two messages, and
// the window and vellumi-cli giving the same picture from the same log.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/PhotoStrip.h"
#include "documents/ui/ViewZoom.h"
#include "history/ui/HistoryCommands.h"
#include "history/OpRecord.h"
#include "overlays/ui/StickerPanel.h"
#include "platform/ui/ImageViewWidget.h"
#include "support/MainWindowFixture.h"
#include "support/UiTestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

// Qt Test case over the main-window fixture, which supplies FForm, FDataModule, FDir, Context()
// and the window helpers used below. Each slot runs on a freshly shown window.
class StickerPanelUiTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    // Looked up again in init because cleanup closes the window that owned it.
    TStickerPanel *FPanel = nullptr;

    TUndoRedoImgListItem &Photo(int index) { return FDataModule->FUndoRedoImgList.GetItem(index); }
    TOpRecord Logged(int photo, int index)
    {
        // Parses the record text stored at that position in the photo's log, so tests read fields
        // instead of comparing strings.
        return TOpRecord::Parse(Photo(photo).UndoRedoList->GetItem(index).Apply_Str);
    }
    // Maps an image point through the canvas's current display to a viewport widget point, rounded
    // to whole pixels for the mouse helpers.
    QPoint At(QPointF image) { return Context().Canvas().Display().ImageToView(image).toPoint(); }
    void Open(const QStringList &names)
    {
        QStringList paths;
        for (const QString &name : names)
            paths << FDir.filePath(name);
        // Names are resolved inside the temporary folder where initTestCase saved the photos.
        FForm->Documents()->ImageOpen(false, true, paths);
    }
    void SwitchTo(int photo)
    {
        // Both steps are taken: the strip row is set, then the documents are asked to switch to
        // the selected photo.
        FForm->PhotoStrip()->setCurrentRow(photo);
        FForm->Documents()->SwitchToSelectedPhoto();
    }
    // Clicking a grid button is how a sticker is chosen; the panel then reports its name and
    // index.
    void Choose(int sticker) { FPanel->StickerButton(sticker)->click(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Settings and sticker pictures are read from the temporary folder, so every test starts
        // from the same files.
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
        // Of the set, only BANANA (sticker 0) has a picture here: 100 x 80,
        // opaque blue with a red top-left quarter.
        QVERIFY(QDir(FDir.path()).mkpath("iMAGE/Stamp"));
        // BANANA is 100 × 80, blue with a red 50 × 40 top-left quarter.
        QImage banana(100, 80, QImage::Format_ARGB32);
        banana.fill(qRgb(0, 0, 255));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                banana.setPixel(x, y, qRgb(255, 0, 0));
        // Saved with the ".Png" extension, the same spelling the missing-file message shows.
        QVERIFY(banana.save(FDir.filePath("iMAGE/Stamp/BANANA.Png"), "PNG"));
        // Three photos of different sizes and colours: green levels 80, 120 and 160.
        const QSize sizes[] = {{800, 600}, {640, 480}, {300, 200}};
        for (int i = 0; i < 3; ++i) {
            TBitmap32 photo(sizes[i].width(), sizes[i].height());
            photo.Clear(Color32(40, 80 + 40 * i, 120));
            SavePhotoFile(FDir.filePath(QStringLiteral("photo%1.png").arg(i)), photo);
        }
    }

    void init()
    {
        QVERIFY(ShowWindow(1000, 700));
        FPanel = FForm->findChild<TStickerPanel *>("StickerPanel");
        QVERIFY(FPanel);
        // The stamp edit mode shows the sticker page before each test.
        FForm->SetEditMode(iectStamp);
    }

    void cleanup()
    {
        CloseWindow();
    }

    void theGridHoldsTheSetAndOneStickerIsChosenAtATime()
    {
        int buttons = 0;
        // The sticker buttons sit on toolbars ToolBar2 to ToolBar11 and are counted by their
        // "Stamp_" object names.
        for (int bar = 2; bar <= 11; ++bar) {
            auto *toolBar = FPanel->findChild<QToolBar *>(QStringLiteral("ToolBar%1").arg(bar));
            QVERIFY(toolBar);
            buttons += int(toolBar->findChildren<QToolButton *>(QRegularExpression("^Stamp_")).size());
        }
        QCOMPARE(buttons, 38);
        QVERIFY(!FPanel->StickerButton(37)->icon().isNull());
        // Choosing 3 and then 16 must leave only 16 checked, so a choice clears the previous one.
        Choose(3);
        Choose(16);
        QCOMPARE(FPanel->StampLayerName(), QStringLiteral("GLASSES1"));
        QCOMPARE(FPanel->StampIndex(), 16);
        for (int i = 0; i < 38; ++i)
            QCOMPARE(FPanel->StickerButton(i)->isChecked(), i == 16);
    }

    void withoutAStickerOrItsPictureNothingIsLogged()
    {
        Open({"photo0.png"});
        // -1 means no sticker is chosen. Sticker 3 is chosen but has no picture in the folder.
        // Both must show the same message and log nothing.
        for (int chosen : {-1, 3}) {
            if (chosen >= 0)
                Choose(chosen);
            QString text;
            // Answers the next message box with Ok and captures its text, so the click below does
            // not block.
            AnswerNextMessage(QMessageBox::Ok, &text);
            FPanel->Button2->click();
            QCOMPARE(text, QStringLiteral("파일이 없거나 스티커가 선택되지 않았습니다."));
            QCOMPARE(Photo(0).UndoRedoList->Count(), 0);
        }
    }

    void aNewStickerLandsAtTheViewsCentreSelectedAndMovesWithItsRecord()
    {
        Open({"photo0.png"});
        // Fits the photo in the view, which the centre check below relies on.
        FForm->Zoom()->SetImg_PNGButtonClick();
        Choose(0);
        FPanel->Button2->click();
        QCOMPARE(Photo(0).UndoRedoList->Count(), 1);
        TImageLayer *sticker = Context().Mouse().Selected(ofSticker);
        QVERIFY(sticker);
        const TOpRecord added = Logged(0, 0);
        QCOMPARE(added.Int("AAllApply"), 0);
        QCOMPARE(added.Identity(), sticker->Identity());
        const TRecordRect r = added.Rect("ARect");
        // The 100 × 80 picture yields a record rectangle one pixel smaller each way, 99 × 79.
        QCOMPARE(QSize(r.Right - r.Left, r.Bottom - r.Top), QSize(99, 79));
        // The fitted photo's centre, within a pixel of the view's rounding.
        QVERIFY(std::abs((r.Left + r.Right) / 2 - 399) <= 1 && std::abs((r.Top + r.Bottom) / 2 - 299) <= 1);

        // Dragged so that it would reach past the top-left corner: squeezed
        // in, and the record follows.
        const QPointF middle = sticker->Location().center();
        // Dragging the centre to image (20, 20) would put a roughly 100 × 80 sticker's top-left
        // near (-30, -20), so it is clamped to (0, 0).
        LeftDrag(Viewport(), At(middle), At(QPointF(20, 20)));
        QCOMPARE(sticker->Location().topLeft(), QPointF(0, 0));
        const TOpRecord moved = Logged(0, 0);
        // The move rewrites the record in place: same position, same identity, rectangle rounded
        // inward from the new location.
        QCOMPARE(moved.Rect("ARect"), RoundInward(sticker->Location()));
        QCOMPARE(moved.Identity(), sticker->Identity());
    }

    void allFilesLogsTheStickerForEveryPhotoWhichShowsItWhenItIsNextShown()
    {
        Open({"photo0.png", "photo1.png", "photo2.png"});
        SwitchTo(1);
        Choose(0);
        // Button3 logs the sticker for every photo. Only the current photo 1 places it now, with
        // AAllApply 0. The others carry AAllApply 1 until they are first shown.
        FPanel->Button3->click();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(Photo(i).UndoRedoList->Count(), 1);
            QCOMPARE(Photo(i).Index, 0);
            QCOMPARE(Logged(i, 0).Int("AAllApply"), i == 1 ? 0 : 1);
        }
        // Showing photo 2 replays its log, which places the sticker there and rewrites the record
        // with AAllApply 0.
        SwitchTo(2);
        const TOpRecord placed = Logged(2, 0);
        QCOMPARE(placed.Int("AAllApply"), 0);
        TImageLayer *sticker = Context().Canvas().FindLayer(placed.Identity());
        QVERIFY(sticker);
        QCOMPARE(RoundInward(sticker->Location()), placed.Rect("ARect"));
        // Inside the 300 x 200 photo whatever the view showed.
        const TRecordRect r = placed.Rect("ARect");
        QVERIFY(r.Left >= 0 && r.Top >= 0 && r.Right <= 300 && r.Bottom <= 200);

        // Undo here hides it here only.
        FForm->History()->Undo_ButtonClick();
        QVERIFY(sticker->Hidden());
        QCOMPARE(Photo(0).Index, 0);
        QCOMPARE(Photo(1).Index, 0);
    }

    void aStickerWhosePictureIsGoneIsToldWhenReplayed()
    {
        Open({"photo0.png"});
        // A stamp record naming CATHAT, which has no picture in the folder. The field key is
        // written with the spelling the code uses.
        Photo(0).LogRecord(TOpRecord(rkStamp).Set("ARect", TRecordRect{1, 1, 50, 50}).Set("AFIleName", "CATHAT").ToString());
        QString text;
        AnswerNextMessage(QMessageBox::Ok, &text);
        FForm->Documents()->ReloadPhoto(0);
        // QTRY_COMPARE keeps polling, so the message may arrive after ReloadPhoto returns.
        QTRY_COMPARE(text, QStringLiteral("파일이 없습니다.\n\niMAGE/Stamp/CATHAT.Png"));
        QCOMPARE(Context().Canvas().LayerCount(), 0);
    }

    void theWindowAndTheCliShowTheSamePicture()
    {
        // Photo 1 is opened first, so the first photo in the list is 640 × 480.
        Open({"photo1.png", "photo0.png"});
        FForm->Zoom()->SetImg_PNGButtonClick();
        Choose(0);
        // All-photos first, then current-photo: the current photo's log ends up with two records,
        // checked below.
        FPanel->Button3->click();
        FPanel->Button2->click();
        TImageLayer *second = Context().Mouse().Selected(ofSticker);
        QVERIFY(second);
        const QPointF middle = second->Location().center();
        // Moves the second sticker by (137, 71) image pixels so its record is rewritten before the
        // comparison.
        LeftDrag(Viewport(), At(middle), At(middle + QPointF(137, 71)));
        TBitmap32 window;
        Context().RenderViewToBitmap(window);

        const int current = FForm->Documents()->SelectedPhoto();
        // The command line takes the original photo, the output path and then each logged record
        // with "--record", in log order.
        QStringList args = {Photo(current).OriFilePath, FDir.filePath("cli.png")};
        const TUndoRedoList &log = *Photo(current).UndoRedoList;
        QCOMPARE(log.Count(), 2);
        for (int i = 0; i < log.Count(); ++i)
            args << "--record" << log.GetItem(i).Apply_Str;
        QProcess replay;
        // VELLUMI_CLI is the path of the command-line program this test runs.
        replay.start(VELLUMI_CLI, QStringList{"replay"} + args);
        QVERIFY(replay.waitForFinished(60000));
        QCOMPARE(replay.exitCode(), 0);
        TBitmap32 cli;
        LoadPhotoFile(FDir.filePath("cli.png"), cli);
        QCOMPARE(cli.Width(), window.Width());
        for (int y = 0; y < window.Height(); ++y)
            for (int x = 0; x < window.Width(); ++x)
                QCOMPARE(cli.Pixel(x, y), window.Pixel(x, y) | 0xFF000000u);
    }

    void screenshot()
    {
        // Runs only when screenshots are asked for; the macro supplies the output folder and the
        // photo's path.
        SCREENSHOT_OR_SKIP(folder, photo, "LadyBird.jpg");
        // The real stickers beside the programs.
        qputenv("VELLUMI_ARTWORK_DIR", qgetenv("VELLUMI_BIN_DIR"));
        FForm->resize(1100, 760);
        FForm->Documents()->ImageOpen(false, true, {photo});
        FForm->Zoom()->SetImg_PNGButtonClick();
        const TBitmap32 &picture = Context().Canvas().Bitmap();
        // The three stickers, each dragged from the centre by these fractions of the photo's width
        // and height.
        const QPointF offsets[] = {{-0.3, -0.25}, {0.3, 0.2}, {0.0, 0.0}};
        const int stickers[] = {3, 13, 32};
        for (int i = 0; i < 3; ++i) {
            Choose(stickers[i]);
            FPanel->Button2->click();
            TImageLayer *added = Context().Mouse().Selected(ofSticker);
            QVERIFY(added);
            const QPointF middle = added->Location().center();
            const QPointF to = middle + QPointF(offsets[i].x() * picture.Width(), offsets[i].y() * picture.Height());
            LeftDrag(Viewport(), At(middle), At(to));
        }
        // Lets the window finish painting before it is grabbed.
        QTest::qWait(200);
        // Points the artwork folder back at the test folder after the real pictures were used.
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
        QVERIFY(FForm->grab().save(folder + "/screenshot-stickers.png"));
    }
};

QTEST_MAIN(StickerPanelUiTest)
#include "StickerPanelUiTest.moc"
