/*
 * Checks CommandLineFiles case by case: relative names are resolved against the folder
 * "/home/u/a", arguments whose indices are in the skipped set are dropped, options are dropped, a
 * name after "--" is kept even with a leading "-", and file URLs are decoded while other URLs are
 * dropped.
 */
#include "app/CommandLineFiles.h"

#include <gtest/gtest.h>

TEST(CommandLineFilesTest, FileNamesBecomeAbsolutePaths)
{
    struct TCase {
        const char *what;
        QStringList arguments;
        QSet<int> skipped;
        QStringList files;
    };
    // For example, in "the parameter taken as the language", index 0 is skipped, so "en-US" is
    // dropped and only sea.jpg remains.
    const TCase cases[] = {
        {"relative and absolute", {"sea.jpg", "../b/park.png", "/c/x.bmp"}, {}, {"/home/u/a/sea.jpg", "/home/u/b/park.png", "/c/x.bmp"}},
        {"the parameter taken as the language", {"en-US", "sea.jpg"}, {0}, {"/home/u/a/sea.jpg"}},
        {"options, and a name after --", {"-style", "--", "-odd.jpg"}, {}, {"/home/u/a/-odd.jpg"}},
        {"file addresses", {"file:///c/my%20photo.jpg", "https://example.org/x.jpg"}, {}, {"/c/my photo.jpg"}},
        {"nothing", {}, {}, {}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(CommandLineFiles(c.arguments, "/home/u/a", c.skipped), c.files) << c.what;
}
