/*
 * Checks the target paths chosen when several photos are saved together into one folder. Each
 * keeps its order and base name under a fixed prefix, and clashes get a numbered suffix from 2 up.
 * That includes names that differ only in case and a GIF that becomes PNG. A suffix already used
 * by another photo's own name is skipped, and files with no extension become PNG.
 */
#include "documents/QuickSaveNames.h"

#include <gtest/gtest.h>

TEST(QuickSaveNamesTest, PhotosSavedTogetherGetDistinctNames)
{
    struct TCase {
        const char *what;
        QStringList photos;
        QStringList targets;
    };
    const TCase cases[] = {
        {"one photo", {"/a/sea.jpg"}, {"/out/Vellumi_sea.jpg"}},
        {"one name from two folders",
         {"/a/sea.jpg", "/b/sea.jpg", "/c/sea.jpg"},
         {"/out/Vellumi_sea.jpg", "/out/Vellumi_sea (2).jpg", "/out/Vellumi_sea (3).jpg"}},
        {"names that differ only in case", {"/a/Sea.JPG", "/b/sea.jpg"}, {"/out/Vellumi_Sea.JPG", "/out/Vellumi_sea (2).jpg"}},
        {"a GIF and a PNG that both become PNG", {"/a/x.gif", "/a/x.png"}, {"/out/Vellumi_x.png", "/out/Vellumi_x (2).png"}},
        {"a numbered name already taken by a photo",
         {"/a/sea (2).jpg", "/a/sea.jpg", "/b/sea.jpg"},
         {"/out/Vellumi_sea (2).jpg", "/out/Vellumi_sea.jpg", "/out/Vellumi_sea (3).jpg"}},
        {"no extension", {"/a/scan", "/b/scan"}, {"/out/Vellumi_scan.png", "/out/Vellumi_scan (2).png"}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(QuickSaveTargets("/out", c.photos), c.targets) << c.what;
}
