/*
 * Checks that a pasted photo's path is built from the given time and gets a " (2)" suffix when
 * that name is already taken. It also checks that removing stale pasted photos deletes only files
 * that are older than the cutoff and not on the kept list, and returns the paths it removed.
 */
#include "documents/PastedPhotos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(PastedPhotosTest, NamesByTimeAndOnlyUnusedOldFilesGo)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 12, 13), QTime(8, 5, 9));
    const QString first = PastedPhotoPath(dir.path(), now);
    EXPECT_EQ(first, dir.filePath("Vellumi_20261213_080509.png"));
    auto make = [](const QString &path, const QDateTime &changed) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
        file.flush(); // a later flush would change the time again
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    };
    make(first, now);
    EXPECT_EQ(PastedPhotoPath(dir.path(), now), dir.filePath("Vellumi_20261213_080509 (2).png"));

    const QString old = dir.filePath("old.png"), kept = dir.filePath("kept.png"), recent = dir.filePath("recent.png");
    make(old, now.addDays(-31));
    make(kept, now.addDays(-40));
    make(recent, now.addDays(-29));
    // The kept path differs from the real file only in letter case, so the kept list must match
    // case-insensitively; the cutoff lies between 29 and 31 days, so only old.png goes.
    const QStringList removed = RemoveStalePastedPhotos(dir.path(), {dir.filePath("KEPT.png")}, now);
    EXPECT_EQ(removed, QStringList({old}));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(QFile::exists(recent));
    EXPECT_TRUE(QFile::exists(first));
}
