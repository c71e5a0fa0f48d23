// Keeping the session after one edit, on 20 photos with 50 records each:
// what the window's thread pays (the photos as the session keeps them, and
// handing them to the writer) and what the writer's thread pays (the one
// changed log and the index, each written whole and synced).

#include "history/UndoRedoList.h"
#include "session/SessionStore.h"
#include "session/SessionWriter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

constexpr int Photos = 20, Records = 50;

void FillPhotos(TUndoRedoImgList &photos, const QString &folder)
{
    for (int p = 0; p < Photos; ++p) {
        auto log = std::make_unique<TUndoRedoList>();
        for (int r = 0; r < Records; ++r)
            log->AddItem(QStringLiteral("필터 (0)|(28)|(Brightness)|(%1)|(0)|(0)").arg(r));
        photos.AddItem(Records - 1, QStringLiteral("%1/photo-%2.jpg").arg(folder).arg(p), std::move(log));
    }
}

void BM_SessionOnTheWindowThread(benchmark::State &state)
{
    QTemporaryDir dir;
    TUndoRedoImgList photos;
    FillPhotos(photos, dir.path());
    QHash<QString, TSessionPhoto> stamps;
    TSessionWriter writer(SessionFolder(dir.path()));
    int edit = 0;
    for (auto _ : state) {
        photos.GetItem(edit % Photos).LogRecord(QStringLiteral("회전 (%1)").arg(edit % 4));
        ++edit;
        TSession session;
        session.Photos = SessionPhotos(photos, stamps);
        session.Selected = edit % Photos;
        writer.Post(std::move(session));
    }
    writer.Flush();
}
BENCHMARK(BM_SessionOnTheWindowThread)->Unit(benchmark::kMicrosecond);

void BM_SessionOnTheWriterThread(benchmark::State &state)
{
    QTemporaryDir dir;
    TUndoRedoImgList photos;
    FillPhotos(photos, dir.path());
    QHash<QString, TSessionPhoto> stamps;
    TSessionFiles files(SessionFolder(dir.path()));
    TSession session;
    session.Photos = SessionPhotos(photos, stamps);
    files.Write(session);
    int edit = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.Photos[edit % Photos].Records << QStringLiteral("회전 (%1)").arg(edit % 4);
        ++session.Photos[edit % Photos].Position;
        ++edit;
        state.ResumeTiming();
        files.Write(session);
    }
}
BENCHMARK(BM_SessionOnTheWriterThread)->Unit(benchmark::kMicrosecond);

} // namespace
