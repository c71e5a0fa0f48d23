// The frame page in the real main window: the list, previews by click and
// by arrow key, "저장" and leaving the page, a fitted border set replayed in
// the window and by vellumi-cli, and a description that cannot be built.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "history/ui/HistoryCommands.h"
#include "overlays/Frames.h"
#include "overlays/ui/FramePanel.h"
#include "platform/ArtworkFolders.h"
#include "platform/ui/ImageViewWidget.h"
#include "support/MainWindowFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Runs the frame page inside the real main window against a temporary artwork folder holding three
// border sets that share one bitmap: Beads (Repeat), Plain (Stretch) and Broken (Repeat, whose
// TopRight equals its TopLeft x), plus a Ring.png overlay with a transparent middle. The
// environment points the registry and artwork folder there before any window is shown. Each test
// then shows the window, opens a 200x150 pattern photo and switches to the frame page, and the
// window is closed afterwards. Tests compare the canvas with ApplyFrame run on a fresh pattern at
// the current viewport size, and read what "저장" (Button4) logs, including a fitted record replayed
// after a resize and by the command-line replay tool.
TBitmap32 Pattern(int width, int height)
{
    TBitmap32 photo(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *photo.PixelPtr(x, y) = Color32(x % 256, y % 256, 150);
    return photo;
}

bool SamePixels(const TBitmap32 &a, const TBitmap32 &b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // Alpha is forced on in both pixels, so only the colour channels are compared.
    for (std::size_t i = 0; i < a.PixelCount(); ++i)
        if ((a.Bits()[i] | 0xFF000000u) != (b.Bits()[i] | 0xFF000000u))
            return false;
    return true;
}

} // namespace

class FramePanelUiTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    TFramePanel *FPanel = nullptr;

    TBitmap32 &Canvas() { return Context().Canvas().Bitmap(); }
    TUndoRedoList &Log() { return *FDataModule->FUndoRedoImgList.GetItem(0).UndoRedoList; }
    QString Album(const QString &name) { return FDir.filePath("iMAGE/Album/" + name); }
    void WriteIni(const QString &name, const QByteArray &borderType, const QByteArray &topRight = "90,12")
    {
        // Only TopRight varies; Broken passes 10,12, the same point as TopLeft, so its top edge
        // has no length.
        QFile ini(Album(name));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Information]\nTopLeft=10,12\nTopRight=" + topRight +
                  "\nBottomLeft=10,70\nBottomRight=90,70\nStartPoint=10,12\nEndPoint=90,70\nBorderType=" + borderType +
                  "\n");
    }
    void ClickItem(int row)
    {
        QListWidget *list = FPanel->Album_ListView;
        // The item is scrolled into view first, so its visual rectangle is on screen when its
        // centre is clicked.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    }
    // The photo as opened, framed by name as the page does in the view it has now.
    TBitmap32 Framed(const QString &name, bool fit)
    {
        // The frame is fitted to the viewport as it is now, so this must be called while the view
        // still has the size it previewed with.
        TBitmap32 photo = Pattern(200, 150);
        ApplyFrame(photo, FrameFile(name), Context().Canvas().ViewportSize(), fit);
        return photo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Both variables are set before any window is shown, so the window reads its registry and
        // artwork from the temporary folder.
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
        QVERIFY(QDir(FDir.path()).mkpath("iMAGE/Album"));
        TBitmap32 border(100, 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                *border.PixelPtr(x, y) = Color32(x * 2, y * 3, 60);
        for (const char *name : {"Beads", "Plain", "Broken"})
            SavePhotoFile(Album(QString::fromLatin1(name) + ".bmp"), border);
        WriteIni("Beads.ini", "Repeat");
        WriteIni("Plain.ini", "Stretch");
        WriteIni("Broken.ini", "Repeat", "10,12");
        // An opaque 8-pixel ring around a transparent 64x44 middle.
        QImage ring(80, 60, QImage::Format_ARGB32);
        ring.fill(qRgba(230, 180, 20, 255));
        for (int y = 8; y < 52; ++y)
            for (int x = 8; x < 72; ++x)
                ring.setPixel(x, y, qRgba(0, 0, 0, 0));
        QVERIFY(ring.save(Album("Ring.png"), "PNG"));
        SavePhotoFile(FDir.filePath("photo.png"), Pattern(200, 150));
    }

    void init()
    {
        QVERIFY(ShowWindow(1000, 700));
        FPanel = FForm->findChild<TFramePanel *>("FramePanel");
        QVERIFY(FPanel);
        // The photo is opened before the page is entered, so the page starts with a photo to
        // frame.
        FForm->Documents()->ImageOpen(false, true, {FDir.filePath("photo.png")});
        FForm->SetEditMode(iectAlbum);
    }

    void cleanup()
    {
        CloseWindow();
    }

    void theListHoldsBorderSetsFirstThenOverlays()
    {
        QListWidget *list = FPanel->Album_ListView;
        QStringList names;
        for (int i = 0; i < list->count(); ++i) {
            names << list->item(i)->text();
            QVERIFY(!list->item(i)->icon().isNull());
        }
        // The border set bitmaps come first, sorted by name, and the overlay image comes last.
        QCOMPARE(names, (QStringList{"Beads.bmp", "Broken.bmp", "Plain.bmp", "Ring.png"}));
        QCOMPARE(list->iconSize(), QSize(32, 32));
        QCOMPARE(list->gridSize(), QSize(72, 72));
    }

    void twoPreviewsInARowLeaveOnlyTheSecond()
    {
        ClickItem(0);
        QVERIFY(SamePixels(Canvas(), Framed("Beads.bmp", false)));
        // An arrow key released in the list previews the current frame
        // (the last one: the key moves nowhere).
        FPanel->Album_ListView->setCurrentRow(3);
        QTest::keyClick(FPanel->Album_ListView, Qt::Key_Right);
        QCOMPARE(FPanel->Album_ListView->currentRow(), 3);
        QVERIFY(SamePixels(Canvas(), Framed("Ring.png", false)));
        QCOMPARE(Log().Count(), 0);
    }

    void saveLogsThePreviewAndLeavingWithoutItRestoresThePhoto()
    {
        ClickItem(2);
        // Plain, stretched, widens the 200-pixel photo to 220. Leaving the page without saving
        // must restore the photo and log nothing.
        QCOMPARE(Canvas().Width(), 220);
        FForm->SetEditMode(iectResolution);
        QVERIFY(SamePixels(Canvas(), Pattern(200, 150)));
        QCOMPARE(Log().Count(), 0);

        FForm->SetEditMode(iectAlbum);
        ClickItem(2);
        FPanel->Button4->click();
        QCOMPARE(Log().Count(), 1);
        QCOMPARE(Log().GetItem(0).Apply_Str, QStringLiteral("액자 (Plain.bmp)|(0)"));
        // The frame is on the photo now; a second "저장" has nothing to log.
        FPanel->Button4->click();
        // The frame is already on the photo, so a second save adds no record.
        QCOMPARE(Log().Count(), 1);
        FForm->SetEditMode(iectStamp);
        QVERIFY(SamePixels(Canvas(), Framed("Plain.bmp", false)));
    }

    void aFittedBorderSetReplaysAsPreviewedWhateverTheViewIsLater()
    {
        // With fitting on, the preview takes the viewport's size, and the logged record keeps that
        // size after the file name and the fit flag.
        FPanel->Size_Album_CheckBox->setChecked(true);
        ClickItem(0);
        const QSize view = Context().Canvas().ViewportSize();
        QCOMPARE(QSize(Canvas().Width(), Canvas().Height()), view);
        const TBitmap32 previewed = Framed("Beads.bmp", true);
        QVERIFY(SamePixels(Canvas(), previewed));
        FPanel->Button4->click();
        QCOMPARE(Log().GetItem(0).Apply_Str,
                 QStringLiteral("액자 (Beads.bmp)|(1)|(%1,%2)").arg(view.width()).arg(view.height()));

        FForm->resize(800, 560);
        // The window is resized before undo and redo, so redo must rebuild the preview from the
        // size kept in the record, not from the new view.
        QTRY_VERIFY(Context().Canvas().ViewportSize() != view);
        FForm->History()->Undo_ButtonClick();
        QVERIFY(SamePixels(Canvas(), Pattern(200, 150)));
        // The page frames the photo it shows now, not the framed one.
        ClickItem(3);
        QVERIFY(SamePixels(Canvas(), Framed("Ring.png", true)));
        FForm->History()->Redo_ButtonClick();
        QVERIFY(SamePixels(Canvas(), previewed));

        QProcess cli;
        // The tool gets a different viewport of 50x40, yet must match the preview, because the
        // record carries its own size.
        cli.start(VELLUMI_CLI, {"replay", FDir.filePath("photo.png"), FDir.filePath("cli.png"), "--viewport", "50x40",
                                "--record", Log().GetItem(0).Apply_Str});
        // The replay may take up to 60 seconds before the test fails.
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        TBitmap32 replayed;
        LoadPhotoFile(FDir.filePath("cli.png"), replayed);
        QVERIFY(SamePixels(replayed, previewed));
    }

    void aDescriptionThatCannotBeBuiltSaysWhyAndLeavesThePhoto()
    {
        QString text;
        // The next message box is answered with Ok and its text captured.
        AnswerNextMessage(QMessageBox::Ok, &text);
        ClickItem(1);
        QCOMPARE(text, QStringLiteral("액자 테두리의 반복 간격이 0이어서 액자를 만들 수 없습니다.\n\n") + Album("Broken.ini"));
        // The failed description leaves the photo untouched, and saving afterwards logs nothing.
        QVERIFY(SamePixels(Canvas(), Pattern(200, 150)));
        FPanel->Button4->click();
        QCOMPARE(Log().Count(), 0);
    }

    void screenshots()
    {
        SCREENSHOT_OR_SKIP(folder, photo, "Garden.jpg");
        // The real frames beside the programs.
        qputenv("VELLUMI_ARTWORK_DIR", qgetenv("VELLUMI_BIN_DIR"));
        FForm->resize(1100, 760);
        FPanel->LoadFrameList(FindArtwork("iMAGE/Album"), FPanel->Album_ListView, 32);
        QVERIFY(FForm->Documents()->RemoveSelectedPhoto());
        FForm->Documents()->ImageOpen(false, true, {photo});
        FForm->findChild<QAbstractButton *>("SetImg_PNGButton")->click();
        const struct {
            const char *Frame, *Shot;
        } shots[] = {{"GoldBeads.bmp", "screenshot-frame-tiled.png"},
                     {"WalnutBevel.bmp", "screenshot-frame-stretched.png"},
                     {"Wood.png", "screenshot-frame-overlay.png"}};
        for (const auto &shot : shots) {
            const QList<QListWidgetItem *> found = FPanel->Album_ListView->findItems(shot.Frame, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            FPanel->Album_ListView->setCurrentItem(found.first());
            // Clicking the row, not only making it current, triggers the preview; the wait lets
            // the window repaint before it is grabbed.
            ClickItem(FPanel->Album_ListView->row(found.first()));
            QTest::qWait(200);
            QVERIFY(FForm->grab().save(folder + "/" + shot.Shot));
        }
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
    }
};

QTEST_MAIN(FramePanelUiTest)
#include "FramePanelUiTest.moc"
