/*
 * Qt Test suite that opens the main window, its edit modes and several dialogs in English, then
 * walks each widget tree for interface text that still holds Hangul. Start picks a language from
 * command-line style parameters, applies it and makes Qt's own dialog texts follow. cleanup
 * returns to Korean after every test function, so the tests do not depend on their order.
 * initTestCase first points the configuration, registry and artwork locations into a temporary
 * directory through environment variables, then writes the generated photo the tests open.
 */
#include "app/DataModule.h"
#include "app/ui/MainForm.h"
#include "documents/ui/CloseQuestion.h"
#include "documents/ui/DocumentCommands.h"
#include "effects/ui/GradiantForm.h"
#include "effects/ui/OldPictureForm.h"
#include "effects/ui/OutFocusForm.h"
#include "effects/ui/PaperForm.h"
#include "effects/ui/ReflectForm.h"
#include "effects/ui/WaterColorForm.h"
#include "geometry/ui/PresetDialog.h"
#include "gif/ui/GifDialogs.h"
#include "i18n/Translation.h"
#include "i18n/ui/QtDialogTexts.h"
#include "support/ScenePhoto.h"
#include "support/UiTestSupport.h"

#include <QtTest>
#include <QtWidgets>

namespace {

// Every interface text under root that still holds Hangul, named by its
// object; edit fields, font names and the photo strip's file names are data.
QStringList HangulTexts(QWidget *root)
{
    QStringList found;
    auto check = [&](QObject *object, const QString &text) {
        if (HoldsHangul(text))
            found << object->metaObject()->className() + QStringLiteral(" ") + object->objectName() + ": " + text;
    };
    // The root is added in front because findChildren leaves it out, and its own title must be
    // checked too.
    QList<QObject *> objects = root->findChildren<QObject *>();
    objects.prepend(root);
    for (QObject *object : objects) {
        // Actions are not widgets, so their text and tooltip are checked here and the widget
        // checks are skipped.
        if (auto *action = qobject_cast<QAction *>(object)) {
            check(action, action->text());
            check(action, action->toolTip());
            continue;
        }
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget)
            continue;
        check(widget, widget->windowTitle());
        check(widget, widget->toolTip());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            check(widget, button->text());
        if (auto *label = qobject_cast<QLabel *>(widget))
            check(widget, label->text());
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            check(widget, group->title());
        if (auto *menu = qobject_cast<QMenu *>(widget))
            check(widget, menu->title());
        // A font combo box is skipped because its items are font names, which are data.
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && !qobject_cast<QFontComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                check(widget, combo->itemText(i));
        if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                check(widget, tabs->tabText(i));
        if (auto *spin = qobject_cast<QSpinBox *>(widget))
            check(widget, spin->suffix());
        if (auto *list = qobject_cast<QListWidget *>(widget))
            for (int i = 0; i < list->count(); ++i)
                check(widget, list->item(i)->text());
        if (auto *table = qobject_cast<QTableWidget *>(widget))
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->horizontalHeaderItem(c))
                    check(widget, table->horizontalHeaderItem(c)->text());
    }
    return found;
}

void ExpectNoHangul(QWidget *root)
{
    const QStringList left = HangulTexts(root);
    // The failure message lists every leftover text, one per line, each named by class and object
    // name.
    QVERIFY2(left.isEmpty(), qPrintable(left.join('\n')));
}

} // namespace

class LanguageUiTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir FDir;

    static void Start(const QStringList &parameters)
    {
        // StartLanguage reads the language from the parameters; ApplyLanguage's result then tells
        // the Qt texts which language to follow.
        const TLanguageSwitch applied = TVL_DM::ApplyLanguage(TVL_DM::StartLanguage(parameters).Language);
        FollowWithQtTexts(applied.Language);
    }
    static QAction *Item(TVL_Main_Form &form, const QString &name)
    {
        return form.Menu("mnuLanguage")->findChild<QAction *>(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath("config").toUtf8());
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
        qputenv("VELLUMI_ARTWORK_DIR", qgetenv("VELLUMI_BIN_DIR"));
        WriteScenePhoto(FDir.filePath("hill.jpg"), 640, 480,
                        {QColor(90, 160, 230), QColor(250, 190, 120), QPointF(420, 160), 60, 300, QColor(40, 90, 60)});
    }

    // Runs after each test function and puts Korean back, so the next test starts from the same
    // state.
    void cleanup() { Start({"x", "ko-KR"}); }

    void everyTextIsEnglishWithTheLanguageOnTheCommandLine()
    {
        // Korean is stored as the saved choice. With one parameter it stays in use; with two, the
        // second parameter's language wins, and the underscore form en_US is in use as en-US.
        TVL_DM::Reg_S_Write(HKEY_CURRENT_USER, VellumiKey, "Language", "ko-KR");
        Start({"en_US"});
        QCOMPARE(TVL_DM::LanguageInUse(), QString("ko-KR")); // one parameter is no language
        Start({"hill.jpg", "en_US"});
        QCOMPARE(TVL_DM::LanguageInUse(), QString("en-US"));

        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.show();
        form.Documents()->ImageOpen(false, true, {FDir.filePath("hill.jpg")});
        // Walks every edit mode from iectResolution to iectImgPaste, which relies on those values
        // being contiguous.
        for (int mode = iectResolution; mode <= iectImgPaste; ++mode) {
            form.SetEditMode(TIMGEDITCONTROLTYPE(mode));
            ExpectNoHangul(&form);
        }
        QVERIFY(Item(form, "mnuLang_en-US")->isChecked());
        QCOMPARE(Item(form, "mnuLang_ko-KR")->text(), QString("Korean"));

        // A message box: our text and Qt's own button.
        form.SetEditMode(iectResolution);
        QString text;
        // The next message box is answered with Cancel and its text captured. N37 is enabled and
        // triggered to raise one.
        AnswerNextMessage(QMessageBox::Cancel, &text);
        form.MenuAction("N37")->setEnabled(true);
        form.MenuAction("N37")->trigger();
        QVERIFY(!text.isEmpty());
        QVERIFY2(!HoldsHangul(text), qPrintable(text));
    }

    void switchingFromTheMenuRetranslatesTheOpenWindow()
    {
        Start({"x", "en-US"});
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.show();
        // Entering the GIF mode composes its time label, so the later check shows that a kept text
        // is also retranslated.
        form.SetEditMode(iectGif); // its time text is composed on entry and kept
        form.SetEditMode(iectResolution);
        const auto *file = form.Menu("N1");
        QCOMPARE(file->title(), QString("&File"));

        Item(form, "mnuLang_ko-KR")->trigger();
        QCOMPARE(file->title(), QString("파일(&F)"));
        QCOMPARE(form.StatusPanel(3)->text(), QString("총 0 개체"));
        QCOMPARE(form.MenuAction("N7")->text(), QString("열기"));
        QVERIFY(form.findChild<QLabel *>("GifTime_Panel")->text().endsWith("초"));
        QVERIFY(Item(form, "mnuLang_ko-KR")->isChecked());
        // A menu switch also stores the choice under the program's key.
        QCOMPARE(TVL_DM::Reg_S_Read(HKEY_CURRENT_USER, VellumiKey, "Language"), QString("ko-KR"));

        Item(form, "mnuLang_en-US")->trigger();
        ExpectNoHangul(&form);
        QCOMPARE(form.StatusPanel(3)->text(), QString("Total: 0"));
        QVERIFY(Item(form, "mnuLang_en-US")->isChecked());
        QVERIFY(!Item(form, "mnuLang_ko-KR")->isChecked());

        // The system's language: its item is checked, the language in use stored.
        Item(form, "mnuLangAuto")->trigger();
        QVERIFY(Item(form, "mnuLangAuto")->isChecked());
        // With the system language chosen, the stored value is the language actually in use.
        QCOMPARE(TVL_DM::Reg_S_Read(HKEY_CURRENT_USER, VellumiKey, "Language"), TVL_DM::LanguageInUse());
        Item(form, "mnuLang_en-US")->trigger();

        // A window made after the switch comes up in the new language.
        TVL_Main_Form later(&dataModule);
        // This form is never shown; its texts are built in the language now in use.
        ExpectNoHangul(&later);
    }

    void dialogsComeUpInEnglish()
    {
        Start({"x", "en-US"});
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.show();
        form.Documents()->ImageOpen(false, true, {FDir.filePath("hill.jpg")});
        TEditorContext &context = form.Context();
        // The dialogs are destroyed before the form because locals go in reverse order of
        // declaration.
        const std::vector<std::unique_ptr<QWidget>> dialogs = [&] {
            std::vector<std::unique_ptr<QWidget>> made;
            made.emplace_back(new TVL_CreateOften_Form(&form, [](const QString &) {}));
            made.emplace_back(new TVL_GifTime_Form(&form));
            made.emplace_back(new TVL_GifCanvas_Form(&form));
            made.emplace_back(new TCloseQuestion(&form, {"hill.jpg"}, {FDir.filePath("Vellumi_hill.jpg")}));
            made.emplace_back(new TWaterColor_Form(context));
            made.emplace_back(new TGradiant_Form(context));
            made.emplace_back(new TOutFocus_Form(context));
            made.emplace_back(new TOldPicture_Form(context));
            made.emplace_back(new TPaper_Form(context));
            made.emplace_back(new TReflect_Form(context));
            return made;
        }();
        for (const auto &dialog : dialogs)
            ExpectNoHangul(dialog.get());
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("VELLUMI_SCREENSHOT_DIR");
        // Screenshots are only written on request and need the listed photo. The 100 ms wait lets
        // each page paint before it is grabbed.
        if (folder.isEmpty())
            QSKIP("set VELLUMI_SCREENSHOT_DIR to write the documentation screenshots");
        Start({"x", "en-US"});
        TVL_DM dataModule;
        TVL_Main_Form form(&dataModule);
        form.resize(1100, 760);
        form.show();
        const QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/GreenMeadow.jpg");
        if (!QFile::exists(photo))
            QSKIP("needs the mate-backgrounds photos");
        form.Documents()->ImageOpen(false, true, {photo});
        const std::pair<TIMGEDITCONTROLTYPE, const char *> pages[] = {
            {iectResolution, "screenshot-english-resize.png"},
            {iectFilter, "screenshot-english-filter.png"},
            {iectText, "screenshot-english-draw.png"}};
        for (const auto &[mode, name] : pages) {
            form.SetEditMode(mode);
            QTest::qWait(100);
            QVERIFY(form.grab().save(folder + '/' + name));
        }
    }
};

QTEST_MAIN(LanguageUiTest)
#include "LanguageUiTest.moc"
