/*
 * Plans and builds one picture from a list of photos placed side by side or one below the other.
 * PlanJoin works from sizes alone: mode 1 adds up each photo's own length along the join, while
 * the other modes choose one tile size, cap it across the join and flag when the count times its
 * length reaches the length limit. AcceptJoinLimit then shrinks the tile to the offered length.
 * DecodeJoinPhotos fills the photo list in parallel, and BuildJoinPicture draws the photos in
 * order at a running offset into plan.Joined, so the plan is made before the build.
 */
#include "geometry/JoinPhotos.h"

#include "effects/ParallelRows.h"
#include "geometry/Resize.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

QSize TypedJoinReference(int length, bool beside)
{
    // For example, a typed length of 300 gives 600 × 300 side by side and 300 × 600 one below the
    // other.
    return beside ? QSize(2 * length, length) : QSize(length, 2 * length);
}

namespace {

// Along is the side in the join direction (width side by side, height below) and Across the other;
// the reference forms let a caller write that side directly.
int &Along(QSize &size, bool beside) { return beside ? size.rwidth() : size.rheight(); }
int &Across(QSize &size, bool beside) { return beside ? size.rheight() : size.rwidth(); }
int Along(const QSize &size, bool beside) { return beside ? size.width() : size.height(); }
int Across(const QSize &size, bool beside) { return beside ? size.height() : size.width(); }

// Sums are taken in long long and held at the int maximum here, so a long list cannot wrap into a
// small or negative size.
int Saturated(long long value) { return int(std::min<long long>(value, std::numeric_limits<int>::max())); }

// Mode 1: the first photo sets the size across; along, every photo adds its own.
TJoinPlan PlanOwnSizes(bool beside, const std::vector<QSize> &sizes)
{
    TJoinPlan plan;
    plan.Count = int(sizes.size());
    long long along = 0;
    for (const QSize &size : sizes)
        along += Along(size, beside);
    // Only the first photo sets the height across the join; taller later photos are cut by the
    // result's edge, and shorter ones leave the black background showing.
    const int across = Across(sizes.front(), beside);
    // Along the join must stay strictly below the limit, while across it may equal it. Example
    // side by side: 3000×2000 and 4000×1000 give along 7000 and across 2000, so the plan fits and
    // Joined is 7000×2000.
    plan.OwnSizeFits = along < JoinLengthLimit && across <= JoinAcrossLimit;
    plan.Joined = beside ? QSize(Saturated(along), across) : QSize(across, Saturated(along));
    return plan;
}

QSize Reference(int mode, const QSize &typed, const std::vector<QSize> &sizes)
{
    switch (mode) {
    case jmReference: return typed;
    case jmFirst: return sizes.front();
    case jmLargest:
    case jmSmallest: {
        // Width and height are chosen independently, so the result may match no single photo:
        // 400×300 and 200×500 give 400×500 as the largest and 200×300 as the smallest.
        QSize chosen = sizes.front();
        for (const QSize &size : sizes) {
            const bool largest = mode == jmLargest;
            chosen.setWidth(largest ? std::max(chosen.width(), size.width()) : std::min(chosen.width(), size.width()));
            chosen.setHeight(largest ? std::max(chosen.height(), size.height())
                                     : std::min(chosen.height(), size.height()));
        }
        return chosen;
    }
    // Mode 1 never reaches this switch because PlanJoin handles it first.
    default: throw std::invalid_argument("the join mode is one of 0 to 4");
    }
}

void SetJoined(TJoinPlan &plan, bool beside)
{
    plan.Joined = plan.Tile;
    // The joined length is the count times the tile's length along the join, held at the int
    // maximum; the side across the join is the tile's own.
    Along(plan.Joined, beside) = Saturated((long long)plan.Count * Along(plan.Tile, beside));
}

} // namespace

TJoinPlan PlanJoin(int mode, bool beside, const QSize &typed, const std::vector<QSize> &sizes)
{
    // Every later step reads sizes.front(), so an empty list is refused here.
    if (sizes.empty())
        throw std::invalid_argument("no photo to join");
    if (mode == jmOwnSize)
        return PlanOwnSizes(beside, sizes);
    TJoinPlan plan;
    plan.Count = int(sizes.size());
    // expandedTo raises a zero or negative reference to at least 1 pixel on each side.
    plan.Tile = Reference(mode, typed, sizes).expandedTo(QSize(1, 1));
    // The tile is not shortened here, only flagged. Example: 4 photos with a tile 3000 long give
    // 12000, which is at least 9999, so Offered is 9999 / 4 = 2499, and Joined stays 12000 until
    // AcceptJoinLimit runs.
    if ((long long)plan.Count * Along(plan.Tile, beside) >= JoinLengthLimit) {
        plan.AskLimit = true;
        plan.Offered = JoinLengthLimit / plan.Count;
    }
    int &across = Across(plan.Tile, beside);
    across = std::min(across, JoinAcrossLimit);
    SetJoined(plan, beside);
    return plan;
}

void AcceptJoinLimit(TJoinPlan &plan, bool beside)
{
    if (!plan.AskLimit)
        return;
    // With more than 9999 photos, Offered is 0, and the max keeps the tile at least 1 pixel long.
    Along(plan.Tile, beside) = std::max(plan.Offered, 1);
    plan.AskLimit = false;
    SetJoined(plan, beside);
}

std::vector<TBitmap32> DecodeJoinPhotos(int count, const std::function<void(int index, TBitmap32 &target)> &decode)
{
    // A negative count yields an empty list.
    std::vector<TBitmap32> photos(std::size_t(std::max(count, 0)));
    // Each index is decoded once into its own slot, so the bands never write to the same bitmap.
    RunRowBands(RowBandBounds(count, 1, 1), [&](int first, int last) {
        for (int i = first; i < last; ++i)
            decode(i, photos[std::size_t(i)]);
    });
    return photos;
}

void BuildJoinPicture(std::vector<TBitmap32> &photos, int mode, bool beside, const TJoinPlan &plan, TBitmap32 &joined)
{
    if (photos.empty())
        throw std::invalid_argument("no photo to join");
    const bool ownSizes = mode == jmOwnSize;
    // In mode 1 the photos may not cover the picture, so it is cleared to black first; in the
    // other modes the tiles fill it entirely.
    TBitmap32 result(plan.Joined.width(), plan.Joined.height());
    if (ownSizes)
        result.Clear(Color32(0, 0, 0));
    TBitmap32 tile;
    int offset = 0;
    for (TBitmap32 &photo : photos) {
        const TBitmap32 *placed = &photo;
        // Only photos whose size differs from the tile are resized, into one scratch bitmap reused
        // on every pass.
        if (!ownSizes && QSize(photo.Width(), photo.Height()) != plan.Tile) {
            ResizeBitmap(photo, tile, plan.Tile.width(), plan.Tile.height(), rmPixels);
            placed = &tile;
        }
        // The offset advances by the photo's own length in mode 1 and by the tile's length
        // otherwise.
        const int length = ownSizes ? Along(QSize(photo.Width(), photo.Height()), beside) : Along(plan.Tile, beside);
        // Copied as they are, alpha and all; only the display shows them opaque.
        photo.SetDrawMode(dmOpaque);
        // The draw mode is set on both, because the drawn bitmap may be either the photo or the
        // resized tile.
        tile.SetDrawMode(dmOpaque);
        result.Draw(beside ? offset : 0, beside ? 0 : offset, *placed);
        offset += length;
        // Each photo's pixels are dropped as soon as it is drawn, so the originals and the result
        // are not all held in memory at once.
        photo = TBitmap32();
    }
    // joined is replaced only here, so a throw from any step above leaves it as it was.
    joined = std::move(result);
}
