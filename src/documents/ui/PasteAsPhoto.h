#pragma once
// "새 사진으로 붙여넣기" in the edit menu (Ctrl+Shift+V): the clipboard's
// picture is written as a PNG in the pasted-photos folder and opens like
// any photo, so its log replays from that file.

#include <QObject>
#include <QString>

class TEditorContext;

class TPasteAsPhoto : public QObject {
    Q_OBJECT
public:
    // folder: where pasted pictures go (PastedFolder() in the editor).
    explicit TPasteAsPhoto(TEditorContext &context, QString folder = {});

    // Returns the file written, or an empty text when there was nothing to
    // paste or it could not be written (the user is told).
    QString Paste();

private:
    TEditorContext &FContext;
    QString FFolder;
};
