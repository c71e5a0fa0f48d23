#pragma once
// What the text page and the balloon page share: the memo's lines, the
// style buttons, the selected caption of a kind and the rewriting of its
// record, and the caption family's frame handlers.

#include "overlays/CaptionItem.h"
#include "overlays/CanvasMouse.h"

#include <QColor>
#include <QStringList>

class QPlainTextEdit;
class QToolButton;
class QWidget;
class TEditorContext;

// The memo's lines as a string list holds them: a final line break starts
// no line, an empty memo has none.
QStringList MemoLines(const QPlainTextEdit &memo);
void SetMemoLines(QPlainTextEdit &memo, const QStringList &lines);

// The memo shows the caption's family and style (its own size) and colour.
void MirrorMemoFont(QPlainTextEdit &memo, const QString &family, bool bold, bool italic, bool underline,
                    const QColor &color);

// A checkable picture button of the text options ("BOLD_", "LEFT_" …): its
// "D" picture while down, "N" while up.
QToolButton *OptionButton(const char *prefix, const char *name, QWidget *parent);
void ShowOptionState(QToolButton *button);

QColor ToQColor(TColor32 color);
TColor32 ToColor32(const QColor &color);

// The selected caption when it is of that role, or nullptr.
TImageLayer *SelectedCaption(TEditorContext &context, TLayerRole role);
// Its record follows it (LogCaption into the selected photo's log) and the
// canvas repaints it.
void CaptionChanged(TEditorContext &context, TImageLayer &caption);
// The panels' change handlers stand still: a replay runs, or the program
// itself sets controls.
bool CaptionEditsBlocked(TEditorContext &context);
// A photo is selected and shown, so that a caption has somewhere to go.
bool CaptionPhotoShown(TEditorContext &context);
// The memo's text into the selected caption of that role, when it changed.
void MemoIntoCaption(TEditorContext &context, const QPlainTextEdit &memo, TLayerRole role);
// Moves and resizes of captions: clamped into the photo (by the dispatch),
// on whole pixels, and the record rewritten.
TFamilyFrameHandlers CaptionFrameHandlers(TEditorContext &context);
