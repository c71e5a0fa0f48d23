// The drawing tools in the core: what a stroke, fill and cut-out paint
// live, the records they leave, and the replay of those records, which must
// paint the very same pixels.

#include "history/HistorySteps.h"
#include "overlays/ArrowHead.h"
#include "overlays/CanvasMouse.h"
#include "overlays/CutPiece.h"
#include "overlays/CutTool.h"
#include "overlays/DrawStroke.h"
#include "overlays/FloodFill.h"
#include "overlays/OverlayCommands.h"
#include "overlays/PaintAppliers.h"
#include "overlays/PaintRecords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Opens one decoded 240x180 pattern photo through a history session and drives the stroke and cut
// tools the way the window does: a press, moves given as image points with their view points, then
// a release, with the record it returns committed to the photo's log. Most tests then render the
// view and compare it with a second canvas that decodes the same file and replays the stored log,
// so a tool passes only if its live pixels and its replay agree exactly. Other tests check the
// fields each record keeps, the airbrush's random draws, the dirty rectangle and the cut piece's
// drag, resize, paste, delete and undo. A last test checks that damaged records make the reload
// throw EReplay.
constexpr TColor32 Red = Color32(255, 0, 0), Green = Color32(0, 160, 0), Blue = Color32(0, 0, 255);
constexpr TColor32 Yellow = Color32(255, 230, 0);

// A photo with a different colour in every pixel, so that a piece put back
// one pixel off or a stray fill shows.
void Paint(TBitmap32 &photo, int width, int height)
{
    // Red follows x and green follows y, so at 240x180 the pixel (120,90) gets red 120*255/240 =
    // 127, green 90*255/180 = 127 and blue 10800 % 200 = 0.
    photo.SetSize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *photo.PixelPtr(x, y) = Color32(x * 255 / width, y * 255 / height, (x * y) % 200);
}

class DrawingToolsTest : public testing::Test {
protected:
    DrawingToolsTest()
    {
        // The appliers are registered on the engine before the first reload, because that reload
        // goes through the same engine that later replays the log.
        RegisterDrawingAppliers(engine.Appliers);
        photos.AddItem(-1, QStringLiteral("photo.png"), nullptr);
        ReloadPhoto(session, 0);
        view.SetViewportSize(QSize(800, 600));
        view.SetScale(1.0);
        mouse.PhotoOpen = true;
        mouse.ZoomValue = [] { return 0; };
        // Handlers for the cut family: while a piece is resized, its proposed rectangle is snapped
        // against the photo's current size. When the resize ends, the piece's record is rewritten,
        // which the resize test reads back through Record(0).
        TFamilyFrameHandlers piece;
        piece.OnResizing = [this](TImageLayer &, QRectF &proposed, TDragState) {
            SnapCutRect(proposed, view.Bitmap().Width(), view.Bitmap().Height());
        };
        piece.OnResized = [this](TImageLayer &) { RewriteCutRecord(*CutPieceLayer(view), Photo()); };
        mouse.SetFamilyHandlers(ofCut, piece);
    }

    TUndoRedoImgListItem &Photo() { return photos.GetItem(0); }
    // The photo as opened, with an empty log.
    void Restart()
    {
        // The log is emptied and its index reset before the reload, so the view shows the photo
        // exactly as decoded.
        Photo().UndoRedoList->Clear();
        Photo().Index = -1;
        ReloadPhoto(session, 0);
    }
    QString Record(int index) { return Photo().UndoRedoList->GetItem(index).Apply_Str; }
    // Maps an image point through the current scale to a view point and rounds it, so the same
    // image point gives different view points after SetScale.
    QPoint ViewPoint(QPoint p) { return view.Display().ImageToView(QPointF(p)).toPoint(); }

    void Use(TDrawType tool, int width, TColor32 color)
    {
        state.FdrawType = tool;
        state.FDrawWidth = width;
        state.FDrawColor1 = color;
        state.FDrawPenStyle = psSolid;
        state.FDrawBrushStyle = bsSolid;
    }
    void UseShape(TDrawType tool, bool outline, bool fill, int width)
    {
        Use(tool, width, Red);
        // The outline colour is Blue and the fill is Yellow; the shape record test reads these
        // back as ALineColor and AFillColor, while FDrawColor1 stays Red.
        state.Shape = {outline, fill, Blue, Yellow, width};
        ApplyShapeBoxes(state);
    }
    // A stroke on the draw stage through the points, logged as the window does.
    void Stroke(const std::vector<QPoint> &points)
    {
        // The draw stage exists only for the length of one stroke. Up returns no record for a
        // stroke that drew nothing, so those strokes leave the log unchanged.
        CreateDrawStage(view);
        stroke.Down(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            stroke.Move(points[i], ViewPoint(points[i]));
        if (std::optional<TOpRecord> record = stroke.Up())
            Commit(*record);
        RemoveDrawStage(view);
    }
    void Commit(const TOpRecord &record, TImageLayer *shown = nullptr)
    {
        // Every commit goes to photo 0 as the current, shown photo; a cut passes its piece layer
        // as shown.
        CommitEdit(target, record, csCurrentPhoto, caShown, shown);
    }
    TBitmap32 Shown()
    {
        TBitmap32 picture;
        view.RenderViewToBitmap(picture);
        return picture;
    }
    // The photo's log replayed from the file into a canvas of its own.
    TBitmap32 Replayed()
    {
        // A separate view and session share the engine, the photo list and the decoder, so this
        // picture comes only from the decoded file plus the stored log, never from the live view.
        TImgView32 fresh;
        THistorySession replay{engine, photos, fresh, decode};
        ReloadPhoto(replay, 0);
        TBitmap32 picture;
        fresh.RenderViewToBitmap(picture);
        return picture;
    }
    static void ExpectSame(const TBitmap32 &a, const TBitmap32 &b)
    {
        // ASSERT_EQ leaves only this helper on failure, so the first differing pixel ends the
        // comparison and is reported with its coordinates.
        ASSERT_EQ(a.Width(), b.Width());
        ASSERT_EQ(a.Height(), b.Height());
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << "at " << x << "," << y;
    }
    // Counts differences against the live view's bitmap, which must be at least as large as
    // before.
    int CountChanged(const TBitmap32 &before)
    {
        int changed = 0;
        for (int y = 0; y < before.Height(); ++y)
            for (int x = 0; x < before.Width(); ++x)
                changed += view.Bitmap().Pixel(x, y) != before.Pixel(x, y);
        return changed;
    }

    TReplayEngine engine;
    TUndoRedoImgList photos;
    TImgView32 view;
    TCanvasMouse mouse{view};
    // The file name is ignored and every decode paints the same 240x180 pattern, so reloads and
    // replays always start from identical pixels.
    TDecodeFn decode = [](const QString &, TBitmap32 &target) { Paint(target, 240, 180); };
    THistorySession session{engine, photos, view, decode};
    TCommitTarget target{photos, 0, view, engine.Appliers};
    TDrawState state;
    TPhotoCopy copy;
    // The stroke and the cut tool share one photo copy.
    TDrawStroke stroke{view, state, copy};
    TCutTool cut{mouse, copy};
};

// One drawing case: the view is set to Scale before Draw runs, so each tool is checked at its own
// zoom.
struct TDrawingCase {
    const char *Name;
    double Scale;
    std::function<void()> Draw;
};

TEST_F(DrawingToolsTest, EveryToolReplaysToThePixelsItDrew)
{
    // The zigzag holds a one-pixel step, (60,90) to (61,90), and a repeated point (100,40), so
    // moves of one pixel and of none also go through the record and its replay.
    const std::vector<QPoint> zigzag = {{20, 30}, {60, 90}, {61, 90}, {100, 40}, {100, 40}, {180, 150}};
    std::vector<TDrawingCase> cases = {
        {"pen at half size", 0.5, [&] { Use(dtPen, 3, Red); Stroke(zigzag); }},
        {"eraser", 1.0, [&] { Use(dtEraser, 10, Color32(255, 255, 255)); Stroke(zigzag); }},
        {"brush at a third", 1.0 / 3, [&] { Use(dtBrush, 9, Green); Stroke(zigzag); }},
        {"brush press alone", 2.0, [&] { Use(dtBrush, 12, Blue); Stroke({{5, 170}}); }},
        {"airbrush", 1.0, [&] { Use(dtAirBrush, 20, Blue); Stroke(zigzag); }},
        {"line", 0.75, [&] { Use(dtStLine, 5, Green); Stroke({{10, 170}, {90, 90}, {230, 20}}); }},
        {"arrow", 1.5, [&] { Use(dtStArrow, 4, Red); Stroke({{200, 170}, {120, 100}, {30, 60}}); }},
        {"fill", 1.0,
         [&] {
             // On the arrow's shaft: the fill takes the whole arrow.
             ASSERT_EQ(view.Bitmap().Pixel(115, 115), Red);
             // The fill depends on the arrow case having run just before and left red at
             // (115,115). A filled width above 100 shows that it spread along the arrow rather
             // than stopping at one pixel.
             const QRect filled = FloodFill(view.Bitmap(), {115, 115}, Yellow);
             ASSERT_GT(filled.width(), 100);
             // FloodFill has already painted the live bitmap, so only its record is committed
             // here.
             Commit(FillRecord({115, 115}, Yellow));
         }},
    };
    const TDrawType shapes[] = {dtRect, dtEllipse, dtRoundRect};
    for (TDrawType shape : shapes)
        for (int boxes = 0; boxes < 3; ++boxes) {
            // Boxes 0 draws outline and fill, 1 fill only, and 2 outline only; the width and the
            // points shift with boxes, and the shape's enum value nudges the last point.
            const bool outline = boxes != 1, fill = boxes != 2;
            cases.push_back({"shape", 1.25, [=, this] {
                                 UseShape(shape, outline, fill, 3 + boxes);
                                 Stroke({{30 + 20 * boxes, 20}, {200, 170}, {120 + 10 * boxes, 140 - shape}});
                             }});
        }
    // All cases run in order on one photo, so each replay replays the whole log built so far, not
    // only the newest record.
    for (const TDrawingCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int records = Photo().UndoRedoList->Count();
        view.SetScale(c.Scale);
        c.Draw();
        // Each case must add exactly one record, including shapes, whose drags pass through
        // several intermediate boxes.
        ASSERT_EQ(Photo().UndoRedoList->Count(), records + 1) << "one record";
        ExpectSame(Shown(), Replayed());
    }
}

TEST_F(DrawingToolsTest, ShapesWithNeitherBoxStartNoStroke)
{
    const TBitmap32 before = Shown();
    UseShape(dtEllipse, false, false, 4);
    Stroke({{10, 10}, {100, 100}});
    // With neither box ticked, the stroke neither draws nor logs.
    EXPECT_EQ(Photo().UndoRedoList->Count(), 0);
    ExpectSame(Shown(), before);
}

TEST_F(DrawingToolsTest, AClickOfTheToolsThatDragLeavesNothing)
{
    const TBitmap32 before = Shown();
    // A single press with these drag tools must draw nothing and log nothing, and the airbrush is
    // checked the same way.
    for (TDrawType tool : {dtStLine, dtStArrow, dtRect, dtEllipse, dtRoundRect, dtAirBrush}) {
        UseShape(tool, true, true, 5);
        Stroke({{60, 60}});
    }
    EXPECT_EQ(Photo().UndoRedoList->Count(), 0);
    ExpectSame(Shown(), before);
    // A drag back to where it began is drawn, and replays alike.
    Use(dtStArrow, 3, Red);
    // A drag that ends where it began still draws and logs one record, unlike a plain click.
    Stroke({{60, 60}, {120, 90}, {60, 60}});
    EXPECT_EQ(Photo().UndoRedoList->Count(), 1);
    ExpectSame(Shown(), Replayed());
}

TEST_F(DrawingToolsTest, TheShapeRecordKeepsBothBoxesAndThePenScale)
{
    UseShape(dtRoundRect, false, true, 4);
    view.SetScale(0.5);
    Stroke({{10, 20}, {90, 70}});
    const TOpRecord record = TOpRecord::Parse(Record(0));
    // For the rounded rectangle with only fill ticked, AShape is 2, AFlag1 (outline) is 0 and
    // AFlag2 (fill) is 1. For the 80x50 drag the corner sizes kept are 40 and 25, and AScale is
    // the view scale at the time of the stroke.
    EXPECT_EQ(record.Int("AShape"), 2);
    EXPECT_EQ(record.Int("AFlag1"), 0);
    EXPECT_EQ(record.Int("AFlag2"), 1);
    EXPECT_EQ(record.Int("ARoundW"), 40);
    EXPECT_EQ(record.Int("ARoundH"), 25);
    EXPECT_EQ(RecordColor(record, "AFillColor"), Yellow);
    EXPECT_EQ(RecordColor(record, "ALineColor"), Blue);
    EXPECT_EQ(record.Int("AWidth"), 4);
    EXPECT_EQ(record.Scale("AScale"), 0.5);
}

TEST_F(DrawingToolsTest, ABrushOfSizeOneIsNinePixelsWideAtFullSizeAndEighteenAtHalf)
{
    // The brush width is counted in view pixels: width 9 covers 9 image rows at scale 1 and 18 at
    // scale 0.5. The stroke row, 60 or 120, keeps the second stroke well clear of the first within
    // the ±20 rows sampled at column 120.
    for (const auto &[scale, width] : {std::pair{1.0, 9}, std::pair{0.5, 18}}) {
        view.SetScale(scale);
        Use(dtBrush, 1 + 8, Blue);
        const int row = 60 * width / 9;
        Stroke({{40, row}, {200, row}});
        int rows = 0;
        for (int y = row - 20; y <= row + 20; ++y)
            rows += view.Bitmap().Pixel(120, y) == Blue;
        EXPECT_EQ(rows, width) << "at scale " << scale;
        ReloadPhoto(session, 0);
    }
    ExpectSame(Shown(), Replayed());
    // The pen's width is in image pixels at any zoom, and so is its replay.
    view.SetScale(0.25);
    Use(dtPen, 3, Red);
    Stroke({{120, 20}, {120, 160}});
    int columns = 0;
    for (int x = 0; x < 240; ++x)
        columns += view.Bitmap().Pixel(x, 40) == Red;
    EXPECT_EQ(columns, 3);
    // The two brush strokes are records 0 and 1, so the pen is record 2; its AScale is 1.0 even
    // though the view was at 0.25.
    EXPECT_EQ(TOpRecord::Parse(Record(2)).Scale("AScale"), 1.0);
    ExpectSame(Shown(), Replayed());
}

TEST_F(DrawingToolsTest, AnAirbrushMoveSetsAtMostFiftyPixelsNearThePoint)
{
    Use(dtAirBrush, 1 + 8, Red);
    CreateDrawStage(view);
    const QPoint press(60, 60), move(120, 100);
    stroke.Down(press);
    TBitmap32 before;
    before.Assign(view.Bitmap());
    // The press alone paints nothing; the first spray comes with the move.
    EXPECT_EQ(CountChanged(before), 0);
    stroke.Move(move, ViewPoint(move));
    EXPECT_GT(CountChanged(before), 0);
    // A move places 50 dots within 8 pixels of the move point. Dots can coincide, so at most 50
    // pixels change.
    EXPECT_LE(CountChanged(before), 50);
    ASSERT_EQ(stroke.Points().size(), 50);
    for (const QPoint &dot : stroke.Points()) {
        EXPECT_LE(std::abs(dot.x() - move.x()), 8);
        EXPECT_LE(std::abs(dot.y() - move.y()), 8);
    }
    const TOpRecord record = *stroke.Up();
    EXPECT_EQ(record.Int("ATool"), 1);
    EXPECT_EQ(record.Int("ACount"), 50);
    EXPECT_EQ(record.Int("AWidth"), 9);
}

TEST_F(DrawingToolsTest, TheAirbrushTakesItsAngleAndRadiusInThatOrder)
{
    // Random is consumed as angle then radius for each dot. Angle 90 and radius 10 from (100,100)
    // give (100,110), and angle 180 and radius 4 give (96,100). Each draw is checked to stay below
    // the bound Random is asked for.
    Use(dtAirBrush, 11, Red);
    // Angle 90 (3.14 for π makes its cosine a hair above 0), radius 10; then
    // angle 180 and radius 4.
    std::vector<int> draws = {90, 10, 180, 4};
    std::size_t next = 0;
    stroke.Random = [&](int n) {
        const int value = draws[next++ % draws.size()];
        EXPECT_LT(value, n);
        return value;
    };
    stroke.Down({50, 50});
    stroke.Move({100, 100}, {100, 100});
    ASSERT_EQ(stroke.Points().size(), 50);
    EXPECT_EQ(stroke.Points()[0], QPoint(100, 110));
    EXPECT_EQ(stroke.Points()[1], QPoint(96, 100));
    EXPECT_EQ(view.Bitmap().Pixel(100, 110), Red);
}

TEST_F(DrawingToolsTest, TheDirtyRectangleGrowsByThePenWidthAndThirtyWithinThePhoto)
{
    Use(dtBrush, 9, Red);
    CreateDrawStage(view);
    stroke.Down({100, 100});
    // The press at (100,100) with width 9 gives left and top 100 - 9 = 91 and right and bottom 100
    // + 9 + 30 = 139.
    EXPECT_EQ(stroke.DirtyRect(), (TRecordRect{91, 91, 139, 139}));
    stroke.Move({120, 60}, ViewPoint({120, 60}));
    EXPECT_EQ(stroke.DirtyRect(), (TRecordRect{91, 51, 139, 139}));
    stroke.Move({230, 175}, ViewPoint({230, 175}));
    // (230,175) would reach 230 + 39 = 269 and 175 + 39 = 214, which are clipped to the photo's
    // 240x180.
    EXPECT_EQ(stroke.DirtyRect(), (TRecordRect{91, 51, 240, 180}));
    stroke.Move({2, 3}, ViewPoint({2, 3}));
    // (2,3) minus 9 goes below zero and is clipped to 0.
    EXPECT_EQ(stroke.DirtyRect(), (TRecordRect{0, 0, 240, 180}));
    const TOpRecord record = *stroke.Up();
    EXPECT_EQ(record.Rect("ADirtyRect"), (TRecordRect{0, 0, 240, 180}));
    // ADrawRect holds the first and last points, while APoints keeps every point in order.
    EXPECT_EQ(record.Rect("ADrawRect"), (TRecordRect{100, 100, 2, 3}));
    EXPECT_EQ(record.Points("APoints"), (QVector<QPoint>{{100, 100}, {120, 60}, {230, 175}, {2, 3}}));
}

TEST_F(DrawingToolsTest, DraggingOutAndBackLeavesOnlyTheFinalShape)
{
    const TDrawType tools[] = {dtRect, dtEllipse, dtRoundRect, dtStLine, dtStArrow};
    for (TDrawType tool : tools) {
        SCOPED_TRACE(int(tool));
        // Each tool starts from the photo as decoded with an empty log, so the comparison below
        // sees only that tool's drawing.
        Restart();
        UseShape(tool, true, true, 3);
        // Only the box from the press (10,10) to the last point (40,30) may remain; the larger
        // intermediate boxes must leave no trace.
        Stroke({{10, 10}, {230, 170}, {200, 20}, {40, 30}});
        // The same shape drawn once on the photo as decoded.
        TBitmap32 expected;
        decode(QString(), expected);
        TBitmapCanvas canvas(expected);
        canvas.Pen = {state.FDrawColor1, 3, psSolid, pkRound};
        // Shape tools fill with the second colour, while the line and arrow use the pen colour.
        canvas.Brush = {IsShapeTool(tool) ? state.FDrawColor2 : state.FDrawColor1, bsSolid};
        switch (tool) {
        case dtRect: canvas.Rectangle({10, 10}, {40, 30}); break;
        case dtEllipse: canvas.Ellipse({10, 10}, {40, 30}); break;
        case dtRoundRect: canvas.RoundRect({10, 10}, {40, 30}, 100, 100); break;
        case dtStLine: canvas.MoveTo({10, 10}), canvas.LineTo({40, 30}); break;
        default: DrawArrow(canvas, {10, 10}, {40, 30}, 3); break;
        }
        ExpectSame(view.Bitmap(), expected);
    }
}

TEST_F(DrawingToolsTest, TheLineRecordKeepsBothEndsAndAPaddedBox)
{
    Use(dtStArrow, 2, Green);
    view.SetScale(2.0);
    Stroke({{200, 20}, {50, 90}, {15, 160}});
    const TOpRecord record = TOpRecord::Parse(Record(0));
    EXPECT_EQ(record.Int("ATool"), 1);
    EXPECT_EQ(QPoint(record.Int("AStartX"), record.Int("AStartY")), QPoint(200, 20));
    EXPECT_EQ(QPoint(record.Int("AEndX"), record.Int("AEndY")), QPoint(15, 160));
    // At scale 2 the box is still in image pixels: left and top are clipped to 0 and the bottom to
    // the photo's 180.
    EXPECT_EQ(record.Rect("ADirtyRect"), (TRecordRect{0, 0, 230, 180}));
    EXPECT_EQ(record.Int("AWidth"), 2);
    EXPECT_EQ(RecordColor(record, "AColor"), Green);
    // The record's identity must be set.
    EXPECT_EQ(record.Identity() != 0, true);
}

class CutPieceTest : public DrawingToolsTest {
protected:
    TCanvasEvent Event(Qt::MouseButton button, Qt::MouseButtons held, QPoint at)
    {
        TCanvasEvent e;
        e.Button = button;
        e.Buttons = held;
        e.ViewPoint = at;
        // The layer under the press is found from the view point mapped to the image, as a real
        // event would be.
        e.Layer = view.LayerAt(view.Display().ViewToImage(at));
        return e;
    }
    // A drag through the dispatch, view points.
    void DragView(QPoint from, QPoint to)
    {
        mouse.MouseDown(Event(Qt::LeftButton, Qt::LeftButton, from));
        mouse.MouseMove(Event(Qt::NoButton, Qt::LeftButton, to));
        mouse.MouseUp(Event(Qt::LeftButton, Qt::NoButton, to));
    }
    TImageLayer *CutOutRect(QPoint from, QPoint to, TColor32 fill)
    {
        cut.Down(from);
        // The drag passes a midpoint in image points before the release, like a real mouse.
        cut.Move((from + to) / 2);
        cut.Move(to);
        std::optional<TCutResult> made = cut.Up(to, fill);
        if (!made)
            return nullptr;
        // The piece's Tag takes the log position CommitEdit reports for its record; the first cut
        // on an empty log gets 0.
        made->Piece->Tag = CommitEdit(target, made->Record, csCurrentPhoto, caShown, made->Piece).Position;
        return made->Piece;
    }
};

TEST_F(CutPieceTest, TheHoleTakesTheFillColourAndThePieceIsSelectedAtOnce)
{
    TBitmap32 photo;
    decode(QString(), photo);
    // Dragged from bottom-right to top-left, the cut is normalised to the 40x30 rectangle at
    // (20,20).
    TImageLayer *piece = CutOutRect({60, 50}, {20, 20}, Green);
    ASSERT_TRUE(piece);
    EXPECT_EQ(mouse.Selected(ofCut), piece);
    EXPECT_EQ(piece->Location(), QRectF(20, 20, 40, 30));
    EXPECT_EQ(piece->Tag, 0);
    EXPECT_EQ(Record(0), QStringLiteral("그림판 (0)|(0)|(20,20)-(60,50)|(20,20)-(60,50)|(0,160,0)"));
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 240; ++x) {
            // The hole is half-open: x from 20 up to 59 and y from 20 up to 49.
            const bool hole = x >= 20 && x < 60 && y >= 20 && y < 50;
            ASSERT_EQ(view.Bitmap().Pixel(x, y), hole ? Green : photo.Pixel(x, y)) << x << "," << y;
            if (hole) {
                ASSERT_EQ(piece->Bitmap()->Pixel(x - 20, y - 20), photo.Pixel(x, y));
            }
        }
    ExpectSame(Shown(), Replayed());
}

TEST_F(CutPieceTest, AMarqueeShowsWhileDraggedAndAClickLeavesNothing)
{
    TBitmap32 photo;
    photo.Assign(view.Bitmap());
    cut.Down({30, 30});
    cut.Move({90, 70});
    int marquee = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 240; ++x)
            if (view.Bitmap().Pixel(x, y) != photo.Pixel(x, y)) {
                ++marquee;
                ASSERT_EQ(view.Bitmap().Pixel(x, y), Color32(0, 0, 0));
                // The marquee is black, lies only on the rectangle's border (rows 30 and 69,
                // columns 30 and 89) and skips pixels, which is why more than 60 of about 200 is
                // enough.
                ASSERT_TRUE(x == 30 || x == 89 || y == 30 || y == 69) << x << "," << y;
            }
    // One pixel in three of the 200 around it.
    EXPECT_GT(marquee, 60);
    // A drag one pixel wide ending back at the start makes no piece and must also erase the
    // marquee.
    cut.Move({31, 30});
    EXPECT_FALSE(cut.Up({30, 30}, Red));
    EXPECT_EQ(CountChanged(photo), 0);
    EXPECT_EQ(CutPieceLayer(view), nullptr);
    // Wholly off the photo: no piece, no record.
    cut.Down({-50, -40});
    EXPECT_FALSE(cut.Up({-10, -5}, Red));
    EXPECT_EQ(CountChanged(photo), 0);
    EXPECT_EQ(Photo().UndoRedoList->Count(), 0);
}

TEST_F(CutPieceTest, DraggingAndResizingThePieceRewritesItsRecordInWholePixels)
{
    TImageLayer *piece = CutOutRect({20, 20}, {60, 50}, Green);
    ASSERT_TRUE(piece);
    view.SetScale(2.0);
    // A move by 25.5, 11 image pixels: the piece keeps its size.
    DragView(ViewPoint({30, 30}), ViewPoint({30, 30}) + QPoint(51, 22));
    EXPECT_EQ(piece->Location(), QRectF(46, 31, 40, 30));
    // The bottom-right handle by 10.5, 7.5.
    DragView(ViewPoint({86, 61}) - QPoint(1, 1), ViewPoint({86, 61}) - QPoint(1, 1) + QPoint(21, 15));
    EXPECT_EQ(piece->Location(), QRectF(46, 31, 50, 38));
    // ANowRect is left, top, right, bottom: 46 + 50 = 96 and 31 + 38 = 69.
    EXPECT_EQ(TOpRecord::Parse(Record(0)).Rect("ANowRect"), (TRecordRect{46, 31, 96, 69}));
    // Past the right edge it stops 20 pixels inside.
    DragView(ViewPoint({60, 40}), ViewPoint({60, 40}) + QPoint(1000, 0));
    // The left edge stops at 220, 20 pixels inside the 240-wide photo.
    EXPECT_EQ(piece->Location().left(), 220);
    // What floats, what is pasted back and what the replay makes agree, the
    // stretched piece included.
    const TBitmap32 floating = Shown();
    ExpectSame(floating, Replayed());
    // Pasting removes the layer, and the pixels it leaves must equal what the floating piece
    // showed.
    PasteCutPiece(mouse);
    EXPECT_EQ(CutPieceLayer(view), nullptr);
    EXPECT_EQ(view.LayerCount(), 0);
    ExpectSame(Shown(), floating);
}

TEST_F(CutPieceTest, DeletingThePieceLeavesTheHoleAndUndoBringsThePieceBack)
{
    TBitmap32 photo;
    photo.Assign(view.Bitmap());
    TImageLayer *piece = CutOutRect({20, 20}, {60, 50}, Green);
    ASSERT_TRUE(piece);
    ASSERT_TRUE(DeleteCutPiece(mouse, Photo()));
    EXPECT_EQ(view.LayerCount(), 0);
    // Deleting rewrites the same record with its second field set to 1 instead of adding a record,
    // and the hole stays green.
    EXPECT_EQ(Record(0), QStringLiteral("그림판 (0)|(1)|(20,20)-(60,50)|(20,20)-(60,50)|(0,160,0)"));
    EXPECT_EQ(view.Bitmap().Pixel(40, 30), Green);
    ExpectSame(Shown(), Replayed());
    ASSERT_TRUE(UndoStep(session, 0));
    ExpectSame(view.Bitmap(), photo);
    ASSERT_TRUE(RedoStep(session, 0));
    EXPECT_EQ(view.Bitmap().Pixel(40, 30), Green);
    // With no piece left, a second delete reports false.
    EXPECT_FALSE(DeleteCutPiece(mouse, Photo()));
}

TEST_F(CutPieceTest, TheFrameOfThePieceTakesItsPressWhereOtherOverlaysLetPressesThrough)
{
    TCanvasTool tool;
    tool.Traits = [] {
        TToolTraits traits;
        // The text tool lets presses on overlays fall through after dropping selections; the cut
        // piece's frame must still take its own presses.
        traits.OverlayPress = opDropSelectionsFallThrough;
        return traits;
    };
    int canvasPresses = 0;
    tool.MouseDown = [&](const TCanvasEvent &, const QPoint &) { ++canvasPresses; };
    mouse.Mode = iectText;
    mouse.SetTool(iectText, tool);
    TImageLayer *piece = CutOutRect({20, 20}, {60, 50}, Green);
    ASSERT_TRUE(piece);
    DragView({40, 30}, {50, 45});
    EXPECT_EQ(canvasPresses, 0);
    // A press inside the piece moves it by 10,15 at scale 1, and the tool never sees it.
    EXPECT_EQ(piece->Location(), QRectF(30, 35, 40, 30));
    DragView({150, 150}, {160, 160});
    EXPECT_EQ(canvasPresses, 1);
}

TEST_F(DrawingToolsTest, DamagedDrawingRecordsStopTheReplay)
{
    // Each record carries values the replay must refuse, such as an oversized width, a near-zero
    // scale or coordinates at or near the 32-bit limits.
    const QString bad[] = {
        "그림판 (1)|(0)|(0)|(1)|(200000)|(255,0,0)|(0,0)-(0,0)|(0,0)-(1,1)|(0,0)-(0,0)|(0)|(1)|(5,5*)",
        "그림판 (1)|(0)|(0)|(2)|(9)|(255,0,0)|(0,0)-(0,0)|(0,0)-(1,1)|(0,0)-(0,0)|(0)|(1e-300)|(5,5*9,9*)",
        "그림판 (1)|(0)|(0)|(1)|(9)|(255,0,0)|(0,0)-(0,0)|(0,0)-(1,1)|(0,0)-(0,0)|(0)|(1)|(5,5*2000000000,9*)",
        "그림판 (3)|(0)|(1)|(2000000000,5)|(0,0)|(1)|(0,0)-(0,0)|(0,0)-(0,0)|(0,0)-(0,0)|(0)|(1)|(0,0,0)",
        "그림판 (3)|(0)|(0)|(-2147483648,5)|(0,0)|(1)|(0,0)-(0,0)|(0,0)-(0,0)|(0,0)-(0,0)|(0)|(1)|(0,0,0)",
        "그림판 (3)|(0)|(1)|(50,5)|(0,0)|(99999999)|(0,0)-(0,0)|(0,0)-(0,0)|(0,0)-(0,0)|(0)|(1000000000)|(0,0,0)",
        "그림판 (4)|(0)|(7)|(1,1)-(9,9)|(0,0)|(0)|(0,0,0)|(0)|(0,0,0)|(0,0)-(0,0)|(0,0)-(0,0)|(0,0)-(0,0)|(0)|(1)|(1)",
        "그림판 (0)|(0)|(1,1)-(9,9)|(-2000000000,0)-(2000000000,9)|(0,0,0)",
        "그림판 (0)|(0)|(-2000000000,0)-(2000000000,9)|(1,1)-(9,9)|(0,0,0)",
    };
    for (const QString &record : bad) {
        SCOPED_TRACE(record.toStdString());
        // Each bad record is logged alone on an empty log, so the throw comes from that record.
        Photo().UndoRedoList->Clear();
        Photo().Index = -1;
        Photo().LogRecord(record);
        EXPECT_THROW(ReloadPhoto(session, 0), EReplay);
    }
}

} // namespace
