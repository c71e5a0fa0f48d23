/*
 * Checks how the start language is chosen from a default and the command-line parameters, how
 * language codes map to display names, and how switching language finds a compiled catalogue,
 * stores the choice and changes what the translation calls return. The switch tests point the two
 * environment variables at a fresh temporary folder before each test and put Korean back
 * afterwards. Each of those tests therefore begins with no catalogue on disk and untranslated
 * Korean texts. Catalogues are built in memory by MoFixture's writer and saved where the lookup is
 * expected to find them.
 */
#include "MoFixture.h"

#include "app/DataModule.h"
#include "i18n/Languages.h"
#include "i18n/Translation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Each case passes "ja-JP" as the language used when nothing overrides it. ArgumentIndex is the
// position of the parameter that was taken, or -1 when none was. For example, {"photo.jpg",
// "de-DE", "EN-us"} passes over "de-DE" because it is not in offered, then takes index 2. That
// match ignores case, and the language comes back in the offered spelling "en-US".
TEST(LanguageChoiceTest, CommandLineOverridesOnlyWithMoreThanOneParameter)
{
    const QStringList offered = {"en-US", "fr-FR"};
    struct Case {
        QStringList parameters;
        QString language;
        int index;
    } cases[] = {
        {{}, "ja-JP", -1},
        {{"en_US"}, "ja-JP", -1},                        // a single parameter never overrides
        {{"photo.jpg", "en_US"}, "en-US", 1},             // "_" reads as "-"
        {{"fr-FR", "en-US"}, "fr-FR", 0},                 // the first offered one wins
        {{"photo.jpg", "de-DE", "EN-us"}, "en-US", 2},    // no catalogue: not a language
        {{"photo.jpg", "ko_KR"}, "ko-KR", 1},             // Korean needs no catalogue
        {{"a.jpg", "b.jpg"}, "ja-JP", -1},
    };
    for (const Case &c : cases) {
        const TStartLanguage chosen = ChooseStartLanguage("ja-JP", c.parameters, offered);
        // The joined parameters label each failure so the failing case can be told apart.
        EXPECT_EQ(chosen.Language, c.language) << c.parameters.join(' ').toStdString();
        EXPECT_EQ(chosen.ArgumentIndex, c.index) << c.parameters.join(' ').toStdString();
    }
}

// Codes with "-" and with "_" are both accepted. A code that no locale knows, such as "xx-YY",
// comes back as given rather than empty.
TEST(LanguageChoiceTest, LanguageNamesComeFromLocaleData)
{
    EXPECT_EQ(ISO2Language("ko-KR"), "Korean");
    EXPECT_EQ(ISO2Language("en_US"), "English");
    EXPECT_EQ(ISO2Language("xx-YY"), "xx-YY");
}

// The artwork folder and the registry are both pointed into one temporary folder, so the
// catalogues and stored language of one test never reach another.
class LanguageSwitchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a usable temporary folder the variables would point nowhere, so the test stops
        // here.
        ASSERT_TRUE(FDir.isValid());
        qputenv("VELLUMI_ARTWORK_DIR", FDir.path().toUtf8());
        qputenv("VELLUMI_REGISTRY", FDir.filePath("registry.json").toUtf8());
    }
    void TearDown() override
    {
        // Switching back to Korean keeps a catalogue loaded in this test from translating texts in
        // later tests.
        ActivateLanguage(KoreanLanguage);
        qunsetenv("VELLUMI_ARTWORK_DIR");
        qunsetenv("VELLUMI_REGISTRY");
    }
    // Writes content as locale/<folder>/Vellumi.mo under the temporary folder; mkpath also creates
    // the locale folder on first use.
    void PutCatalogue(const QString &folder, const QByteArray &content)
    {
        ASSERT_TRUE(QDir(FDir.path()).mkpath("locale/" + folder));
        QFile file(FDir.filePath("locale/" + folder + "/Vellumi.mo"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The header entry comes first and the two sources follow in sorted order, as MakeMo requires.
    // The first translation is the program's name, which the language tests expect a catalogue to
    // translate.
    static QByteArray Catalogue(const QByteArray &program, const QByteArray &open)
    {
        return MakeMo({{"", Utf8Header}, {"벨루미", program}, {"열기", open}});
    }
    // Reads the "Language" value under VellumiKey, where ApplyLanguage is expected to have written
    // the choice.
    static QString StoredLanguage()
    {
        return TVL_DM::Reg_S_Read(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Language"));
    }

    // QTemporaryDir removes the folder and its contents when the fixture is destroyed.
    QTemporaryDir FDir;
};

TEST_F(LanguageSwitchTest, FindsCataloguesByCodeThenByItsFirstTwoLetters)
{
    PutCatalogue("en-US", Catalogue("Vellumi", "Open"));
    PutCatalogue("fr", Catalogue("Vellumi", "Ouvrir"));
    EXPECT_EQ(GetListOfLanguages(), QStringList({"en-US", "fr"}));

    // "fr_CA" has no folder of its own, so the lookup falls back to "fr" by its first two letters.
    // The returned and stored code keeps the full "fr-CA", written with a dash.
    EXPECT_EQ(TVL_DM::ApplyLanguage("fr_CA").Language, "fr-CA");
    EXPECT_EQ(TVL_DM::_T("열기"), "Ouvrir");
    EXPECT_EQ(StoredLanguage(), "fr-CA");

    // Korean is the source language, so no catalogue is loaded and _T hands back its argument
    // unchanged.
    EXPECT_EQ(TVL_DM::ApplyLanguage("ko-KR").Language, "ko-KR");
    EXPECT_EQ(TVL_DM::_T("열기"), "열기");
    EXPECT_EQ(TVL_DM::LanguageInUse(), "ko-KR");
}

TEST_F(LanguageSwitchTest, ALanguageWithoutCatalogueFallsBackToEnglishAndStoresIt)
{
    PutCatalogue("en-US", Catalogue("Vellumi", "Open"));
    TVL_DM::Reg_S_Write(HKEY_CURRENT_USER, VellumiKey, QStringLiteral("Language"), "ja-JP");
    // The stored "ja-JP" has no catalogue, so ApplyLanguage falls back to English without a
    // warning. It also overwrites the stored value, so the next start goes straight to English.
    const TLanguageSwitch applied = TVL_DM::ApplyLanguage(TVL_DM::StartLanguage({}).Language);
    EXPECT_EQ(applied.Language, "en-US");
    EXPECT_TRUE(applied.Warning.isEmpty());
    EXPECT_EQ(StoredLanguage(), "en-US");
    EXPECT_EQ(TVL_DM::_T("열기"), "Open");
}

TEST_F(LanguageSwitchTest, RefusedOrForeignCataloguesAreNotUsed)
{
    // Without the UTF-8 declaration: refused with a warning, English instead.
    PutCatalogue("de-DE", MakeMo({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"열기", "Offnen"}}));
    PutCatalogue("en-US", Catalogue("Vellumi", "Open"));
    TLanguageSwitch applied = ActivateLanguage("de-DE");
    EXPECT_EQ(applied.Language, "en-US");
    // Only the mention of UTF-8 in the warning is checked, not its full wording.
    EXPECT_NE(applied.Warning.indexOf("UTF-8"), -1);
    EXPECT_EQ(Tr("열기"), "Open");

    // A catalogue that does not translate the program's name is not ours.
    PutCatalogue("it-IT", MakeMo({{"", Utf8Header}, {"열기", "Apri"}}));
    EXPECT_EQ(ActivateLanguage("it-IT").Language, "en-US");

    // A code that would leave the locale folder names no catalogue.
    EXPECT_TRUE(CataloguePath("../locale/en-US").isEmpty());
}

// With no locale folder at all, even the English fallback has no catalogue. The reported language
// is still en-US, but Tr returns the Korean source text.
TEST_F(LanguageSwitchTest, WithoutAnyCatalogueTextsStayKorean)
{
    const TLanguageSwitch applied = ActivateLanguage("ja-JP");
    EXPECT_EQ(applied.Language, "en-US");
    EXPECT_EQ(Tr("열기"), "열기");
}
