/*
 * Runs the drawing tools of the text mode. The constructor builds the page (tool column, title
 * label, option notebook, text panel), wires the option controls into FState, registers the canvas
 * mouse handlers and the cut piece's frame handlers, and joins the context's mode, reset and
 * rebuild hooks. SelectDrawTool switches tools, and it first ends the previous tool's pending
 * work. Strokes run on the draw stage through FStroke, while fills and cut-outs run on the canvas
 * through CanvasDown and CanvasUp. Each finished edit is logged through CommitShown, and
 * EndPendingWork logs or drops whatever is left half done.
 */
#include "overlays/ui/DrawPanel.h"

#include "app/DataModule.h"
#include "app/ui/EditorContext.h"
#include "i18n/Translation.h"
#include "overlays/CutPiece.h"
#include "overlays/FloodFill.h"
#include "overlays/PaintRecords.h"
#include "overlays/ScalePoint.h"
#include "overlays/ui/DrawOptionPages.h"
#include "overlays/ui/DrawToolColumn.h"
#include "overlays/ui/DrawToolTable.h"
#include "overlays/ui/TextPanel.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/MessageBoxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Keeps only red, green and blue; the QColor's alpha is dropped.
TColor32 ToColor32(const QColor &color) { return Color32(color.red(), color.green(), color.blue()); }

// Counts from 1 like TB_ImageN, so its DrawToolIcons entry is at PenIcon - 1.
constexpr int PenIcon = 3;

} // namespace

// FStroke and FCut take references to FState and FImage_Temp, which the header declares before
// them, so those members are built first. BuildPage must run before ConnectOptions, which connects
// to FOptions.
TDrawPanel::TDrawPanel(TEditorContext &context)
    : QObject(&context), FContext(context), FStroke(context.Canvas(), FState, FImage_Temp),
      FCut(context.Mouse(), FImage_Temp)
{
    setObjectName(QStringLiteral("DrawPanel"));
    BuildPage();
    ConnectOptions();
    RegisterCanvasTool();
    JoinContext();
}

// Removes the rebuild hook, so the context no longer calls into a destroyed panel.
TDrawPanel::~TDrawPanel() { FContext.ReplayHooks().AfterRebuild.Remove(FAfterRebuild); }

void TDrawPanel::RegisterCanvasTool()
{
    TCanvasTool tool;
    // Runs on each query, so the traits always follow the current tool. A cut press uses
    // opDropSelectionsFallThrough, a fill press opSelectFallThrough, and every other tool
    // opSelectAndDrag.
    tool.Traits = [this] {
        TToolTraits traits;
        traits.HotspotTool = FState.FdrawType;
        traits.OverlayPress = FState.FdrawType == dtCut        ? opDropSelectionsFallThrough
                              : FState.FdrawType == dtFludFill ? opSelectFallThrough
                                                               : opSelectAndDrag;
        traits.KeepCursorOverLayers = FState.FdrawType == dtFludFill;
        return traits;
    };
    tool.MouseDown = [this](const TCanvasEvent &event, const QPoint &p) { CanvasDown(event, p); };
    tool.MouseMove = [this](const TCanvasEvent &, const QPoint &p) { CanvasMove(p); };
    tool.MouseUp = [this](const TCanvasEvent &, const QPoint &p) { CanvasUp(p); };
    tool.StageDown = [this](const TCanvasEvent &event) { StageDown(event); };
    tool.StageMove = [this](const TCanvasEvent &event) { StageMove(event); };
    tool.StageUp = [this](const TCanvasEvent &event) { StageUp(event); };
    tool.DeleteLayer = [this] { return DeleteLayer(); };
    FContext.SetCanvasTool(iectText, std::move(tool));

    // While a cut piece is being resized, its proposed rectangle is snapped against the photo's
    // size. Once the resize ends, its log record is rewritten to the new place.
    TFamilyFrameHandlers piece;
    piece.OnResizing = [this](TImageLayer &, QRectF &proposed, TDragState) {
        const TBitmap32 &photo = FContext.Canvas().Bitmap();
        SnapCutRect(proposed, photo.Width(), photo.Height());
    };
    piece.OnResized = [this](TImageLayer &) { RewritePieceRecord(); };
    FContext.Mouse().SetFamilyHandlers(ofCut, std::move(piece));
}

void TDrawPanel::JoinContext()
{
    FContext.AddPageEntry(iectText, [this] { InitTextMode(); });
    FContext.AddResetStep([this] { EndPendingWork(); });
    // The returned id is kept so the destructor can remove this hook.
    FAfterRebuild = FContext.ReplayHooks().AfterRebuild.Add([this] { EnsureDrawStage(); });
    connect(&FContext, &TEditorContext::PhotosChanged, this, [this] { EnsureDrawStage(); });
    connect(&FContext, &TEditorContext::ModeChanged, this, [this](TIMGEDITCONTROLTYPE mode) {
        // The mode switch ends pending canvas work and leaves the arrow: the
        // text mode's tool keeps drawing, with its cursor.
        if (mode != iectText)
            return;
        EnsureDrawStage();
        ShowCursor();
    });
    connect(&FContext, &TEditorContext::PhotoAdded, this, [this] {
        if (FContext.Mode() == iectText)
            InitTextMode();
    });
    // Back from the dual view, whose change ended the pending canvas work.
    if (auto *pages = FContext.Find<QTabWidget>(QStringLiteral("PageControl1")))
        connect(pages, &QTabWidget::currentChanged, this, [this] { EnsureDrawStage(); });
}

void TDrawPanel::BuildPage()
{
    // Uses the page's vertical layout when it has one and makes one otherwise.
    QWidget *page = FContext.EditPage(QStringLiteral("EC_Text"));
    auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
    if (!layout)
        layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    FColumn = new TDrawToolColumn(FContext.Window(), page);
    row->addWidget(FColumn, 0, Qt::AlignTop);
    auto *options = new QVBoxLayout;
    FLabel35 = new QLabel(page);
    FLabel35->setObjectName(QStringLiteral("Label35"));
    QFont bold = FLabel35->font();
    bold.setBold(true);
    FLabel35->setFont(bold);
    options->addWidget(FLabel35);
    FOptions = new TDrawOptionPages(page);
    options->addWidget(FOptions);
    // The "T_Text_" page is made by the TDrawOptionPages constructor, so it exists at this point.
    FTextPanel = new TTextPanel(FContext, FOptions->Page(QStringLiteral("T_Text_")));
    options->addStretch();
    row->addLayout(options, 1);
    // Under the page's title, above its closing stretch.
    layout->insertLayout(qMax(0, layout->count() - 1), row);
    connect(FColumn, &TDrawToolColumn::Released, this, &TDrawPanel::TB_ImageMouseUp);
}

void TDrawPanel::ConnectOptions()
{
    // ToolOptions gives a colour button for each of these seven tools, the hidden eraser one
    // included, so Color is connected without a check. Only the fill has no size.
    for (TDrawType tool : {dtPen, dtEraser, dtBrush, dtAirBrush, dtFludFill, dtStLine, dtStArrow}) {
        const TDrawOptionPages::TToolOptions options = FOptions->ToolOptions(tool);
        connect(options.Color, &TColorButton::ColorChanged, this, [this, tool] { ToolOptionChange(tool); });
        if (options.Size)
            connect(options.Size, &QSpinBox::valueChanged, this, [this, tool] { ToolOptionChange(tool); });
    }
    // The cut-out's fill colour goes into the state whichever tool is current.
    connect(FOptions->Fill_Cut_ComboEdit, &TColorButton::ColorChanged, this,
            [this] { FState.CutFillColor = ToColor32(FOptions->Fill_Cut_ComboEdit->Color()); });
    for (QCheckBox *box : {FOptions->C_R_CR_CheckBox, FOptions->C_R_CR_In_CheckBox})
        connect(box, &QCheckBox::toggled, this, &TDrawPanel::ShapeBoxesChange);
    for (TColorButton *color : {FOptions->C_R_CR_ComboEdit, FOptions->C_R_CR_In_ComboEdit})
        connect(color, &TColorButton::ColorChanged, this, &TDrawPanel::ShapeBoxesChange);
    connect(FOptions->C_R_CR_SpinEdit, &QSpinBox::valueChanged, this, &TDrawPanel::ShapeBoxesChange);
}

void TDrawPanel::ToolOptionChange(TDrawType tool)
{
    // Changes to a control of a tool that is not current are ignored. Eraser, brush and airbrush
    // draw 8 wider than their box says: a brush size of 5 gives FDrawWidth 13, while a pen size of
    // 5 gives 5.
    const TDrawOptionPages::TToolOptions options = FOptions->ToolOptions(tool);
    if (tool != FState.FdrawType || !options.Color)
        return;
    if (options.Size) {
        const bool wider = tool == dtEraser || tool == dtBrush || tool == dtAirBrush;
        FState.FDrawWidth = options.Size->value() + (wider ? 8 : 0);
    }
    FState.FDrawColor1 = ToColor32(options.Color->Color());
}

void TDrawPanel::ShapeBoxesChange()
{
    // Each colour or size control is enabled only while its box is checked, and each label turns
    // grey from the palette's disabled text colour when its box is off. FState.Shape always takes
    // the current values, but they are applied to the drawing only while a shape tool is current.
    TDrawOptionPages &page = *FOptions;
    const bool outline = page.C_R_CR_CheckBox->isChecked(), fill = page.C_R_CR_In_CheckBox->isChecked();
    page.C_R_CR_ComboEdit->setEnabled(outline);
    page.C_R_CR_SpinEdit->setEnabled(outline);
    page.C_R_CR_In_ComboEdit->setEnabled(fill);
    const QString black = QStringLiteral("color: black;");
    const QString grey = QStringLiteral("color: %1;").arg(page.palette().color(QPalette::Disabled, QPalette::WindowText).name());
    page.C_R_CR_Label->setStyleSheet(outline ? black : grey);
    page.C_R_CR_In_Label->setStyleSheet(fill ? black : grey);
    FState.Shape = {outline, fill, ToColor32(page.C_R_CR_ComboEdit->Color()), ToColor32(page.C_R_CR_In_ComboEdit->Color()),
                    page.C_R_CR_SpinEdit->value()};
    if (IsShapeTool(FState.FdrawType))
        ApplyShapeBoxes(FState);
}

// Any entry in the undo/redo photo list counts as an open photo.
bool TDrawPanel::PhotoOpen() const { return FContext.DataModule().FUndoRedoImgList.Count() > 0; }

void TDrawPanel::InitTextMode()
{
    // Resets the column, page and tool to the pen.
    FColumn->ShowChosen(PenIcon);
    FMouseTextMenuSel = QLatin1String(DrawToolIcons[PenIcon - 1].Icon);
    FOptions->ShowPage(FMouseTextMenuSel);
    SelectDrawTool(dtPen);
}

void TDrawPanel::TB_ImageMouseUp(int number)
{
    // number counts from 1 (TB_ImageN), so its entry is at number - 1. The notebook shows
    // info.Page, while FMouseTextMenuSel keeps the icon name.
    const TDrawToolInfo &info = DrawToolIcons[std::size_t(number - 1)];
    FColumn->ShowChosen(number);
    FMouseTextMenuSel = QLatin1String(info.Icon);
    FOptions->ShowPage(QLatin1String(info.Page));
    SelectDrawTool(info.Tool);
}

void TDrawPanel::SelectDrawTool(TDrawType tool)
{
    // What the previous tool left under way ends as that tool's work.
    EndPendingWork();
    // From here on the state belongs to the new tool; EndPendingWork must run before, so pending
    // records are made with the old tool's state.
    FState.FdrawType = tool;
    FState.FDrawPenStyle = psSolid;
    FState.FDrawBrushStyle = bsSolid;
    // Selections are dropped and the stage removed even with no photo open; the early return below
    // then skips the stage, label, options and cursor.
    TCanvasMouse &mouse = FContext.Mouse();
    mouse.SelectCaption(nullptr);
    mouse.SelectSticker(nullptr);
    mouse.RemoveDrawStage();
    if (!PhotoOpen())
        return;
    if (ToolHasDrawStage(tool))
        mouse.CreateDrawStage();
    FLabel35->setText(Tr(DrawToolInfo(tool).Label));
    ToolOptionChange(tool);
    if (IsShapeTool(tool))
        ShapeBoxesChange();
    // ToolOptions gives dtCut no colour, so ToolOptionChange left the state alone. The cut's black
    // dotted outline is set here, after it.
    if (tool == dtCut) {
        FState.FDrawColor1 = Color32(0, 0, 0);
        FState.FDrawPenStyle = psDot;
    }
    ShowCursor();
}

void TDrawPanel::ShowCursor()
{
    if (!PhotoOpen())
        return;
    TCanvasMouse &mouse = FContext.Mouse();
    mouse.SetCursor(DrawToolInfo(FState.FdrawType).Cursor);
    // The cursor just set is also recorded as the mouse's last cursor.
    mouse.FLastCursor = mouse.Cursor();
}

void TDrawPanel::EnsureDrawStage()
{
    TCanvasMouse &mouse = FContext.Mouse();
    const TBitmap32 &photo = FContext.Canvas().Bitmap();
    // Only in the text mode, with a photo open, a non-empty bitmap and a tool that draws on the
    // stage.
    if (FContext.Mode() != iectText || !PhotoOpen() || !ToolHasDrawStage(FState.FdrawType) || photo.Empty())
        return;
    // A turn or a resize leaves a stage of the old size.
    if (TImageLayer *stage = mouse.DrawStage())
        stage->SetLocation(QRectF(0, 0, photo.Width(), photo.Height()));
    else
        mouse.CreateDrawStage();
}

void TDrawPanel::EndPendingWork()
{
    // Work under way when another photo has become the selected one belongs
    // to the photo being left, whose canvas goes: it ends unlogged.
    const bool samePhoto = FContext.SelectedPhoto && FContext.SelectedPhoto() == FWorkPhoto;
    if (FStroke.InProgress())
        if (std::optional<TOpRecord> record = FStroke.Up(); record && samePhoto)
            CommitShown(*record);
    if (FFillPending) {
        FFillPending = false;
        if (samePhoto)
            CommitShown(FillRecord(FFillSeed, FFillColor));
    }
    // A cut still being dragged is cancelled, and a piece already cut is pasted down.
    FCut.Cancel();
    PasteCutPiece(FContext.Mouse());
}

void TDrawPanel::CommitShown(const TOpRecord &record, TImageLayer *shown)
{
    // A failing commit shows its message in a box instead of throwing to the caller.
    try {
        const TCommitResult result = FContext.Commit(record, csCurrentPhoto, caShown, shown);
        // The cut record names no layer: the piece knows its record by the tag.
        if (shown)
            shown->Tag = result.Position;
    } catch (const std::exception &error) {
        ShowError(FContext.Window(), QString::fromUtf8(error.what()));
    }
}

TUndoRedoImgListItem *TDrawPanel::CurrentPhoto() const
{
    // -1 when the context has no SelectedPhoto function; the index is range-checked against the
    // list.
    const int photo = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    TUndoRedoImgList &photos = FContext.DataModule().FUndoRedoImgList;
    return photo >= 0 && photo < photos.Count() ? &photos.GetItem(photo) : nullptr;
}

void TDrawPanel::RewritePieceRecord()
{
    TImageLayer *piece = CutPieceLayer(FContext.Canvas());
    TUndoRedoImgListItem *photo = CurrentPhoto();
    if (!piece || !photo)
        return;
    // A failure is shown to the user and the piece stays where it is.
    try {
        RewriteCutRecord(*piece, *photo);
    } catch (const std::exception &error) {
        ShowError(FContext.Window(), QString::fromUtf8(error.what()));
    }
}

QPoint TDrawPanel::StagePoint(const TCanvasEvent &event)
{
    // Turns the view point into a stage pixel for the current tool. When ZoomValue is unset,
    // GetScalePoint is given 400. The result is also kept in FStagePoint.
    TCanvasMouse &mouse = FContext.Mouse();
    GetScalePoint(event.ViewPoint.x(), event.ViewPoint.y(), FState.FdrawType, FStagePoint,
                  FContext.Canvas().Display(), mouse.ZoomValue ? mouse.ZoomValue() : 400);
    return FStagePoint;
}

void TDrawPanel::StageDown(const TCanvasEvent &event)
{
    if (event.Button != Qt::LeftButton)
        return;
    // Remembers the photo this stroke belongs to, for EndPendingWork.
    FWorkPhoto = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    FStroke.Down(StagePoint(event));
}

void TDrawPanel::StageMove(const TCanvasEvent &event)
{
    // Moves only while a stroke is under way, passing both the stage point and the raw view point.
    if (FStroke.InProgress())
        FStroke.Move(StagePoint(event), event.ViewPoint);
}

void TDrawPanel::StageUp(const TCanvasEvent &event)
{
    if (event.Button != Qt::LeftButton)
        return;
    // Up gives a record only when there is a finished stroke to log.
    if (std::optional<TOpRecord> record = FStroke.Up())
        CommitShown(*record);
}

void TDrawPanel::CanvasDown(const TCanvasEvent &event, const QPoint &p)
{
    // Only plain left presses that hit no layer start canvas work.
    if (!event.PlainLeft() || event.Layer)
        return;
    FWorkPhoto = FContext.SelectedPhoto ? FContext.SelectedPhoto() : -1;
    if (FState.FdrawType == dtFludFill) {
        // The fill changes the bitmap at once; it is logged by the release or by EndPendingWork.
        // An empty rectangle means nothing changed.
        const QRect filled = FloodFill(FContext.Canvas().Bitmap(), p, FState.FDrawColor1);
        // A press that changed nothing logs nothing.
        if (filled.isEmpty())
            return;
        FFillSeed = p;
        FFillColor = FState.FDrawColor1;
        FFillPending = true;
        FContext.Canvas().Changed(QRectF(filled));
    } else if (FState.FdrawType == dtCut) {
        FCut.Down(p);
    } else if (FState.FdrawType == dtText) {
        FTextPanel->MakeTextBox(false, p);
    }
}

void TDrawPanel::CanvasMove(const QPoint &p)
{
    if (FCut.Dragging())
        FCut.Move(p);
}

void TDrawPanel::CanvasUp(const QPoint &p)
{
    // Unlike EndPendingWork, the release logs the fill without checking the photo.
    if (FFillPending) {
        FFillPending = false;
        CommitShown(FillRecord(FFillSeed, FFillColor));
    }
    // The piece is passed along so CommitShown tags it with its record's position.
    if (FCut.Dragging())
        if (std::optional<TCutResult> cut = FCut.Up(p, FState.CutFillColor))
            CommitShown(cut->Record, cut->Piece);
}

// Acts only for the cut tool with a selected photo. A failure is shown and still counts as handled
// (true).
bool TDrawPanel::DeleteLayer()
{
    TUndoRedoImgListItem *photo = CurrentPhoto();
    if (FState.FdrawType != dtCut || !photo)
        return false;
    try {
        return DeleteCutPiece(FContext.Mouse(), *photo);
    } catch (const std::exception &error) {
        ShowError(FContext.Window(), QString::fromUtf8(error.what()));
        return true;
    }
}
