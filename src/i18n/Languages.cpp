/*
 * Finds, lists and activates interface language catalogues. Lookup normalises a code and rejects
 * anything but ASCII letters, digits and hyphens. It then tries the full code and then its first
 * two letters under each artwork root in turn. ChooseStartLanguage takes a language from the
 * command line. ActivateLanguage loads a catalogue, checks that it belongs to this program by
 * probing for the program name, and installs it through SetCatalogue, with Korean and English
 * handled as special cases.
 */
#include "i18n/Languages.h"

#include "i18n/Translation.h"
#include "platform/ArtworkFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

const QString KoreanLanguage = QStringLiteral("ko-KR");

namespace {

const QString CatalogueName = QStringLiteral("Vellumi.mo");
const QString FallbackLanguage = QStringLiteral("en-US");
const QString ProgramName = QStringLiteral(N_("벨루미"));

// Only an existing regular file counts; a missing file or a folder of that name gives an empty
// string.
QString CatalogueIn(const QString &root, const QString &folder)
{
    const QString path = root + QStringLiteral("/locale/") + folder + u'/' + CatalogueName;
    return QFileInfo(path).isFile() ? path : QString();
}

// A code names a folder of its own: nothing that could step out of locale/.
bool IsPlainCode(const QString &code)
{
    // Example: en-US passes; ../x fails on its dots and slash, so no path can leave locale/; a
    // non-ASCII letter fails the unicode check.
    if (code.isEmpty() || code.size() > 32)
        return false;
    for (QChar c : code)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-')
            return false;
    return true;
}

// The comparison is case-insensitive, so ko-kr and KO-KR both count as Korean.
bool IsKorean(const QString &code) { return code.toUpper() == KoreanLanguage.toUpper(); }

} // namespace

QString NormalLanguageCode(const QString &code)
{
    QString normal = code.trimmed();
    normal.replace(u'_', u'-');
    return normal;
}

QString CataloguePath(const QString &code)
{
    const QString normal = NormalLanguageCode(code);
    if (!IsPlainCode(normal))
        return {};
    const QStringList roots = ArtworkRoots();
    // Folder order beats root order: for en-US every root is searched for en-US before any root is
    // searched for en.
    for (const QString &folder : {normal, normal.left(2)})
        for (const QString &root : roots)
            if (QString path = CatalogueIn(root, folder); !path.isEmpty())
                return path;
    return {};
}

QStringList GetListOfLanguages()
{
    QStringList languages;
    for (const QString &root : ArtworkRoots()) {
        // A folder found under several roots is listed only once.
        const QStringList folders = QDir(root + QStringLiteral("/locale")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &folder : folders)
            if (IsPlainCode(folder) && !CatalogueIn(root, folder).isEmpty() && !languages.contains(folder))
                languages << folder;
    }
    languages.sort(Qt::CaseInsensitive);
    return languages;
}

QString ISO2Language(const QString &code)
{
    // A code QLocale cannot place yields C or AnyLanguage, and the code is then returned
    // unchanged.
    const QLocale locale(NormalLanguageCode(code));
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return code;
    return QLocale::languageToString(locale.language());
}

TStartLanguage ChooseStartLanguage(const QString &stored, const QStringList &parameters,
                                   const QStringList &languages)
{
    // With one parameter or none, the command line is never read for a language, so a lone
    // argument stays a file to open.
    if (parameters.size() > 1)
        for (int i = 0; i < parameters.size(); ++i) {
            const QString code = NormalLanguageCode(parameters[i]);
            // Korean is taken even when no catalogue lists it, because it needs none.
            if (IsKorean(code))
                return {KoreanLanguage, i};
            for (const QString &language : languages)
                if (language.compare(code, Qt::CaseInsensitive) == 0)
                    return {language, i};
        }
    return {stored, -1};
}

TLanguageSwitch ActivateLanguage(const QString &code)
{
    TLanguageSwitch result;
    result.Language = NormalLanguageCode(code);
    // An empty code means the system language; Qt's C locale falls back to English.
    if (result.Language.isEmpty())
        result.Language = QLocale::system().name() == QStringLiteral("C")
                              ? FallbackLanguage
                              : NormalLanguageCode(QLocale::system().name());
    // Korean is the source language: no catalogue is installed, and Tr returns texts as written.
    if (IsKorean(result.Language)) {
        SetCatalogue(nullptr, KoreanLanguage);
        result.Language = KoreanLanguage;
        return result;
    }
    // Tries the requested language, then English; when the request is already en-US, English is
    // tried twice.
    for (const QString &candidate : {result.Language, FallbackLanguage}) {
        const QString path = CataloguePath(candidate);
        if (path.isEmpty())
            continue;
        try {
            auto catalogue = std::make_shared<const TMessageCatalogue>(TMessageCatalogue::Load(path));
            // The program's name is the probe: a catalogue without it is
            // no catalogue of this program.
            if (catalogue->Find(ProgramName).isNull())
                continue;
            SetCatalogue(std::move(catalogue), candidate);
            result.Language = candidate;
            return result;
        } catch (const ECatalogueRefused &refused) {
            // Only the first refusal becomes the warning; later refusals are dropped.
            if (result.Warning.isEmpty())
                result.Warning = QDir::toNativeSeparators(path) + QStringLiteral(": ") + QString::fromUtf8(refused.what());
        }
    }
    // Not even English has a usable catalogue: the texts stay in their
    // source language, and English is still the language asked for.
    SetCatalogue(nullptr, FallbackLanguage);
    result.Language = FallbackLanguage;
    return result;
}
