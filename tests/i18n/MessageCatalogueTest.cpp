/*
 * Checks that TMessageCatalogue::Parse reads compiled message catalogues built by MoFixture. It
 * covers lookups by source text, both byte orders, and plural entries found by their singular. It
 * also covers the rule that only catalogues declaring UTF-8 in their header are accepted. Damaged,
 * oversized or inconsistent files must raise ECatalogueRefused. Single messages that are not valid
 * UTF-8 are left out rather than failing the whole file.
 */
#include "MoFixture.h"

#include "i18n/MessageCatalogue.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray SoundCatalogue()
{
    // Two messages plus the header entry; the header is not counted, as Count() == 2 below shows.
    return MakeMo({{"", Utf8Header}, {"열기", "Open"}, {"저장", "Save"}});
}

} // namespace

TEST(MessageCatalogueTest, ReadsTranslationsOfASoundCatalogue)
{
    const TMessageCatalogue catalogue = TMessageCatalogue::Parse(SoundCatalogue());
    EXPECT_EQ(catalogue.Count(), 2);
    EXPECT_EQ(catalogue.Find(QStringLiteral("열기")), QStringLiteral("Open"));
    EXPECT_EQ(catalogue.Find(QStringLiteral("저장")), QStringLiteral("Save"));
    EXPECT_TRUE(catalogue.Find(QStringLiteral("닫기")).isNull());
}

TEST(MessageCatalogueTest, ReadsBigEndianFilesPluralsAndSkipsEmptyTranslations)
{
    // The plural source and its translation each hold two forms separated by a NUL, and Find with
    // the singular returns the first form. "빈" has an empty translation, which Find reports as
    // null, just like a missing message.
    QByteArray little = MakeMo({{"", Utf8Header}, {QByteArray("개체") + '\0' + "개체들", QByteArray("object") + '\0' + "objects"}, {"빈", ""}});
    // The same file with every header and table word swapped.
    QByteArray big = little;
    // The header takes seven words. Each of the three entries has a length word and an offset word
    // in each of the two tables. That gives 7 + 3 × 4 = 19 words, ending where the string bytes
    // begin, and those bytes need no swapping.
    const int words = 7 + 3 * 4;
    for (int i = 0; i < words; ++i)
        qToBigEndian(qFromLittleEndian<quint32>(little.constData() + 4 * i), big.data() + 4 * i);
    for (const QByteArray &file : {little, big}) {
        const TMessageCatalogue catalogue = TMessageCatalogue::Parse(file);
        EXPECT_EQ(catalogue.Find(QStringLiteral("개체")), QStringLiteral("object"));
        EXPECT_TRUE(catalogue.Find(QStringLiteral("빈")).isNull());
    }
}

TEST(MessageCatalogueTest, RefusesACatalogueThatDoesNotDeclareUtf8)
{
    for (const QByteArray &header : {QByteArray("Content-Type: text/plain; charset=EUC-KR\n"), QByteArray()}) {
        const QByteArray file = MakeMo({{"", header}, {"열기", "Open"}});
        EXPECT_THROW(TMessageCatalogue::Parse(file), ECatalogueRefused) << header.constData();
    }
    // A file with no header entry is refused the same way. The charset check ignores case in both
    // the field name and its value.
    EXPECT_THROW(TMessageCatalogue::Parse(MakeMo({{"열기", "Open"}})), ECatalogueRefused);
    EXPECT_NO_THROW(TMessageCatalogue::Parse(MakeMo({{"", "content-type: text/plain; CHARSET=utf-8\n"}})));
}

TEST(MessageCatalogueTest, RefusesDamagedFilesWithoutReadingOutsideThem)
{
    const QByteArray sound = SoundCatalogue();
    struct Case {
        const char *name;
        QByteArray file;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", QByteArray()});
    cases.push_back({"cut inside the header", sound.left(10)});
    cases.push_back({"cut inside the tables", sound.left(40)});
    cases.push_back({"cut inside the strings", sound.left(sound.size() - 6)});
    cases.push_back({"wrong magic", QByteArray(sound).replace(0, 4, "MOMO")});
    QByteArray revision = sound;
    PutWord(revision, 4, 0x00020000);
    cases.push_back({"unknown revision", revision});
    QByteArray huge = sound;
    PutWord(huge, 8, 0xFFFFFFFF);
    cases.push_back({"absurd count", huge});
    QByteArray manyButFits = sound;
    // A count equal to MaxStrings is not refused for its size alone; what must refuse it is that
    // its tables would run far past the end of this small file.
    PutWord(manyButFits, 8, TMessageCatalogue::MaxStrings);
    cases.push_back({"count past the tables", manyButFits});
    QByteArray table = sound;
    PutWord(table, 12, 0xFFFFFFF0);
    cases.push_back({"table offset past the end", table});
    QByteArray offset = sound;
    // 28 + 8 is the second entry of the source table: its length word comes first and its offset
    // word 4 bytes later.
    PutWord(offset, 28 + 8 + 4, 0xFFFFFFFF);
    cases.push_back({"string offset past the end", offset});
    QByteArray length = sound;
    PutWord(length, 28 + 8, 0x7FFFFFFF);
    cases.push_back({"string length past the end", length});
    // Adding MaxBytes zero bytes to a sound file pushes its size past MaxBytes, whatever those
    // trailing bytes hold.
    cases.push_back({"larger than the limit", sound + QByteArray(TMessageCatalogue::MaxBytes, '\0')});
    for (const Case &c : cases)
        EXPECT_THROW(TMessageCatalogue::Parse(c.file), ECatalogueRefused) << c.name;
}

TEST(MessageCatalogueTest, LeavesOutMessagesThatAreNotUtf8)
{
    // The first source is not valid UTF-8, so only that entry is dropped and one message is
    // counted; the rest of the file is still read.
    const TMessageCatalogue catalogue =
        TMessageCatalogue::Parse(MakeMo({{"", Utf8Header}, {"\xC7\xD1", "Korean in EUC-KR"}, {"열기", "Open"}}));
    EXPECT_EQ(catalogue.Count(), 1);
    EXPECT_EQ(catalogue.Find(QStringLiteral("열기")), QStringLiteral("Open"));
}
