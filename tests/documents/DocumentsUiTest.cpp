/*
 * Drives the main window through its document commands in a real widget session and checks the
 * photo list, the canvas, the status panels, the photo strip and the files written. Each test slot
 * gets a fresh data module and main form from init, opens the three fixture photos made once in
 * initTestCase, then triggers menu actions, buttons, clicks and drops. Calls that show a modal
 * question or message box block in that box's own event loop, so its answer is armed beforehand
 * with a zero-delay timer. The fixture widths (64, 30 and 20) tell the tests which photo is on the
 * canvas.
 */
#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ui/CloseQuestion.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/PhotoStrip.h"
#include "documents/ui/RecentFilesMenu.h"
#include "documents/ui/ViewZoom.h"
#include "effects/ui/FilterPanel.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"
#include "support/ScenePhoto.h"
#include "support/UiTestSupport.h"

#include <QtTest>
#include <QtWidgets>
#include <QPrinter>

namespace {

// The file format follows the path's extension. The sea photo goes through JPEG, so tests compare
// its sizes but never its exact colours; the rose is a BMP, so its red is exact.
void WritePhoto(const QString &path, int w, int h, TColor32 colour)
{
    TBitmap32 b(w, h);
    b.Clear(colour);
    SavePhotoFile(path, b);
}

// A photo edited once (its log holds one record, applied).
void EditOnce(TUndoRedoImgListItem &photo) { photo.LogRecord(QStringLiteral("크기변경 (10,10)")); }

// Answers the next close question with the named button ("SaveAll",
// "DontSave", "Cancel"), keeping the listed rows and unticking one first.
void AnswerClose(const char *button, QStringList *listed = nullptr, int untick = -1)
{
    // Armed before the blocking call, this timer fires inside the question's event loop. If the
    // question is not yet the active modal widget, it re-arms itself and tries again on the next
    // pass. It keeps polling until a close question appears.
    QTimer::singleShot(0, [button, listed, untick] {
        auto *question = qobject_cast<TCloseQuestion *>(QApplication::activeModalWidget());
        if (!question) {
            AnswerClose(button, listed, untick);
            return;
        }
        // Rows are copied before any unticking, so listed holds every row as offered. untick must
        // be a valid row index, because list->item(untick) is used without a check.
        auto *list = question->findChild<QListWidget *>("PhotoList");
        for (int i = 0; listed && i < list->count(); ++i)
            *listed << list->item(i)->text();
        if (untick >= 0)
            list->item(untick)->setCheckState(Qt::Unchecked);
        // The button is found by object name. An unknown name gives a null pointer here.
        question->findChild<QPushButton *>(button)->click();
    });
}

// Rejects any pixel with alpha below 255. This lets the zero-alpha tests tell a photo drawn opaque
// from one blended with the background.
bool ShowsOpaque(const QImage &shot, QPoint at, QColor colour)
{
    const QRgb pixel = shot.pixel(at);
    return qAlpha(pixel) == 255 && QColor(pixel) == colour;
}

} // namespace

// Qt Test runs each private slot as one test, with init before it and cleanup after it.
class DocumentsUiTest : public QObject {
    Q_OBJECT

private:
    // Holds the fixture photos, the registry and config files, and every folder the saves write
    // to. It lives for the whole test case.
    QTemporaryDir FDir;
    QString FSea, FSky, FRose;
    // Declared before the form, and the form is built on this module's pointer. cleanup therefore
    // destroys the form first.
    std::unique_ptr<TVL_DM> FDataModule;
    std::unique_ptr<TVL_Main_Form> FForm;

    TDocumentCommands &Docs() { return *FForm->Documents(); }
    TUndoRedoImgList &Photos() { return FDataModule->FUndoRedoImgList; }
    // The six status bar texts, as the tests read them: 0 file name, 1 image size, 2 selection, 3
    // total count, 5 colour under the pointer.
    QStringList Panels()
    {
        QStringList texts;
        for (int i = 0; i < 6; ++i)
            texts << FForm->StatusPanel(i)->text();
        return texts;
    }

private Q_SLOTS:
    // The environment is set before any form exists, so the registry file and the config folder
    // land inside the temporary directory.
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        qputenv("XDG_CONFIG_HOME", FDir.filePath("config").toUtf8());
        FSea = FDir.filePath("sea.jpg");
        FSky = FDir.filePath("sky.png");
        FRose = FDir.filePath("rose.bmp");
        // The three widths differ (64, 30, 20), so a canvas width alone shows which photo is
        // current.
        WritePhoto(FSea, 64, 48, Color32(0, 90, 200));
        WritePhoto(FSky, 30, 60, Color32(250, 250, 0));
        WritePhoto(FRose, 20, 20, Color32(255, 0, 0));
    }

    // Waiting for exposure lets grabs and mouse clicks hit laid-out widgets. The default save
    // folder is pointed at an existing "out" folder, so quick saves stay inside the temporary
    // directory.
    void init()
    {
        FDataModule = std::make_unique<TVL_DM>();
        FForm = std::make_unique<TVL_Main_Form>(FDataModule.get());
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        Docs().defaultPath = FDir.filePath("out");
        QDir().mkpath(Docs().defaultPath);
    }

    void cleanup()
    {
        FForm.reset();
        FDataModule.reset();
    }

    // With no photo open, the first four panels read: empty name, size 0 x 0, selection (0), total
    // 0.
    void emptyStatusBar()
    {
        const QStringList texts = Panels();
        QCOMPARE(texts.mid(0, 4), QStringList({"", "이미지 크기:0 x 0", "선택된 개체:(0)", "총 0 개체"}));
    }

    // The second path upper-cases only the part after the temporary folder. For a folder /tmp/q1,
    // /tmp/q1/sea.jpg becomes /tmp/q1/SEA.JPG. Matching it to the open photo leaves one photo and
    // one strip item.
    void samePathInAnotherCaseOpensOnce()
    {
        Docs().ImageOpen(false, true, {FSea});
        Docs().ImageOpen(false, true, {FSea.toUpper().replace(FDir.path().toUpper(), FDir.path())});
        QCOMPARE(Photos().Count(), 1);
        QCOMPARE(FForm->PhotoStrip()->count(), 1);
        QCOMPARE(FForm->Canvas().Bitmap().Width(), 64);
        const QStringList texts = Panels();
        QCOMPARE(texts[0], QString("sea.jpg"));
        QCOMPARE(texts[1], QString("이미지 크기:64 x 48"));
        QCOMPARE(texts[3], QString("총 1 개체"));
        QVERIFY(texts[2].startsWith("선택된 개체:1("));
        // N31 is enabled once a photo is open. The removal test shows it disabled again when none
        // is left.
        QVERIFY(FForm->MenuAction("N31")->isEnabled());
    }

    void sizeTextFollowsTheCanvas()
    {
        Docs().ImageOpen(false, true, {FSea});
        QCOMPARE(Panels()[1], QString("이미지 크기:64 x 48"));
        // The expected size text goes from 64 x 48 to 48 x 64, so this action swaps the canvas
        // sides, and the size panel follows.
        FForm->MenuAction("N901")->trigger();
        QCOMPARE(Panels()[1], QString("이미지 크기:48 x 64"));
    }

    void dropOnTheStripTakesOnlyPictureExtensions()
    {
        const QString upper = FDir.filePath("photo.JPEG");
        const QString tif = FDir.filePath("scan.tif");
        QFile::copy(FSea, upper);
        QFile::copy(FSky, tif);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(upper), QUrl::fromLocalFile(tif), QUrl::fromLocalFile(FSky)});
        TPhotoStrip *strip = FForm->PhotoStrip();
        // The enter event goes first so the strip accepts the drag. The drop then takes .JPEG
        // despite its upper case and refuses scan.tif, although its bytes are a PNG. The choice
        // goes by extension, not content.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip->viewport(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(strip->viewport(), &drop);
        QCOMPARE(Photos().Count(), 2);
        QCOMPARE(Photos().GetItem(0).OriFilePath, upper);
        QCOMPARE(Photos().GetItem(1).OriFilePath, FSky);
        // The last file added becomes the current row.
        QCOMPARE(strip->currentRow(), 1);
    }

    void fileMenuStateFollowsTheEdits()
    {
        Docs().ImageOpen(false, true, {FSea});
        FForm->RefreshMenuState();
        // One unedited photo leaves N30 disabled.
        QVERIFY(!FForm->MenuAction("N30")->isEnabled());
        QVERIFY(FForm->MenuAction("N31")->isEnabled());

        Docs().ImageOpen(false, true, {FSky});
        // An applied record on the second photo enables N30 and N37 after the refresh.
        Photos().GetItem(1).LogRecord(QStringLiteral("크기변경 (10,10)"));
        FForm->RefreshMenuState();
        QVERIFY(FForm->MenuAction("N30")->isEnabled());
        QVERIFY(FForm->MenuAction("N37")->isEnabled());

        // Opening the menu recomputes it.
        Photos().GetItem(1).Index = -1;
        // Setting Index to -1 undoes the record without any refresh call. Only the menu's
        // aboutToShow recomputes the state and disables N30 again.
        Q_EMIT FForm->Menu("N1")->aboutToShow();
        QVERIFY(!FForm->MenuAction("N30")->isEnabled());
    }

    void dropOnTheWindowTakesExistingFilesOnly()
    {
        QMimeData data;
        // A folder and a missing file are among the URLs. Only the two existing files open, in the
        // order given.
        data.setUrls({QUrl::fromLocalFile(FDir.path()), QUrl::fromLocalFile(FSea),
                      QUrl::fromLocalFile(FDir.filePath("gone.png")), QUrl::fromLocalFile(FRose)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(FForm.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(FForm.get(), &drop);
        QCOMPARE(Photos().Count(), 2);
        QCOMPARE(Photos().GetItem(1).OriFilePath, FRose);
    }

    void undecodableDropsAreNamedAndTheRestOpens()
    {
        const QString broken = FDir.filePath("broken.png");
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The PNG signature passes detection, and the garbage after it makes the decode fail.
        file.write("\x89PNG\r\n\x1a\n garbage");
        file.close();
        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        // One message names the broken file. The good files on either side of it still open, and
        // sky, the last good one, is current.
        Docs().ImageOpen(false, true, {FSea, broken, FSky});
        QCOMPARE(Photos().Count(), 2);
        QVERIFY2(message.contains("broken.png"), qPrintable(message));
        QCOMPARE(FForm->Canvas().Bitmap().Width(), 30); // the last good one is current
    }

    void damagedPhotoOpensWithOneMessage()
    {
        // A JPEG whose scan is cut short but which still ends with its end
        // marker: it opens, and the user hears once that it is damaged.
        QFile sea(FSea);
        QVERIFY(sea.open(QIODevice::ReadOnly));
        const QByteArray whole = sea.readAll();
        const qsizetype scan = whole.indexOf("\xFF\xDA");
        QVERIFY(scan > 0);
        const QString damaged = FDir.filePath("damaged.jpg");
        QFile cut(damaged);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Keeps the bytes up to half way through the scan data and then appends the end marker.
        // DecodeLimits reports this as damage and not as a refusal.
        cut.write(whole.left(scan + (whole.size() - scan) / 2) + "\xFF\xD9");
        cut.close();
        QStringList messages;
        // Exactly one message is answered. QTRY_COMPARE waits, because the damage message may
        // arrive after ImageOpen returns.
        AnswerMessagesWithOk(1, &messages);
        Docs().ImageOpen(false, true, {damaged});
        QCOMPARE(Photos().Count(), 1);
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("damaged.jpg"), qPrintable(messages[0]));
        // Switching back and forth decodes it again without a word.
        Docs().ImageOpen(false, true, {FSky});
        TPhotoStrip *strip = FForm->PhotoStrip();
        // Clicking back on the damaged photo decodes it again. The message count staying at 1
        // shows the damage is told only when the photo is opened.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(0)).center());
        QCOMPARE(FForm->Canvas().Bitmap().Width(), 64);
        QCOMPARE(messages.size(), 1);
    }

    void removalAsksOnlyForAnEditedPhoto()
    {
        Docs().ImageOpen(false, true, {FSea, FSky});
        // After ImageOpen the last photo, sky, is the selected one. It has no log, so removal asks
        // nothing.
        Docs().RemoveSelectedPhoto(); // sky, unedited: no question
        QCOMPARE(Photos().Count(), 1);

        Photos().GetItem(0).LogRecord(QStringLiteral("크기변경 (10,10)"));
        FForm->PhotoStrip()->setCurrentRow(0);
        // With the edited sea selected, Cancel keeps it and RemoveSelectedPhoto returns false. No
        // removes it without saving.
        AnswerNextMessage(QMessageBox::Cancel);
        QVERIFY(!Docs().RemoveSelectedPhoto());
        QCOMPARE(Photos().Count(), 1);
        AnswerNextMessage(QMessageBox::No);
        QVERIFY(Docs().RemoveSelectedPhoto());
        QCOMPARE(Photos().Count(), 0);
        // Removing the last photo empties the canvas, resets the size panel and disables N31.
        QCOMPARE(Panels()[1], QString("이미지 크기:0 x 0"));
        QVERIFY(FForm->Canvas().Bitmap().Empty());
        QVERIFY(!FForm->MenuAction("N31")->isEnabled());
    }

    void removingTheSecondOfThreeMakesTheThirdCurrent()
    {
        Docs().ImageOpen(false, true, {FSea, FSky, FRose});
        FForm->PhotoStrip()->setCurrentRow(1);
        Docs().RemoveSelectedPhoto();
        QCOMPARE(Photos().Count(), 2);
        // Removing row 1 of 3 moves the former third photo into row 1 and keeps that row current.
        // The canvas then shows the rose, width 20.
        QCOMPARE(FForm->PhotoStrip()->currentRow(), 1);
        QCOMPARE(Photos().GetItem(1).OriFilePath, FRose);
        QCOMPARE(FForm->Canvas().Bitmap().Width(), 20);
        QCOMPARE(FForm->PhotoStrip()->count(), 2);
    }

    // Each row is removal or close, crossed with whether the default folder can be written.
    void yesSavesFirstAndAFailedSaveKeepsThePhoto_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("writable");
        QTest::newRow("removal, saved") << false << true;
        QTest::newRow("removal, save failed") << false << false;
        QTest::newRow("close, saved") << true << true;
        QTest::newRow("close, save failed") << true << false;
    }

    void yesSavesFirstAndAFailedSaveKeepsThePhoto()
    {
        QFETCH(bool, closing);
        QFETCH(bool, writable);
        Docs().ImageOpen(false, true, {FSea});
        EditOnce(Photos().GetItem(0));
        // A file where the default folder should be: nothing can be written.
        Docs().defaultPath = FDir.filePath(QString("yes-%1-%2").arg(closing).arg(writable));
        if (writable)
            QDir().mkpath(Docs().defaultPath);
        else
            QVERIFY(QFile(Docs().defaultPath).open(QIODevice::WriteOnly));
        QStringList texts;
        // Closing asks with the close question; a save made while closing
        // says nothing unless it fails.
        if (closing)
            AnswerClose("SaveAll");
        if (!closing || !writable)
            AnswerMessages(closing ? QList{QMessageBox::Ok} : QList{QMessageBox::Yes, QMessageBox::Ok}, &texts);
        const bool done = closing ? FForm->close() : Docs().RemoveSelectedPhoto();
        // A failed save makes both close and removal report that nothing was done.
        QCOMPARE(done, writable);
        if (!closing || !writable) {
            QCOMPARE(texts.size(), closing ? 1 : 2);
            QCOMPARE(texts.last().startsWith("파일을 저장하지 못했습니다."), !writable);
        }
        // A quick save writes the original name with the fixed prefix into the default folder.
        QCOMPARE(QFile::exists(Docs().defaultPath + "/Vellumi_sea.jpg"), writable);
        if (closing)
            QCOMPARE(FForm->isVisible(), !writable);
        else
            QCOMPARE(Photos().Count(), writable ? 0 : 1);
        if (!writable)
            QCOMPARE(Photos().GetItem(0).UndoRedoList->Count(), 1); // the edit is still there
    }

    void removalRefitsWhileFitIsInForce()
    {
        const QString wide = FDir.filePath("wide-fit.png"), tall = FDir.filePath("tall-fit.png");
        // Wide (1600 x 800) and tall (600 x 1200) photos fit to different zoom values. Tall,
        // opened last, is current when fit is clicked.
        WritePhoto(wide, 1600, 800, Color32(0, 200, 0));
        WritePhoto(tall, 600, 1200, Color32(0, 0, 200));
        Docs().ImageOpen(false, true, {wide, tall});
        auto *fit = FForm->findChild<QAbstractButton *>("SetImg_PNGButton");
        fit->click();
        // Fitting may hide the scroll bars and resize the viewport, which refits. processEvents
        // lets that settle before the value is read.
        QCoreApplication::processEvents(); // the scroll bars' going refits too
        const int tallFit = FForm->ResolutionSlider()->Value();
        Docs().RemoveSelectedPhoto();
        QCOMPARE(FForm->Canvas().Bitmap().Width(), 1600);
        const int afterRemoval = FForm->ResolutionSlider()->Value();
        // Removing the tall photo makes the wide one current. Fit is still in force, so it is
        // refitted at once, and clicking fit again changes nothing.
        QVERIFY(afterRemoval != tallFit);
        fit->click();
        QCOMPARE(FForm->ResolutionSlider()->Value(), afterRemoval);
        // Slider 400 is 100 %, so the canvas scale is the slider value divided by 400.
        QCOMPARE(FForm->Canvas().Scale(), afterRemoval / 400.0);
    }

    void removeAllAsksNothing()
    {
        Docs().ImageOpen(false, true, {FSea, FSky});
        Photos().GetItem(0).LogRecord(QStringLiteral("크기변경 (10,10)"));
        // Unlike single removal, removing all photos drops even an edited one without a question.
        Docs().RemoveAllPhotos();
        QCOMPARE(Photos().Count(), 0);
        QCOMPARE(FForm->PhotoStrip()->count(), 0);
    }

    void switchingDecodesTheClickedPhoto()
    {
        Docs().ImageOpen(false, true, {FSea, FSky});
        TPhotoStrip *strip = FForm->PhotoStrip();
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(0)).center());
        // The click moves FListLastIndex and reloads both the canvas and FOriBitmap from the
        // clicked photo.
        QCOMPARE(Docs().FListLastIndex, 0);
        QCOMPARE(FForm->Canvas().Bitmap().Width(), 64);
        QCOMPARE(FDataModule->FOriBitmap.Width(), 64);
        QCOMPARE(Panels()[0], QString("sea.jpg"));
    }

    void aSwitchWhoseRecordFailsKeepsTheCurrentPhoto()
    {
        Docs().ImageOpen(false, true, {FSea, FSky});
        QCOMPARE(Docs().FListLastIndex, 1);
        // Decodes, then cannot have the raster its record asks for.
        Photos().GetItem(0).LogRecord(QStringLiteral("크기변경 (200000,200000)"));
        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        TPhotoStrip *strip = FForm->PhotoStrip();
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(0)).center());
        QVERIFY(!message.isEmpty());
        // The failed switch leaves everything on sky: the index, the strip row, both bitmaps and
        // the name panel.
        QCOMPARE(Docs().FListLastIndex, 1);
        QCOMPARE(strip->currentRow(), 1);
        QCOMPARE(FForm->Canvas().Bitmap().Width(), 30);
        QCOMPARE(FDataModule->FOriBitmap.Width(), 30);
        QCOMPARE(Panels()[0], QString("sky.png"));
    }

    void aClickOnEmptyStripSpaceKeepsThePhotoSelected()
    {
        Docs().ImageOpen(false, true, {FSea, FSky});
        TPhotoStrip *strip = FForm->PhotoStrip();
        const QRect last = strip->visualItemRect(strip->item(1));
        // A point 40 pixels right of the last item, still inside the viewport, hits no item.
        const QPoint empty(last.right() + 40, last.center().y());
        QVERIFY(strip->viewport()->rect().contains(empty));
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, empty);
        QCOMPARE(Docs().SelectedPhoto(), 1);
        // A control-click on the already selected item leaves it selected as well.
        // RemoveSelectedPhoto still has a photo to remove.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::ControlModifier, last.center());
        QCOMPARE(Docs().SelectedPhoto(), 1);
        QCOMPARE(Docs().FListLastIndex, 1);
        QVERIFY(Docs().RemoveSelectedPhoto());
        QCOMPARE(Photos().Count(), 1);
    }

    void stripFramesTheSelectedPhotoAndMarksAppliedRecords()
    {
        // Three copies of one file: equal thumbnails, so only frame and mark differ.
        QStringList copies;
        for (const char *name : {"same-a.jpg", "same-b.jpg", "same-c.jpg"}) {
            copies << FDir.filePath(name);
            QFile::copy(FSea, copies.last());
        }
        // The three are opened in order, so the unedited third copy is current.
        Docs().ImageOpen(false, true, copies);
        EditOnce(Photos().GetItem(0));
        EditOnce(Photos().GetItem(1));
        // Copy 0 has an applied record, copy 1 an undone one, and copy 2 none. Setting Index emits
        // no signal, so PhotosChanged is emitted to repaint the strip.
        Photos().GetItem(1).Index = -1; // its record is undone
        Q_EMIT FForm->Context().PhotosChanged();
        TPhotoStrip *strip = FForm->PhotoStrip();
        const QImage shot = strip->viewport()->grab().toImage();
        auto item = [&](int row) { return strip->visualItemRect(strip->item(row)); };
        // A 15 x 22 area at (7, 9) inside each item. It differs for the applied record and is
        // equal for the undone and the unedited photo, so only applied records are marked.
        auto markArea = [&](int row) { return shot.copy(QRect(item(row).topLeft() + QPoint(7, 9), QSize(15, 22))); };
        QVERIFY(markArea(0) != markArea(1));
        QCOMPARE(markArea(1), markArea(2));
        const QColor orange(254, 122, 37);
        // Five pixels in from the item's left edge, at mid height. Only the current row shows the
        // orange frame there.
        auto leftEdge = [&](int row) { return shot.pixelColor(item(row).left() + 5, item(row).center().y()); };
        QCOMPARE(leftEdge(2), orange);
        QVERIFY(leftEdge(0) != orange);
        QVERIFY(leftEdge(1) != orange);
    }

    void quickSaveWritesThePrefixedNameAtQuality100()
    {
        Docs().ImageOpen(false, true, {FSea});
        // The 50 ms poll may have disabled the button before the photo came.
        auto *save = FForm->findChild<QAbstractButton *>("Button1");
        // The button's state is polled every 50 ms. QTRY_VERIFY waits for the poll that sees the
        // photo.
        QTRY_VERIFY(save->isEnabled());
        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        save->click();
        const QString written = Docs().defaultPath + "/Vellumi_sea.jpg";
        QVERIFY(QFile::exists(written));
        QCOMPARE(message, QDir::toNativeSeparators(written) + " 로 저장되었습니다.");
        // Quality 100: every entry of the quantisation tables is 1.
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const int dqt = bytes.indexOf("\xFF\xDB");
        QVERIFY(dqt > 0);
        // The DQT segment is FF DB, a 2-byte length and a precision/table byte, then 64 entries,
        // so the entries start at dqt + 5. Only the first table is checked.
        for (int i = 0; i < 64; ++i)
            QCOMPARE(quint8(bytes[dqt + 5 + i]), quint8(1));
    }

    void saveAsWritesByExtensionAndNeverClaimsAnUnwrittenFile()
    {
        Docs().ImageOpen(false, true, {FSky});
        const QString bmp = FDir.filePath("out/a.bmp");
        // ChooseSaveFile replaces the file dialog, so SaveAs writes to the returned path. A .bmp
        // name gives a file starting with "BM".
        Docs().ChooseSaveFile = [&](const QString &) { return bmp; };
        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        Docs().SaveAs();
        QCOMPARE(message, QString("저장이 완료되었습니다."));
        QFile file(bmp);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("BM"));

        // An extension that no writer takes is written as PNG under .png.
        Docs().ChooseSaveFile = [&](const QString &) { return FDir.filePath("out/b.tif"); };
        AnswerNextMessage(QMessageBox::Ok);
        Docs().SaveAs();
        QVERIFY(QFile::exists(FDir.filePath("out/b.png")));
        QVERIFY(!QFile::exists(FDir.filePath("out/b.tif")));

        // The desktop is made when it is missing; a chosen folder is not.
        Docs().defaultPath = FDir.filePath("desktop");
        AnswerNextMessage(QMessageBox::Ok);
        // The missing default folder is created and the quick save lands in it. Once
        // defaultPathFlag marks the folder as chosen, a missing folder is not created, and the
        // save fails with a message.
        Docs().QuickSave();
        QVERIFY(QFile::exists(FDir.filePath("desktop/Vellumi_sky.png")));
        Docs().defaultPathFlag = true;
        Docs().defaultPath = FDir.filePath("no/such/folder");
        AnswerNextMessage(QMessageBox::Ok, &message);
        Docs().QuickSave();
        QVERIFY2(message.startsWith("파일을 저장하지 못했습니다."), qPrintable(message));
    }

    void saveDialogExtensionFollowsTheFilter()
    {
        Docs().ImageOpen(false, true, {FSky});
        QStringList suffixes;
        QString message;
        // The timer is armed before SaveAs opens the file dialog. Keys on the type combo change
        // the default suffix: bmp at first, jpg after Home, png after Down, jpg after Home again.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
            suffixes << dialog->defaultSuffix();
            for (Qt::Key key : {Qt::Key_Home, Qt::Key_Down, Qt::Key_Home}) {
                QTest::keyClick(types, key);
                suffixes << dialog->defaultSuffix();
            }
            // A name typed without an extension takes the selected filter's suffix, so "typed" is
            // written as typed.jpg with the JPEG start marker FF D8.
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText("typed");
            // Armed inside the dialog's timer because the completion message comes only after the
            // dialog closes.
            AnswerNextMessage(QMessageBox::Ok, &message);
            // accept is virtual, so the cast still runs the file dialog's own accept.
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept, as OK does
        });
        Docs().SaveAs();
        QCOMPARE(suffixes, QStringList({"bmp", "jpg", "png", "jpg"}));
        QCOMPARE(message, QString("저장이 완료되었습니다."));
        QFile written(Docs().defaultPath + "/typed.jpg");
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(2), QByteArray("\xFF\xD8"));
    }

    void defaultFolderChoiceIsAnnounced()
    {
        const QString folder = FDir.filePath("chosen");
        QDir().mkpath(folder);
        // ChooseFolder replaces the folder dialog. The choice sets defaultPath and
        // defaultPathFlag, and a message announces it.
        Docs().ChooseFolder = [&] { return folder; };
        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        Docs().ChooseDefaultFolder();
        QCOMPARE(Docs().defaultPath, folder);
        QVERIFY(Docs().defaultPathFlag);
        QCOMPARE(message, "기본 저장 경로가 \"" + QDir::toNativeSeparators(folder) + "\"로 변경되었습니다.");
    }

    void closeAsksAboutEveryEditedPhoto()
    {
        Docs().ImageOpen(false, true, {FSea});
        // With only unedited photos, AskSave shows no question, returns false and leaves the list
        // empty.
        QVERIFY(!Docs().AskSave()); // unedited: no question, and the list is answered
        QCOMPARE(Photos().Count(), 0);
        const QString first = FDir.filePath("a/sea.jpg"), second = FDir.filePath("b/sea.jpg");
        QDir().mkpath(FDir.filePath("a"));
        QDir().mkpath(FDir.filePath("b"));
        WritePhoto(first, 40, 30, Color32(200, 0, 0));
        WritePhoto(second, 50, 20, Color32(0, 200, 0));
        // The rose stays unedited; the two photos named sea.jpg are edited,
        // the second one current.
        Docs().ImageOpen(false, true, {first, FRose, second});
        EditOnce(Photos().GetItem(0));
        EditOnce(Photos().GetItem(2));
        // The third photo is reloaded after its edit so that it is current with the record
        // applied.
        Docs().ReloadPhoto(2);
        // An earlier save of the first is named in the question.
        const QString out = FDir.filePath("close-every");
        QDir().mkpath(out);
        Docs().defaultPath = out;
        // A file already at the first photo's quick-save name. The question must say it will be
        // overwritten.
        WritePhoto(out + "/Vellumi_sea.jpg", 5, 5, Color32(0, 0, 0));

        QStringList listed;
        AnswerClose("Cancel", &listed);
        QVERIFY(!FForm->close());
        QVERIFY(FForm->isVisible());
        QCOMPARE(listed.size(), 2);
        // The first edited photo gets the existing name, with the overwrite note. The second gets
        // "(2)" before the extension, so the two saves do not collide, and it has no note.
        QVERIFY(listed[0].startsWith("sea.jpg") && listed[0].contains(QDir::toNativeSeparators(out + "/Vellumi_sea.jpg")));
        QVERIFY(listed[0].contains("있는 파일을 덮어씁니다"));
        QVERIFY(listed[1].contains(QDir::toNativeSeparators(out + "/Vellumi_sea (2).jpg")));
        QVERIFY(!listed[1].contains("있는 파일을 덮어씁니다"));

        // "벨루미 종료" asks the same question.
        listed.clear();
        AnswerClose("Cancel", &listed);
        // The exit action goes through the same question, and Cancel keeps the window and all
        // three photos.
        FForm->MenuAction("N_Exit")->trigger();
        QVERIFY(FForm->isVisible());
        QCOMPARE(listed.size(), 2);
        QCOMPARE(Photos().Count(), 3);

        AnswerClose("SaveAll");
        QVERIFY(FForm->close());
        QCOMPARE(Photos().Count(), 0);
        for (const char *name : {"Vellumi_sea.jpg", "Vellumi_sea (2).jpg"}) {
            TBitmap32 saved;
            LoadPhotoFile(out + "/" + QString::fromUtf8(name), saved);
            // Each saved file is 10 pixels wide, so the record is replayed before saving. The
            // unedited rose is not saved.
            QCOMPARE(saved.Width(), 10); // the edit replayed on each photo
        }
        QVERIFY(!QFileInfo::exists(out + "/Vellumi_rose.bmp"));
    }

    void closeWithoutSavingOrWithAPhotoUnticked()
    {
        const QString out = FDir.filePath("close-some");
        QDir().mkpath(out);
        Docs().defaultPath = out;
        Docs().ImageOpen(false, true, {FSea, FSky});
        EditOnce(Photos().GetItem(0));
        EditOnce(Photos().GetItem(1));
        AnswerClose("DontSave");
        // DontSave closes the window and writes nothing.
        QVERIFY(FForm->close());
        QVERIFY(QDir(out).isEmpty());

        // A fresh form and data module, mid test, for the second close.
        cleanup();
        init();
        Docs().defaultPath = out;
        Docs().ImageOpen(false, true, {FSea, FSky});
        EditOnce(Photos().GetItem(0));
        EditOnce(Photos().GetItem(1));
        // Unticking row 0 (sea) leaves only sky to be saved.
        AnswerClose("SaveAll", nullptr, 0);
        QVERIFY(FForm->close());
        QCOMPARE(QDir(Docs().defaultPath).entryList(QDir::Files), QStringList({"Vellumi_sky.png"}));
    }

    void recentFilesListPhotosAddedAndForgetMissingOnes()
    {
        const QString gone = FDir.filePath("gone.png");
        WritePhoto(gone, 8, 8, Color32(1, 2, 3));
        Docs().ImageOpen(false, true, {FSea, gone});
        Docs().RemoveAllPhotos();
        QFile::remove(gone);
        auto *recent = FForm->Context().findChild<TRecentFilesMenu *>();
        QVERIFY(recent);
        // Recent entries come newest first, so gone precedes sea. The list keeps gone after its
        // file is deleted, until it is chosen.
        QCOMPARE(recent->Entries().mid(0, 2), QStringList({gone, FSea}));
        auto *menu = FForm->Menu("N_Recent");
        Q_EMIT menu->aboutToShow();
        // The menu is filled on aboutToShow and shows paths with native separators.
        QVERIFY(menu->actions().first()->text().endsWith(QDir::toNativeSeparators(gone)));

        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        // Choosing a missing file names it in a message, drops it from the list and opens nothing.
        menu->actions().first()->trigger();
        QVERIFY(message.endsWith(QDir::toNativeSeparators(gone)));
        QCOMPARE(recent->Entries().first(), FSea);
        QCOMPARE(Photos().Count(), 0);

        // Choose opens an existing entry directly.
        recent->Choose(FSea);
        QCOMPARE(Photos().Count(), 1);
        QCOMPARE(Photos().GetItem(0).OriFilePath, FSea);
    }

    void clipboardGetsTheCanvas()
    {
        Docs().ImageOpen(false, true, {FRose});
        Docs().CopyToClipboard();
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(20, 20));
        QCOMPARE(QColor(copied.pixel(5, 5)), QColor(255, 0, 0));
    }

    void photosWithZeroAlphaShowOpaqueAndLeaveOpaque()
    {
        // Transparent files and the colour tone's output hold alpha 0.
        const QString clear = FDir.filePath("clear.png");
        QImage transparent(20, 20, QImage::Format_ARGB32);
        transparent.fill(qRgba(255, 0, 0, 0));
        // The PNG keeps alpha 0 in every pixel, and the canvas bitmap keeps it too.
        QVERIFY(transparent.save(clear));
        Docs().ImageOpen(false, true, {clear});
        QCOMPARE(FForm->Canvas().Bitmap().Pixel(5, 5), Color32(255, 0, 0, 0));
        const QColor red(255, 0, 0);

        TImgViewWidget *canvas = FForm->CanvasWidget();
        const QPoint inside = (canvas->PictureOrigin() + QPointF(5, 5)).toPoint();
        // The view draws the photo opaque, both at 100 % and zoomed in.
        QVERIFY(ShowsOpaque(canvas->viewport()->grab().toImage(), inside, red));
        FForm->findChild<QAbstractButton *>("Plus_PNGButton")->click(); // zoomed, too
        QVERIFY(ShowsOpaque(canvas->viewport()->grab().toImage(), inside, red));

        // N49 shows the original in Ori_ImgView, which must draw it opaque as well.
        FForm->MenuAction("N49")->trigger();
        auto *before = FForm->findChild<TImgViewWidget *>("Ori_ImgView");
        QVERIFY(ShowsOpaque(before->viewport()->grab().toImage(), before->viewport()->rect().center(), red));

        Docs().CopyToClipboard();
        const QImage copied = QApplication::clipboard()->image();
        // The clipboard gets an image without an alpha channel, still red.
        QVERIFY(!copied.hasAlphaChannel());
        QVERIFY(ShowsOpaque(copied, QPoint(5, 5), red));
    }

    void printingFitsThePageWidth()
    {
        // The result fits a page width of 4800 with a 2000 x 1000 photo: the factor is 4800 / 2000
        // = 2.4, and 1000 × 2.4 gives a height of 2400.
        QCOMPARE(TDocumentCommands::PrintTarget(4800, 2000, 1000), QRect(0, 0, 4800, 2400));
        const QString wide = FDir.filePath("wide.png");
        WritePhoto(wide, 2000, 1000, Color32(200, 0, 0));
        Docs().ImageOpen(false, true, {wide});
        // As the colour tone leaves it: alpha 0 everywhere; paper gets the photo all the same.
        TBitmap32 &photo = FForm->Canvas().Bitmap();
        // Clears alpha on every pixel while keeping the colour.
        std::for_each(photo.Bits(), photo.Bits() + photo.PixelCount(), [](TColor32 &pixel) { pixel &= 0x00FFFFFF; });
        const QString pdf = FDir.filePath("print.pdf");
        // ChoosePrinter replaces the print dialog. PDF output with zero margins makes the photo
        // span the page width.
        Docs().ChoosePrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageMargins(QMarginsF(0, 0, 0, 0));
            return true;
        };
        Docs().Print();
        // The page, rendered back: red across the whole width, half as high
        // as wide, white below.
        QProcess render;
        // Needs pdftoppm on the path. It renders the page at 20 dpi into page.png.
        render.start("pdftoppm", {"-r", "20", "-png", "-singlefile", pdf, FDir.filePath("page")});
        QVERIFY(render.waitForFinished(20000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(FDir.filePath("page.png"));
        QVERIFY(!page.isNull());
        const int w = page.width();
        auto red = [&](int x, int y) { return qRed(page.pixel(x, y)) > 150 && qGreen(page.pixel(x, y)) < 50; };
        auto white = [&](int x, int y) { return qGray(page.pixel(x, y)) > 240; };
        QVERIFY(red(1, 1));
        // Just inside the bottom-right corner of a band half as high as the page is wide, since
        // the photo is 2:1. Just below that band the page is white.
        QVERIFY(red(w - 2, w / 2 - 2));
        QVERIFY(white(w / 2, w / 2 + 3));

        Docs().RemoveAllPhotos();
        QString message;
        AnswerNextMessage(QMessageBox::Ok, &message);
        Docs().Print();
        // With no photo, Print only tells the user there is no image to print.
        QCOMPARE(message, QString("출력할 이미지가 없습니다."));
    }

    void zoomCommands()
    {
        Docs().ImageOpen(false, true, {FSea});
        TSlider *slider = FForm->ResolutionSlider();
        auto *value = FForm->findChild<QLabel *>("SliderValue_Panel");
        QCOMPARE(slider->Value(), 400);
        QCOMPARE(value->text(), QString("100%"));

        auto *plus = FForm->findChild<QAbstractButton *>("Plus_PNGButton");
        QTest::mousePress(plus, Qt::LeftButton);
        // One press steps the slider by 10 (2.5 %), so 400 becomes 410, shown as 102.5%.
        QCOMPARE(slider->Value(), 410);
        QCOMPARE(value->text(), QString("102.5%"));
        // Holding the button repeats the step, to at least 430 within a second.
        QTRY_VERIFY_WITH_TIMEOUT(slider->Value() >= 430, 1000);
        QTest::mouseRelease(plus, Qt::LeftButton);
        const int held = slider->Value();
        QTest::qWait(250);
        // After release the value stays put for 250 ms, and the scale follows it divided by 400.
        QCOMPARE(slider->Value(), held);
        QCOMPARE(FForm->Canvas().Scale(), held / 400.0);

        // The 1:1 button resets the label to 100% and the scale to 1.0.
        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click();
        QCOMPARE(value->text(), QString("100%"));
        QCOMPARE(FForm->Canvas().Scale(), 1.0);
    }

    void aPhotoLargerThanTheViewIsFittedUntilAZoomIsChosen()
    {
        const QString big = FDir.filePath("wide.png");
        WritePhoto(big, 3000, 2000, Color32(10, 10, 10));
        TSlider *slider = FForm->ResolutionSlider();
        Docs().ImageOpen(false, true, {big});
        // A 3000 x 2000 photo is larger than the view, so it opens fitted below 400 and fit
        // becomes the last zoom choice.
        QVERIFY(slider->Value() < 400);
        QCOMPARE(FForm->Zoom()->LastSetImg(), sitSetImg);
        Docs().ImageOpen(false, true, {FSea});
        QCOMPARE(slider->Value(), 400); // a small photo at its own size

        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click();
        // After 1:1 is chosen, even the big photo opens at 400.
        Docs().ImageOpen(false, true, {big});
        QCOMPARE(slider->Value(), 400);
    }

    void fitUsesASinglePrecisionFactor()
    {
        const QString big = FDir.filePath("big.png");
        WritePhoto(big, 4000, 3000, Color32(10, 10, 10));
        Docs().ImageOpen(false, true, {big});
        FForm->findChild<QAbstractButton *>("Ori_PNGButton")->click(); // the fit below starts from 1:1
        TImgViewWidget *canvas = FForm->CanvasWidget();
        // The fit measures the view without its scroll bars.
        canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FForm->resize(FForm->width() + 800 - canvas->viewport()->width(),
                      FForm->height() + 500 - canvas->viewport()->height());
        QTRY_COMPARE(canvas->viewport()->size(), QSize(800, 500));
        FForm->findChild<QAbstractButton *>("SetImg_PNGButton")->click();
        // 800 / 4000 = 0.2 and 500 / 3000 ≈ 0.1667. The smaller factor times 400 is about 66.67,
        // which gives slider 66 and scale 66 / 400 = 0.165.
        QCOMPARE(FForm->ResolutionSlider()->Value(), 66);
        QCOMPARE(FForm->Canvas().Scale(), 0.165);
        QCOMPARE(FForm->Zoom()->LastSetImg(), sitSetImg);
        // Fit stays in force: a bigger canvas fits again.
        FForm->resize(FForm->width() + 400, FForm->height() + 250);
        QTRY_COMPARE(canvas->viewport()->size(), QSize(1200, 750));
        // Fit stays in force. At 1200 x 750, 1200 / 4000 = 0.3 and 750 / 3000 = 0.25, and 0.25 ×
        // 400 gives 100.
        QCOMPARE(FForm->ResolutionSlider()->Value(), 100);
    }

    void dualViewDisablesZoomAndShowsTheOriginal()
    {
        Docs().ImageOpen(false, true, {FSea});
        // N49 shows the original panel, moves the canvas into Tran_Panel1 with the resize scale
        // mode, and disables zoom.
        FForm->MenuAction("N49")->trigger();
        auto *minus = FForm->findChild<QAbstractButton *>("Minus_PNGButton");
        QVERIFY(!minus->isEnabled());
        QVERIFY(FForm->findChild<QWidget *>("Ori_Panel")->isVisible());
        QCOMPARE(FForm->CanvasWidget()->parentWidget()->objectName(), QString("Tran_Panel1"));
        QCOMPARE(FForm->CanvasWidget()->ScaleMode(), smResize);
        // N48 moves the canvas back into Tran_Panel2 and enables zoom again.
        FForm->MenuAction("N48")->trigger();
        QVERIFY(minus->isEnabled());
        QCOMPARE(FForm->CanvasWidget()->parentWidget()->objectName(), QString("Tran_Panel2"));
    }

    void viewTabChangeDropsAnUnsavedFilterPreview()
    {
        Docs().ImageOpen(false, true, {FRose});
        FForm->SetEditMode(iectFilter);
        auto *panel = FForm->findChild<TFilterPanel *>();
        panel->findChild<TSlider *>("brightness_Slider")->SetValue(20);
        // The preview changes the canvas pixels but records nothing.
        panel->PreviewFilter(0);
        QVERIFY(FForm->Canvas().Bitmap().Pixel(5, 5) != Color32(255, 0, 0));
        // Changing the view drops the preview. The pixel is red again and no undo record was
        // added.
        FForm->MenuAction("N49")->trigger();
        QCOMPARE(FForm->Canvas().Bitmap().Pixel(5, 5), Color32(255, 0, 0));
        QCOMPARE(Photos().GetItem(0).UndoRedoList->Count(), 0);
    }

    void colourUnderThePointer()
    {
        Docs().ImageOpen(false, true, {FRose});
        TImgViewWidget *canvas = FForm->CanvasWidget();
        const QPointF origin = canvas->PictureOrigin();
        // Five pixels inside the picture's origin on the rose. QTRY_COMPARE waits for panel 5 to
        // update.
        QTest::mouseMove(canvas->viewport(), (origin + QPointF(5, 5)).toPoint());
        QTRY_COMPARE(Panels()[5], QString("R:255 G:0 B:0"));
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");
        // Skipped unless the variable names an output folder.
        if (folder.isEmpty())
            QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshots");
        // Three made-up scenes: sky over sea, a sunset, a meadow.
        const QStringList names = {"harbour.jpg", "sunset.png", "meadow.bmp"};
        const QList<QList<QColor>> skies = {{QColor(90, 160, 230), QColor(20, 70, 140)},
                                            {QColor(250, 160, 60), QColor(120, 30, 90)},
                                            {QColor(170, 220, 250), QColor(60, 150, 60)}};
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            paths << FDir.filePath(names[i]);
            // Each 1200 x 800 scene uses its sky pair, a point moved 300 pixels right per scene,
            // and a darker second colour.
            WriteScenePhoto(paths.last(), 1200, 800,
                            {skies[i][0], skies[i][1], QPointF(300 + 300 * i, 250), 90, 560, skies[i][1].darker(150)});
        }
        FForm->resize(1100, 720);
        Docs().ImageOpen(false, true, paths);
        // The middle photo gets a record, so the strip shows an applied mark.
        Photos().GetItem(1).LogRecord(QStringLiteral("크기변경 (10,10)"));
        TPhotoStrip *strip = FForm->PhotoStrip();
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(0)).center());
        FForm->findChild<QAbstractButton *>("SetImg_PNGButton")->click();
        QTest::qWait(200);
        QVERIFY(FForm->grab().save(folder + "/screenshot-three-photos.png"));
        FForm->MenuAction("N49")->trigger();
        QTest::qWait(200);
        QVERIFY(FForm->grab().save(folder + "/screenshot-dual-view.png"));

        // Closing with two edited photos: the question names both files.
        Photos().GetItem(2).LogRecord(QStringLiteral("크기변경 (10,10)"));
        bool shot = false;
        // The grab runs 300 ms into the close question's event loop, then cancels. close therefore
        // returns false, and shot shows the grab was saved.
        QTimer::singleShot(300, [&] {
            auto *question = qobject_cast<TCloseQuestion *>(QApplication::activeModalWidget());
            QVERIFY(question);
            shot = question->grab().save(folder + "/screenshot-close-question.png");
            question->findChild<QPushButton *>("Cancel")->click();
        });
        QVERIFY(!FForm->close());
        QVERIFY(shot);
    }
};

QTEST_MAIN(DocumentsUiTest)
#include "DocumentsUiTest.moc"
