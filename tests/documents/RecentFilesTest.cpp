/*
 * Checks that each added path goes first and the list stops at MaxRecentFiles, dropping the
 * oldest. A path added again in another letter case moves to the front under its new spelling.
 */
#include "documents/RecentFiles.h"

#include <gtest/gtest.h>

TEST(RecentFilesTest, NewestFirstOnceEachAtMostTen)
{
    QStringList list;
    for (int i = 1; i <= 12; ++i)
        list = WithRecentFile(list, QStringLiteral("/p/%1.jpg").arg(i));
    ASSERT_EQ(list.size(), MaxRecentFiles);
    EXPECT_EQ(list.first(), "/p/12.jpg");
    EXPECT_EQ(list.last(), "/p/3.jpg");
    // Added again (in another letter case), it moves to the front.
    list = WithRecentFile(list, "/P/5.JPG");
    EXPECT_EQ(list.size(), MaxRecentFiles);
    EXPECT_EQ(list.first(), "/P/5.JPG");
    EXPECT_EQ(list.count("/p/5.jpg"), 0);
    EXPECT_EQ(list.last(), "/p/3.jpg");
}
