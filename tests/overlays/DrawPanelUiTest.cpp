// The page "글/그림판" in the real main window: entering it, the tool column
// and the option pages, drawing with the mouse, and the log that every tool
// leaves, which vellumi-cli replays to the very pixels the window shows.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/ViewZoom.h"
#include "overlays/CutPiece.h"
#include "overlays/ScalePoint.h"
#include "overlays/ui/DrawOptionPages.h"
#include "overlays/ui/DrawPanel.h"
#include "overlays/ui/DrawToolColumn.h"
#include "overlays/ui/TextPanel.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"
#include "ResourcePictures.h"
#include "support/MainWindowFixture.h"
#include "support/PixelPattern.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <climits>
#include <memory>

namespace {

constexpr TColor32 Red = Color32(255, 0, 0), Blue = Color32(0, 0, 255), Yellow = Color32(255, 230, 0);

// Every pixel a colour of its own, so that a piece or a fill one pixel off shows.
void WritePhoto(const QString &path, int w, int h)
{
    // Channels come from position: at (160, 120) in the 320 x 240 photo, red is 160*255/320 = 127,
    // green is 120*255/240 = 127 and blue is 19200 % 180 = 120.
    SavePhotoFile(path, PixelPattern(w, h, [w, h](int x, int y) {
                      return Color32(x * 255 / w, y * 255 / h, (x * y) % 180);
                  }));
}

} // namespace

// Drives the real main window through the fixture's FForm, FDataModule, FDir, Context() and
// Viewport(), and checks the drawing panel's state, its option pages and the undo records each
// tool leaves on the photo.
class DrawPanelUiTest : public QObject, private TMainWindowFixture {
    Q_OBJECT

private:
    // Looked up by object name on every call, so each test reaches the panel of the window that
    // init() opened for it.
    TDrawPanel &Panel() { return *Context().findChild<TDrawPanel *>(QStringLiteral("DrawPanel")); }
    TDrawOptionPages &Options() { return *Panel().Options(); }
    // init() checks that exactly one document is open, so item 0 is the photo every test draws on.
    TUndoRedoImgListItem &Photo() { return FDataModule->FUndoRedoImgList.GetItem(0); }
    // Maps an image point to the view with no tool offset; it is used for the cut piece's handle,
    // which is hit with the plain pointer.
    QPoint At(int x, int y) { return Context().Canvas().Display().ImageToView(QPointF(x, y)).toPoint(); }
    // The view point where the current tool's tip falls on the image point p
    // (or as near as the zoom allows).
    QPoint ToolAt(const QPoint &p)
    {
        // ToolAt starts from the transform's view point and then corrects it by searching near it
        // with the application's own view-to-image mapping.
        const TViewTransform &display = Context().Canvas().Display();
        // Zoom() stores percent * 4 in the slider, so zoom / 400.0 is the scale factor: 200 at 50%
        // gives 0.5 and 400 at 100% gives 1.0.
        const int zoom = FForm->ResolutionSlider()->Value();
        const QPointF guess = display.ImageToView(QPointF(p)) + QPointF(zoom / 400.0, zoom / 400.0) -
                              QPointF(ToolHotspot(Panel().State().FdrawType));
        // If no neighbour maps any closer, the first point of the search is kept.
        QPoint best = guess.toPoint();
        int bestMiss = INT_MAX;
        // Tries the 5 x 5 view points around the guess, because rounding and the tool's hotspot
        // can move the mapped point by a pixel or two.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint view = guess.toPoint() + QPoint(dx, dy);
                QPoint image;
                // Maps the candidate back exactly as the panel maps a mouse event for the current
                // draw type, so the chosen point lands where the tool will really draw.
                GetScalePoint(view.x(), view.y(), Panel().State().FdrawType, image, display, zoom);
                const int miss = (image - p).manhattanLength();
                // The comparison is strict, so among equal misses the first candidate in row order
                // wins.
                if (miss < bestMiss) {
                    best = view;
                    bestMiss = miss;
                }
            }
        return best;
    }

    // Enters the drawing page through the same action the menu and tool bar use.
    void EnterPage() { Context().Action(QStringLiteral("Mode_Text_"))->trigger(); }
    // Icons are numbered as in the tool column; the eachIconSelectsItsTool table lists which
    // number selects which tool.
    void Choose(int icon) { QTest::mouseClick(Panel().ToolColumn()->Icon(icon), Qt::LeftButton); }
    void Zoom(int percent)
    {
        // The slider holds four steps per percent, so Zoom(50) sets it to 200.
        FForm->ResolutionSlider()->SetValue(percent * 4);
        // Setting the value alone does not apply the zoom; the stop-tracking handler applies it as
        // if the user had released the slider.
        FForm->Zoom()->Resolution_SliderStopTracking();
    }
    // A drag of the current tool through the image points.
    void Drag(const QList<QPoint> &imagePoints)
    {
        // imagePoints must not be empty. A single point presses and releases in the same place.
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, ToolAt(imagePoints[0]));
        for (const QPoint &p : imagePoints.mid(1))
            QTest::mouseMove(Viewport(), ToolAt(p));
        // The release repeats the last point, so the stroke ends where the last move left it.
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, ToolAt(imagePoints.last()));
    }
    TBitmap32 Saved()
    {
        TBitmap32 picture;
        // Renders the view as shown, including a floating cut piece, so this differs from the
        // canvas bitmap while a piece floats.
        Context().RenderViewToBitmap(picture);
        return picture;
    }
    // The photo's log replayed by vellumi-cli onto the photo file.
    TBitmap32 ReplayedByCli()
    {
        // The log is written next to photo.png in the temporary directory and is overwritten on
        // each call.
        QFile log(FDir.filePath("log.txt"));
        if (!log.open(QIODevice::WriteOnly))
            return {};
        // Writes every record in list order, one Apply_Str per line as UTF-8, including any undone
        // records beyond Index.
        for (int i = 0; i < Photo().UndoRedoList->Count(); ++i)
            log.write(Photo().UndoRedoList->GetItem(i).Apply_Str.toUtf8() + '\n');
        log.close();
        QProcess cli;
        // The replay always starts from the untouched photo.png on disk, never from the window's
        // current bitmap.
        cli.start(QStringLiteral(VELLUMI_CLI),
                  {"replay", FDir.filePath("photo.png"), FDir.filePath("replayed.png"), "--log", log.fileName()});
        // On a timeout or a non-zero exit code the tool's stderr is printed and an empty bitmap is
        // returned, which SamePixels then rejects.
        if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
            qWarning() << cli.readAllStandardError();
            return {};
        }
        TBitmap32 picture;
        LoadPhotoFile(FDir.filePath("replayed.png"), picture);
        return picture;
    }
    static bool SamePixels(const TBitmap32 &a, const TBitmap32 &b)
    {
        // An empty first picture counts as a difference, so a failed replay or render can never
        // pass as equal.
        if (a.Width() != b.Width() || a.Height() != b.Height() || a.Empty())
            return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if ((a.Pixel(x, y) | 0xFF000000u) != (b.Pixel(x, y) | 0xFF000000u)) {
                    qWarning() << "first difference at" << x << y;
                    return false;
                }
        return true;
    }
    // Both images are converted to ARGB32 so that QCOMPARE compares pixels and not pixel formats.
    static QImage Shown(const QLabel *label) { return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }
    static QImage Picture(const QString &name) { return LoadResourcePicture(name).convertToFormat(QImage::Format_ARGB32); }

private Q_SLOTS:
    void initTestCase()
    {
        // Every file the tests use, including the registry file and the replay log, lives in this
        // temporary directory.
        QVERIFY(FDir.isValid());
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        // Written once for all tests; each init() opens it again, so every test starts with an
        // empty undo list.
        WritePhoto(FDir.filePath("photo.png"), 320, 240);
    }

    void init()
    {
        // A fixed window size keeps the view geometry, and with it the ToolAt mapping, the same
        // from run to run.
        QVERIFY(ShowWindow(1100, 760));
        FForm->Documents()->ImageOpen(false, true, {FDir.filePath("photo.png")});
        QCOMPARE(FDataModule->FUndoRedoImgList.Count(), 1);
        // Applied after opening so the view starts from the same zoom state that Zoom() later
        // changes.
        FForm->Zoom()->Ori_PNGButtonClick();
    }

    void cleanup()
    {
        // Closing the window here lets the next init() open a new window and document.
        CloseWindow();
    }

    void enteringThePageSelectsThePen_data()
    {
        // Selects how the page is entered again: the tool-bar button or the menu action.
        QTest::addColumn<bool>("toolBar");
        QTest::newRow("tool-bar button") << true;
        QTest::newRow("menu command") << false;
    }
    void enteringThePageSelectsThePen()
    {
        QFETCH(bool, toolBar);
        EnterPage();
        // The line tool is chosen first, so the later checks show that entering the page again
        // does not keep the earlier tool.
        Choose(10);
        Context().Action(QStringLiteral("Mode_Size_"))->trigger();
        // Leaving for another mode drops the draw stage, so its return below comes from entering
        // the page again.
        QVERIFY(!Context().Mouse().DrawStage());
        if (toolBar)
            QTest::mouseClick(FForm->findChild<QToolButton *>(QStringLiteral("ToolButton40")), Qt::LeftButton);
        else
            EnterPage();
        QCOMPARE(Context().Mode(), iectText);
        QCOMPARE(Panel().State().FdrawType, dtPen);
        QCOMPARE(Panel().MouseTextMenuSel(), QStringLiteral("T_Pen_"));
        QCOMPARE(Options().currentWidget()->objectName(), QStringLiteral("T_Pen_"));
        QCOMPARE(Panel().Label35()->text(), QStringLiteral("연필"));
        QVERIFY(Context().Mouse().DrawStage());
        QCOMPARE(Context().Mouse().Cursor(), 1);
        // After the reset only the pen's icon shows its selected picture; the line icon, chosen
        // before, is back to its normal one.
        QCOMPARE(Shown(Panel().ToolColumn()->Icon(3)), Picture("T_PEN_D"));
        QCOMPARE(Shown(Panel().ToolColumn()->Icon(10)), Picture("T_LINE_N"));
    }

    void eachIconSelectsItsTool_data()
    {
        // Each row lists an icon number, the draw type it selects, the option page's object name,
        // the label text, the cursor number and whether a draw stage exists.
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("stage");
        QTest::newRow("1") << 1 << int(dtCut) << "T_Rect_Cut_" << "사각선택툴" << 7 << false;
        QTest::newRow("3") << 3 << int(dtPen) << "T_Pen_" << "연필" << 1 << true;
        QTest::newRow("4") << 4 << int(dtBrush) << "T_Brush_" << "브러쉬" << 2 << true;
        QTest::newRow("6") << 6 << int(dtFludFill) << "T_Paint_" << "페인트" << 5 << false;
        QTest::newRow("7") << 7 << int(dtAirBrush) << "T_AirBrush_" << "에어브러쉬" << 4 << true;
        QTest::newRow("8") << 8 << int(dtEraser) << "T_Eraser_" << "지우개" << 3 << true;
        QTest::newRow("9") << 9 << int(dtText) << "T_Text_" << "텍스트" << 10 << false;
        QTest::newRow("10") << 10 << int(dtStLine) << "T_Line_" << "라인" << 7 << true;
        QTest::newRow("11") << 11 << int(dtStArrow) << "T_Line_Arrow_" << "화살선" << 7 << true;
        // Icons 12 to 14 share the T_Circle_ option page and differ only in draw type and label.
        QTest::newRow("12") << 12 << int(dtEllipse) << "T_Circle_" << "원형도형" << 7 << true;
        QTest::newRow("13") << 13 << int(dtRect) << "T_Circle_" << "사각도형" << 7 << true;
        QTest::newRow("14") << 14 << int(dtRoundRect) << "T_Circle_" << "둥근사각도형" << 7 << true;
    }
    void eachIconSelectsItsTool()
    {
        QFETCH(int, icon);
        QFETCH(int, tool);
        QFETCH(QString, page);
        QFETCH(QString, label);
        QFETCH(int, cursor);
        QFETCH(bool, stage);
        EnterPage();
        Choose(icon);
        QCOMPARE(int(Panel().State().FdrawType), tool);
        QCOMPARE(Options().currentWidget()->objectName(), page);
        QCOMPARE(Panel().Label35()->text(), label);
        QCOMPARE(Context().Mouse().Cursor(), cursor);
        // FLastCursor must follow the new cursor too, not just the current cursor value.
        QCOMPARE(Context().Mouse().FLastCursor, cursor);
        QCOMPARE(Context().Mouse().DrawStage() != nullptr, stage);
        QVERIFY(Panel().ToolColumn()->Icon(icon)->isVisible());
        // No row uses icons 2 and 5, and they must stay hidden whichever tool is chosen.
        QVERIFY(!Panel().ToolColumn()->Icon(2)->isVisible());
        QVERIFY(!Panel().ToolColumn()->Icon(5)->isVisible());
    }

    void theOptionPagesHoldTheirControls()
    {
        EnterPage();
        const struct {
            QSpinBox *box;
            int maximum;
        } sizes[] = {{Options().LineWidth_Spinedit, 100}, {Options().Eraser_SpinEdit, 100},
                     {Options().Brush_SpinEdit, 100},     {Options().AirBrush_Spinedit, 100},
                     {Options().Line_SpinEdit, 100},      {Options().Line_Arrow_SpinEdit, 25},
                     {Options().C_R_CR_SpinEdit, 25}};
        for (const auto &size : sizes) {
            QCOMPARE(size.box->minimum(), 1);
            QCOMPARE(size.box->maximum(), size.maximum);
            QCOMPARE(size.box->value(), 1);
        }
        // The paint page's spin box is disabled, and the eraser's colour button is hidden and
        // stays white.
        QVERIFY(!Options().Paint_SpinEdit->isEnabled());
        QVERIFY(Options().Eraser_ComboEdit->isHidden());
        QCOMPARE(Options().Eraser_ComboEdit->Color(), QColor(255, 255, 255));
        // The tools' colours start black (the text panel's outline and
        // shadow colours have defaults of their own).
        for (TColorButton *color : Options().findChildren<TColorButton *>())
            if (color != Options().Eraser_ComboEdit && !Panel().TextPanel()->isAncestorOf(color))
                QCOMPARE(color->Color(), QColor(0, 0, 0));

        // The eraser, brush and airbrush draw 8 wider than their spin value.
        Choose(4);
        Options().Brush_SpinEdit->setValue(5);
        // With the brush's spin value at 5, the state width is 5 + 8 = 13.
        QCOMPARE(Panel().State().FDrawWidth, 13);
        Options().Brush_ComboEdit->SetColor(QColor(0, 0, 255));
        QCOMPARE(Panel().State().FDrawColor1, Blue);
        Choose(3);
        // Choosing the pen again takes its width from its own spin box, which is still 1; the
        // brush's width is not carried over.
        QCOMPARE(Panel().State().FDrawWidth, 1);

        // The shape page: the labels toggle their boxes, which enable their controls.
        Choose(13);
        // Both outline and fill boxes start checked, so the first state is a red outline with a
        // solid yellow fill.
        QVERIFY(Options().C_R_CR_CheckBox->isChecked() && Options().C_R_CR_In_CheckBox->isChecked());
        Options().C_R_CR_ComboEdit->SetColor(QColor(255, 0, 0));
        Options().C_R_CR_In_ComboEdit->SetColor(QColor(255, 230, 0));
        QCOMPARE(Panel().State().FDrawColor1, Red);
        QCOMPARE(Panel().State().FDrawColor2, Yellow);
        QCOMPARE(Panel().State().FDrawBrushStyle, bsSolid);
        QTest::mouseClick(Options().C_R_CR_Label, Qt::LeftButton);
        QVERIFY(!Options().C_R_CR_CheckBox->isChecked());
        QVERIFY(!Options().C_R_CR_ComboEdit->isEnabled());
        QVERIFY(!Options().C_R_CR_SpinEdit->isEnabled());
        // With the outline off, the first state colour becomes the fill colour, yellow, rather
        // than keeping red.
        QCOMPARE(Panel().State().FDrawColor1, Yellow);
        QTest::mouseClick(Options().C_R_CR_In_Label, Qt::LeftButton);
        QVERIFY(!Options().C_R_CR_In_ComboEdit->isEnabled());
        // Clearing the fill box sets the brush style to bsClear instead of keeping a fill colour.
        QCOMPARE(Panel().State().FDrawBrushStyle, bsClear);
        QTest::mouseClick(Options().C_R_CR_Label, Qt::LeftButton);
        QVERIFY(Options().C_R_CR_ComboEdit->isEnabled());
        // Checking the outline again restores red from the outline button, so the button keeps its
        // colour while disabled.
        QCOMPARE(Panel().State().FDrawColor1, Red);
    }

    void everyDrawingReplaysThroughTheCli()
    {
        EnterPage();
        int records = 0;
        // Adds the records expected from the last step and prints both counts on a mismatch, so a
        // failing QVERIFY shows how far the log went.
        auto expectRecords = [&](int added) {
            records += added;
            if (Photo().UndoRedoList->Count() != records)
                qWarning() << Photo().UndoRedoList->Count() << "records where" << records << "were expected";
            return Photo().UndoRedoList->Count() == records;
        };
        const QList<QPoint> zigzag = {{20, 30}, {90, 120}, {150, 40}, {300, 200}};

        // The freehand tools are drawn at 50% so that ToolAt also has to match view and image
        // coordinates across a scale change.
        Zoom(50);
        Options().LineWidth_Spinedit->setValue(4);
        Options().PenColor_ComboEdit->SetColor(QColor(255, 0, 0));
        Drag(zigzag);
        Choose(4);
        Options().Brush_SpinEdit->setValue(2);
        Drag({{10, 200}, {150, 150}, {310, 220}});
        Choose(8);
        Drag({{40, 10}, {40, 230}});
        Choose(7);
        Options().AirBrush_ComboEdit->SetColor(QColor(0, 0, 255));
        Drag({{200, 20}, {220, 40}, {240, 60}});
        // Each drag adds exactly one record, whatever the number of points it passes through.
        QVERIFY(expectRecords(4));

        Zoom(100);
        Choose(10);
        Options().Line_SpinEdit->setValue(3);
        // A line dragged through three points still ends at its release point and leaves one
        // record.
        Drag({{10, 230}, {100, 10}, {160, 20}});
        Choose(11);
        Options().Line_Arrow_SpinEdit->setValue(2);
        Options().Line_Arrow_ComboEdit->SetColor(QColor(0, 160, 0));
        Drag({{300, 230}, {250, 150}, {200, 120}});
        QVERIFY(expectRecords(2));

        Options().C_R_CR_ComboEdit->SetColor(QColor(0, 0, 255));
        Options().C_R_CR_In_ComboEdit->SetColor(QColor(255, 230, 0));
        Options().C_R_CR_SpinEdit->setValue(3);
        for (int icon : {12, 13, 14})
            for (int boxes = 0; boxes < 4; ++boxes) {
                Choose(icon);
                Options().C_R_CR_CheckBox->setChecked(boxes % 2 == 0);
                Options().C_R_CR_In_CheckBox->setChecked(boxes < 2);
                // Moves each shape so that no two overlap exactly: icon 13 with boxes 2 gives 40 +
                // 52 = 92 and starts at (102, 107).
                const int shift = 20 * boxes + 4 * icon;
                Drag({{10 + shift, 15 + shift}, {300, 230}, {90 + shift, 70 + shift}});
                // With neither box there is nothing to draw and nothing to log.
                QVERIFY(expectRecords(boxes == 3 ? 0 : 1));
            }
        // Both boxes are checked again so later shape tools start from the default
        // outline-and-fill state.
        Options().C_R_CR_CheckBox->setChecked(true);
        Options().C_R_CR_In_CheckBox->setChecked(true);

        Choose(6);
        Options().Paint_ComboEdit->SetColor(QColor(255, 0, 255));
        // A fill is a single click and leaves one record.
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, ToolAt({100, 60}));
        QVERIFY(expectRecords(1));

        Choose(1);
        Options().Fill_Cut_ComboEdit->SetColor(QColor(0, 255, 255));
        // Cutting from (150, 100) to (230, 170) makes an 80 x 70 piece and one record.
        Drag({{150, 100}, {200, 150}, {230, 170}});
        QVERIFY(expectRecords(1));
        TImageLayer *piece = CutPieceLayer(Context().Canvas());
        QVERIFY(piece);
        QCOMPARE(Context().Mouse().Selected(ofCut), piece);
        // Dragging inside the piece moves it by (-30, -20), from (150, 100) to (120, 80), without
        // adding a record.
        Drag({{190, 130}, {170, 120}, {160, 110}});
        QCOMPARE(piece->Location(), QRectF(120, 80, 80, 70));
        // The bottom-right handle stretches the piece.
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, At(199, 149));
        QTest::mouseMove(Viewport(), At(220, 160));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, At(220, 160));
        // The stretch to (220, 160) gives a size of 220 - 120 + 1 = 101 by 160 - 80 + 1 = 81.
        QCOMPARE(piece->Location(), QRectF(120, 80, 101, 81));
        // Moving and stretching rewrite the cut's existing record; its ANowRect holds exclusive
        // right and bottom edges, 120 + 101 = 221 and 80 + 81 = 161.
        QCOMPARE(TOpRecord::Parse(Photo().UndoRedoList->GetItem(records - 1).Apply_Str).Rect("ANowRect"),
                 (TRecordRect{120, 80, 221, 161}));
        QVERIFY(expectRecords(0));
        const TBitmap32 floating = Saved();
        // The replay of the rewritten record must match the view while the piece is still
        // floating.
        QVERIFY(SamePixels(floating, ReplayedByCli()));
        // Another tool pastes the piece where it lies.
        Choose(3);
        // Switching tools removes the piece layer and pastes it where it lies, so the rendered
        // picture stays the same.
        QVERIFY(!CutPieceLayer(Context().Canvas()));
        QVERIFY(SamePixels(Saved(), floating));
    }

    void undoAndRedoKeepTheToolDrawing()
    {
        EnterPage();
        Choose(10);
        Drag({{10, 10}, {200, 100}});
        // Index is the position of the last applied record: 0 after one line.
        QCOMPARE(Photo().Index, 0);
        Context().Action(QStringLiteral("N61"))->trigger();
        // N61 steps back to -1, so no record is applied.
        QCOMPARE(Photo().Index, -1);
        // Undo and redo must leave the line tool's draw stage in place, so drawing can go on
        // without choosing the tool again.
        QVERIFY(Context().Mouse().DrawStage());
        Context().Action(QStringLiteral("N63"))->trigger();
        QCOMPARE(Photo().Index, 0);
        QVERIFY(Context().Mouse().DrawStage());
        Drag({{10, 100}, {200, 10}});
        // The redone line and the new one give two records.
        QCOMPARE(Photo().UndoRedoList->Count(), 2);
        QCOMPARE(Context().Mouse().Cursor(), 7);
    }

    void workUnderWayEndsAsTheToolWouldHaveEndedIt()
    {
        EnterPage();
        // The pen is the page's default tool, so no icon is chosen for this first stroke.
        Drag({{10, 10}, {100, 10}});
        const TBitmap32 first = Saved();
        // Undo in the middle of a stroke: the stroke is logged, then undone.
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, ToolAt({20, 20}));
        QTest::mouseMove(Viewport(), ToolAt({200, 150}));
        Context().Action(QStringLiteral("N61"))->trigger();
        // Undo in the middle of the stroke first logs the stroke, giving 2 records, and then steps
        // back to Index 0.
        QCOMPARE(Photo().UndoRedoList->Count(), 2);
        QCOMPARE(Photo().Index, 0);
        QVERIFY(SamePixels(Saved(), first));
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, ToolAt({200, 150}));
        // The release after the undo must not log the stroke a second time.
        QCOMPARE(Photo().UndoRedoList->Count(), 2);
        // Another mode in the middle of a line: the line as it stands is logged.
        Choose(10);
        QTest::mousePress(Viewport(), Qt::LeftButton, Qt::NoModifier, ToolAt({20, 200}));
        QTest::mouseMove(Viewport(), ToolAt({300, 20}));
        const TBitmap32 drawn = Saved();
        Context().Action(QStringLiteral("Mode_Size_"))->trigger();
        QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::NoModifier, ToolAt({300, 20}));
        // The new line replaces the undone stroke's record, so the count stays at 2 and Index
        // moves to 1.
        QCOMPARE(Photo().UndoRedoList->Count(), 2);
        QCOMPARE(Photo().Index, 1);
        QVERIFY(SamePixels(Saved(), drawn));
        // The replay writes every record, including ones beyond Index, so this also checks that
        // the undone stroke is gone from the list.
        QVERIFY(SamePixels(Saved(), ReplayedByCli()));
    }

    void aDeletedPieceLeavesItsHoleAndUndoBringsItBack()
    {
        TBitmap32 photo;
        // A copy of the photo is taken before any drawing, to compare against after the undo at
        // the end.
        photo.Assign(Context().Canvas().Bitmap());
        EnterPage();
        Choose(1);
        Options().Fill_Cut_ComboEdit->SetColor(QColor(0, 255, 255));
        Drag({{50, 40}, {120, 100}});
        QVERIFY(CutPieceLayer(Context().Canvas()));
        // N62 deletes the floating piece; it leaves its hole and no new document.
        Context().Action(QStringLiteral("N62"))->trigger();
        QVERIFY(!CutPieceLayer(Context().Canvas()));
        QCOMPARE(FDataModule->FUndoRedoImgList.Count(), 1);
        // The delete leaves only the cut record, holding both rectangles and the cyan fill colour.
        QCOMPARE(Photo().UndoRedoList->GetItem(0).Apply_Str,
                 QStringLiteral("그림판 (0)|(1)|(50,40)-(120,100)|(50,40)-(120,100)|(0,255,255)"));
        // (80, 70) lies inside the cut from (50, 40) to (120, 100), so the hole shows the fill
        // colour there.
        QCOMPARE(Saved().Pixel(80, 70), Color32(0, 255, 255));
        QVERIFY(SamePixels(Saved(), ReplayedByCli()));
        Context().Action(QStringLiteral("N61"))->trigger();
        // A single undo removes the cut record and brings back every original pixel.
        QVERIFY(SamePixels(Saved(), photo));
    }

    void screenshot()
    {
        SCREENSHOT_OR_SKIP(folder, garden, "Garden.jpg");
        FForm->Documents()->ImageOpen(false, true, {garden});
        FForm->findChild<QAbstractButton *>(QStringLiteral("SetImg_PNGButton"))->click();
        EnterPage();
        // The garden picture replaces the test photo, so every point is placed relative to its
        // size.
        const TBitmap32 &picture = Context().Canvas().Bitmap();
        const int w = picture.Width(), h = picture.Height();
        // Fractions of the picture size: in a picture 1000 wide, x 0.05 becomes pixel 50.
        auto at = [w, h](double x, double y) { return QPoint(int(x * w), int(y * h)); };
        auto color = [](TColorButton *button, QColor c) { button->SetColor(c); };
        color(Options().PenColor_ComboEdit, QColor(220, 20, 60));
        Options().LineWidth_Spinedit->setValue(6);
        Drag({at(0.05, 0.1), at(0.12, 0.25), at(0.2, 0.12), at(0.28, 0.24)});
        Choose(4);
        color(Options().Brush_ComboEdit, QColor(255, 140, 0));
        Options().Brush_SpinEdit->setValue(4);
        Drag({at(0.05, 0.4), at(0.15, 0.32), at(0.25, 0.42), at(0.3, 0.35)});
        Choose(7);
        color(Options().AirBrush_ComboEdit, QColor(255, 255, 255));
        Options().AirBrush_Spinedit->setValue(30);
        for (int i = 0; i < 6; ++i)
            Drag({at(0.08 + 0.03 * i, 0.55), at(0.1 + 0.03 * i, 0.6), at(0.12 + 0.03 * i, 0.55)});
        Choose(8);
        Options().Eraser_SpinEdit->setValue(10);
        Drag({at(0.05, 0.75), at(0.3, 0.75)});
        Choose(10);
        color(Options().Line_ComboEdit, QColor(30, 144, 255));
        Options().Line_SpinEdit->setValue(5);
        Drag({at(0.38, 0.1), at(0.6, 0.22)});
        Choose(11);
        color(Options().Line_Arrow_ComboEdit, QColor(255, 255, 0));
        Options().Line_Arrow_SpinEdit->setValue(6);
        Drag({at(0.4, 0.4), at(0.62, 0.3)});
        color(Options().C_R_CR_ComboEdit, QColor(0, 0, 128));
        color(Options().C_R_CR_In_ComboEdit, QColor(144, 238, 144));
        Options().C_R_CR_SpinEdit->setValue(6);
        Choose(12);
        Drag({at(0.68, 0.08), at(0.8, 0.3)});
        Choose(13);
        // The rectangle is drawn as an outline only, and the rounded rectangle below as a fill
        // only.
        Options().C_R_CR_In_CheckBox->setChecked(false);
        Drag({at(0.84, 0.08), at(0.96, 0.3)});
        Choose(14);
        Options().C_R_CR_In_CheckBox->setChecked(true);
        Options().C_R_CR_CheckBox->setChecked(false);
        Drag({at(0.68, 0.4), at(0.82, 0.6)});
        Choose(6);
        color(Options().Paint_ComboEdit, QColor(255, 0, 255));
        // The click falls inside the rounded rectangle, which spans 0.68 to 0.82 across and 0.4 to
        // 0.6 down.
        QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::NoModifier, ToolAt(at(0.75, 0.5)));
        Choose(1);
        color(Options().Fill_Cut_ComboEdit, QColor(40, 40, 40));
        Drag({at(0.45, 0.6), at(0.6, 0.85)});
        // The second drag starts inside the new piece, so it moves the piece rather than cutting
        // again.
        Drag({at(0.52, 0.72), at(0.62, 0.66)});
        // Choosing the pen pastes the floating piece before the window is captured.
        Choose(3);
        // The short wait lets the window repaint before it is grabbed.
        QTest::qWait(200);
        QVERIFY(FForm->grab().save(folder + "/screenshot-drawing-tools.png"));
    }
};

QTEST_MAIN(DrawPanelUiTest)
#include "DrawPanelUiTest.moc"
