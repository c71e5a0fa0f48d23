// Every Korean interface text of the sources, as xgettext collects it, has
// an English entry in the compiled catalogue the program ships.

#include "i18n/MessageCatalogue.h"
#include "i18n/Translation.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Turns a quoted PO string's escapes into characters: \n, \r and \t become controls, and any other
// escaped character stands for itself. For example, a\"b\n gives a"b followed by a line break; a
// lone backslash at the end is kept.
QString Unescape(const QString &quoted)
{
    QString text;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] != u'\\' || i + 1 == quoted.size()) {
            text += quoted[i];
            continue;
        }
        const QChar c = quoted[++i];
        text += c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c == u't' ? QChar(u'\t') : c;
    }
    return text;
}

// The message identifiers of a template written by xgettext.
QStringList MessageIds(const QString &pot)
{
    QFile file(pot);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList ids;
    // Matches msgid at the start of a line together with every quoted line that follows, so an id
    // split over several lines is joined piece by piece. The header's empty id holds no Hangul and
    // is skipped.
    static const QRegularExpression entry(QStringLiteral("^msgid ((?:\".*\"\\n)+)"),
                                          QRegularExpression::MultilineOption);
    static const QRegularExpression piece(QStringLiteral("\"(.*)\""));
    for (auto match = entry.globalMatch(text); match.hasNext();) {
        QString id;
        for (auto part = piece.globalMatch(match.next().captured(1)); part.hasNext();)
            id += Unescape(part.next().captured(1));
        ids << id;
    }
    return ids;
}

} // namespace

TEST(CatalogueCoverageTest, EveryKoreanInterfaceTextHasAnEnglishEntry)
{
    QStringList sources;
    for (QDirIterator it(VELLUMI_SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        sources << it.next();
    ASSERT_FALSE(sources.isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pot = dir.filePath("Vellumi.pot");
    QProcess xgettext;
    // The keywords Tr, N_ and _T mark the translatable calls, and -C reads the sources as C++. The
    // run may take up to 120 seconds.
    xgettext.start("xgettext", QStringList{"--from-code=UTF-8", "-C", "-kTr", "-kN_", "-k_T", "-o", pot} + sources);
    ASSERT_TRUE(xgettext.waitForFinished(120000));
    ASSERT_EQ(xgettext.exitCode(), 0) << xgettext.readAllStandardError().toStdString();

    const TMessageCatalogue english = TMessageCatalogue::Load(VELLUMI_BIN_DIR "/locale/en-US/Vellumi.mo");
    QStringList missing;
    int korean = 0;
    for (const QString &id : MessageIds(pot))
        if (HoldsHangul(id)) {
            ++korean;
            if (english.Find(id).isNull())
                missing << id;
        }
    // Requiring more than 100 Korean ids keeps an extraction that finds nothing from passing as
    // full coverage.
    EXPECT_GT(korean, 100);
    EXPECT_TRUE(missing.isEmpty()) << "no English in po/en-US.po for:\n" << missing.join('\n').toStdString();
}
