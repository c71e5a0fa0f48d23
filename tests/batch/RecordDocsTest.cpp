// docs/records.md, which people writing logs by hand go by: every example
// reads and writes back unchanged, and every record kind has one.

#include "history/OpRecord.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

TEST(RecordDocsTest, EveryKindHasAnExampleThatReadsBack)
{
    QFile doc(QStringLiteral(VELLUMI_RECORDS_DOC));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    std::set<std::pair<int, int>> shown;
    for (const QString &line : QString::fromUtf8(doc.readAll()).split(u'\n')) {
        // Examples are the indented lines that start with a kind name.
        if (!line.startsWith(QLatin1String("    ")) || RecordKindText(line.trimmed()).isEmpty())
            continue;
        const QString text = line.trimmed();
        bool known = false;
        for (const TRecordLayout &layout : RecordLayouts())
            known = known || RecordKindName(layout.Kind) == RecordKindText(text);
        if (!known)
            continue;
        try {
            const TOpRecord record = TOpRecord::Parse(text);
            EXPECT_EQ(record.ToString(), text);
            shown.insert({record.Kind(), record.SubKind()});
        } catch (const std::exception &e) {
            ADD_FAILURE() << text.toStdString() << ": " << e.what();
        }
    }
    for (const TRecordLayout &layout : RecordLayouts())
        EXPECT_TRUE(shown.count({layout.Kind, layout.SubKind}))
            << "no example of " << RecordKindName(layout.Kind).toStdString() << " " << layout.SubKind;
}
