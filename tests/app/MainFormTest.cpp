/*
 * Qt Test cases for the main editor window. Each case builds a form over one shared data module
 * and checks its behaviour: placement read from and written to the store behind the Reg_ calls,
 * menu shortcuts, switching between editing modes, canvas mouse dispatch, the slider widget, and
 * the about and wait boxes. initTestCase sends XDG config lookups into a temporary folder. init
 * gives every test its own registry file through VELLUMI_REGISTRY, so a placement stored by one
 * test never reaches another. FDataModule lives for the whole suite while each form lives only for
 * its own test, which aClosedWindowLeavesNoReplayHooks relies on.
 */
#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "app/ui/OpeningForm.h"
#include "app/ui/ShortcutCommands.h"
#include "documents/ImageCodecs.h"
#include "documents/ui/DocumentCommands.h"
#include "platform/ui/ImageViewWidget.h"
#include "platform/ui/Slider.h"

#include <QtTest>
#include <QtWidgets>

class MainFormTest : public QObject {
    Q_OBJECT

private:
    // Temporary folder for the whole suite, holding the config folder, the numbered registry
    // files, photos and the templates folder; it is removed when the test object is destroyed.
    QTemporaryDir FDir;
    // A single data module shared by every form the tests build, so it outlives each window.
    TVL_DM FDataModule;

    void UseFreshStore()
    {
        // The counter is static, so each call across all tests gives a new file name
        // (registry1.json, registry2.json, and so on) and never reuses a file an earlier test
        // filled.
        static int n = 0;
        qputenv("VELLUMI_REGISTRY", FDir.filePath(QString("registry%1.json").arg(++n)).toUtf8());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        // Config lookups that follow XDG go to the temporary folder instead of the user's real
        // settings; closeDeletesTheTempImageFolder writes user-dirs.dirs there.
        qputenv("XDG_CONFIG_HOME", FDir.filePath("config").toUtf8());
    }

    // Runs before each test, so every test starts from an empty store and sees first-run defaults.
    void init() { UseFreshStore(); }

    void firstRunIsCentredAt931By604()
    {
        TVL_Main_Form form(&FDataModule);
        // The form is expected to centre on the screen that contains the origin.
        const QRect monitor = QGuiApplication::screenAt(QPoint(0, 0))->geometry();
        QCOMPARE(form.size(), QSize(931, 604));
        // Integer centring: on a 1920 by 1080 screen at the origin this is (494, 238), since (1920
        // - 931) / 2 truncates 494.5 to 494.
        QCOMPARE(form.pos(), QPoint(monitor.left() + (monitor.width() - 931) / 2,
                                    monitor.top() + (monitor.height() - 604) / 2));
        QCOMPARE(form.minimumSize(), QSize(800, 400));
    }

    void storedPlacementIsCorrected()
    {
        // Left is off screen and Width is zero; the expected rectangle keeps Top and Height, moves
        // Left to 0 and falls back to the 931 default width.
        TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, "Left", -50);
        TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, "Top", 20);
        TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, "Width", 0);
        TVL_DM::Reg_I_Write(HKEY_CURRENT_USER, VellumiKey, "Height", 700);
        TVL_Main_Form form(&FDataModule);
        QCOMPARE(QRect(form.pos(), form.size()), QRect(0, 20, 931, 700));
    }

    void closingStoresPlacementAndMaximizedFlag()
    {
        {
            // The inner scope destroys the form before the store is read, so everything written
            // while closing is in place.
            TVL_Main_Form form(&FDataModule);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.move(30, 40);
            form.resize(1000, 650);
            form.showMaximized();
            // showMaximized can take effect later under a window manager, so QTRY_VERIFY polls
            // until the state is set.
            QTRY_VERIFY(form.isMaximized());
            form.close();
        }
        // Closing while maximized stores the flag, and a new form reads it back into its window
        // state before it is shown.
        QVERIFY(TVL_DM::Reg_B_Read(HKEY_CURRENT_USER, VellumiKey, "formmaximize"));
        TVL_Main_Form again(&FDataModule);
        QVERIFY(again.windowState() & Qt::WindowMaximized);

        // Clearing the flag makes the next form open in the normal state, so its own geometry is
        // what closing stores.
        TVL_DM::Reg_B_Write(HKEY_CURRENT_USER, VellumiKey, "formmaximize", false);
        {
            TVL_Main_Form form(&FDataModule);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.move(30, 40);
            form.resize(1000, 650);
            form.close();
        }
        // The stored values are the last move and resize made while the form was in the normal
        // state.
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, VellumiKey, "Width"), 1000);
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, VellumiKey, "Height"), 650);
        QCOMPARE(TVL_DM::Reg_I_Read(HKEY_CURRENT_USER, VellumiKey, "Left"), 30);
        QVERIFY(!TVL_DM::Reg_B_Read(HKEY_CURRENT_USER, VellumiKey, "formmaximize"));
    }

    void everyListedKeyIsOnItsCommand()
    {
        TVL_Main_Form form(&FDataModule);
        // Every listed key must name an existing menu action whose shortcut equals the listed
        // sequence; QVERIFY2 prints the action name when the lookup fails.
        for (const TShortcutCommands::TKey &key : TShortcutCommands::Keys()) {
            QAction *action = form.MenuAction(key.action);
            QVERIFY2(action, qPrintable(key.action));
            QCOMPARE(action->shortcut(), key.key);
        }
        // The sheet names each command by its menu caption.
        const auto rows = form.Context().findChild<TShortcutCommands *>()->SheetRows();
        // The sheet has one row per listed key, each row a pair of the key in native text and the
        // caption of its menu action; Ctrl+W is checked against the caption of N29.
        QCOMPARE(rows.size(), TShortcutCommands::Keys().size());
        QVERIFY(rows.contains(qMakePair(QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText),
                                        form.MenuAction("N29")->text())));
    }

    void zoomKeysStepTheZoom()
    {
        TVL_Main_Form form(&FDataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTemporaryDir dir;
        // A 400 by 300 solid photo is written and opened so the zoom commands have a picture to
        // act on.
        TBitmap32 photo(400, 300);
        photo.Clear(Color32(10, 20, 30));
        SavePhotoFile(dir.filePath("p.png"), photo);
        form.Documents()->ImageOpen(false, true, {dir.filePath("p.png")});
        // Zoom in must raise the slider above its start, and two zoom-outs must bring it below, so
        // each command steps the value rather than setting a fixed one.
        const int start = form.ResolutionSlider()->Value();
        form.MenuAction("N_ZoomIn")->trigger();
        QVERIFY(form.ResolutionSlider()->Value() > start);
        form.MenuAction("N_ZoomOut")->trigger();
        form.MenuAction("N_ZoomOut")->trigger();
        QVERIFY(form.ResolutionSlider()->Value() < start);
    }

    void exitCommandClosesLikeTheCloseBox()
    {
        TVL_Main_Form form(&FDataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // keyClick goes to the focused window, which is why the form is activated and awaited
        // first.
        QTest::keyClick(&form, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form.isVisible());
        QVERIFY(TVL_DM::Reg_E_Read(HKEY_CURRENT_USER, VellumiKey));
    }

    void closeDeletesTheTempImageFolder()
    {
        const QString templates = FDir.filePath("Templates");
        QDir().mkpath(FDir.filePath("config"));
        QFile dirs(FDir.filePath("config/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        // user-dirs.dirs in the redirected config folder sets the templates folder, so the
        // Vellumi/TEMP_IMG folder lies inside the temporary directory.
        dirs.write(("XDG_TEMPLATES_DIR=\"" + templates + "\"\n").toUtf8());
        dirs.close();
        // The folder exists before the form is built, so only closing the form can account for its
        // removal.
        QVERIFY(QDir().mkpath(templates + "/Vellumi/TEMP_IMG"));
        TVL_Main_Form form(&FDataModule);
        form.show();
        form.close();
        QVERIFY(!QDir(templates + "/Vellumi/TEMP_IMG").exists());
    }

    void frameHasMenusNotebooksAndStatusBar()
    {
        TVL_Main_Form form(&FDataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList titles;
        for (QAction *action : form.menuBar()->actions())
            if (action->isVisible())
                titles << action->text();
        // Visible top-level menus must appear in this order with these captions; the isVisible
        // filter leaves hidden menu actions out.
        QCOMPARE(titles, QStringList({"파일(&F)", "편집(&E)", "보기(&V)", "효과(&I)", "도구(&T)", "언어(&L)"}));
        // N60 is reached through the Menu lookup rather than the visible titles, and its item N61
        // carries Ctrl+Z.
        QVERIFY(form.Menu("N60"));
        QCOMPARE(form.Menu("N60")->title(), QString("단축키(K)"));
        QCOMPARE(form.MenuAction("N61")->shortcut(), QKeySequence("Ctrl+Z"));

        QStringList pages;
        // Pages are compared by objectName in index order, so reordering or renaming a page
        // changes this list.
        for (int i = 0; i < form.EditNotebook()->count(); ++i)
            pages << form.EditNotebook()->widget(i)->objectName();
        QCOMPARE(pages, QStringList({"EC_Resolution", "EC_Filter", "EC_Stamp", "EC_Album", "EC_Cut", "EC_Text",
                                     "Ec_Balloon", "EC_Gif", "EC_Redeye", "EC_ImgPaste"}));
        QCOMPARE(form.CenterNotebook()->widget(0)->objectName(), QString("Nor_Page"));
        QCOMPARE(form.CenterNotebook()->widget(1)->objectName(), QString("Gif_Page"));
        QCOMPARE(form.CenterNotebook()->widget(2)->objectName(), QString("add_Img_Page"));
        QCOMPARE(form.PreViewNotebook()->widget(0)->objectName(), QString("OpenImg_NoteBook"));
        QCOMPARE(form.PreViewNotebook()->widget(1)->objectName(), QString("GIF_NoteBook"));

        QList<int> widths;
        for (int i = 0; i < 6; ++i)
            widths << form.StatusPanel(i)->width();
        // Six status panels, with the fifth at 50 pixels and the rest at 200.
        QCOMPARE(widths, QList<int>({200, 200, 200, 200, 50, 200}));
        QVERIFY(form.findChild<QFrame *>("RgbColor_Panel"));
        // The zoom label starts at 100% while the slider reaches 1600.
        QCOMPARE(form.findChild<QLabel *>("SliderValue_Panel")->text(), QString("100%"));
        QCOMPARE(form.ResolutionSlider()->MaxValue(), 1600);
    }

    void startsInResizeModeWithNoPhotoMenus()
    {
        TVL_Main_Form form(&FDataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Resize is the starting mode: the work type, the mouse menu prefix and the edit page
        // agree, and the edit notebook is 600 pixels tall.
        QCOMPARE(form.NowWorkType(), iectResolution);
        QCOMPARE(form.MouseMenuSel(), QString("Size_"));
        QCOMPARE(form.EditNotebook()->currentWidget()->objectName(), QString("EC_Resolution"));
        QCOMPARE(form.EditNotebook()->height(), 600);
        // These commands start disabled before any photo is open; the failure message names the
        // one that was enabled.
        for (const char *name : {"N29", "N30", "N31", "N37", "N39", "N40", "N42", "N901", "N902", "N9", "N59"})
            QVERIFY2(!form.MenuAction(name)->isEnabled(), name);
    }

    void modeButtonActsOnlyAfterARealPress()
    {
        TVL_Main_Form form(&FDataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *balloon = form.findChild<QToolButton *>("ToolButton41");
        // click() emits clicked without any mouse press reaching the button, and the mode must
        // stay unchanged.
        balloon->click(); // a click without a press, as from the keyboard
        QCOMPARE(form.NowWorkType(), iectResolution);
        // A real press and release switches the work type, the edit page and the mouse prefix to
        // balloon together, at the same 600-pixel height.
        QTest::mouseClick(balloon, Qt::LeftButton);
        QCOMPARE(form.NowWorkType(), iectBalloon);
        QCOMPARE(form.EditNotebook()->currentWidget()->objectName(), QString("Ec_Balloon"));
        QCOMPARE(form.EditNotebook()->height(), 600);
        QCOMPARE(form.MouseMenuSel(), QString("Balloon_"));

        // The join and GIF buttons act on the release.
        auto *gif = form.findChild<QToolButton *>("ToolButton47");
        // GIF mode also switches the centre and preview notebooks to their GIF pages.
        QTest::mouseClick(gif, Qt::LeftButton);
        QCOMPARE(form.NowWorkType(), iectGif);
        QCOMPARE(form.CenterNotebook()->currentWidget()->objectName(), QString("Gif_Page"));
        QCOMPARE(form.PreViewNotebook()->currentWidget()->objectName(), QString("GIF_NoteBook"));

        // While BlockApply is set, a mode command is ignored and GIF mode stays; once it is
        // cleared, the same command switches to cut mode.
        form.Context().BlockApply() = true;
        form.MenuAction("Mode_Cut_")->trigger();
        QCOMPARE(form.NowWorkType(), iectGif);
        form.Context().BlockApply() = false;
        form.MenuAction("Mode_Cut_")->trigger();
        QCOMPARE(form.NowWorkType(), iectCut);
        // Cut mode shrinks the edit notebook to 450 pixels, down from the 600 used in resize and
        // balloon modes.
        QCOMPARE(form.EditNotebook()->height(), 450);
        QCOMPARE(form.MouseMenuSel(), QString("Cut_"));
    }

    void gifModeGreysTheZoomControlsUntilLeft()
    {
        TVL_Main_Form form(&FDataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // In GIF mode the fit button and the zoom slider are disabled and the second status panel
        // is empty; going back to resize mode enables both and restores the normal centre and
        // preview pages.
        auto *fit = form.findChild<QAbstractButton *>("SetImg_PNGButton");
        QVERIFY(fit->isEnabled());
        form.MenuAction("Mode_Gif_")->trigger();
        QVERIFY(!fit->isEnabled());
        QVERIFY(!form.ResolutionSlider()->isEnabled());
        QCOMPARE(form.StatusPanel(1)->text(), QString());
        form.MenuAction("Mode_Size_")->trigger();
        QVERIFY(fit->isEnabled());
        QVERIFY(form.ResolutionSlider()->isEnabled());
        QCOMPARE(form.CenterNotebook()->currentWidget()->objectName(), QString("Nor_Page"));
        QCOMPARE(form.PreViewNotebook()->currentWidget()->objectName(), QString("OpenImg_NoteBook"));
    }

    void panelsJoinThroughTheContext()
    {
        // Counters that the callbacks registered on the context capture by reference.
        int entries = 0, exits = 0, resets = 0;
        TVL_Main_Form form(&FDataModule);
        form.show();
        TEditorContext &context = form.Context();
        context.AddPageEntry(iectCut, [&] { ++entries; });
        context.AddPageExit(iectCut, [&] { ++exits; });
        context.AddResetStep([&] { ++resets; });
        // Entering cut mode runs the entry callback once and at least one reset step, runs no exit
        // callback, and sets the canvas mouse's mode to cut.
        form.MenuAction("Mode_Cut_")->trigger();
        QCOMPARE(entries, 1);
        QCOMPARE(exits, 0);
        QVERIFY(resets > 0);
        QCOMPARE(context.Mouse().Mode, iectCut);
        // Leaving cut mode runs its exit callback without a second entry.
        form.MenuAction("Mode_Size_")->trigger();
        QCOMPARE(entries, 1);
        QCOMPARE(exits, 1);
        QCOMPARE(context.Mouse().Mode, iectResolution);
        // EditPage("ec_cut") must resolve to the page whose objectName is EC_Cut.
        QCOMPARE(form.EditPage("ec_cut")->objectName(), QString("EC_Cut"));

        // A view-tab change ends pending canvas work; the dual view takes the
        // canvas mouse's editing away.
        resets = 0;
        // Triggering N49 runs reset steps and sets DualPage; N48 clears it.
        form.MenuAction("N49")->trigger();
        QVERIFY(resets > 0);
        QVERIFY(context.Mouse().DualPage);
        form.MenuAction("N48")->trigger();
        QVERIFY(!context.Mouse().DualPage);
    }

    void canvasMouseFollowsTheWindow()
    {
        const QString photo = FDir.filePath("red.png");
        TBitmap32 red(40, 30);
        red.Clear(Color32(255, 0, 0));
        SavePhotoFile(photo, red);
        int presses = 0;
        TVL_Main_Form form(&FDataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TEditorContext &context = form.Context();
        TCanvasMouse &mouse = context.Mouse();
        TCanvasTool tool;
        // The tool only counts presses, so the counter shows whether the canvas dispatched a press
        // to the cut tool.
        tool.MouseDown = [&](const TCanvasEvent &, const QPoint &) { ++presses; };
        context.SetCanvasTool(iectCut, tool);
        form.MenuAction("Mode_Cut_")->trigger();
        TImgViewWidget *canvas = form.CanvasWidget();
        QWidget *viewport = canvas->viewport();
        // With no photo open, a click at (5, 5) must not reach the tool.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(presses, 0); // no photo open

        form.Documents()->ImageOpen(false, true, {photo});
        QVERIFY(mouse.PhotoOpen);
        // The click lands 10 pixels right of and below the picture's origin, inside the 40 by 30
        // photo.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, (canvas->PictureOrigin() + QPointF(10, 10)).toPoint());
        QCOMPARE(presses, 1);

        // The dispatch's cursors show on the canvas; a mode switch brings the arrow back.
        mouse.SetCursor(ccSizeNWSE);
        QCOMPARE(viewport->cursor().shape(), Qt::SizeFDiagCursor);
        mouse.SetCursor(crFist);
        QCOMPARE(viewport->cursor().shape(), Qt::BitmapCursor);
        form.MenuAction("Mode_Size_")->trigger();
        QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);

        // A slider value reaches the canvas mouse's ZoomValue, and removing all photos clears
        // PhotoOpen.
        form.ResolutionSlider()->SetValue(123);
        QCOMPARE(mouse.ZoomValue(), 123);
        form.Documents()->RemoveAllPhotos();
        QVERIFY(!mouse.PhotoOpen);
    }

    // The data module outlives the window: no panel may stay in its hook lists.
    void aClosedWindowLeavesNoReplayHooks()
    {
        {
            TVL_Main_Form form(&FDataModule);
            // While a form lives it has at least one AfterDecode hook; after its scope ends, all
            // five hook lists must be empty.
            QVERIFY(!FDataModule.FReplay.Hooks.AfterDecode.Empty());
        }
        const TReplayHooks &hooks = FDataModule.FReplay.Hooks;
        QVERIFY(hooks.BeforeRebuild.Empty() && hooks.AfterDecode.Empty() && hooks.ReplayStarting.Empty() &&
                hooks.RecordReplayed.Empty() && hooks.AfterRebuild.Empty());
    }

    void setScroolDownMovesToTheClickedPoint()
    {
        // A standalone slider, 100 pixels wide, with a 10 by 16 thumb and a range of 10 to 200.
        TSlider slider;
        slider.resize(100, 20);
        QPixmap thumb(10, 16);
        thumb.fill(Qt::gray);
        slider.SetThumbPicture(thumb);
        slider.SetRange(10, 200);
        QSignalSpy changes(&slider, &TSlider::OnChange);
        SetScroolDown(80, 5, &slider, -10);
        QCOMPARE(slider.Value(), 171);
        // The first move emits OnChange exactly once.
        QCOMPARE(changes.count(), 1);
        SetScroolDown(80, 5, &slider, -10);
        QCOMPARE(changes.count(), 1); // same value: no change event

        // Left of the middle the point moves back by a quarter thumb; past
        // the right end it clamps to the maximum.
        SetScroolDown(20, 0, &slider, -10);
        QCOMPARE(slider.Value(), 44); // x = 20 - 5 / 2 = 18; 18 * 190 / 100 + 10
        SetScroolDown(99, 0, &slider, -10);
        QCOMPARE(slider.Value(), 200);

        TSlider zoom;
        zoom.resize(100, 20);
        zoom.SetThumbPicture(thumb);
        zoom.SetRange(0, 1600);
        // A click at the middle of a 100-pixel slider over 0 to 1600 gives 800, half the range.
        SetScroolDown(50, 0, &zoom, 0);
        QCOMPARE(zoom.Value(), 800);
    }

    void sliderClampsAndReportsStopTracking()
    {
        TSlider slider;
        slider.resize(120, 20);
        slider.SetRange(-50, 50);
        // Values past either end clamp: 500 becomes 50 and -51 becomes -50.
        slider.SetValue(500);
        QCOMPARE(slider.Value(), 50);
        slider.SetValue(-51);
        QCOMPARE(slider.Value(), -50);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QSignalSpy stops(&slider, &TSlider::OnStopTracking);
        QSignalSpy ups(&slider, &TSlider::MouseUp);
        // At the value -50 the thumb sits at the left end, so a press at half the thumb's width
        // hits the thumb.
        const QPoint thumb(slider.ThumbWidth() / 2, slider.height() / 2);
        QTest::mousePress(&slider, Qt::LeftButton, {}, thumb);
        // The MouseMove event is built with LeftButton held and sent directly, so the slider sees
        // a drag toward x 115.
        QMouseEvent move(QEvent::MouseMove, QPointF(115, 10), slider.mapToGlobal(QPointF(115, 10)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(115, 10));
        // Releasing after the drag emits OnStopTracking once and MouseUp once, and leaves the
        // value near the top of -50 to 50.
        QCOMPARE(stops.count(), 1);
        QCOMPARE(ups.count(), 1);
        QVERIFY(slider.Value() > 40);
    }

    void aboutBoxClosesOnAnyClick()
    {
        TVL_Main_Form form(&FDataModule);
        form.show();
        QSize shown;
        // The about box is modal, so trigger blocks until it closes; this callback reschedules
        // itself until the active modal widget is VL_About_Form, then records its size and clicks
        // inside it to close it.
        std::function<void()> clickIt = [&] {
            QWidget *about = QApplication::activeModalWidget();
            if (!about || about->objectName() != "VL_About_Form") {
                QTimer::singleShot(0, clickIt);
                return;
            }
            shown = about->size();
            QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(10, 10));
        };
        QTimer::singleShot(0, clickIt);
        form.MenuAction("N_About")->trigger();
        // After trigger returns, the box had been 324 by 121 and no modal widget remains.
        QCOMPARE(shown, QSize(324, 121));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void waitBoxShowsOneBarAtATime()
    {
        TVL_Main_Form form(&FDataModule);
        form.show();
        TVL_Opening_Form *wait = form.OpeningForm();
        QSignalSpy closed(wait, &TVL_Opening_Form::Closed);
        // ShowWaiting shows only the first progress bar; FormUserClose hides the box, sets that
        // bar to 100 and emits Closed once.
        wait->ShowWaiting();
        QVERIFY(wait->isVisible());
        QCOMPARE(wait->windowTitle(), QString("잠시만 기다려주세요..."));
        QCOMPARE(wait->size(), QSize(358, 88));
        QVERIFY(wait->ProgressBar1()->isVisible());
        QVERIFY(!wait->ProgressBar2()->isVisible());
        wait->FormUserClose();
        QVERIFY(!wait->isVisible());
        QCOMPARE(wait->ProgressBar1()->value(), 100);
        QCOMPARE(closed.count(), 1);
    }

    void screenshot()
    {
        const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");
        // The test is skipped unless a folder is given, so normal runs write no files.
        if (folder.isEmpty())
            QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshot");
        TVL_Main_Form form(&FDataModule);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A short wait lets the window paint before grab captures it.
        QTest::qWait(200);
        QCOMPARE(form.size(), QSize(931, 604));
        QVERIFY(form.grab().save(folder + "/screenshot-first-start.png"));
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
