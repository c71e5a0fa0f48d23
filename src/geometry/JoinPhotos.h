#pragma once
// Joining photos side by side or one below the other into one picture,
// each at its own size or scaled to a common reference size. The window's
// join page and vellumi-cli join share every step but the question.

#include "platform/Bitmap32.h"

#include <QSize>

#include <functional>
#include <vector>

enum TJoinMode {
    jmReference = 0, // a typed or slider reference size
    jmOwnSize = 1,   // every photo at its own size
    jmFirst = 2,     // the first photo's size
    jmLargest = 3,   // the largest width and, separately, the largest height
    jmSmallest = 4   // the smallest width and height
};

// Along the join direction the photos together stay below JoinLengthLimit
// pixels; across it the picture is at most JoinAcrossLimit pixels.
constexpr int JoinLengthLimit = 9999;
constexpr int JoinAcrossLimit = 4500;

// Mode 0's reference from the typed length: side by side twice as wide as
// high, below twice as high as wide.
QSize TypedJoinReference(int length, bool beside);

struct TJoinPlan {
    int Count = 0; // photos
    // Modes 0, 2, 3, 4: the size every photo is scaled to.
    QSize Tile;
    // The photos together would reach the length limit: the question
    // offers Offered pixels a photo along the join (9999 div the count).
    bool AskLimit = false;
    int Offered = 0;
    // The joined size; in mode 1 at the photos' own sizes, with whether it
    // lies within the limits (a photo's own size is never changed to fit).
    QSize Joined;
    bool OwnSizeFits = true;
};

// The plan of a join of photos of the given sizes (in list order); typed is
// mode 0's reference. Across the join the tile is at most 4500 pixels; a
// reference below 1 pixel becomes 1.
TJoinPlan PlanJoin(int mode, bool beside, const QSize &typed, const std::vector<QSize> &sizes);
// The answer OK to the question: the offered length becomes the tile's.
void AcceptJoinLimit(TJoinPlan &plan, bool beside);

// Decodes photo i into photos[i] for every i below count, on the machine's
// cores; the first failure (in list order) is thrown once all have ended.
std::vector<TBitmap32> DecodeJoinPhotos(int count, const std::function<void(int index, TBitmap32 &target)> &decode);

// The joined picture, photos in list order: modes 0, 2, 3, 4 scale every
// photo to plan.Tile with the bilinear resize; mode 1 copies each at its
// own size onto opaque black, the first photo setting the size across and
// longer photos cut. Each photo is released once placed. Throws
// ERasterTooLarge (joined as it was) when the picture cannot be had.
void BuildJoinPicture(std::vector<TBitmap32> &photos, int mode, bool beside, const TJoinPlan &plan, TBitmap32 &joined);
