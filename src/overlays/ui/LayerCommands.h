#pragma once
// The layer commands of the window: "레이어 삭제" (N62) with its Delete key.

#include <QObject>

class TEditorContext;

class TLayerCommands : public QObject {
    Q_OBJECT
public:
    explicit TLayerCommands(TEditorContext &context);

    // Deletes the selected caption or sticker with a "회레이어지우기" record;
    // with none selected the mode's tool may take the command (the cut
    // piece, the GIF frame), else the current photo is removed.
    void N62Click();

private:
    TEditorContext &FContext;
};
