#pragma once
// The page "글/그림판" (EC_Text): the tool column and the option notebook of
// the drawing tools, the tools' handling of the canvas mouse in the text
// mode, and what ends their pending work. Every finished stroke, fill and
// cut-out goes into the log through the commit path.

#include "overlays/CutTool.h"
#include "overlays/DrawState.h"
#include "overlays/DrawStroke.h"
#include "overlays/PhotoCopy.h"

#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class TDrawOptionPages;
class TDrawToolColumn;
class TEditorContext;
class TTextPanel;
struct TUndoRedoImgListItem;
struct TCanvasEvent;

class TDrawPanel : public QObject {
    Q_OBJECT
public:
    // Fills the page "EC_Text" and joins the text mode.
    explicit TDrawPanel(TEditorContext &context);
    ~TDrawPanel() override;

    // Makes a tool current: pending canvas work ends, the draw stage is made
    // for the tools that draw on it, the widths, colours and cursor follow.
    void SelectDrawTool(TDrawType tool);
    // The icon n of the column was released over itself (TB_ImageNMouseUp).
    void TB_ImageMouseUp(int number);
    // The mode's entry, also after a photo was added: the pen.
    void InitTextMode();

    const TDrawState &State() const { return FState; }
    const QString &MouseTextMenuSel() const { return FMouseTextMenuSel; }
    TDrawToolColumn *ToolColumn() const { return FColumn; }
    TDrawOptionPages *Options() const { return FOptions; }
    TTextPanel *TextPanel() const { return FTextPanel; }
    QLabel *Label35() const { return FLabel35; }

private:
    void BuildPage();
    void ConnectOptions();
    // The text mode's handling of the canvas mouse and the cut piece's frame.
    void RegisterCanvasTool();
    // The mode's entry, the end of pending work, and what makes the draw
    // stage again after the canvas was rebuilt.
    void JoinContext();
    // The tool's size and colour into the state (the size and colour
    // change handlers); nothing while another tool is current.
    void ToolOptionChange(TDrawType tool);
    // The shape page's boxes into the state and the page.
    void ShapeBoxesChange();
    void ShowCursor();
    void EnsureDrawStage();
    void EndPendingWork();
    bool PhotoOpen() const;
    // The selected photo's entry, or nullptr.
    TUndoRedoImgListItem *CurrentPhoto() const;
    // The cut piece's record follows the piece's place.
    void RewritePieceRecord();
    // Logs a finished edit that the canvas already shows.
    void CommitShown(const TOpRecord &record, TImageLayer *shown = nullptr);

    void StageDown(const TCanvasEvent &event);
    void StageMove(const TCanvasEvent &event);
    void StageUp(const TCanvasEvent &event);
    void CanvasDown(const TCanvasEvent &event, const QPoint &p);
    void CanvasMove(const QPoint &p);
    void CanvasUp(const QPoint &p);
    bool DeleteLayer();
    QPoint StagePoint(const TCanvasEvent &event);

    TEditorContext &FContext;
    TDrawState FState;
    TPhotoCopy FImage_Temp;
    TDrawStroke FStroke;
    TCutTool FCut;
    QString FMouseTextMenuSel;
    // The fill made by a press, logged by its release.
    bool FFillPending = false;
    QPoint FFillSeed;
    TColor32 FFillColor = 0;
    QPoint FStagePoint;
    // The photo selected when the work under way began.
    int FWorkPhoto = -1;
    TDrawToolColumn *FColumn = nullptr;
    TDrawOptionPages *FOptions = nullptr;
    TTextPanel *FTextPanel = nullptr;
    QLabel *FLabel35 = nullptr;
    int FAfterRebuild = 0;
};
