// "편집 기록 내보내기…" on the real window: the exported log, replayed by
// vellumi-cli batch onto the same photo, gives the editor's saved picture.

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "app/ui/MainForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "history/ui/LogExport.h"
#include "platform/ui/Slider.h"
#include "support/ScenePhoto.h"
#include "support/UiTestSupport.h"
#include "support/WindowSteps.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray Bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class LogExportUiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportedLogReplaysToTheSavedPicture()
    {
        QTemporaryDir dir;
        KeepSettingsIn(dir.path());
        const QString photo = dir.filePath("sea.jpg");
        // The photo is 320 wide, so the 50 % resize later gives 160.
        WriteScenePhoto(photo, 320, 200, SeaScene);

        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAction *exportLog = form.MenuAction("N_ExportLog");
        QVERIFY(exportLog);
        // The export action stays disabled until a photo is open.
        QVERIFY(!exportLog->isEnabled());
        TDocumentCommands &docs = *form.Documents();
        // Saving goes to "saved", which must exist before the save button writes into it.
        docs.defaultPath = dir.filePath("saved");
        QDir().mkpath(docs.defaultPath);
        docs.ImageOpen(false, true, {photo});
        QVERIFY(exportLog->isEnabled());

        // Brightness, a resize to 50 %, a quarter turn, then one step back.
        ApplyBrightness(form, -15);
        ResizeByPercent(form, 50);
        QTest::mouseClick(form.findChild<QToolButton *>("ToolButton49"), Qt::LeftButton);
        auto *undo = form.findChild<QPushButton *>("Undo_Button");
        // The undo button may enable only after the turn finishes, so the test waits up to one
        // second.
        QTRY_VERIFY_WITH_TIMEOUT(undo->isEnabled(), 1000);
        undo->click();
        // With three records and Index 1, records 0 and 1 are the ones in effect. Those are
        // exactly the two lines the export must contain.
        const TUndoRedoImgListItem &item = dataModule.FUndoRedoImgList.GetItem(0);
        QCOMPARE(item.UndoRedoList->Count(), 3);
        QCOMPARE(item.Index, 1);

        // The answer is queued before the click, so the message box shown after saving is
        // dismissed instead of blocking the test.
        AnswerNextMessage(QMessageBox::Ok);
        form.findChild<QPushButton *>("Button1")->click();
        const QString saved = docs.defaultPath + "/Vellumi_sea.jpg";
        QVERIFY(QFile::exists(saved));

        auto *logExport = form.Context().findChild<TLogExport *>("LogExport");
        QVERIFY(logExport);
        QString proposed;
        // Replacing the chooser avoids the file dialog. It records the proposed name, which is the
        // photo's base name with ".log", and returns a fixed path.
        logExport->ChooseSaveFile = [&](const QString &name) {
            proposed = name;
            return dir.filePath("edits.log");
        };
        QString told;
        AnswerNextMessage(QMessageBox::Ok, &told);
        exportLog->trigger();
        QCOMPARE(proposed, dir.filePath("sea.log"));
        QVERIFY2(told.contains("edits.log"), qPrintable(told));
        // Only the records the photo shows: the undone turn stays out.
        const QByteArray log = Bytes(dir.filePath("edits.log"));
        QCOMPARE(log, (item.UndoRedoList->GetItem(0).Apply_Str + '\n' + item.UndoRedoList->GetItem(1).Apply_Str + '\n')
                          .toUtf8());

        QProcess cli;
        // The tool runs with its default format and name pattern, so the output keeps the name
        // sea.jpg inside "batch".
        cli.start(VELLUMI_CLI, {"batch", "--log", dir.filePath("edits.log"), "--out", dir.filePath("batch"), photo});
        QVERIFY(cli.waitForFinished(30000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        TBitmap32 editor, batch;
        LoadPhotoFile(saved, editor);
        LoadPhotoFile(dir.filePath("batch/sea.jpg"), batch);
        QCOMPARE(batch.Width(), 160);
        // Pixel-for-pixel equality of the editor's saved picture and the replayed one, after
        // checking that both have the same size.
        QVERIFY(editor.Width() == batch.Width() && editor.Height() == batch.Height() &&
                std::equal(editor.Bits(), editor.Bits() + editor.PixelCount(), batch.Bits()));
        // The same encoder at the same quality: the very same file.
        QCOMPARE(Bytes(dir.filePath("batch/sea.jpg")), Bytes(saved));
    }

    // The edit menu with "편집 기록 내보내기…" over an edited photo; the
    // whole screen is grabbed, since the open menu is a window of its own.
    void screenshot()
    {
        // The documentation screenshot is written only when this variable names a folder.
        const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");
        if (folder.isEmpty())
            QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshots");
        QTemporaryDir dir;
        KeepSettingsIn(dir.path());
        QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/Garden.jpg");
        // When the system picture is absent, a synthetic scene of the same kind of size is drawn
        // instead.
        if (!QFile::exists(photo)) {
            photo = dir.filePath("valley.jpg");
            WriteScenePhoto(photo, 1200, 800,
                            {QColor(90, 160, 230), QColor(250, 190, 120), QPointF(820, 260), 110, 560, QColor(40, 90, 60)});
        }
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.resize(1100, 740);
        form.move(0, 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Documents()->ImageOpen(false, true, {photo});
        ApplyBrightness(form, 25);
        QTest::mouseClick(form.findChild<QToolButton *>("ToolButton49"), Qt::LeftButton);
        QMenu *edit = form.Menu("N2");
        QVERIFY(edit);
        // The menu opens just below its own title in the menu bar, as a click would open it.
        edit->popup(form.menuBar()->mapToGlobal(form.menuBar()->actionGeometry(edit->menuAction()).bottomLeft()));
        edit->setActiveAction(form.MenuAction("N_ExportLog"));
        // The pause gives the popup time to paint before the grab.
        QTest::qWait(400);
        // Window 0 is the whole screen. The window was moved to the origin and sized 1100×740, so
        // this area is exactly the window plus the open menu.
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 1100, 740);
        edit->hide();
        QVERIFY(screen.save(folder + "/screenshot-export-log.png"));
    }
};

QTEST_MAIN(LogExportUiTest)
#include "LogExportUiTest.moc"
