// Overlays in the real main window: one press selects and drags, a click on
// a selected overlay walks the stack, saving leaves the frame out, and
// "레이어 삭제" logs a record that undo takes back.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "history/OpRecord.h"
#include "platform/ui/ImageViewWidget.h"
#include "support/MainWindowFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The photo's background colour, and what every pixel outside a sticker must be after a save.
constexpr TColor32 Ground = Color32(40, 80, 120);

void WriteSticker(const QString &path, QColor colour)
{
    // A solid 40 × 40 sticker in ARGB32, so the PNG keeps an alpha channel.
    QImage sticker(40, 40, QImage::Format_ARGB32);
    sticker.fill(colour);
    QVERIFY(sticker.save(path, "PNG"));
}

} // namespace

class LayerUiTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    // The first open document's history entry; init opens exactly one document.
    TUndoRedoImgListItem &Photo() { return FDataModule->FUndoRedoImgList.GetItem(0); }
    // The view point of an image point, as the canvas shows it now.
    QPoint At(double x, double y) { return Context().Canvas().Display().ImageToView(QPointF(x, y)).toPoint(); }
    // Commits an rkStamp record through the context and returns the layer it made. The rectangle
    // gives corners, so {20, 20, 60, 60} is a 40 × 40 location.
    TImageLayer &AddSticker(const char *name, TRecordRect where)
    {
        TOpRecord record(rkStamp);
        record.Set("ARect", where).Set("AFIleName", name);
        TImageLayer *layer = Context().Commit(record, csCurrentPhoto, caRunApplier).Layer;
        Q_ASSERT(layer);
        return *layer;
    }
    void Drag(QPoint from, QPoint to) { LeftDrag(Viewport(), from, to); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Settings and artwork point into the temporary directory before any window exists, so the
        // stickers below are the ones found by name.
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
        QVERIFY(QDir(FDir.path()).mkpath("iMAGE/Stamp"));
        WriteSticker(FDir.filePath("iMAGE/Stamp/RED.Png"), QColor(255, 0, 0));
        WriteSticker(FDir.filePath("iMAGE/Stamp/GREEN.Png"), QColor(0, 255, 0));
        TBitmap32 photo(300, 200);
        photo.Clear(Ground);
        SavePhotoFile(FDir.filePath("photo.png"), photo);
    }

    void init()
    {
        // Each test gets a fresh window with the photo open and an output folder for saves.
        QVERIFY(ShowWindow(1000, 700));
        FForm->Documents()->defaultPath = FDir.filePath("out");
        QDir().mkpath(FForm->Documents()->defaultPath);
        FForm->Documents()->ImageOpen(false, true, {FDir.filePath("photo.png")});
        QCOMPARE(FDataModule->FUndoRedoImgList.Count(), 1);
    }

    void cleanup()
    {
        CloseWindow();
    }

    void onePressSelectsAndDrags()
    {
        TImageLayer &sticker = AddSticker("RED", {20, 20, 60, 60});
        QCOMPARE(Context().Mouse().Selected(ofSticker), nullptr);
        // The drag starts on an unselected sticker: one press must select it and move it by the
        // image distance (100, 50), so 20, 20 becomes 120, 70.
        Drag(At(30, 30), At(130, 80));
        QCOMPARE(Context().Mouse().Selected(ofSticker), &sticker);
        QCOMPARE(sticker.Location(), QRectF(120, 70, 40, 40));
    }

    void clickOnASelectedOverlaySendsItBack()
    {
        TImageLayer &lower = AddSticker("GREEN", {20, 20, 60, 60});
        TImageLayer &upper = AddSticker("RED", {40, 40, 80, 80});
        // Both stickers cover (50, 50); the first click picks the upper one, which was added last.
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(50, 50));
        QCOMPARE(Context().Mouse().Selected(ofSticker), &upper);
        // A click on the selected sticker selects the one beneath it and sends the clicked one to
        // index 0 without moving it.
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(50, 50));
        QCOMPARE(Context().Mouse().Selected(ofSticker), &lower);
        QCOMPARE(Context().Canvas().IndexOf(upper), 0);
        QCOMPARE(upper.Location(), QRectF(40, 40, 40, 40));
    }

    void savingWhileSelectedLeavesTheFrameOut()
    {
        AddSticker("RED", {20, 20, 60, 60});
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(30, 30));
        QVERIFY(Context().Mouse().Selected(ofSticker));
        // QuickSave shows a message, so its answer is set ahead of time.
        AnswerNextMessage(QMessageBox::Ok);
        QVERIFY(FForm->Documents()->QuickSave());
        TBitmap32 saved;
        // The saved file is named after the photo in defaultPath. Every pixel must be sticker or
        // ground, so no selection frame is drawn into it.
        LoadPhotoFile(FDir.filePath("out/Vellumi_photo.png"), saved);
        QCOMPARE(saved.Width(), 300);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const bool red = x >= 20 && x < 60 && y >= 20 && y < 60;
                QCOMPARE(saved.Pixel(x, y), red ? Color32(255, 0, 0) : Ground);
            }
    }

    void printingShowsTheOverlays()
    {
        // A sticker over the whole right half: the page shows it there.
        AddSticker("RED", {150, 0, 300, 200});
        const QString pdf = FDir.filePath("print.pdf");
        // Prints to a PDF file with no margins instead of going through a printer dialog.
        FForm->Documents()->ChoosePrinter = [&](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageMargins(QMarginsF(0, 0, 0, 0));
            return true;
        };
        FForm->Documents()->Print();
        QProcess render;
        // Renders the page at 20 dpi with pdftoppm, which must be on the path.
        render.start("pdftoppm", {"-r", "20", "-png", "-singlefile", pdf, FDir.filePath("page")});
        QVERIFY(render.waitForFinished(20000));
        QCOMPARE(render.exitCode(), 0);
        const QImage page(FDir.filePath("page.png"));
        QVERIFY(!page.isNull());
        // Rows are placed from the page width using the picture's 3:2 shape. The right quarter
        // must be red and the left quarter the ground colour.
        const int w = page.width(), h = w * 2 / 3;
        QVERIFY(qRed(page.pixel(w * 3 / 4, h / 2)) > 200 && qBlue(page.pixel(w * 3 / 4, h / 2)) < 60);
        QVERIFY(qBlue(page.pixel(w / 4, h / 2)) > 90 && qRed(page.pixel(w / 4, h / 2)) < 70);
    }

    void deleteLayerLogsARecordThatUndoTakesBack()
    {
        TImageLayer &sticker = AddSticker("RED", {20, 20, 60, 60});
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, At(30, 30));
        // N62 logs a deletion record and hides the layer rather than removing it; the document
        // count stays at one.
        Context().Action("N62")->trigger();
        QCOMPARE(Photo().UndoRedoList->Count(), 2);
        QCOMPARE(Photo().UndoRedoList->GetItem(1).Apply_Str, QStringLiteral("회레이어지우기 (0)"));
        QVERIFY(sticker.Hidden());
        QCOMPARE(FDataModule->FUndoRedoImgList.Count(), 1);

        // N61 steps the history back to entry 0, which shows the layer again at the same stack
        // index and location.
        Context().Action("N61")->trigger();
        QCOMPARE(Photo().Index, 0);
        QCOMPARE(Context().Canvas().IndexOf(sticker), 0);
        QVERIFY(!sticker.Hidden());
        QCOMPARE(sticker.Location(), QRectF(20, 20, 40, 40));
    }

    void screenshot()
    {
        SCREENSHOT_OR_SKIP(folder, photo, "Garden.jpg");
        // The real stickers beside the programs.
        qputenv("VELLUMI_ARTWORK_DIR", qgetenv("VELLUMI_BIN_DIR"));
        FForm->resize(1100, 760);
        FForm->Documents()->ImageOpen(false, true, {photo});
        FForm->findChild<QAbstractButton *>("SetImg_PNGButton")->click();
        const TBitmap32 &picture = Context().Canvas().Bitmap();
        const int w = picture.Width(), h = picture.Height();
        // The stickers are square, with both sides taken from the width.
        AddSticker("BUTTERFLY", {w / 5, h / 5, w / 5 + w / 6, h / 5 + w / 6});
        TImageLayer &flower = AddSticker("FLOWER1", {w / 2, h / 2, w / 2 + w / 5, h / 2 + w / 5});
        const QPointF middle = flower.Location().center();
        Drag(At(middle.x(), middle.y()), At(middle.x() + w / 10, middle.y() - h / 10));
        // Gives the window time to repaint after the drag before it is grabbed.
        QTest::qWait(200);
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
        QVERIFY(FForm->grab().save(folder + "/screenshot-canvas-overlays.png"));
    }
};

QTEST_MAIN(LayerUiTest)
#include "LayerUiTest.moc"
