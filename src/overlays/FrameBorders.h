#pragma once
// Border sets: the description of a frame picture's corners, edges and
// window (the ".ini" file beside it) and the composition around a photo,
// which grows by the borders.

#include "platform/Bitmap32.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <stdexcept>

// A border set's description (section "Information" of the ".ini" file
// beside its picture), in the picture's pixels.
struct TFrameBorders {
    QPoint TopLeft, TopRight, BottomLeft, BottomRight; // the corner pieces' inner corners
    QPoint StartPoint, EndPoint;                       // the photo's window
    bool Repeat = false;                               // "BorderType" = "Repeat": edges tiled, else stretched
};

enum TFrameFault {
    ffIncomplete, // no description, or a point missing or not two integers
    ffZeroPeriod, // a tiled edge whose corners leave no period to repeat
    ffOutside     // a point, an edge strip or the window not within the picture
};

// A border set that cannot be built; the photo is left as it was.
class EFrameDescription : public std::runtime_error {
public:
    EFrameDescription(TFrameFault fault, const QString &file);
    TFrameFault Fault() const { return FFault; }
    const QString &File() const { return FFile; }

private:
    TFrameFault FFault;
    QString FFile;
};

// Description files are a few lines; anything far larger is not one.
constexpr qsizetype MaxFrameDescriptionBytes = 1 << 16;

// The description beside a border set picture: the same name with ".ini".
QString FrameDescriptionFile(const QString &pictureFile);
// A description's text, section "Information". Points are two integers
// separated by a comma, blanks allowed; keys and the section are matched
// without regard to case. Throws EFrameDescription (ffIncomplete), naming
// file, for a text without every point or longer than
// MaxFrameDescriptionBytes.
TFrameBorders ParseFrameDescription(const QByteArray &text, const QString &file);
// Reads the description beside a border set picture. Throws
// EFrameDescription (ffIncomplete) as the parse does, and when the file
// cannot be opened.
TFrameBorders ReadFrameDescription(const QString &pictureFile);
// Throws EFrameDescription (ffOutside, ffZeroPeriod) for a description
// that cannot be built from a picture of size.
void CheckFrameBorders(const TFrameBorders &borders, const QSize &picture, const QString &file);

// The border-set composition onto a W × H photo from a FW × FH frame
// picture. Without fit the output is (W + sx + FW − ex) × (H + sy + FH − ey);
// with fit the photo is first stretched (nearest neighbour) to view and the
// output has the view's size. Edges go first (a 2-pixel strip at each
// edge's start stretched over its length, or whole periods tiled from the
// start, by nearest neighbour), the corners over them, then the photo,
// whole, stretched into the window; what no piece covers is black. The
// photo takes the new picture. Throws what CheckFrameBorders throws and
// ERasterTooLarge, leaving the photo as it was.
void BuildFrameBorders(TBitmap32 &photo, const TBitmap32 &frame, const TFrameBorders &borders, const QSize &view,
                       bool fit);
