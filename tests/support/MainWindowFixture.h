#pragma once
// The real main window over its own data module, made afresh for each test,
// with the private folder the test writes its photos and registry into.

#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "platform/ui/ImageViewWidget.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TMainWindowFixture {
protected:
    QTemporaryDir FDir;
    std::unique_ptr<TVL_DM> FDataModule;
    std::unique_ptr<TVL_Main_Form> FForm;

    TEditorContext &Context() { return FForm->Context(); }
    QWidget *Viewport() { return FForm->CanvasWidget()->viewport(); }

    // False when the window never came on screen.
    bool ShowWindow(int width, int height)
    {
        FDataModule = std::make_unique<TVL_DM>();
        FForm = std::make_unique<TVL_Main_Form>(FDataModule.get());
        FForm->resize(width, height);
        FForm->show();
        return QTest::qWaitForWindowExposed(FForm.get());
    }
    void CloseWindow()
    {
        FForm.reset();
        FDataModule.reset();
    }
};

// Declares folder (VELLUMI_SCREENSHOT_DIR) and photo (a mate-backgrounds
// nature photo by file name), skipping the test when either is missing.
#define SCREENSHOT_OR_SKIP(folder, photo, name)                                                \
    const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");                    \
    if (folder.isEmpty())                                                                      \
        QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshots");            \
    const QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/" name);          \
    if (!QFile::exists(photo))                                                                 \
        QSKIP("the mate-backgrounds photos are not installed")
