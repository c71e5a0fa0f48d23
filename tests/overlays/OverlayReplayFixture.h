#pragma once
// Overlay records in the core: a private artwork folder, the overlay
// appliers, photos that decode as grey rasters of given sizes, the canvas
// view and the notices replay gives.

#include "documents/ImageCodecs.h"
#include "history/CommitPath.h"
#include "history/HistorySteps.h"
#include "overlays/Stickers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TOverlayReplayFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("VELLUMI_ARTWORK_DIR", dir.path().toUtf8());
        RegisterOverlayAppliers(engine.Appliers);
        engine.Hooks.RecordNotice.Add([this](const QString &message, const QString &subject) {
            notices << message + QStringLiteral(" ") + subject;
        });
    }
    void TearDown() override { qunsetenv("VELLUMI_ARTWORK_DIR"); }

    // Saves a picture in the artwork folder, under a path such as "iMAGE/Stamp/RED.png".
    void AddArtwork(const QString &path, const TBitmap32 &picture)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(path).path()));
        SavePhotoFile(dir.filePath(path), picture);
    }
    // Photos of the given sizes, decoded as grey rasters of that size.
    void Open(std::vector<QSize> photoSizes)
    {
        sizes = std::move(photoSizes);
        for (std::size_t i = 0; i < sizes.size(); ++i)
            photos.AddItem(-1, QString::number(i), nullptr);
    }
    // The canvas shows photo at scale 1, viewport's top-left at the photo's origin.
    void Show(int photo, QSize viewport, QPointF origin = {})
    {
        SwitchToPhoto(session, photo);
        view.SetViewportSize(viewport);
        view.SetDisplay({origin, 1.0});
    }
    TCommitResult Commit(int photo, const TOpRecord &record, TCommitScope scope = csCurrentPhoto)
    {
        TCommitTarget target{photos, photo, view, engine.Appliers};
        return CommitEdit(target, record, scope, caRunApplier);
    }
    TOpRecord Logged(int photo, int index)
    {
        return TOpRecord::Parse(photos.GetItem(photo).UndoRedoList->GetItem(index).Apply_Str);
    }

    QTemporaryDir dir;
    TReplayEngine engine;
    TUndoRedoImgList photos;
    TImgView32 view;
    std::vector<QSize> sizes;
    QStringList notices;
    THistorySession session{engine, photos, view, [this](const QString &path, TBitmap32 &target) {
                                const QSize size = sizes[std::size_t(path.toInt())];
                                target.SetSize(size.width(), size.height());
                                target.Clear(Color32(128, 128, 128));
                            }};
};
