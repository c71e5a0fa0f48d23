// A user's session on the real window, checked against vellumi-cli replaying
// the same records.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/PhotoStrip.h"
#include "platform/ui/Slider.h"
#include "support/ExifFixture.h"
#include "support/ScenePhoto.h"
#include "support/UiTestSupport.h"
#include "support/WindowSteps.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// The sizes are compared first, so counting a's pixels is enough to cover every pixel of b.
bool SamePixels(const TBitmap32 &a, const TBitmap32 &b)
{
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Bits(), a.Bits() + a.PixelCount(), b.Bits());
}

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editUndoSwitchAndSaveMatchTheReplay()
    {
        // The temporary folder holds the settings, both photos and every output, and goes away
        // with the test.
        QTemporaryDir dir;
        KeepSettingsIn(dir.path());
        const QString other = dir.filePath("park.jpg"), photo = dir.filePath("sea.jpg");
        WriteScenePhoto(other, 240, 180, {QColor(200, 120, 60), QColor(70, 40, 20), QPointF(70, 60), 30, 120, QColor(30, 120, 40)});
        WriteScenePhoto(photo, 320, 200, SeaScene);

        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TDocumentCommands &docs = *form.Documents();
        docs.defaultPath = dir.filePath("out");
        QDir().mkpath(docs.defaultPath);
        docs.ImageOpen(false, true, {other, photo});
        // Opening both photos selects the second one (index 1), so the edits below land on
        // sea.jpg.
        QCOMPARE(docs.SelectedPhoto(), 1);

        // Brightness 12: preview on release, then "저장".
        ApplyBrightness(form, 12);

        // Resize to 50 %.
        ResizeByPercent(form, 50);
        // 320 x 200 at 50 % is 160 x 100.
        QCOMPARE(form.Canvas().Bitmap().Width(), 160);

        // A quarter turn clockwise from the tool bar.
        QTest::mouseClick(form.findChild<QToolButton *>("ToolButton49"), Qt::LeftButton);
        // A quarter turn swaps the sides to 100 x 160.
        QCOMPARE(form.Canvas().Bitmap().Width(), 100);
        const TUndoRedoImgListItem &item = dataModule.FUndoRedoImgList.GetItem(1);
        // Three records in this photo's list: brightness, resize and turn.
        QCOMPARE(item.UndoRedoList->Count(), 3);

        auto *undo = form.findChild<QPushButton *>("Undo_Button");
        auto *redo = form.findChild<QPushButton *>("Redo_Button");
        // The buttons may be enabled later, so each click waits up to a second; two undos take
        // back the turn and the resize.
        for (int i = 0; i < 2; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(undo->isEnabled(), 1000);
            undo->click();
        }
        // Index 0 leaves only the brightness applied, at the full 320 width; one redo brings back
        // the resize.
        QCOMPARE(item.Index, 0);
        QCOMPARE(form.Canvas().Bitmap().Width(), 320);
        QTRY_VERIFY_WITH_TIMEOUT(redo->isEnabled(), 1000);
        redo->click();
        QCOMPARE(item.Index, 1);
        QCOMPARE(form.Canvas().Bitmap().Width(), 160);

        // To the other photo and back.
        TPhotoStrip *strip = form.PhotoStrip();
        // Switching photos: the other photo shows its own 240 width, and coming back keeps sea.jpg
        // at 160 with Index still 1.
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(0)).center());
        QCOMPARE(form.Canvas().Bitmap().Width(), 240);
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualItemRect(strip->item(1)).center());
        QCOMPARE(form.Canvas().Bitmap().Width(), 160);
        QCOMPARE(item.Index, 1);
        TBitmap32 shown;
        // The view after the round trip is the reference for the lossless replay.
        form.Canvas().RenderViewToBitmap(shown);

        AnswerNextMessage(QMessageBox::Ok);
        form.findChild<QPushButton *>("Button1")->click();
        // The saved file lands in defaultPath under the photo's name with a prefix.
        const QString saved = docs.defaultPath + "/Vellumi_sea.jpg";
        QVERIFY(QFile::exists(saved));

        // The same records, replayed by the command-line tool.
        QFile log(dir.filePath("edits.log"));
        QVERIFY(log.open(QIODevice::WriteOnly));
        // Only records up to Index are written, so the undone turn is left out and the replay is
        // brightness then resize.
        for (int i = 0; i <= item.Index; ++i)
            log.write(item.UndoRedoList->GetItem(i).Apply_Str.toUtf8() + '\n');
        log.close();
        // Two replays: the BMP is compared with the view, the JPEG with the saved JPEG, each pair
        // decoded by LoadPhotoFile.
        for (const QString &output : {dir.filePath("cli.bmp"), dir.filePath("cli.jpg")}) {
            QProcess cli;
            cli.start(VELLUMI_CLI, {"replay", photo, output, "--log", log.fileName()});
            // Each run may take up to 30 seconds; a failing exit code reports the tool's error
            // output.
            QVERIFY(cli.waitForFinished(30000));
            QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        }
        TBitmap32 replayed, savedPixels, replayedJpeg;
        LoadPhotoFile(dir.filePath("cli.bmp"), replayed);
        QVERIFY(SamePixels(shown, replayed));
        LoadPhotoFile(saved, savedPixels);
        LoadPhotoFile(dir.filePath("cli.jpg"), replayedJpeg);
        QVERIFY(SamePixels(savedPixels, replayedJpeg));
    }

    // Checks that a photo carrying an EXIF orientation stands upright both in the window and in
    // the command-line replay of its turn.
    void phonePhotoStandsUprightInTheWindowAndTheCli()
    {
        QTemporaryDir dir;
        // The registry store is kept in the temporary folder for this test.
        qputenv("VELLUMI_REGISTRY", dir.filePath("registry.json").toUtf8());
        // Stored on its side (60 x 100) with orientation 6: it shows 100 x 60.
        const QString stored = dir.filePath("stored.jpg"), phone = dir.filePath("phone.jpg");
        WriteScenePhoto(stored, 60, 100, {QColor(80, 150, 230), QColor(25, 50, 80), QPointF(20, 30), 12, 70, QColor(30, 120, 40)});
        QFile in(stored), out(phone);
        QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        // The phone file is the stored JPEG with an EXIF segment carrying orientation 6 added to
        // its bytes.
        out.write(WithSegment(in.readAll(), ExifSegment(true, 6)));
        out.close();

        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Documents()->ImageOpen(false, true, {phone});
        // Orientation 6 turns the stored 60 x 100 into 100 x 60 as shown.
        QCOMPARE(form.Canvas().Bitmap().Width(), 100);
        QCOMPARE(form.Canvas().Bitmap().Height(), 60);
        QTest::mouseClick(form.findChild<QToolButton *>("ToolButton49"), Qt::LeftButton);
        // The quarter turn swaps the sides back to 60 wide.
        QCOMPARE(form.Canvas().Bitmap().Width(), 60);
        TBitmap32 shown;
        form.Canvas().RenderViewToBitmap(shown);

        // The turn is the first record of the only photo; replaying it on the phone file means the
        // tool must honour the orientation too.
        const QString record = dataModule.FUndoRedoImgList.GetItem(0).UndoRedoList->GetItem(0).Apply_Str;
        QProcess cli;
        cli.start(VELLUMI_CLI, {"replay", phone, dir.filePath("cli.bmp"), "--record", record});
        QVERIFY(cli.waitForFinished(30000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        TBitmap32 replayed;
        LoadPhotoFile(dir.filePath("cli.bmp"), replayed);
        QVERIFY(SamePixels(shown, replayed));
    }
};

QTEST_MAIN(EndToEndTest)
#include "EndToEndTest.moc"
